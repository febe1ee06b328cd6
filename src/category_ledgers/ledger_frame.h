// The one window design the category ledgers share: the toolbar with its
// stock-bill commands, the navigation frame with its tree and its show/hide bar,
// the banner, the query frame and the list; the list's click on nothing, the
// double click that hands a row's id over, and the maximise on restore. Each
// window brings its own tree, list, query frame content and handlers.
#pragma once
#include "core/ui/form.h"
#include "core/ui/pagedlist.h"

#include <QHash>
#include <QList>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolBar;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace category_ledgers {

class LedgerFrame : public ui::FormBase {
    Q_OBJECT
public:
    QToolBar* Toolbar1;
    QGroupBox* Frame11;
    QTreeWidget* TreeView1;
    QPushButton* Image1;
    QLabel* Picture1;
    QGroupBox* Frame8;
    QTreeWidget* ListView1;

    // The query frame's controls; which of them a window has depends on its kind.
    QComboBox* pty = nullptr;
    QComboBox* searchlb = nullptr;
    QLineEdit* search = nullptr;
    QDateEdit* da1 = nullptr;
    QPushButton* Command1 = nullptr;

    Q_INVOKABLE virtual void tree2() = 0;

    // Toolbar by button position (2, 4, 6, 8) and its drop-down menu by key.
    virtual void Toolbar1_ButtonClick(int index);
    void Toolbar1_ButtonMenuClick(const QString& key);
    void Image1_Click();
    void ListView1_Click();
    void ListView1_DblClick();

protected:
    LedgerFrame(const QString& caption, const QString& detailWindow);
    // The query frame of the navigators: its controls carry no behaviour.
    void buildQueryFrame();
    // The query frame of the entry ledgers: name, category box, due date, button.
    void buildEntryFrame(const QString& buttonText, const QStringList& categories, const QString& categoryText);
    // Runs each load step, skipping one that fails: the window opens even when a
    // database cannot be reached.
    static void step(const std::function<void()>& f);
    // The common start: status text, pending events, tree, list headings.
    void loadFrame(const QList<ui::ListColumn>& columns);
    // Opens a stock-bill window by name when it is built.
    static void openBill(const QString& window);
    // Fills the list at once: each row its running number (1, 2, ...) then its cells.
    void showRows(const QList<QStringList>& rows);
    void showEvent(QShowEvent* e) override;
    // Buttons 6 and 8 act in the window itself (no bill window behind them).
    void setOwnButtons();
    // A click or double click on an empty list hits no row: the viewport tells.
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QString detailWindow_;
    bool navHidden_ = false;
    bool ownButtons_ = false;
    QHash<int, QToolButton*> buttons_;
    void refreshTargets();
};

// "没有选择任何数据!" with the title "操作提示".
void nothingChosen();

} // namespace category_ledgers

// The twin user lists (usergluser, usergl): a category tree beside a list paged
// 27 rows at a time.
#pragma once
#include "core/ui/form.h"
#include "platform/ado/ado.h"

#include <QList>

class QAction;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace ado { class Recordset; }

namespace admin {

class UserListBase : public ui::FormBase {
    Q_OBJECT
public:
    QGroupBox* Frame1;
    QTreeWidget* TreeView1;
    QTreeWidget* ListView1;
    QToolBar* Toolbar1;
    QPushButton* Command5;   // 首页
    QPushButton* Command6;   // 上一页
    QPushButton* Command7;   // 下一页
    QPushButton* Command2;   // 末页
    QPushButton* Command3;   // count and page
    QComboBox* Combo1;       // search row: field
    QLineEdit* Text1;        // search row: text
    QPushButton* Command1;   // search row: button (no action)
    QList<QAction*> buttons; // toolbar buttons, 1-based as the toolbar counts them

    // Refills the list from the list query; returns the record count.
    int addXX();
    // Rebuilds the category tree.
    void usertype();

    int currentPage() const { return page_; }
    int pageCount() const { return pageCount_; }

protected:
    UserListBase();
    void buildToolbar(int count);
    void Form_Load() override;
    void Form_Resize() override;

    virtual QStringList headings() const = 0;
    virtual QList<int> widths() const = 0;        // twips
    virtual QStringList rowValues(ado::Recordset& rs) const = 0;
    virtual ado::Bound loadQuery() const = 0;
    virtual ado::Bound categoryQuery(const QString& category) const = 0;
    virtual bool checkableRows() const { return false; }
    virtual void afterRowAdded(QTreeWidgetItem*, ado::Recordset&) {}

    void Command5_Click();
    void Command6_Click();
    void Command7_Click();
    void Command2_Click();
    void TreeView1_NodeClick(QTreeWidgetItem* node, int column = 0);

private:
    ado::Bound query_;
    int page_ = 1;
    int pageCount_ = 0;
};

} // namespace admin

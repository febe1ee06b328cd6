// The business forum (`bbs`), its maintenance dialog (`bbsclass`), the company
// notice (`gstong`) and the notice page (`tongzhi`), all on the table `xmbbs` of
// the server database.
#pragma once
#include "core/ui/form.h"
#include "platform/ado/datagrid.h"
#include "platform/browser/browser.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>

namespace shell {

// Managers ("经理" in the role, or "BOSS") keep the forum's category buttons.
bool forumManager(const QString& role);

class bbs : public ui::FormBase {
    Q_OBJECT
public:
    bbs();
    browser::WebView* WebBrowser1;
    QGroupBox* Frame1;          // "导航栏"
    QPushButton* ma;            // "增加分类"
    QPushButton* Command1;      // "删除分类"
    QTreeWidget* TreeView1;
    QPushButton* Image1;        // shows or hides the pane
    QLabel* id_key;             // key of the node last clicked
    bool paneShown = true;

    void tree();
    static QString nodeKey(const QTreeWidgetItem* n);
    QTreeWidgetItem* findNode(const QString& key) const;

protected:
    void Form_Load() override;
    void Form_Resize() override;

private:
    void applyRoleRule();
    void ma_Click();
    void Command1_Click();
    void TreeView1_Click();
    void Image1_Click();
    QTreeWidgetItem* addNode(QTreeWidgetItem* parent, const QString& key, const QString& text);
};

class bbsclass : public ui::FormBase {
    Q_OBJECT
public:
    bbsclass();
    ado::DataControl* Adodc1;
    ado::DataControl* Adodc2;
    ado::DataGrid* DataGrid1;   // categories
    ado::DataGrid* DataGrid2;   // posts
    QComboBox* myl;             // "小类" / "大类"
    QLineEdit* Text1;           // id of the notice row
    QPushButton* Command1;      // "删除"
    QPushButton* Command3;      // "提醒"
    QLabel* zc1;

protected:
    void Form_Load() override;

private:
    void Adodc1_MoveComplete();
    void Command1_Click();
    void Command3_Click();
    static QString currentKey(ado::DataGrid* g);
    void setCurrentRow(ado::DataGrid* g, int row);
    void showColumns();
};

class gstong : public ui::FormBase {
    Q_OBJECT
public:
    gstong();
    QPlainTextEdit* txt1;       // the whole notice (hidden)
    QPlainTextEdit* txt2;       // the part typed so far
    QLabel* Label1;             // "请每一位员工按时完成!!!"
    QLabel* Label2;             // the date line
    QTimer* trm1;
    QTimer* Timer1;
    int typed = 0;              // characters typed; never reset

    // Strips the HTML tags (and "&nbsp;") from a notice body.
    static QString nohtml(QString& text);
    static QColor randomColour();
    void trm1_Timer();
    void Timer1_Timer();
    QString noticeText() const { return text_; }

protected:
    void Form_Load() override;
    void showEvent(QShowEvent* e) override;

private:
    QString text_;
    bool placed_ = false;
};

class tongzhi : public ui::FormBase {
    Q_OBJECT
public:
    tongzhi();
    QToolBar* Toolbar1;
    browser::WebView* WebBrowser1;
    static std::optional<QString> address();

protected:
    void Form_Load() override;
};

} // namespace shell

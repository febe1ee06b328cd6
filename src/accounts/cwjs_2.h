// The money-account window "财务管理": the tree of account groups and money
// accounts with the totals of the chosen scope, the paged movement list (18 rows
// a page), deposits and transfers into the selected account, the views 支出,
// 存入, 损耗, the date query and the print of the list.
#pragma once
#include "accounts/accounts_common.h"
#include "core/amount.h"
#include "core/ui/form.h"
#include "core/ui/pagedlist.h"

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolBar;
class QTreeWidget;

namespace accounts {

class cwjs_2 : public ui::FormBase {
    Q_OBJECT
public:
    cwjs_2();
    QToolBar* Toolbar1;
    QDateEdit *da1, *da2;
    QLabel* Label28;
    QPushButton *asdad, *Command10, *Command9;
    QGroupBox* Frame1;
    QTreeWidget* TreeView1;
    QGroupBox* cz;
    QTabWidget* SSTab1;
    QTreeWidget* ListView1;
    QLabel* Label5;
    QPushButton *Command5, *Command6, *Command7, *Command8;
    QLineEdit* Text4;
    QGroupBox* cz2;
    QComboBox *Combo1, *do1, *do2;
    QLineEdit *Text1, *Text2;
    QPushButton *Command2, *Command1, *Command3, *Command4;
    QLabel *id_key, *pid_key;

    // The window state (whole numbers: a count above 32767 does not wrap).
    int viewNumber() const { return view_; }
    ado::Bound dateCondition() const { return dateCondition_; }
    int pageNumber() const { return list_->pager.pageno; }
    int pageCount() const { return list_->pager.pageCount; }
    int rowCount() const { return list_->pager.recordCount; }

    Q_INVOKABLE void tree();
    Q_INVOKABLE int addXX();

    void TreeView1_Click();
    void Command2_Click();     // deposit or transfer
    void Command1_Click();     // view 2: costs
    void Command4_Click();     // view 3: losses
    void Command3_Click();     // view 4: paid in
    void Command10_Click();    // 查询
    void Command9_Click();     // 全部数据
    void asdad_Click();        // print
    void Combo1_Click();
    void do1_Click();
    void ListView1_Click();

protected:
    void Form_Load() override;

private:
    ui::PagedList* list_;
    ado::Bound listQuery_;
    int view_ = 0;
    ado::Bound dateCondition_;

    void costView(int view, int credit, const QString& word, core::Amount Sums::*total);
    void rerun(bool allData);
    void allAccountsView();
    void bookingViewAgain(bool allData);
    void fillSources(bool newestFirst);
    QString groupName();
    QString accountName();
};

} // namespace accounts

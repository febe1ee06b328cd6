// The customer list: customers of the shop database 39 to a page, newest first,
// narrowed by a tree of marks or a search (registration days, a spending figure,
// a shop), with marketing marks written onto the checked rows or onto every
// customer of the last search.
#pragma once
#include "core/ui/form.h"
#include "core/ui/pagedlist.h"
#include "orders/customers/customers_sql.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <optional>

class kehugl : public ui::FormBase {
    Q_OBJECT
public:
    kehugl();

    QWidget* Toolbar1;
    QComboBox *Combo1, *Combo2;
    QLineEdit *Text1, *Text2;
    QDateEdit *da1, *da2;
    QPushButton *Command1, *Command9, *Command5, *Command6, *Command7, *Command2, *Command3;
    QToolButton* tbUpdate;
    QGroupBox* Frame1;
    QTreeWidget* TreeView1;
    QPushButton* Image2;
    QTreeWidget* ListView1;
    QCheckBox* Check1;
    QPushButton *Command13, *Command12, *Command11, *Command10;

    // window state
    customers::ListQuery listsql = customers::newest();
    std::optional<customers::ListQuery> searchCondition;   // the last search
    ui::Pager pager;
    bool treeHidden = false;
    customers::Page shown;   // the page on screen (its keys): the pages beside it are reached by key

    // refills the current page; the number of rows of the whole result
    Q_INVOKABLE int addXX();
    Q_INVOKABLE void usertype();

    void TreeView1_NodeClick(QTreeWidgetItem* node);
    void Command1_Click();          // search
    void Command9_Click();          // every customer of the last search: "待电话"
    void markChecked(const QString& mark);
    void Command11_Click();         // phone export page
    void Check1_Click();
    void Image2_Click();
    void ListView1_DblClick();
    void tbUpdate_Click();
    // the CustomerID of every checked row of the page, in list order
    QStringList checkedIds() const;

protected:
    void Form_Load() override;
};

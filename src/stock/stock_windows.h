// The stock area's list windows: suppliers (ghs), warehouse lists (kcgl2), the
// stock overview (kcgl) with its two companions (kcgl1, kcck), and the pick list
// (kcphdan).
#pragma once
#include "core/ui/form.h"
#include "core/ui/pagedlist.h"
#include "platform/ado/datagrid.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace stock {

// "供货商": all suppliers, read-only, and "增加" for a new one.
class ghs : public ui::FormBase {
    Q_OBJECT
public:
    ghs();
    ado::DataControl* Adodc1;
    ado::DataGrid* DataGrid1;
    QLineEdit *Text1, *Text4, *Text2, *Text3;
    QPushButton* Command1;
    void Command1_Click();

protected:
    void Form_Load() override;
};

// "仓库列表": warehouses, the shelves of the current one, the positions of the current shelf.
class kcgl2 : public ui::FormBase {
    Q_OBJECT
public:
    kcgl2();
    QGroupBox* Frame1;
    ado::DataControl *Adodc1, *Adodc2, *Adodc3;
    ado::DataGrid *DataGrid1, *DataGrid2, *DataGrid3;

protected:
    void Form_Load() override;

private:
    void warehouseMoved();
    void shelfMoved();
};

// "库存管理": stock categories (Class under 931) and the records of a leaf.
class kcgl : public ui::FormBase {
    Q_OBJECT
public:
    kcgl();
    QGroupBox* Frame1;
    QTreeWidget* TreeView1;
    QTreeWidget* ListView2;
    QLineEdit* Text1;
    QComboBox* Combo1;
    QPushButton *Command1, *Command5, *Command6, *Command7, *Command2, *Command8, *Command4, *Command3;
    Q_INVOKABLE void usertype();
    Q_INVOKABLE int addXX(const QString& key);

protected:
    void Form_Load() override;

private:
    void TreeView1_Click();
    void openBossWindow(const QString& name);
};

// "库存全局设置": two settings, stored nowhere yet.
class kcgl1 : public ui::FormBase {
    Q_OBJECT
public:
    kcgl1();
    QGroupBox* Frame1;
    QLineEdit *Text1, *Text2;
    QPushButton *Command1, *Command2;
};

// "库存查看": layout only.
class kcck : public ui::FormBase {
    Q_OBJECT
public:
    kcck();
    QTreeWidget *DataGrid1, *DataGrid2;
    QLineEdit* Text1;
    QPushButton* Command1;
};

// "生成配货单": variants short of stock, written to kcphd, listed 15 a page and printed.
class kcphdan : public ui::FormBase {
    Q_OBJECT
public:
    kcphdan();
    QComboBox* Combo1;
    QPushButton *Command3, *Command1, *Command5, *Command6, *Command7, *Command2;
    QPlainTextEdit* Text1;
    QTreeWidget* ListView1;
    Q_INVOKABLE int addXX();
    int currentPage() const { return pager_.pageno; }
    int pageCount() const { return pager_.pageCount; }
    void Command3_Click();
    void Command1_Click();

protected:
    void Form_Load() override;

private:
    ui::Pager pager_{15, 0};   // 15 rows a page; page 0 until the first fill
    bool building_ = false;
    void log(const QString& line);
    void page(int which);
};

} // namespace stock

// The plan editor's helpers: quick phrases appended to its requirements box, and
// the task monitoring table of planned and done counts per platform.
#pragma once
#include "core/ui/form.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;

namespace titles {

class RowList;

class bbtg2 : public ui::FormBase {
    Q_OBJECT
public:
    bbtg2();
    QTreeWidget* DataGrid1;
    RowList* Adodc1;
    QLineEdit* Text2;
    QPlainTextEdit* Text1;
    QPushButton *Command1, *Command2, *Command3;   // 新增, 插入, del
    void Command2_Click();

protected:
    void Form_Load() override;
};

class bbtgren : public ui::FormBase {
    Q_OBJECT
public:
    bbtgren();
    QTreeWidget* DataGrid1;
    RowList* Adodc1;
    QLineEdit *Text1, *Text2, *Text3;
    QPushButton *Command1, *Command2, *Command3;   // 增加, 修改, 删除
    void Command2_Click();

protected:
    void Form_Load() override;
};

} // namespace titles

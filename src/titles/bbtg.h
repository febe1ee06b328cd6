// The promotion plans: the list of investment records and plans (a child of the
// main window) and the plan editor, both on the window's own cloud connection.
#pragma once
#include "core/ui/form.h"
#include "platform/ado/ado.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace ui {
class PagedList;
}

namespace titles {

class bbtg : public ui::FormBase {
    Q_OBJECT
public:
    bbtg();
    QGroupBox* Frame1;
    QTreeWidget* ListView1;
    QLineEdit* Text1;
    QComboBox* Combo1;
    QPushButton *Command1, *Command2, *Command3, *Command4;   // 搜索, 刷新, 增加, 删除
    QPushButton *Command5, *Command6, *Command7, *Command8;   // 首页, 上一页, 下一页, 末页
    ui::PagedList* pages;

    Q_INVOKABLE int addXX();
    void Command1_Click();
    void Command3_Click();
    void Command4_Click();
    void ListView1_DblClick();

protected:
    void Form_Load() override;

private:
    ado::Bound query_;
    void openEditor();
};

class bbtgadd : public ui::FormBase {
    Q_OBJECT
public:
    bbtgadd();
    QComboBox *Combo1, *Combo2;
    // boxes by column: title, State, month2, shijian, title2 .. title16, title18
    QLineEdit *Text1, *Text2, *Text3, *Text4, *Text5, *Text6, *Text7, *Text8, *Text9, *Text10, *Text11;
    QLineEdit *Text12, *Text13, *Text14, *Text16, *Text17, *Text18, *Text19, *Text20;
    QPlainTextEdit* Text15;
    QPushButton *Command1, *Command2, *Command3, *Command4, *Command5, *Command6;   // 增加并保存 .. 附件
    QPushButton *Command7, *Command8, *Command9, *Command10;                          // 初始化内容 .. 搜索排名效果监控表
    QPushButton *Command11, *Command12, *Command13, *Command14, *Command15;           // 获取 x2, 打开 x3

    // empties every field's box but the article number
    void ql();
    void Command1_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void openBox(QLineEdit* box);

protected:
    void Form_Load() override;

private:
    // (column, box) of every field written from a box alike on add and modify
    QList<QPair<QString, QLineEdit*>> plainFields() const;
    void refreshList();
};

} // namespace titles

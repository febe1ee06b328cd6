// "计划管理": the signed-in user's open tasks in a tree by type, year and month;
// for the chosen task its plan text, budget, achievement and profit lines and
// summary, their totals, the budget print and the hand-over to rwjh2.
#pragma once
#include "core/ui/form.h"

class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;
namespace ado {
class DataControl;
class DataGrid;
}

namespace plans {

class myjhgl : public ui::FormBase {
    Q_OBJECT
public:
    myjhgl();
    QToolBar* Toolbar1;
    QGroupBox *Frame1, *cz, *Frame3, *Frame2, *Frame4;
    QTreeWidget* TreeView1;
    QTabWidget* SSTab1;
    QLabel* id_key;
    QPlainTextEdit *Text4, *Text5;
    ado::DataControl *Adodc1, *Adodc2, *Adodc3;
    ado::DataGrid *DataGrid1, *DataGrid2, *DataGrid3;
    QLineEdit *Text3, *Text2, *Text1, *Text10, *Text6, *Text7, *Text8, *Text9;
    QDateEdit *st1, *st2;
    QPushButton *Command3, *Command4, *Command6, *Command7, *Command5, *Command1, *Command2;

    Q_INVOKABLE void tree();
    void TreeView1_Click();
    void Toolbar1_ButtonClick(int index);
    void Command3_Click();   // 增加 (budget line)
    void Command4_Click();   // 修改
    void Command6_Click();   // 重置
    void Command1_Click();   // 增加 (achievement)
    void Command2_Click();   // 增加 (profit)
    void Command7_Click();   // 实际执行
    void Command5_Click();   // 打印
    // The chosen task's id; 0 while no task node is chosen.
    int taskId() const { return taskId_; }

protected:
    void Form_Load() override;

private:
    void buildBranch(const QString& word, const QString& rootText, const QString& type, const QString& bound);
    void showTabTotal();
    void fillBudgetBoxes();
    void resetBudgetBoxes();
    void addLine(const QString& atype, QLineEdit* name, QLineEdit* amount, ado::DataControl* dc, ado::DataGrid* grid);
    int taskId_ = 0;
};

} // namespace plans

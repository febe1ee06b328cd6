// "实际执行计划表": the actual expenses of one budget line (PlanItemPid), each
// added as an application for posting into the company ledger; a posted row
// shows where it was filed and can no longer be changed.
#pragma once
#include "core/ui/form.h"
#include "platform/ado/ado.h"

#include <QString>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace ado {
class DataControl;
class DataGrid;
}

namespace plans {

class rwjh2 : public ui::FormBase {
    Q_OBJECT
public:
    rwjh2();
    QGroupBox *Frame1, *cz;
    QLabel *Label6, *Label8, *Label9, *Label10, *Label11, *Label12, *Label14;
    QLineEdit *Text3, *Text1, *Text2;
    QDateEdit *st1, *st2;
    QComboBox *do1, *do2, *Combo1;
    QPushButton *Command6, *Command3, *Command4, *Command5;
    ado::DataControl* Adodc1;
    ado::DataGrid* DataGrid1;

    void Command6_Click();   // 新增
    void Command3_Click();   // 增加并申请入账
    void Command4_Click();   // 修改
    void Command5_Click();   // 打印
    void do1_Click();
    // The posting path of a posted row (its group id, Credit and posting time).
    static QString postingPath(int group, int credit, const QString& postedAt);
    // Whether the budget line of PlanItemPid has a task type, without which the
    // window does not open; open() says why instead of opening.
    static bool lineHasType();
    static bool open();
    static const QString kNoType;
    // False when the window refused to open (the line has no task type).
    bool opened() const { return opened_; }

protected:
    void Form_Load() override;

private:
    int line() const;
    QString lineField(const QString& column) const;
    ado::Bound listSet(const QString& columns) const;
    QString expenseTotal() const;   // sum of the line's actual expenses as shown
    void refresh();
    void fillBoxes();
    void fillCategories(const QString& type);
    bool opened_ = false;
};

} // namespace plans

// "任务管理" of one staff member (the one picked in the staff list): an
// administrator publishes tasks to staff and completes them on their behalf.
#pragma once
#include "core/ui/form.h"
#include "platform/ado/ado.h"

class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;
namespace ado {
class DataControl;
class DataGrid;
}

namespace staff {

class renwu : public ui::FormBase {
    Q_OBJECT
public:
    renwu();
    QGroupBox *fgh, *Frame1;
    QLineEdit *Text1, *Text2, *Text3;
    QDateEdit* sj;
    QPushButton *Command11, *Command10, *Command9, *Command8, *Command7, *Command5, *Command6;
    QPushButton *Command3, *Command1, *Command2, *Command4;
    ado::DataControl* Adodc1;
    ado::DataGrid* DataGrid1;

    void Command11_Click();
    void Command10_Click();
    void Command9_Click();
    void Command8_Click();
    void Command7_Click();
    void Command5_Click();
    void Command6_Click();
    void Command3_Click();
    void Command1_Click();
    void Command2_Click();
    void Command4_Click();

protected:
    void Form_Load() override;

private:
    void showTasks(const ado::Bound& condition);
    // A filter on the picked member; nothing runs without one.
    void showMemberTasks(const ado::Bound& conditionBeforeMember);
    void reload();
    void fillEditArea();
    void completeAs(const QString& completer);
    int currentId();
};

} // namespace staff

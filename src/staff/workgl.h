// "任务管理": the signed-in user's company tasks; publish, edit, complete, and the
// current task the task-plan windows read.
#pragma once
#include "core/ui/form.h"
#include "platform/ado/ado.h"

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

namespace staff {

class workgl : public ui::FormBase {
    Q_OBJECT
public:
    workgl();
    QGroupBox *fgh, *Frame1;
    QLineEdit* Text1;
    QComboBox *text3, *Text2;
    QDateEdit* sj;
    QPushButton *Command3, *Command1, *Command2, *Command10, *Command4;
    QPushButton *Command6, *Command11, *Command7, *Command5;
    QLabel* zc1;
    ado::DataControl* Adodc1;
    ado::DataGrid* DataGrid1;

    // The current task, as the task-plan windows read it (0 / empty: none).
    Q_INVOKABLE int currentTaskId();
    Q_INVOKABLE QString currentTaskName();

    void Command3_Click();
    void Command1_Click();
    void Command2_Click();
    void Command10_Click();
    void Command4_Click();
    void Command6_Click();
    void Command11_Click();
    void Command7_Click();
    void Command5_Click();

protected:
    void Form_Load() override;

private:
    void showTasks(const ado::Bound& condition);
    void reloadFirst();
    void fillEditArea();
    ado::Bound condition_;
    QString addFlag_;
};

} // namespace staff

// "考勤统计": the rest requests of every staff member, approved or refused here.
#pragma once
#include "core/ui/form.h"
#include "platform/ado/ado.h"

class QGroupBox;
class QLabel;
class QPushButton;
namespace ado {
class DataControl;
class DataGrid;
}

namespace staff {

class user_kq : public ui::FormBase {
    Q_OBJECT
public:
    user_kq();
    QGroupBox* Frame1;
    QPushButton *Command1, *Command2, *Command3, *Command4, *Command5;
    ado::DataControl* Adodc1;
    ado::DataGrid* DataGrid1;
    QLabel* Adodc1Caption;   // the data control's caption: the user of the row last left

    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();

protected:
    void Form_Load() override;

private:
    void showKinds(const ado::Bound& condition);
    void setState(const QString& state);
    QString leftUser_;
};

} // namespace staff

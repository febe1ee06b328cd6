// The ledger categories "类目设置": the names entries are booked under.
#pragma once
#include "core/ui/form.h"

class QLineEdit;
class QPushButton;
namespace ado {
class DataControl;
class DataGrid;
}

namespace ledger {

class cwbl3 : public ui::FormBase {
    Q_OBJECT
public:
    cwbl3();
    QLineEdit* Text1;
    QPushButton *Command1, *Command2;
    ado::DataControl* Adodc1;
    ado::DataGrid* DataGrid1;

    void Command1_Click();
    void Command2_Click();

protected:
    void Form_Load() override;
};

} // namespace ledger

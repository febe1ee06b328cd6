// "计划实际执行入账申请单": the actual expenses of the plans that wait to be posted
// into the ledger; "入账操作" opens cw3 on the current one.
#pragma once
#include "core/ui/form.h"

class QPushButton;
namespace ado {
class DataControl;
class DataGrid;
}

namespace ledger {

class cwsjd : public ui::FormBase {
    Q_OBJECT
public:
    cwsjd();
    QPushButton* Command1;
    ado::DataControl* Adodc1;
    ado::DataGrid* DataGrid1;

    // The id of the current expense; 0 when the list is empty.
    int currentExpenseId() const;
    Q_INVOKABLE void refreshList();
    void Command1_Click();

protected:
    void Form_Load() override;
};

} // namespace ledger

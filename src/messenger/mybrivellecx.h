// The user search `mybrivellecx` ("用户查询"): users found by id and added as
// friends of the signed-in user (one-sided link rows of buser).
#pragma once
#include "core/ui/form.h"

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace ado {
class DataControl;
class DataGrid;
}
namespace media {
class GridList;
}

namespace messenger {

class mybrivellecx : public ui::FormBase {
    Q_OBJECT
public:
    mybrivellecx();
    QGroupBox* Frame1;
    ado::DataControl* Adodc1;
    ado::DataGrid* DataGrid1;
    QLineEdit* Text1;
    QPushButton *Command1, *Command2;
    media::GridList* list() const { return list_; }

    void Command1_Click();
    void Command2_Click();

protected:
    void Form_Load() override;

private:
    media::GridList* list_;
};

} // namespace messenger

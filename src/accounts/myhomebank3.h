// "目录汇总查看": the lines of the money diary selected in mymoneybank2.
#pragma once
#include "core/ui/form.h"

namespace ado {
class DataControl;
class DataGrid;
}

namespace accounts {

class myhomebank3 : public ui::FormBase {
    Q_OBJECT
public:
    myhomebank3();
    ado::DataControl* Adodc1;
    ado::DataGrid* DataGrid1;

protected:
    void Form_Load() override;
};

} // namespace accounts

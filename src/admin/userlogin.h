// The signed-in user's own login log.
#pragma once
#include "core/ui/form.h"

class QLabel;

namespace ado {
class DataControl;
class DataGrid;
}

namespace admin {

class userlogin : public ui::FormBase {
    Q_OBJECT
public:
    userlogin();
    ado::DataControl* Adodc1;
    QLabel* Adodc1Caption;   // the data control's caption
    ado::DataGrid* DataGrid1;
    void Adodc1_WillMove();

protected:
    void Form_Load() override;
};

} // namespace admin

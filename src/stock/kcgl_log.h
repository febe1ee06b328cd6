// The stock movement log of one variant (SelectedSpecId), newest first, with the
// cascading warehouse, shelf and position pickers ("name|key").
#pragma once
#include "core/ui/form.h"
#include "platform/ado/datagrid.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace stock {

class kcgl_log : public ui::FormBase {
    Q_OBJECT
public:
    kcgl_log();
    ado::DataControl* Adodc1;
    ado::DataGrid* DataGrid1;
    QComboBox *Combo1, *Combo2, *Combo3;
    QLabel* Label1;
    QPushButton* Command1;

    void Combo1_Click();
    void Combo2_Change();
    void Command1_Click();

protected:
    void Form_Load() override;
};

} // namespace stock

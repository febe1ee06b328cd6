// The publish entry `proadd`: adds "产品发布" records to Performance, optionally
// filed under a category path of up to three levels of the product tree.
#pragma once
#include "core/ui/form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace ado { class DataControl; class DataGrid; }

namespace products {

class proadd : public ui::FormBase {
    Q_OBJECT
public:
    proadd();
    QPlainTextEdit* Text1;
    QLineEdit* Text2;
    QCheckBox *mylm, *Check2;
    QComboBox *Combo1, *midclass, *Combo3;
    QPushButton* Command1;
    ado::DataControl* Adodc1;
    ado::DataGrid* DataGrid1;
    QLabel* proml;

    void Combo1_Click();
    void midclass_Change();
    void Command1_Click();

protected:
    void Form_Load() override;

private:
    void Adodc1_MoveComplete();
};

} // namespace products

// Account sets: list, create (with the set's first administrator), change and delete.
#pragma once
#include "core/ui/form.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace ado {
class DataControl;
class DataGrid;
}

namespace admin {

// Except for Text3, each input box mirrors a column of shjia or, for Combo1 and Combo4, half of
// one. Text3 only supplies the new administrator's password.
class createxiangmu : public ui::FormBase {
    Q_OBJECT
public:
    createxiangmu();
    QLineEdit *Text1, *Text2, *Text3, *Text4, *Text5, *Text6, *Text7, *Text8, *Text9, *Text10, *Text12, *Text13;
    QCheckBox* Check1;
    QComboBox *Combo1, *Combo2, *Combo3, *Combo4;
    QPushButton *Command1, *Command2, *Command3, *Command4, *Command5;
    ado::DataControl* Adodc1;
    ado::DataGrid* DataGrid1;

    void Adodc1_MoveComplete();
    void Combo4_Click();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();

protected:
    void Form_Load() override;

private:
    // Gives -1 without a usable row.
    int currentRow() const;
    // Moves the recordset that Adodc1 holds before it reads.
    QString current(const char* column);
    // Needs the data source set in Form_Load.
    void refreshList();
    QString sign() const;
};

} // namespace admin

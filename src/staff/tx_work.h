// "工作提醒": the work reminders of `worktx` (fixed-time and periodic), which the
// messenger panel rings.
#pragma once
#include "core/ui/form.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace ado {
class DataControl;
class DataGrid;
}

namespace staff {

// The sound of a reminder as stored: an http(s) address as typed, any other
// text a file of the server's /VodeUp/ folder.
QString storedSound(const QString& typed);
// The address a stored sound plays from: http(s) addresses as stored, files from
// the server's pages; empty for anything else (nothing plays).
QString soundAddress(const QString& stored, const QString& serverHost);

class tx_work : public ui::FormBase {
    Q_OBJECT
public:
    tx_work();
    ado::DataControl* Adodc1;
    ado::DataGrid* DataGrid1;
    QPushButton *Command6, *Command3, *Command2, *Command4, *Command1, *Command5;
    QGroupBox* Frame1;
    QLineEdit *Text1, *Text4, *Text5, *Text2, *Text3, *Text6;
    QComboBox* Combo1;
    QLabel* Label3;

    void Command6_Click();
    void Command3_Click();
    void Command2_Click();
    void Command4_Click();
    void Command1_Click();
    void Command5_Click();
    void Combo1_Click();

protected:
    void Form_Load() override;

private:
    void fillEditArea();
    bool timesAreNumbers();
    QVariantList values();
};

} // namespace staff

// The clock-in windows: `user_dk`, the signed-in user's own, and `user_dk2`,
// which lists the records of the member picked in the staff list. Both clock
// and ask for rest in the name of the signed-in user.
#pragma once
#include "core/ui/form.h"

class QCheckBox;
class QGroupBox;
class QPushButton;
namespace ado {
class DataControl;
class DataGrid;
}

namespace staff {

class ClockWindow : public ui::FormBase {
    Q_OBJECT
public:
    QGroupBox *Frame2, *Frame1;
    QPushButton *Command1, *Command2, *Command3, *Command4, *Command5;
    ado::DataControl *Adodc1, *Adodc2, *Adodc3, *Adodc4;
    ado::DataGrid *DataGrid1, *DataGrid2, *DataGrid3, *DataGrid4;

    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();

protected:
    explicit ClockWindow(bool own);
    // Whose records the lists show; empty when nobody (the lists stay empty).
    QString owner_;
    bool own_;
    void bindLists();
    void refreshList(int which);   // 1..4 as the data controls

private:
    void askRest(const QString& kind, int list);
};

class user_dk : public ClockWindow {
    Q_OBJECT
public:
    user_dk();
    QCheckBox* Check1;
    void Check1_Click();

protected:
    void Form_Load() override;
};

class user_dk2 : public ClockWindow {
    Q_OBJECT
public:
    user_dk2();

protected:
    void Form_Load() override;
};

} // namespace staff

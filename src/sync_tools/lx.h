// The phone book: the signed-in user's contact entries (softworker rows of the
// kind "名片簿") and the account set's contact categories (adder2).
#pragma once
#include "core/ui/form.h"
#include "platform/ado/ado.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolBar;

namespace ado {
class DataControl;
class DataGrid;
}

namespace sync_tools {

class lx : public ui::FormBase {
    Q_OBJECT
public:
    lx();
    QToolBar* Toolbar1;
    QList<QAction*> buttons;   // Toolbar1_Button1..9
    QLineEdit *cx1, *Text1, *Text2, *Text3, *Text5;
    QPushButton *cx2, *Command1;
    QComboBox* lb;
    QLabel *Label4, *Adodc1Caption;
    ado::DataControl* Adodc1;
    ado::DataGrid* DataGrid1;

    void Toolbar1_ButtonClick(int index);

protected:
    void Form_Load() override;

private:
    void cx2_Click();
    void Command1_Click();
    void Adodc1_MoveComplete();
    void refresh();
    ado::Bound ownList() const;
    ado::Bound ownRows() const;   // the own entries, unordered
};

class adder2 : public ui::FormBase {
    Q_OBJECT
public:
    adder2();
    QLineEdit* Text1;
    QPushButton *Command1, *Command2;
    ado::DataControl* Adodc1;
    ado::DataGrid* DataGrid1;

protected:
    void Form_Load() override;

private:
    void Command1_Click();
    void Command2_Click();
    void refresh();
};

} // namespace sync_tools

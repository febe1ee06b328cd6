// The user's nine outside program paths (caption "软件启动设置"), one
// `softworker` row per user and key in the server database.
#pragma once
#include "core/ui/form.h"

#include <QLineEdit>
#include <QPushButton>

class softqd : public ui::FormBase {
    Q_OBJECT
public:
    softqd();
    QLineEdit *Text1, *Text2, *Text3, *Text4, *Text5, *Text6, *Text7, *Text8, *Text9;
    QPushButton *Command1, *Command2, *Command3, *Command4, *Command5, *Command6, *Command7, *Command8, *Command9;
    QLineEdit* Text[9];          // the boxes by row (Text1 .. Text9)
    QPushButton* Command[9];     // the "保存" buttons by row (Command1 .. Command9)

    // The worktype key of row r (0-based): the menu text followed by "10086".
    static QString key(int row);

    void Command1_Click() { save(0); }
    void Command2_Click() { save(1); }
    void Command3_Click() { save(2); }
    void Command4_Click() { save(3); }
    void Command5_Click() { save(4); }
    void Command6_Click() { save(5); }
    void Command7_Click() { save(6); }
    void Command8_Click() { save(7); }
    void Command9_Click() { save(8); }
    // Stores the row's box under its key for the signed-in user.
    void save(int row);

protected:
    void Form_Load() override;

private:
    // The first stored path of the row's key, into its box, when there is one.
    void showStored(int row);
};

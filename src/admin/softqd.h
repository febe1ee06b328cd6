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
    QLineEdit* Text[9];          // Text1 .. Text9
    QPushButton* Command[9];     // Command1 .. Command9, "保存" of each row

    // The worktype key of row r (0-based): the menu text followed by "10086".
    static QString key(int row);

    void Command_Click(int row);

protected:
    void Form_Load() override;

private:
    // The first stored path of the row's key, into its box, when there is one.
    void showStored(int row);
};

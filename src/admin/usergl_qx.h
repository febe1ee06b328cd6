// Rights editor: department, role, state, mode switches, shop rights and personal
// data of the user handed over in PickedUserNum.
#pragma once
#include "core/ui/form.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace admin {

class usergl_qx : public ui::FormBase {
    Q_OBJECT
public:
    usergl_qx();
    QGroupBox* Frame1;
    QComboBox *zt, *waiwnag, *neiwang, *Combo1, *Combo2, *Combo3, *Combo4, *Combo5;
    QLineEdit *username, *mytel, *mysfz, *mybank, *Text1, *myqq, *myemail;
    QLabel* useridzw;
    QTreeWidget* TreeView1;
    QPushButton* Command1;

    // Loads the pick lists, the user and the shop tree.
    void cs();
    void Command1_Click();

protected:
    void Form_Load() override;

private:
    QString userId_, shopList_;
};

} // namespace admin

// The lock screen: hides the work until the signed-in user's password is typed.
#pragma once
#include "core/ui/form.h"

class QLineEdit;
class QPushButton;

namespace admin {

class mydj : public ui::FormBase {
    Q_OBJECT
public:
    mydj();
    QLineEdit* Text1;
    QPushButton* Command1;
    void Command1_Click();

protected:
    void Form_Unload(bool& cancel) override;

private:
    bool unlocked_ = false;
};

} // namespace admin

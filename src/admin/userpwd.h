// Own password change of the signed-in user.
#pragma once
#include "core/ui/form.h"

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace admin {

class userpwd : public ui::FormBase {
    Q_OBJECT
public:
    userpwd();
    QGroupBox* u;
    QLineEdit *Text1, *Text2, *Text3;
    QPushButton* Command1;
    void Command1_Click();

protected:
    void Form_Load() override;
};

} // namespace admin

// The information search: short texts of the user's own under categories of the
// user's own (Performance rows of kinds 1236 and 12353), searched in one category.
#pragma once
#include "core/ui/form.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace sync_tools {

class xxjs : public ui::FormBase {
    Q_OBJECT
public:
    xxjs();
    QComboBox* Combo1;
    QPushButton *Command1, *Command2, *Command3, *Command4, *Command5;
    QPlainTextEdit *Text1, *Text2;
    QLineEdit* Text3;

    // refills the category list
    Q_INVOKABLE void lm();
    Q_INVOKABLE void Command1_Click();
    Q_INVOKABLE void Command2_Click();

protected:
    void Form_Load() override;

private:
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
};

} // namespace sync_tools

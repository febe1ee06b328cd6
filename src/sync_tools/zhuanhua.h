// The text import: a code-page-936 text file of "|"-separated lines, shown whole
// and by the first field of every line.
#pragma once
#include "core/ui/form.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace sync_tools {

class zhuanhua : public ui::FormBase {
    Q_OBJECT
public:
    zhuanhua();
    QLineEdit* Text3;
    QCheckBox* Check1;
    QPushButton *Command1, *Command2;
    QPlainTextEdit *Text1, *Text2;
    QLabel* Label1;

protected:
    void Form_Load() override;

private:
    void Command1_Click();
    void Command2_Click();
};

} // namespace sync_tools

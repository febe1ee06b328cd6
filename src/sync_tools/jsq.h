// The adding machine with its running tape.
#pragma once
#include "core/ui/form.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace sync_tools {

class jsq : public ui::FormBase {
    Q_OBJECT
public:
    jsq();
    QLabel *jg, *j, *Label1, *Label2, *Label3, *xs, *js;
    QComboBox* jia;
    QPushButton* Command1;
    QLineEdit* su;
    QPlainTextEdit* xs2;

    // one step: Enter in the amount box
    Q_INVOKABLE void mycal();

protected:
    void Form_Load() override;

private:
    void Command1_Click();
    double total_ = 0;
};

} // namespace sync_tools

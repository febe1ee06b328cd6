// The courier lookup: which courier the routing rules give a region, and the
// best freight price recorded for it. Reads only.
#pragma once
#include "core/ui/form.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

class kcname : public ui::FormBase {
    Q_OBJECT
public:
    kcname();
    QPlainTextEdit* Text1;
    QGroupBox* Frame1;
    QLabel *Label1, *Label2;
    QLineEdit *Text2, *Text3;
    QPushButton* Command1;

    void Command1_Click();
    void Text2_KeyPress(int KeyAscii);

protected:
    void Form_Load() override;
};

// The launcher settings window (caption "系统设置"): shows the settings file,
// empties or restores each box, saves and hands the values to the launcher.
#pragma once
#include "core/ui/form.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

class sys90127384650 : public ui::FormBase {
    Q_OBJECT
public:
    sys90127384650();
    QLabel* Label8;
    QLineEdit *Text1, *Text3, *Text5, *Text13, *Text2, *Text9;
    QPushButton* Command1;
    QPushButton* Command2[6];   // "清空" of field i
    QPushButton* Command3[6];   // "还原" of field i

    // The box of field i (Text1, Text3, Text5, Text13, Text2, Text9).
    QLineEdit* fieldBox(int i) const;

    void Command1_Click();
    void Command2_Click(int index);
    void Command3_Click(int index);

protected:
    void Form_Load() override;
};

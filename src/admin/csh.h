// First set-up of the launcher settings file (caption "系统初始化").
#pragma once
#include "core/ui/form.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

class csh : public ui::FormBase {
    Q_OBJECT
public:
    csh();
    QLabel* Label8;
    QLineEdit *Text1, *Text3, *Text5, *Text13, *Text2, *Text9;   // fields 0 to 5, top to bottom
    QPushButton* Command1;

    void Command1_Click();

protected:
    void Form_Load() override;
};

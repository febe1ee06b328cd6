// First project of an account set: a short progress window, then the choice of
// trade and template and the project's name; "开始创建项目" creates the trade,
// project and module rows and sends the user to the verification again.
#pragma once
#include "core/ui/form.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

class firstlogin : public ui::FormBase {
    Q_OBJECT
public:
    firstlogin();
    QGroupBox* Frame1;
    QProgressBar* ProgressBar1;
    QLabel *Label1, *Label2;
    QTimer* Timer1;
    void Timer1_Timer();
    // The signed-in user's account set has no trade row yet.
    static bool NeedsFirstProject();

protected:
    void Form_Load() override;

private:
    bool finishing_ = false;
};

class firstlogin2 : public ui::FormBase {
    Q_OBJECT
public:
    firstlogin2();
    QComboBox* Combo1;
    QComboBox* Combo2;
    QLineEdit* Text1;
    QPushButton* Command1;
    QProgressBar* ProgressBar1;
    QTimer* Timer1;
    int StartFlag = 0;
    void Command1_Click();
    void Timer1_Timer();

protected:
    void Form_Load() override;

private:
    void resetIdle();
    void create();
    bool creating_ = false;
};

// First-run verification: a short progress window, then the verification of the
// user against the server database, whose rows are copied into the database the
// sign-in reads (ServerConn2) before the first sign-in.
#pragma once
#include "core/ui/form.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

namespace ado { class Connection; }

class Initialization1 : public ui::FormBase {
    Q_OBJECT
public:
    Initialization1();
    QGroupBox* Frame1;
    QProgressBar* ProgressBar1;
    QLabel *Label1, *Label2;
    QTimer* Timer2;
    void Timer2_Timer();

private:
    bool finishing_ = false;
};

class Initialization2 : public ui::FormBase {
    Q_OBJECT
public:
    Initialization2();
    QLineEdit* username;
    QLineEdit* pwd;
    QLineEdit* ip;
    QComboBox* ser;
    QPushButton* Command1;
    QPushButton* Command2;
    QProgressBar* ProgressBar1;
    QLabel *uing, *Label4, *Label5, *Label6;
    QTimer* Timer1;
    int StartFlag = 0;

    static bool chkChar(const QString& text);
    static bool chkChar2(const QString& text);

    void Command1_Click();
    void Command2_Click() {}
    void Timer1_Timer();

protected:
    void Form_Load() override;

private:
    void resetIdle();
    void verify();
    bool verifying_ = false;
};

namespace core::startup {
// Whether two connections reach one database (then a copy between them has
// nothing to copy and a replacement nothing to remove).
bool sameDatabase(const ado::Connection& a, const ado::Connection& b);
}

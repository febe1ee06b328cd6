// The about box, a child window of the main window.
#pragma once
#include "core/ui/form.h"

class QLabel;
class QPushButton;

class frmAbout : public ui::FormBase {
    Q_OBJECT
public:
    frmAbout();
    QLabel* lblTitle;
    QLabel* lblVersion;
    QLabel* lblDisclaimer;
    QLabel* lblCredit;
    QLabel* lblContact;
    QLabel* picIcon;
    QPushButton* cmdSysInfo;
    QPushButton* cmdOK;

protected:
    void Form_Load() override;

private:
    void cmdOK_Click();
};

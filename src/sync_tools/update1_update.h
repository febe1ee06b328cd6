// The upgrade window "系统升级中......": five seconds after it opens it adds to the
// desktop database the rows other users published (user_netupdate) that the user
// has not applied yet, marks them applied, and refuses to close while the user's
// upgrade is outstanding.
#pragma once
#include "core/ui/form.h"

class QLabel;
class QProgressBar;
class QTimer;

namespace sync_tools {

class update1_update : public ui::FormBase {
    Q_OBJECT
public:
    update1_update();
    QTimer* Timer1;
    QProgressBar* ProgressBar1;
    QLabel *Label1, *Label2, *Label3;

    // One upgrade run.
    void ok();
    void Timer1_Timer();

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;

private:
    bool ran_ = false;      // one run per opening
    bool failed_ = false;   // a run that failed lets the window close
};

} // namespace sync_tools

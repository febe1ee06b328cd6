// The start window: after a "C/S模式" sign-in it loads the site settings, clocks
// the user in when asked, and opens the main window (the messenger panel in
// compact mode); after "B/S模式" it opens the quick desktop launcher.
#pragma once
#include "core/ui/form.h"

#include <QDateTime>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>

class Frm_Start : public ui::FormBase {
    Q_OBJECT
public:
    Frm_Start();
    QWidget* Picture1;
    QProgressBar* ProgressBar1;
    QLabel* Label1;
    QTimer* Timer1;
    void Timer1_Timer();

    // The automatic clock-in: one row a day, "准时" up to the work start.
    static void AutoClockIn();

private:
    void loadSiteSettings();
    bool finishing_ = false;
};

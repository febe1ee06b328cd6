// The loading window: its bar fills by 10 every tick, then the page cache is
// cleared and the sign-in window (or, on a first run, the verification) opens.
#pragma once
#include "core/ui/form.h"

#include <QGroupBox>
#include <QProgressBar>
#include <QTimer>

class loading : public ui::FormBase {
    Q_OBJECT
public:
    loading();
    QGroupBox* Frame1;
    QProgressBar* ProgressBar1;
    QTimer* Timer1;
    void Timer1_Timer();

protected:
    void Form_Load() override;

private:
    bool finishing_ = false;
};

// "信息上报中。。。。": a progress bar that fills in ten steps and closes itself.
#pragma once
#include "core/ui/form.h"

class QProgressBar;
class QTimer;

namespace staff {

class londing : public ui::FormBase {
    Q_OBJECT
public:
    londing();
    QProgressBar* ProgressBar1;
    QTimer* Timer1;
    void Timer1_Timer();

protected:
    void Form_Load() override;
};

} // namespace staff

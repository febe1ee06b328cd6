// The import's information window: counts the pending exchange rows every second.
#pragma once
#include "core/ui/form.h"

#include <QPlainTextEdit>
#include <QTimer>

class bobao : public ui::FormBase {
    Q_OBJECT
public:
    bobao();
    QPlainTextEdit* Text1;
    QTimer* Timer1;

    void Timer1_Timer();

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;

private:
    bool busy_ = false;
};

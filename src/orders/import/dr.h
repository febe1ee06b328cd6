// The import window: every 500 ms one pending exchange row becomes a shop
// order (see exchange_import.h); its text box shows what the import does.
#pragma once
#include "core/ui/form.h"

#include <QPlainTextEdit>
#include <QTimer>

// What the import and its information window say when a connection they need is
// closed: the data layer's own text for it.
inline const QString kImportConnectionClosed = QStringLiteral("对象关闭时，不允许操作。");

class dr : public ui::FormBase {
    Q_OBJECT
public:
    dr();
    QPlainTextEdit* Text1;
    QTimer* Timer1;

    void Timer1_Timer();
    // What the timer runs: one tick unless one is already running.
    void tick();

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;

private:
    bool busy_ = false;   // a tick is running: later ticks wait for the next interval
};


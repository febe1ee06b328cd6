// The routing window: runs one pass of the routing job six seconds after it
// opens, logs the pass, reports and closes.
#pragma once
#include "core/ui/form.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTimer>

class server : public ui::FormBase {
    Q_OBJECT
public:
    server();
    QPlainTextEdit* Text1;
    QLabel *Label6, *Label5, *Label4, *Label3;
    QTimer *Timer1, *Timer2;

    void syssb();          // one pass
    void Timer2_Timer();
    void Timer1_Timer();

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;

private:
    qint16 ticks_ = 0;
    void log(const QString& line);
};

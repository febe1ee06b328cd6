// The daily reminder (`everday`): the diary entries flagged as special notes,
// one at a time, shown at every load of the main window; and the maxim window
// (`erverday`) that types out a fixed text while its headline changes colour.
#pragma once
#include "core/ui/form.h"
#include "platform/ado/datagrid.h"

#include <QCheckBox>
#include <QColor>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <functional>

namespace notebooks {

class everday : public ui::FormBase {
    Q_OBJECT
public:
    everday();
    ado::DataControl* Adodc1;
    QGroupBox* Picture1;
    QLabel* Label1;               // "您忘记了吗?"
    QPlainTextEdit* Text1;
    QLabel* tm;                   // position of the entry on show
    QPushButton* cmdNextTip;
    QPushButton* Command1;        // "确定已完成!!!"
    QPushButton* Command2;        // "公司公告"
    QCheckBox* chkLoadTipsAtStartup;

    // Shows the company notice window, loading it first.
    Q_INVOKABLE void ShowNotice();

protected:
    void Form_Load() override;

private:
    int position_ = 1;
    void requery();
    void showCurrent();
    void cmdNextTip_Click();
    void Command1_Click();
    void chkLoadTipsAtStartup_Click();
};

class erverday : public ui::FormBase {
    Q_OBJECT
public:
    erverday();
    QPlainTextEdit* txt1;         // hidden: the fixed text
    QPlainTextEdit* txt2;
    QLabel* Label1;
    QLabel* Label2;
    QTimer* trm1;                 // typing, 120 ms
    QTimer* Timer1;               // headline colour, 300 ms

    // Characters typed so far in this run; kept when the window closes.
    static int typedCount();
    static void resetTypedCount();            // tests
    // The colour drawn from three uniform draws in [0, 1) of the source.
    static QColor randomColour();
    // An empty source restores the program's generator (tests inject draws).
    static void setRandomSource(std::function<double()> source);

    void trm1_Timer();
    void Timer1_Timer();

protected:
    void Form_Load() override;
    void showEvent(QShowEvent* e) override;

private:
    bool placed_ = false;
};

} // namespace notebooks

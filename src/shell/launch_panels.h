// The order-flow launch panels: a bar of buttons above a browser, the button of
// the user's department in the role colour, a one-second timer that shuts the
// computer down at the user's time and (kelvo, tavqel) the one-minute print
// reminder for the picking department. Form1 is the older panel with a clock line.
#pragma once
#include "core/ui/form.h"
#include "platform/browser/browser.h"

#include <QDateTime>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <functional>

class QGroupBox;

namespace shell {

// The clock the panels' timers read (tests set a fixed time; empty = now).
void setPanelClock(std::function<QDateTime()> clock);
QDateTime panelNow();
// "H:m:s" without leading zeros, the form the user's shutdown time is kept in.
QString shutdownTimeText(const QTime& t);
// The role colour of the buttons of the user's department.
QColor roleColour();

class LaunchPanel : public ui::FormBase {
    Q_OBJECT
public:
    enum Kind { Kelvo, Tavqel, Older };
    explicit LaunchPanel(Kind kind);

    QWidget* Frame1;                  // the button bar (kelvo, tavqel)
    browser::WebView* WebBrowser1;
    QPushButton* Command[16] = {};    // Command1..Command15 by number; absent ones null
    QPushButton* gongd1 = nullptr;
    QLabel* qh;                       // version-switch state, "2" at first
    QLabel* Label1 = nullptr;         // clock line (Form1)
    QTimer* Timer1;
    QTimer* Timer2 = nullptr;

    void Timer1_Timer();
    void Timer2_Timer();

protected:
    void Form_Load() override;
    void closeEvent(QCloseEvent* e) override;
    Kind kind_;

private:
    QPushButton* addButton(int number, const QString& caption, void (LaunchPanel::*click)());
    void colourRoleButtons();
    void navigatePage(const QString& path);   // a page of the sign-in server
    void writeClock(const QDateTime& now);
    bool closing_ = false;
    bool tick1Busy_ = false, tick2Busy_ = false;

    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void Command6_Click();
    void Command7_Click();
    void Command8_Click();
    void Command9_Click();
    void Command10_Click();
    void Command11_Click();
    void Command12_Click();
    void Command13_Click();
    void Command14_Click();
    void Command15_Click();
    void gongd1_Click();
};

class kelvo : public LaunchPanel { Q_OBJECT public: kelvo() : LaunchPanel(Kelvo) {} };
class tavqel : public LaunchPanel { Q_OBJECT public: tavqel() : LaunchPanel(Tavqel) {} };
class Form1 : public LaunchPanel { Q_OBJECT public: Form1() : LaunchPanel(Older) {} };

} // namespace shell

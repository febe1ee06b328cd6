// Timed shutdown (caption "系统控制"): shut down, log off or restart at once or
// at listed clock times, kept in set.ini (code page 936) under the local folder.
#pragma once
#include "core/ui/form.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTime>
#include <QTimer>
#include <functional>
#include <optional>

class pc : public ui::FormBase {
    Q_OBJECT
public:
    pc();
    QRadioButton* Option1[3];   // "关机", "注销", "重启"
    QListWidget* List1[3];
    QPushButton* Command1[3];
    QLabel *Label1, *Label2;
    QLabel* Label3;   // the credit line (installation setting about/credit)
    QPushButton *Command2, *Command3, *Command4, *Command5, *Command6;
    QTimer* Timer1;

    static QString iniFile();                      // <local folder>/set.ini
    static QString actionCaption(int index);       // the section of action i
    static QString iniKey(int k);                  // "1：" .. "4："
    // "8:5", "8:05:30" -> the clock time; nullopt when the text is none.
    static std::optional<QTime> parseTime(const QString& text);
    // "8:5" -> "08:05:00"; an answer that is no clock time stays as typed.
    static QString timePoint(const QString& answer);
    // The action whose time point falls in the minute of `now` (lower index
    // first, list order within), or -1.
    static int dueAction(const QStringList lists[3], const QTime& now);

    // The clock the watch reads; tests set it.
    std::function<QTime()> clock = [] { return QTime::currentTime(); };

    void Option1_Click(int index);
    void Command1_Click(int index);
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void Command6_Click();
    void Timer1_Timer();

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;

private:
    int chosen() const;
};

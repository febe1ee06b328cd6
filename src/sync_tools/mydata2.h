// The synchronisation window "数据更新": the table copy by owner and time window
// (automatic and manual, up and down), the log-driven update and sync, the local
// database's choice and the run's progress.
#pragma once
#include "core/ui/form.h"
#include "sync_tools/sync_engine.h"

#include <QElapsedTimer>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace sync_tools {

class mydata2 : public ui::FormBase {
    Q_OBJECT
public:
    mydata2();
    QGroupBox *Frame2, *Frame1_1, *Frame1_0;
    QComboBox *sd, *issql, *dosj;
    QCheckBox *rzflag, *tjtj;
    QDateEdit *tt1, *tt2;
    QListWidget* List1;
    QPushButton *Command1, *Command2, *Command3, *Command4, *Command5, *Command6;
    QLabel *p2, *s2, *sums, *hu1, *hu2, *hu3;
    QLabel *Label4, *recline, *r1, *r2;
    QProgressBar *ProgressBar1, *ProgressBar2, *ProgressBar3;

    // The pause before a copied row (`count` rows of the task still to do).
    void myyc(double count);
    // Pause length in milliseconds for the speed text and the rows still to do.
    static double pauseLength(const QString& speed, double count);
    // Prepares a run of `taskCount` (11 desktop list, 22 SQL Server list, 3 manual).
    void starting(int taskCount);

    using Member = sync_tools::Member;
    // One task: one table in one direction for the user.
    void copyTask(Member m, const QString& table, const QString& userId);

protected:
    void Form_Load() override;

private:
    void issql_Click();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void Command6_Click();
    void automatic(bool up);
    void manual(bool up);
    void endOfTask(const QString& table);
    void finishRun();
    void tickBar1();
    ado::Connection& localFor(Member m);

    double bar1_ = 0, bar2_ = 0;   // the bars' exact values (steps of 100 / n)
    QElapsedTimer eventsRan_;      // since window events last ran in a pause
    CopyCounts run_;
};

} // namespace sync_tools

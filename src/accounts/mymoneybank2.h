// The catalogue summary "目录汇总": the user's money diaries of one diary group
// (or of all), each with the sum of its lines, and their totals; a double click
// shows one diary's lines in myhomebank3.
#pragma once
#include "accounts/diary_summary.h"

#include <QStringList>

class QLabel;
class QTreeWidget;

namespace accounts {

class mymoneybank2 : public DiarySummary {
    Q_OBJECT
public:
    mymoneybank2();
    QTreeWidget* ListView1;
    QLabel* tjs;

    // Modes of a fill: all lines, income lines, expense lines.
    enum Mode { AllLines = 0, IncomeLines = 1, ExpenseLines = 2 };
    void hz(const QStringList& kinds) override;
    void hz1(const QStringList& kinds);
    void hz2(const QStringList& kinds);
    void hz3(const QStringList& kinds);
    // Lists the money diaries of a selection (a condition on softworker) in a mode.
    void addXX(const ado::Bound& selection, int mode);

    void Command1_Click();
    void Command2_Click();
    void Command4_Click();
    void ListView1_DblClick();

protected:
    void Form_Load() override;
};

} // namespace accounts

// The money-diary summary "银行收入支出统计": the user's bank records with their
// totals, views of them, and the lines of one diary group with the group's totals.
#pragma once
#include "accounts/diary_summary.h"

#include <QStringList>

class QLabel;

namespace ado {
class DataControl;
class DataGrid;
}

namespace accounts {

class mymoneybank : public DiarySummary {
    Q_OBJECT
public:
    mymoneybank();
    ado::DataControl* Adodc1;
    QLabel* Adodc1Caption;   // the data control's caption: the row count
    ado::DataGrid* DataGrid1;

    // The lines of a diary group's money diaries: all, income, the user's own
    // expenses, plan lines; each writes the group's (plan) totals.
    void hz(const QStringList& kinds) override;
    void hz1(const QStringList& kinds);
    void hz2(const QStringList& kinds);
    void hz3(const QStringList& kinds);

    void Command1_Click();
    void Command2_Click();
    void Command4_Click();

protected:
    void Form_Load() override;

private:
    void select(const ado::Bound& selection);
    void groupLines(const QStringList& kinds, const ado::Bound& lineCondition, bool plan);
    void bankView(const QString& condition);
    void rowCount();
};

} // namespace accounts

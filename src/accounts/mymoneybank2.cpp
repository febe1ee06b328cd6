/*
 * Lists money diaries, one row each with the sum of its lines, and the totals below. Every view
 * ends in addXX, which takes a condition on the diary rows and a mode that narrows the lines being
 * summed. It first selects the diaries, then queries the lines of each one. A double click opens
 * myhomebank3, which reads the current row here, so the column order of the list is shared between
 * both windows.
 */
#include "accounts/mymoneybank2.h"

#include "accounts/accounts_common.h"
#include "core/session.h"
#include "core/sql_bound.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "core/ui/msgbox.h"
#include "core/ui/pagedlist.h"
#include "core/ui/treewidget.h"
#include "ledger/ledger_common.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace accounts {

namespace {

// The kinds covered while no single group is chosen, at load and for the income and expense
// buttons.
ado::Bound allGroups() {
    return kindsIn({QStringLiteral("现金日记"), QStringLiteral("现金借出日记管理"), QStringLiteral("现金借入/代款日记管理"),
                    QStringLiteral("发布任务"), QStringLiteral("计划任务"), QStringLiteral("银行管理")});
}

} // namespace

mymoneybank2::mymoneybank2() {
    setWindowTitle(QStringLiteral("目录汇总"));
    ListView1 = ui::reportList(Frame2, "ListView1");
    placeRows(ListView1, nullptr);
    tjs = ui::label(Frame3, "tjs", QStringLiteral("0"));
    // Uses the free third column of the shared grid, beside the result text in row 0.
    totals()->addWidget(tjs, 0, 2);
    resize(1000, 620);
    ui::on(Command1, &QPushButton::clicked, this, &mymoneybank2::Command1_Click);
    ui::on(Command2, &QPushButton::clicked, this, &mymoneybank2::Command2_Click);
    ui::on(Command4, &QPushButton::clicked, this, &mymoneybank2::Command4_Click);
    ui::onDoubleClick(ListView1, this, &mymoneybank2::ListView1_DblClick);
}

void mymoneybank2::Form_Load() {
    writeStatus();
    // The last three columns have width 0. They still hold a place in each row, which keeps id_key
    // at index 7, where myhomebank3 looks for it.
    ui::setupReportList(ListView1, {{QStringLiteral("名称"), 4000},
                                    {QStringLiteral("金额"), 1600},
                                    {QStringLiteral("时间"), 2600},
                                    {QStringLiteral("用户"), 1000},
                                    {QStringLiteral("来源"), 1300},
                                    {QStringLiteral("注册日期"), 0},
                                    {QStringLiteral("身份证号"), 0},
                                    {QStringLiteral("id_key"), 0}});
    ListView1->headerItem()->setIcon(0, style()->standardIcon(QStyle::SP_DirIcon));
    addXX(allGroups(), AllLines);
}

// Refills the list from scratch. The selection filters diaries, not lines, and follows an " and "
// in the query, so it must not begin with one itself.
void mymoneybank2::addXX(const ado::Bound& selection, int mode) {
    ado::Connection& conn = core::session().MainConn;
    ListView1->clear();
    int count = 0;
    core::Amount income, expense, overall, listed;
    const ado::Rows diaries = ado::select(conn, QStringLiteral("select pname, addtime, userid, atype, id_key from softworker where") + userRows() +
                                                    QStringLiteral(" and pid_key='0' and ") + selection + QStringLiteral(" order by addtime desc, pid desc"));
    QString kind;
    if (mode == IncomeLines) kind = QStringLiteral(" and bz='收入'");
    if (mode == ExpenseLines) kind = QStringLiteral(" and bz='支出'");
    const QIcon icon = style()->standardIcon(QStyle::SP_FileIcon);
    for (const QVariantList& d : diaries.rows) {
        const QString lines = diaryLines(d[3].toString()) + kind;
        // The diary's id_key travels as a parameter beside the SQL text and serves both queries
        // below.
        const QVariantList key{d[4]};
        const ado::Rows sum = conn.Select(QStringLiteral("select count(pid), sum(okmoney) from softworker where ") + lines, key);
        // Tests the count rather than the sum, so a diary whose lines cancel out to 0 is still
        // listed.
        if (sum.rows.empty() || sum.rows.front().value(0).toInt() == 0) continue;   // no lines: not listed
        // SQL sum gives NULL when every okmoney is NULL; that counts as a zero amount.
        const core::Amount s = core::Amount::fromDb(sum.rows.front().value(1)).value_or(core::Amount());
        // Only this mode feeds the three label totals. For example, a diary summing to 100 with
        // oldest line 收入 and one summing to -30 with oldest line 支出 give income 100, expense -30
        // and overall 70. A diary with another bz enters overall alone.
        if (mode == AllLines) {
            // the oldest line tells whether the diary counts as income or expense
            const QString bz = conn.Scalar(QStringLiteral("select top 1 bz from softworker where ") + lines + QStringLiteral(" order by addtime, pid"), key)
                                   .toString();
            if (bz == QStringLiteral("收入")) income += s;
            else if (bz == QStringLiteral("支出")) expense += s;
            overall += s;
        }
        // The two empty texts fill columns 5 and 6, so that id_key lands in column 7.
        auto* item = new QTreeWidgetItem(ListView1, {d[0].toString(), s.toPlain(), ledger::timeText(d[1]), d[2].toString(), d[3].toString(),
                                                     QString(), QString(), d[4].toString()});
        item->setIcon(0, icon);
        listed += s;
        ++count;
    }
    tjs->setText(QString::number(count));
    showTotals({overall, income, expense});
    // The sum of the rows shown goes into the frame title in every mode, including those that
    // leave the label totals untouched.
    Frame3->setTitle(QStringLiteral("统计结果为： ") + QString::number(count) + QStringLiteral("记录 总额为：") + ledger::signedText(listed));
}

void mymoneybank2::hz(const QStringList& kinds) { addXX(kindsIn(kinds), AllLines); }
void mymoneybank2::hz1(const QStringList& kinds) { addXX(kindsIn(kinds), IncomeLines); }
void mymoneybank2::hz2(const QStringList& kinds) { addXX(kindsIn(kinds), ExpenseLines); }
// Here the plan condition tests the pname of the diary row, so it chooses diaries; all lines of a
// chosen diary are then summed.
void mymoneybank2::hz3(const QStringList& kinds) { addXX(kindsIn(kinds) + planCondition(QStringLiteral("pname")), AllLines); }

void mymoneybank2::Command1_Click() {
    // Text that is neither the prompt entry nor a known group leaves the list unchanged.
    if (mtype->currentText() == kPickGroup) addXX(allGroups(), IncomeLines);
    else if (const DiaryGroup* g = diaryGroup(mtype->currentText())) hz1(g->kinds);
}

void mymoneybank2::Command2_Click() {
    if (mtype->currentText() == kPickGroup) addXX(allGroups(), ExpenseLines);
    else if (const DiaryGroup* g = diaryGroup(mtype->currentText())) hz2(g->kinds);
}

void mymoneybank2::Command4_Click() {
    // Without a group, the plan view covers the single kind 现金日记 instead of the kinds in
    // allGroups.
    if (mtype->currentText() == kPickGroup) addXX(ado::Bound(QStringLiteral("atype='现金日记'") + planCondition(QStringLiteral("pname"))), AllLines);
    else if (const DiaryGroup* g = diaryGroup(mtype->currentText())) hz3(g->kinds);
}

void mymoneybank2::ListView1_DblClick() {
    if (ListView1->topLevelItemCount() == 0) return;
    // Passes nothing on: the opened window finds the diary through the current row. An empty
    // opener is skipped.
    if (auto open = ui::windowOpener(QStringLiteral("myhomebank3"))) open();
}

UI_REGISTER_FORM(mymoneybank2);

} // namespace accounts

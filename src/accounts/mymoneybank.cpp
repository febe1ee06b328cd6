/*
 * Lists bank records or the lines of a diary group in a grid, with a row count and totals. Each
 * view builds a condition, which select puts into the data control, refreshes and counts. The
 * buttons branch on the type box: the prompt entry gives a view of the bank records, a known group
 * goes through groupLines, and other text reruns the current query. Totals are computed by a
 * separate query on the main connection, at load and for group views.
 */
#include "accounts/mymoneybank.h"

#include "accounts/accounts_common.h"
#include "core/session.h"
#include "core/sql.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "core/ui/msgbox.h"
#include "platform/ado/datagrid.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace accounts {

namespace {

// Ends in "where ", so a condition must follow. The six columns stand in the order of the headings
// set in the constructor.
const QString kFields = QStringLiteral("select pname, abs(okmoney) as cc, addtime, userid, bz, pbank2 from softworker where ");

QString bankRecords() {
    return userRows() + QStringLiteral(" and worktype='银行记录'");
}

} // namespace

mymoneybank::mymoneybank() {
    setWindowTitle(QStringLiteral("银行收入支出统计"));
    Adodc1 = ui::make<ado::DataControl>(this, "Adodc1");
    DataGrid1 = ui::make<ado::DataGrid>(Frame2, "DataGrid1");
    Adodc1Caption = ui::label(Frame2, "Adodc1Caption");
    placeRows(DataGrid1, Adodc1Caption);
    resize(860, 620);
    const QStringList headings{QStringLiteral("事件"), QStringLiteral("金额"), QStringLiteral("时间"),
                               QStringLiteral("操作员"), QStringLiteral("备注"), QStringLiteral("卡号")};
    for (int i = 0; i < headings.size(); ++i) Adodc1->setHeading(i, headings[i]);
    ui::on(Command1, &QPushButton::clicked, this, &mymoneybank::Command1_Click);
    ui::on(Command2, &QPushButton::clicked, this, &mymoneybank::Command2_Click);
    ui::on(Command4, &QPushButton::clicked, this, &mymoneybank::Command4_Click);
}

void mymoneybank::Form_Load() {
    writeStatus();
    Adodc1->ConnectionString = core::session().ServerConnStr;
    select(kFields + bankRecords() + QStringLiteral(" order by addtime desc"));
    DataGrid1->setDataSource(Adodc1);
    DataGrid1->resizeColumnsToContents();
    showTotals(diaryTotals(core::session().MainConn, bankRecords()));
}

// Writes for example "共 5 条记录" for five rows; a count of zero or below gives the fixed text for
// none.
void mymoneybank::rowCount() {
    const int n = Adodc1->count();
    Adodc1Caption->setText(n > 0 ? QStringLiteral("共 ") + QString::number(n) + QStringLiteral(" 条记录") : QStringLiteral("共0 条记录"));
}

void mymoneybank::select(const ado::Bound& selection) {
    Adodc1->RecordSource = selection;
    Adodc1->Refresh();
    rowCount();
}

// The condition is appended as it stands, so it must begin with " and ". The total labels are left
// as they are.
void mymoneybank::bankView(const QString& condition) {
    select(kFields + bankRecords() + condition + QStringLiteral(" order by addtime desc"));
}

// Works on two levels held in one table: rows with pid_key '0' are the diaries, and a line carries
// the id_key of its diary in pid_key. The inner select picks the user's diaries of the given
// kinds, the outer one their lines. lineCondition narrows only the outer select, so it too must
// begin with " and ".
void mymoneybank::groupLines(const QStringList& kinds, const QString& lineCondition, bool plan) {
    const QString diaries = userRows() + QStringLiteral(" and ") + kindsIn(kinds);
    select(kFields + QStringLiteral("pid_key in (select id_key from softworker where") + diaries + QStringLiteral(" and pid_key='0')") + lineCondition +
         QStringLiteral(" order by addtime desc"));
    // the totals count the rows of the group's own kinds, not the lines listed
    showTotals(diaryTotals(core::session().MainConn, diaries + (plan ? planCondition(QStringLiteral("pbank2")) : QString())));
    rowCount();
}

void mymoneybank::hz(const QStringList& kinds) { groupLines(kinds, QString(), false); }
void mymoneybank::hz1(const QStringList& kinds) { groupLines(kinds, QStringLiteral(" and bz='收入'"), false); }
// Unlike hz1, this also restricts the lines to those entered under the current user's id.
void mymoneybank::hz2(const QStringList& kinds) {
    groupLines(kinds, QStringLiteral(" and bz='支出' and userid=") + sql::quote(core::session().CurrentUserId), false);
}
// The plan condition is applied twice: to the lines listed and, through the flag, to the totals.
void mymoneybank::hz3(const QStringList& kinds) { groupLines(kinds, planCondition(QStringLiteral("pbank2")), true); }

void mymoneybank::Command1_Click() {
    if (mtype->currentText() == kPickGroup) bankView(QStringLiteral(" and bz='收入'"));
    else if (const DiaryGroup* g = diaryGroup(mtype->currentText())) hz1(g->kinds);
    else select(Adodc1->RecordSource);
}

void mymoneybank::Command2_Click() {
    if (mtype->currentText() == kPickGroup) bankView(QStringLiteral(" and bz='支出'"));
    else if (const DiaryGroup* g = diaryGroup(mtype->currentText())) hz2(g->kinds);
    else select(Adodc1->RecordSource);
}

void mymoneybank::Command4_Click() {
    if (mtype->currentText() == kPickGroup) bankView(planCondition(QStringLiteral("pbank2")));
    else if (const DiaryGroup* g = diaryGroup(mtype->currentText())) hz3(g->kinds);
    else select(Adodc1->RecordSource);
}

UI_REGISTER_FORM(mymoneybank);

} // namespace accounts

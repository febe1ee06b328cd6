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

const QString kFields = QStringLiteral("select pname, abs(okmoney) as cc, addtime, userid, bz, pbank2 from softworker where ");

QString bankRecords() {
    return userRows() + QStringLiteral(" and worktype='银行记录'");
}

} // namespace

mymoneybank::mymoneybank() {
    setWindowTitle(QStringLiteral("银行收入支出统计"));
    Frame1 = ui::make<QGroupBox>(this, "Frame1", QStringLiteral("汇总操作"));
    mtype = ui::editableCombo(Frame1, "mtype");
    mtype->setMinimumWidth(200);
    Command3 = ui::button(Frame1, "Command3", QStringLiteral("开始汇总"));
    d1 = ui::dateEdit(Frame1, "d1");
    d2 = ui::dateEdit(Frame1, "d2");
    Adodc1 = ui::make<ado::DataControl>(this, "Adodc1");
    auto* h1 = new QHBoxLayout(Frame1);
    h1->addWidget(mtype);
    h1->addWidget(Command3);
    h1->addWidget(ui::label(Frame1, "Label6", QStringLiteral("时间选择：")));
    h1->addWidget(d1);
    h1->addWidget(ui::label(Frame1, "Label7", QStringLiteral("至")));
    h1->addWidget(d2);
    h1->addStretch(1);

    Frame2 = ui::make<QGroupBox>(this, "Frame2", QStringLiteral("报表"));
    DataGrid1 = ui::make<ado::DataGrid>(Frame2, "DataGrid1");
    Adodc1Caption = ui::label(Frame2, "Adodc1Caption");
    Command1 = ui::button(Frame2, "Command1", QStringLiteral("收入"));
    Command2 = ui::button(Frame2, "Command2", QStringLiteral("支出"));
    Command4 = ui::button(Frame2, "Command4", QStringLiteral("计划"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Adodc1Caption, 1);
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    buttons->addWidget(Command4);
    auto* v2 = new QVBoxLayout(Frame2);
    v2->addWidget(DataGrid1, 1);
    v2->addLayout(buttons);

    Frame3 = ui::make<QGroupBox>(this, "Frame3", QStringLiteral("统计结果"));
    Label1 = ui::label(Frame3, "Label1", QStringLiteral("操作结果："));
    Label5 = ui::label(Frame3, "Label5", QStringLiteral("请查询。。。。。"));
    Label2 = ui::label(Frame3, "Label2", QStringLiteral("总收入："));
    Label3 = ui::label(Frame3, "Label3", QStringLiteral("总支出："));
    Label4 = ui::label(Frame3, "Label4", QStringLiteral("最后余额："));
    auto* g3 = new QGridLayout(Frame3);
    g3->addWidget(Label1, 0, 0);
    g3->addWidget(Label5, 0, 1);
    g3->addWidget(Label2, 1, 1);
    g3->addWidget(Label3, 2, 1);
    g3->addWidget(Label4, 3, 1);
    g3->setColumnStretch(1, 1);

    auto* main = new QVBoxLayout(this);
    main->addWidget(Frame1);
    main->addWidget(Frame2, 1);
    main->addWidget(Frame3);
    resize(860, 620);

    const QStringList headings{QStringLiteral("事件"), QStringLiteral("金额"), QStringLiteral("时间"),
                               QStringLiteral("操作员"), QStringLiteral("备注"), QStringLiteral("卡号")};
    for (int i = 0; i < headings.size(); ++i) Adodc1->setHeading(i, headings[i]);
    setupDiaryTypeBox(mtype);

    ui::on(Command1, &QPushButton::clicked, this, &mymoneybank::Command1_Click);
    ui::on(Command2, &QPushButton::clicked, this, &mymoneybank::Command2_Click);
    ui::on(Command4, &QPushButton::clicked, this, &mymoneybank::Command4_Click);
    ui::on(Command3, &QPushButton::clicked, this, &mymoneybank::Command3_Click);
}

void mymoneybank::Form_Load() {
    writeStatus();
    Adodc1->ConnectionString = core::session().ServerConnStr;
    select(kFields + bankRecords() + QStringLiteral(" order by addtime desc"));
    DataGrid1->setDataSource(Adodc1);
    showDiaryTotals(diaryTotals(core::session().MainConn, bankRecords()), Label5, Label2, Label3, Label4);
}

void mymoneybank::rowCount() {
    const int n = Adodc1->count();
    Adodc1Caption->setText(n > 0 ? QStringLiteral("共 ") + QString::number(n) + QStringLiteral(" 条记录") : QStringLiteral("共0 条记录"));
}

void mymoneybank::select(const QString& selection) {
    Adodc1->RecordSource = selection;
    Adodc1->Refresh();
    rowCount();
}

void mymoneybank::bankView(const QString& condition) {
    select(kFields + bankRecords() + condition + QStringLiteral(" order by addtime desc"));
}

void mymoneybank::groupLines(const QStringList& kinds, const QString& lineCondition, bool plan) {
    const QString diaries = userRows() + QStringLiteral(" and ") + kindsIn(kinds);
    select(kFields + QStringLiteral("pid_key in (select id_key from softworker where") + diaries + QStringLiteral(" and pid_key='0')") + lineCondition +
         QStringLiteral(" order by addtime desc"));
    // the totals count the rows of the group's own kinds, not the lines listed
    showDiaryTotals(diaryTotals(core::session().MainConn, diaries + (plan ? planCondition(QStringLiteral("pbank2")) : QString())), Label5,
                    Label2, Label3, Label4);
    rowCount();
}

void mymoneybank::hz(const QStringList& kinds) { groupLines(kinds, QString(), false); }
void mymoneybank::hz1(const QStringList& kinds) { groupLines(kinds, QStringLiteral(" and bz='收入'"), false); }
void mymoneybank::hz2(const QStringList& kinds) {
    groupLines(kinds, QStringLiteral(" and bz='支出' and userid=") + sql::quote(core::session().CurrentUserId), false);
}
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

void mymoneybank::Command3_Click() {
    if (mtype->currentText() == kPickGroup) {
        msg::info(kPickGroup);
        return;
    }
    if (const DiaryGroup* g = diaryGroup(mtype->currentText())) hz(g->kinds);
    msg::info(QStringLiteral("汇总操作成功！！！"));
}

UI_REGISTER_FORM(mymoneybank);

} // namespace accounts

/*
 * Lists, adds, changes and prints the Performance rows whose ppid is the budget line held in the
 * session's PlanItemPid. The caller sets PlanItemPid and then calls open(), which refuses a line
 * without a type; Form_Load() checks again, fills the heading labels, binds the grid and enables
 * the entry frame if the line's task is still open. From then on the data control drives the
 * boxes, as each MoveComplete runs fillBoxes(). Adding and changing both write the account, the
 * category and a posting state that follows from the amount, then renew the total and the grid.
 * The line id is read from the session for every query, so PlanItemPid must not change while the
 * window is in use.
 */
#include "plans/rwjh2.h"

#include "core/sql_bound.h"
#include "core/helpers.h"
#include "core/session.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "core/ui/msgbox.h"
#include "ledger/money_classes.h"
#include "platform/ado/ado.h"
#include "platform/ado/datagrid.h"
#include "plans/plans_common.h"

#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace plans {

namespace {
// These headings go by position with the first six columns selected in Form_Load(), so both lists
// must change together. The columns selected after them (id, pid, Credit, addtime2) have no
// heading but are read by fillBoxes() and Command4_Click().
const QList<Column> kColumns{{QStringLiteral("任务名称"), 2600}, {QStringLiteral("执行开始时间"), 1800}, {QStringLiteral("执行结束时间"), 1800},
                             {QStringLiteral("费用"), 1100},     {QStringLiteral("执行人"), 1200},      {QStringLiteral("是否入账"), 1300}};
} // namespace

rwjh2::rwjh2() {
    setWindowTitle(QStringLiteral("实际执行计划表"));
    resize(1000, 620);
    Frame1 = ui::make<QGroupBox>(this, "Frame1",
                                 QStringLiteral("计划内容：--------------|开始执行时间 |执行结束时间  |费用       |执行人          |是否完成"));
    Label6 = ui::label(Frame1, "Label6");
    Label8 = ui::label(Frame1, "Label8");
    Label9 = ui::label(Frame1, "Label9");
    Label10 = ui::label(Frame1, "Label10");
    Label11 = ui::label(Frame1, "Label11");
    Label12 = ui::label(Frame1, "Label12");
    auto* f1 = new QHBoxLayout(Frame1);
    f1->addWidget(Label6, 2);
    for (QLabel* l : {Label8, Label9, Label10, Label11, Label12}) f1->addWidget(l, 1);
    cz = ui::make<QGroupBox>(this, "cz", QStringLiteral("任务操作区"));
    Text3 = ui::lineEdit(cz, "Text3");
    Text1 = ui::lineEdit(cz, "Text1");
    Text2 = ui::lineEdit(cz, "Text2", QStringLiteral("0"));
    st1 = ui::dateEdit(cz, "st1");
    st2 = ui::dateEdit(cz, "st2");
    // The account and category boxes accept typed text, and both saves read currentText, so a
    // value need not come from the lists.
    do1 = ui::editableCombo(cz, "do1");
    do2 = ui::editableCombo(cz, "do2");
    Combo1 = ui::editableCombo(cz, "Combo1");
    Combo1->setCurrentText(QStringLiteral("其他"));
    Command6 = ui::button(cz, "Command6", QStringLiteral("新增"));
    Command3 = ui::button(cz, "Command3", QStringLiteral("增加并申请入账"));
    Command4 = ui::button(cz, "Command4", QStringLiteral("修改"));
    auto* g = new QGridLayout(cz);
    g->addWidget(ui::label(cz, "Label7", QStringLiteral("本任务名：")), 0, 0);
    g->addWidget(Text3, 0, 1, 1, 3);
    g->addWidget(ui::label(cz, "Label3", QStringLiteral("执行人：")), 1, 0);
    g->addWidget(Text1, 1, 1);
    g->addWidget(ui::label(cz, "Label4", QStringLiteral("实际执行的额度：")), 1, 2);
    g->addWidget(Text2, 1, 3);
    g->addWidget(ui::label(cz, "Label1", QStringLiteral("开始时间：")), 2, 0);
    g->addWidget(st1, 2, 1);
    g->addWidget(ui::label(cz, "Label2", QStringLiteral("执行的结束时间：")), 2, 2);
    g->addWidget(st2, 2, 3);
    g->addWidget(ui::label(cz, "Label5", QStringLiteral("入账支付账户：")), 3, 0);
    g->addWidget(do1, 3, 1);
    g->addWidget(do2, 3, 2, 1, 2);
    g->addWidget(ui::label(cz, "Label13", QStringLiteral("入账分类：")), 4, 0);
    g->addWidget(Combo1, 4, 1);
    buttonRow(g, 5, {Command6, Command3, Command4});
    Command5 = ui::button(this, "Command5", QStringLiteral("打印"));
    Label14 = ui::label(this, "Label14");
    Label14->setWordWrap(true);
    Adodc1 = ui::make<ado::DataControl>(this, "Adodc1");
    DataGrid1 = ui::make<ado::DataGrid>(this, "DataGrid1");
    auto* mid = new QHBoxLayout;
    mid->addWidget(cz, 1);
    auto* side = new QVBoxLayout;
    side->addWidget(Command5);
    side->addStretch(1);
    mid->addLayout(side);
    auto* main = new QVBoxLayout(this);
    main->addWidget(Frame1);
    main->addLayout(mid);
    main->addWidget(Label14);
    main->addWidget(DataGrid1, 1);
    ui::on(Command6, &QPushButton::clicked, this, &rwjh2::Command6_Click);
    ui::on(Command3, &QPushButton::clicked, this, &rwjh2::Command3_Click);
    ui::on(Command4, &QPushButton::clicked, this, &rwjh2::Command4_Click);
    ui::on(Command5, &QPushButton::clicked, this, &rwjh2::Command5_Click);
    // activated fires when the user picks an entry, not when code sets the text, which is why
    // Form_Load() calls do1_Click() itself.
    ui::on(do1, &QComboBox::activated, this, [this] { do1_Click(); });
    ui::on(Adodc1, &ado::DataControl::MoveComplete, static_cast<QObject*>(this), [this] { fillBoxes(); });
}

// Shared by open() and Form_Load() so that both refusals read the same.
const QString rwjh2::kNoType = QStringLiteral("这条计划没有任务类型（工作任务或生活任务），无法登记实际执行！");

// count(pbank2) skips NULL, so a line with a type gives 1, while a line whose type is NULL or a
// pid that matches no row gives 0. An empty string is not NULL and counts as a type.
bool rwjh2::lineHasType() {
    return core::session()
               .MainConn.Scalar(QStringLiteral("select count(pbank2) from softworker where pid=?"),
                                {static_cast<int>(core::session().PlanItemPid)})
               .toInt() > 0;
}

// The result reports the type check alone; if no opener is found the call is skipped and the
// result stays true.
bool rwjh2::open() {
    if (!lineHasType()) {
        msg::info(kNoType);
        return false;
    }
    if (auto o = ui::windowOpener(QStringLiteral("rwjh2"))) o();
    return true;
}

int rwjh2::line() const { return static_cast<int>(core::session().PlanItemPid); }

// The column name is pasted into the statement, so pass constant names only; the line id goes in
// as a parameter. NULL and a missing row both come back as an empty string.
QString rwjh2::lineField(const QString& column) const {
    const QVariant v =
        core::session().MainConn.Scalar(QStringLiteral("select top 1 ") + column + QStringLiteral(" from softworker where pid=?"), {line()});
    return v.isNull() ? QString() : v.toString();
}

// The grid and the print both build their statement here and so list the same rows in the same
// order. id settles the order of rows with an equal addtime. The columns text is pasted in and
// must be a constant.
ado::Bound rwjh2::listSet(const QString& columns) const {
    return QStringLiteral("select ") + columns + QStringLiteral(" from Performance where delf=0 and ppid=") + sql::value(line()) +
           QStringLiteral(" order by addtime asc, id asc");
}

void rwjh2::Form_Load() {
    core::Session& s = core::session();
    opened_ = false;
    // Covers a load that did not come through open(). The entry frame and the print button are
    // switched off and opened_ stays false, so the code below never runs for a line without a
    // type.
    if (!lineHasType()) {
        msg::info(kNoType);
        for (QWidget* c : {static_cast<QWidget*>(cz), static_cast<QWidget*>(Command5)}) c->setEnabled(false);
        return;
    }
    opened_ = true;
    const QString type = lineField(QStringLiteral("pbank2"));
    setWindowTitle(QStringLiteral("实际执行计划表:") + type);
    Label6->setText(QStringLiteral("名称：") + lineField(QStringLiteral("pname")));
    Label8->setText(QStringLiteral("|") + lineField(QStringLiteral("starttime")));
    Label9->setText(QStringLiteral("|") + lineField(QStringLiteral("overtime")));
    const QString budget = lineField(QStringLiteral("okmoney"));
    // An empty budget stays blank; any other value goes through sumText() so it reads as a plain
    // number, like the totals.
    Label10->setText(QStringLiteral("|") + (budget.isEmpty() ? QString() : sumText(budget)));
    Label11->setText(QStringLiteral("|") + lineField(QStringLiteral("moneyuser")));
    Label12->setText(QStringLiteral("|") + lineField(QStringLiteral("pbank")));
    Text1->setText(s.CurrentUserId);
    bindGrid(Adodc1, DataGrid1, s.ServerConnStr,
             listSet(QStringLiteral("pname, starttime, overtime, money, userid, pbank, id, pid, Credit, addtime2")), kColumns);
    // Two steps lead to the state: the budget line's ppid is the task's id, and that task is
    // itself a Performance row. The frame is enabled when State is exactly "否"; any other state,
    // or a task that is deleted or not found, leaves the list readable but closed to changes.
    const QVariant task = s.MainConn.Scalar(QStringLiteral("select top 1 ppid from softworker where pid=?"), {line()});
    const QVariant state = s.MainConn.Scalar(QStringLiteral("select State from Performance where delf=0 and id=?"), {task.toInt()});
    cz->setEnabled(state.isValid() && state.toString() == kOpen);
    fillCategories(type);
    do1->clear();
    const QStringList big = ledger::bigClasses(s.MainConn);
    do1->addItems(big);
    // With no account classes do1 stays empty, and do1_Click() then looks up the small classes of
    // an empty name.
    if (!big.isEmpty()) do1->setCurrentText(big.front());
    do1_Click();
}

// Offers categories of the current account set or of the user's own id card, plus the shared
// "其他支出", and leaves out names containing 销售额. The parameters must stay in the order of the
// question marks.
void rwjh2::fillCategories(const QString& type) {
    core::Session& s = core::session();
    QString sql = QStringLiteral("select pname from Performance where ptype=? and title<>? and pname not like ? "
                                 "and (zhangtao=? or title=? or pname=?)");
    QVariantList params{QStringLiteral("财务分类"), QStringLiteral("无数据"), QStringLiteral("%销售额%"), s.CurrentAccountSet, s.UserIdCard,
                        QStringLiteral("其他支出")};
    // For anything but a life task the name must also contain 投资. This applies on top of the group
    // in brackets, so "其他支出" is offered for a life task but drops out for a work task.
    if (type != kLifeTask) {
        sql += QStringLiteral(" and pname like ?");
        params << QStringLiteral("%投资%");
    }
    const ado::Rows rows = s.ServerConn.Select(sql, params);
    Combo1->clear();
    for (const QVariantList& r : rows.rows) Combo1->addItem(r.value(0).toString());
    Combo1->setCurrentText(rows.rows.empty() ? QStringLiteral("其他") : rows.rows.front().value(0).toString());
}

void rwjh2::do1_Click() {
    do2->clear();
    do2->setCurrentText(QString());
    // The wallet is not split into small classes, so its own name fills both boxes and no query
    // runs.
    if (do1->currentText() == ledger::kWallet) {
        do2->setCurrentText(ledger::kWallet);
        return;
    }
    const QStringList small = ledger::smallClasses(core::session().MainConn, do1->currentText());
    do2->addItems(small);
    // Without small classes do2 keeps the empty text set above, not the choice made for the
    // previous account.
    if (!small.isEmpty()) do2->setCurrentText(small.front());
}

// Adds up the line's rows whatever their posting state, so pending expenses count as much as
// posted ones.
QString rwjh2::expenseTotal() const {
    return sumText(
        core::session().MainConn.Scalar(QStringLiteral("select sum(money) from Performance where delf=0 and ppid=?"), {line()}));
}

void rwjh2::refresh() { refreshGrid(Adodc1, DataGrid1, static_cast<int>(kColumns.size())); }

// Climbs the pid links three times from the group. If group 40 has pid 30, 30 has pid 20 and 20
// has pid 10, the path reads title(10)>title(20)>title(30)>成本 or 损耗>title(40). Credit 21 gives 成本
// and every other value 损耗; that step comes from the argument, not from a row. A lookup that finds
// no number yields id 0, and the climb goes on from there without an error.
QString rwjh2::postingPath(int group, int credit, const QString& postedAt) {
    ado::Connection& c = core::session().MainConn;
    auto parent = [&c](int id) { return c.Scalar(QStringLiteral("select pid from Performance where delf=0 and id=?"), {id}).toInt(); };
    auto title = [&c](int id) { return c.Scalar(QStringLiteral("select title from Performance where delf=0 and id=?"), {id}).toString(); };
    const int month = parent(group);
    const int year = parent(month);
    const int root = parent(year);
    return QStringLiteral("入账路径：") + title(root) + QStringLiteral(">") + title(year) + QStringLiteral(">") + title(month) +
           QStringLiteral(">") + (credit == 21 ? QStringLiteral("成本") : QStringLiteral("损耗")) + QStringLiteral(">") + title(group) +
           QStringLiteral("       入账时间:") + postedAt;
}

// Runs on each move of the current row. A posted row costs seven small queries for its path; in
// every other case Label14 is cleared, so the path of the row shown before does not linger.
void rwjh2::fillBoxes() {
    if (!showBudgetLine({Text3, Text2, Text1, st1, st2}, Adodc1, QStringLiteral("userid"), QStringLiteral("money"))) {
        Label14->clear();
        return;
    }
    if (Adodc1->currentText(QStringLiteral("pbank")) == kPosted)
        Label14->setText(postingPath(Adodc1->current(QStringLiteral("pid")).toInt(), Adodc1->current(QStringLiteral("Credit")).toInt(),
                                     Adodc1->currentText(QStringLiteral("addtime2"))));
    else
        Label14->clear();
}

// Stores nothing and leaves the dates, accounts and category as they are. The grid's row stays
// current, so 修改 pressed after this still writes to that row.
void rwjh2::Command6_Click() {
    Text3->clear();
    Label14->clear();
    Text2->setText(QStringLiteral("0"));
    Text1->setText(core::session().CurrentUserId);
}

void rwjh2::Command3_Click() {
    // The functions run before addAmountLine() returns, so capturing this is enough. When the
    // amount does not parse, none of them is called.
    addAmountLine(
        {cz, Text3, Text2, Text1}, QStringLiteral("实际执行的额度"),
        [this](const core::Amount& amount) {
            core::Session& s = core::session();
            // Fifteen columns and fifteen values matched by position. title12 keeps the budget
            // line's name beside the expense's own pname, lj takes the category and title8 the
            // account path. An amount of 0 is stored as "金额为0无需入账", while 150.5 is stored as
            // "审批中".
            s.MainConn.Execute(QStringLiteral("insert into Performance (zhangtao, title12, bigclass, smallclass, lj, title8, userid, id_key, "
                                              "pname, starttime, overtime, ppid, money, ptype, pbank) values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                               {s.CurrentAccountSet, lineField(QStringLiteral("pname")), do1->currentText(), do2->currentText(),
                                Combo1->currentText(), ledger::accountPath(do1->currentText(), do2->currentText()), Text1->text(),
                                core::NewRecordKey(), Text3->text().trimmed(), storedDate(st1), storedDate(st2), line(), amount.toSql(),
                                kExpense, amount.isZero() ? kZero : kPending});
        },
        [this] { return expenseTotal(); }, [this] { refresh(); });
}

// Every change sets the posting state anew from the amount: raising a row from 0 to 200 turns
// "金额为0无需入账" into "审批中". In the where clause isnull() matters because a NULL pbank compared with
// <> is not true in SQL, and such a row could never be changed.
void rwjh2::Command4_Click() {
    if (Adodc1->eof()) return;
    // Looks at the grid's copy, which may be out of date, so it serves as a quick refusal before
    // the amount is checked; the where clause of the update has the final word.
    if (Adodc1->currentText(QStringLiteral("pbank")) == kPosted) {
        msg::info(QStringLiteral("已入账，无法修改！"));
        return;
    }
    const std::optional<core::Amount> amount = typedAmount(Text2->text(), QStringLiteral("实际执行的额度"));
    if (!amount) return;
    core::Session& s = core::session();
    // only while not posted at this moment: the posting may have run meanwhile
    const int n = s.ServerConn.Execute(
        QStringLiteral("update Performance set userid=?, pname=?, starttime=?, overtime=?, money=?, pbank=?, bigclass=?, smallclass=?, lj=?, "
                       "title8=? where id=? and isnull(pbank,'')<>?"),
        {Text1->text().trimmed(), Text3->text().trimmed(), storedDate(st1), storedDate(st2), amount->toSql(), amount->isZero() ? kZero : kPending,
         do1->currentText(), do2->currentText(), Combo1->currentText(), ledger::accountPath(do1->currentText(), do2->currentText()),
         Adodc1->current(QStringLiteral("id")).toInt(), kPosted});
    // Done even when no row was updated, so that a row posted in the meantime shows its new state
    // behind the refusal.
    cz->setTitle(totalCaption(expenseTotal()));
    refresh();
    msg::info(n ? QStringLiteral("修改成功！") : QStringLiteral("已入账，无法修改！"));
}

void rwjh2::Command5_Click() {
    if (Adodc1->eof()) {
        msg::info(QStringLiteral("无数据可打！"));
        return;
    }
    core::Session& s = core::session();
    ado::Recordset rs;
    // A recordset of its own leaves the grid's current row alone. All columns are selected because
    // the report picks its fields by name.
    rs.Open(listSet(QStringLiteral("*")), s.MainConn);
    const int n = s.MainConn.Scalar(QStringLiteral("select count(pid) from Performance where delf=0 and ppid=?"), {line()}).toInt();
    // Headings and fields pair up by position, seven of each, the number printRows() writes. The
    // count and the total use the same filter as the rows printed.
    printRows(rs, printTitle(lineField(QStringLiteral("pname")), n, expenseTotal(), now().toString(QStringLiteral("yyyy/M/d H:mm:ss"))),
              {QStringLiteral("序号"), QStringLiteral("任务名称"), QStringLiteral("开始时间"), QStringLiteral("结束时间"), QStringLiteral("经费"),
               QStringLiteral("执行人"), QStringLiteral("是否入账")},
              {QStringLiteral("pid"), QStringLiteral("pname"), QStringLiteral("starttime"), QStringLiteral("overtime"), QStringLiteral("money"),
               QStringLiteral("userid"), QStringLiteral("pbank")});
}

UI_REGISTER_MODAL_FORM(rwjh2);

} // namespace plans

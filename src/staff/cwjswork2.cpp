/*
 * Shows one work report for approving, saving, submitting and adding expenses. Form_Load takes the
 * key from the row selected in the review list and loads the report into shared sections; from
 * then on the key is read from the sheet itself, so later changes to the list's selection do not
 * matter. Toolbar actions change the Performance record and refill the review list if it is open.
 * Adding an expense writes several linked rows in one transaction and then refreshes the grid.
 */
#include "staff/cwjswork2.h"

#include "core/amount.h"
#include "core/helpers.h"
#include "core/session.h"
#include "core/sql_bound.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "core/ui/msgbox.h"
#include "platform/ado/datagrid.h"
#include "staff/cwjswork.h"
#include "staff/staff_common.h"

#include <QAction>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace staff {

namespace {
// Five columns for a query of six fields: pid comes last in the select and has no heading here.
// refreshExpenses takes its column count from this list.
const QList<GridColumn> kExpenseColumns{{QStringLiteral("名称"), 2400}, {QStringLiteral("费用"), 1000}, {QStringLiteral("开始"), 1400},
                                        {QStringLiteral("结束"), 1400}, {QStringLiteral("时间"), 2000}};
const QString kGone = QStringLiteral("这份上报已不存在，没有修改任何数据！");

// Null when the review window is not loaded. Asking formLoaded first avoids calling form for a
// window that is not there, and callers must test the result.
cwjswork* review() { return ui::formLoaded<cwjswork>() ? &ui::form<cwjswork>() : nullptr; }
} // namespace

cwjswork2::cwjswork2() {
    setWindowTitle(QStringLiteral("工作上报"));
    resize(900, 620);
    Toolbar1 = ui::make<QToolBar>(this, "Toolbar1");
    // The numbers 2, 4 and 6 are the button indexes that arrive in Toolbar1_ButtonClick, so the
    // two places must agree.
    buildPictureToolbar(Toolbar1,
                        {{2, QStyle::SP_DialogApplyButton, "审核"}, {4, QStyle::SP_DialogSaveButton, "保存"}, {6, QStyle::SP_ArrowUp, "上报"}},
                        this, [this](int i) { Toolbar1_ButtonClick(i); });
    // Has to run before the expense tab and SSTab1 are used below, as build sets up the sections
    // they belong to.
    sections.build(this);
    QWidget* tab = sections.expenseTab();
    Adodc1 = ui::make<ado::DataControl>(this, "Adodc1");
    DataGrid1 = ui::make<ado::DataGrid>(tab, "DataGrid1");
    Frame1 = ui::make<QGroupBox>(tab, "Frame1", QStringLiteral("操作区"));
    Text7 = ui::lineEdit(Frame1, "Text7");
    Text8 = ui::lineEdit(Frame1, "Text8", QStringLiteral("0"));
    st1 = ui::dateEdit(Frame1, "st1");
    st2 = ui::dateEdit(Frame1, "st2");
    Command1 = ui::button(Frame1, "Command1", QStringLiteral("增加"));
    auto* g = new QGridLayout(Frame1);
    g->addWidget(ui::label(Frame1, "Label1", QStringLiteral("名称：")), 0, 0);
    g->addWidget(Text7, 0, 1);
    g->addWidget(ui::label(Frame1, "Label2", QStringLiteral("费用：")), 0, 2);
    g->addWidget(Text8, 0, 3);
    g->addWidget(ui::label(Frame1, "Label3", QStringLiteral("时间：")), 1, 0);
    g->addWidget(st1, 1, 1);
    g->addWidget(ui::label(Frame1, "Label4", QStringLiteral("至")), 1, 2);
    g->addWidget(st2, 1, 3);
    g->addWidget(Command1, 1, 4);
    auto* lay = qobject_cast<QVBoxLayout*>(tab->layout());
    lay->addWidget(DataGrid1, 1);
    lay->addWidget(Frame1);
    auto* main = new QVBoxLayout(this);
    main->addWidget(Toolbar1);
    main->addWidget(sections.SSTab1, 1);
    ui::on(Command1, &QPushButton::clicked, this, &cwjswork2::Command1_Click);
}

// Callers treat an empty text, or the literal text "id_key", as no report loaded, so both must be
// ruled out before the key is used.
QString cwjswork2::reportKey() const { return sections.id_key->text(); }

void cwjswork2::Form_Load() {
    const cwjswork* list = review();
    const QString key = list ? list->selectedReportKey() : QString();
    if (key.isEmpty()) {
        msg::info(QStringLiteral("没有选择任何数据!"));
        // Leaves the sheet without a report; the toolbar and the add button then refuse to act
        // through their own key checks.
        return;
    }
    sections.load(core::session().ServerConn, key);
    // Only "经费" lines whose pid_key is this report's key are listed; Command1_Click writes exactly
    // these two values, which is what makes a new line appear here.
    bindGrid(Adodc1, DataGrid1,
             QStringLiteral("select pname, okmoney, starttime, overtime, addtime, pid from softworker where delf=0 and atype=") +
                 sql::value(QStringLiteral("经费")) + QStringLiteral(" and pid_key=") + sql::value(key) +
                 QStringLiteral(" order by addtime, pid"),
             kExpenseColumns);
}

void cwjswork2::refreshExpenses() { refreshGrid(Adodc1, DataGrid1, static_cast<int>(kExpenseColumns.size())); }

// The assignment becomes part of the SQL text, so it must be a constant from the code and never
// user input; the key goes in as a parameter. A count of 0 means no undeleted record has this key,
// and kGone is shown instead of the success text.
void cwjswork2::updateReport(const QString& assignment, const QString& done) {
    const int n = core::session().ServerConn.Execute(QStringLiteral("update Performance set ") + assignment +
                                                         QStringLiteral(" where id_key=? and delf=0"),
                                                     {reportKey()});
    // The refill reruns the list's own query: under the default one a report just approved drops
    // out, since that query wants Credit=0, while a day's list keeps it and shows it as approved.
    if (cwjswork* list = review()) list->addXX();
    msg::info(n ? done : kGone);
}

void cwjswork2::Toolbar1_ButtonClick(int index) {
    if (reportKey().isEmpty() || reportKey() == QStringLiteral("id_key")) return;
    switch (index) {
    case 2: updateReport(QStringLiteral("Credit=1"), QStringLiteral("审核成功！！！")); break;
    case 4: {
        // Like updateReport, a result of 0 is reported as a vanished record.
        const int n = sections.save(core::session().ServerConn);
        if (cwjswork* list = review()) list->addXX();
        msg::info(n ? QStringLiteral("保存成功！！！") : kGone);
        break;
    }
    case 6:
        updateReport(QStringLiteral("tflag=1"), QStringLiteral("上报成功！！！"));
        if (auto open = ui::windowOpener(QStringLiteral("londing"))) open();
        break;
    default: break;
    }
}

// Adds an expense to the open report. The input and the report's existence are checked before the
// transaction starts, so a refused entry writes nothing. A monthly report also gets one daily row
// per day of the period, and each expense is entered under a container for the current month as
// well.
void cwjswork2::Command1_Click() {
    core::Session& s = core::session();
    const QString key = reportKey();
    if (key.isEmpty() || key == QStringLiteral("id_key")) {
        msg::info(QStringLiteral("没有选择任何数据!"));
        return;
    }
    const std::optional<core::Amount> amount = core::Amount::parse(Text8->text().trimmed());
    if (!amount) {
        msg::info(QStringLiteral("费用必须是数字！"));
        return;
    }
    // monthly or daily: the report's own kind
    const QVariant ok = s.ServerConn.Scalar(QStringLiteral("select ok from Performance where delf=0 and id_key=?"), {key});
    // An invalid value means the query found no undeleted report, which stops the expense from
    // being attached to a missing record.
    if (!ok.isValid()) {
        msg::info(QStringLiteral("这份上报已不存在，无法增加费用！"));
        return;
    }
    const bool monthly = ok.toInt() == kMonthlyReport;
    const QDate from = st1->date(), to = st2->date();
    // The order of the dates matters for a monthly report because the loop below walks from the
    // first to the second. Equal dates are allowed and give one day.
    if (monthly && to < from) {
        msg::info(QStringLiteral("结束时间不能早于开始时间！"));
        return;
    }
    const QString name = Text7->text().trimmed();
    const QString kindText = monthly ? QStringLiteral("员工月上报") : QStringLiteral("员工日上报");
    const QDate today = QDate::currentDate();
    const QDate monthStart(today.year(), today.month(), 1);
    {
        // the line, its day rows, the container and the entry: all or nothing
        ado::Transaction tx(s.ServerConn);
        s.ServerConn.Execute(QStringLiteral("insert into softworker (id_key, pname, pid_key, okmoney, atype, starttime, overtime) "
                                            "values (?,?,?,?,?,?,?)"),
                             {core::NewRecordKey(), name, key, amount->toSql(), QStringLiteral("经费"),
                              from.toString(QStringLiteral("yyyy-MM-dd")), to.toString(QStringLiteral("yyyy-MM-dd"))});
        // Both ends are included: 3 May to 5 May inserts three rows, each of the daily kind, with
        // its own new key and the monthly report's key as pid_key.
        if (monthly)
            for (QDate d = from; d <= to; d = d.addDays(1))
                s.ServerConn.Execute(QStringLiteral("insert into Performance (pics, id_key, UserId, addtime, pcontent, ok, money, pid_key) "
                                                    "values (?,?,?,?,?,?,?,?)"),
                                     {name, core::NewRecordKey(), s.CurrentUserId, QString(d.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00")),
                                      QStringLiteral(" "), kDailyReport, 0, key});
        // Looks for this user's container of the current month and report kind; if there are
        // several, the earliest is taken, with pid settling ties.
        const QString find = QStringLiteral("select top 1 id_key from softworker where delf=0 and atype=? and pid_key='0' and userid=? "
                                            "and pname=? and addtime>=? and addtime<? order by addtime, pid");
        // The values follow the order of the question marks above. The month is a half-open range,
        // so on 2024-12-15 it runs from 2024-12-01 00:00:00 to before 2025-01-01 00:00:00.
        const QVariantList where{QStringLiteral("现金日记"), s.CurrentUserId, kindText,
                                 QString(monthStart.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00")),
                                 QString(monthStart.addMonths(1).toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00"))};
        QVariant container = s.ServerConn.Scalar(find, where);
        // The first expense of a month creates the container, and its new key is used directly
        // without a second search. The insert does not set pid_key, delf or addtime, so a later
        // search finds this row only if the table itself supplies values that match.
        if (!container.isValid()) {
            const QString newKey = core::NewRecordKey();
            s.ServerConn.Execute(QStringLiteral("insert into softworker (id_key, UserId, pname, atype) values (?,?,?,?)"),
                                 {newKey, s.CurrentUserId, kindText, QStringLiteral("现金日记")});
            container = newKey;
        }
        // The second record of the same expense hangs on the container, not on the report, and has
        // its own key. It sets no atype, unlike the "经费" line above.
        s.ServerConn.Execute(QStringLiteral("insert into softworker (id_key, pname, okmoney, pid_key, bz, userid) values (?,?,?,?,?,?)"),
                             {core::NewRecordKey(), name, amount->toSql(), container.toString(), QStringLiteral("员工上报管理"), s.CurrentUserId});
        tx.commit();
    }
    // The windows are updated after the transaction block has ended, so the grid is read again
    // with the new line already committed.
    if (monthly)
        if (cwjswork* list = review()) list->expandDailyMonth(today);
    refreshExpenses();
    msg::info(QStringLiteral("操作成功!!!"));
}

UI_REGISTER_MODAL_FORM(cwjswork2);

} // namespace staff

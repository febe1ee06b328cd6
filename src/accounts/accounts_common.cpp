#include "accounts/accounts_common.h"

#include "core/session.h"
#include "core/sql.h"
#include "ledger/money_classes.h"

#include <QComboBox>
#include <QLabel>

namespace accounts {

namespace {

const core::Session& S() { return core::session(); }

core::Amount amountOf(const QVariant& v) {
    const auto a = core::Amount::fromDb(v);
    if (!a) throw ado::Error(QStringLiteral("金额不是数字: ") + v.toString());
    return *a;
}

QString inList(const QStringList& values) {
    QStringList quoted;
    for (const QString& v : values) quoted << sql::quote(v);
    return QLatin1Char('(') + quoted.join(QLatin1Char(',')) + QLatin1Char(')');
}

QStringList titles(ado::Connection& conn, const QString& sqlText, const QVariantList& params) {
    QStringList out;
    for (const QVariantList& r : conn.Select(sqlText, params).rows) out << r[0].toString();
    return out;
}

QString orderBy(Order order) {
    return order == Order::Oldest ? QStringLiteral(" order by addtime, id") : QStringLiteral(" order by addtime desc, id desc");
}

} // namespace

bool isAdvanceGroup(const QString& name) { return name.contains(ledger::kUseAdvance); }
bool isAdvanceAccount(const QString& name) { return name.contains(ledger::kAdvance); }

QString classOwnerCondition(bool bigLevel) {
    // a NULL title6 fails "<> '无数据'" as well: such rows are listed nowhere
    return QStringLiteral(" and title6<>") + sql::quote(kHidden) + QStringLiteral(" and (zhangtao=") + sql::quote(S().CurrentAccountSet) +
           QStringLiteral(" or title6=") + sql::quote(S().UserIdCard) + QStringLiteral(" or title in ") +
           inList(bigLevel ? ledger::sharedBigClasses() : ledger::sharedSmallClasses()) + QLatin1Char(')');
}

QStringList groupTitles(ado::Connection& conn, Order order) {
    return titles(conn, QStringLiteral("select title from Performance where ptype=?") + classOwnerCondition(true) + orderBy(order),
                  {ledger::kBigClassKind});
}

QStringList accountTitles(ado::Connection& conn, const QString& group, Order order) {
    return titles(conn, QStringLiteral("select title from Performance where ptype=? and title8=?") + classOwnerCondition(false) + orderBy(order),
                  {ledger::kSmallClassKind, group});
}

QString classText(const QString& title, const QString& bz) {
    return bz.isEmpty() ? title : title + QLatin1Char('[') + bz + QLatin1Char(']');
}

QString titleOf(ado::Connection& conn, const QString& idKey) {
    return conn.Scalar(QStringLiteral("select top 1 title from Performance where id_key=? order by id"), {idKey}).toString();
}

QString ownerCondition() {
    return QStringLiteral(" and (zhangtao=") + sql::quote(S().CurrentAccountSet) + QStringLiteral(" or title10=") + sql::quote(S().UserIdCard) +
           QLatin1Char(')');
}

QString rootScope() {
    return QStringLiteral(" and bigclass in (select title from Performance where ptype=") + sql::quote(ledger::kBigClassKind) +
           ownerCondition() + QLatin1Char(')');
}

QString groupScope(const QString& group) { return QStringLiteral(" and bigclass=") + sql::quote(group); }

QString accountScope(const QString& group, const QString& account) {
    return groupScope(group) + QStringLiteral(" and smallclass=") + sql::quote(account);
}

QString movementWhere(const QString& dateCondition, const QString& scope) {
    return QStringLiteral(" where ptype=") + sql::quote(kMovementKind) + ownerCondition() + dateCondition + scope;
}

QString movementList(const QString& where) {
    // id breaks ties of strdate (rows of one second), so pages never overlap
    return QStringLiteral("select * from Performance") + where + QStringLiteral(" order by strdate desc, id desc");
}

Sums sums(ado::Connection& conn, const QString& where) {
    const QString notPaidIn = QStringLiteral("isnull(title,'')<>") + sql::quote(kPaidIn);
    const QString q = QStringLiteral("select sum(case when title=") + sql::quote(kPaidIn) + QStringLiteral(" then money else 0 end),"
                                                                                               " sum(case when title8=") +
                      sql::quote(kAdvanceIn) + QStringLiteral(" then money else 0 end), sum(case when ") + notPaidIn +
                      QStringLiteral(" and Credit=21 then money else 0 end), sum(case when title8=") + sql::quote(kAdvanceOut) +
                      QStringLiteral(" then money else 0 end), sum(case when ") + notPaidIn +
                      QStringLiteral(" and Credit=22 then money else 0 end) from Performance") + where;
    const ado::Rows rows = conn.Select(q);
    Sums s;
    if (rows.rows.empty()) return s;
    const QVariantList& r = rows.rows.front();
    s.paidIn = amountOf(r.value(0));
    s.advanceIn = amountOf(r.value(1));
    s.cost = amountOf(r.value(2));
    s.advanceOut = amountOf(r.value(3));
    s.loss = amountOf(r.value(4));
    return s;
}

QString money(core::Amount a) { return a.toGrouped(2); }

QString totalsCaption(const QString& head, core::Amount in, core::Amount out, std::optional<core::Amount> loss) {
    QString t = head + money(in) + QStringLiteral("元 支出:") + money(out) + QStringLiteral("元  ");
    core::Amount balance = in - out;
    if (loss) {
        t += QStringLiteral("损耗:") + money(*loss) + QStringLiteral("元  ");
        balance -= *loss;
    }
    return t + QStringLiteral("余额:") + money(balance) + QStringLiteral("元  ");
}

core::Amount signedAmount(const QString& pname, const QVariant& moneyValue) {
    const core::Amount a = amountOf(moneyValue);
    if (pname.contains(QStringLiteral("{外部存款}")) || pname.contains(QStringLiteral("{内部转款"))) return a;
    return -a;
}

const std::vector<DiaryGroup>& diaryGroups() {
    static const std::vector<DiaryGroup> groups{
        {QStringLiteral("现金支出日记管理"), {QStringLiteral("现金日记")}},
        {QStringLiteral("===用户自定义区=="), {QStringLiteral("用户自定义区")}},
        {QStringLiteral("现金借出日记管理"), {QStringLiteral("现金借出日记管理")}},
        {QStringLiteral("现金借入/代款日记管理"), {QStringLiteral("现金借入/代款日记管理")}},
        {QStringLiteral("财务结算管理"), {QStringLiteral("发布任务"), QStringLiteral("计划任务")}},
        {QStringLiteral("银行账户管理"), {QStringLiteral("银行管理")}},
    };
    return groups;
}

const DiaryGroup* diaryGroup(const QString& entry) {
    for (const DiaryGroup& g : diaryGroups())
        if (g.entry == entry) return &g;
    return nullptr;
}

QString diaryLines(const QString& atype) {
    return atype == kCustomKind ? QStringLiteral("pid_key in (select id_key from softworker where pid_key=?)") : QStringLiteral("pid_key=?");
}

QString diaryLines(const QString& atype, const QString& key) {
    if (atype == kCustomKind) return QStringLiteral("pid_key in (select id_key from softworker where pid_key=") + sql::quote(key) + QLatin1Char(')');
    return QStringLiteral("pid_key=") + sql::quote(key);
}

void setupDiaryTypeBox(QComboBox* box) {
    for (const DiaryGroup& g : diaryGroups()) box->addItem(g.entry);
    box->setCurrentIndex(-1);
    box->setEditText(kPickGroup);
}

QString kindsIn(const QStringList& kinds) { return QStringLiteral("atype in ") + inList(kinds); }

DiaryTotals diaryTotals(ado::Connection& conn, const QString& where) {
    const ado::Rows rows = conn.Select(QStringLiteral("select sum(okmoney), sum(case when bz='收入' then okmoney else 0 end),"
                                                      " sum(case when bz='支出' then okmoney else 0 end) from softworker where ") +
                                       where);
    DiaryTotals t;
    if (rows.rows.empty()) return t;
    t.all = amountOf(rows.rows.front().value(0));
    t.income = amountOf(rows.rows.front().value(1));
    t.expense = amountOf(rows.rows.front().value(2));
    return t;
}

void showDiaryTotals(const DiaryTotals& t, QLabel* overall, QLabel* income, QLabel* expense, QLabel* balance) {
    overall->setText(QStringLiteral("数据显示:费用总计为") + money(t.all) + QStringLiteral("元"));
    income->setText(QStringLiteral("收入总计为") + money(t.income) + QStringLiteral("元"));
    expense->setText(QStringLiteral("支出总计为") + money(t.expense) + QStringLiteral("元"));
    // the balance is the plain sum of the signed amounts
    balance->setText(QStringLiteral("总余额总计为") + money(t.all) + QStringLiteral("元"));
}

QString planCondition(const QString& column) {
    return QStringLiteral(" and ") + column + QStringLiteral(" in ('我的工作计划','我的生活计划')");
}

QString userRows() { return QStringLiteral(" delf=0 and userid=") + sql::quote(S().CurrentUserId); }

} // namespace accounts

/*
 * Builds the SQL conditions for account classes and money movements in Performance and for diary
 * rows in softworker, runs the totals over them and formats the results. Conditions are fragments
 * of text with bound values that callers join, so the order of joining is also the order of the
 * placeholders. movementWhere combines owner, date and scope into one clause that suits both
 * movementList and sums, which lets a list and its totals cover the same rows. Ownership is taken
 * from the session at the moment a fragment is built.
 */
#include "accounts/accounts_common.h"

#include "core/session.h"
#include "core/sql_bound.h"
#include "ledger/money_classes.h"

#include <QComboBox>
#include <QLabel>

namespace accounts {

namespace {

const core::Session& S() { return core::session(); }

// A value that cannot be read as an amount raises ado::Error, so a total fails visibly instead of
// leaving the value out.
core::Amount amountOf(const QVariant& v) {
    const auto a = core::Amount::fromDb(v);
    if (!a) throw ado::Error(QStringLiteral("金额不是数字: ") + v.toString());
    return *a;
}

ado::Bound inList(const QStringList& values) {
    QVariantList vs;
    for (const QString& v : values) vs << v;
    return QStringLiteral("(") + sql::values(vs) + QStringLiteral(")");
}

// Only the first column of each row is read, so the query has to select the title first.
QStringList titles(ado::Connection& conn, const ado::Bound& q) {
    QStringList out;
    for (const QVariantList& r : ado::select(conn, q).rows) out << r[0].toString();
    return out;
}

// id follows addtime in the same direction, which gives rows with equal addtime a fixed order.
QString orderBy(Order order) {
    return order == Order::Oldest ? QStringLiteral(" order by addtime, id") : QStringLiteral(" order by addtime desc, id desc");
}

} // namespace

// A substring test: a longer name that contains the marker counts as well.
bool isAdvanceGroup(const QString& name) { return name.contains(ledger::kUseAdvance); }
bool isAdvanceAccount(const QString& name) { return name.contains(ledger::kAdvance); }

// title6 serves two purposes here: it can hold the hidden marker or the id card of the owner. A
// row that is not hidden passes if it belongs to the current account set, to the user, or has one
// of the shared titles of the chosen level. The last parenthesis closes the group opened before
// zhangtao; without it the "or" branches would not be held together.
ado::Bound classOwnerCondition(bool bigLevel) {
    // a NULL title6 fails "<> '无数据'" as well: such rows are listed nowhere
    return ado::Bound(QStringLiteral(" and title6<>? and (zhangtao=? or title6=? or title in "), {kHidden, S().CurrentAccountSet, S().UserIdCard}) +
           inList(bigLevel ? ledger::sharedBigClasses() : ledger::sharedSmallClasses()) + QStringLiteral(")");
}

QStringList groupTitles(ado::Connection& conn, Order order) {
    return titles(conn, ado::Bound(QStringLiteral("select title from Performance where ptype=?"), {ledger::kBigClassKind}) +
                            classOwnerCondition(true) + orderBy(order));
}

// In small class rows title8 holds the title of the parent group, so the link is by title and not
// by key.
QStringList accountTitles(ado::Connection& conn, const QString& group, Order order) {
    return titles(conn, ado::Bound(QStringLiteral("select title from Performance where ptype=? and title8=?"), {ledger::kSmallClassKind, group}) +
                            classOwnerCondition(false) + orderBy(order));
}

// Title "A" with bz "B" gives "A[B]"; an empty bz leaves plain "A".
QString classText(const QString& title, const QString& bz) {
    return bz.isEmpty() ? title : title + QLatin1Char('[') + bz + QLatin1Char(']');
}

// If several rows share the id_key, the one with the lowest id supplies the title.
QString titleOf(ado::Connection& conn, const QString& idKey) {
    return conn.Scalar(QStringLiteral("select top 1 title from Performance where id_key=? order by id"), {idKey}).toString();
}

// The parentheses keep the "or" from bypassing the conditions joined before and after it. Here the
// user is matched through title10, whereas classOwnerCondition uses title6.
ado::Bound ownerCondition() {
    return ado::Bound(QStringLiteral(" and (zhangtao=? or title10=?)"), {S().CurrentAccountSet, S().UserIdCard});
}

// The owner condition sits inside the subselect and so tests the group rows; movementWhere applies
// it once more to the movements themselves.
ado::Bound rootScope() {
    return QStringLiteral(" and bigclass in (select title from Performance where ptype=") + sql::value(ledger::kBigClassKind) +
           ownerCondition() + QStringLiteral(")");
}

ado::Bound groupScope(const QString& group) { return QStringLiteral(" and bigclass=") + sql::value(group); }

// Both levels are needed, so that accounts with the same title in two groups stay apart.
ado::Bound accountScope(const QString& group, const QString& account) {
    return groupScope(group) + QStringLiteral(" and smallclass=") + sql::value(account);
}

// The date condition and the scope are appended as they are, so each must be empty or begin with "
// and ".
ado::Bound movementWhere(const ado::Bound& dateCondition, const ado::Bound& scope) {
    return QStringLiteral(" where ptype=") + sql::value(kMovementKind) + ownerCondition() + dateCondition + scope;
}

ado::Bound movementList(const ado::Bound& where) {
    // id breaks ties of strdate (rows of one second), so pages never overlap
    return QStringLiteral("select * from Performance") + where + QStringLiteral(" order by strdate desc, id desc");
}

// Gets five totals in one pass. The cases are tested independently, so one row can count in more
// than one sum. isnull keeps rows without a title in cost and loss, since comparing NULL with "<>"
// would drop them. The five bound values follow the order of the question marks, and those of the
// where clause come after them.
Sums sums(ado::Connection& conn, const ado::Bound& where) {
    const ado::Bound q = ado::Bound(QStringLiteral("select sum(case when title=? then money else 0 end),"
                                                   " sum(case when title8=? then money else 0 end),"
                                                   " sum(case when isnull(title,'')<>? and Credit=21 then money else 0 end),"
                                                   " sum(case when title8=? then money else 0 end),"
                                                   " sum(case when isnull(title,'')<>? and Credit=22 then money else 0 end) from Performance"),
                                    {kPaidIn, kAdvanceIn, kPaidIn, kAdvanceOut, kPaidIn}) +
                         where;
    const ado::Rows rows = ado::select(conn, q);
    Sums s;
    // A sum without grouping returns one row even when nothing matches; this check protects
    // front() below.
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

// The first amount follows head directly, so head has to end with its label. With in 100, out 30
// and loss 5 the balance is 65; without a loss it is 70 and the loss part is left out, while a
// loss of zero is still printed.
QString totalsCaption(const QString& head, core::Amount in, core::Amount out, std::optional<core::Amount> loss) {
    QString t = head + money(in) + QStringLiteral("元 支出:") + money(out) + QStringLiteral("元  ");
    core::Amount balance = in - out;
    if (loss) {
        t += QStringLiteral("损耗:") + money(*loss) + QStringLiteral("元  ");
        balance -= *loss;
    }
    return t + QStringLiteral("余额:") + money(balance) + QStringLiteral("元  ");
}

// Deposits and internal transfers keep their sign and everything else is negated, so a stored 50
// becomes -50. The second marker has no closing brace and therefore also matches tags with more
// text after it.
core::Amount signedAmount(const QString& pname, const QVariant& moneyValue) {
    const core::Amount a = amountOf(moneyValue);
    if (pname.contains(QStringLiteral("{外部存款}")) || pname.contains(QStringLiteral("{内部转款"))) return a;
    return -a;
}

// Pairs each entry of the type box with the atype values it stands for; one entry covers two. The
// order here is the order in the box. The table is static, so pointers returned by diaryGroup stay
// valid.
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

// Needs an exact match and returns null for other text, so callers must test the result.
const DiaryGroup* diaryGroup(const QString& entry) {
    for (const DiaryGroup& g : diaryGroups())
        if (g.entry == entry) return &g;
    return nullptr;
}

// Custom diaries lie one level deeper: the key leads to rows whose id_key is the pid_key of the
// lines. Both forms have exactly one placeholder, so the overload below can bind a single key to
// either.
QString diaryLines(const QString& atype) {
    return atype == kCustomKind ? QStringLiteral("pid_key in (select id_key from softworker where pid_key=?)") : QStringLiteral("pid_key=?");
}

ado::Bound diaryLines(const QString& atype, const QString& key) { return ado::Bound(diaryLines(atype), {key}); }

void setupDiaryTypeBox(QComboBox* box) {
    for (const DiaryGroup& g : diaryGroups()) box->addItem(g.entry);
    // Adding the first item to an empty box selects it, so the selection is cleared before the
    // prompt is shown.
    box->setCurrentIndex(-1);
    box->setEditText(kPickGroup);
}

ado::Bound kindsIn(const QStringList& kinds) { return QStringLiteral("atype in ") + inList(kinds); }

// The condition comes right after "where", so it must not be empty or start with "and"; kindsIn
// and userRows have the fitting form. The overall sum takes in rows of any bz, so it can differ
// from income and expense added together.
DiaryTotals diaryTotals(ado::Connection& conn, const ado::Bound& where) {
    const ado::Rows rows = ado::select(conn, QStringLiteral("select sum(okmoney), sum(case when bz='收入' then okmoney else 0 end),"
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

// The column name becomes part of the statement text, because a name cannot be a bound value; pass
// a fixed column name.
QString planCondition(const QString& column) {
    return QStringLiteral(" and ") + column + QStringLiteral(" in ('我的工作计划','我的生活计划')");
}

ado::Bound userRows() { return QStringLiteral(" delf=0 and userid=") + sql::value(S().CurrentUserId); }

} // namespace accounts

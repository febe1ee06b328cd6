/*
 * Turns the order console's choices into SQL and its result rows into display text. A tree
 * position or a search becomes a ListQuery, which render completes with the period and with day
 * tests rewritten as ranges on the bare column. The counts use the same named conditions as the
 * tree filters: those that test a day run as statements of their own, while the rest are evaluated
 * over grouped rows. A batch operation becomes one update statement whose values must stay in the
 * order of its placeholders. Many conditions look for words inside the status columns, and the
 * batch operations write some of those same words, so the two sides have to change together.
 */
#include "orders/console/console_sql.h"
#include "core/sql.h"
#include "core/sql_bound.h"
#include "platform/ado/group_count.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>

namespace console {

namespace {
// Ends with a blank after the operator, so appending a number gives the period's own spelling,
// distinct from the one in F::Last90. dayConditionPattern accepts both.
const QString kPeriodHead = QStringLiteral("DATEDIFF(day,RegTime,getdate()) <= ");
const QString kFrom = QStringLiteral(" from G_Trade_TradeList");

// column contains / does not contain a fixed word
QString has(const char* col, const char* word) {
    // The pattern becomes part of the text and no value is bound, so these conditions can be
    // joined and pasted into larger statements as plain strings.
    return QString::fromLatin1(col) + QStringLiteral(" like ") + sql::likeContains(QString::fromUtf8(word));
}
// On a NULL column "not like" yields unknown, so such a row is not selected. A filter built with
// this term therefore also requires the column to hold a value.
QString hasnt(const char* col, const char* word) {
    return QString::fromLatin1(col) + QStringLiteral(" not like ") + sql::likeContains(QString::fromUtf8(word));
}
// Adds no brackets: "and" binds tighter than "or", so the result can stand inside any() as it is.
QString all(std::initializer_list<QString> parts) {
    QStringList l(parts);
    return l.join(QStringLiteral(" and "));
}
// The brackets let the result be joined with further "and" terms; without them, the last
// alternative alone would take the added term.
QString any(std::initializer_list<QString> parts) {
    QStringList l(parts);
    return QLatin1Char('(') + l.join(QStringLiteral(" or ")) + QLatin1Char(')');
}

// the terms the filters share
QString live() { return all({QStringLiteral("TradeStatus<>0"), hasnt("ptype", "废"), hasnt("issd", "废")}); }
// no waybill: an empty PostID, or a NULL one that a row written elsewhere may hold
QString noWaybillYet() { return QStringLiteral("isnull(PostID,'')=''"); }
// A PostID marked as a problem waybill counts as having none. Such a row also passes waybill(), so
// the two conditions are not opposites.
QString noWaybill() { return any({noWaybillYet(), has("PostID", "问题单")}); }
// False for an empty PostID and unknown for a NULL one, so both are left out.
QString waybill() { return QStringLiteral("PostID<>''"); }
QString shipped() { return any({has("issd", "发货完成"), has("issd", "已包装等快递取件")}); }
// Terms on issd that keep out orders already finished; the exchange and return filters add them to
// show what is still open.
QString openTerm() { return all({hasnt("issd", "处理完成"), hasnt("issd", "交易已结束")}); }
QString inProgress() {
    return all({hasnt("issd", "退货已收到"), hasnt("issd", "处理完成"), hasnt("issd", "换货中"), hasnt("issd", "退货中"),
                hasnt("issd", "发货完成"), hasnt("issd", "已包装等快递取件")});
}
QString exchange() { return all({has("ptype", "换货"), hasnt("ptype", "生成"), hasnt("ptype", "退货/")}); }
QString noVoidMark() { return all({hasnt("ptype", "废"), hasnt("issd", "废")}); }

// Conditions shared by the filters and the counts, by name.
enum class F {
    Today, Yesterday, Last90, Good, Middle, Bad, ExchangeOpen, NoGoods, ReturnOpen, NoWaybillNew, WaybillUnshipped,
    Checked, Reported, Picking, Picked, Shipped7, InProgress, ShippedToday, NoWaybill, WaybillInProgress, Urgent,
    Pre, Problem, Follow, ProblemAny, Resend, NoShipRefund, Refund, Phone, ExchangeOnly, ExchangeReceived, Return,
    ReturnReceived, Complaint, Recovered, Difficult, PendingTodo, ExchangeUnsent, NewUnprinted, Void, Dispute,
    Misjudged, RemarkNew, CheckDone,
};

// The text for one named condition, shared by the tree filters and the counts so that both select
// by the same rule. Texts with alternatives come bracketed from any(), and none holds a
// placeholder, so callers can append " and ..." without adding values.
QString condition(F f) {
    switch (f) {
    case F::Today: return QStringLiteral("DATEDIFF(day,RegTime,getdate()) = 0");
    case F::Yesterday: return QStringLiteral("DATEDIFF(day,RegTime,getdate()) = 1");
    // written without the blank, so the period rewriting never takes it for the period
    case F::Last90: return QStringLiteral("DATEDIFF(day,RegTime,getdate()) <=90");
    case F::Good: return QStringLiteral("thh='好评'");
    case F::Middle: return QStringLiteral("thh='中评'");
    case F::Bad: return QStringLiteral("thh='差评'");
    case F::ExchangeOpen: return all({QStringLiteral("TradeStatus<>0"), hasnt("ptype", "废"), exchange(), openTerm()});
    case F::NoGoods: return any({has("ptype", "无货"), has("thh", "无货"), has("issd", "无货")});
    case F::ReturnOpen: return all({QStringLiteral("TradeStatus<>0"), hasnt("ptype", "废"), has("ptype", "退货"), openTerm()});
    case F::NoWaybillNew: return all({live(), hasnt("issd", "代理"), noWaybill()});
    case F::WaybillUnshipped: return all({live(), waybill(), any({has("issd", "未发货"), has("issd", "准备发货中")})});
    case F::Checked: return all({live(), waybill(), has("issd", "审单完成,等待报货")});
    case F::Reported: return all({live(), waybill(), has("issd", "报货完成,等待配货")});
    case F::Picking: return all({live(), waybill(), has("issd", "配货中")});
    case F::Picked: return all({live(), waybill(), has("issd", "配货成功")});
    // "<= 6" covers seven calendar days, today included: on the 10th it reaches back to the 4th.
    case F::Shipped7: return all({live(), waybill(), shipped(), QStringLiteral("DATEDIFF(day,fahuodate,getdate()) <= 6")});
    case F::InProgress: return all({live(), hasnt("issd", "代理发货"), inProgress()});
    case F::ShippedToday: return all({live(), waybill(), shipped(), QStringLiteral("DATEDIFF(day,fahuodate,getdate()) = 0")});
    case F::NoWaybill: return all({live(), noWaybill()});
    case F::WaybillInProgress: return all({live(), waybill(), inProgress()});
    case F::Urgent: return has("thh", "加急");
    case F::Pre: return all({hasnt("issd", "废"), any({has("ptype", "预"), has("issd", "预")})});
    case F::Problem:
        return all({hasnt("ptype", "退货"), hasnt("issd", "退货"), hasnt("issd", "处理完成"), hasnt("issd", "结束"), has("thh", "问题")});
    case F::Follow: return has("thh", "跟单");
    case F::ProblemAny:
        return any({has("thh", "问题"), has("thh", "追回"), has("thh", "退件"), has("thh", "疑难"), has("thh", "产品多发了"),
                    has("thh", "物流丢件")});
    case F::Resend:
        return all({hasnt("ptype", "废"), has("ptype", "补发"), hasnt("issd", "处理完成"), hasnt("issd", "废"), hasnt("issd", "结束"),
                    hasnt("issd", "发货完成"), hasnt("issd", "已包装等快递取件")});
    case F::NoShipRefund: return has("issd", "不发货退款");
    case F::Refund: return has("thh", "退款");
    case F::Phone: return has("thh", "电话");
    case F::ExchangeOnly: return all({has("ptype", "换货"), hasnt("ptype", "预换"), hasnt("ptype", "售后"), hasnt("ptype", "退货/"), openTerm()});
    case F::ExchangeReceived: return all({has("issd", "收到"), exchange(), openTerm()});
    case F::Return: return all({has("ptype", "退货"), openTerm()});
    case F::ReturnReceived: return all({has("issd", "收到"), has("ptype", "退货"), openTerm()});
    case F::Complaint: return any({has("thh", "投诉"), has("thh", "维权")});
    case F::Recovered: return any({has("thh", "追回"), has("thh", "退件"), has("thh", "产品多发了")});
    case F::Difficult: return any({has("thh", "疑难"), has("thh", "物流丢件")});
    case F::PendingTodo: return QStringLiteral("isok=0");
    case F::ExchangeUnsent: return all({hasnt("ptype", "废"), any({has("issd", "未发货"), has("issd", "准备发货中")}), has("ptype", "换货")});
    // Takes noWaybillYet() rather than noWaybill(), so an order with a problem waybill is not
    // listed as new and unprinted, while RemarkNew does accept one.
    case F::NewUnprinted: return all({QStringLiteral("TradeStatus=2"), noWaybillYet(), noVoidMark()});
    // One void sign is enough: status 0, or the mark in one of the three text columns.
    case F::Void: return any({QStringLiteral("TradeStatus=0"), has("ptype", "废"), has("thh", "废"), has("issd", "废")});
    case F::Dispute: return has("thh", "纠纷");
    case F::Misjudged: return has("thh", "错判");
    case F::RemarkNew:
        return all({QStringLiteral("TradeStatus=2"), any({QStringLiteral("remark<>''"), QStringLiteral("customerremark<>''")}), noVoidMark(),
                    noWaybill()});
    case F::CheckDone: return has("issd", "审单完成");
    }
    // Reached only by a value outside the enum, because the switch returns for the named ones.
    return {};
}

// Maps tree positions to conditions; several positions may share one, as 3, 38, 39 and 48 do.
// These numbers are separate from the count codes: position 5 is WaybillUnshipped, but count code
// 5 is Last90.
const QHash<int, F>& positions() {
    static const QHash<int, F> m{
        {3, F::Today}, {38, F::Today}, {39, F::Today}, {48, F::Today}, {4, F::NoWaybillNew}, {5, F::WaybillUnshipped},
        {6, F::Good}, {7, F::Reported}, {8, F::Picking}, {9, F::Picked}, {10, F::Shipped7}, {11, F::InProgress},
        {12, F::ShippedToday}, {13, F::WaybillInProgress}, {14, F::RemarkNew}, {15, F::NewUnprinted}, {17, F::ExchangeUnsent},
        {18, F::Resend}, {64, F::Resend}, {29, F::NoWaybill}, {40, F::Yesterday}, {41, F::Last90}, {47, F::ExchangeOpen},
        {51, F::NoGoods}, {53, F::ReturnOpen}, {54, F::CheckDone}, {56, F::Void}, {59, F::Urgent}, {60, F::Pre},
        {61, F::Problem}, {62, F::Follow}, {63, F::ProblemAny}, {65, F::NoShipRefund}, {66, F::Refund}, {86, F::Refund},
        {67, F::Phone}, {70, F::ExchangeOnly}, {71, F::ExchangeReceived}, {73, F::Return}, {74, F::ReturnReceived},
        {76, F::Complaint}, {79, F::Middle}, {80, F::Bad}, {82, F::Dispute}, {83, F::Misjudged}, {87, F::Recovered},
        {88, F::Difficult},
    };
    return m;
}

// Count codes of the order table, in the order of the one-scan statement.
const QList<QPair<int, F>>& countCodes() {
    // A code must appear once: countStatement takes the first match, while allCounts would let a
    // later entry overwrite an earlier one in its map.
    static const QList<QPair<int, F>> l{
        {3, F::Today}, {4, F::Yesterday}, {5, F::Last90}, {6, F::Good}, {7, F::Middle}, {8, F::Bad},
        {10, F::ExchangeOpen}, {14, F::NoGoods}, {16, F::ReturnOpen}, {20, F::NoWaybillNew}, {21, F::WaybillUnshipped},
        {22, F::Checked}, {23, F::Reported}, {24, F::Picking}, {25, F::Picked}, {26, F::Shipped7}, {27, F::InProgress},
        {28, F::ShippedToday}, {29, F::NoWaybill}, {30, F::WaybillInProgress}, {47, F::Urgent}, {48, F::Pre},
        {49, F::Problem}, {50, F::Follow}, {51, F::ProblemAny}, {52, F::Resend}, {53, F::NoShipRefund}, {54, F::Refund},
        {66, F::Refund}, {55, F::Phone}, {57, F::ExchangeOnly}, {58, F::ExchangeReceived}, {60, F::Return},
        {61, F::ReturnReceived}, {63, F::Complaint}, {67, F::Recovered}, {68, F::Difficult}, {201, F::ExchangeUnsent},
        {202, F::NewUnprinted}, {203, F::Void}, {204, F::Dispute}, {205, F::Misjudged},
        // counts what node 14 lists
        {301, F::RemarkNew},
    };
    return l;
}
// Counts rows of pday instead of the order table, so it stays out of countCodes and takes no
// period.
constexpr int kTodoCode = 70;
} // namespace

// Expects a real day count. The -1 that stands for no limit has to be handled by the caller, as
// countStatement does.
QString periodCondition(int days) { return kPeriodHead + QString::number(days); }

// Returns the days to look back, -1 for no limit, and 0 for text it does not know. In render a 0
// still limits the list, to orders registered from today on.
int periodDays(const QString& t) {
    if (t == QStringLiteral("三个月")) return 90;
    if (t == QStringLiteral("半年")) return 180;
    if (t == QStringLiteral("一年")) return 366;
    if (t == QStringLiteral("全部")) return -1;
    return 0;
}

// Only ever switches the period on. It needs the period text to say "全部" and the combo text to
// name a real span: "全部" with "半年" gives -1 and 180, so the flag is set. The number of days is not
// stored in the query; render receives it separately.
void applyPeriod(ListQuery& q, const QString& periodText, const QString& comboText) {
    if (periodDays(periodText) == -1 && periodDays(comboText) > 0) q.period = true;
}

namespace {
const QRegularExpression& dayConditionPattern() {
    // Captures the column, the operator and the number of days. The blank before the number is
    // optional, so the period text and F::Last90 both match. A day test on another column would
    // stay as DATEDIFF unless its name is added here.
    static const QRegularExpression re(QStringLiteral("DATEDIFF\\(day,(RegTime|fahuodate),getdate\\(\\)\\) (<=|=) ?(\\d+)"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re;
}
// A negative count gives a later day, which dayRanges relies on: "= 0" asks for dayBack(today,
// -1), tomorrow, as its upper bound.
QString dayBack(const QDate& today, int back) { return today.addDays(-back).toString(QStringLiteral("yyyy-MM-dd")); }

} // namespace

// Replaces DATEDIFF tests by comparisons on the bare column, which lets an index on that column be
// used. The text is copied piece by piece, and new values are inserted between the existing ones,
// so the nth value still belongs to the nth placeholder.
ado::Bound dayRanges(const ado::Bound& c, const QDate& today) {
    ado::Bound out;
    qsizetype from = 0;
    qsizetype used = 0;
    // Copies a piece of text together with as many values as it has question marks. The text must
    // therefore hold no question mark other than its placeholders, or the values after it would
    // shift.
    auto take = [&](const QString& piece) {
        out.text += piece;
        const qsizetype marks = piece.count(QLatin1Char('?'));
        out.values += c.values.mid(used, marks);
        used += marks;
    };
    for (auto it = dayConditionPattern().globalMatch(c.text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        bool ok = false;
        // A number too long for an int, or above 100000, leaves the test as it was written. So
        // does an odd number of quotes before the match, which means it lies inside a quoted text;
        // a doubled quote counts as two and keeps the parity. As "from" does not move on such a
        // skip, the next take copies the skipped text.
        const int n = m.captured(3).toInt(&ok);
        // a quoted text that happens to read so stays text
        if (!ok || n > 100000 || c.text.left(m.capturedStart()).count(QLatin1Char('\'')) % 2) continue;
        take(c.text.mid(from, m.capturedStart() - from));
        const QString col = m.captured(1);
        if (m.captured(2) == QStringLiteral("=")) {
            // One calendar day as a half-open range, so times of day do not matter. "RegTime = 1"
            // day back on the 10th becomes RegTime >= the 9th and RegTime < the 10th.
            out.text += QLatin1Char('(') + col + QStringLiteral(" >= ? and ") + col + QStringLiteral(" < ?)");
            out.values << dayBack(today, n) << dayBack(today, n - 1);
        } else {
            // No upper bound, since DATEDIFF is negative for a later date and "<= n" accepts that
            // too.
            out.text += col + QStringLiteral(" >= ?");
            out.values << dayBack(today, n);
        }
        from = m.capturedEnd();
    }
    // Copies what follows the last replaced test, or the whole condition with its values if
    // nothing was replaced.
    take(c.text.mid(from));
    return out;
}

// Produces the part of the list statement from " from" on, plus the order; the caller supplies the
// select list. The period is added only if the query asks for it and days is not -1.
RenderedQuery render(const ListQuery& q, int days, const QDate& today) {
    ado::Bound where = dayRanges(q.condition, today);
    if (q.period && days != -1) {
        // The condition is not bracketed here, so whoever fills q.condition must bracket top-level
        // alternatives, or the period would bind to the last of them alone.
        if (!where.text.isEmpty()) where += QStringLiteral(" and ");
        where += ado::Bound(QStringLiteral("RegTime >= ?"), {dayBack(today, days)});
    }
    RenderedQuery r;
    r.from = where.text.isEmpty() ? ado::Bound(kFrom) : kFrom + QStringLiteral(" where ") + where;
    r.order = q.order;
    // Tells from the finished text whether a lower day bound limits the rows, whichever source it
    // came from: the period, a rewritten day test or a search's dates. The strings must match what
    // dayRanges, render and dateCondition write.
    r.ranged = r.from.text.contains(QStringLiteral("RegTime >= ?")) || r.from.text.contains(QStringLiteral("fahuodate >= ?"));
    return r;
}

// An unlisted position gives no value, which differs from an empty condition that would select all
// orders.
std::optional<QString> nodeCondition(int position) {
    auto it = positions().find(position);
    if (it == positions().end()) return std::nullopt;
    return condition(it.value());
}

std::optional<ListQuery> nodeQuery(int position) {
    auto c = nodeCondition(position);
    if (!c) return std::nullopt;
    ListQuery q;
    // Bracketed so that render can append the period with "and".
    q.condition = ado::Bound(QLatin1Char('(') + *c + QLatin1Char(')'));
    // These two positions list orders by shipping day, so the latest shipment comes first; other
    // positions keep the query's default order.
    if (position == 10 || position == 12) q.order = QStringLiteral(" order by fahuodate desc");
    return q;
}

// Reads the count code from the last four characters of a link. "k=54" gives 54, and a link ending
// in "k=301" is cut to "=301" and gives 301. More than four digits would lose the leading ones.
std::optional<int> countCode(const QString& linkUrl) {
    QString t = linkUrl.right(4);
    t.remove(QLatin1Char('k'));
    t.remove(QLatin1Char('='));
    t.remove(QLatin1Char('&'));
    bool ok = false;
    // Parsed as a double and then cut to a whole number, so "3.5" gives 3. An empty rest or one
    // that is no number gives no code.
    const double v = t.trimmed().toDouble(&ok);
    if (!ok || t.trimmed().isEmpty()) return std::nullopt;
    return static_cast<int>(v);
}

// The statement for a single code, or no value for an unknown one. The day tests still read as
// DATEDIFF here; allCounts passes the text through dayRanges before running it.
std::optional<QString> countStatement(int code, int days) {
    if (code == kTodoCode) return QStringLiteral("select count(id) from pday where isok=0");
    for (const auto& [c, f] : countCodes()) {
        if (c != code) continue;
        QString s = QStringLiteral("select count(TradeID) from G_Trade_TradeList where (") + condition(f) + QLatin1Char(')');
        if (days != -1) s += QStringLiteral(" and ") + periodCondition(days);
        return s;
    }
    return std::nullopt;
}

namespace {
// A condition that tests a day (today, yesterday, the last 90 days, shipped in
// the last week or today). Such a count runs its own statement with the day as
// a range on the indexed column: it reads only the rows of those days.
bool testsADay(F f) { return condition(f).contains(QStringLiteral("DATEDIFF("), Qt::CaseInsensitive); }

// The other counts read the order table once, grouped by the values their
// conditions test: ptype, issd, thh, and one number holding the class of the
// status and of PostID and the two remarks. Each condition then runs once per
// group instead of once per row. A class keeps each test's outcome: status 0 /
// 2 / any other (shown as 1: the conditions test only "=0", "<>0" and "=2") /
// NULL; PostID '' / holding "问题单" / other / NULL; a remark non-empty / empty /
// NULL. The groups are counted by `GroupCount`: the embedded store's GROUP BY
// would sort all the rows.
QString classRows(const QDate& today, int days) {
    // the classes apart first: the sum that makes them one number has plain
    // operands, so it stays a sum on the embedded store too
    QString classes = QStringLiteral(
        "select case when TradeStatus=0 then 0 when TradeStatus=2 then 1 when TradeStatus is not null then 2 else 3 end as ts, "
        "case when PostID='' then 0 when PostID like ") + sql::likeContains(QStringLiteral("问题单")) + QStringLiteral(
        " then 1 when PostID is not null then 2 else 3 end as pc, "
        "case when remark<>'' then 0 when remark is not null then 1 else 2 end as rc, "
        "case when customerremark<>'' then 0 when customerremark is not null then 1 else 2 end as cc, "
        "ptype, issd, thh from G_Trade_TradeList");
    // The same lower bound that dayRanges makes of the period, so grouped counts and separately
    // run counts cover the same days. The date can be written into the text because it comes from
    // a QDate, not from input.
    if (days != -1) classes += QStringLiteral(" where RegTime >= '") + today.addDays(-days).toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('\'');
    // The last three classes run from 0 to 3, so each fits in a base-4 digit. Status 2 (ts 1),
    // empty PostID (pc 0), empty remark (rc 1) and a filled customer remark (cc 0) give 64 + 0 + 4
    // + 0 = 68.
    return QStringLiteral("select ts*64 + pc*16 + rc*4 + cc as c, ptype, issd, thh from (") + classes + QStringLiteral(") x");
}

// Each group (c, ptype, issd, thh, n) with a value of each class in place of the columns.
QString decoded(const QString& groups) {
    // Undoes the packing with whole-number division: 68/64 = 1 gives status 2, 68/16 - 1*4 = 0 an
    // empty PostID, 68/4 - 4*4 = 1 an empty remark, and 68 - 17*4 = 0 a filled customer remark.
    // Class 3, and 2 for the remarks, has no branch and becomes NULL, so a condition treats it as
    // it would the original NULL. A new condition testing another status or PostID value needs a
    // class of its own in classRows.
    return QStringLiteral("select case c/64 when 0 then 0 when 1 then 2 when 2 then 1 end as TradeStatus, ptype, issd, thh, "
                          "case c/16-c/64*4 when 0 then '' when 1 then '问题单' when 2 then 'x' end as PostID, "
                          "case c/4-c/16*4 when 0 then 'x' when 1 then '' end as remark, "
                          "case c-c/4*4 when 0 then 'x' when 1 then '' end as customerremark, n from (") +
           groups + QStringLiteral(") g0");
}

// Groups a statement: a compound select holds at most 500 on the embedded store,
// and their three texts stay well within a server's 2,100 bound values.
constexpr size_t kGroupsAStatement = 400;
} // namespace

// Fills one map with the counts for the tree. Day tests run at once as separate statements; the
// other conditions become sums over the grouped rows, and the pday count comes last. Codes without
// matching orders still appear, with 0.
QMap<int, qint64> allCounts(ado::Connection& conn, int days) {
    // Read once, so all the day bounds agree even if midnight passes while the statements run.
    const QDate today = QDate::currentDate();
    QStringList sums;
    QHash<F, int> column;   // one sum per condition (codes 54 and 66 share one)
    QList<QPair<int, int>> codeColumn;
    QMap<int, qint64> out;
    for (const auto& [code, f] : countCodes()) {
        if (testsADay(f)) {
            // The dereference relies on the code coming from countCodes, for which countStatement
            // has a statement.
            out.insert(code, ado::scalar(conn, dayRanges(ado::Bound(*countStatement(code, days)), today)).toLongLong());
            continue;
        }
        if (!column.contains(f)) {
            column.insert(f, static_cast<int>(sums.size()));
            // Adds the size of a group when its values meet the condition. An unknown result from
            // a NULL falls to the else branch and adds 0, just as a where clause would drop the
            // row.
            sums << QStringLiteral("sum(case when ") + condition(f) + QStringLiteral(" then n else 0 end)");
        }
        codeColumn.append({code, column.value(f)});
    }
    // The order fixes the indexes used below: g[0] is the class number, g[1] to g[3] are the three
    // texts and g[4] is the count.
    static const QStringList grouped{QStringLiteral("c"), QStringLiteral("ptype"), QStringLiteral("issd"), QStringLiteral("thh")};
    const ado::Rows groups = ado::groupCount(conn, classRows(today, days), grouped);
    // the groups go back as rows of values, so the unchanged conditions run over them
    std::vector<qint64> totals(size_t(sums.size()), 0);
    // Works in slices: 950 groups take three statements, of 400, 400 and 150. With no groups the
    // loop does not run and the totals stay 0.
    for (size_t from = 0; from < groups.rows.size(); from += kGroupsAStatement) {
        QStringList rows;
        QVariantList values;
        for (size_t i = from; i < qMin(groups.rows.size(), from + kGroupsAStatement); ++i) {
            // the class and the count are whole numbers the program made; the texts are bound
            const QVariantList& g = groups.rows[i];
            rows << QStringLiteral("select ") + QString::number(g[0].toLongLong()) +
                        QStringLiteral(" as c, ? as ptype, ? as issd, ? as thh, ") + QString::number(g[4].toLongLong()) +
                        QStringLiteral(" as n");
            // Must follow the order of the three placeholders in the row above. A full slice binds
            // 400 * 3 = 1,200 values.
            values << g[1] << g[2] << g[3];
        }
        const ado::Rows r = conn.Select(QStringLiteral("select ") + sums.join(QStringLiteral(", ")) + QStringLiteral(" from (") +
                                            decoded(rows.join(QStringLiteral(" union all "))) + QStringLiteral(") g"),
                                        values);
        if (r.rows.empty()) continue;
        // The slices hold different groups, so their sums simply add up. Column k here is the kth
        // entry of sums.
        for (size_t k = 0; k < totals.size(); ++k) totals[k] += r.rows.front().value(int(k)).toLongLong();
    }
    // Gives codes that share a condition the same total.
    for (const auto& [code, col] : codeColumn) out.insert(code, totals[size_t(col)]);
    out.insert(kTodoCode, conn.Scalar(*countStatement(kTodoCode, days)).toLongLong());
    return out;
}

// ---- list columns ----

QDateTime toDateTime(const QVariant& v) {
    // Returns an invalid QDateTime for a missing value or unreadable text; callers test isValid()
    // before comparing.
    if (v.isNull() || !v.isValid()) return {};
    if (v.metaType().id() == QMetaType::QDateTime) return v.toDateTime();
    if (v.metaType().id() == QMetaType::QDate) return QDateTime(v.toDate(), QTime(0, 0), Qt::UTC);
    // read as written, without a time zone: converting every row to local time
    // reads the zone for each
    const QString t = v.toString().trimmed();
    // Only the first ten characters decide the day, so text that does not start as yyyy-MM-dd
    // counts as no date.
    const QDate day = QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
    if (!day.isValid()) return {};
    QTime time(0, 0);
    // 19 characters are the length of "yyyy-MM-dd HH:mm:ss". The time is read from index 11, so
    // the separator may be a blank or a T, and fractions of a second are ignored. A missing or bad
    // time leaves midnight.
    if (t.size() >= 19) {
        const QTime tm = QTime::fromString(t.mid(11, 8), QStringLiteral("HH:mm:ss"));
        if (tm.isValid()) time = tm;
    }
    return QDateTime(day, time, Qt::UTC);
}

QString shortDate(const QVariant& v) {
    const QDateTime d = toDateTime(v);
    // A value that is not a date is shown as its first ten characters rather than hidden; only
    // NULL gives an empty cell.
    if (!d.isValid()) return v.isNull() ? QString() : v.toString().left(10);
    return d.date().toString(QStringLiteral("yyyy-MM-dd"));
}

QString typeText(const OrderRow& r) {
    const QString ptype = r.ptype.toString(), issd = r.issd.toString();
    auto p = [&](const char* w) { return ptype.contains(QString::fromUtf8(w)); };
    QString tag;
    // The order of the tests decides: the void mark wins over the rest, and "预换" and "预补" must
    // come before "换" and "补", which they contain. A kind that matches nothing shows its first two
    // characters.
    if (p("废") || issd.contains(QStringLiteral("废"))) tag = QStringLiteral("[废单]");
    else if (p("售后") && p("预换")) tag = QStringLiteral("[预换:售]");
    else if (p("售后") && p("预补")) tag = QStringLiteral("[预补:售]");
    else if (p("售后") && p("换")) tag = QStringLiteral("[换:售后]");
    else if (p("售后") && p("补")) tag = QStringLiteral("[补:售后]");
    else if (p("售后") && p("改")) tag = QStringLiteral("[改:售后]");
    else if (p("运费单")) tag = QStringLiteral("[运费单]");
    else tag = ptype.left(2);
    // Status 5, type "正常" and flag "加急" give "[5]正常/急!": the flag is cut to two characters and
    // then loses "加".
    QString out = QLatin1Char('[') + r.TradeStatus.toString() + QLatin1Char(']') + tag;
    const QString thh = r.thh.toString();
    if (!thh.isEmpty()) {
        QString flag = thh;
        // Removed before the cut, so "物流丢件" shows as "丢件" instead of "物流".
        flag.remove(QStringLiteral("物流"));
        flag = flag.left(2);
        flag.remove(QStringLiteral("难"));
        flag.remove(QStringLiteral("礼"));
        flag.remove(QStringLiteral("加"));
        out += QLatin1Char('/') + flag + QLatin1Char('!');
    }
    return out;
}

QString shippingText(const OrderRow& r) {
    QString t = r.issd.isNull() ? QStringLiteral("无数据") : r.issd.toString();
    // The order matters: "</font>" has to go before ">", which would break it up. "<font
    // color='#FF0000'>配货中</font>" first loses the end tag, then the opening up to the colour, then
    // ">" and the last quote, leaving "配货中".
    for (const char* cut : {"<font color=#FF0000", "</font>", "<font color='#FF0000", ">", "'"}) t.remove(QString::fromUtf8(cut));
    const QString issd = r.issd.toString();
    // Tests the stored status, not the cut text. The wording changes only when the message column
    // shows that the customer has sent in the return details.
    if ((issd.contains(QStringLiteral("换货中,等待客户退货")) || issd.contains(QStringLiteral("退货中,等待客户退货"))) &&
        r.thhmesssage.toString().contains(QStringLiteral(": 客户提交")))
        t.replace(QStringLiteral("等待客户退货"), QStringLiteral("退货信息已经提交，等待仓库签收中。。。"));
    return t;
}

// The first match wins: a status still in preparation, then dates that show no shipment, then
// agent shipping, and last the shipping day. A void type skips the preparation step, so it can
// reach the date tests.
QString shippingTime(const OrderRow& r) {
    const QString issd = r.issd.toString(), ptype = r.ptype.toString();
    const bool voidKind = ptype.contains(QStringLiteral("废"));
    for (const char* w : {"审", "配货", "预", "未发货", "准备发货中"})
        if (issd.contains(QString::fromUtf8(w)) && !voidKind) return QStringLiteral("准备中");
    const QDateTime ship = toDateTime(r.fahuodate), reg = toDateTime(r.RegTime);
    if (ship.isValid() && reg.isValid()) {
        // A shipping time before registration cannot be a real shipment. Equal times count as not
        // shipped only together with a void, out-of-stock or return mark.
        if (ship < reg) return QStringLiteral("不发");
        if (ship == reg && (issd.contains(QStringLiteral("废")) || voidKind || issd.contains(QStringLiteral("无货")) ||
                            issd.contains(QStringLiteral("退"))))
            return QStringLiteral("不发");
    }
    if (r.TradeType.toString().contains(QStringLiteral("代理发货"))) return QStringLiteral("代理发货");
    return shortDate(r.fahuodate);
}

QString repeatText(const QVariant& predate) {
    const QDateTime d = toDateTime(predate);
    if (predate.isNull() || !predate.isValid() || predate.toString().trimmed().isEmpty()) return QStringLiteral("未见异常");
    // SQL Server turns an empty string into 1900-01-01 when it converts it to a date, so that day
    // is read as no date.
    if (d.isValid() && d.date() == QDate(1900, 1, 1)) return QStringLiteral("未见异常");
    return shortDate(predate);
}

QString remarkMark(const OrderRow& r) {
    // NULL becomes an empty string in toString(), so NULL and empty remarks both count as none.
    return QString(r.customerremark.toString() + r.remark.toString()).isEmpty() ? QStringLiteral("无备注") : QStringLiteral("有备注");
}

QString cashbackMark(const OrderRow& r) {
    const QString t = r.customerremark.toString() + r.remark.toString();
    return (t.contains(QStringLiteral("转账")) || t.contains(QStringLiteral("付款"))) ? QStringLiteral("有反现") : QStringLiteral("无反现");
}

// ---- search ----

QString cleanSearchText(QString t) {
    // Blanks go first, including those inside the text, so "T200 P12 34" becomes "T200P1234" and
    // then "1234".
    t.remove(QLatin1Char(' '));
    t.remove(QStringLiteral("T200P"));
    t.remove(QStringLiteral("\r\n"));
    return t;
}

// Returns an empty condition when no date range is chosen; searchStatement then adds no term.
ado::Bound dateCondition(const Search& s) {
    if (!s.dateRange) return {};
    ado::Bound c(QStringLiteral("RegTime >= ?"), {s.from.toString(QStringLiteral("yyyy-MM-dd"))});
    // The end is the day after s.to, exclusive, so the whole last day counts: the 1st to the 3rd
    // becomes >= the 1st and < the 4th. A range starting today gets no upper bound, whatever s.to
    // holds.
    if (s.from != s.today) c += ado::Bound(QStringLiteral(" and RegTime < ?"), {s.to.addDays(1).toString(QStringLiteral("yyyy-MM-dd"))});
    return c;
}

// Builds a new list query from the chosen search kind. Keep means that the kind starts no query
// and NotANumber that the text had to be a whole number; both come with an empty ListQuery.
SearchStatement searchStatement(const Search& s, int courierKey) {
    // Shared by the column tests; each use in anyOf brings its own copy of the bound pattern,
    // keeping values and placeholders in step.
    const ado::Bound like = QStringLiteral(" like ") + sql::contains(s.text);
    auto anyOf = [&](std::initializer_list<const char*> cols) {
        ado::Bound b(QStringLiteral("("));
        for (const char* c : cols) {
            // A length above 1 means that a column already follows the opening bracket, so "or" is
            // needed.
            if (b.text.size() > 1) b += QStringLiteral(" or ");
            b += QString::fromLatin1(c) + like;
        }
        return b + QStringLiteral(")");
    };
    ado::Bound cond;
    // Says whether region, dates and period narrow the search. Name and manufacturer searches
    // switch it off and go through all orders.
    bool adds = true;
    const QString k = s.kind;
    if (k == QStringLiteral("模糊查询"))
        cond = anyOf({"TradeNick", "TradeNO2", "sndto", "tel", "adr", "remark", "customerremark", "postid", "issd", "thhmesssage"});
    else if (k == QStringLiteral("客户单号")) cond = anyOf({"TradeNO2"});
    else if (k == QStringLiteral("旺旺号")) cond = anyOf({"TradeNick"});
    else if (k == QStringLiteral("姓名")) { cond = anyOf({"sndto"}); adds = false; }
    else if (k == QStringLiteral("电话或其他")) cond = anyOf({"tel", "adr", "remark", "customerremark"});
    else if (k == QStringLiteral("采购订单号")) cond = anyOf({"remark"});
    else if (k == QStringLiteral("发货快递单号")) cond = anyOf({"postid", "thhmesssage"});
    else if (k == QStringLiteral("产品货号"))
        cond = QStringLiteral("TradeID in (select TradeID from G_Trade_GoodsList where GoodsID in (select GoodsID from G_Goods_GoodsList where GoodsNO") +
               like + QStringLiteral("))");
    else if (k == QStringLiteral("厂家")) { cond = anyOf({"remark"}); adds = false; }
    else if (k == QStringLiteral("货运单打印批次") || k == QStringLiteral("货运单打印顺序")) {
        bool ok = false;
        const qlonglong n = s.text.toLongLong(&ok);
        if (!ok) return {SearchStatement::NotANumber, {}};
        cond = (k == QStringLiteral("货运单打印批次") ? QStringLiteral("printexpress=") : QStringLiteral("printpos=")) + sql::value(n);
    } else if (k == QStringLiteral("发货情况")) cond = anyOf({"issd"});
    else if (k == QStringLiteral("[订单总数统计]")) cond = ado::Bound();
    else if (k == QStringLiteral("按发货快递查询")) cond = QStringLiteral("LogisticID=") + sql::value(courierKey);
    else return {SearchStatement::Keep, {}};   // "接单人", "订单来源", "退件记录" and any other text

    ListQuery q;
    q.period = adds;
    q.condition = cond;
    if (adds) {
        auto also = [&](const ado::Bound& part) {
            if (!q.condition.text.isEmpty()) q.condition += QStringLiteral(" and ");
            q.condition += part;
        };
        // "所有" stands for all regions, so no term is added. The search condition can take further
        // "and" terms because its alternatives are bracketed by anyOf.
        if (s.region != QStringLiteral("所有")) also(QStringLiteral("Province like ") + sql::contains(s.region));
        const ado::Bound d = dateCondition(s);
        if (!d.text.isEmpty()) also(d);
    }
    return {SearchStatement::New, q};
}

// ---- batch operations ----

const QStringList& operations() {
    // The position is the meaning: operationUpdate switches on index + 1, so "加急发货" is case 1 and
    // the last entry case 21. Inserting or reordering entries changes what the others do; a new
    // one goes at the end with its own case.
    static const QStringList l{
        QStringLiteral("加急发货"),
        QStringLiteral("审单并报货完成-等待配货中"),
        QStringLiteral("配货中"),
        QStringLiteral("已包装等快递取件"),
        QStringLiteral("退货已收到-换货处理完成"),
        QStringLiteral("退货已收到-退款处理完成"),
        QStringLiteral("交易已结束"),
        QStringLiteral("取消订单并作废订单XXXX------X"),
        QStringLiteral("结束未录快递单"),
        QStringLiteral("取消加急等----------!"),
        QStringLiteral("API发货重置"),
        QStringLiteral("还原为->未打印新单"),
        QStringLiteral("强行进入打单区-不保留原单号-打印"),
        QStringLiteral("还原为->未打印正常单"),
        QStringLiteral("返回打印区修改"),
        QStringLiteral("错发货完成"),
        QStringLiteral("先淘宝点发货"),
        QStringLiteral("取消淘宝点发货"),
        QStringLiteral("还原为->未发货正常单"),
        QStringLiteral("发货完成"),
        QStringLiteral("(print)更改面单并重新打单"),
    };
    return l;
}

// Records the courier and waybill as they were, because several operations clear them in the same
// update.
QString operationNote(const QString& op, const OpOrder& o, const QString& now) {
    return QStringLiteral("| 批量操作：") + op + QStringLiteral("  原单号: ") + o.courier + QLatin1Char(':') + o.waybill +
           QStringLiteral("   操作时间：") + now;
}

// Builds the update for one order: each case collects column settings and may replace the remark
// line, and the common end puts the statement together. Nothing is run here; the old values in o
// serve the notes and the texts being rewritten.
OpUpdate operationUpdate(const QString& op, const OpOrder& o, const QString& now) {
    const QString crlf = QStringLiteral("\r\n");
    const QString label = o.courier + QLatin1Char(':') + o.waybill;
    const QString formA = crlf + operationNote(op, o, now);
    QString sets;          // columns besides remark, values bound in order
    QVariantList params;
    QString remarkLine = formA;
    bool reset = false;
    bool rewriteRemark = false;
    // Each setting ends with a comma, which is valid only because the remark setting always
    // follows. The value is appended in the same step to match its placeholder.
    auto set = [&](const char* col, const QVariant& v) {
        sets += QString::fromLatin1(col) + QStringLiteral("=?, ");
        params << v;
    };
    // Writes the number into the text, so it must not add to params. The numbers are constants
    // from the cases below.
    auto setNum = [&](const char* col, int v) { sets += QString::fromLatin1(col) + QLatin1Char('=') + QString::number(v) + QStringLiteral(", "); };
    // Text outside the list gives index -1, so n is 0 and the default case applies.
    const int n = static_cast<int>(operations().indexOf(op)) + 1;
    switch (n) {
    case 1: set("thh", QStringLiteral("加急")); break;
    case 2:
        setNum("TradeStatus", 5);
        set("issd", op);
        remarkLine = crlf + QStringLiteral("|    原单号: ") + label + QStringLiteral("  批量采购时间：") + now;
        break;
    // Stores the operation's own name as the status, so renaming an entry in operations() also
    // changes what is written and what the filters can find.
    case 3: case 5: case 6: set("issd", op); break;
    case 4: case 16: case 17: case 20:
        setNum("bstockout", 1);
        setNum("TradeStatus", 11);
        set("issd", op);
        reset = true;
        break;
    case 7: setNum("TradeStatus", 11); set("issd", QStringLiteral("交易已结束")); break;
    case 8:
        // Status 0 and the mark in ptype and issd each take the order out of live() and into
        // F::Void.
        setNum("TradeStatus", 0);
        set("ptype", QStringLiteral("批量取消订单并作废订单"));
        set("issd", QStringLiteral("订单已作废"));
        remarkLine = crlf + QStringLiteral("订单已作废| 批量操作：") + op + QStringLiteral("  原单号: ") + label + QStringLiteral("  操作时间：") + now;
        break;
    // Puts a text into the waybill column, so the order no longer counts as lacking a waybill.
    case 9:
        set("postid", QStringLiteral("结束未录快递单"));
        set("issd", QStringLiteral("订单已结束"));
        remarkLine = crlf + QStringLiteral("| 批量操作：") + op + QStringLiteral(" 原单号: ") + label + QStringLiteral("  操作时间：") + now;
        break;
    case 10: set("thh", QString()); break;
    case 11: setNum("bstockout", 1); setNum("TradeStatus", 11); reset = true; break;
    case 12:
        // Together with the emptied waybill, status 2 brings the order back under F::NewUnprinted,
        // provided ptype holds no void mark, since ptype is left alone. The old waybill survives
        // only in the remark line.
        setNum("LogisticID", 0); set("thh", QString()); setNum("printpos", 0); set("issd", QStringLiteral("未发货"));
        set("postid", QString()); setNum("TradeStatus", 2); setNum("bstockout", 1); setNum("PrintExpress", 0);
        remarkLine = crlf + QStringLiteral("|系统信息:还原为未打印新单   原单号： ") + o.waybill + QStringLiteral("    操作时间：") + now;
        reset = true;
        break;
    case 13:
        set("thh", QString()); setNum("printpos", 0); set("issd", QStringLiteral("未发货")); set("postid", QString());
        setNum("TradeStatus", 5); setNum("bstockout", 1); setNum("PrintExpress", 0);
        remarkLine = crlf + QStringLiteral("|系统信息:强行打单 需手工补充产品 原单号：") + label + QStringLiteral("  操作时间：") + now;
        reset = true;
        break;
    case 14: {
        // undoes the void markers the system wrote: every "废" becomes "正常"
        QString cr = o.customerremark, rm = o.remark;
        cr.replace(QStringLiteral("废"), QStringLiteral("正常"));
        rm.replace(QStringLiteral("废"), QStringLiteral("正常"));
        setNum("LogisticID", 0); set("ptype", QStringLiteral("正常")); set("thh", QString()); setNum("printpos", 0);
        set("issd", QStringLiteral("未发货")); set("customerremark", cr); set("postid", QString()); setNum("TradeStatus", 2);
        setNum("bstockout", 1); setNum("PrintExpress", 0);
        // Begins with the whole corrected remark, since this case replaces the column instead of
        // appending. The remark in o must be current, or text added since it was read would be
        // lost.
        remarkLine = rm + crlf + QStringLiteral("|系统信息:强行还原未打印正常单 原单号：") + o.waybill + QStringLiteral("  操作时间：") + now;
        rewriteRemark = true;
        reset = true;
        break;
    }
    // Leaves issd as it is and copies the old status into the note; case 21 overwrites issd and
    // keeps the old status inside the new one.
    case 15:
        setNum("bstockout", 1); setNum("TradeStatus", 5);
        remarkLine = crlf + QStringLiteral("| 批量操作：") + op + QStringLiteral("  [原单号: ") + label + QLatin1Char(' ') + o.oldStatus +
                     QStringLiteral(" ]  操作时间：") + now;
        reset = true;
        break;
    case 18: setNum("bstockout", 1); setNum("TradeStatus", 5); set("fahuo1", QString()); break;
    case 19:
        setNum("bstockout", 1); setNum("TradeStatus", 5); set("thh", QString()); set("issd", QStringLiteral("未发货"));
        set("ptype", QStringLiteral("正常"));
        remarkLine = crlf + QStringLiteral("|系统信息:强行打单 需手工补充产品 原单号： ") + label + QStringLiteral("  操作时间：") + now;
        reset = true;
        break;
    case 21:
        set("issd", QString(QStringLiteral("(改面单)") + o.oldStatus)); set("thh", QStringLiteral("改面单")); setNum("printpos", 0);
        setNum("PrintExpress", 0); set("postid", QString()); setNum("LogisticID", 1023); setNum("bstockout", 1); setNum("TradeStatus", 5);
        remarkLine = crlf + QStringLiteral("| 批量操作：") + op + QStringLiteral("  [原单号: ") + label + QLatin1Char(' ') + o.oldStatus +
                     QStringLiteral(" ]  操作时间：") + now;
        reset = true;
        break;
    // any other text typed into the box: the server's pages show the status as
    // HTML, so typed markup is stored as text
    default: set("issd", op.toHtmlEscaped()); break;
    }
    OpUpdate u;
    // a NULL remark takes the line as an empty one would
    u.sql = QStringLiteral("update G_Trade_TradeList set ") + sets +
            (rewriteRemark ? QStringLiteral("remark=convert(nvarchar(max), ?)")
                           : QStringLiteral("remark=isnull(remark,'')+convert(nvarchar(max), ?)")) +
            QStringLiteral(" where TradeID=?");
    // The order is column values, then the remark line. The last placeholder, TradeID, gets no
    // value here, so the caller must append the order's id.
    u.params = params;
    u.params << remarkLine;
    // Only passes the flag on; the update itself does nothing further for it.
    u.marketReset = reset;
    return u;
}

} // namespace console

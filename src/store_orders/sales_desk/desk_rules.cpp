/*
 * Turns the desk's choices into bound SQL text, key lists, file bytes and page addresses, with no
 * state kept between calls. The condition builders return text with "?" marks and append the
 * matching values to the caller's list, so they must be called in the order their texts stand in
 * the statement; queryStatement joins them this way. The two file builders collect their lines as
 * text, keep a running sum, and hand everything to one encoder at the end.
 */
#include "store_orders/sales_desk/desk_rules.h"
#include "core/helpers.h"
#include "core/page_urls.h"
#include "core/settings.h"
#include "core/sql_bound.h"

#include <QDateTime>
#include <QStandardPaths>

namespace sales_desk {

QString dayKey(const QDate& d) {
    return QString::number(d.year()) + QLatin1Char('/') + QString::number(d.month()) + QLatin1Char('/') + QString::number(d.day());
}

// For "女装 (SC12)" the bracket is at index 3, so the text from index 4, "SC12)", is kept and then
// loses its ")". An empty entry gives an empty code, which categoryCondition reads as no category
// filter beyond SC being set.
QString categoryCode(const QString& entry) {
    const qsizetype open = entry.indexOf(QLatin1Char('('));
    QString code = open < 0 ? entry : entry.mid(open + 1);
    code.remove(QLatin1Char(')'));
    return code;
}

namespace {
// The text as the body of a bound LIKE pattern, its wildcards escaped with '\'
// (the body of sql::contains's "%...%"); a bound pattern doubles no quote.
QString likeBody(const QString& v) {
    const QString p = sql::contains(v).values.front().toString();
    return p.mid(1, p.size() - 2);
}
} // namespace

// Four forms cover each place a code can have in the joined text. For SC12 they are SC12 alone,
// "SC12-%" first, "%-SC12" last and "%-SC12-%" in between, so "SC1-SC12" matches by the third. The
// first value is the raw code because "=" knows no wildcards; the other three need the escaped
// body, as the escape clause expects.
QString categoryCondition(const QString& code, QVariantList& params) {
    if (code.isEmpty()) return QStringLiteral("SC is not null");
    const QString body = likeBody(code);
    params << code << QString(body + QStringLiteral("-%")) << QString(QStringLiteral("%-") + body)
           << QString(QStringLiteral("%-") + body + QStringLiteral("-%"));
    return QStringLiteral("(SC=? or SC like ? escape '\\' or SC like ? escape '\\' or SC like ? escape '\\')");
}

std::optional<QString> batchIdOf(const QString& text) {
    if (text == kNewBatch) return std::nullopt;
    // Without a "-" lastIndexOf gives -1, so the cut starts at 0 and the whole text stays.
    // "A-B-17" gives "17"; a text ending in "-" gives an empty id, which is not the same as
    // nullopt.
    return text.mid(text.lastIndexOf(QLatin1Char('-')) + 1).trimmed();
}

namespace keys {
// Splitting first keeps key 12 from being found inside "112,3".
bool contains(const QString& list, const QString& key) {
    return list.split(QLatin1Char(',')).contains(key);
}
// The empty case avoids a leading comma, which would read as an empty entry. Duplicates are not
// checked here.
QString appended(const QString& list, const QString& key) {
    return list.isEmpty() ? key : list + QLatin1Char(',') + key;
}
// Drops repeated entries too: "5,7,5" without 5 is "7". Taking out the last key gives an empty
// text.
QString removed(const QString& list, const QString& key) {
    QStringList entries = list.split(QLatin1Char(','));
    entries.removeAll(key);
    return entries.join(QLatin1Char(','));
}
// Same four places as in categoryCondition, with a comma as the joint. The column name becomes
// part of the statement text, since a name cannot be bound, so it has to come from the code and
// not from input.
QString containsCondition(const QString& column, const QString& key, QVariantList& params) {
    const QString body = likeBody(key);
    params << key << QString(body + QStringLiteral(",%")) << QString(QStringLiteral("%,") + body)
           << QString(QStringLiteral("%,") + body + QStringLiteral(",%"));
    return QStringLiteral("(%1=? or %1 like ? escape '\\' or %1 like ? escape '\\' or %1 like ? escape '\\')").arg(column);
}
} // namespace keys

QStringList queryKinds() {
    return {QStringLiteral("今天要发货的客户"), QStringLiteral("今天要采购的客户"), QStringLiteral("无货发客户"), QStringLiteral("换货的客户"),
            QStringLiteral("退货的客户")};
}

// With `from` equal to today, `to` is ignored and only one value is bound. Otherwise the range is
// half open: 1 to 3 April binds midnight of the 1st and midnight of the 4th, so any time of day on
// the 3rd is still included.
QString periodCondition(const QDate& from, const QDate& to, const QDate& today, QVariantList& params) {
    const QString dayStart = QStringLiteral("yyyy-MM-dd 00:00:00");
    params << from.toString(dayStart);
    if (from == today) return QStringLiteral("addtime>=?");
    params << to.addDays(1).toString(dayStart);
    return QStringLiteral("addtime>=? and addtime<?");
}

std::optional<Statement> queryStatement(const Query& q) {
    if (!queryKinds().contains(q.kind)) return std::nullopt;
    Statement st;
    st.sql = QStringLiteral("select taobaodanhao, kehurealname, kdname, shopscr, addtime, pcontent, pid, pname, id_key, worktype, atype2, tel "
                            "from xinyu where delf=0 and atype='门店客户' and ischild=0 and zhangtao=? and xiangmu=? and worktype=?");
    // The purchase list has no worktype of its own here: it is the to-ship orders narrowed to
    // okmoney=0, so the kind is swapped before it is bound.
    const bool toPurchase = q.kind == QStringLiteral("今天要采购的客户");
    st.params << q.accountSet << q.project << (toPurchase ? QStringLiteral("今天要发货的客户") : q.kind);
    if (toPurchase) st.sql += QStringLiteral(" and okmoney=0");
    // The first three values are already in the list; the category adds none or four, then the
    // period one or two. Swapping these two lines in only the text or only the values would bind
    // values to the wrong marks.
    st.sql += QStringLiteral(" and ghstk=0 and pday<6 and ") + categoryCondition(categoryCode(q.category), st.params);
    st.sql += QStringLiteral(" and ") + periodCondition(q.from, q.to, q.today, st.params);
    st.sql += QStringLiteral(" order by addtime desc");
    return st;
}

namespace {
QString quoted(const QString& s) { return QLatin1Char('"') + s + QLatin1Char('"'); }
// A number as the closing lines write it: a blank in the sign's place when not negative.
QString signedText(const core::Amount& a) {
    const QString t = a.toPlain();
    return t.startsWith(QLatin1Char('-')) ? t : QLatin1Char(' ') + t;
}
// A missing value prints as nothing rather than as 0, and a text that is no amount prints
// unchanged.
QString plainOf(const QVariant& v) {
    if (!v.isValid() || v.isNull() || v.toString().isEmpty()) return QString();
    const auto a = core::Amount::fromDb(v);
    return a ? a->toPlain() : v.toString();
}
// The last line gets its CR LF as well.
QByteArray linesOf(const QStringList& lines) {
    QByteArray out;
    for (const QString& l : lines) out += core::AnsiBytes(l) + "\r\n";
    return out;
}
} // namespace

// Each order gives two quoted fields and a bare profit; the closing line quotes all three of its
// fields. A profit that cannot be read counts as the default amount, so its order still appears
// and is counted. With no rows, only the closing line is written.
QByteArray profitFile(const QList<ProfitRow>& rows, const QString& searchText) {
    QStringList lines;
    core::Amount sum;
    for (const ProfitRow& r : rows) {
        const core::Amount profit = core::Amount::fromDb(r.profit).value_or(core::Amount());
        sum += profit;
        lines << quoted(QStringLiteral("订单：") + r.number + QStringLiteral("实收：")) + QLatin1Char(',') +
                     quoted(plainOf(r.received) + QStringLiteral(" 进价 ") + plainOf(r.cost) + QStringLiteral("    利润：")) +
                     QLatin1Char(',') + profit.toPlain();
    }
    lines << quoted(searchText + QStringLiteral("共单：")) + QLatin1Char(',') +
                 quoted(signedText(core::Amount::fromInt(rows.size())) + QStringLiteral("单    总利润：")) + QLatin1Char(',') +
                 quoted(signedText(sum));
    return linesOf(lines);
}

QString profitFileName(const QDateTime& at) {
    // Dots separate the time parts because Windows allows no colon in a file name.
    return at.toString(QStringLiteral("yyyy-MM-dd HH.mm.ss")) + QStringLiteral("本次利润清单.txt");
}

QByteArray paySheetFile(const QList<PayRow>& rows, const QString& name) {
    QStringList lines;
    core::Amount total;
    for (const PayRow& r : rows) {
        QString line = r.number + QStringLiteral("    件数：");
        // An order without counted lines keeps its label with no number and adds nothing to the
        // total, but still counts as an order. Pieces of 2, none and 5 close with 3 orders and 7
        // pieces.
        if (r.pieces) {
            line += signedText(*r.pieces);
            total += *r.pieces;
        }
        lines << quoted(line);
    }
    lines << quoted(name + QStringLiteral("共接单：")) + QLatin1Char(',') +
                 quoted(signedText(core::Amount::fromInt(rows.size())) + QStringLiteral("单    件数：")) + QLatin1Char(',') +
                 quoted(signedText(total));
    return linesOf(lines);
}

// A returned value is the refusal itself, so nullopt means the name may be used. The empty name is
// tested first and has its own message.
std::optional<QString> paySheetNameRefusal(const QString& name) {
    if (name.isEmpty()) return QStringLiteral("信息不能为空");
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.contains(QStringLiteral("..")))
        return QStringLiteral("工资单的姓名不能含有“/”、“\\”或“..”，请重新输入！");
    return std::nullopt;
}

QString exportsDir() {
    return core::setting(u"files/exports_dir");
}

QString checkedPageUrl(const QString& siteRemai, const QString& account, const QString& project, bool withAddress,
                       const QString& listKey) {
    // The values go by position, and the address flag does not sit in the same place in both page
    // calls: fourth here, third in criteriaPageUrl.
    return *core::webPageUrlOn(siteRemai, core::WebPage::PurchaseSheet,
                               {account, project, QStringLiteral("生成网页"), withAddress ? QStringLiteral("1") : QStringLiteral("0"), listKey});
}

QString criteriaPageUrl(const QString& siteRemai, const QString& account, const QString& project, bool withAddress,
                        const QString& from, const QString& to, const QString& code, const QString& kind,
                        const QString& pictures) {
    return *core::webPageUrlOn(siteRemai, core::WebPage::SalesPages,
                               {account, project, withAddress ? QStringLiteral("1") : QStringLiteral("0"), from, to, code, kind, pictures});
}

bool isRecordKey(const QString& key) {
    if (key.isEmpty()) return false;
    // Compares with the characters 0 to 9 directly, because QChar::isDigit would also accept
    // digits of other scripts, such as full-width ones.
    for (QChar c : key)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

} // namespace sales_desk

/*
 * Derives what the order window offers and shows from an order's stored texts: the operations for
 * a status, the reasons for an operation, and short marks, dates and numbers for display. The
 * rules look for fixed Chinese words in free text, so those words are the link between the
 * functions: an operation text from operationList is the key that reasonsFor looks up. Only
 * scannedReturn goes to the database; it uses asciiUpper to prepare the note and generalDateTime
 * to format the scan's date.
 */
#include "orders/order_window/order_rules.h"

#include "core/helpers.h"
#include "core/sql.h"
#include "core/sql_bound.h"
#include "orders/entry/wldh.h"

#include <QSet>

namespace order_window {

namespace {
bool hasAny(const QString& text, std::initializer_list<const char16_t*> parts) {
    for (const char16_t* p : parts)
        if (text.contains(QString::fromUtf16(p))) return true;
    return false;
}
} // namespace

// The tests add up instead of excluding each other, and the order of appending is the order of the
// list. A status of "发货完成" gives 换货 and 退货, then the twelve entries from 需补发 to 差评, then whatever
// extra adds, and 其他 last.
QStringList operationList(const QString& issd, const QString& ptype, const QString& dept, const ExtraOperations& extra) {
    QStringList items;
    if (hasAny(issd, {u"换货中", u"代理发货", u"已包装等快递取件", u"发货完成"})) items << QStringLiteral("换货") << QStringLiteral("退货");
    if (hasAny(issd, {u"已包装等快递取件", u"发货完成", u"代理发货"}))
        items << QStringLiteral("需补发") << QStringLiteral("疑难") << QStringLiteral("物流丢件") << QStringLiteral("物流退件")
              << QStringLiteral("追回") << QStringLiteral("仓库问题件") << QStringLiteral("需电话") << QStringLiteral("维权/投诉")
              << QStringLiteral("介入") << QStringLiteral("错判!") << QStringLiteral("中评") << QStringLiteral("差评");
    if (hasAny(issd, {u"未发货", u"订单正常，准备发货中"}))
        items << QStringLiteral("加急") << QStringLiteral("送礼品") << QStringLiteral("需退款") << QStringLiteral("需电话")
              << QStringLiteral("跟单") << QStringLiteral("问题") << QStringLiteral("改地址不发货") << QStringLiteral("改产品信息不发货")
              << QStringLiteral("无货作退款处理") << QStringLiteral("客户不要了作不发货退款处理");
    // The callback may be empty. It gets the list built so far, so the return, refund and 其他
    // entries below come after its own.
    if (extra) extra(items, issd, ptype, dept);
    const bool returning = ptype.contains(QStringLiteral("退货")) && issd.contains(QStringLiteral("退货中"));
    const QStringList returnItems{QStringLiteral("退货"), QStringLiteral("退货已收到(有纸条)"), QStringLiteral("退货已收到(无纸条)"),
                                  QStringLiteral("退货失败")};
    if (dept == QStringLiteral("财务") && returning) items << returnItems;
    if (returning) items << returnItems << QStringLiteral("退款操作：退款成功");
    // 无货 is enough by itself, whatever the kind; a received return counts only when the kind also
    // says 退货.
    if (issd.contains(QStringLiteral("无货")) || (issd.contains(QStringLiteral("退货已收到")) && ptype.contains(QStringLiteral("退货"))))
        items << QStringLiteral("退款操作：退款成功");
    items << QStringLiteral("其他");
    return items;
}

// Compares whole entries. operationList itself adds only 退货失败, so 换货失败 has to come from the extra
// operations.
bool mayRecordFailure(const QStringList& operations) {
    return operations.contains(QStringLiteral("换货失败")) || operations.contains(QStringLiteral("退货失败"));
}

// Operations are compared as whole texts, so a wording changed in operationList must be changed
// here too; an unknown operation gets an empty result.
Reasons reasonsFor(const QString& operation) {
    // Operations that have their own text as their single reason. 介入 is handled apart because its
    // reason reads 纠纷.
    static const QStringList own{
        QStringLiteral("需补发"), QStringLiteral("疑难"), QStringLiteral("物流丢件"), QStringLiteral("物流退件"), QStringLiteral("追回"),
        QStringLiteral("仓库问题件"), QStringLiteral("需电话"), QStringLiteral("维权/投诉"), QStringLiteral("错判!"), QStringLiteral("中评"),
        QStringLiteral("差评"), QStringLiteral("加急"), QStringLiteral("送礼品"), QStringLiteral("需退款"), QStringLiteral("跟单"),
        QStringLiteral("问题"), QStringLiteral("改地址不发货"), QStringLiteral("改产品信息不发货"), QStringLiteral("无货作退款处理"),
        QStringLiteral("客户不要了作不发货退款处理")};
    if (operation == QStringLiteral("换货"))
        return {QStringLiteral("备注"),
                {QStringLiteral("备注"), QStringLiteral("质量问题"), QStringLiteral("发错货"), QStringLiteral("色差问题"),
                 QStringLiteral("换尺码-运费-买家承担"), QStringLiteral("换尺码-运费-商家承担<-尺码"), QStringLiteral("换颜色-运费-买家承担"),
                 QStringLiteral("换颜色-运费-商家承担<-颜色"), QStringLiteral("换款式-运费-买家承担"), QStringLiteral("换款式-运费-商家承担<-款式")}};
    if (operation == QStringLiteral("退货"))
        return {QStringLiteral("备注"),
                {QStringLiteral("备注"), QStringLiteral("未收到货"), QStringLiteral("质量问题"), QStringLiteral("发错货"), QStringLiteral("缺货"),
                 QStringLiteral("尺码问题-运费-买家承担"), QStringLiteral("尺码问题-运费-商家承担<-尺码"), QStringLiteral("穿戴不合适-运费-买家承担"),
                 QStringLiteral("穿戴不合适-运费-商家承担<-穿戴")}};
    if (own.contains(operation)) return {operation, {operation}};
    if (operation == QStringLiteral("介入")) return {QStringLiteral("纠纷"), {QStringLiteral("纠纷")}};
    if (operation == QStringLiteral("退货已收到(有纸条)") || operation == QStringLiteral("退货已收到(无纸条)"))
        return {QStringLiteral("质量问题"),
                {QStringLiteral("质量问题"), QStringLiteral("发错货"), QStringLiteral("换尺码-运费未付"), QStringLiteral("换尺码-运费已付"),
                 QStringLiteral("换颜色-运费未付"), QStringLiteral("换颜色-运费已付"), QStringLiteral("穿戴不合适-运费未付"),
                 QStringLiteral("穿戴不合适-运费已付"), QStringLiteral("其他")}};
    if (operation == QStringLiteral("换货失败") || operation == QStringLiteral("退货失败"))
        return {QStringLiteral("没放运费"), {QStringLiteral("没放运费"), QStringLiteral("影响二次销售"), QStringLiteral("其他")}};
    if (operation == QStringLiteral("退款操作：退款成功")) return {QStringLiteral("退款操作: 退款成功"), {QStringLiteral("退款操作：退款成功")}};
    if (operation == QStringLiteral("其他")) return {QStringLiteral("备注"), {QStringLiteral("备注")}};
    return {};
}

// The first match wins, so the longer words come first: "售后预换" also contains 换 and would become
// [换:售后] if that test ran before the one for 预换. 废 in either text beats everything else. Without a
// match the first two characters of the kind are used, or all of it when shorter.
QString kindMark(const QString& ptype, const QString& issd) {
    const QString after = QStringLiteral("售后");
    if (ptype.contains(QStringLiteral("废")) || issd.contains(QStringLiteral("废"))) return QStringLiteral("[废单]");
    if (ptype.contains(after) && ptype.contains(QStringLiteral("预换"))) return QStringLiteral("[预换:售]");
    if (ptype.contains(after) && ptype.contains(QStringLiteral("预补"))) return QStringLiteral("[预补:售]");
    if (ptype.contains(after) && ptype.contains(QStringLiteral("换"))) return QStringLiteral("[换:售后]");
    if (ptype.contains(after) && ptype.contains(QStringLiteral("补"))) return QStringLiteral("[补:售后]");
    if (ptype.contains(after) && ptype.contains(QStringLiteral("改"))) return QStringLiteral("[改:售后]");
    if (ptype.contains(QStringLiteral("运费单"))) return QStringLiteral("[运费单]");
    return ptype.left(2);
}

// The cut to two characters comes before the single characters are dropped: "送礼品" becomes "送礼" and
// then "送", where the other order would give "送品". "物流丢件" gives "丢件" and "加急" gives "急".
QString shortProblemMark(const QString& thh) {
    QString s = QString(thh).remove(QStringLiteral("物流")).left(2);
    return s.remove(QStringLiteral("难")).remove(QStringLiteral("礼")).remove(QStringLiteral("加"));
}

// The opening tags are removed without their end, and the leftover quote and angle bracket go
// last. "</font>" must go before the bare bracket, or "</font" would stay in the text. "<font
// color='#FF0000'>未发货</font>" ends as "未发货".
QString cleanStatus(QString issd) {
    return issd.remove(QStringLiteral("<font color=#FF0000"))
        .remove(QStringLiteral("</font>"))
        .remove(QStringLiteral("<font color='#FF0000"))
        .remove(QLatin1Char('>'))
        .remove(QLatin1Char('\''));
}

QString kindLine(const QString& ptype) {
    return QStringLiteral("说明：") +
           QString(ptype).remove(QStringLiteral("<font color=#FF0000")).remove(QStringLiteral("</font>")).remove(QStringLiteral("换货"));
}

// A blank stands where a minus sign would be, for zero as well.
QString signedNumberText(double v) { return (v < 0 ? QString() : QStringLiteral(" ")) + core::basicNumberText(v, 15); }
QString signedNumberText(const core::Amount& v) { return (v < core::Amount() ? QString() : QStringLiteral(" ")) + core::basicNumberText(v); }

// Midnight counts as a date without a time: 2024-03-05 00:00:00 gives "2024/3/5", while 09:07:03
// on that day gives "2024/3/5 9:07:03". An invalid time gives an empty text.
QString generalDateTime(const QDateTime& t) {
    if (!t.isValid()) return {};
    if (t.time() == QTime(0, 0)) return t.toString(QStringLiteral("yyyy/M/d"));
    return t.toString(QStringLiteral("yyyy/M/d H:mm:ss"));
}

// Accepts a real date value or a date stored as text. A format must fit the whole text, so
// "2024-03-05 14:30" fails the first three and gives "2024/3/5 14:30:00" by the fourth. Text that
// fits none is returned trimmed, and null gives an empty text.
QString generalDateTime(const QVariant& stored) {
    if (stored.isNull() || !stored.isValid()) return {};
    if (stored.typeId() == QMetaType::QDateTime) return generalDateTime(stored.toDateTime());
    const QString text = stored.toString().trimmed();
    for (const char* f : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd HH:mm:ss.zzz", "yyyy-MM-dd HH:mm", "yyyy-MM-dd"}) {
        const QDateTime d = QDateTime::fromString(text, QString::fromLatin1(f));
        if (d.isValid()) return generalDateTime(d);
    }
    return text;
}

QString nowText() { return generalDateTime(QDateTime::currentDateTime()); }

// Changes a to z only. QString::toUpper would also convert other letters and can change the
// length, as with ß.
QString asciiUpper(const QString& s) {
    QString out = s;
    for (QChar& c : out)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) c = QChar(c.unicode() - 32);
    return out;
}

// toHtmlEscaped leaves the apostrophe alone. It is replaced afterwards, since the ampersand of
// "&#39;" would otherwise be escaped again.
QString htmlText(const QString& s) { return s.toHtmlEscaped().replace(QLatin1Char('\''), QStringLiteral("&#39;")); }

// Compares whole entries, so "12" is not found in "112,120". An empty recid is refused first
// because an empty list splits into one empty entry, which it would match.
bool listsLine(const QString& lineIds, const QString& recid) {
    if (recid.isEmpty()) return false;
    const QStringList entries = lineIds.split(QLatin1Char(','));
    for (const QString& e : entries)
        if (e.trimmed() == recid) return true;
    return false;
}

std::optional<Scan> scannedReturn(ado::Connection& shop, const QString& note) {
    // A stored number the note holds is one of the note's pieces of a stored
    // length: each looked up in the index on wldh, whose comparison ignores the
    // case of ASCII letters.
    // the first scan by id over every list of pieces
    std::optional<qint64> firstId;
    std::optional<Scan> first;
    for (const QVariantList& list : orders::waybillPieces(shop, asciiUpper(note), true)) {
        const ado::Rows r = ado::select(shop, QStringLiteral("select top 1 id, datea, userid from thh where wldh in (") + sql::values(list) +
                                                  QStringLiteral(") order by id"));
        if (r.rows.empty()) continue;
        const qint64 id = r.rows.front().value(0).toLongLong();
        // Each query yields the lowest id of its own list only, so the lists are compared here:
        // hits 70, 42 and 55 leave 42. With no hit at all the result stays empty.
        if (firstId && *firstId <= id) continue;
        firstId = id;
        first = Scan{generalDateTime(r.rows.front().value(1)), r.rows.front().value(2).toString()};
    }
    return first;
}

} // namespace order_window

/*
 * Holds the panel's rules that need no window: the tag of an order's kind, the order search
 * statement, link and sound addresses, and the reminder texts. The functions work from their
 * arguments and keep no state, and bad input comes back as a result value, an empty optional or 0
 * for the caller to act on.
 */
#include "messenger/panel_logic.h"

#include "core/sql.h"
#include "core/sql_bound.h"
#include "platform/browser/address.h"

namespace messenger {

// The order of the tests decides. 废 wins over everything, and 预换 and 预补 must come before 换 and 补,
// which they contain: "售后预换" gives [预换:售], "售后换货" gives [换:售后]. An after-sales kind with none of
// these words falls through to its first two characters, [售后]; a null gives [].
QString kindTag(const QVariant& ptypeValue) {
    const QString p = ptypeValue.isNull() ? QString() : ptypeValue.toString();
    auto has = [&](const char* w) { return p.contains(QString::fromUtf8(w)); };
    if (has("废")) return QStringLiteral("[废单]");
    if (has("售后")) {
        if (has("预换")) return QStringLiteral("[预换:售]");
        if (has("预补")) return QStringLiteral("[预补:售]");
        if (has("换")) return QStringLiteral("[换:售后]");
        if (has("补")) return QStringLiteral("[补:售后]");
        if (has("改")) return QStringLiteral("[改:售后]");
    }
    if (has("运费单")) return QStringLiteral("[运费单]");
    return QLatin1Char('[') + p.left(2) + QLatin1Char(']');
}

// Callers must look at `result` first: on NotNumber and NoSearch the function returns before the
// statement is put together.
OrderQuery orderQuery(const QString& mode, const QString& t, const QString& shopList) {
    OrderQuery q;
    // the pattern is bound: its text stays as typed (a quote is no statement's quote)
    const ado::Bound like = sql::contains(t);
    auto anyOf = [&](const QStringList& cols) -> QString {
        QStringList parts;
        for (const QString& c : cols) {
            parts << c + QStringLiteral(" like ") + like.text;
            // The values are added once per column, in step with the placeholders; a search over
            // three columns carries the pattern three times.
            q.params << like.values;
        }
        return QLatin1Char('(') + parts.join(QStringLiteral(" or ")) + QLatin1Char(')');
    };
    QString cond;
    if (mode == QStringLiteral("模糊查询"))
        cond = anyOf({QStringLiteral("TradeNick"), QStringLiteral("TradeNO2"), QStringLiteral("sndto"), QStringLiteral("tel"),
                      QStringLiteral("adr"), QStringLiteral("remark"), QStringLiteral("customerremark"),
                      QStringLiteral("postid"), QStringLiteral("issd"), QStringLiteral("thhmesssage")});
    else if (mode == QStringLiteral("旺旺号")) cond = anyOf({QStringLiteral("TradeNick")});
    else if (mode == QStringLiteral("客户单号")) cond = anyOf({QStringLiteral("TradeNO2")});
    else if (mode == QStringLiteral("姓名")) cond = anyOf({QStringLiteral("sndto")});
    else if (mode == QStringLiteral("电话或其他"))
        cond = anyOf({QStringLiteral("tel"), QStringLiteral("adr"), QStringLiteral("remark"), QStringLiteral("customerremark")});
    else if (mode == QStringLiteral("采购订单号") || mode == QStringLiteral("厂家")) cond = anyOf({QStringLiteral("remark")});
    else if (mode == QStringLiteral("发货快递单号")) cond = anyOf({QStringLiteral("postid"), QStringLiteral("thhmesssage")});
    else if (mode == QStringLiteral("发货情况")) cond = anyOf({QStringLiteral("issd")});
    else if (mode == QStringLiteral("货运单打印批次") || mode == QStringLiteral("货运单打印顺序")) {
        // These two columns are compared as numbers, so "12" is bound as 12 while "12a" or an
        // empty box ends as NotNumber.
        bool ok = false;
        const double n = t.toDouble(&ok);
        if (!ok) {
            q.result = OrderQuery::NotNumber;
            return q;
        }
        cond = (mode == QStringLiteral("货运单打印批次") ? QStringLiteral("printexpress") : QStringLiteral("printpos")) +
               QStringLiteral("=?");
        q.params << n;
    } else if (mode == QStringLiteral("产品货号")) {
        // Goods numbers are not in the order table: the inner select finds the goods, the next one
        // the orders holding them.
        cond = QStringLiteral("TradeID in (select TradeID from G_Trade_GoodsList where GoodsID in "
                              "(select GoodsID from G_Goods_GoodsList where GoodsNO like ") +
               like.text + QStringLiteral("))");
        q.params << like.values;
    } else {
        q.result = OrderQuery::NoSearch;
        return q;
    }
    // shops the user may see; none (or a list that is not all integers) finds nothing
    const std::optional<QString> shops = sql::idList(shopList);
    // With no usable list the condition becomes 1=0 and is not left out, because leaving it out
    // would show the orders of every shop. The ids go into the text itself, so the parameters
    // still belong to `cond` alone.
    const QString shopCond = shops && !shops->isEmpty() ? QStringLiteral("shopid in (") + *shops + QLatin1Char(')')
                                                        : QStringLiteral("1=0");
    q.sql = QStringLiteral("select TradeID, RegTime, ptype, issd from G_Trade_TradeList where ") + shopCond +
            QStringLiteral(" and ") + cond + QStringLiteral(" order by RegTime desc");
    return q;
}

std::optional<QString> extractLink(const QString& text) {
    const qsizetype p = text.indexOf(QStringLiteral("href="));
    const qsizetype q = text.indexOf(QStringLiteral("target"));
    if (p < 0 || q < 0) return std::nullopt;
    // Takes off the 6 characters of href=" and the quote and blank before target. In <a href="x/y"
    // target= the positions are p = 3 and q = 14, so the length is 3 and the text from 9 on is
    // x/y. A target that stands before the href gives a negative length and no link; href="" gives
    // an empty text, not nullopt.
    const qsizetype length = q - p - 8;
    if (length < 0) return std::nullopt;
    return text.mid(p + 6, length);
}

// The base is put in front as it stands, without a separator, so it has to bring its own final
// slash.
QString soundAddress(const QString& musicurl, const QString& base) {
    return browser::mentionsHttp(musicurl) ? musicurl : base + musicurl;
}

// Compared as text with txtime, so the form matters: the hour has no leading zero and the minute
// has two digits, as in 9:05 and 14:30.
QString reminderClockText(const QTime& t) {
    return QString::number(t.hour()) + QLatin1Char(':') + QStringLiteral("%1").arg(t.minute(), 2, 10, QLatin1Char('0'));
}

// Fractions are cut off, so "90.7" gives 90. Null and text that is no number give 0, which the
// panel's tick takes as no reminder.
int wholeSeconds(const QVariant& pl) {
    if (pl.isNull()) return 0;
    bool ok = false;
    const double v = pl.toString().trimmed().toDouble(&ok);
    return ok ? static_cast<int>(v) : 0;
}

// Whole minutes by integer division: 300 seconds read as 5, 90 as 1, and less than 60 as 0.
QString periodicReminderText(const QString& sj, const QVariant& pl) {
    return sj + QStringLiteral(" 每隔 ") + QLatin1Char(' ') + QString::number(wholeSeconds(pl) / 60) +
           QStringLiteral(" 分钟提醒一次！");
}

} // namespace messenger

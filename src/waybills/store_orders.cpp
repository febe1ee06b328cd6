/*
 * Reads store orders from table xinyu and turns them into text for waybills and hang tags.
 * readOrder fetches one order by key, readGoods builds the goods lines and piece count of one
 * order number, and readTags builds one finished tag text per order. All three find fields by
 * column name through the small helpers, and totals are added up as core::Amount.
 */
#include "waybills/store_orders.h"
#include "core/amount.h"
#include "core/helpers.h"

namespace waybills {

namespace {
// A column the result does not have gives an empty text rather than an error, so a misspelt name
// shows up only as a blank.
QString text(const ado::Rows& r, const QVariantList& row, const char* column) {
    const int i = r.column(QString::fromLatin1(column));
    return i < 0 ? QString() : row.value(i).toString();
}
QVariant value(const ado::Rows& r, const QVariantList& row, const char* column) {
    const int i = r.column(QString::fromLatin1(column));
    return i < 0 ? QVariant() : row.value(i);
}
// A count read as a number; a text that is none counts for nothing in a total.
core::Amount amountOf(const QVariant& v) { return core::Amount::fromDb(v).value_or(core::Amount()); }
const QString kCrLf = QStringLiteral("\r\n");
} // namespace

std::optional<StoreOrder> readOrder(ado::Connection& c, const QString& key) {
    const ado::Rows r = c.Select(QStringLiteral("select * from xinyu where delf=0 and id_key=?"), {key});
    if (r.rows.empty()) return std::nullopt;
    const QVariantList& row = r.rows.front();
    return StoreOrder{text(r, row, "kehurealname"), text(r, row, "pcontent"), text(r, row, "pname"), text(r, row, "taobaodanhao"),
                      text(r, row, "worktype")};
}

// Null gives an empty text and a text that is no number comes back unchanged. Otherwise the sign
// has a place of its own: 3 becomes " 3" and -2 stays "-2".
QString countText(const QVariant& count) {
    if (count.isNull() || !count.isValid()) return QString();
    const std::optional<core::Amount> a = core::Amount::fromDb(count);
    if (!a) return count.toString();
    const QString digits = a->toPlain();
    return digits.startsWith(QLatin1Char('-')) ? digits : QLatin1Char(' ') + digits;
}

// For code A1, attributes "red" and count 3 the line is "[A1]red  3 件" plus CR LF; own stock
// leaves out the bracketed code. Line breaks are taken out of the attributes because each item is
// to fill one line.
QString goodsLine(bool ownStock, const QString& code, const QString& attributes, const QVariant& count) {
    QString attrs = attributes;
    core::RemoveCrLf(attrs);
    const QString tail = attrs + QLatin1Char(' ') + countText(count) + QStringLiteral(" 件") + kCrLf;
    return ownStock ? tail : QLatin1Char('[') + code + QLatin1Char(']') + tail;
}

Goods readGoods(ado::Connection& c, const QString& number, const QString& accountSet, const QString& project) {
    // In SQL a null compares as unknown, so rows whose txt1 or atype2 is null are left out as
    // well.
    const ado::Rows r = c.Select(QStringLiteral("select * from xinyu where taobaodanhao=? and txt1 not like '%删除%' and ischild=1 "
                                                "and delf=0 and zhangtao=? and xiangmu=? and atype2<>'无货'"),
                                 {number, accountSet, project});
    Goods g;
    core::Amount total;
    for (const QVariantList& row : r.rows) {
        // a product that is gone counts as not kept in own stock
        const QVariant tejia = c.Scalar(QStringLiteral("select top 1 tejia from bproduc where delf=0 and ProdId=?"),
                                        {text(r, row, "email")});
        const QVariant jss = value(r, row, "jss");
        g.text += goodsLine(tejia.toString() == QLatin1String("1"), text(r, row, "txt1"), text(r, row, "prodsx"), jss);
        // Counts of 2, "x" and 3 total 5, though goodsLine still shows the "x".
        total += amountOf(jss);
    }
    g.count = total.toPlain();
    return g;
}

QStringList readTags(ado::Connection& c, const QStringList& keys, int limit) {
    // Without keys the query would end in an empty "in ()", which is not valid SQL.
    if (keys.isEmpty() || limit <= 0) return {};
    QVariantList params;
    for (const QString& k : keys) params << k;
    const QString marks = QStringList(keys.size(), QStringLiteral("?")).join(QLatin1Char(','));
    // One question mark per key, so three keys give "?,?,?". The limit applies after sorting by
    // addtime: of five keys with limit 2, the two newest orders come back, whatever the order of
    // the keys.
    const ado::Rows orders = c.Select(QStringLiteral("select top %1 taobaodanhao, kehurealname from xinyu where id_key in (%2) order by addtime desc")
                                          .arg(limit)
                                          .arg(marks),
                                      params);
    QStringList tags;
    for (const QVariantList& o : orders.rows) {
        const ado::Rows lines = c.Select(QStringLiteral("select * from xinyu where taobaodanhao=? and del=0 and delf=0 and ischild=1 and atype2<>'无货'"),
                                         {text(orders, o, "taobaodanhao")});
        QString brands, goods;
        core::Amount total;
        bool totalKnown = true;
        for (const QVariantList& l : lines.rows) {
            const QString brand = text(lines, l, "pinpai");
            if (!brand.isEmpty() && !brands.contains(brand)) brands += brand + QStringLiteral("  ");
            goods += text(lines, l, "prodsx") + QStringLiteral("  ");
            const QVariant jss = value(lines, l, "jss");
            // a count without a value leaves the total unknown, as the tag shows it
            if (jss.isNull()) totalKnown = false;
            total += amountOf(jss);
        }
        // The lines are customer, goods, then brands with the total. Counts 2 and 3 end in "共5件",
        // 2 and null in "共件".
        tags << text(orders, o, "kehurealname") + kCrLf + goods + kCrLf + brands + QStringLiteral("共") +
                    (totalKnown ? total.toPlain() : QString()) + QStringLiteral("件");
    }
    return tags;
}

} // namespace waybills

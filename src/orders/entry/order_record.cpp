/*
 * Supplies what is needed to write a shop order record: the next keys, the generated order number,
 * and the reading and linking of downloaded orders. findDownloaded fills a DownloadedOrder and
 * notes whether a shop order already exists for it; linkDownloaded later writes the link that this
 * check finds. The clock and random source behind newTradeNo are shared by the whole program and
 * can be replaced.
 */
#include "orders/entry/order_record.h"

#include <QRandomGenerator>

namespace orders {

namespace {
// newTradeNo tests each member separately, so a source that sets only the clock still uses the
// default random numbers.
core::KeySource g_source;

// A database NULL becomes an empty string, so the texts can be joined without further tests.
QString text(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }
} // namespace

// isnull covers the empty table, where max gives NULL. The query reserves nothing: two callers
// that both read 41 both get 42 until one of them has stored its row.
qint64 nextTradeId(ado::Connection& shop) {
    return shop.Scalar(QStringLiteral("select isnull(max(TradeID),0)+1 from G_Trade_TradeList")).toLongLong();
}

qint64 nextCustomerId(ado::Connection& shop) {
    return shop.Scalar(QStringLiteral("select isnull(max(CustomerID),0)+1 from G_Customer_CustomerList")).toLongLong();
}

void setTradeNoSource(core::KeySource src) { g_source = std::move(src); }

// Formats with seven significant digits and without trailing zeros, so 2.5 stays "2.5". Only a
// result with an exponent is rebuilt in the second half.
QString singleText(float v) {
    if (v == 0) return QStringLiteral("0");
    QString s = QString::number(double(v), 'g', 7);
    const int e = s.indexOf(QLatin1Char('e'));
    if (e < 0) return s;
    // 1.5e-06 -> 1.5E-06, the exponent with at least two digits
    QString mantissa = s.left(e);
    // For "1.5e-06" this is "-06": the sign is noted and cut off, leaving "06", and the parts are
    // joined again as "1.5E-06".
    QString exponent = s.mid(e + 1);
    const QChar sign = exponent.startsWith(QLatin1Char('-')) ? QLatin1Char('-') : QLatin1Char('+');
    if (exponent.startsWith(QLatin1Char('-')) || exponent.startsWith(QLatin1Char('+'))) exponent.remove(0, 1);
    while (exponent.size() < 2) exponent.prepend(QLatin1Char('0'));
    return mantissa + QLatin1Char('E') + sign + exponent;
}

// Minute and second are not padded. At minute 7, second 5 and a random value of 0.5 the product is
// 2.5 and the number "JY120613752.5". When the second read gives second 0, the last part is "0"
// whatever the random value.
QString newTradeNo() {
    auto now = [] { return g_source.now ? g_source.now() : QDateTime::currentDateTime(); };
    const float random = float(g_source.random ? g_source.random() : QRandomGenerator::global()->generateDouble());
    const QTime first = now().time();
    // the second of the product is read from the clock once more
    const float product = float(now().time().second()) * random;
    return QStringLiteral("JY120613") + QString::number(first.minute()) + QString::number(first.second()) + singleText(product);
}

// Both remark texts put the buyer's note before the seller's, but this stored one breaks lines
// with CR LF and opens with a source note, while the shown one uses LF alone.
QString DownloadedOrder::orderRemark() const {
    return QStringLiteral("手工建单(原始单自动生成):本店订单") + buyerNote + QStringLiteral("\r\n客服备注：\r\n") + sellerNote;
}

QString DownloadedOrder::shownRemark() const { return buyerNote + QStringLiteral("\n客服备注：\n") + sellerNote; }

std::optional<DownloadedOrder> findDownloaded(ado::Connection& shop, const QString& tradeNo) {
    const ado::Rows rows = shop.Select(QStringLiteral("select top 1 TradeNO, Phone, customerremark, remark, CustomerID, CustomerName, City, "
                                                      "Province, shopid, Town, adr, TradeTime from G_API_TradeList where TradeNO=? order by BillID"),
                                       {tradeNo});
    if (rows.rows.empty()) return std::nullopt;
    const QVariantList& r = rows.rows.front();
    DownloadedOrder d;
    d.tradeNo = text(r[0]);
    d.phone = text(r[1]);
    d.buyerNote = text(r[2]);
    d.sellerNote = text(r[3]);
    d.nick = text(r[4]);
    d.name = text(r[5]);
    d.city = text(r[6]);
    d.province = text(r[7]);
    d.shopId = r[8];
    d.town = text(r[9]);
    d.adr = text(r[10]);
    d.tradeTime = r[11];
    // The inner join counts only links whose shop order still exists; a TradeID without an order
    // row does not block a takeover. With no match the scalar converts to 0, the mark for "not
    // linked".
    d.linkedTradeId = shop.Scalar(QStringLiteral("select top 1 t.TradeID from G_API_TradeList a inner join G_Trade_TradeList t on t.TradeID=a.TradeID "
                                                 "where a.TradeNO=? order by t.TradeID desc"),
                                  {tradeNo})
                          .toLongLong();
    return d;
}

void linkDownloaded(ado::Connection& shop, const QString& tradeNo, qint64 tradeId) {
    shop.Execute(QStringLiteral("update G_API_TradeList set curStatus=?, SynStatus=?, TradeID=? where TradeNO=?"),
                 {kTakenOverCurStatus, kTakenOverSynStatus, tradeId, tradeNo});
}

QList<qint64> shopIds(const QString& userShopList) {
    QList<qint64> out;
    for (const QString& part : userShopList.split(QLatin1Char(','))) {
        bool ok = false;
        const qint64 id = part.trimmed().toLongLong(&ok);
        // Repeated ids are dropped and the order of the list is kept: "3, 1,x,3" gives 3 and 1.
        if (ok && !out.contains(id)) out << id;
    }
    return out;
}

} // namespace orders

#include "stock/stock_record.h"
#include "core/helpers.h"
#include "core/ui/goodslines.h"

#include <algorithm>
#include <QDateTime>
#include <QRandomGenerator>

namespace stock {

namespace {

QString singleText(float v) {
    if (v == 0) return QStringLiteral("0");
    QString s = QString::number(double(v), 'g', 7);
    const int e = s.indexOf(QLatin1Char('e'));
    if (e < 0) return s;
    QString exponent = s.mid(e + 1);
    const QChar sign = exponent.startsWith(QLatin1Char('-')) ? QLatin1Char('-') : QLatin1Char('+');
    if (exponent.startsWith(QLatin1Char('-')) || exponent.startsWith(QLatin1Char('+'))) exponent.remove(0, 1);
    while (exponent.size() < 2) exponent.prepend(QLatin1Char('0'));
    return s.left(e) + QLatin1Char('E') + sign + exponent;
}

QVariant orNull(const std::optional<QString>& v) { return v ? QVariant(*v) : ado::Null; }

void appendLog(ado::Connection& shop, const QString& dingdanhao, qint64 goods, qint64 variantKey, qint64 fhsum, const QVariant& huohao,
               const QVariant& huohaocm, const QString& shopname, const QString& user) {
    shop.Execute(QStringLiteral("insert into kcfh_log (dingdanhao, GoodsID, SpecID, fhsum, huohao, huohaocm, shopname, fhtime, fhren) "
                                "values (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {dingdanhao, goods, variantKey, fhsum, huohao, huohaocm, shopname, core::nowStamp(), user});
}

// How the warehouse confirmation books each kind: sign of the stock change and the done kind.
struct KindRule {
    QString kind;
    int sign;
    QString done;
};
const QList<KindRule>& warehouseRules() {
    static const QList<KindRule> rules{
        {kPurchaseReport, 1, kPurchaseReport + QStringLiteral("->已入库")},
        {kPurchaseIn, 1, kPurchaseIn + QStringLiteral("->已入库")},
        {kReturnIn, 1, kReturnIn + QStringLiteral("->已入库")},
        {kAdjustment, 1, kAdjustment + QStringLiteral("->已入库")},
        {kQualityOut, -1, kQualityOut + QStringLiteral("->[已出]库")},
    };
    return rules;
}

} // namespace

qint64 nextBillId(ado::Connection& server) {
    if (server.Scalar(QStringLiteral("select count(*) from G_Trade_TradeList")).toLongLong() == 0) return 1;
    return server.Scalar(QStringLiteral("select max(TradeID) from G_Trade_TradeList")).toLongLong() + 1;
}

QString newTradeNo() {
    const QTime now = QTime::currentTime();
    const float product = float(now.second()) * float(QRandomGenerator::global()->generateDouble());
    return QStringLiteral("JY120613") + QString::number(now.minute()) + QString::number(now.second()) + singleText(product);
}

std::optional<QString> goodsNo(ado::Connection& shop, qint64 goods) {
    const ado::Rows r = shop.Select(QStringLiteral("select top 1 GoodsNO from G_Goods_GoodsList where GoodsID=?"), {goods});
    if (r.rows.empty()) return std::nullopt;
    return r.rows.front().value(0).toString();
}

std::optional<QString> variantName(ado::Connection& shop, qint64 variantKey) {
    const ado::Rows r = shop.Select(QStringLiteral("select top 1 SpecName from G_Goods_GoodsSpec where SpecID=?"), {variantKey});
    if (r.rows.empty()) return std::nullopt;
    return r.rows.front().value(0).toString();
}

std::optional<qint64> billKey(const QString& text) {
    bool ok = false;
    const qint64 v = text.trimmed().toLongLong(&ok);
    if (!ok || v <= 0) return std::nullopt;
    return v;
}

qint64 storeBill(ado::Connection& server, ado::Connection& shop, ui::GoodsLinePanel& lines, const BillHeader& h, bool withLog,
                 const QString& user) {
    const qint64 reserved = lines.key();
    qint64 key = reserved;
    {
        ado::Transaction tx(server);
        key = lines.freeKey(reserved);
        if (key != reserved) lines.moveLines(key);
        server.Execute(QStringLiteral("insert into G_Trade_TradeList (TradeID, TradeType, ptype, TradeStatus, issd, customerremark, chargetype, "
                                      "accountid, WareHouseID, PostID, PrintExpress, ispeihuo, RegTime, TradeNO, TradeNO2, TradeNick, sndto, tel, "
                                      "Province, City, Town, adr) values (?, ?, ?, 5, ?, ?, ?, 1013, 1002, ?, 0, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                       {key, kBillType, h.kind.trimmed(), QStringLiteral("手工建单"), QStringLiteral("手工建单(纯手工)：本店订单"),
                        QStringLiteral("担保交易"), QString(QLatin1String("")), core::nowStamp(), newTradeNo(), h.orderNo.trimmed(),
                        h.supplier.trimmed(), h.contact.trimmed(), h.tel.trimmed(), h.province.trimmed(), h.city.trimmed(), h.town.trimmed(),
                        h.adr.trimmed()});
        tx.commit();
    }
    lines.setKey(key);
    lines.keepLines();
    if (!withLog) return key;
    try {
        QStringList own{QStringLiteral("0")};
        for (qint64 id : lines.ownLines()) own << QString::number(id);
        const ado::Rows rows = server.Select(QStringLiteral("select GoodsID, SpecID, SellCount from G_Trade_GoodsList where TradeID=? and RecID in (") +
                                                 own.join(QLatin1Char(',')) + QLatin1Char(')'),
                                             {key});
        const QString kind = h.kind.trimmed();
        const QString dingdanhao = QLatin1Char('[') + kind + QLatin1Char(']') + h.orderNo.trimmed();
        ado::Transaction tx(shop);
        for (const QVariantList& r : rows.rows) {
            const qint64 goods = r.value(0).toLongLong(), variantKey = r.value(1).toLongLong();
            appendLog(shop, dingdanhao, goods, variantKey, r.value(2).toLongLong(), goodsNo(shop, goods).value_or(QString(QLatin1String(""))),
                      variantName(shop, variantKey).value_or(QString(QLatin1String(""))), kind, user);
        }
        tx.commit();
    } catch (...) {
        // the bill is not stored without its log: its lines stay open under the window
        server.Execute(QStringLiteral("delete from G_Trade_TradeList where TradeID=?"), {key});
        lines.keepLines(false);
        throw;
    }
    return key;
}

QString refusalText(Outcome o) {
    switch (o) {
    case Outcome::Booked: return {};
    case Outcome::NoBill: return QStringLiteral("没有找到此单据，无法入/出库！");
    case Outcome::AlreadyConfirmed: return QStringLiteral("此单已经入/出库，不能重复操作！");
    case Outcome::UnknownKind: return QStringLiteral("开单类型不明，无法入/出库！");
    case Outcome::StockOut: return QStringLiteral("出库单不能在这里入库！");
    }
    return {};
}

Confirmation confirmBill(ado::Connection& server, ado::Connection& shop, qint64 bill, Booker booker, const QString& kindText,
                         const QString& orderNo, const QString& user) {
    Confirmation c;
    struct Line {
        qint64 rec, goods, variantKey, received;
        QVariant oldReceived;
    };
    QList<Line> lines;
    QString stored;
    int sign = 1;
    {
        ado::Transaction tx(server);
        const ado::Rows head = server.Select(QStringLiteral("select ptype from G_Trade_TradeList where TradeID=?"), {bill});
        if (head.rows.empty()) return c;
        stored = head.rows.front().value(0).toString();
        if (booker == Booker::Warehouse) {
            const KindRule* rule = nullptr;
            for (const KindRule& r : warehouseRules())
                if (r.kind == stored) rule = &r;
            if (!rule) {
                c.outcome = confirmedKind(stored) ? Outcome::AlreadyConfirmed : Outcome::UnknownKind;
                return c;
            }
            sign = rule->sign;
            c.doneKind = rule->done;
        } else {
            if (confirmedKind(stored)) {
                c.outcome = Outcome::AlreadyConfirmed;
                return c;
            }
            if (stored == kQualityOut) {
                c.outcome = Outcome::StockOut;
                return c;
            }
            if (stored != kPurchaseOrder && stored != kPurchaseReport && stored != kPurchaseIn && stored != kReturnIn && stored != kAdjustment) {
                c.outcome = Outcome::UnknownKind;
                return c;
            }
            c.doneKind = kPurchaseOrderDone;
        }
        // the claim: only one booking of a bill gets past this update
        if (server.Execute(QStringLiteral("update G_Trade_TradeList set ptype=? where TradeID=? and ptype=?"), {c.doneKind, bill, stored}) != 1) {
            c.outcome = Outcome::AlreadyConfirmed;
            return c;
        }
        const ado::Rows rows =
            server.Select(QStringLiteral("select RecID, GoodsID, SpecID, SellCount - isnull(nocgcount, 0), rkcount from G_Trade_GoodsList where TradeID=? "
                                         "order by RecID"),
                          {bill});
        for (const QVariantList& r : rows.rows)
            lines << Line{r.value(0).toLongLong(), r.value(1).toLongLong(), r.value(2).toLongLong(), r.value(3).toLongLong(), r.value(4)};
        server.Execute(QStringLiteral("update G_Trade_GoodsList set rkcount = SellCount - isnull(nocgcount, 0) where TradeID=?"), {bill});
        tx.commit();
    }
    try {
        const QString kind = kindText.trimmed();
        const QString dingdanhao = QLatin1Char('[') + kind + QLatin1Char(']') + orderNo.trimmed();
        const bool out = booker == Booker::Warehouse && kind.contains(QStringLiteral("出"));
        const QString shopname = kind + (out ? QStringLiteral("=> 出库操作！") : QStringLiteral("=> 入库操作！"));
        ado::Transaction tx(shop);
        for (const Line& l : lines) {
            shop.Execute(QStringLiteral("update G_Goods_GoodsSpec set kc = isnull(kc, 0) + ? where SpecID=?"), {sign * l.received, l.variantKey});
            appendLog(shop, dingdanhao, l.goods, l.variantKey, l.received, orNull(goodsNo(shop, l.goods)), orNull(variantName(shop, l.variantKey)), shopname, user);
        }
        tx.commit();
    } catch (...) {
        ado::Transaction tx(server);
        server.Execute(QStringLiteral("update G_Trade_TradeList set ptype=? where TradeID=? and ptype=?"), {stored, bill, c.doneKind});
        for (const Line& l : lines) server.Execute(QStringLiteral("update G_Trade_GoodsList set rkcount=? where RecID=?"), {l.oldReceived, l.rec});
        tx.commit();
        throw;
    }
    c.outcome = Outcome::Booked;
    c.lines = int(lines.size());
    return c;
}

int buildPickList(ado::Connection& shop, bool zeroStock, QList<qint64>* skipped, int* pace) {
    // pending lines are counted, not their units: the outside ERP sets fhflag when it ships
    const QString pending = QStringLiteral("left join (select SpecID, count(RecID) as n from G_Trade_GoodsList where fhflag = 0 group by SpecID) p "
                                           "on p.SpecID = s.SpecID ");
    const QString shortWhere = zeroStock ? QStringLiteral("s.kc - isnull(p.n, 0) < 0") : QStringLiteral("(s.kc - s.jhkc) - isnull(p.n, 0) < 0");
    const QString missing = zeroStock ? QStringLiteral("isnull(p.n, 0) - s.kc") : QStringLiteral("s.jhkc + isnull(p.n, 0) - s.kc");
    ado::Transaction tx(shop);
    shop.Execute(QStringLiteral("delete from kcphd"));
    const int listed = shop.Execute(QStringLiteral("insert into kcphd (hh, cm, ssum) select g.GoodsNO, s.SpecName, ") + missing +
                                    QStringLiteral(" from G_Goods_GoodsSpec s join G_Goods_GoodsList g on g.GoodsID = s.GoodsID ") + pending +
                                    QStringLiteral("where ") + shortWhere);
    if (skipped) {
        skipped->clear();
        const ado::Rows rows = shop.Select(QStringLiteral("select s.SpecID from G_Goods_GoodsSpec s left join G_Goods_GoodsList g on g.GoodsID = s.GoodsID ") +
                                           pending + QStringLiteral("where g.GoodsID is null and ") + shortWhere);
        for (const QVariantList& r : rows.rows) *skipped << r.value(0).toLongLong();
    }
    if (pace) {
        // every variant read counts toward its place, listed or not
        *pace = shop.Scalar(QStringLiteral("select count(*) from (select SpecID, GoodsID, kc, jhkc, row_number() over (order by SpecID) as place "
                                           "from G_Goods_GoodsSpec) s join G_Goods_GoodsList g on g.GoodsID = s.GoodsID ") +
                            pending + QStringLiteral("where s.place % 500 = 0 and ") + shortWhere)
                    .toInt();
    }
    tx.commit();
    return listed;
}

LineNames lineNames(ado::Connection& shop, qint64 goods, qint64 variantKey) {
    const auto no = goodsNo(shop, goods);
    if (!no) return {kNoData, QString()};
    return {*no, variantName(shop, variantKey).value_or(kNoData)};
}

LineSummary summariseLines(ado::Connection& shop, const ado::Rows& lines) {
    LineSummary s;
    QList<qint64> goodsIds;
    for (const QVariantList& r : lines.rows)
        if (!goodsIds.contains(r.value(1).toLongLong())) goodsIds << r.value(1).toLongLong();
    for (qint64 g : goodsIds) {
        s.text += QLatin1Char('#') + goodsNo(shop, g).value_or(kNoData) + QStringLiteral("  ");
        QList<const QVariantList*> ofGoods;
        for (const QVariantList& r : lines.rows)
            if (r.value(1).toLongLong() == g) ofGoods << &r;
        std::stable_sort(ofGoods.begin(), ofGoods.end(), [](auto* a, auto* b) { return a->value(2).toLongLong() > b->value(2).toLongLong(); });
        for (const QVariantList* r : ofGoods) {
            s.text += variantName(shop, r->value(2).toLongLong()).value_or(kNoData) + QLatin1Char(' ') + QString::number(r->value(3).toLongLong()) +
                      QStringLiteral("件  ");
            s.count += r->value(3).toLongLong();
        }
        s.text += QStringLiteral("\r\n");
    }
    return s;
}

QString totalText(qint64 count) {
    return QStringLiteral("总计：") + (count >= 0 ? QStringLiteral(" ") : QString()) + QString::number(count) + QStringLiteral("件");
}

} // namespace stock

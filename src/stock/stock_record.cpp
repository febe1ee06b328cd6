#include "stock/stock_record.h"
#include "core/helpers.h"
#include "core/session.h"
#include "core/ui/goodslines.h"
#include "core/unfinished.h"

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

const QString kConfirmAct = QStringLiteral("confirm");
// "提交" of a kind that takes log rows, and of one that does not (the header alone)
const QString kSubmitAct = QStringLiteral("submit");
const QString kStoreAct = QStringLiteral("store");
// A submit records the lines it carries in kc_booking_line under the bill, without
// a log row (logid null); a confirmation's lines always have one.
const QString kCarried = QStringLiteral("logid is null");
const QString kBooked = QStringLiteral("logid is not null");

// A booking as the shop recorded it; nullopt when there is none or it is done.
struct Booking {
    QString fromKind, toKind, user;
};
std::optional<Booking> openBooking(ado::Connection& shop, qint64 bill, const QString& act) {
    const ado::Rows r =
        shop.Select(QStringLiteral("select fromkind, tokind, fhren from kc_booking where TradeID=? and act=? and done=0"), {bill, act});
    if (r.rows.empty()) return std::nullopt;
    const QVariantList& b = r.rows.front();
    return Booking{b.value(0).toString(), b.value(1).toString(), b.value(2).toString()};
}

void setDone(ado::Connection& shop, qint64 bill, const QString& act) {
    shop.Execute(QStringLiteral("update kc_booking set done=1 where TradeID=? and act=?"), {bill, act});
}

// Takes a confirmation's shop side back in one transaction: stock, log rows and
// the booking. Nothing when the booking is gone or done meanwhile.
void undoConfirmation(ado::Connection& shop, qint64 bill) {
    ado::Transaction tx(shop);
    if (shop.Execute(QStringLiteral("delete from kc_booking where TradeID=? and act=? and done=0"), {bill, kConfirmAct}) != 1) return;
    const ado::Rows lines = shop.Select(QStringLiteral("select SpecID, kcchange, logid from kc_booking_line where TradeID=? and ") + kBooked, {bill});
    for (const QVariantList& l : lines.rows) {
        shop.Execute(QStringLiteral("update G_Goods_GoodsSpec set kc = isnull(kc, 0) - ? where SpecID=?"), {l.value(1), l.value(0)});
        shop.Execute(QStringLiteral("delete from kcfh_log where id=?"), {l.value(2)});
    }
    shop.Execute(QStringLiteral("delete from kc_booking_line where TradeID=? and ") + kBooked, {bill});
    tx.commit();
}

struct Finished {
    bool marked = false;   // the server holds the bill's mark now
    QString toKind;
    int lines = 0;
};

// The server's side of a confirmation the shop has booked: the bill's kind and its
// lines' received counts as booked, in one server transaction that applies only
// to the bill still in the kind the booking took it from. A bill in the done kind
// already is taken as marked by this booking when `fresh` is false (a stop came
// between the mark and `done`); a bill in any other state (or, fresh, taken
// meanwhile) gets the shop side taken back.
Finished finishConfirmation(ado::Connection& server, ado::Connection& shop, qint64 bill, bool fresh) {
    Finished f;
    const std::optional<Booking> b = openBooking(shop, bill, kConfirmAct);
    if (!b) return f;
    const ado::Rows lines =
        shop.Select(QStringLiteral("select RecID, qty from kc_booking_line where TradeID=? and ") + kBooked + QStringLiteral(" order by id"), {bill});
    bool marked = false;
    try {
        ado::Transaction tx(server);
        if (server.Execute(QStringLiteral("update G_Trade_TradeList set ptype=? where TradeID=? and ptype=?"), {b->toKind, bill, b->fromKind}) == 1) {
            for (const QVariantList& l : lines.rows)
                server.Execute(QStringLiteral("update G_Trade_GoodsList set rkcount=? where RecID=? and TradeID=?"), {l.value(1), l.value(0), bill});
            tx.commit();
            marked = true;
        } else if (!fresh) {
            marked = server.Scalar(QStringLiteral("select ptype from G_Trade_TradeList where TradeID=?"), {bill}).toString() == b->toKind;
        }
    } catch (...) {
        // the server cannot be written now: a fresh booking is taken back, an
        // older one waits for the next opening
        if (fresh) {
            try {
                undoConfirmation(shop, bill);
            } catch (...) {
            }
        }
        throw;
    }
    if (!marked) {
        undoConfirmation(shop, bill);
        return f;
    }
    setDone(shop, bill, kConfirmAct);
    f.marked = true;
    f.toKind = b->toKind;
    f.lines = int(lines.rows.size());
    return f;
}

// The log rows of a stored bill, from its lines, in one shop transaction that also
// marks the booking done and forgets the lines it carried; nothing when another
// run wrote them.
void writeSubmitLog(ado::Connection& server, ado::Connection& shop, qint64 bill, const QString& kind, const QString& orderNo,
                    const QString& user) {
    const ado::Rows rows =
        server.Select(QStringLiteral("select GoodsID, SpecID, SellCount from G_Trade_GoodsList where TradeID=? order by RecID"), {bill});
    const QString dingdanhao = QLatin1Char('[') + kind + QLatin1Char(']') + orderNo;
    ado::Transaction tx(shop);
    shop.Execute(QStringLiteral("delete from kc_booking_line where TradeID=? and ") + kCarried, {bill});
    if (shop.Execute(QStringLiteral("update kc_booking set done=1 where TradeID=? and act=? and done=0"), {bill, kSubmitAct}) != 1 &&
        shop.Execute(QStringLiteral("insert into kc_booking (TradeID, act, tokind, fhren, done) select ?, ?, ?, ?, 1 "
                                    "where not exists (select 1 from kc_booking where TradeID=? and act=?)"),
                     {bill, kSubmitAct, kind, user, bill, kSubmitAct}) != 1) {
        tx.commit();
        return;
    }
    for (const QVariantList& r : rows.rows) {
        const qint64 goods = r.value(0).toLongLong(), variantKey = r.value(1).toLongLong();
        appendLog(shop, dingdanhao, goods, variantKey, r.value(2).toLongLong(), goodsNo(shop, goods).value_or(QString(QLatin1String(""))),
                  variantName(shop, variantKey).value_or(QString(QLatin1String(""))), kind, user);
    }
    tx.commit();
}

// The open intent of a "提交" under `bill` goes, with the record of its lines (the
// lines themselves stay).
void forgetSubmit(ado::Connection& shop, qint64 bill, const QString& act) {
    ado::Transaction tx(shop);
    shop.Execute(QStringLiteral("delete from kc_booking_line where TradeID=? and ") + kCarried, {bill});
    shop.Execute(QStringLiteral("delete from kc_booking where TradeID=? and act=? and done=0"), {bill, act});
    tx.commit();
}

// The same where a failure must not stop the caller: one left over goes at the
// next opening (with no header, it removes the lines it carried).
void dropSubmitIntent(ado::Connection& shop, qint64 bill, const QString& act) {
    try {
        forgetSubmit(shop, bill, act);
    } catch (...) {   // left for the next opening
    }
}

// A "提交" stopped after its intent: with the header stored (it holds the lines),
// the log is written (a kind without log rows only forgets the intent); without
// it, the lines the intent carried go with it, so no lines stay under a number
// without header. Only those lines: others under the same number belong to
// windows still open (here or in another program); a line a header holds by now
// is a stored bill's and stays.
void finishSubmit(ado::Connection& server, ado::Connection& shop, qint64 bill) {
    for (const QString& act : {kSubmitAct, kStoreAct}) {
        const std::optional<Booking> b = openBooking(shop, bill, act);
        if (!b) continue;
        const ado::Rows head = server.Select(QStringLiteral("select ptype, TradeNO2 from G_Trade_TradeList where TradeID=?"), {bill});
        if (!head.rows.empty()) {
            if (act == kSubmitAct)
                writeSubmitLog(server, shop, bill, head.rows.front().value(0).toString(), head.rows.front().value(1).toString(), b->user);
            else
                forgetSubmit(shop, bill, act);
            continue;
        }
        const ado::Rows carried =
            shop.Select(QStringLiteral("select RecID from kc_booking_line where TradeID=? and ") + kCarried + QStringLiteral(" order by id"), {bill});
        if (!carried.rows.empty()) {
            ado::Transaction tx(server);
            for (const QVariantList& r : carried.rows)
                server.Execute(QStringLiteral("delete from G_Trade_GoodsList where RecID=? and TradeID not in (select TradeID from G_Trade_TradeList)"),
                               {r.value(0)});
            tx.commit();
        }
        forgetSubmit(shop, bill, act);
    }
}

// The intent of a "提交" under `key`, before the header: the lines it carries,
// so that a stop before the header leaves them to be removed, and not to stay
// under a number no header holds. No header holds the key (freeKey), so a
// booking under it is stale.
void recordSubmit(ado::Connection& shop, qint64 key, const QString& act, const QString& kind, const QString& user, const QList<qint64>& recs) {
    ado::Transaction tx(shop);
    shop.Execute(QStringLiteral("delete from kc_booking_line where TradeID=? and ") + kCarried, {key});
    shop.Execute(QStringLiteral("delete from kc_booking where TradeID=? and act in (?, ?)"), {key, kSubmitAct, kStoreAct});
    shop.Execute(QStringLiteral("insert into kc_booking (TradeID, act, tokind, fhren, done) values (?, ?, ?, ?, 0)"), {key, act, kind, user});
    for (qint64 rec : recs) shop.Execute(QStringLiteral("insert into kc_booking_line (TradeID, RecID) values (?, ?)"), {key, rec});
    tx.commit();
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
    const QString kind = h.kind.trimmed();
    const QString act = withLog ? kSubmitAct : kStoreAct;
    qint64 key = lines.freeKey(lines.key());
    for (;;) {
        // the intent with its lines first, then the lines' key and the header in one
        // server transaction: a stop leaves the lines under the header, or recorded
        // for the next opening to remove
        recordSubmit(shop, key, act, kind, user, lines.ownLines());
        qint64 free = key;
        try {
            ado::Transaction tx(server);
            free = lines.freeKey(key);
            if (free == key) {
                if (key != lines.key()) lines.moveLines(key);
                server.Execute(
                    QStringLiteral("insert into G_Trade_TradeList (TradeID, TradeType, ptype, TradeStatus, issd, customerremark, chargetype, "
                                   "accountid, WareHouseID, PostID, PrintExpress, ispeihuo, RegTime, TradeNO, TradeNO2, TradeNick, sndto, tel, "
                                   "Province, City, Town, adr) values (?, ?, ?, 5, ?, ?, ?, 1013, 1002, ?, 0, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {key, kBillType, kind, QStringLiteral("手工建单"), QStringLiteral("手工建单(纯手工)：本店订单"), QStringLiteral("担保交易"),
                     QString(QLatin1String("")), core::nowStamp(), newTradeNo(), h.orderNo.trimmed(), h.supplier.trimmed(), h.contact.trimmed(),
                     h.tel.trimmed(), h.province.trimmed(), h.city.trimmed(), h.town.trimmed(), h.adr.trimmed()});
                tx.commit();
            }
        } catch (...) {
            // the window keeps its lines: no intent may claim them
            dropSubmitIntent(shop, key, act);
            throw;
        }
        if (free == key) break;
        // another window stored a bill or lines under the number meanwhile
        dropSubmitIntent(shop, key, act);
        key = free;
    }
    lines.setKey(key);
    lines.keepLines();
    if (!withLog) {
        // the header holds the lines: an intent left by a failure here is only forgotten later
        dropSubmitIntent(shop, key, act);
        return key;
    }
    try {
        writeSubmitLog(server, shop, key, kind, h.orderNo.trimmed(), user);
    } catch (...) {
        // the bill is not stored without its log: its lines stay open under the window
        server.Execute(QStringLiteral("delete from G_Trade_TradeList where TradeID=?"), {key});
        dropSubmitIntent(shop, key, act);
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
    // a booking of this bill that a stop left without its mark: this click finishes it
    if (const Finished f = finishConfirmation(server, shop, bill, false); f.marked) {
        c.outcome = Outcome::Booked;
        c.doneKind = f.toKind;
        c.lines = f.lines;
        return c;
    }
    const ado::Rows head = server.Select(QStringLiteral("select ptype from G_Trade_TradeList where TradeID=?"), {bill});
    if (head.rows.empty()) return c;
    const QString stored = head.rows.front().value(0).toString();
    int sign = 1;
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
    const ado::Rows lines = server.Select(
        QStringLiteral("select RecID, GoodsID, SpecID, SellCount - isnull(nocgcount, 0) from G_Trade_GoodsList where TradeID=? order by RecID"), {bill});
    {
        // the shop side first, keyed by the bill: only one booking of a bill gets past the claim
        const QString kind = kindText.trimmed();
        const QString dingdanhao = QLatin1Char('[') + kind + QLatin1Char(']') + orderNo.trimmed();
        const bool out = booker == Booker::Warehouse && kind.contains(QStringLiteral("出"));
        const QString shopname = kind + (out ? QStringLiteral("=> 出库操作！") : QStringLiteral("=> 入库操作！"));
        ado::Transaction tx(shop);
        // a finished booking of a bill that reads unconfirmed again (set back elsewhere) is history
        shop.Execute(QStringLiteral("delete from kc_booking_line where TradeID=? and ") + kBooked +
                         QStringLiteral(" and exists (select 1 from kc_booking where TradeID=? and act=? and done=1)"),
                     {bill, bill, kConfirmAct});
        shop.Execute(QStringLiteral("delete from kc_booking where TradeID=? and act=? and done=1"), {bill, kConfirmAct});
        if (shop.Execute(QStringLiteral("insert into kc_booking (TradeID, act, fromkind, tokind, fhren, done) select ?, ?, ?, ?, ?, 0 "
                                        "where not exists (select 1 from kc_booking where TradeID=? and act=?)"),
                         {bill, kConfirmAct, stored, c.doneKind, user, bill, kConfirmAct}) != 1) {
            c.outcome = Outcome::AlreadyConfirmed;
            c.doneKind.clear();
            return c;
        }
        for (const QVariantList& l : lines.rows) {
            const qint64 rec = l.value(0).toLongLong(), goods = l.value(1).toLongLong(), variantKey = l.value(2).toLongLong(),
                         received = l.value(3).toLongLong();
            shop.Execute(QStringLiteral("update G_Goods_GoodsSpec set kc = isnull(kc, 0) + ? where SpecID=?"), {sign * received, variantKey});
            appendLog(shop, dingdanhao, goods, variantKey, received, orNull(goodsNo(shop, goods)), orNull(variantName(shop, variantKey)), shopname, user);
            const QVariant logId = shop.Scalar(QStringLiteral("select @@identity"));
            shop.Execute(QStringLiteral("insert into kc_booking_line (TradeID, RecID, SpecID, qty, kcchange, logid) values (?, ?, ?, ?, ?, ?)"),
                         {bill, rec, variantKey, received, sign * received, logId});
        }
        tx.commit();
    }
    // the server's mark last; a bill taken meanwhile (another shop, the outside ERP)
    // gets its shop side taken back
    const Finished f = finishConfirmation(server, shop, bill, true);
    if (!f.marked) {
        c.outcome = Outcome::AlreadyConfirmed;
        c.doneKind.clear();
        return c;
    }
    c.outcome = Outcome::Booked;
    c.lines = int(lines.rows.size());
    return c;
}

void finishBooking(ado::Connection& server, ado::Connection& shop, qint64 bill) {
    finishConfirmation(server, shop, bill, false);
    finishSubmit(server, shop, bill);
}

void finishBookings(ado::Connection& server, ado::Connection& shop) {
    const ado::Rows open = shop.Select(QStringLiteral("select TradeID from kc_booking where done=0 order by TradeID"));
    qint64 last = 0;
    for (const QVariantList& r : open.rows) {
        const qint64 bill = r.value(0).toLongLong();
        if (bill == last) continue;
        last = bill;
        finishBooking(server, shop, bill);
    }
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

namespace {
const bool g_finishAtSignIn = core::registerFinishStep(QStringLiteral("stock bookings"), [](core::Session& s) {
    if (s.ServerConn.IsOpen() && s.ShopConn.IsOpen()) finishBookings(s.ServerConn, s.ShopConn);
});
} // namespace

} // namespace stock

/*
 * Settles exchange and return orders once the warehouse has scanned the returned parcel. Each of
 * the three steps selects candidate orders under its rule, then handles them one by one in a
 * transaction, reading each order again first. The exchange step matches scans in thh to the
 * order's return details and either releases the child order or parks it for missing freight. The
 * top-up step picks up parked children when a freight order appears, and the re-check step only
 * records that a return has arrived. The steps are registered through setLaterStep.
 */
#include "orders/import/routing_after_sales.h"
#include "orders/import/routing_rules.h"
#include "core/amount.h"
#include "core/helpers.h"
#include "core/sql_bound.h"
#include "core/ui/pause.h"

#include <QDate>
#include <QDateTime>
#include <cmath>
#include <optional>
#include <vector>

namespace routing {

namespace after_sales {

// Brings a database time to one text form so it can be compared in SQL. Null gives an empty text,
// which the callers treat as "no order time" and stop on. "2024/3/5 9:07:00" becomes "2024-03-05
// 09:07:00", and a bare date gets 00:00:00. A text that fits no format comes back trimmed but
// otherwise unchanged.
QString timeText(const QVariant& v) {
    static const QString out = QStringLiteral("yyyy-MM-dd HH:mm:ss");
    if (v.isNull() || !v.isValid()) return {};
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().toString(out);
    const QString s = v.toString().trimmed();
    for (const char* f : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm:ss.zzz", "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-ddTHH:mm:ss.zzz",
                          "yyyy-MM-dd H:mm:ss", "yyyy/M/d H:mm:ss", "yyyy-MM-dd HH:mm", "yyyy-MM-dd", "yyyy/M/d"}) {
        QDateTime d = QDateTime::fromString(s, QString::fromLatin1(f));
        if (d.isValid()) return d.toString(out);
    }
    return s;
}

// The freight orders' totals are summed exactly; the rule compares cents.
bool freightPaid(const core::Amount& sum) { return sum.rounded(2) > core::Amount::fromUnits(49000); }

} // namespace after_sales

using namespace after_sales;

namespace {

const QString kOrders = QStringLiteral("update G_Trade_TradeList set ");
const QString kPre = QStringLiteral("预");

ado::Bound like(const QString& col, const QString& x) { return col + QStringLiteral(" like ") + sql::contains(x); }
ado::Bound notLike(const QString& col, const QString& x) { return col + QStringLiteral(" not like ") + sql::contains(x); }
// An order counts as void when 废 stands in its type or its status. A NULL in either column also
// fails the test, because NOT LIKE on NULL is not true in SQL.
ado::Bound notVoid() {
    return notLike(QStringLiteral("ptype"), QStringLiteral("废")) + QStringLiteral(" and ") + notLike(QStringLiteral("issd"), QStringLiteral("废"));
}
QString id(qint64 v) { return QString::number(v); }
ado::Bound tradeIs(qint64 v) { return ado::Bound(QStringLiteral("TradeID=?"), {v}); }

// The rows are returned as a complete list, so callers can update the same tables while looping
// over it.
std::vector<QVariantList> rowsOf(ado::Connection& c, const ado::Bound& statement) {
    ado::Recordset rs(statement, c);
    return rs.rows();
}
QString str(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// The day window of rule 21 (also the re-check's): orders whose calendar day is
// at most n days before today, as DATEDIFF(day, RegTime, now) <= n counts, written
// as a lower bound so the status index serves the selection.
ado::Bound dayWindow(ado::Connection& c) {
    // With n = 3 on 10 May the bound is 7 May 00:00:00. An empty, fractional or non-numeric rule
    // value throws instead of silently widening or narrowing the selection. The limit on the size
    // also keeps the cast to qint64 in range.
    const QString raw = str(ruleValue(c, 21, "n")).trimmed();
    bool ok = false;
    const double n = raw.toDouble(&ok);
    if (!ok || std::floor(n) != n || std::fabs(n) > 100000)
        throw ado::Error(QStringLiteral("规则21 的天数不是整数：") + raw);
    const QString from = QDate::currentDate().addDays(-qint64(n)).toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00");
    return QStringLiteral("RegTime>=") + sql::value(from);
}

// The order's customer as the log rows show it.
struct Customer {
    QString nick, line;
};
// Reads seven columns by position, so `first` must be the index where kCustomerColumns begins in
// the caller's select: 6 in exchangeOne, 2 in recheckOne. Adding a column before them means
// changing that index.
Customer customerOf(const QVariantList& r, int first) {
    // columns from `first`: TradeNick, sndto, tel, Province, City, Town, adr
    Customer c;
    c.nick = str(r[first]);
    c.line = QStringLiteral(" 旺旺：") + c.nick + QStringLiteral(" &nbsp;&nbsp;姓名：") + str(r[first + 1]) + QStringLiteral("&nbsp;&nbsp;电话：") +
             str(r[first + 2]) + QStringLiteral(" &nbsp;&nbsp;地址：") + str(r[first + 3]) + str(r[first + 4]) + str(r[first + 5]) +
             str(r[first + 6]);
    return c;
}
const QString kCustomerColumns = QStringLiteral("TradeNick, sndto, tel, Province, City, Town, adr");

void addLog(Pass& p, qint64 tradeId, const QString& ptxt0, const QString& ptxt, const QString& douser) {
    p.shop.Execute(QStringLiteral("insert into gdtxt (pid, ptxt0, ptxt, pdate, douser) values (?,?,?,?,?)"),
                   {tradeId, ptxt0, ptxt, core::nowStamp(), douser});
}
// The short form stores one text in both text columns under the user of the pass. The top-up step
// uses the long form where the two texts differ or the entry is signed with kServerMarker.
void addLog(Pass& p, qint64 tradeId, const QString& text) { addLog(p, tradeId, text, text, p.userId); }

void setIssd(Pass& p, const ado::Bound& where, const QString& issd) {
    ado::execute(p.shop, kOrders + QStringLiteral("issd=") + sql::value(issd) + QStringLiteral(" where ") + where);
}

// A marked scan no longer appears in openScans, so it cannot settle another order later. The mark
// is made in the order's transaction and so stands or falls with the order's other changes.
void markScanned(Pass& p, qint64 scanId) {
    p.shop.Execute(QStringLiteral("update thh set isok='ok' where id=?"), {scanId});
}

// Unmatched scans since the order time: id, dh, wldh, ren.
std::vector<QVariantList> openScans(Pass& p, const QString& orderTime) {
    return rowsOf(p.shop, ado::Bound(QStringLiteral("select id, dh, wldh, ren from thh where isok='no' and datea>? order by id"), {orderTime}));
}

// A scanned waybill belongs to the order when it is longer than 9 characters and
// stands in the upper-cased return details (the scan itself is taken as stored).
bool belongs(const QString& waybill, const QString& upperDetails) {
    return waybill.size() > 9 && upperDetails.contains(waybill, Qt::CaseSensitive);
}

// The freight orders of a buyer since an order time, first by TradeID.
struct Freight {
    std::vector<qint64> ids;
    QString firstTradeNo2;
    core::Amount sum;
    bool empty() const { return ids.empty(); }
};
// Collects the buyer's orders of type 运费单 registered strictly after the given time. The order by
// TradeID decides whose TradeNO2 is kept, which useFreight then hands to the child. A NULL total
// counts as zero.
Freight freightOrders(Pass& p, const QString& nick, const QString& orderTime) {
    Freight f;
    // Without a buyer nick no freight order can be told to be his; matching the
    // empty nick would spend (and delete) other buyers' freight orders.
    if (nick.trimmed().isEmpty()) return f;
    const auto rows = rowsOf(p.shop, QStringLiteral("select TradeID, TradeNO2, isnull(alltotal,0) from G_Trade_TradeList where RegTime>") +
                                         sql::value(orderTime) + QStringLiteral(" and ") + like(QStringLiteral("ptype"), QStringLiteral("运费单")) +
                                         QStringLiteral(" and TradeNick=") + sql::value(nick) + QStringLiteral(" order by TradeID"));
    for (const auto& r : rows) {
        f.ids.push_back(r[0].toLongLong());
        if (f.ids.size() == 1) f.firstTradeNo2 = str(r[1]);
        f.sum += core::amountOrZero(r[2]);
    }
    return f;
}

// The freight has paid for the exchange: its marketplace order now belongs to
// the child, and the freight orders go. Their lines stay: the outside ERP owns them.
void useFreight(Pass& p, const Freight& f, qint64 childId) {
    // An empty number would hand every marketplace row without one to the child.
    if (!f.firstTradeNo2.trimmed().isEmpty())
        p.shop.Execute(QStringLiteral("update G_API_TradeList set TradeID=?, curStatus=4, SynStatus=0 where TradeNO=?"),
                       {childId, f.firstTradeNo2});
    // Needs at least one freight order, since an empty list would produce "in ()", which is not
    // valid SQL; both callers test empty() first. Ids 7 and 9 give "7,9". All the orders are
    // deleted, but only the first one's marketplace number moves to the child.
    QString list;
    for (qint64 t : f.ids) list += (list.isEmpty() ? QString() : QStringLiteral(",")) + id(t);
    p.shop.Execute(QStringLiteral("delete from G_Trade_TradeList where TradeID in (") + list + QLatin1Char(')'));
}

// Touches the rows already tied to the child. The freight's own marketplace row joins them only in
// useFreight, which sets the same two status columns itself.
void releaseMarketplaceRows(Pass& p, qint64 childId) {
    p.shop.Execute(QStringLiteral("update G_API_TradeList set curStatus=4, SynStatus=0 where TradeID=?"), {childId});
}

QString dropPre(QString s) { return s.remove(kPre); }

// ---- exchange orders ----

const QString kScanNote = QStringLiteral("[退货物流单号：%1]");

QString exchangeLog(const QString& head, const QString& scan, const QString& ren, const QString& customerLine) {
    return QStringLiteral("<font color='#FF0000' >") + head + QStringLiteral("</font>  物流单：") + scan +
           QStringLiteral("  <font color='#FF0000' >仓库已登记</font>") + ren + QStringLiteral("<br>") + QString(64, QLatin1Char('=')) +
           QStringLiteral("<br> 反检测的客户信息为：") + customerLine;
}

void exchangeOne(Pass& p, qint64 tradeId, const ado::Bound& selection) {
    ado::Connection& c = p.shop;
    // Read afresh: other windows may have changed the order during the last pause.
    const auto rows = rowsOf(c, QStringLiteral("select TradeID, RegTime, ispeihuo, issd, ptype, thhmesssage, ") + kCustomerColumns +
                                    QStringLiteral(" from G_Trade_TradeList where ") + tradeIs(tradeId) + QStringLiteral(" and ") + selection);
    // Nothing comes back when the order has left the selection since the ids were listed, for
    // example because another window changed its status. It is then skipped without a log entry.
    if (rows.empty()) return;
    const QVariantList& o = rows.front();
    const QString orderTime = timeText(o[1]);
    // For an order awaiting exchange, ispeihuo holds the TradeID of its child order; exchangeStep
    // selects only values above zero.
    const qint64 childId = o[2].toLongLong();
    const QString issd = str(o[3]), ptype = str(o[4]);
    const QString details = str(o[5]).toUpper();
    const Customer who = customerOf(o, 6);
    if (orderTime.isEmpty()) return;

    const ado::Bound childWhere = tradeIs(childId);
    const ado::Bound exchangedWhere = tradeIs(tradeId);
    // Checked before any scan is marked, so the scans stay open for a later pass if the child is
    // missing. The loop below also relies on it: child.front() needs a row.
    if (ado::scalar(c, QStringLiteral("select count(*) from G_Trade_TradeList where ") + childWhere).toInt() == 0) {
        p.logLine(QStringLiteral("->换货订单 %1 的售后子单 %2 不存在，未处理").arg(tradeId).arg(childId));
        return;
    }

    bool settled = false;
    for (const auto& s : openScans(p, orderTime)) {
        // Some scans carry the separator " | ". "1234567890 | " becomes "1234567890", which passes
        // the length test in belongs() and can be found in the details.
        const QString scan = str(s[1]).remove(QStringLiteral(" | "));
        if (!belongs(scan, details)) continue;
        markScanned(p, s[0].toLongLong());
        // A second scan of the same parcel finds the exchange settled by the first:
        // handling it again would pull a released child back (its freight orders
        // are gone by then) and reopen a finished exchange.
        if (settled) continue;
        settled = true;
        const QString ren = str(s[3]);
        const QString note = kScanNote.arg(scan);
        auto logBoth = [&](const QString& childHead, const QString& exchangedHead) {
            addLog(p, childId, exchangeLog(childHead, scan, ren, who.line));
            addLog(p, tradeId, exchangeLog(exchangedHead, scan, ren, who.line));
        };

        const auto child = rowsOf(c, QStringLiteral("select isnull(ptype,''), isnull(customerremark,'') from G_Trade_TradeList where ") + childWhere);
        const QString childPtype = str(child.front()[0]), childRemark = str(child.front()[1]);

        const Freight freight = freightOrders(p, who.nick, orderTime);
        // Freight is covered either by a freight order or by a word in the exchanged order itself:
        // 已付 in its status, or one of the four words in its type. The amount plays no part yet; it
        // is tested below.
        bool covered = !freight.empty() || issd.contains(QStringLiteral("已付"));
        for (const char* w : {"质量问题", "发错货", "商家承担", "已付"}) covered = covered || ptype.contains(QString::fromUtf8(w));

        if (!covered) {
            // Parks the child with TradeStatus 0 and the status kNoFreight, two of the conditions
            // freightTopUpStep selects on. Changing either value here would stop that step from
            // finding the child once the buyer pays.
            ado::execute(c, kOrders + ado::Bound(QStringLiteral("TradeStatus=0, issd=?, thdh=?, customerremark=? where "),
                                                 {kNoFreight, scan, QString(childRemark + note)}) +
                                childWhere);
            setIssd(p, exchangedWhere, QStringLiteral("退货已收到,反处理失败!无运费"));
            logBoth(QStringLiteral("[换货失败！无运费]"), QStringLiteral("[退货已收到,反向处理换货失败!无运费]"));
            continue;
        }

        // Release the child into the print area.
        ado::Bound set(QStringLiteral("ptype=?, thdh=?"), {dropPre(childPtype), scan});
        // Tests childPtype, not the new type, because dropPre has already removed 预 there. Only
        // such a child gets the current time as its RegTime; other children keep theirs.
        if (childPtype.contains(kPre)) set += QStringLiteral(", RegTime=") + sql::value(core::nowStamp());
        const QString released = dropPre(childRemark) + note;
        // Without freight orders the exchange was covered by a word alone, so there is no sum to
        // compare. If freight orders exist their sum must pass freightPaid, even when a word also
        // covered the exchange.
        const bool enough = freight.empty() || freightPaid(freight.sum);
        if (enough)
            set += ado::Bound(QStringLiteral(", customerremark=?, issd=?, TradeStatus=5"), {released, QStringLiteral("订单正常，准备发货中。。。")});
        else   // the freight paid too little: the child goes back, with the waybill noted twice
            set += ado::Bound(QStringLiteral(", customerremark=?, issd=?, TradeStatus=0"), {QString(released + note), QStringLiteral("换货失败！运费不够")});
        ado::execute(c, kOrders + set + QStringLiteral(" where ") + childWhere);
        releaseMarketplaceRows(p, childId);

        if (!enough) {
            setIssd(p, exchangedWhere, QStringLiteral("退货已收到,反处理失败!运费不够"));
            const QString head = QStringLiteral("[换货失败！反向处理换货失败! 运费不够]");
            logBoth(head, head);
            continue;
        }
        // Comes after the underpaid branch, so freight orders that paid too little are kept. Only
        // a released child uses them up.
        if (!freight.empty()) useFreight(p, freight, childId);
        setIssd(p, exchangedWhere, QStringLiteral("退货已收到,系统反处理,换货处理完成"));
        const QString head = QStringLiteral("[自动生成换货单]");
        logBoth(head, head);
    }
}

// ---- freight top-up ----

void topUpOne(Pass& p, qint64 childId, const ado::Bound& selection) {
    ado::Connection& c = p.shop;
    const auto rows = rowsOf(c, QStringLiteral("select TradeNick, isnull(ptype,''), isnull(customerremark,'') from G_Trade_TradeList where ") +
                                    tradeIs(childId) + QStringLiteral(" and ") + selection);
    if (rows.empty()) return;
    const QString nick = str(rows.front()[0]), ptype = str(rows.front()[1]), remark = str(rows.front()[2]);
    const ado::Bound exchangedWhere(QStringLiteral("ispeihuo=?"), {childId});
    // The link runs from the exchanged order to the child, so the order is found through ispeihuo.
    // If several point to the same child, the lowest TradeID supplies the order time and receives
    // the log entry, while setIssd below updates all of them.
    const auto ex = rowsOf(c, QStringLiteral("select top 1 TradeID, RegTime from G_Trade_TradeList where ") + exchangedWhere +
                                  QStringLiteral(" order by TradeID"));
    const QString orderTime = ex.empty() ? QString() : timeText(ex.front()[1]);
    if (orderTime.isEmpty()) {
        // Without its exchanged order the freight has no time to count from.
        p.logLine(QStringLiteral("->售后子单 %1 找不到换货订单，未处理").arg(childId));
        return;
    }
    const qint64 exchangedId = ex.front()[0].toLongLong();
    const ado::Bound childWhere = tradeIs(childId);

    const Freight freight = freightOrders(p, nick, orderTime);
    if (freight.empty()) return;   // stays parked until the buyer pays

    // The freight orders stay in the table here; only the success path below deletes them. Both
    // orders get the failure status and the same log text.
    if (!freightPaid(freight.sum)) {
        ado::execute(c, kOrders + ado::Bound(QStringLiteral("TradeStatus=0, issd=? where "), {QStringLiteral("换货失败！运费不够")}) + childWhere);
        setIssd(p, exchangedWhere, QStringLiteral("退货已收到,反处理处理失败!运费不够"));
        const QString text = QStringLiteral("<font color='#FF0000' >[运费补交失败！反向处理换货失败!运费不够]</font> ");
        addLog(p, childId, text);
        addLog(p, exchangedId, text);
        return;
    }

    // Unlike the release in exchangeOne, no waybill is written, because parking the child already
    // stored it in thdh and in the remark.
    ado::Bound set(QStringLiteral("ptype=?, customerremark=?, issd=?, TradeStatus=5"),
                   {dropPre(ptype), dropPre(remark), QStringLiteral("换货运费已补,准备发货中。。。")});
    if (ptype.contains(kPre)) set += QStringLiteral(", RegTime=") + sql::value(core::nowStamp());
    ado::execute(c, kOrders + set + QStringLiteral(" where ") + childWhere);
    setIssd(p, exchangedWhere, QStringLiteral("退货已收到,运费已补,换货处理完成"));
    const QString tag = QStringLiteral("<font color='#FF0000' >[自动生成换货单]</font>");
    addLog(p, exchangedId, tag + QStringLiteral(" 运费补交成功 换货处理成功 等待发货中。。。。"),
           tag + QStringLiteral("运费补交成功  换货处理成功 等待发货中。。。。"), kServerMarker);
    // Runs in the same transaction as the release above, so the freight orders cannot disappear
    // without the child moving on.
    useFreight(p, freight, childId);
    const QString childText = tag + QStringLiteral("运费补交成功 等待发货中。。。。");
    addLog(p, childId, childText, childText, kServerMarker);
}

// ---- return re-check ----

void recheckOne(Pass& p, qint64 tradeId, const ado::Bound& selection) {
    ado::Connection& c = p.shop;
    const auto rows = rowsOf(c, QStringLiteral("select RegTime, thhmesssage, ") + kCustomerColumns +
                                    QStringLiteral(" from G_Trade_TradeList where ") + tradeIs(tradeId) + QStringLiteral(" and ") + selection);
    if (rows.empty()) return;
    const QString orderTime = timeText(rows.front()[0]);
    const QString details = str(rows.front()[1]).toUpper();
    const Customer who = customerOf(rows.front(), 2);
    if (orderTime.isEmpty()) return;
    // Matches on wldh, whereas exchangeOne uses dh. Each matching scan is marked and logged
    // separately, so two scans of one return give two log entries, while the status is simply set
    // again to the same text.
    for (const auto& s : openScans(p, orderTime)) {
        const QString waybill = str(s[2]);
        if (!belongs(waybill, details)) continue;
        markScanned(p, s[0].toLongLong());
        setIssd(p, tradeIs(tradeId), QStringLiteral("退货已收到,等待处理!"));
        addLog(p, tradeId,
               QStringLiteral("<font color='#FF0000' >[退货已收到,等待处理]</font>[智能分单系统自动反检测]  物流单：") + waybill +
                   QStringLiteral("  <font color='#FF0000' >仓库已登记</font>") + str(s[3]) + QStringLiteral("<br>") +
                   QString(66, QLatin1Char('=')) + QStringLiteral("<br> 反检测的客户信息为：") + who.line);
    }
}

std::vector<qint64> idsOf(ado::Connection& c, const ado::Bound& statement) {
    std::vector<qint64> out;
    for (const auto& r : rowsOf(c, statement)) out.push_back(r[0].toLongLong());
    return out;
}

} // namespace

void exchangeStep(Pass& p) {
    ado::Connection& c = p.shop;
    if (ruleOn(c, 21)) {
        p.logLine(QStringLiteral("->换货单生成功能被启动..."));
        p.stepPause();
        p.logLine(QStringLiteral("->任务较多请销等。。。"));
        // The type must contain 换货 but not 退货, which keeps these orders apart from those of
        // returnRecheckStep. The two accepted statuses stand in brackets, since "or" binds more
        // weakly than "and" and would otherwise let in orders that fail the other conditions. The
        // same selection is reused when each order is read again.
        const ado::Bound selection =
            QStringLiteral("TradeStatus=11 and ispeihuo>0 and ") + like(QStringLiteral("ptype"), QStringLiteral("换货")) + QStringLiteral(" and ") +
            notLike(QStringLiteral("ptype"), QStringLiteral("退货")) + QStringLiteral(" and (") + like(QStringLiteral("issd"), kExchangeWaiting) +
            QStringLiteral(" or ") + like(QStringLiteral("issd"), kReturnedWithNote) + QStringLiteral(") and ") + notVoid() +
            QStringLiteral(" and shopid in (") + shopIds(ruleText(c, 21, "shopid"), QStringLiteral("规则21")) + QStringLiteral(") and ") +
            dayWindow(c);
        for (qint64 t : idsOf(c, QStringLiteral("select TradeID from G_Trade_TradeList where ") + selection + QStringLiteral(" order by RegTime, TradeID"))) {
            {
                // One transaction per order, so a failure leaves the orders committed before it
                // intact. The inner block ends the transaction before the pause, because other
                // windows can work on the same tables during it and their statements must not join
                // it.
                ado::Transaction tx(c);
                exchangeOne(p, t, selection);
                tx.commit();
            }
            ui::pause(100);
        }
    }
    p.logLine(QStringLiteral("->自动生成换货单已完成..."));
    p.stepPause();
}

void freightTopUpStep(Pass& p) {
    ado::Connection& c = p.shop;
    const QString shopList = ruleText(c, 20, "shopid");
    if (!ruleOn(c, 20)) return;
    // Takes children that still have the missing-freight status and whose PostID is empty, NULL or
    // contains 问题单. A child with any other PostID is left alone.
    const ado::Bound selection = QStringLiteral("TradeStatus=0 and ") + like(QStringLiteral("issd"), kNoFreight) +
                              QStringLiteral(" and (isnull(PostID,'')='' or ") + like(QStringLiteral("PostID"), QStringLiteral("问题单")) +
                              QStringLiteral(") and shopid in (") + shopIds(shopList, QStringLiteral("规则20")) + QStringLiteral(")");
    for (qint64 t : idsOf(c, QStringLiteral("select TradeID from G_Trade_TradeList where ") + selection + QStringLiteral(" order by RegTime, TradeID"))) {
        ado::Transaction tx(c);
        topUpOne(p, t, selection);
        tx.commit();
    }
}

void returnRecheckStep(Pass& p) {
    ado::Connection& c = p.shop;
    if (!ruleOn(c, 26)) return;
    // The window comes from rule 21 even though the switch and the shops come from rule 26.
    // Changing the days of rule 21 therefore shifts this step too, and an invalid value there
    // stops it.
    const ado::Bound window = dayWindow(c);
    const ado::Bound selection = QStringLiteral("TradeStatus=11 and ") + like(QStringLiteral("ptype"), QStringLiteral("退货")) +
                              QStringLiteral(" and ") + like(QStringLiteral("issd"), kReturnWaiting) + QStringLiteral(" and ") + notVoid() +
                              QStringLiteral(" and shopid in (") + shopIds(ruleText(c, 26, "shopid"), QStringLiteral("规则26")) +
                              QStringLiteral(") and ") + window;
    for (qint64 t : idsOf(c, QStringLiteral("select TradeID from G_Trade_TradeList where ") + selection + QStringLiteral(" order by RegTime, TradeID"))) {
        {
            ado::Transaction tx(c);
            recheckOne(p, t, selection);
            tx.commit();
        }
        ui::pause(50);
    }
}

// Called from the initialiser of a global below, so it runs during static initialisation, before
// main in a normally linked program. setLaterStep must therefore work that early; only function
// addresses are passed to it.
void installAfterSalesSteps() {
    setLaterStep(LaterStep::Exchange, exchangeStep);
    setLaterStep(LaterStep::FreightTopUp, freightTopUpStep);
    setLaterStep(LaterStep::ReturnRecheck, returnRecheckStep);
}

namespace {
// Every program that links the library runs the after-sales steps in its passes.
const bool installed = (installAfterSalesSteps(), true);
} // namespace

} // namespace routing

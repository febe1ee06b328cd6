/*
 * Carries out the desk's batch actions on the store orders kept in xinyu: marking, purchase reset,
 * the two merges and the split of a batch's money, plus the reads behind the profit and pay rows.
 * An action opens a transaction, reads its orders into memory, writes from that snapshot and
 * commits last, so later steps still see values that earlier updates have replaced. An order's
 * lines are rows of the same table, tied to it by order number. Conditions are built as text with
 * `?` marks while a parameter list grows beside them, so text and values must be added in the same
 * order.
 */
#include "store_orders/sales_desk/desk_ops.h"
#include "core/helpers.h"
#include "core/rows.h"
#include "core/session.h"
#include "core/sql.h"
#include "platform/ado/ado.h"

#include <QDateTime>
#include <QHash>
#include <QSet>

namespace sales_desk {

namespace {

const QString kToShip = QStringLiteral("今天要发货的客户");
// mergeChecked binds this to the order itself, while the updates of the lines spell the same text
// inside their SQL; a change of wording has to reach both.
const QString kMergedAtype2 = QStringLiteral("合并采购完成，等发货!");
// the order kinds the desk lists and acts on
const QString kOrderKinds = QStringLiteral("worktype in ('今天要发货的客户','无货发客户','换货的客户','退货的客户')");

// Returned by reference so that a transaction opened by an action and the statements of the
// helpers it calls run on one connection.
ado::Connection& conn() { return core::session().ServerConn; }

// The merges write user into Delivery and Purchase; account and project are matched against
// zhangtao and xiangmu.
struct Scope {
    QString user, account, project;
};
Scope scope() {
    const core::Session& s = core::session();
    return {s.CurrentUserId, s.CurrentAccountSet, s.CurrentProject};
}
// "zhangtao=? and xiangmu=?" with the user's values.
QString inScope(QVariantList& params) {
    // Appends its two values at the moment of the call, so it must be called when everything bound
    // to an earlier `?` is already in params.
    const Scope sc = scope();
    params << sc.account << sc.project;
    return QStringLiteral("zhangtao=? and xiangmu=?");
}
// Two keys give "?,?" and add two values. An empty list gives an empty text, so an `in (...)`
// built from it needs at least one key.
QString placeholders(const QStringList& keys, QVariantList& params) {
    QStringList marks;
    for (const QString& k : keys) {
        marks << QStringLiteral("?");
        params << k;
    }
    return marks.join(QLatin1Char(','));
}

// Snapshot of the columns the actions need. The fields stand in the order of the select in
// readOrders, which fills them by position; a new column has to be added at the same place in
// both.
struct Order {
    QString key, number, pname, kehurealname, kdname, pro2, tel, fhdate;
    int xf = 0;
};
QList<Order> readOrders(const QString& where, const QVariantList& params) {
    // `where` is joined on as it stands and must bring a `?` for each value of params. There is no
    // order by, so the sequence of the result is up to the database. A null text column arrives as
    // an empty string, a null xf as 0.
    const ado::Rows r = conn().Select(
        QStringLiteral("select id_key, taobaodanhao, pname, kehurealname, kdname, pro2, tel, fhdate, xf from xinyu where ") + where, params);
    QList<Order> out;
    for (const QVariantList& v : r.rows)
        out << Order{v.value(0).toString(), v.value(1).toString(), v.value(2).toString(), v.value(3).toString(), v.value(4).toString(),
                     v.value(5).toString(), v.value(6).toString(), v.value(7).toString(), v.value(8).toInt()};
    return out;
}
// Live store orders of the user among the keys (in any of the desk's kinds).
QString checkedOrders(const QStringList& keys, QVariantList& params) {
    // Called before the return expression because placeholders also appends to params: account and
    // project have to precede the keys, as their marks do in the text.
    const QString s = inScope(params);
    return QStringLiteral("delf=0 and atype='门店客户' and ischild=0 and ") + kOrderKinds + QStringLiteral(" and ") + s +
           QStringLiteral(" and id_key in (") + placeholders(keys, params) + QStringLiteral(")");
}
// The checked keys without a live store order of the user among `live` (the
// checked orders as read), in their order.
QStringList goneOf(const QStringList& keys, const QList<Order>& live) {
    // Works on the keys as given, so a key passed twice and not found is listed twice.
    QSet<QString> found;
    for (const Order& o : live) found.insert(o.key);
    QStringList gone;
    for (const QString& k : keys)
        if (!found.contains(k)) gone << k;
    return gone;
}
// The condition on an order's lines: its number, in the user's scope.
QString linesOf(const Order& o, QVariantList& params) {
    // The lines are found by number, not by id_key. The number goes in first and the two scope
    // values follow, after whatever the caller has already bound for its set clause.
    params << o.number;
    return QStringLiteral("ischild=1 and taobaodanhao=? and ") + inScope(params);
}

// ---- the shared pieces of the merges ----
struct WayValues {
    // 1 marks spot stock, 0 the other two ways; ownEntry relies on it to tell which list an order
    // went to.
    int xf = 0;
    QString word, tel, buyer;   // note's way text, tel value, purchaser value
    // listValue is what the day's list is looked up by (column fh); listName is only the title
    // given to a new list.
    QString listValue, listName;
};
// With source S and buyer B, Stock gives xf 1, the fixed way text as tel and no buyer; DropShip
// gives xf 0, tel S, buyer B and a list named after S. None gives xf 0 with an empty tel and still
// files on the spot-stock list. ownEntry works back from the stored xf and tel to the list value,
// so a change here must be matched there.
WayValues wayValues(Way w, const QString& source, const QString& buyer, const QString& day) {
    switch (w) {
    case Way::Stock:
        return {1, QStringLiteral("现货现发方式"), QStringLiteral("现货现发方式"), QString(), QStringLiteral("现货现发"),
                QStringLiteral("现货现发") + day};
    case Way::DropShip:
        return {0, QStringLiteral("网货代发方式"), source, buyer, source, QStringLiteral("网货代发") + day};
    case Way::None: break;
    }
    return {0, QString(), QString(), QString(), QStringLiteral("现货现发"), QStringLiteral("现货现发") + day};
}

// A text that carries a batch id continues that batch; otherwise a new key starts one.
QString batchOf(const QString& text) {
    const std::optional<QString> id = batchIdOf(text);
    return id ? *id : core::NewRecordKey();
}

// Keeps one row for a source within the account and project. The batch is stored only when the row
// is created, so later batches from the same source leave it unchanged.
void addSourceRow(const QString& source, const QString& batch) {
    QVariantList p{source};
    const QString s = inScope(p);
    if (conn().Scalar(QStringLiteral("select count(*) from pstable where delf=0 and psid='合并采购' and atype='货源' and zip='进货货源' and "
                                     "pscr=? and ") + s, p).toInt() > 0)
        return;
    const Scope sc = scope();
    conn().Execute(QStringLiteral("insert into pstable (psid, atype, zip, pscr, zhangtao, xiangmu, moneyuser, id_key) "
                                  "values ('合并采购', '货源', '进货货源', ?, ?, ?, ?, ?)"),
                   {source, sc.account, sc.project, batch, core::NewRecordKey()});
}

// Counts the order once for every product of its list on the day's counter.
void countProducts(const Order& o, const QString& day, const QString& batch, bool withBatch) {
    // "0" is the list's empty value
    if (o.pro2.isEmpty() || o.pro2 == QStringLiteral("0")) return;
    const Scope sc = scope();
    // Each comma-separated part is counted on its own: with no counter yet, "7,7" inserts a row
    // with proid 1 and then raises it to 2.
    for (const QString& product : o.pro2.split(QLatin1Char(','))) {
        QVariantList p{product, day};
        const QString s = inScope(p);
        const QString where = QStringLiteral("delf=0 and f=1121 and price='配货' and pricename=? and SCPID=? and ") + s;
        const ado::Rows found = conn().Select(QStringLiteral("select top 1 ddan from pricetable where ") + where, p);
        if (found.rows.empty()) {
            // The first order of the day for a product opens the counter at 1, with its own key as
            // the start of ddan. SCPID holds the day and is part of the lookup above.
            conn().Execute(QStringLiteral("insert into pricetable (f, pricename, price, SCPID, proid, ddan, moneyuser, zhangtao, xiangmu, "
                                          "id_key, updatetime) values (1121, ?, '配货', ?, 1, ?, ?, ?, ?, ?, ?)"),
                           QVariantList{product, day, o.key, withBatch ? batch : QString(), sc.account, sc.project,
                                        core::NewRecordKey(), core::nowStamp()});
            continue;
        }
        // The marks of the set clause come before those of the condition, so the stamp and the new
        // key list go first and the lookup's values are appended after them.
        QVariantList u{core::nowStamp(), keys::appended(found.rows.front().value(0).toString(), o.key)};
        u += p;
        conn().Execute(QStringLiteral("update pricetable set updatetime=?, proid=proid+1, ddan=? where ") + where, u);
    }
}

// The day's shipping list of the way: found, or added; its key.
QString shipList(const WayValues& w, const QString& day, const QString& batch) {
    // A list is identified by way value and day within the scope. Two spot-stock merges on one day
    // therefore share a list, and its moneyuser stays that of the batch that created it.
    QVariantList p{w.listValue, day};
    const QString s = inScope(p);
    const QVariant key = conn().Scalar(
        QStringLiteral("select top 1 id_key from xinyu where delf=0 and worktype='发货清单' and fh=? and SC=? and ") + s, p);
    if (key.isValid() && !key.isNull()) return key.toString();
    const Scope sc = scope();
    const QString k = core::NewRecordKey();
    conn().Execute(QStringLiteral("insert into xinyu (worktype, fh, taobaodanhao, pname, SC, moneyuser, zhangtao, xiangmu, id_key) "
                                  "values ('发货清单', ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {w.listValue, w.listValue, w.listName, day, batch, sc.account, sc.project, k});
    return k;
}

// Files the order under its customer's entry of the list.
void fileIntoShipList(const Order& o, const QString& listKey, const QString& batch) {
    // Entries are per customer name, so several orders of one customer share an entry: the first
    // order creates it with its own number and names, and the next ones only add their key to
    // txt5.
    const ado::Rows e = conn().Select(QStringLiteral("select top 1 id_key, txt5 from xinyu where delf=0 and pid_key=? and pname=?"),
                                      {listKey, o.pname});
    if (e.rows.empty()) {
        conn().Execute(QStringLiteral("insert into xinyu (pid_key, taobaodanhao, pname, kehurealname, kdname, txt5, moneyuser, id_key) "
                                      "values (?, ?, ?, ?, ?, ?, ?, ?)"),
                       {listKey, o.number, o.pname, o.kehurealname, o.kdname, o.key, batch, core::NewRecordKey()});
        return;
    }
    const QString txt5 = e.rows.front().value(1).toString();
    // Filing the same order again changes nothing, not even the stamp.
    if (keys::contains(txt5, o.key)) return;
    // keys made in one second can repeat: the entry is also named by its list and customer
    conn().Execute(QStringLiteral("update xinyu set updatetime=?, txt5=? where id_key=? and pid_key=? and pname=? and delf=0"),
                   {core::nowStamp(), keys::appended(txt5, o.key), e.rows.front().value(0), listKey, o.pname});
}

// Takes the order out of every entry of the user's shipping lists that holds it;
// an entry left without orders is retired.
void takeOutOfShipLists(const QString& orderKey) {
    // The scope values belong to the subselect, which stands first in the statement, so they are
    // bound before the value or values that containsCondition adds.
    QVariantList p;
    const QString s = inScope(p);
    const QString holds = keys::containsCondition(QStringLiteral("txt5"), orderKey, p);
    const ado::Rows entries = conn().Select(
        QStringLiteral("select id_key, txt5, pid_key from xinyu where delf=0 and pid_key in (select id_key from xinyu where worktype='发货清单' and ") +
            s + QStringLiteral(") and ") + holds,
        p);
    for (const QVariantList& e : entries.rows) {
        // An entry holding orders A and B loses A and stays with B; taking out B later sets
        // delf=1. Both updates also compare txt5 with the text just read, so they touch the entry
        // only while it still holds that text.
        const QString rest = keys::removed(e.value(1).toString(), orderKey);
        if (rest.isEmpty())
            conn().Execute(QStringLiteral("update xinyu set delf=1 where id_key=? and pid_key=? and txt5=? and delf=0"),
                           {e.value(0), e.value(2), e.value(1)});
        else
            conn().Execute(QStringLiteral("update xinyu set updatetime=?, txt5=? where id_key=? and pid_key=? and txt5=? and delf=0"),
                           {core::nowStamp(), rest, e.value(0), e.value(2), e.value(1)});
    }
}

// The entry of the order's own shipping list for its customer, as the merge
// filed it: the list of the order's purchase way on the day of its fhdate (a
// day key, or a stamp whose date counts). Nothing when none is found.
struct Entry {
    // `list` is the pid_key of the entry, and txt5 its orders as they were when it was read.
    QString key, list, txt5;
};
std::optional<Entry> ownEntry(const Order& o) {
    // The first ten characters are enough for both "2024-05-03" and "2024-05-03 10:20:00";
    // "2024/5/3" is caught by the second attempt. Both kinds occur because mergeChecked ends by
    // storing the day key in fhdate, while mergeByPeriod stores a stamp. An empty or unreadable
    // date means there is no entry to look for.
    QDate day = QDate::fromString(o.fhdate.left(10), QStringLiteral("yyyy-MM-dd"));
    if (!day.isValid()) day = QDate::fromString(o.fhdate, QStringLiteral("yyyy/M/d"));
    if (!day.isValid()) return std::nullopt;
    // a drop-shipped order names its source in tel; a merge without a way used the spot-stock list
    QVariantList p{o.xf == 0 && !o.tel.isEmpty() ? o.tel : QStringLiteral("现货现发"), dayKey(day)};
    const QString s = inScope(p);
    const QVariant list = conn().Scalar(
        QStringLiteral("select top 1 id_key from xinyu where delf=0 and worktype='发货清单' and fh=? and SC=? and ") + s, p);
    if (!list.isValid() || list.isNull()) return std::nullopt;
    const ado::Rows e = conn().Select(QStringLiteral("select top 1 id_key, txt5 from xinyu where delf=0 and pid_key=? and pname=?"),
                                      {list, o.pname});
    if (e.rows.empty()) return std::nullopt;
    return Entry{e.rows.front().value(0).toString(), list.toString(), e.rows.front().value(1).toString()};
}

// ---- purchase reset ----
int resetOrders(const QList<Order>& orders, bool checked) {
    // Expects orders read before any change: the updates below overwrite tel, yet ownEntry still
    // needs the old value to find the list the order was filed on. `checked` selects the wording
    // of the note and the wider set of cleared columns.
    const QString note = checked ? QStringLiteral("合并采购重置 成功！！！,合并采购ID重设置成功!!!")
                                 : QStringLiteral("采购重置 成功！！！合并采购ID重设置成功!!!");
    // the ticked reset also clears the marks of the purchase and of its waybills
    const QString lineExtra = checked ? QStringLiteral(", iscg='未采购', iskddh='未录单号', tel='无数据'") : QStringLiteral(", tel=''");
    const QString headExtra = checked ? QStringLiteral(", iscg='未采购', iskddh='未录单号', istel_hh='无数据', iskddh_hh='未录单号', "
                                                       "taobaofh=0, tel='无数据'")
                                      : QStringLiteral(", tel=''");
    // Setting okmoney and pday back to 0, together with the worktype written below, meets those
    // conditions of the merges again. The state given to the lines is one of the three that
    // mergeByPeriod picks up.
    const QString cleared = QStringLiteral(", ptype='', cgname='', okmoney=0, pday=0, s5=0, fhok=0, fhok0=0, gm=0");
    for (const Order& o : orders) {
        QVariantList lp{core::nowStamp()};
        const QString lines = linesOf(o, lp);
        conn().Execute(QStringLiteral("update xinyu set updatetime=?, atype2='采购重置待发货!!!'") + cleared + lineExtra +
                           QStringLiteral(" where ") + lines,
                       lp);
        conn().Execute(QStringLiteral("update xinyu set updatetime=?, worktype='今天要发货的客户', atype2='可发货', moneyuser='无数据'") +
                           cleared + headExtra + QStringLiteral(" where id_key=?"),
                       {core::nowStamp(), o.key});
        core::AddFollowUpNote(note, o.key);
        // the order's own entry is written back with a new stamp even when it
        // no longer holds the order
        const std::optional<Entry> entry = ownEntry(o);
        // The own entry is read before this call, since an entry left empty is retired and would
        // no longer be found. An entry that held the order gets its stamp or its retirement here,
        // so the update that follows concerns only one that did not hold it.
        takeOutOfShipLists(o.key);
        if (entry && !keys::contains(entry->txt5, o.key))
            conn().Execute(QStringLiteral("update xinyu set updatetime=? where id_key=? and pid_key=? and pname=? and delf=0"),
                           {core::nowStamp(), entry->key, entry->list, o.pname});
    }
    // Counts the orders handed in, not the rows changed.
    return int(orders.size());
}

} // namespace

QString quotedKeys(const QStringList& keys) {
    // For conditions written as plain text instead of with `?` marks. An empty list gives an empty
    // text.
    QStringList q;
    for (const QString& k : keys) q << sql::quote(k);
    return q.join(QLatin1Char(','));
}

int markOrders(const QStringList& keys, const Mark& mark, QStringList* gone) {
    // mark.column is put into the statement as text, since a mark can stand for a value but not
    // for a column, so it must be a plain column name; mark.value is bound as usual. With five
    // different keys of which two are gone, three orders are marked and 3 is returned.
    ado::Transaction t(conn());
    QVariantList p;
    const QList<Order> orders = readOrders(checkedOrders(keys, p), p);
    if (gone) *gone = goneOf(keys, orders);
    for (const Order& o : orders) {
        conn().Execute(QStringLiteral("update xinyu set %1=? where id_key=?").arg(mark.column), {mark.value, o.key});
        core::AddFollowUpNote(mark.note, o.key);
    }
    t.commit();
    return int(orders.size());
}

int resetByPeriod(const QString& categoryEntry, const QDate& from, const QDate& to, const QDate& today) {
    ado::Transaction t(conn());
    QVariantList p;
    // Each helper adds its values to p as its text is appended, so these pieces may change places
    // only as whole statements.
    QString where = QStringLiteral("delf=0 and atype='门店客户' and ischild=0 and ") + kOrderKinds + QStringLiteral(" and ") + inScope(p);
    where += QStringLiteral(" and ") + periodCondition(from, to, today, p);
    where += QStringLiteral(" and ") + categoryCondition(categoryCode(categoryEntry), p);
    // false chooses the narrower reset, which leaves iscg and iskddh of the order and its lines
    // alone.
    const int n = resetOrders(readOrders(where, p), false);
    t.commit();
    return n;
}

// Works on ticked keys instead of a period, and with the wider clearing. Keys without a live order
// are reported through gone and do not stop the others.
int resetChecked(const QStringList& keys, QStringList* gone) {
    ado::Transaction t(conn());
    QVariantList p;
    const QList<Order> orders = readOrders(checkedOrders(keys, p), p);
    if (gone) *gone = goneOf(keys, orders);
    const int n = resetOrders(orders, true);
    t.commit();
    return n;
}

// Runs in passes over a fixed set of orders: read the lines to price, mark orders and lines as
// purchased, file them on the shipping list, then cost each order and write its final values. The
// passes cannot be swapped freely, because the marking changes the states the pricing read selects
// by.
int mergeChecked(const QStringList& keys, const MergeInput& in, QStringList* gone, QStringList* skipped) {
    ado::Transaction t(conn());
    QVariantList lp;
    // Read without the purchase conditions so that the outcome can tell a missing order from one
    // that is merely not waiting.
    const QList<Order> live = readOrders(checkedOrders(keys, lp), lp);
    if (gone) *gone = goneOf(keys, live);
    // the orders of the run, fixed before anything changes: an order merged
    // before stays in its batch
    QVariantList p;
    const QList<Order> orders = readOrders(checkedOrders(keys, p) + QStringLiteral(" and worktype='今天要发货的客户' and okmoney=0 and "
                                                                                    "ghstk=0 and pday<6"),
                                           p);
    // a live order that waits no longer for purchase is skipped, not gone
    if (skipped) {
        // With A deleted, B already merged and C waiting, gone gets A, skipped gets B, and only C
        // is merged.
        QSet<QString> taken;
        for (const Order& o : orders) taken.insert(o.key);
        QSet<QString> alive;
        for (const Order& o : live) alive.insert(o.key);
        skipped->clear();
        for (const QString& k : keys)
            if (alive.contains(k) && !taken.contains(k)) *skipped << k;
    }
    // Nothing has been written yet, so leaving without a commit loses nothing; gone and skipped
    // are already filled.
    if (orders.isEmpty()) return 0;
    const Scope sc = scope();
    const QString batch = batchOf(in.batchText);
    addSourceRow(in.source, batch);
    const QString day = dayKey(QDate::currentDate());
    // One stamp serves the whole run, so all its orders and lines carry the same time.
    const QString stamp = core::nowStamp();
    const WayValues w = wayValues(in.way, in.source, in.buyer, day);

    // Here the packing row is kept per source and batch, unlike mergeByPeriod, which looks for one
    // per day.
    QVariantList bp{in.source, batch};
    const QString bs = inScope(bp);
    if (conn().Scalar(QStringLiteral("select count(*) from pricetable where delf=0 and f=113 and hy=? and moneyuser=? and ") + bs, bp).toInt() == 0)
        conn().Execute(QStringLiteral("insert into pricetable (pricename, f, hy, SCPID, zhangtao, xiangmu, id_key, moneyuser) "
                                      "values (?, 113, ?, ?, ?, ?, ?, ?)"),
                       {QString(QStringLiteral("配货单") + day), in.source, day, sc.account, sc.project, core::NewRecordKey(), batch});

    // the purchase lines to price, read before the marking below renames their
    // states: a line out of stock (无货) is never bought
    QHash<QString, ado::Rows> toPrice;
    for (const Order& o : orders) {
        QVariantList lp;
        const QString lines = linesOf(o, lp);
        // email holds the product id that the costing looks up as ProdId, and price is its
        // fallback. isnull is needed because a null compared with `not like` or `<>` yields
        // unknown, which would drop the line.
        toPrice.insert(o.key, conn().Select(QStringLiteral("select id_key, email, price from xinyu where worktype='产品购买清单' and delf=0 and "
                                                           "isnull(txt1,'') not like '%删除%' and isnull(atype2,'')<>'无货' and ") + lines,
                                            lp));
    }

    // Shared by the order and its lines. Its nine marks are bound in the order stamp, xf, three
    // stamps, user twice, source, buyer; both parameter lists below must follow it.
    const QString purchased = QStringLiteral("updatetime=?, fhok0=1, xf=?, fhdate=?, fhtime=?, fhdating=?, ptype='合并采购', Delivery=?, "
                                             "Purchase=?, tel=?, cgname=?, okmoney=1");
    // tel and cgname receive the plain source and buyer here. The costing pass replaces them with
    // the way's values on the order and on the priced lines, while other lines keep these.
    for (const Order& o : orders) {
        countProducts(o, day, batch, false);
        conn().Execute(QStringLiteral("update xinyu set bh=1, ") + purchased + QStringLiteral(" where id_key=?"),
                       {stamp, w.xf, stamp, stamp, stamp, sc.user, sc.user, in.source, in.buyer, o.key});
        QVariantList lp{stamp, w.xf, stamp, stamp, stamp, sc.user, sc.user, in.source, in.buyer};
        const QString lines = linesOf(o, lp);
        // a line out of stock keeps its mark
        conn().Execute(QStringLiteral("update xinyu set atype2='合并采购完成，等发货!', ") + purchased + QStringLiteral(" where isnull(atype2,'')<>'无货' and ") +
                           lines,
                       lp);
    }
    // Found or created once before the loop, so all orders of the run land on the same list.
    const QString listKey = shipList(w, day, batch);
    for (const Order& o : orders) fileIntoShipList(o, listKey, batch);

    for (const Order& o : orders) {
        // A line with PriceOrigin 10 and one of an unknown product priced 4 give a cost of 14.
        // With js_sd at 20, js_js1 becomes 14 and js_js2 becomes 6.
        core::Amount cost;
        for (const QVariantList& l : toPrice.value(o.key).rows) {
            const QVariant origin =
                conn().Scalar(QStringLiteral("select top 1 PriceOrigin from bproduc where ProdId=? and delf=0"), {l.value(1)});
            // a line whose product is unknown keeps its price
            const std::optional<core::Amount> price =
                origin.isValid() && !origin.isNull() ? core::Amount::fromDb(origin) : core::Amount::fromDb(l.value(2));
            // A price that cannot be read counts as zero and is stored as zero on the line.
            cost += price.value_or(core::Amount());
            conn().Execute(QStringLiteral("update xinyu set iscg='已采购', cgname=?, ptype=?, tel=?, atype2='合并采购完成,待发货!!!', okmoney=1, "
                                          "fhok0=1, price=?, fhdate=? where id_key=?"),
                           {w.buyer, batch, w.tel, price.value_or(core::Amount()).toSql(), stamp, l.value(0)});
        }
        // A missing js_sd counts as zero, so js_js2 then becomes the negative of the cost.
        const core::Amount received =
            core::Amount::fromDb(conn().Scalar(QStringLiteral("select js_sd from xinyu where id_key=?"), {o.key})).value_or(core::Amount());
        // moneyuser takes the batch id, by which setBatchMoney later finds the order. fhdate
        // changes from the stamp of the marking pass to the day key.
        conn().Execute(QStringLiteral("update xinyu set updatetime=?, atype2=?, fhok0=1, xf=?, fhtime=?, fhdating=?, ptype='合并采购', Delivery=?, "
                                      "iscg='已采购', Purchase=?, tel=?, cgname=?, okmoney=1, js_js1=?, js_js2=?, moneyuser=?, fhdate=?, "
                                      "fkuser='取消上报仓库发货', p12='取消问题单', dotxt='取消加急件' where id_key=?"),
                       {stamp, kMergedAtype2, w.xf, stamp, stamp, sc.user, sc.user, w.tel, w.buyer, cost.toSql(), (received - cost).toSql(),
                        batch, day, o.key});
        core::AddFollowUpNote(QStringLiteral("合并采购操作完成,同时操作: 取消上报仓库发货,取消问题,取消加急件:") + w.word + QStringLiteral("供货商;") +
                                  w.tel + QStringLiteral("员采购员:") + w.buyer + QStringLiteral(" 合并采购ID:") + batch,
                              o.key);
    }
    t.commit();
    return int(orders.size());
}

// Chooses its orders by period and category instead of by key. It does no costing: js_js1, js_js2
// and the line prices stay as they are.
int mergeByPeriod(const QString& categoryEntry, const QDate& from, const QDate& to, const QDate& today, const MergeInput& in) {
    ado::Transaction t(conn());
    const QString batch = batchOf(in.batchText);
    // the orders of the run and their lines waiting for purchase, fixed before
    // the first change
    QVariantList p;
    QString where = QStringLiteral("delf=0 and atype='门店客户' and ischild=0 and worktype='今天要发货的客户' and okmoney=0 and ghstk=0 and "
                                   "pday<6 and ") + inScope(p);
    where += QStringLiteral(" and ") + categoryCondition(categoryCode(categoryEntry), p);
    where += QStringLiteral(" and ") + periodCondition(from, to, today, p);
    const QList<Order> orders = readOrders(where, p);
    if (orders.isEmpty()) return 0;
    QHash<QString, QVariantList> waiting;   // order key -> keys of its lines
    // Must come before the stock branch, which overwrites atype2 on the lines; afterwards they
    // would no longer match the states looked for here.
    for (const Order& o : orders) {
        QVariantList lp;
        const QString lines = linesOf(o, lp);
        const ado::Rows r = conn().Select(QStringLiteral("select id_key from xinyu where del=0 and atype2 in "
                                                         "('下单完成，待发货','下单完成,待发货','采购重置待发货!!!') and ") + lines,
                                          lp);
        for (const QVariantList& v : r.rows) waiting[o.key] << v.value(0);
    }

    const Scope sc = scope();
    addSourceRow(in.source, batch);
    const QString day = dayKey(QDate::currentDate());
    const WayValues w = wayValues(in.way, in.source, in.buyer, day);

    // Only spot stock feeds the product counters and the packing row in this merge, whereas
    // mergeChecked does both for every way. The row is looked up by day alone, so a second stock
    // merge that day reuses it with the first batch's id.
    if (in.way == Way::Stock) {
        QVariantList dp{day};
        const QString ds = inScope(dp);
        if (conn().Scalar(QStringLiteral("select count(*) from pricetable where delf=0 and f=113 and SCPID=? and ") + ds, dp).toInt() == 0)
            conn().Execute(QStringLiteral("insert into pricetable (f, pricename, SCPID, moneyuser, zhangtao, xiangmu, id_key) "
                                          "values (113, ?, ?, ?, ?, ?, ?)"),
                           {QString(QStringLiteral("配货单") + day), day, batch, sc.account, sc.project, core::NewRecordKey()});
        // xf is written as a literal 1, which equals w.xf in this branch, so there are eight marks
        // to bind and not nine.
        const QString stocked = QStringLiteral("updatetime=?, fhdate=?, fhtime=?, fhdating=?, fhok0=1, xf=1, ptype='合并采购', Delivery=?, "
                                               "Purchase=?, tel=?, cgname=?, okmoney=1");
        for (const Order& o : orders) {
            countProducts(o, day, batch, true);
            const QString stamp = core::nowStamp();
            conn().Execute(QStringLiteral("update xinyu set bh=1, ") + stocked + QStringLiteral(" where id_key=?"),
                           {stamp, stamp, stamp, stamp, sc.user, sc.user, in.source, in.buyer, o.key});
            QVariantList lp{stamp, stamp, stamp, stamp, sc.user, sc.user, in.source, in.buyer};
            const QString lines = linesOf(o, lp);
            conn().Execute(QStringLiteral("update xinyu set atype2='合并采购完成，等发货!', ") + stocked + QStringLiteral(" where ") + lines, lp);
        }
    }

    const QString listKey = shipList(w, day, batch);
    for (const Order& o : orders) fileIntoShipList(o, listKey, batch);

    // Applies to all ways. For spot stock it replaces the source and buyer just written on the
    // order with the way's own tel and buyer.
    for (const Order& o : orders) {
        const QString stamp = core::nowStamp();
        conn().Execute(QStringLiteral("update xinyu set updatetime=?, fhdate=?, fhtime=?, fhdating=?, fhok0=1, xf=?, ptype='合并采购', Delivery=?, "
                                      "Purchase=?, tel=?, cgname=?, okmoney=1, moneyuser=? where id_key=?"),
                       {stamp, stamp, stamp, stamp, w.xf, sc.user, sc.user, w.tel, w.buyer, batch, o.key});
        const QVariantList lineKeys = waiting.value(o.key);
        // An order without waiting lines has no entry in the hash, and value() then returns an
        // empty list. The test keeps an empty `in ()` out of the statement.
        if (!lineKeys.isEmpty()) {
            // The batch id goes to ptype on a line but to moneyuser on the order, whose ptype
            // holds the fixed merge text.
            QVariantList lp{stamp, stamp, stamp, stamp, w.xf, sc.user, sc.user, w.tel, w.buyer, batch};
            QStringList marks;
            for (const QVariant& k : lineKeys) {
                marks << QStringLiteral("?");
                lp << k;
            }
            conn().Execute(QStringLiteral("update xinyu set okmoney=1, iscg='已采购', fhok0=1, updatetime=?, fhdate=?, fhtime=?, fhdating=?, "
                                          "atype2='合并采购完成，等发货!', xf=?, Delivery=?, Purchase=?, tel=?, cgname=?, ptype=? where id_key in (") +
                               marks.join(QLatin1Char(',')) + QStringLiteral(")"),
                           lp);
        }
        core::AddFollowUpNote(QStringLiteral("合并采购操作完成:") + w.word + QStringLiteral("供货商;") + w.tel + QStringLiteral("员采购员:") +
                                  w.buyer + QStringLiteral(" 合并采购ID:") + batch,
                              o.key);
    }
    t.commit();
    return int(orders.size());
}

int setBatchMoney(const QString& batchId, const core::Amount& total, const QString& proof) {
    ado::Transaction t(conn());
    QVariantList p{batchId};
    // The batch is recognised by the moneyuser value a merge stored; a reset order has lost it and
    // takes no part in the split.
    const QString where = QStringLiteral("moneyuser=? and delf=0 and ischild=0 and atype='门店客户' and ") + kOrderKinds +
                          QStringLiteral(" and ") + inScope(p);
    const ado::Rows orders = conn().Select(QStringLiteral("select id_key from xinyu where ") + where, p);
    if (orders.rows.empty()) return 0;
    // The check above keeps the divisor from being zero. A total of 100 over four orders writes
    // 100 into rumoney of each and 25 into js_js2, so rumoney must not be summed over a batch. The
    // share replaces the js_js2 that mergeChecked calculated.
    const core::Amount share = total.dividedBy(core::Amount::fromInt(qint64(orders.rows.size()))).value_or(core::Amount());
    for (const QVariantList& o : orders.rows) {
        conn().Execute(QStringLiteral("update xinyu set rumoney=?, js_js2=? where id_key=?"), QVariantList{total.toSql(), share.toSql(), o.value(0)});
        core::AddFollowUpNote(QStringLiteral("\r\n----------------合并结算证明清单: ") + core::nowStamp() + QStringLiteral("----------------\r\n\r\n") +
                                  proof,
                              o.value(0).toString());
    }
    t.commit();
    return int(orders.rows.size());
}

// Narrower than checkedOrders: a single worktype, and more1 must be 1. Keys that do not qualify
// are simply absent from the result, so it can be shorter than the list given.
QList<ProfitRow> profitRows(const QStringList& keys) {
    QVariantList p;
    const QString s = inScope(p);
    const ado::Rows r = conn().Select(QStringLiteral("select taobaodanhao, js_sd, js_js1, js_js2 from xinyu where delf=0 and ischild=0 and "
                                                     "worktype='今天要发货的客户' and atype='门店客户' and more1=1 and ") + s +
                                          QStringLiteral(" and id_key in (") + placeholders(keys, p) + QStringLiteral(")"),
                                      p);
    QList<ProfitRow> out;
    // The amounts are handed on as database values, which lets the receiver still tell null from
    // zero.
    for (const QVariantList& v : r.rows) out << ProfitRow{v.value(0).toString(), v.value(1), v.value(2), v.value(3)};
    return out;
}

QList<PayRow> payRows(const QStringList& keys) {
    QVariantList p;
    const QList<Order> orders = readOrders(checkedOrders(keys, p), p);
    QList<PayRow> out;
    for (const Order& o : orders) {
        QVariantList lp;
        const QString lines = linesOf(o, lp);
        // Lines of 2 and 3 pieces plus an out-of-stock line of 4 give 5. The sum is null when no
        // line qualifies, and pieces then stays unset instead of becoming 0.
        const QVariant pieces = conn().Scalar(QStringLiteral("select sum(jss) from xinyu where delf=0 and isnull(txt1,'') not like '%删除%' and "
                                                             "isnull(atype2,'')<>'无货' and ") + lines,
                                              lp);
        PayRow row{o.number, std::nullopt};
        if (pieces.isValid() && !pieces.isNull()) row.pieces = core::Amount::fromDb(pieces);
        out << row;
    }
    return out;
}

} // namespace sales_desk

#include "orders/customers/customers_sql.h"
#include "core/sql.h"
#include "platform/ado/each_row.h"

#include <QStringList>
#include <algorithm>
#include <functional>

namespace customers {

namespace {
QString dayStart(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00"); }

QString whereOf(const ListQuery& q, const QString& alias = QString()) {
    if (q.where.isEmpty()) return QString();
    QString w = q.where;
    if (!alias.isEmpty()) w.replace(QStringLiteral("{c}"), alias + QLatin1Char('.'));
    else w.remove(QStringLiteral("{c}"));
    return QStringLiteral(" where ") + w;
}
// The keys of page p.page found from the page on screen when it is that page or
// one beside it: the keys below its last, above its first, or from its first on.
// Nothing when the page is not so reached, or when no key is found there any
// more (the rows went meanwhile): the offset finds it then.
std::optional<QList<qint64>> byKey(ado::Connection& conn, const ListQuery& q, const Page& p, const Page* shown) {
    if (!shown || shown->keys.isEmpty() || !(shown->query == q) || q.top > 0 || p.count <= kSortedApart) return std::nullopt;
    // the first and the last page are near an end: the offset finds them at once,
    // and the newest customers first
    if (p.page == 1 || p.page == p.pages) return std::nullopt;
    const int step = p.page - shown->page;
    if (step < -1 || step > 1) return std::nullopt;
    const QString where = whereOf(q);
    const QString keyTest = (where.isEmpty() ? QStringLiteral(" where ") : where + QStringLiteral(" and ")) +
                            (step == 1 ? QStringLiteral("CustomerID<?") : step == -1 ? QStringLiteral("CustomerID>?") : QStringLiteral("CustomerID<=?"));
    QVariantList params = q.params;
    params << (step == 1 ? shown->keys.back() : shown->keys.front());
    QList<qint64> keys;
    ado::eachRow(conn, QStringLiteral("select top %1 CustomerID from G_Customer_CustomerList").arg(kPageSize) + keyTest +
                           (step == -1 ? QStringLiteral(" order by CustomerID") : QStringLiteral(" order by CustomerID desc")),
                 params, [&](const QVariantList& r) {
                     if (step == -1) keys.prepend(r.value(0).toLongLong());
                     else keys << r.value(0).toLongLong();
                 });
    if (keys.isEmpty()) return std::nullopt;
    return keys;
}
} // namespace

ListQuery newest() { return {QString(), {}, 100}; }

ListQuery byMark(const QString& nodeKey) {
    QString value = nodeKey;
    value.remove(QStringLiteral("bktree_treepid_K_"));
    const QString column = nodeKey.contains(QStringLiteral("已搜索"))   ? QStringLiteral("stat2")
                           : nodeKey.contains(QStringLiteral("已更新")) ? QStringLiteral("stat3")
                                                                         : QStringLiteral("stat");
    return {QStringLiteral("{c}") + column + QStringLiteral("=?"), {value}, 0};
}

ListQuery byRegistration(const QDate& from, const QDate& to, const QDate& today) {
    ListQuery q{QStringLiteral("{c}regtime>=?"), {dayStart(from)}, 0};
    if (from != today) {
        q.where += QStringLiteral(" and {c}regtime<?");
        q.params << dayStart(to.addDays(1));
    }
    return q;
}

ListQuery search(const QDate& from, const QDate& to, const QDate& today, const QString& figure, double low, double high,
                 std::optional<int> shop) {
    ListQuery q;
    if (shop) {
        q.where = QStringLiteral("{c}shopid=?");
        q.params << *shop;
    } else {
        q.where = QStringLiteral("{c}shopid<>-2");
    }
    if (figure == QStringLiteral("profittotal") || figure == QStringLiteral("projg")) {
        q.where += QStringLiteral(" and {c}") + figure + QStringLiteral(">? and {c}") + figure + QStringLiteral("<?");
        q.params << low << high;
    }
    const ListQuery days = byRegistration(from, to, today);
    q.where += QStringLiteral(" and ") + days.where;
    q.params += days.params;
    return q;
}

Page fetchPage(ado::Connection& conn, const ListQuery& q, int page, const Page* shown) {
    Page p;
    p.query = q;
    p.count = conn.Scalar(QStringLiteral("select count(*) from G_Customer_CustomerList") + whereOf(q), q.params).toInt();
    if (q.top > 0) p.count = qMin(p.count, q.top);
    if (p.count == 0) return p;
    p.pages = (p.count + kPageSize - 1) / kPageSize;
    p.page = qBound(1, page, p.pages);
    const int first = (p.page - 1) * kPageSize;               // 0-based, in list order
    const int last = qMin(first + kPageSize, p.count) - 1;
    QList<qint64> keys;                                          // the page's keys, largest first
    if (const auto near = byKey(conn, q, p, shown)) {
        keys = *near;
    } else if (p.count <= kSortedApart && q.top == 0) {
        // a small result: its keys by the condition's index, put in list order here
        // (walking the key order would read the whole table to find a few)
        const ado::Rows all = conn.Select(QStringLiteral("select CustomerID from G_Customer_CustomerList") + whereOf(q), q.params);
        QList<qint64> sorted;
        for (const QVariantList& r : all.rows) sorted << r.value(0).toLongLong();
        std::sort(sorted.begin(), sorted.end(), std::greater<qint64>());
        keys = sorted.mid(first, last - first + 1);
    } else if (q.top > 0 || first < p.count - 1 - last) {
        // a large result: the keys up to the page's end, walked in key order; only
        // the page's own are kept
        int at = 0;
        ado::eachRow(conn, QStringLiteral("select top %1 CustomerID from G_Customer_CustomerList").arg(last + 1) + whereOf(q) +
                               QStringLiteral(" order by CustomerID desc"),
                     q.params, [&](const QVariantList& r) {
                         if (at++ >= first) keys << r.value(0).toLongLong();
                     });
    } else {
        // nearer the end: walked from the smallest key; the page's keys are the last
        // ones of the walk, kept largest first
        const int skip = p.count - 1 - last;   // keys below the page
        int at = 0;
        ado::eachRow(conn, QStringLiteral("select top %1 CustomerID from G_Customer_CustomerList").arg(p.count - first) + whereOf(q) +
                               QStringLiteral(" order by CustomerID"),
                     q.params, [&](const QVariantList& r) {
                         if (at++ >= skip) keys.prepend(r.value(0).toLongLong());
                     });
    }
    p.keys = keys;
    QStringList ids;
    for (qint64 k : keys) ids << QString::number(k);
    const auto list = sql::idList(ids);
    if (!list || ids.isEmpty()) return p;
    p.rows = conn.Select(QStringLiteral("select c.*, s.ShopName from G_Customer_CustomerList c left join G_Cfg_ShopList s on s.ShopID=c.shopid "
                                        "where c.CustomerID in (") +
                         *list + QStringLiteral(") order by c.CustomerID desc"));
    return p;
}

int markIds(ado::Connection& conn, const QString& idList, const QString& mark) {
    return conn.Execute(QStringLiteral("update G_Customer_CustomerList set stat=?, stat2=?, stat3=? where CustomerID in (") + idList +
                            QStringLiteral(")"),
                        {mark, mark, mark});
}

int markAll(ado::Connection& conn, const ListQuery& q, const QString& column, const QString& mark) {
    // a list without a condition marks nothing: the mass marks act on a search
    if (q.where.isEmpty()) return 0;
    QVariantList params{mark};
    params += q.params;
    return conn.Execute(QStringLiteral("update G_Customer_CustomerList set ") + column + QStringLiteral("=?") + whereOf(q), params);
}

int rebuild(ado::Connection& conn, const QDate& from, const QDate& to, const QDate& today) {
    ListQuery days = byRegistration(from, to, today);
    days.where.remove(QStringLiteral("{c}"));
    // A customer's orders: TradeNick equal to its NickName (the updated row,
    // named by its table); an empty nickname owns no orders. A one-line order's
    // single-product amount is its total per piece (the whole total when the
    // line holds no pieces); the highest over all of them counts, whatever order
    // the rows come in.
    const QString cust = QStringLiteral("G_Customer_CustomerList.NickName");
    const QString mine = QStringLiteral("t.TradeNick=%1 and %1<>''").arg(cust);
    const QString oneLine = QStringLiteral(
                                "from G_Trade_TradeList t join G_Trade_GoodsList g on g.TradeID=t.TradeID "
                                "left join G_Goods_GoodsList p on p.GoodsID=g.GoodsID "
                                "where %1 and (select count(*) from G_Trade_GoodsList g2 where g2.TradeID=t.TradeID)=1")
                                .arg(mine);
    const QString amount = QStringLiteral("case when g.SellCount>0 then t.alltotal/g.SellCount else t.alltotal end");
    const QString statement =
        QStringLiteral("update G_Customer_CustomerList set "
                       "tradecount=(select count(*) from G_Trade_TradeList t where %1), "
                       "profittotal=(select isnull(sum(t.alltotal),0) from G_Trade_TradeList t where %1), "
                       "shopid=(select case when count(*)=0 then 0 when min(isnull(t.shopid,0))=max(isnull(t.shopid,0)) "
                       "then min(isnull(t.shopid,0)) else -1 end from G_Trade_TradeList t where %1), "
                       "projg=isnull((select max(%3) %2),0), "
                       "prohh=isnull((select top 1 isnull(p.GoodsNO,'') %2 order by %3 desc, t.TradeID),''), "
                       "stat3=? where CustomerID<>0 and ")
            .arg(mine, oneLine, amount) +
        days.where;
    QVariantList params{QStringLiteral("已更新")};
    params += days.params;
    ado::Transaction tx(conn);
    const int n = conn.Execute(statement, params);
    tx.commit();
    return n;
}

} // namespace customers

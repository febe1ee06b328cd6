// Stock on a small shop: goods A001 (variants 11 黑色M, 12 白色L) and B002
// (variant 21 红色S), two suppliers, and bills written straight into the
// server database's copies of the order and line tables.
#pragma once
#include "support/suite_test.h"
#include "core/session.h"
#include "core/ui/form.h"

#include <QTest>

// Expected values are read back with plain SQL, not through the stock functions, so a mistake in
// those cannot hide itself. The session is signed in before a test body runs, and tests may use
// its connections at once.
class StockTest : public SuiteTest {
protected:
    const QString shop = QStringLiteral("shop");
    const QString server = QStringLiteral("server");
    void SetUp() override {
        SuiteTest::SetUp();
        signIn({});
        core::session().IsBoss = 1;
        exec(shop, QStringLiteral("insert into G_Goods_GoodsList (GoodsID, GoodsNO) values (1, 'A001'), (2, 'B002')"));
        // Each SpecID divided by 10 gives its GoodsID, as 21 / 10 = 2. bill() relies on this, so a
        // new variant must follow the same numbering.
        exec(shop, QStringLiteral("insert into G_Goods_GoodsSpec (SpecID, GoodsID, SpecName) values (11, 1, '黑色M'), (12, 1, '白色L'), (21, 2, '红色S')"));
        exec(shop, QStringLiteral("insert into G_Cfg_providerlist (providerid, providername, linkman, tel, adr) values "
                                  "(3, '东方厂', '王经理', '139', '杭州'), (7, '南方行', '李老板', '138', '广州')"));
    }
    // A submitted bill of `kind` with lines (variant, count, not arrived; -1 for none); returns the RecIDs.
    QList<qint64> bill(qint64 id, const QString& kind, std::initializer_list<std::tuple<int, int, int>> lines, const QString& orderNo = "20261201") {
        // The texts are pasted into the SQL, so kind and orderNo must not contain a quote.
        exec(server, QStringLiteral("insert into G_Trade_TradeList (TradeID, TradeType, ptype, TradeStatus, TradeNO2, TradeNick) "
                                    "values (%1, '采购管理', '%2', 5, '%3', '东方厂／3')")
                         .arg(id)
                         .arg(kind, orderNo));
        QList<qint64> recs;
        for (auto [variantKey, n, missing] : lines) {
            // A negative missing is stored as null, meaning no figure was entered, while 0 is
            // stored as a real 0.
            exec(server, QStringLiteral("insert into G_Trade_GoodsList (TradeID, GoodsID, SpecID, SellCount, nocgcount) values (%1, %2, %3, %4, %5)")
                             .arg(id)
                             .arg(variantKey / 10)
                             .arg(variantKey)
                             .arg(n)
                             .arg(missing < 0 ? QStringLiteral("null") : QString::number(missing)));
            // The largest RecID is the line just inserted, so the returned list follows the order
            // of the lines passed in.
            recs << value(server, QStringLiteral("select max(RecID) from G_Trade_GoodsList")).toLongLong();
        }
        return recs;
    }
    // Returned as a QVariant so that a test can tell null stock from 0; toInt() turns both into 0.
    QVariant kc(int variantKey) { return value(shop, QStringLiteral("select kc from G_Goods_GoodsSpec where SpecID=%1").arg(variantKey)); }
    QString kind(qint64 bill) { return value(server, QStringLiteral("select ptype from G_Trade_TradeList where TradeID=%1").arg(bill)).toString(); }
    int logRows() { return count(shop, QStringLiteral("select count(*) from kcfh_log")); }
    // One string per log row, in the order written, with fields joined by a bar. A null field
    // reads <null>, so it cannot be mistaken for an empty text.
    QStringList logs() {
        QStringList out;
        for (const QVariantList& r :
             db(shop).Select(QStringLiteral("select dingdanhao, SpecID, fhsum, huohao, huohaocm, shopname, fhren from kcfh_log order by id")).rows) {
            QStringList f;
            for (const QVariant& v : r) f << (v.isNull() ? QStringLiteral("<null>") : v.toString());
            out << f.join(QLatin1Char('|'));
        }
        return out;
    }
};

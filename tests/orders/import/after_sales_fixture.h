// Shop rows for the after-sales steps: an exchanged order (shipped, waiting for
// the buyer's parcel) with its held-back child, freight orders of the buyer,
// returned-parcel scans. Times are relative to now so rule 21's day window holds.
#pragma once
#include "routing_fixture.h"
#include "orders/import/routing_after_sales.h"

#include <QDateTime>

class AfterSalesTest : public RoutingTest {
protected:
    void SetUp() override {
        RoutingTest::SetUp();
        routing::installAfterSalesSteps();
        rule(21, "n=30");
        base = QDateTime::currentDateTime().addDays(-2);
        base.setTime(QTime(base.time().hour(), base.time().minute(), 0));
    }
    QDateTime base;   // RegTime of the exchanged and returned orders
    QString at(int seconds) const { return base.addSecs(seconds).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

    // Exchanged order `id` whose child is `id`+1, buyer "buyer<id>", the return
    // waybill SF<id>0000001 typed in lower case into its return details.
    void exchanged(int id, const QString& ptype = QStringLiteral("换货")) {
        exec(shopDb, QStringLiteral("insert into G_Trade_TradeList (TradeID, TradeStatus, ptype, issd, shopid, TradeNick, RegTime, ispeihuo, "
                                    "thhmesssage, sndto, tel, Province, City, Town, adr) values (%1, 11, '%2', '换货中,等待客户退货', 1, "
                                    "'buyer%1', '%3', %4, '退回详情 物流单号：%5', '张三', '138', '浙江省', '杭州市', '西湖区', '文一路1号')")
                         .arg(id).arg(ptype, at(0)).arg(id + 1).arg(waybill(id).toLower()));
        exec(shopDb, QStringLiteral("insert into G_Trade_TradeList (TradeID, TradeStatus, ptype, issd, shopid, TradeNick, RegTime, "
                                    "customerremark) values (%1, 0, '[%2]售后预换货清单', '售后预换清单', 1, 'buyer%3', '%2', '预留言')")
                         .arg(id + 1).arg(at(0)).arg(id));
        line(id + 1, 1);
    }
    static QString waybill(int id) { return QStringLiteral("SF") + QString::number(id) + QStringLiteral("0000001"); }
    // A freight order of the buyer with one line and its marketplace record.
    void freight(int id, int buyerOf, double total, int secondsAfter = 3600) {
        exec(shopDb, QStringLiteral("insert into G_Trade_TradeList (TradeID, TradeNO2, TradeStatus, ptype, issd, shopid, TradeNick, RegTime, "
                                    "alltotal) values (%1, 'F%1', 0, '<font  color=#FF0000>运费单</font>', '未发货', 2, 'buyer%2', '%3', %4)")
                         .arg(id).arg(buyerOf).arg(at(secondsAfter)).arg(total));
        line(id, 1);
        exec(shopDb, QStringLiteral("insert into G_API_TradeList (TradeNO, TradeID, curStatus, SynStatus) values ('F%1', %1, 1, 1)").arg(id));
    }
    void scan(const QString& dh, int secondsAfter = 60, const QString& wldh = QString()) {
        exec(shopDb, QStringLiteral("insert into thh (wldh, dh, datea, userid, ren, isok) values ('%1', '%2', '%3', 'w1', '已登记包裹', 'no')")
                         .arg(wldh, dh, at(secondsAfter)));
    }
    routing::Pass stepPass() {
        routing::Pass p(core::session().ShopConn);
        p.userId = core::session().CurrentUserId;
        p.log = [this](const QString& l) { log << l; };
        return p;
    }
    void exchangeStep() { auto p = stepPass(); routing::exchangeStep(p); }
    void topUpStep() { auto p = stepPass(); routing::freightTopUpStep(p); }
    void recheckStep() { auto p = stepPass(); routing::returnRecheckStep(p); }
    int rows(const QString& where) { return count(shopDb, QStringLiteral("select count(*) from G_Trade_TradeList where ") + where); }
    int lines(int tradeId) { return count(shopDb, QStringLiteral("select count(*) from G_Trade_GoodsList where TradeID=%1").arg(tradeId)); }
    int logs(int tradeId) { return count(shopDb, QStringLiteral("select count(*) from gdtxt where pid='%1'").arg(tradeId)); }
    QString scanState() {
        QStringList s;
        ado::Recordset rs(QStringLiteral("select isok from thh order by id"), db(shopDb));
        for (const auto& r : rs.rows()) s << r[0].toString();
        return s.join(QLatin1Char(','));
    }
};

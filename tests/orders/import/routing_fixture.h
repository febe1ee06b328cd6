// Shop rows for the routing tests: every fixed rule row off, shops 1 and 2 in
// each shop list, rule 12 on; orders start new (status 2) in shop 1.
#pragma once
#include "support/suite_test.h"
#include "orders/import/routing_job.h"
#include "orders/import/routing_rules.h"
#include "core/session.h"

class RoutingTest : public SuiteTest {
protected:
    // The switched-off rule rows have to exist before rule() can change them, because it only
    // updates. Their kd of a lone | holds no keyword.
    void SetUp() override {
        SuiteTest::SetUp();
        connectSession();
        core::session().CurrentUserId = QStringLiteral("tester");
        for (int id : {7, 8, 9, 11, 12, 16, 17, 18, 19, 20, 21, 24, 26, 31, 32, 33, 35, 36, 37, 38, 40})
            exec(shopDb, QStringLiteral("insert into kd (id, ptype, isdo, kd, shopid, n, nr) values (%1, 1, '否', '|', '1,2', 0, '')").arg(id));
        rule(12, "isdo='是'");
        exec(shopDb, QStringLiteral("insert into G_Cfg_LogisticList (LogisticID, Name, bAutoSendType) values (1015, '邮政EMS', 0)"));
    }
    const QString shopDb = QStringLiteral("shop");

    // An id without a kd row changes nothing and raises no error, so a mistyped id leaves the rule
    // as it was.
    void rule(int id, const char* assignments) {
        exec(shopDb, QStringLiteral("update kd set ") + QString::fromUtf8(assignments) + QStringLiteral(" where id=%1").arg(id));
    }
    // An express rule row; columns beyond the courier given as "col=value, ...".
    void express(int id, int logisticId, const char* name, const char* assignments = nullptr) {
        exec(shopDb, QStringLiteral("insert into kd (id, ptype, isdo, kdname, LogisticID, kd, shopid, nr) values (%1, 0, '是', '%2', %3, '|', '0', '大批量内容')")
                         .arg(id).arg(QString::fromUtf8(name)).arg(logisticId));
        if (assignments) rule(id, assignments);
    }
    // The minute of RegTime is id modulo 60, padded to two digits: order 7 is registered at
    // 10:07:00, and order 60 wraps round to 10:00:00. Ids below 60 therefore keep registration
    // time in id order.
    void order(int id, const char* assignments = nullptr) {
        exec(shopDb, QStringLiteral("insert into G_Trade_TradeList (TradeID, TradeStatus, ptype, issd, shopid, TradeNick, RegTime, alltotal) "
                                    "values (%1, 2, '正常', '未发货', 1, 'nick%1', '2026-12-01 10:%2:00', 50)")
                         .arg(id).arg(id % 60, 2, 10, QLatin1Char('0')));
        if (assignments)
            exec(shopDb, QStringLiteral("update G_Trade_TradeList set ") + QString::fromUtf8(assignments) + QStringLiteral(" where TradeID=%1").arg(id));
    }
    // A null pointer stores a null code, while an empty string stores an empty one. The screening
    // tells them apart: it removes a line whose goods has a null code and keeps one whose code is
    // empty.
    void goods(int id, const char* code) {
        exec(shopDb, QStringLiteral("insert into G_Goods_GoodsList (GoodsID, GoodsNO, GoodsName) values (%1, %2, 'g%1')")
                         .arg(id).arg(code ? QStringLiteral("'") + QString::fromUtf8(code) + QStringLiteral("'") : QStringLiteral("null")));
    }
    // The variant takes the same id as the goods. Neither has to exist, which lets a test add a
    // line for a vanished goods.
    void line(int tradeId, int goodsId) {
        exec(shopDb, QStringLiteral("insert into G_Trade_GoodsList (TradeID, GoodsID, SpecID, SellCount) values (%1, %2, %2, 1)").arg(tradeId).arg(goodsId));
    }
    QString field(int tradeId, const char* column) {
        return value(shopDb, QStringLiteral("select %1 from G_Trade_TradeList where TradeID=%2").arg(QString::fromUtf8(column)).arg(tradeId)).toString();
    }
    // One pass of the job without the window; the log lines are kept.
    bool pass() {
        routing::Pass p(core::session().ShopConn);
        p.userId = core::session().CurrentUserId;
        p.log = [this](const QString& l) { log << l; };
        p.reach = reach;
        p.mostlyNew = mostlyNew;
        return routing::runPass(p);
    }
    // Everything a pass may change, as one text.
    QString snapshot() {
        QString s;
        for (const char* q : {"select * from G_Trade_TradeList order by TradeID", "select * from G_Trade_GoodsList order by RecID",
                              "select * from gdtxt order by id", "select * from kd order by id", "select * from G_Goods_GoodsList order by GoodsID"}) {
            ado::Recordset rs(QString::fromUtf8(q), db(shopDb));
            for (const auto& row : rs.rows())
                for (const auto& v : row) s += v.toString() + QLatin1Char('|');
            s += QLatin1Char('\n');
        }
        return s;
    }
    QStringList log;
    routing::Pass::Reach reach = routing::Pass::Reach::Auto;
    bool mostlyNew = false;                             // taken only with a reach other than Auto
};

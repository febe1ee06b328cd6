// The editing windows on a small shop: couriers, goods with variants, orders
// made by the test, a fixed clock, and stand-ins for the windows they call back
// by name (the order window, the record browser, the messenger panel), which
// record the calls in one list.
#pragma once
#include "support/suite_test.h"
#include "core/session.h"
#include "core/ui/calls.h"
#include "core/ui/form.h"
#include "orders/editing/further_ops.h"


namespace editing_test {
// The calls the stand-ins received, in order ("showxy.din", "cg_wg.addXX(1)", ...).
QStringList& calls();
// What the record browser's addXX returns.
int& listedByRecordBrowser();
// Registers the stand-ins under the windows' names (for this test's process).
void registerStandIns();
// Loads them: the call-backs go only to loaded windows.
void loadStandIns();
// The order window stand-in, loaded or not.
bool orderWindowLoaded();
void loadOrderWindow();
void unloadOrderWindow();
} // namespace editing_test

class EditingTest : public SuiteTest {
protected:
    const QString shop = QStringLiteral("shop");
    const QDateTime clockAt{QDate(2026, 12, 17), QTime(9, 5, 7)};
    const QString at = QStringLiteral("2026/12/17 9:05:07");   // the time text of the fixed clock

    void SetUp() override {
        SuiteTest::SetUp();
        signIn({.user = QStringLiteral("u7"), .runMode = QStringLiteral("主程序")});
        core::session().UserDept = QStringLiteral("老板");
        editing::setClock([t = clockAt] { return t; });
        editing_test::calls().clear();
        editing_test::listedByRecordBrowser() = 3;
        editing_test::registerStandIns();
        exec(shop, "insert into G_Cfg_LogisticList (LogisticID, Name) values (1001, '东方快递'), (1002, '南方速运'), (1023, '改单快递')");
        exec(shop, "insert into G_Goods_GoodsList (GoodsID, GoodsNO) values (1, 'A001'), (2, 'A002'), (3, 'B100'), (4, 'X%1'), (5, 'X_1'), (6, 'XZ1')");
        exec(shop, "insert into G_Goods_GoodsSpec (SpecID, GoodsID, SpecName) values (11, 1, '黑色M'), (12, 1, '白色M'), (21, 2, '白色L'), (31, 3, '红色S')");
    }
    void TearDown() override {
        editing::setClock({});
        SuiteTest::TearDown();
    }
    // Loads the stand-ins the call-backs go to (they are called only when loaded).
    void loadCalledWindows() { editing_test::loadStandIns(); }
    // An order with its columns set by `assignments` (T-SQL).
    void order(int id, const QString& assignments = QString()) {
        exec(shop, QStringLiteral("insert into G_Trade_TradeList (TradeID, TradeNO, TradeNO2, TradeNick, sndto, tel, Province, City, Town, adr, "
                                  "shopid, RegTime, TradeStatus, ptype, issd, LogisticID, PostID, PrintExpress, printpos, customerremark, remark, thh) "
                                  "values (%1, 'JY2013050310203000%1', 'N%1', 'nick%1', '张三', '138', '浙江', '杭州', '西湖', '文一路', 1, "
                                  "'2013-05-03 10:20:30', 5, '正常', '未发货', 1001, 'YT%1', 1, 3, '客户留言', '内部', '')")
                       .arg(id));
        if (!assignments.isEmpty())
            exec(shop, QStringLiteral("update G_Trade_TradeList set ") + assignments + QStringLiteral(" where TradeID=%1").arg(id));
    }
    void line(int recid, int tradeId, int goods, int variantKey, int count = 1) {
        exec(shop, QStringLiteral("insert into G_Trade_GoodsList (RecID, TradeID, GoodsID, SpecID, SellCount) values (%1, %2, %3, %4, %5)")
                       .arg(recid).arg(tradeId).arg(goods).arg(variantKey).arg(count));
    }
    void market(const QString& tradeNo, int tradeId) {
        exec(shop, QStringLiteral("insert into G_API_TradeList (TradeNO, TradeID, curStatus, SynStatus) values ('%1', %2, 1, 1)").arg(tradeNo).arg(tradeId));
    }
    QString field(int id, const char* column) {
        return value(shop, QStringLiteral("select %1 from G_Trade_TradeList where TradeID=%2").arg(QString::fromUtf8(column)).arg(id)).toString();
    }
    QStringList logTexts(int pid, const char* column = "ptxt") {
        QStringList out;
        for (const QVariantList& r :
             db(shop).Select(QStringLiteral("select %1 from gdtxt where pid='%2' order by id").arg(QString::fromUtf8(column)).arg(pid)).rows)
            out << r.value(0).toString();
        return out;
    }
    // Everything an operation may write, to compare before and after a refusal.
    QString snapshot() {
        QStringList out;
        for (const char* sql : {"select * from G_Trade_TradeList order by TradeID", "select * from gdtxt order by id",
                                "select * from G_Trade_GoodsList order by RecID", "select * from G_API_TradeList order by BillID"})
            for (const QVariantList& r : db(shop).Select(QString::fromUtf8(sql)).rows)
                for (const QVariant& v : r) out << v.toString();
        return out.join(QLatin1Char('|'));
    }
};

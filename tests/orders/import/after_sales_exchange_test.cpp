/*
 * Runs the after-sales steps over seeded orders, freight orders and parcel scans, and compares
 * status, state text, log rows and what is left. An exchanged order has an even key here and its
 * held child the next one. A scan matched to the order releases the child if enough freight was
 * paid, or parks both with the reason. The top-up step later takes up children parked for want of
 * freight, and the re-check marks waiting returns as received. Rules 21, 20 and 26 switch these
 * steps on.
 */
#include "after_sales_fixture.h"
#include "core/embedded_db.h"

#include <QDir>

namespace {

// One round of the exchange step: what was paid and scanned, and what child, exchanged order and
// freight must look like afterwards.
struct ExchangeCase {
    const char* name;
    std::vector<double> freight;   // freight orders of the buyer, an hour after the order
    int scanAfter;                 // seconds after the order's RegTime
    const char* dh;                // the scanned text, '#' standing for the order's id
    const char* ptype;
    int childStatus;
    const char* childIssd;
    const char* exchangedIssd;
    // Counts freight orders, not their lines, which stay in any case.
    int freightLeft;
};

// The freight boundary, the scan window and the waybill tests of the exchange step.
TEST_F(AfterSalesTest, exchange_outcomes) {
    // These are the texts of an untouched pair; a case that expects them says that the scan was
    // not matched.
    const char* waiting = "换货中,等待客户退货";
    const char* held = "售后预换清单";
    // Freight is summed and must exceed 4.9: 2.45 + 2.45 fails, 4.91 passes. A quality fault needs
    // no freight, but once some is paid the sum is tested, so 3 fails. The scan must be later than
    // RegTime and have ten characters. The two length cases rely on a two-digit id: 80 gives
    // SF8000000 with nine, 90 gives SF90000000 with ten. Moved to id 100 or beyond, the
    // nine-character case would have ten and pass.
    const ExchangeCase cases[] = {
        {"no freight", {}, 60, "SF# | 0000001", "换货", 0, "换货失败！无运费", "退货已收到,反处理失败!无运费", 0},
        {"4.9 is not enough", {2.45, 2.45}, 60, "SF# | 0000001", "换货", 0, "换货失败！运费不够", "退货已收到,反处理失败!运费不够", 2},
        {"4.91 pays", {4.91}, 60, "SF# | 0000001", "换货", 5, "订单正常，准备发货中。。。", "退货已收到,系统反处理,换货处理完成", 0},
        {"merchant's fault needs none", {}, 60, "SF# | 0000001", "换货质量问题", 5, "订单正常，准备发货中。。。", "退货已收到,系统反处理,换货处理完成", 0},
        {"but freight paid still counts", {3}, 60, "SF# | 0000001", "换货质量问题", 0, "换货失败！运费不够", "退货已收到,反处理失败!运费不够", 1},
        {"scan at RegTime", {5}, 0, "SF# | 0000001", "换货", 0, held, waiting, 1},
        {"scan 1 s later", {5}, 1, "SF# | 0000001", "换货", 5, "订单正常，准备发货中。。。", "退货已收到,系统反处理,换货处理完成", 0},
        {"9 characters", {5}, 60, "SF#00000", "换货", 0, held, waiting, 1},
        {"10 characters", {5}, 60, "SF#000000", "换货", 5, "订单正常，准备发货中。。。", "退货已收到,系统反处理,换货处理完成", 0},
        {"lower case scan", {5}, 60, "sf#0000001", "换货", 0, held, waiting, 1},
        {"freight before the order", {5}, 60, "SF# | 0000001", "换货", 0, "换货失败！无运费", "退货已收到,反处理失败!无运费", 1},
    };
    rule(21, "isdo='是'");
    int id = 10;
    for (const ExchangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Leaves one scan per round, so scanState() below speaks for this case alone.
        exec(shopDb, "delete from thh");
        exchanged(id, QString::fromUtf8(c.ptype));
        // Freight keys start at 1000 + id, clear of the order keys. After the loop f is one past
        // the last, which bounds the count of lines below.
        int f = 1000 + id;
        // Chosen by the case's name: renaming that case would move its freight to an hour after
        // the order.
        const bool early = QByteArray(c.name).startsWith("freight before");
        for (double total : c.freight) freight(f++, id, total, early ? -1 : 3600);
        // For id 10, "SF# | 0000001" becomes "SF10 | 0000001", which the step reads as waybill
        // SF100000001.
        scan(QString::fromUtf8(c.dh).replace(QLatin1Char('#'), QString::number(id)), c.scanAfter);
        exchangeStep();
        EXPECT_EQ(field(id + 1, "TradeStatus"), QString::number(c.childStatus));
        EXPECT_EQ(field(id + 1, "issd"), c.childIssd);
        EXPECT_EQ(field(id, "issd"), c.exchangedIssd);
        // The exchanged order keeps its status in every outcome; its state text alone tells them
        // apart.
        EXPECT_EQ(field(id, "TradeStatus"), "11");
        EXPECT_EQ(rows(QStringLiteral("ptype like '%运费单%' and TradeNick='buyer%1'").arg(id)), c.freightLeft);
        // Used or not, the freight orders' lines stay: the outside ERP owns them.
        EXPECT_EQ(count(shopDb, QStringLiteral("select count(*) from G_Trade_GoodsList where TradeID>=%1 and TradeID<%2").arg(1000 + id).arg(f)),
                  int(c.freight.size()));
        // A failed exchange counts as matched too: its scan is used up and both orders get a log
        // row.
        const bool matched = QString::fromUtf8(c.exchangedIssd) != QString::fromUtf8(waiting);
        EXPECT_EQ(scanState(), matched ? "ok" : "no");
        EXPECT_EQ(logs(id), matched ? 1 : 0);
        EXPECT_EQ(logs(id + 1), matched ? 1 : 0);
        // Steps by ten, since each case uses id and id + 1.
        id += 10;
    }
}

// An exchanged order without a buyer nick finds no freight: other nick-less
// freight orders are neither counted nor deleted.
TEST_F(AfterSalesTest, no_nick_spends_no_other_buyers_freight) {
    rule(21, "isdo='是'");
    exchanged(10);
    // 8 would be more than enough, so the no-freight result below can come from the missing nick
    // alone.
    freight(1010, 99, 8);
    // Both nicks are blanked after seeding; a plain comparison of nicks would now pair the two
    // orders.
    exec(shopDb, "update G_Trade_TradeList set TradeNick='' where TradeID in (10, 1010)");
    scan(QStringLiteral("SF10 | 0000001"));
    exchangeStep();
    EXPECT_EQ(field(11, "issd"), "换货失败！无运费");
    EXPECT_EQ(rows(QStringLiteral("TradeID=1010")), 1);
    EXPECT_EQ(lines(1010), 1);
}

// A completed exchange: the child released with its waybill, the first freight
// order's marketplace record handed over, the freight orders deleted (their
// lines stay), two log rows naming the scan and the customer.
TEST_F(AfterSalesTest, exchange_completed_in_detail) {
    rule(21, "isdo='是'");
    exchanged(10);
    // Neither 3 nor 2 is enough alone; together they make 5, so both orders are spent.
    freight(20, 10, 3);
    freight(21, 10, 2);
    scan(QStringLiteral("SF10 | 0000001"));
    exchangeStep();

    EXPECT_EQ(field(11, "TradeStatus"), "5");
    // The order's time stays in front, and the kind changes from the held list to the exchange
    // list.
    EXPECT_EQ(field(11, "ptype"), QStringLiteral("[%1]售后换货清单").arg(at(0)));
    // The waybill is appended to the customer's remark, which is kept.
    EXPECT_EQ(field(11, "customerremark"), "留言[退货物流单号：SF100000001]");
    EXPECT_EQ(field(11, "thdh"), "SF100000001");
    EXPECT_GT(field(11, "RegTime"), at(60));   // reset to the present time
    EXPECT_EQ(rows("TradeID in (20,21)"), 0);
    EXPECT_EQ(count(shopDb, "select count(*) from G_Trade_GoodsList where TradeID in (20,21)"), 2);   // lines stay
    EXPECT_EQ(lines(11), 1);
    // One marketplace record goes to the child: that of the first freight order, with its status
    // set to 4 and its sync flag to 0.
    EXPECT_EQ(count(shopDb, "select count(*) from G_API_TradeList where TradeNO='F20' and TradeID=11 and curStatus=4 and SynStatus=0"), 1);
    // The second record still names order 21, although that order is deleted.
    EXPECT_EQ(count(shopDb, "select count(*) from G_API_TradeList where TradeNO='F21' and TradeID=21 and curStatus=1"), 1);

    // The rule has 64 signs here and 66 in the re-check's text further down; both are compared to
    // the character.
    const QString expected = QStringLiteral("<font color='#FF0000' >[自动生成换货单]</font>  物流单：SF100000001  <font color='#FF0000' >仓库已登记</font>"
                                            "已登记包裹<br>") + QString(64, QLatin1Char('=')) +
                             QStringLiteral("<br> 反检测的客户信息为： 旺旺：buyer10 &nbsp;&nbsp;姓名：张三&nbsp;&nbsp;电话：138 &nbsp;&nbsp;地址："
                                            "浙江省杭州市西湖区文一路1号");
    // Reading by id shows the order in which the rows were written.
    ado::Recordset rs(QStringLiteral("select pid, ptxt0, ptxt, douser from gdtxt order by id"), db(shopDb));
    const auto logRows = rs.rows();
    ASSERT_EQ(logRows.size(), 2u);
    EXPECT_EQ(logRows[0][0].toString(), "11");   // the child's row first
    EXPECT_EQ(logRows[1][0].toString(), "10");
    for (const auto& r : logRows) {
        EXPECT_EQ(r[1].toString(), expected);
        EXPECT_EQ(r[2].toString(), expected);
        EXPECT_EQ(r[3].toString(), "tester");
    }
}

// The same parcel scanned twice: the second scan is matched with the first and
// leaves the finished exchange alone, in this pass and in the next.
TEST_F(AfterSalesTest, second_scan_does_not_reopen_a_finished_exchange) {
    rule(21, "isdo='是'");
    exchanged(10);
    freight(20, 10, 5);
    scan(QStringLiteral("SF10 | 0000001"), 60);
    // Without the separator in the first scan both are SF100000001.
    scan(QStringLiteral("SF100000001"), 120);
    exchangeStep();
    EXPECT_EQ(scanState(), "ok,ok");
    EXPECT_EQ(field(11, "TradeStatus"), "5");
    EXPECT_EQ(field(11, "issd"), "订单正常，准备发货中。。。");
    // The waybill appears once: the second scan did not append it again.
    EXPECT_EQ(field(11, "customerremark"), "留言[退货物流单号：SF100000001]");
    EXPECT_EQ(field(10, "issd"), "退货已收到,系统反处理,换货处理完成");
    EXPECT_EQ(logs(10), 1);
    EXPECT_EQ(logs(11), 1);

    scan(QStringLiteral("SF100000001"), 180);
    // Taken after the new scan was added, so any difference comes from the pass.
    const QString before = snapshot();
    ASSERT_TRUE(pass());
    EXPECT_EQ(snapshot(), before);
    // The order no longer waits for a parcel, so the third scan finds nothing and stays open.
    EXPECT_EQ(scanState(), "ok,ok,no");
}

// Out of the day window or the shop list, or switched off: nothing changes.
TEST_F(AfterSalesTest, exchange_left_alone) {
    exchanged(10);
    freight(20, 10, 5);
    scan(QStringLiteral("SF100000001"));
    const QString before = snapshot();
    // Run before this test sets any rule: the closing log line appears, but nothing is matched.
    exchangeStep();
    EXPECT_EQ(log, (QStringList{QStringLiteral("->自动生成换货单已完成...")}));
    // Switched on, but with a window of one day, which the order falls outside.
    rule(21, "isdo='是', n=1");
    exchangeStep();
    // The window is wide again, so the shop list alone keeps the order out.
    rule(21, "n=30, shopid='2'");
    exchangeStep();
    rule(21, "isdo='否', shopid='1,2'");
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(scanState(), "no");
    // A fractional number of days stops the step with an error; it is not rounded.
    rule(21, "isdo='是', n=2.5");
    EXPECT_THROW(exchangeStep(), ado::Error);
}

// One round of the top-up step; freightAfter gives the seconds between the order and its freight
// orders.
struct TopUpCase {
    const char* name;
    std::vector<double> freight;
    int freightAfter;
    int childStatus;
    const char* childIssd;
    const char* exchangedIssd;
    int freightLeft;
};

TEST_F(AfterSalesTest, freight_top_up_outcomes) {
    // The state the exchange step leaves when no freight was found. The step recognises its work
    // by such texts, so they must match to the character.
    const char* parked = "换货失败！无运费";
    const char* parkedEx = "退货已收到,反处理失败!无运费";
    // The limit is the same as in the exchange step: 4.9 fails, and 4.5 + 0.41 = 4.91 passes.
    // Freight from the very second of the order does not count. The failure text of the exchanged
    // order differs from the exchange step's by a repeated word, so the two cannot be swapped.
    const TopUpCase cases[] = {
        {"no freight yet", {}, 3600, 0, parked, parkedEx, 0},
        {"freight before the order", {5}, 0, 0, parked, parkedEx, 1},
        {"4.9 fails", {4.9}, 3600, 0, "换货失败！运费不够", "退货已收到,反处理处理失败!运费不够", 1},
        {"4.91 passes", {4.5, 0.41}, 3600, 5, "换货运费已补,准备发货中。。。", "退货已收到,运费已补,换货处理完成", 0},
    };
    rule(20, "isdo='是'");
    // The keys run 10, 20, 30, 40. The checks after the loop rely on it: 30 is the pair that
    // failed and 40 the pair that passed, so a new case belongs at the end.
    int id = 10;
    for (const TopUpCase& c : cases) {
        SCOPED_TRACE(c.name);
        exchanged(id);
        // The parked state is written directly, so this test needs no scan and no run of the
        // exchange step.
        exec(shopDb, QStringLiteral("update G_Trade_TradeList set issd='%1' where TradeID=%2").arg(QString::fromUtf8(parked)).arg(id + 1));
        exec(shopDb, QStringLiteral("update G_Trade_TradeList set issd='%1' where TradeID=%2").arg(QString::fromUtf8(parkedEx)).arg(id));
        // Keys 100 + id onwards: the last case owns 140 and 141.
        int f = 100 + id;
        for (double total : c.freight) freight(f++, id, total, c.freightAfter);
        topUpStep();
        EXPECT_EQ(field(id + 1, "TradeStatus"), QString::number(c.childStatus));
        EXPECT_EQ(field(id + 1, "issd"), c.childIssd);
        EXPECT_EQ(field(id, "issd"), c.exchangedIssd);
        EXPECT_EQ(rows(QStringLiteral("ptype like '%运费单%' and TradeNick='buyer%1'").arg(id)), c.freightLeft);
        EXPECT_EQ(count(shopDb, QStringLiteral("select count(*) from G_Trade_GoodsList where TradeID>=%1 and TradeID<%2").arg(100 + id).arg(f)),
                  int(c.freight.size()));
        id += 10;
    }
    // The released child lost its "预" and took the first freight order's record;
    // both log rows carry the server's marker.
    EXPECT_EQ(field(41, "ptype"), QStringLiteral("[%1]售后换货清单").arg(at(0)));
    // No waybill is appended here; the remark stays as the order had it.
    EXPECT_EQ(field(41, "customerremark"), "留言");
    EXPECT_EQ(count(shopDb, "select count(*) from G_API_TradeList where TradeNO='F140' and TradeID=41 and curStatus=4 and SynStatus=0"), 1);
    // The second freight order's record keeps its own key.
    EXPECT_EQ(count(shopDb, "select count(*) from G_API_TradeList where TradeNO='F141' and TradeID=141"), 1);
    EXPECT_EQ(count(shopDb, "select count(*) from gdtxt where pid in ('40','41') and douser='[Morrigen服务器反检测]'"), 2);
    EXPECT_EQ(value(shopDb, "select ptxt0 from gdtxt where pid='40'").toString(),
              "<font color='#FF0000' >[自动生成换货单]</font> 运费补交成功 换货处理成功 等待发货中。。。。");
    // A failed top-up is logged under the user's name, not the server's marker.
    EXPECT_EQ(count(shopDb, "select count(*) from gdtxt where pid in ('30','31') and douser='tester'"), 2);

    // A failed child is not taken up again, even when more freight arrives.
    freight(200, 30, 10);
    topUpStep();
    EXPECT_EQ(field(31, "issd"), "换货失败！运费不够");
    EXPECT_EQ(rows("TradeID=200"), 1);
}

// One pass: the exchange paid for is completed at [4], the one without freight is
// parked and topped up by a later pass once the buyer paid, the waiting return is
// re-checked at [6].
TEST_F(AfterSalesTest, one_pass_over_a_small_fixture) {
    rule(20, "isdo='是'");
    rule(21, "isdo='是'");
    rule(26, "isdo='是'");
    exchanged(10);
    freight(20, 10, 6);
    exchanged(30);
    // This return is written by hand, with its number in lower case; the scan below has it in
    // upper case, and the re-check still pairs them.
    exec(shopDb, QStringLiteral("insert into G_Trade_TradeList (TradeID, TradeStatus, ptype, issd, shopid, TradeNick, RegTime, thhmesssage) "
                                "values (50, 11, '退货', '退货中,等待客户退货', 1, 'buyer50', '%1', 'yt5000000001')").arg(at(0)));
    scan(QStringLiteral("SF10 | 0000001"));
    // This parcel belongs to order 30, which has no freight yet: the scan is used up and the pair
    // is parked.
    scan(QStringLiteral("SF300000001"));
    scan(QString(), 60, QStringLiteral("YT5000000001"));
    ASSERT_TRUE(pass());

    // Cut at the exchange step's own line, as earlier steps may log before it. The comparison runs
    // to the end, so an extra line after the re-check would fail too.
    const QStringList tail = log.mid(log.indexOf(routing::laterStepLogLine(routing::LaterStep::Exchange)));
    EXPECT_EQ(tail, (QStringList{routing::laterStepLogLine(routing::LaterStep::Exchange), QStringLiteral("->换货单生成功能被启动..."),
                                 QStringLiteral("->任务较多请销等。。。"), QStringLiteral("->自动生成换货单已完成..."),
                                 routing::laterStepLogLine(routing::LaterStep::FreightTopUp),
                                 routing::laterStepLogLine(routing::LaterStep::ReturnRecheck)}));
    EXPECT_EQ(field(11, "TradeStatus"), "5");
    EXPECT_EQ(field(10, "issd"), "退货已收到,系统反处理,换货处理完成");
    EXPECT_EQ(field(31, "issd"), "换货失败！无运费");
    // Still the held kind; the time in front is the order's.
    EXPECT_EQ(field(31, "ptype"), QStringLiteral("[%1]售后预换货清单").arg(at(0)));
    EXPECT_EQ(field(50, "issd"), "退货已收到,等待处理!");
    // The re-check changes the text but not the status.
    EXPECT_EQ(field(50, "TradeStatus"), "11");
    EXPECT_EQ(scanState(), "ok,ok,ok");
    const QString recheck = QStringLiteral("<font color='#FF0000' >[退货已收到,等待处理]</font>[智能分单系统自动反检测]  物流单：YT5000000001"
                                           "  <font color='#FF0000' >仓库已登记</font>已登记包裹<br>") +
                            QString(66, QLatin1Char('=')) +
                            QStringLiteral("<br> 反检测的客户信息为： 旺旺：buyer50 &nbsp;&nbsp;姓名：&nbsp;&nbsp;电话： &nbsp;&nbsp;地址：");
    EXPECT_EQ(value(shopDb, "select ptxt from gdtxt where pid='50'").toString(), recheck);

    // The scan of order 30 is already used up, so in this pass it is the top-up step that releases
    // the child.
    freight(40, 30, 5);
    ASSERT_TRUE(pass());
    EXPECT_EQ(field(31, "TradeStatus"), "5");
    EXPECT_EQ(field(31, "issd"), "换货运费已补,准备发货中。。。");
    EXPECT_EQ(field(30, "issd"), "退货已收到,运费已补,换货处理完成");
    EXPECT_EQ(rows("TradeID=40"), 0);
    EXPECT_EQ(lines(40), 1);   // the outside ERP's lines stay
}

} // namespace

namespace {

// The demo shop's exchange is finished and its return re-checked by one pass.
class AfterSalesDemoTest : public SuiteTest {};

TEST_F(AfterSalesDemoTest, demo_exchange_and_return_are_taken_up) {
    // The steps have to be installed before runPass() below, which is to run them.
    routing::installAfterSalesSteps();
    core::createStore(QDir(dataDir()).filePath(QStringLiteral("data/demoshop.sqlite")), {QStringLiteral("shop")}, true);
    ado::Connection shop;
    // The database name equals the base name of the file created above; the two have to change
    // together.
    shop.Open(QStringLiteral("Driver={sql server};server=x;database=demoshop"));
    routing::Pass p(shop);
    p.userId = QStringLiteral("admin");
    ASSERT_TRUE(routing::runPass(p));
    auto text = [&](const char* q) { return shop.Scalar(QString::fromUtf8(q)).toString(); };
    // Order 99 is the child of 98, following the same pattern of neighbouring keys as the seeded
    // pairs above.
    EXPECT_EQ(text("select TradeStatus from G_Trade_TradeList where TradeID=99"), "5");
    EXPECT_EQ(text("select issd from G_Trade_TradeList where TradeID=98"), "退货已收到,系统反处理,换货处理完成");
    EXPECT_EQ(text("select issd from G_Trade_TradeList where TradeID=97"), "退货已收到,等待处理!");
    // One scan was matched by the exchange and one by the return.
    EXPECT_EQ(text("select count(*) from thh where isok='ok'"), "2");
}

} // namespace

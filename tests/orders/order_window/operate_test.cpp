/*
 * Carries out after-sales operations in the order window, such as exchanges, returns, reshipments,
 * receipts and refunds, and checks everything they write: kind and status of the order, its
 * history, child orders, daily and log rows, and goods counters. Each test inserts orders and
 * lines, opens the window, calls operate() with operation, reason, note and ticked lines, and
 * reads the tables back. Refusals are checked by comparing snapshot() before and after. A window
 * is unloaded and events are run before the next order is opened. The last test hands an exchange
 * made here on to the routing step.
 */
#include "order_window_fixture.h"
#include "orders/import/routing_after_sales.h"
#include "orders/import/routing_job.h"

namespace {

using OperateTest = OrderWindowTest;

TEST_F(OperateTest, operations_outside_the_users_list_are_refused) {
    order(10);                                                     // shipped: no failure operations offered
    order(11, "ptype='退货', issd='退货中,等待客户退货'");      // a return under way offers 退货失败
    showxy& w = open(10);
    const QString before = snapshot();
    operate(w, "请选择");
    EXPECT_EQ(lastMessage(), "您没有选择操作类型");
    // Whether an operation is allowed depends on the order and not only on its text: 22 is refused
    // for this shipped order and accepted below for the return under way.
    for (const char* op : {"退货已收到(有纸条)", "22", "随便"}) {
        operate(w, op, "质量问题", "x", {});
        EXPECT_EQ(lastMessage(), QStringLiteral("“") + op + QStringLiteral("”不是此订单可选的操作，请从操作列表中选择！"));
    }
    EXPECT_EQ(snapshot(), before);
    ui::form<showxy>().Unload();
    QApplication::processEvents();
    showxy& r = open(11);
    // The blanks around the number are dropped and its letters raised, so the history ends in
    // SF77.
    operate(r, "22", "没放运费", " sf77 ");
    EXPECT_EQ(lastMessage(), "操作成功！");
    EXPECT_TRUE(field(11, "thhmesssage").endsWith("</font>---- <br>  <br>退换产品：<br>退换详情：SF77"));
    EXPECT_EQ(field(11, "issd"), "已处理，<font color='#FF0000' >退换货失败:没放运费</font>");
}

TEST_F(OperateTest, a_refusing_step_leaves_nothing_written) {
    order(20, "issd='发货完成'");
    line(1, 20, 1);
    order(21, "ptype='退货', issd='退货中,等待客户退货'");
    line(2, 21, 1);
    order(22, "ptype='手工建单'");
    line(3, 22, 1);
    scan("'SF22'");
    // One operation that fails after it has begun to write. A null reason means that none is
    // chosen, ticks holds the keys of the goods lines to tick, and message is only the start of
    // the expected text, because a refusal may go on with the time of a scan.
    struct Case {
        int order;
        const char *op, *reason, *note;
        QStringList ticks;
        const char* message;
    };
    // The cases break off at different depths, so equal snapshots show that the marks, status and
    // daily row written before the failure are undone as well. In the last case the scanned number
    // is found although other text stands before it and it is typed in small letters.
    const std::vector<Case> cases{
        {20, "需补发", nullptr, "", {}, "您什么也没有选择或者产品不存在！！！  "},                  // after step 2's mark and daily row
        {21, "退货已收到(有纸条)", nullptr, "", {}, "您什么也没有选择或者产品不存在！！！  "},      // after step 3's status
        {22, "退货", "质量问题", "单号 sf22", {"3"}, "!!!!!提交失败!您填写写的物流号存在 ，仓库已经收到退货 ！扫件时间："},  // after the marks
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.op);
        showxy& w = open(c.order);
        const QString before = snapshot();
        operate(w, QString::fromUtf8(c.op), c.reason ? QString::fromUtf8(c.reason) : QString(), QString::fromUtf8(c.note), c.ticks);
        EXPECT_TRUE(lastMessage().startsWith(QString::fromUtf8(c.message))) << lastMessage();
        EXPECT_EQ(snapshot(), before);
        EXPECT_EQ(w.Combo1->currentText(), QString::fromUtf8(c.op));   // the boxes keep their texts
        w.Unload();
        QApplication::processEvents();
    }
}

TEST_F(OperateTest, problem_marks_and_the_log_row) {
    order(30);
    showxy& w = open(30);
    // The note has 22 characters. The short log text ptxt0 keeps the first 20 and so loses 多出,
    // while ptxt holds the whole note.
    operate(w, "错判!", QString(), "一二三四五六七八九十一二三四五六七八九十多出");
    EXPECT_EQ(field(30, "thh"), "");   // "错判!" is not the mark "错判"
    EXPECT_EQ(count(shop, "select count(*) from pday"), 0);
    EXPECT_EQ(value(shop, "select ptxt0 from gdtxt where pid='30'"), "[售后:u7]{错判!->错判!}{错判!->错判!}一二三四五六七八九十一二三四五六七八九十");
    EXPECT_EQ(value(shop, "select ptxt from gdtxt where pid='30'"), "[售后:u7]{错判!->错判!}一二三四五六七八九十一二三四五六七八九十多出");
    // After a success the operation box goes back to its prompt, whereas a refusal leaves the
    // chosen text standing.
    EXPECT_EQ(w.Combo1->currentText(), "请选择");
    operate(w, "物流丢件", QString(), "查件");
    EXPECT_EQ(field(30, "thh"), "物流丢件");
    // The department is changed before order 31 is opened; the daily row expected below then
    // starts with [代理].
    core::session().UserDept = "分销";
    order(31, "issd='未发货'");
    w.Unload();
    QApplication::processEvents();
    showxy& u = open(31);
    operate(u, "改地址不发货", QString(), "");
    // With no note typed, the remark still gets the operation in brackets and the colon, and
    // nothing after them.
    EXPECT_EQ(field(31, "customerremark"), "[改地址不发货]:");
    EXPECT_EQ(value(shop, "select pname from pday where ptxt like '%N31%'"),
              "[代理]{改地址不发货->改地址不发货}:订单号：N31     ：改地址不发货 内容： 需要处理 操作人:u7");
    // This operation voids the order: the status goes to 0 and the text gets the [废单] mark, while
    // the problem mark set before stays in thh.
    operate(u, "无货作退款处理");
    EXPECT_EQ(field(31, "TradeStatus"), "0");
    EXPECT_EQ(field(31, "issd"), "[废单]无货作退款处理");
    EXPECT_EQ(field(31, "thh"), "改地址不发货");
}

TEST_F(OperateTest, exchange_branches_by_state_and_kind) {
    // One starting kind and reason with the expected result. assignments sets up the order, head
    // is how the history has to begin, and daily is the number of daily rows that mention the
    // order.
    struct Case {
        const char* assignments;
        const char *reason, *ptype, *issd, *head;
        int daily;
    };
    // The old kind decides the new one. 正常 becomes 换货 with the reason added. 换货[x] keeps its text
    // and gets 二次换货/ in front. A kind that already starts with 二次换货/ does not get it twice, and
    // its order keeps the status 发货完成. The first case is voided by its reason, so the [废单] text
    // takes the place of the kind.
    const std::vector<Case> cases{
        // voided by the typed reason in the same run: an unshipped order keeps its marks
        {"ptype='正常'", "无货作退款处理", "[废单]无货作退款处理[<font color=#FF0000 >无货作退款处理</font>]", "[废单]无货作退款处理",
         "  <br><br><br><br>-", 2},
        {"ptype='正常'", "质量问题", "换货[<font color=#FF0000 >质量问题</font>]", "换货中,等待客户退货", "  <br><br><br><br>-", 0},
        {"ptype='二次换货/ 换货'", "质量问题", "二次换货/ 换货[<font color=#FF0000 >质量问题</font>]", "发货完成", "<br><br> <br><br>-", 0},
        {"ptype='换货[x]'", "质量问题", "二次换货/ 换货[x][<font color=#FF0000 >质量问题</font>]", "换货中,等待客户退货", "<br><br><br><br>-", 0},
        // a missing kind is taken as an exchanged one, as the stored orders always were
        {"ptype=null", "质量问题", "二次换货/ [<font color=#FF0000 >质量问题</font>]", "换货中,等待客户退货", "<br><br><br><br>-", 0},
    };
    int id = 40;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.assignments);
        order(id, QString::fromUtf8(c.assignments));
        line(id * 10, id, 1, 2);
        exec(shop, QStringLiteral("update G_Trade_TradeList set ispeihuo=1 where TradeID=%1").arg(id));   // no child this time
        showxy& w = open(id);
        operate(w, "换货", QString::fromUtf8(c.reason), "  sf<b>9 ", {QString::number(id * 10)});
        EXPECT_EQ(lastMessage(), "操作成功！");
        EXPECT_EQ(field(id, "ptype"), QString::fromUtf8(c.ptype));
        EXPECT_EQ(field(id, "issd"), QString::fromUtf8(c.issd));
        const QString history = field(id, "thhmesssage");
        EXPECT_TRUE(history.startsWith(QString::fromUtf8(c.head))) << history;
        EXPECT_TRUE(history.contains(QStringLiteral("换货-") + QString::fromUtf8(c.reason) + QStringLiteral("] "))) << history;
        EXPECT_TRUE(history.contains("<br>货号：A001<img width='100'  src='../File/a1.jpg' border=0> <br><br>退换详情：")) << history;
        EXPECT_TRUE(history.contains("SF&lt;B&gt;9"));   // typed text escaped, the tags kept
        // Here %1 is Qt's placeholder and the other percent signs are SQL wildcards: for order 40
        // the pattern becomes %N40%.
        EXPECT_EQ(count(shop, QStringLiteral("select count(*) from pday where ptxt like '%N%1%'").arg(id)), c.daily);
        EXPECT_EQ(field(id, "proths"), QStringLiteral("%1,0").arg(id * 10));
        w.Unload();
        QApplication::processEvents();
        ++id;
    }
    // Each of the five cases returns two pieces, which makes 10 in ths. Only the four with the
    // reason 质量问题 count towards t_zl, which makes 8.
    EXPECT_EQ(value(shop, "select t_zl from G_Goods_GoodsList where GoodsID=9"), 8);   // every goods row of the article
    EXPECT_EQ(value(shop, "select ths from G_Goods_GoodsList where GoodsID=1"), 10);
}

TEST_F(OperateTest, returns_shipped_and_unshipped) {
    order(50, "ptype='换货[色差]'");
    line(500, 50, 1);
    order(51);
    line(510, 51, 3);   // goods without a picture: still counted and recorded
    showxy& w = open(50);
    // The order has been exchanged before, so its kind is kept behind 退货//. The reason contains
    // 商家承担, which is added once more as a mark of its own, and its < is escaped.
    operate(w, "退货", "尺码问题-运费-商家承担<-尺码", "yt1", {"500"});
    EXPECT_EQ(field(50, "ptype"), "退货//  换货[色差][<font color=#FF0000 >尺码问题-运费-商家承担&lt;-尺码</font>][商家承担]");
    EXPECT_EQ(field(50, "issd"), "退货中,等待客户退货");
    EXPECT_TRUE(field(50, "thhmesssage").startsWith(" <br><br><br><br>---------------------------------------------[<font  color=#0000FF>退货-"));
    EXPECT_TRUE(field(50, "thhmesssage").endsWith("<br>退换详情：YT1"));
    w.Unload();
    QApplication::processEvents();
    // voided by the typed reason in the same run, the order counts as unshipped
    showxy& u = open(51);
    // The reason itself marks the order as void, so status and kind start with [废单] and a daily
    // row is written. The letters of the number are raised, but the blanks around it stay in the
    // history.
    operate(u, "退货", "客户不要了作不发货退款处理", " yt2 ", {"510"});
    EXPECT_EQ(field(51, "issd"), "[废单]客户不要了作不发货退款处理");
    EXPECT_EQ(field(51, "ptype"), "[废单]客户不要了作不发货退款处理[<font color=#FF0000 >客户不要了作不发货退款处理</font>]");
    EXPECT_TRUE(field(51, "thhmesssage").contains("</font>---- <br>  <br>退换产品：<br>货号：A003<br><br>退换详情： YT2 "));
    EXPECT_EQ(value(shop, "select ptxt from pday order by id desc"),
              "{退货->客户不要了作不发货退款处理}::订单号：N51   ：未发客户不要了作不发货退款处理 内容： yt2  需要处理  操作人:u7");
    EXPECT_EQ(value(shop, "select ths from G_Goods_GoodsList where GoodsID=3"), 1);
    // The entry joins the new status, the operation and the reason with hyphens.
    EXPECT_EQ(value(shop, "select questtype from userwork where pid='51'"), "[废单]客户不要了作不发货退款处理-退货-客户不要了作不发货退款处理");
    EXPECT_EQ(count(shop, "select count(*) from proths where pid='51' and pidpro='A003'"), 1);
}

TEST_F(OperateTest, child_orders_of_reshipments_and_exchanges) {
    // Together with customer 77 below, this row fixes the numbers to come: the first child order
    // is 5021 and its customer 78.
    exec(shop, "insert into G_Trade_TradeList (TradeID) values (5020)");
    exec(shop, "insert into G_Customer_CustomerList (CustomerID) values (77)");
    order(60, "[旗标]='绿旗', LogisticID=1001");
    line(601, 60, 1, 2);
    line(602, 60, 2);
    line(603, 60, 1);
    showxy& w = open(60);
    // Two of the three lines are ticked, and only those two may be copied to the child.
    operate(w, "需补发", QString(), "", {"601", "602"});
    EXPECT_EQ(messages().mid(messages().size() - 2),
              (QStringList{"预发补发单生成成功，请确认之后点修改发布进行，发布订单！否则无法打印订单！", "操作成功！"}));
    EXPECT_EQ(field(5021, "TradeNO"), "需补发[ 5021]");
    EXPECT_EQ(field(5021, "TradeStatus"), "0");
    EXPECT_EQ(field(5021, "ptype"), "[2013/5/3 10:20:30]售后预补发清单");
    EXPECT_EQ(field(5021, "issd"), "售后预补发清单");
    // The remark says 补发 where the kind and status say 预补发, so the texts cannot be built from one
    // common string.
    EXPECT_EQ(field(5021, "customerremark"), "[2013/5/3 10:20:30]售后补发清单");
    EXPECT_EQ(field(5021, "id_pid"), "60");
    EXPECT_EQ(field(5021, "旗标"), "绿旗");
    EXPECT_EQ(field(5021, "CustomerID"), "78");
    EXPECT_EQ(field(60, "ispeihuo"), "5021");
    EXPECT_EQ(w.ispeihuo->text(), "5021");
    EXPECT_EQ(count(shop, "select count(*) from G_Trade_GoodsList where TradeID=5021 and GoodsID in (1,2)"), 2);
    EXPECT_EQ(value(shop, "select CustomerName from G_Customer_CustomerList where CustomerID=78"), "张三");
    EXPECT_EQ(value(shop, "select ptxt from gdtxt where pid='5021'"), "[售后:u7] 操作原因：售后补发清单  操作完成 ");
    // the order has its child: no second one
    operate(w, "换货", "发错货", "", {"603"});
    // The three orders are the placeholder 5020, order 60 and its child 5021. The exchange itself
    // succeeds without making another one.
    EXPECT_EQ(count(shop, "select count(*) from G_Trade_TradeList"), 3);
    EXPECT_EQ(lastMessage(), "操作成功！");

    // an exchange copies the ticked lines for a wrong or faulty article only
    order(61);
    line(611, 61, 2);
    order(62);
    line(621, 62, 2);
    w.Unload();
    QApplication::processEvents();
    showxy& a = open(61);
    operate(a, "换货", "发错货", "", {"611"});
    EXPECT_EQ(field(5022, "ptype"), "[2013/5/3 10:20:30]售后预换货清单");
    EXPECT_EQ(field(5022, "issd"), "售后预换清单");
    EXPECT_EQ(count(shop, "select count(*) from G_Trade_GoodsList where TradeID=5022"), 1);
    a.Unload();
    QApplication::processEvents();
    showxy& b = open(62);
    // A colour complaint is not one of the reasons that copy goods, so child 5023 is made and
    // linked but stays without lines.
    operate(b, "换货", "色差问题", "", {"621"});
    EXPECT_EQ(count(shop, "select count(*) from G_Trade_GoodsList where TradeID=5023"), 0);
    EXPECT_EQ(field(62, "ispeihuo"), "5023");
}

TEST_F(OperateTest, a_return_voids_an_unsent_child_and_refuses_a_sent_one) {
    order(70, "ispeihuo=71");
    line(700, 70, 1);
    // The child is at status 0 and still blocks the return, because its status text says that it
    // is packed and waiting for the courier.
    order(71, "TradeStatus=0, issd='已包装等快递取件'");
    showxy& w = open(70);
    const QString before = snapshot();
    operate(w, "退货", "备注", "", {"700"});
    EXPECT_TRUE(lastMessage().startsWith("损失失败，此单为换货单"));
    EXPECT_EQ(snapshot(), before);
    // Only the status text changes, and the same open window now accepts the return, so the
    // child's state is looked up when the operation runs.
    exec(shop, "update G_Trade_TradeList set issd='售后预换清单' where TradeID=71");
    operate(w, "退货", "备注", "", {"700"});
    EXPECT_EQ(lastMessage(), "操作成功！");
    EXPECT_EQ(field(71, "issd"), "由换货改退货,订单已作废");
    EXPECT_EQ(field(71, "ptype"), "批量取消订单并作废订单");
    EXPECT_EQ(field(70, "ptype"), "退货[<font color=#FF0000 >备注</font>]");
}

TEST_F(OperateTest, receipts_and_refunds_write_their_status_and_entry) {
    order(80, "ptype='退货', issd='退货中,等待客户退货'");
    line(800, 80, 2);
    scan("'SF80'");
    showxy& w = open(80);
    const QString before = snapshot();
    // A receipt is checked against the scans as a return is: the number typed is already scanned,
    // so the operation is refused and nothing is written.
    operate(w, "退货已收到(无纸条)", "其他", "sf80", {"800"});
    EXPECT_TRUE(lastMessage().contains("2026/12/5 10:00:00 扫件人：w1   请以后"));
    EXPECT_EQ(snapshot(), before);
    // The tag in the reason has to come out escaped in both status and history, while the font
    // tags added around it stay as markup.
    operate(w, "退货已收到(有纸条)", "<i>质量问题", "yt", {"800"});
    EXPECT_EQ(field(80, "issd"), "退货已收到(有纸条),<font color=#FF0000 >&lt;i&gt;质量问题</font>,<font color='#FF0000' >等待处理</font>");
    EXPECT_TRUE(field(80, "thhmesssage").contains("[<font  color=#0000FF>退货已收到(有纸条)：&lt;i&gt;质量问题</font>] "));
    operate(w, "退款操作：退款成功", "退款成功", "");
    EXPECT_EQ(field(80, "issd"), "已退款,<font color='#FF0000' >处理完成</font>");
    EXPECT_EQ(value(shop, "select ptxt from gdtxt order by id desc"), "[售后:u7]{退款操作：退款成功->退款成功}");
}

TEST_F(OperateTest, routing_takes_up_an_exchange_made_here) {
    exec(shop, "insert into kd (id, ptype, isdo, shopid, n) values (21, 1, '是', '1', 3650)");
    order(90, "RegTime=dateadd(minute, -5, getdate()), LogisticID=1001");
    line(900, 90, 1);
    showxy& w = open(90);
    // Typed in small letters, the waybill number has to be stored so that the warehouse row with
    // SF90000001 added below is matched to this exchange.
    operate(w, "换货", "质量问题", "sf90000001", {"900"});
    // The child has to be number 91, because the log row is looked up under it at the end.
    ASSERT_EQ(field(90, "ispeihuo"), "91");
    exec(shop, "insert into thh (wldh, dh, datea, userid, ren, isok) values ('SF90000001', 'SF90000001', getdate(), 'w1', '1件', 'no')");
    routing::Pass p(core::session().ShopConn);
    p.userId = "u7";
    // Runs the exchange step alone on a Pass built here. It has to mark the warehouse row as ok
    // and log the waybill number on the child, not on order 90.
    routing::exchangeStep(p);
    EXPECT_EQ(count(shop, "select count(*) from thh where isok='ok'"), 1);
    EXPECT_EQ(count(shop, "select count(*) from gdtxt where pid='91' and ptxt like '%SF90000001%'"), 1);
}

} // namespace

// The further operations that make a replacement order from the shown order.
#include "editing_fixture.h"
#include "orders/editing/showxy2.h"

namespace {

// Each test submits an operation on order 50 and compares three things: the new order, the source
// order and the marketplace order that links to them.
class NewOrderTest : public EditingTest {
protected:
    // Order 50 with two lines, a linked marketplace order and an earlier
    // generated order 40; the replacement becomes 51.
    void SetUp() override {
        EditingTest::SetUp();
        fixture();
    }
    // Separate from SetUp so that a loop can start over. With all orders deleted and 50 the
    // largest key again, the next order made is 51, which the checks count on.
    void fixture() {
        for (const char* t : {"G_Trade_TradeList", "G_Trade_GoodsList", "G_API_TradeList", "gdtxt"})
            exec(shop, QStringLiteral("delete from ") + QString::fromUtf8(t));
        order(40);
        // The old link to 40 shows that the source is relinked and that the replacement doesn't
        // inherit it.
        order(50, "thh='加急', ispeihuo=40, thhmesssage='h'");
        line(1, 50, 1, 11, 2);
        line(2, 50, 2, 21);
        market(QStringLiteral("M50"), 50);
    }
    showxy2& submit(const QString& op, const QString& note = QStringLiteral("n")) {
        core::session().OrderTradeId = QStringLiteral("50");
        showxy2& w = ui::form<showxy2>();
        w.Combo1->setEditText(op);
        w.Combo1_Click();
        w.Text1->setPlainText(note);
        w.Command1->click();
        return w;
    }
};

TEST_F(NewOrderTest, each_operation_makes_its_replacement_and_links_both_ways) {
    const QString was = QStringLiteral("\r\n 原单备注：客户留言");
    // The source fields describe order 50 afterwards, status and lines the replacement. A
    // remarkTail is given where the original customer remark is carried over.
    struct Case {
        QString op, kind;
        int status;
        int lines;
        QString sourceStatus, sourceIssd, sourcePtype, remarkTail;
    };
    // Lines is 2 where the goods are copied and 0 where the new order starts without any. The
    // voided sources end with TradeStatus 0 and the same 废单 text in issd and ptype.
    const std::vector<Case> cases{
        {"生成新单：售后换货", " 交易]售后：换货单", 2, 0, "5", "退货已收到(无纸条),换货<font color=#FF0000 >处理完成</font>", "换货", {}},
        {"生成新单：售后换货(原订单)", " 交易]售后：换货单(原订单)", 2, 2, "5", "退货已收到(无纸条),换货<font color=#FF0000 >处理完成</font>", "换货", {}},
        {"生成新单：售后补发", " 交易]售后：补发单", 2, 0, "5", "售后补发,<font color='#FF0000' >处理完成</font>", "正常", {}},
        {"生成新单：售后补发(原订单)", " 交易]售后：售后补发(原订单)", 2, 2, "0", "废单:售后补发(原订单)", "废单:售后补发(原订单)", {}},
        {"生成新单：改产品信息不发货", " 交易]售后：改产品信息新单", 2, 0, "0", "废单:改产品信息新单", "废单:改产品信息新单", " " + was},
        {"生成新单：改地址不发货", " 交易]售后：改地址新单", 0, 2, "0", "废单:售后改地址", "废单:售后改地址", " " + was},
        {"生成新单：改面单不发货", " 交易]售后：改面单新单", 5, 2, "0", "废单:改面单不发货", "废单:改面单不发货", " " + was},
        {"生成新单：原件已退回需重发", " 交易]售后：原件退回需重发", 2, 2, "0", "废单:原件退回需重发", "废单:原件退回需重发", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.op.toStdString());
        fixture();
        // Markup in the note shows where it is escaped: customerremark gets &lt;i&gt;, ptypescr
        // keeps the typed text.
        submit(c.op, QStringLiteral("<i>n</i>"));
        EXPECT_EQ(lastMessage(), QStringLiteral("操作成功!"));
        const QString kind = QStringLiteral("生成[2013/5/3") + c.kind;
        // The time text takes 18 of the 20 characters, which leaves two in front of it: 50.
        EXPECT_EQ(field(51, "TradeNO"), QStringLiteral("50") + at);   // the last 20 characters
        EXPECT_EQ(field(51, "TradeStatus").toInt(), c.status);
        EXPECT_EQ(field(51, "issd"), "未发货");
        EXPECT_EQ(field(51, "ptype"), kind);
        EXPECT_EQ(field(51, "id_pid"), "50");
        EXPECT_EQ(field(51, "ispeihuo"), "0");
        EXPECT_EQ(field(51, "PostID"), "");
        EXPECT_EQ(field(51, "PrintExpress"), "0");
        EXPECT_EQ(field(51, "printpos"), "3");   // the source's shipping marks stay
        EXPECT_EQ(field(51, "remark"), "");
        EXPECT_EQ(field(51, "thhmesssage"), "");
        EXPECT_EQ(field(51, "RegTime"), "2026-12-17 09:05:07");
        EXPECT_EQ(field(51, "ptypescr"), "<i>n</i>");
        // The 加急 before the closing bracket is the thh of the source order.
        EXPECT_EQ(field(51, "customerremark"),
                  QStringLiteral("售后:[&lt;i&gt;n&lt;/i&gt;] [原因：") + c.op + "/" + kind + "加急]  操作时间：" + at + c.remarkTail);
        EXPECT_EQ(field(51, "sndto"), c.op.contains("改地址") ? "改地址订单" : "张三");
        EXPECT_EQ(count(shop, "select count(*) from G_Trade_GoodsList where TradeID=51"), c.lines);
        // The source keeps both lines even when the replacement gets copies.
        EXPECT_EQ(count(shop, "select count(*) from G_Trade_GoodsList where TradeID=50"), 2);
        // Together with id_pid above this links the orders in both directions; the earlier 40 is
        // overwritten.
        EXPECT_EQ(field(50, "ispeihuo"), "51");
        EXPECT_EQ(field(50, "thhmesssage"), QStringLiteral("h<br>[生成单]") + at);
        EXPECT_EQ(field(50, "TradeStatus"), c.sourceStatus);
        EXPECT_EQ(field(50, "issd"), c.sourceIssd);
        EXPECT_EQ(field(50, "ptype"), c.sourcePtype);
        // The marketplace order must follow the replacement, and its status goes from the seeded 1
        // to 4.
        EXPECT_EQ(value(shop, "select TradeID from G_API_TradeList where TradeNO='M50'").toInt(), 51);
        EXPECT_EQ(value(shop, "select curStatus from G_API_TradeList where TradeNO='M50'").toInt(), 4);
        // The resend operation has a courier as its reason; the others log their own name, since
        // the test types no reason.
        const QString reason = c.op == editing::kReturnedResend ? QStringLiteral("东方快递/1001") : c.op;   // the first courier
        EXPECT_EQ(logTexts(51, "ptxt0"), QStringList{"[老板:u7]" + c.op + "   操作原因：{" + c.op + "->" + reason + "} 操作完成"});
        EXPECT_EQ(logTexts(51), QStringList{"[老板:u7]" + c.op + "    操作原因：{" + c.op + "->" + reason + "} 操作完成 "});
        EXPECT_EQ(logTexts(50).size(), 1);
        ui::unloadAllForms();
    }
}

TEST_F(NewOrderTest, voided_source_keeps_the_void_note_and_the_resend_logs_its_courier) {
    submit(editing::kReturnedResend);
    // The void note with its time is appended to the source's customer remark, whose own text
    // stays in front.
    EXPECT_EQ(field(50, "customerremark"), QStringLiteral("客户留言废单:原件退回需重发(") + at + ")");
    EXPECT_EQ(field(51, "LogisticID"), "1001");
}

TEST_F(NewOrderTest, waybill_change_keeps_a_packed_or_shipped_status_text) {
    for (const char* issd : {"已包装等快递取件", "错发货完成"}) {
        SCOPED_TRACE(issd);
        // The first pass voids order 50 and changes its issd, so the status is set anew before
        // each submit.
        exec(shop, QStringLiteral("update G_Trade_TradeList set issd='%1' where TradeID=50").arg(QString::fromUtf8(issd)));
        submit(QStringLiteral("生成新单：改面单不发货"));
        // The fixture isn't rebuilt between the passes, so the new key differs and the largest one
        // is the order just made.
        const QString made = value(shop, "select max(TradeID) from G_Trade_TradeList").toString();
        EXPECT_EQ(value(shop, QStringLiteral("select issd from G_Trade_TradeList where TradeID=") + made).toString(), QString::fromUtf8(issd));
        EXPECT_EQ(value(shop, QStringLiteral("select TradeStatus from G_Trade_TradeList where TradeID=") + made).toInt(), 5);
        ui::unloadAllForms();
    }
}

TEST_F(NewOrderTest, a_shipped_order_is_refused_the_address_and_goods_changes) {
    for (const char* issd : {"发货完成", "已包装等快递取件", "错发货完成"})
        for (const char* op : {"生成新单：改地址不发货", "生成新单：改产品信息不发货"}) {
            SCOPED_TRACE(std::string(issd) + op);
            exec(shop, QStringLiteral("update G_Trade_TradeList set issd='%1' where TradeID=50").arg(QString::fromUtf8(issd)));
            // Taken after the status is set, so the comparison covers only what the refused
            // operation might write.
            const QString before = snapshot();
            submit(QString::fromUtf8(op));
            EXPECT_EQ(lastMessage(), QStringLiteral("货已发无法更改操作 如货未发请联系仓库更改。。。"));
            EXPECT_EQ(snapshot(), before);
        }
}

TEST_F(NewOrderTest, a_failure_half_way_leaves_nothing) {
    // the replacement's log row fails after its order row and before the links
    execNative(shop, "create trigger fail_log before insert on gdtxt when new.pid='51' begin select raise(abort, 'log refused'); end");
    const QString before = snapshot();
    submit(QStringLiteral("生成新单：售后补发(原订单)"));
    EXPECT_TRUE(lastMessage().contains("log refused")) << lastMessage();
    EXPECT_EQ(snapshot(), before);
    EXPECT_FALSE(messages().contains(QStringLiteral("操作成功!")));
}

TEST_F(NewOrderTest, a_null_customer_remark_ends_with_the_time_text_and_a_blank) {
    exec(shop, "update G_Trade_TradeList set customerremark=NULL where TradeID=50");
    submit(QStringLiteral("生成新单：改产品信息不发货"));
    // A null remark counts as empty: the blank after the time is still written, but the 原单备注 part
    // is left out.
    EXPECT_TRUE(field(51, "customerremark").endsWith(at + " "));
}

} // namespace

// The further operations that change the shown order in place.
#include "editing_fixture.h"
#include "orders/editing/showxy2.h"
#include "orders/console/node_membership.h"

#include <map>

namespace {

// Drives the window as a user would: source() seeds order 50, submit() fills in the controls and
// runs the operation, and the tests then read the row back through field() or stored().
class InPlaceTest : public EditingTest {
protected:
    // The fixture order 50: print area, courier 东方快递, waybill YT50, printed, a
    // problem mark, and one linked marketplace order.
    void source(const QString& extra = QString()) {
        // The extra assignments come after the two defaults, so a case that names fahuo1 again
        // gets its own value: the rightmost assignment to a column counts in SQLite.
        order(50, QStringLiteral("thh='加急', fahuo1=''") + (extra.isEmpty() ? QString() : QStringLiteral(", ") + extra));
        market(QStringLiteral("M50"), 50);
    }
    // Returns the raw value, because field() turns NULL and the empty text into the same empty
    // string.
    QVariant stored(int id, const QString& column) {
        return value(shop, QStringLiteral("select %1 from G_Trade_TradeList where TradeID=%2").arg(column).arg(id));
    }
    // The order key goes into the session before the window is fetched. Setting the edit text
    // alone isn't relied on to run the click handler, so it is called by hand.
    showxy2& submit(const QString& op, const QString& reason = QString(), const QString& note = QString()) {
        core::session().OrderTradeId = QStringLiteral("50");
        showxy2& w = ui::form<showxy2>();
        w.Combo1->setEditText(op);
        w.Combo1_Click();
        // A null reason leaves Combo2 as the click left it. The log then shows the operation's own
        // text as reason, as in {加急->加急}.
        if (!reason.isNull()) w.Combo2->setEditText(reason);
        w.Text1->setPlainText(note);
        w.Command1_Click();
        return w;
    }
};

TEST_F(InPlaceTest, each_change_sets_its_columns_and_remark_line) {
    const QString crlf = QStringLiteral("\r\n");
    // The extra text is SQL added to the seeded order, expected maps columns to their values
    // afterwards, and marketReset tells whether the linked marketplace order goes from curStatus 1
    // to 4.
    struct Case {
        QString op, reason, note, extra;
        std::map<QString, QString> expected;
        bool marketReset = false;
    };
    const QString t = QStringLiteral("操作时间：") + at;
    // Several rows differ only in the input that picks a branch. LogisticID 0 is written as 未打单发货
    // in place of a courier name. A three-character note such as "abc" leaves the general status
    // text, while the four characters of "<b>x" or "门牌错了" put the note into issd. There it is
    // escaped, but remark keeps it raw. The agreement phrase 仓库已经同意改单 is cut from the customer
    // remark, so "留言仓库已经同意改单!" becomes "留言!".
    const std::vector<Case> cases{
        {"还原为->预操作订单", {}, {}, {},
         {{"ptype", "预操作"}, {"issd", "预操作清单"}, {"TradeStatus", "0"}, {"PostID", ""}, {"printpos", "0"}, {"PrintExpress", "0"}, {"bstockout", "1"}}},
        {"还原为->预操作订单", {}, {}, "customerremark='需补发'", {{"ptype", "售后预补发清单"}, {"issd", "售后预补发清单"}}},
        {"还原为->预操作订单", {}, {}, "customerremark='换货'", {{"ptype", "售后预换货清单"}, {"issd", "售后预换清单"}}},
        {"强行进入打单区-不保留原单号-打印", {}, {}, {},
         {{"customerremark", "客户留言" + crlf + "|系统信息:强行打单 需手工补充产品 原单号: 东方快递:YT50    " + t},
          {"TradeStatus", "5"}, {"PostID", ""}, {"printpos", "0"}, {"PrintExpress", "0"}, {"issd", "未发货"}, {"bstockout", "1"}}},
        {"返回打印区修改", {}, {}, {},
         {{"customerremark", "客户留言" + crlf + "|系统信息:返回打印机(不取消原单号) [原单号: 东方快递:YT50 未发货 ]      " + t},
          {"issd", "未发货"}, {"PostID", "YT50"}, {"printpos", "0"}, {"PrintExpress", "0"}}},
        {"返回打印区修改", {}, {}, "fahuo1='<font  color=#FF0000>(已点发)</font>', LogisticID=0", {{"issd", "(改)未发货"}, {"PostID", "YT50"},
         {"customerremark", "客户留言" + crlf + "|系统信息:返回打印机(不取消原单号) [原单号: 未打单发货:YT50 未发货 ]      " + t}}},
        {"(print)更改面单并重新打单", {}, {}, {},
         {{"customerremark", "客户留言" + crlf + "|系统信息:更改面单并重新打单 原单号: 东方快递:YT50     " + t}, {"LogisticID", "1023"},
          {"PostID", ""}, {"TradeStatus", "5"}, {"thh", "改面单"}, {"issd", "(改面单)未发货"}}},
        {"取消加急等XXXX!!!!!!!!!!!!!", {}, {}, {}, {{"thh", ""}, {"issd", "未发货"}}},
        {"退货已收到-换货处理完成", {}, {}, {}, {{"issd", "退货已收到-换货处理完成"}}},
        {"还原为->未发货正常单", {}, {}, "issd='发货完成', ptype='换货', TradeStatus=11",
         {{"issd", "未发货"}, {"ptype", "正常"}, {"thh", ""}, {"TradeStatus", "5"}, {"PostID", "YT50"},
          {"remark", "内部" + crlf + "|系统信息:还原为未发货正常单  原单号：YT50 " + t}}, true},
        {"还原为->未打印新单", {}, {}, {},
         {{"LogisticID", "0"}, {"bstockout", "1"}, {"printpos", "0"}, {"PostID", ""}, {"thh", ""}, {"TradeStatus", "2"}, {"PrintExpress", "0"},
          {"issd", "未发货"}, {"remark", "内部" + crlf + "|系统信息:还原为未打印新单  原单号：YT50 " + t}}, true},
        {"无货作退款处理", {}, {}, {}, {{"ptype", "[废单]无货作退款处理"}, {"issd", "[废单]无货作退款处理"}, {"TradeStatus", "5"}}},
        {"API发货重置", {}, {}, {}, {{"TradeStatus", "11"}, {"bstockout", "1"}, {"issd", "未发货"}}, true},
        {"发货完成", {}, {}, {}, {{"TradeStatus", "11"}, {"bstockout", "1"}, {"issd", "发货完成"}}, true},
        {"错发货完成", {}, {}, {}, {{"TradeStatus", "11"}, {"issd", "错发货完成"}}, true},
        {"先虚假发货", {}, {}, {}, {{"TradeStatus", "11"}, {"fahuo1", "<font  color=#FF0000>(已点发)</font>"}, {"issd", "未发货"}}, true},
        {"交易结束", {}, {}, {}, {{"TradeStatus", "11"}, {"issd", "交易已结束"}, {"bstockout", "0"}}},
        {"改为状态->正常", {}, {}, "ptype='换货', issd='x'", {{"issd", "订单正常"}, {"ptype", "正常"}}},
        {"取消订单并作废订单XXXX!!!!!!!!!!!!!!", {}, "abc", {},
         {{"issd", "订单已作废"}, {"ptype", "废单 正常"}, {"TradeStatus", "0"}, {"remark", "内部" + crlf + "|订单已作废:因:abc   " + t}}},
        {"取消订单并作废订单XXXX!!!!!!!!!!!!!!", {}, "<b>x", {},
         {{"issd", "因:&lt;b&gt;x换特殊需要订单需作废"}, {"remark", "内部" + crlf + "|订单已作废:因:<b>x   " + t}}},
        {"要求仓库更改发货件信息-然后再发货!!!!!!!!!!!!!!", {}, "abc", "customerremark='留言仓库已经同意改单!'",
         {{"issd", "需仓库改单..."}, {"ptype", "仓库改单： 正常"}, {"customerremark", "留言!"},
          {"remark", "内部" + crlf + "|系统信息:因:abc 需仓库改单,再发货... 原单号：YT50  " + t}}},
        {"要求仓库更改发货件信息-然后再发货!!!!!!!!!!!!!!", {}, "门牌错了", {}, {{"issd", "因:门牌错了 需仓库改单,再发货..."}}},
        {"维权/投诉", {}, {}, {}, {{"thh", "维权/投诉"}, {"issd", "未发货"}}},
        {"需补发", "需补发-两件", {}, {}, {{"thh", "需补发-两件"}}},
        {"客户不要了作不发货退款处理", {}, {}, {}, {{"issd", "因需要订单需作废"}, {"ptype", "废单 正常"}, {"TradeStatus", "0"}}},
        {"改为状态->换货", {}, {}, {}, {{"ptype", "改为状态->换货"}, {"issd", "未发货"}}},
        {"还款", "我的原因", {}, {}, {{"ptype", "我的原因"}, {"thh", "加急"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.op.toStdString() + " " + c.extra.toStdString());
        source(c.extra);
        submit(c.op, c.reason.isEmpty() ? QString() : c.reason, c.note);
        EXPECT_EQ(lastMessage(), QStringLiteral("操作成功!"));
        // The note is stored unescaped, and a case without a note must leave an empty text here.
        EXPECT_EQ(field(50, "ptypescr"), c.note);
        for (const auto& [column, expected] : c.expected) {
            EXPECT_EQ(field(50, column.toUtf8().constData()), expected) << column;
            // An emptied column must hold '' and not NULL, which the comparison above can't tell
            // apart.
            if (expected.isEmpty()) { EXPECT_FALSE(stored(50, column).isNull()) << column << " is NULL, not the empty text"; }
        }
        // 1 is the value market() seeded, so the other cases also prove that the marketplace order
        // was left alone.
        EXPECT_EQ(value(shop, "select curStatus from G_API_TradeList where TradeNO='M50'").toInt(), c.marketReset ? 4 : 1);
        EXPECT_EQ(count(shop, "select count(*) from gdtxt where pid='50'"), 1);
        // The operation changes the row itself; a second order would mean that a replacement was
        // made.
        EXPECT_EQ(count(shop, "select count(*) from G_Trade_TradeList"), 1);
        // Each pass needs a fresh window and reuses the keys 50 and M50, so forms and rows go
        // before the next source().
        ui::unloadAllForms();
        exec(shop, "delete from G_Trade_TradeList");
        exec(shop, "delete from G_API_TradeList");
        exec(shop, "delete from gdtxt");
    }
}

// The order stands in exactly the console nodes its new state names: a change
// that takes the waybill away puts it among the orders to print.
TEST_F(InPlaceTest, each_change_leaves_the_order_in_the_console_nodes_of_its_state) {
    // Compared with the seeded 5, 11, 13 and 59, an order that stays in the print area moves from
    // node 5 to node 4 when its waybill is emptied. Node 59 goes with the urgent mark: it is
    // missing where thh is cleared or becomes 改面单, and stays for 发货完成, which doesn't touch thh.
    const struct { const char* op; QList<int> nodes; } cases[] = {
        {"还原为->预操作订单", {56, 59, 60}},
        {"强行进入打单区-不保留原单号-打印", {4, 11, 29, 59}},
        {"(print)更改面单并重新打单", {4, 11, 29}},
        {"取消加急等XXXX!!!!!!!!!!!!!", {5, 11, 13}},
        {"还原为->未发货正常单", {5, 11, 13}},
        {"还原为->未打印新单", {4, 11, 14, 15, 29}},
        {"发货完成", {59}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.op);
        source();   // unshipped in the print area with waybill YT50, urgent: nodes 5, 11, 13, 59
        submit(QString::fromUtf8(c.op));
        EXPECT_EQ(lastMessage(), QStringLiteral("操作成功!"));
        // The nodes are worked out from the stored row, so a column the operation forgot shows up
        // as a wrong node.
        const QList<int> listed = console_test::nodesListing(db(shop), 50);
        EXPECT_EQ(listed, c.nodes);
        console_test::expectCountsFollowNodes(db(shop), listed);
        ui::unloadAllForms();
        exec(shop, "delete from G_Trade_TradeList");
        exec(shop, "delete from G_API_TradeList");
    }
}

// Three submits in one test, so later checks skip or clear what the earlier ones left.
TEST_F(InPlaceTest, log_row_and_call_backs_by_run_mode) {
    source();
    loadCalledWindows();
    submit(QStringLiteral("加急"), QString(), QStringLiteral("催一下"));
    // The two log columns hold the same sentence with different blanks: ptxt0 has three after the
    // bracket and none at the end, ptxt has four and one trailing.
    EXPECT_EQ(logTexts(50, "ptxt0"), QStringList{"[老板:u7]   操作原因：{加急->加急}催一下 操作完成"});
    EXPECT_EQ(logTexts(50), QStringList{"[老板:u7]    操作原因：{加急->加急}催一下 操作完成 "});
    EXPECT_EQ(value(shop, "select douser from gdtxt").toString(), "u7");
    // The order window is refreshed before the record browser, and the list keeps that order.
    EXPECT_EQ(editing_test::calls(), (QStringList{"showxy.din", "showxy.addXX", "cg_wg.addXX(1)"}));
    EXPECT_EQ(messages(), QStringList{"操作成功!"});

    // an empty module list is told before the result
    editing_test::calls().clear();
    editing_test::listedByRecordBrowser() = 0;
    submit(QStringLiteral("加急"));
    // mid(1) drops the success message of the first submit.
    EXPECT_EQ(messages().mid(1), (QStringList{"没有信息！！！", "操作成功!"}));
    // The empty note of this submit replaces the 催一下 stored by the one before.
    EXPECT_EQ(field(50, "ptypescr"), "");
    EXPECT_TRUE(logTexts(50).last().endsWith("{加急->加急} 操作完成 "));

    // outside the main program only the order window is refreshed
    editing_test::calls().clear();
    core::session().RunMode = QStringLiteral("no主程序");
    submit(QStringLiteral("加急"));
    EXPECT_EQ(editing_test::calls(), (QStringList{"showxy.din", "showxy.addXX"}));
}

TEST_F(InPlaceTest, nothing_chosen_or_a_text_outside_the_users_list_changes_nothing) {
    source();
    // Taken once and compared after all three refusals, so a write by any one of them would show.
    const QString before = snapshot();
    submit(QStringLiteral("请选择"));
    EXPECT_EQ(lastMessage(), QStringLiteral("您还没有选择操作类型！"));
    submit(QStringLiteral("随便打的"), QStringLiteral("x"));
    EXPECT_EQ(lastMessage(), QStringLiteral("操作类型不在可选列表中，请从列表中选择！"));
    // The window is unloaded so that the next submit opens it under the new department, whose list
    // lacks 发货完成.
    ui::unloadAllForms();
    core::session().UserDept = QStringLiteral("售后");   // an owner's operation typed by after-sales
    submit(QStringLiteral("发货完成"));
    EXPECT_EQ(lastMessage(), QStringLiteral("操作类型不在可选列表中，请从列表中选择！"));
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(editing_test::calls(), QStringList{});
}

// Converts a freight order into the exchange order of another one. The reason names both the lines
// to copy and the order they come from, as "recid,recid/order".
class ConvertTest : public InPlaceTest {
protected:
    void SetUp() override {
        InPlaceTest::SetUp();
        // 50: the freight order with a line of its own; 5021: the order after the slash
        source("ptype='<font color=#FF0000 >运费</font>废单', issd='已打单'");
        line(7, 50, 3, 31);
        order(5021, "RegTime='2026-11-02 08:00:00', issd='退货已收到(有纸条)', remark='r'");
        line(12, 5021, 1, 11, 2);
        line(13, 5021, 2, 21);
        line(14, 5021, 1, 12);
    }
};

TEST_F(ConvertTest, makes_the_shown_order_the_exchange_order_of_the_one_after_the_slash) {
    submit(editing::kConvert, QStringLiteral("12,13/5021"), QStringLiteral("运费单"));
    EXPECT_EQ(lastMessage(), QStringLiteral("操作成功!"));
    // The date is the RegTime of order 5021, 2026-11-02, written without leading zeros.
    const QString kind = QStringLiteral("生成[2026/11/2 交易]售后：换货单");
    EXPECT_EQ(field(50, "ptype"), kind);
    // The seeded 客户留言 is replaced, not extended.
    EXPECT_EQ(field(50, "customerremark"), QStringLiteral("[运费单/运费]") + kind);
    EXPECT_EQ(field(50, "TradeStatus"), "2");
    EXPECT_EQ(field(50, "issd"), "未发货");
    EXPECT_EQ(field(50, "RegTime"), "2026-12-17 09:05:07");
    for (const char* cleared : {"PostID", "thh", "fahuo1"}) EXPECT_EQ(stored(50, QString::fromUtf8(cleared)), QVariant(QStringLiteral(""))) << cleared;
    // The old status text stays and the result is appended to it.
    EXPECT_EQ(field(5021, "issd"), "退货已收到(有纸条),换货处理完成");
    EXPECT_EQ(field(5021, "ispeihuo"), "50");
    // Here the date is the shown order's RegTime as it was before the conversion set it to the
    // clock.
    EXPECT_EQ(field(5021, "remark"), QStringLiteral("r\r\n|单笔操作：[生成  2013/5/3 10:20:30运费转化换货单]") + at);
    // the shown order's own line went; the chosen lines 12 and 13 were copied
    const ado::Rows lines = db(shop).Select("select GoodsID, SpecID, SellCount from G_Trade_GoodsList where TradeID=50 order by GoodsID");
    ASSERT_EQ(lines.rows.size(), 2u);
    EXPECT_EQ(lines.rows[0][1].toInt(), 11);
    EXPECT_EQ(lines.rows[0][2].toInt(), 2);
    EXPECT_EQ(lines.rows[1][1].toInt(), 21);
    // The lines were copied, not moved, so 5021 still has its three.
    EXPECT_EQ(count(shop, "select count(*) from G_Trade_GoodsList where TradeID=5021"), 3);
    EXPECT_EQ(logTexts(5021).size(), 1);
    EXPECT_EQ(logTexts(50).size(), 1);
}

TEST_F(ConvertTest, refusals_leave_every_line_and_row) {
    const QString before = snapshot();
    // In turn: a malformed line list, an order that doesn't exist, no slash, the shown order
    // itself, and an order number with a letter behind it.
    for (const char* reason : {"12;x/5021", "12,13/9999", "12,13", "12/50", "12,13/50x"}) {
        SCOPED_TRACE(reason);
        submit(editing::kConvert, QString::fromUtf8(reason));
        EXPECT_EQ(lastMessage(), QStringLiteral("操作失败！原因请写成：产品recid列表/订单号（如 12,13/5021），订单号须是已有订单！"));
        // A refusal must come before the shown order's own line is deleted; the snapshot includes
        // the goods lines.
        EXPECT_EQ(snapshot(), before);
    }
    exec(shop, "update G_Trade_TradeList set ptype='退货' where TradeID=50");
    // A new snapshot, because the update just above changed the row on purpose. With ptype 退货 the
    // order no longer counts as a freight order, and a well-formed reason is refused too.
    const QString returned = snapshot();
    submit(editing::kConvert, QStringLiteral("12/5021"));
    EXPECT_EQ(lastMessage(), QStringLiteral("操作失败，如果无运费单子请新建单子，如果有运费单子在运费单子上更改"));
    EXPECT_EQ(snapshot(), returned);
}

TEST_F(ConvertTest, a_reason_naming_other_links_without_copying_lines) {
    submit(editing::kConvert, QStringLiteral("其他/5021"));
    EXPECT_EQ(lastMessage(), QStringLiteral("操作成功!"));
    EXPECT_EQ(field(5021, "ispeihuo"), "50");
    EXPECT_EQ(count(shop, "select count(*) from G_Trade_GoodsList where TradeID=50"), 0);
}

} // namespace

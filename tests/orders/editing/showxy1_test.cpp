// The order editing window: loading and lists, linked marketplace orders, line
// entry, saving and publishing.
#include "editing_fixture.h"
#include "orders/editing/showxy1.h"
#include "support/list_helpers.h"

#include <QAbstractItemModelTester>

namespace {

// Gives the tests a common start: order 70 with three goods lines and the linked marketplace order
// M1. Further orders are inserted where a test needs them, and a window reads its order when it
// opens, so rows have to exist before open() is called.
class Showxy1Test : public EditingTest {
protected:
    void SetUp() override {
        EditingTest::SetUp();
        // The numbers in proths are RecIDs of lines to be shown ticked. 12 and 15 match lines of
        // this order, while 0 matches none and must be passed over.
        order(70, "proths='12,15,0', customerremark='留言', remark='备'");
        // The lines go in as 12, 15, 5, but the list is expected as 5, 15, 12, so a list that
        // merely followed the order of insertion would fail. The counts 2, 1 and 1 make up the
        // total of 4 in the frame title.
        line(12, 70, 2, 21, 2);
        line(15, 70, 1, 11);
        line(5, 70, 1, 12, 1);
        market(QStringLiteral("M1"), 70);
    }
    // The window takes its order from the session, so EditTradeId must be set before the form is
    // requested. A test that opens a second order unloads the forms first, so that loading runs
    // again.
    showxy1& open(int id = 70) {
        core::session().EditTradeId = QString::number(id);
        return ui::form<showxy1>();
    }
    // Gives the RecIDs (column 1) of the ticked rows in list order, so a comparison checks the
    // sorting along with the ticks.
    static QStringList ticked(QTreeWidget* l) {
        QStringList out;
        for (int i = 0; i < l->topLevelItemCount(); ++i)
            if (l->topLevelItem(i)->checkState(0) == Qt::Checked) out << l->topLevelItem(i)->text(1);
        return out;
    }
    // Sets the state of every row, not just the named ones: rows missing from recids are unticked,
    // and an empty list clears all ticks. A RecID that isn't in the list is ignored.
    static void tick(QTreeWidget* l, const QStringList& recids) {
        for (int i = 0; i < l->topLevelItemCount(); ++i)
            l->topLevelItem(i)->setCheckState(0, recids.contains(l->topLevelItem(i)->text(1)) ? Qt::Checked : Qt::Unchecked);
    }
    static QStringList items(QComboBox* c) {
        QStringList out;
        for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
        return out;
    }
};

// ---- loading and lists ----

TEST_F(Showxy1Test, loads_the_order_its_lines_and_links) {
    showxy1& w = open();
    EXPECT_EQ(w.Text1->text(), "N70");
    EXPECT_EQ(w.Text8->text(), "文一路");
    EXPECT_EQ(w.Text9->text(), "YT70");
    EXPECT_EQ(w.Combo1->currentText(), "东方快递／1001");
    EXPECT_EQ(items(w.Combo1), (QStringList{"东方快递／1001", "南方速运／1002", "改单快递／1023"}));
    EXPECT_EQ(w.Text10->toPlainText(), "留言备");
    EXPECT_EQ(w.Text11->text(), "请输入货号");
    EXPECT_EQ(w.Combo4->currentText(), "1");
    // Every linked number is followed by a comma, the last one too, so one link already reads
    // "M1,".
    EXPECT_EQ(w.dssf->text(), "已经关联清单：M1,");
    // by goods, then as stored; ticks from proths
    EXPECT_EQ(columnTexts(w.ListView1, 1), (QStringList{"5", "15", "12"}));
    EXPECT_EQ(columnTexts(w.ListView1, 0), (QStringList{"A001", "A001", "A002"}));
    EXPECT_EQ(columnTexts(w.ListView1, 2), (QStringList{"白色M", "黑色M", "白色L"}));
    EXPECT_EQ(columnTexts(w.ListView1, 4), (QStringList{"东方快递", "东方快递", "东方快递"}));
    EXPECT_EQ(ticked(w.ListView1), (QStringList{"15", "12"}));
    EXPECT_EQ(w.Frame2->title(), "订单产品区 总计： 4件");
    EXPECT_EQ(w.ListView2->topLevelItemCount(), 0);
    EXPECT_EQ(w.Frame3->title(), "售后订单区 总计： 0件");
}

// The fallback texts differ by what is gone. With an unknown goods, 无数据 stands in the article
// column and the variant stays empty; with a known goods but an unknown variant, 无数据 stands in the
// variant column. An unknown courier id reads as 未打单发货.
TEST_F(Showxy1Test, missing_goods_courier_and_the_related_order) {
    order(71, "LogisticID=77, ispeihuo=72");   // courier unknown; child 72
    line(30, 71, 99, 991);                       // goods gone
    order(72, "proths='40,0', issd='子单'");
    line(40, 72, 1, 11);
    line(41, 72, 2, 999);                        // variant gone
    showxy1& w = open(71);
    EXPECT_EQ(w.Combo1->currentText(), "未打单发货");
    EXPECT_EQ(columnTexts(w.ListView1, 0), QStringList{"无数据"});
    EXPECT_EQ(columnTexts(w.ListView1, 2), QStringList{""});
    EXPECT_EQ(columnTexts(w.ListView1, 4), QStringList{"未打单发货"});
    EXPECT_EQ(columnTexts(w.ListView2, 1), (QStringList{"40", "41"}));
    EXPECT_EQ(columnTexts(w.ListView2, 2), (QStringList{"黑色M", "无数据"}));
    EXPECT_EQ(columnTexts(w.ListView2, 5), (QStringList{"子单", "子单"}));
    // The second list takes its ticks from the related order's own proths, '40,0', not from those
    // of order 71.
    EXPECT_EQ(ticked(w.ListView2), QStringList{"40"});
    // Order 73 is added after this window was filled, so the forms are unloaded to make the next
    // open(71) load its lists afresh.
    ui::unloadAllForms();

    // a parent wins over the child
    order(73, "ispeihuo=71");
    line(50, 73, 3, 31, 5);
    EXPECT_EQ(columnTexts(open(71).ListView2, 1), QStringList{"50"});
}

TEST_F(Showxy1Test, a_line_click_fills_the_entry_boxes) {
    showxy1& w = open();
    w.ListView1->setCurrentItem(w.ListView1->topLevelItem(2));   // line 12: A002 白色L
    w.ListView1_Click();
    EXPECT_EQ(w.Text11->text(), "A002");
    EXPECT_EQ(w.Combo2->currentText(), "A002／2");
    EXPECT_EQ(w.Combo3->currentText(), "白色L／21");
    EXPECT_EQ(w.ListView2->topLevelItemCount(), 0);
    // Order 70 has no related order, so the second list is empty and its click handler has no
    // current row to read. It must answer with a message.
    w.ListView2_Click();
    EXPECT_EQ(lastMessage(), "没有选择任何数据!");
}

// Covers the three outcomes of linking: a number that can't be used, a marketplace order that is
// still free (TradeID 0), and one that belongs to another order and needs a confirmation.
TEST_F(Showxy1Test, linking_a_marketplace_order) {
    order(80);
    market(QStringLiteral("M8"), 80);
    market(QStringLiteral("M9"), 0);
    showxy1& w = open();
    // An empty, a blank and an unknown number share one refusal text, so the box is trimmed before
    // it is judged.
    for (const char* typed : {"", "  ", "M404"}) {
        w.Text13->setText(QString::fromUtf8(typed));
        w.Command7_Click();
        EXPECT_EQ(lastMessage(), "操作失败！原因：不能为空 或者 此订单不存在在或者还没有下载到api 数据库。无法关联！");
    }
    w.Text13->setText(" M9 ");   // unlinked: no question, no log row
    w.Command7_Click();
    EXPECT_EQ(lastMessage(), "增加成功!");
    EXPECT_EQ(w.dssf->text(), "已经关联清单：M1,M9,");
    EXPECT_EQ(count(shop, "select count(*) from gdtxt"), 0);

    // linked to order 80: asked; No leaves it there
    w.Text13->setText("M8");
    // The answer has to be set before the click, because the question comes up inside the handler.
    // After No the question itself is the last message, which shows that nothing further was
    // reported.
    answerNo();
    w.Command7_Click();
    EXPECT_EQ(lastMessage(), "网上订单 M8 已关联订单 80，确定改为关联到本订单吗？");
    EXPECT_EQ(value(shop, "select TradeID from G_API_TradeList where TradeNO='M8'").toInt(), 80);
    answerYes();
    w.Command7_Click();
    EXPECT_EQ(lastMessage(), "增加成功!");
    EXPECT_EQ(value(shop, "select TradeID from G_API_TradeList where TradeNO='M8'").toInt(), 70);
    EXPECT_EQ(value(shop, "select curStatus from G_API_TradeList where TradeNO='M8'").toInt(), 4);
    // Moving a link leaves a trace on both sides: order 80 records where the marketplace order
    // went, order 70 where it came from.
    EXPECT_EQ(logTexts(80), QStringList{"[老板:u7]    操作原因：网上订单 M8 改关联到订单 70 操作完成"});
    EXPECT_EQ(logTexts(70), QStringList{"[老板:u7]    操作原因：增加关联 网上订单 M8 (原关联订单 80) 操作完成"});
}

TEST_F(Showxy1Test, remarks_open_the_remark_editor_on_the_edited_order) {
    open().Command3_Click();
    auto* text = qobject_cast<QPlainTextEdit*>(ui::windowControl(QStringLiteral("mybz"), QStringLiteral("Text1")));
    // Stops the test here if the remark window or its box wasn't found, as the next line would
    // dereference a null pointer.
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->toPlainText(), "留言备");
}

// ---- line entry ----

TEST_F(Showxy1Test, article_lookup_per_keystroke) {
    showxy1& w = open();
    // The count is set to 5 beforehand so that the 1 expected below proves that the lookup resets
    // it.
    w.Combo4->setEditText("5");
    w.Text11->setText("A00");
    EXPECT_EQ(items(w.Combo2), (QStringList{"A001／1", "A002／2"}));
    EXPECT_EQ(w.Combo2->currentText(), "A001／1");
    // The lookup takes the first goods it finds, A001 with id 1, and goes on to list that goods'
    // variants, so a single keystroke settles goods, variant and count.
    EXPECT_EQ(items(w.Combo3), (QStringList{"黑色M／11", "白色M／12"}));
    EXPECT_EQ(w.Combo3->currentText(), "黑色M／11");
    EXPECT_EQ(w.Combo4->currentText(), "1");
    // wildcards are taken literally
    w.Text11->setText("X%");
    EXPECT_EQ(items(w.Combo2), QStringList{"X%1／4"});
    w.Text11->setText("X_");
    // Read as a pattern, X_ would match X%1 as well, just as X% would have matched X_1 above. One
    // hit for each shows that both characters are escaped.
    EXPECT_EQ(items(w.Combo2), QStringList{"X_1／5"});
    // a blank box lists nothing and keeps what the boxes hold
    w.Text11->setText("   ");
    EXPECT_EQ(items(w.Combo2), QStringList{"X_1／5"});
    w.Text11_Click();
    EXPECT_EQ(w.Text11->text(), "");
    EXPECT_EQ(items(w.Combo2), QStringList{"X_1／5"});
}

TEST_F(Showxy1Test, a_long_goods_list_reads_on_in_blocks_without_losing_a_goods) {
    // i runs from 0 to 449, which gives 450 goods from Q000 with id 1000 to Q449 with id 1449.
    // That is more than twice the first block of 200, so the list has to be continued more than
    // once if blocks keep that size.
    execNative(shop, "with recursive n(i) as (select 0 union all select i+1 from n where i<449) "
                     "insert into G_Goods_GoodsList (GoodsID, GoodsNO) select 1000+i, printf('Q%03d', i) from n");
    showxy1& w = open();
    // the views ask for more rows while a block is being added: the tester fails the test then
    QAbstractItemModelTester tester(w.Combo2->model(), QAbstractItemModelTester::FailureReportingMode::Warning);
    w.Text11->setText("q");   // any case
    QAbstractItemModel* m = w.Combo2->model();
    EXPECT_EQ(m->rowCount(), 200);
    EXPECT_EQ(w.Combo2->currentText(), "Q000／1000");
    while (m->canFetchMore({})) m->fetchMore({});
    ASSERT_EQ(m->rowCount(), 450);
    // The row count alone would miss one goods listed twice and another lost, so every row is
    // compared: row 7 must read Q007／1007.
    for (int i = 0; i < 450; ++i) ASSERT_EQ(w.Combo2->itemText(i), QStringLiteral("Q%1／%2").arg(i, 3, 10, QLatin1Char('0')).arg(1000 + i));
}

TEST_F(Showxy1Test, add_logs_and_calls_back_the_order_window) {
    showxy1& w = open();
    loadCalledWindows();
    w.Text11->setText("B1");
    // The count is entered after the article, because the lookup started by Text11 sets it back to
    // 1. The spaces around 3 must be trimmed before it is stored.
    w.Combo4->setEditText(" 3 ");
    w.Command4_Click();
    EXPECT_EQ(lastMessage(), "增加成功！");
    EXPECT_EQ(count(shop, "select count(*) from G_Trade_GoodsList where TradeID=70 and GoodsID=3 and SpecID=31 and SellCount=3"), 1);
    EXPECT_EQ(logTexts(70), QStringList{"[老板:u7]    操作原因：增加产品  [B100]红色S  数量：3 完成！ 操作完成"});
    EXPECT_EQ(w.ListView1->topLevelItemCount(), 4);
    EXPECT_EQ(w.Combo4->currentText(), "1");
    // The recorded calls are compared in order: after an added line showxy gets addXX first and
    // din second.
    EXPECT_EQ(editing_test::calls(), (QStringList{"showxy.addXX", "showxy.din"}));
}

// Goods and variant are entries of the form text／id, and the id is what gets stored, so typed text
// without an id is refused. A null message in a case means that some message must appear, with its
// wording left open.
TEST_F(Showxy1Test, add_refuses_boxes_without_ids_or_count) {
    showxy1& w = open();
    struct Case {
        const char *goods, *variantKey, *count, *message;
    } cases[] = {
        {"A001", "黑色M／11", "1", "“货号”请从列表中选择：编号必须是整数！"},
        {"A001／1", "", "1", "“规格”请从列表中选择：编号必须是整数！"},
        {"A001／1", "黑色M／11", "两件", nullptr},
    };
    for (const Case& c : cases) {
        w.Combo2->setEditText(QString::fromUtf8(c.goods));
        w.Combo3->setEditText(QString::fromUtf8(c.variantKey));
        w.Combo4->setEditText(QString::fromUtf8(c.count));
        // The number of messages is noted so that each refusal is seen to speak exactly once; the
        // last message alone could be a leftover from the case before.
        const int before = int(shown.size());
        w.Command4_Click();
        ASSERT_EQ(int(shown.size()), before + 1);
        if (c.message) { EXPECT_EQ(lastMessage(), QString::fromUtf8(c.message)); }
    }
    EXPECT_EQ(count(shop, "select count(*) from G_Trade_GoodsList"), 3);
    EXPECT_EQ(count(shop, "select count(*) from gdtxt"), 0);
}

TEST_F(Showxy1Test, change_sets_the_ticked_lines) {
    showxy1& w = open();
    w.Command5_Click();
    EXPECT_EQ(lastMessage(), "请输入要更改的内容");

    // only the count: goods and variants stay
    w.Text11->setText("x");
    // Emptied goods and variant boxes mean "leave as it is", so the change touches the count
    // alone. The log still has a place for the product, hence the empty brackets in its text.
    w.Combo2->setEditText("");
    w.Combo3->setEditText("");
    w.Combo4->setEditText("4");
    tick(w.ListView1, {"5", "12"});
    answerYes();
    w.Command5_Click();
    EXPECT_EQ(lastMessage(), "更改成功！");
    EXPECT_EQ(value(shop, "select GoodsID*100+SpecID from G_Trade_GoodsList where RecID=12").toInt(), 221);
    EXPECT_EQ(count(shop, "select count(*) from G_Trade_GoodsList where SellCount=4"), 2);
    EXPECT_EQ(logTexts(70), QStringList(2, "[老板:u7]    操作原因：更改产品  []  数量：4 完成！ 操作完成"));

    // goods and variant on every ticked line; No and no tick change nothing
    w.Combo2->setEditText("B100／3");
    w.Combo3->setEditText("红色S／31");
    tick(w.ListView1, {"15"});
    answerNo();
    w.Command5_Click();
    EXPECT_EQ(lastMessage(), "取消成功！");
    answerYes();
    w.Command5_Click();
    EXPECT_EQ(value(shop, "select GoodsID*100+SpecID from G_Trade_GoodsList where RecID=15").toInt(), 331);
    // The log says 1 although 4 was typed earlier and the box wasn't set again: the count went
    // back to 1 after the first change.
    EXPECT_EQ(logTexts(70).last(), "[老板:u7]    操作原因：更改产品  [B100]红色S  数量：1 完成！ 操作完成");
    tick(w.ListView1, {});
    // Yes is prepared again although no line is ticked, since the complaint about an empty
    // selection is expected as the last message even when the change is confirmed.
    answerYes();
    w.Command5_Click();
    EXPECT_EQ(lastMessage(), "您什么也没有选择或者产品不存在！！！  ");
}

TEST_F(Showxy1Test, delete_logs_each_line_before_it_goes) {
    exec(shop, "delete from G_Goods_GoodsList where GoodsID=2");
    exec(shop, "delete from G_Goods_GoodsSpec where SpecID=21");
    showxy1& w = open();
    tick(w.ListView1, {"12", "15"});
    answerYes();
    w.Command6_Click();
    EXPECT_EQ(lastMessage(), "删除成功！");
    EXPECT_EQ(logTexts(70), (QStringList{"[老板:u7]    操作原因：删除产品  [无数据]无数据数量：2 完成！ 操作完成",
                                         "[老板:u7]    操作原因：删除产品  [A001]黑色M数量：1 完成！ 操作完成"}));
    EXPECT_EQ(count(shop, "select count(*) from G_Trade_GoodsList"), 1);
    EXPECT_EQ(w.ListView1->topLevelItemCount(), 1);
}

// ---- saving and publishing ----

TEST_F(Showxy1Test, publishing_a_pre_order) {
    // The remark holds 预 twice, once in the system's marker 预手工建单 and once in the customer's word
    // 预约. PrintExpress and printpos start at 5 and 2 so that their reset to 0 can be seen.
    order(90, "TradeStatus=0, ptype='预手工建单', issd='预手工建单', customerremark='预手工建单 客户预约下午送', PostID='', PrintExpress=5, printpos=2");
    market(QStringLiteral("M90"), 90);
    showxy1& w = open(90);
    loadCalledWindows();
    w.Text3->setText(" 李四 ");
    // A waybill box with nothing but spaces counts as empty: PostID is stored as '' and both print
    // fields go to 0.
    w.Text9->setText("  ");
    w.Combo1->setEditText("南方速运／1002");
    w.Command2_Click();
    EXPECT_EQ(lastMessage(), "操作完成！");
    EXPECT_EQ(field(90, "TradeStatus"), "5");
    EXPECT_EQ(field(90, "ptype"), "手工建单");
    EXPECT_EQ(field(90, "issd"), "订单正常，准备发货中。。。");
    // Publishing a pre-order gives it a new registration time. An order without 预 keeps the one it
    // has, as the next test shows.
    EXPECT_EQ(field(90, "RegTime"), "2026-12-17 09:05:07");
    // the system's marker loses its 预; the customer's 预约 stays
    EXPECT_EQ(field(90, "customerremark"), "手工建单 客户预约下午送订单修改并发布完成(更改面单)！");
    EXPECT_EQ(field(90, "sndto"), "李四");
    EXPECT_EQ(field(90, "LogisticID"), "1002");
    EXPECT_EQ(field(90, "PostID"), "");
    EXPECT_EQ(field(90, "PrintExpress"), "0");
    EXPECT_EQ(field(90, "printpos"), "0");
    // curStatus and SynStatus are read as one number: 40 stands for status 4 with SynStatus 0.
    EXPECT_EQ(value(shop, "select curStatus*10+SynStatus from G_API_TradeList where TradeNO='M90'").toInt(), 40);
    EXPECT_EQ(logTexts(90), QStringList{"[老板:u7]    操作原因：订单修改并发布完成！ 操作完成"});
    EXPECT_EQ(editing_test::calls(), (QStringList{"showxy.din", "showxy.addXX", "cg_wg.addXX(1)"}));
}

TEST_F(Showxy1Test, saving_without_publishing_and_the_waybill_rule) {
    showxy1& w = open();
    loadCalledWindows();
    // The run mode is set before the save because the calls made afterwards are expected to end
    // with the click on mybrivelle.
    core::session().RunMode = QStringLiteral("no主程序");
    w.Text9->setText(" SF1 ");
    w.Command1_Click();
    EXPECT_EQ(lastMessage(), "操作完成！");
    EXPECT_EQ(field(70, "PostID"), "SF1");
    // A waybill number sets PrintExpress to 1 and printpos to 3, whereas an empty one set both to
    // 0 when order 90 was published.
    EXPECT_EQ(field(70, "PrintExpress"), "1");
    EXPECT_EQ(field(70, "printpos"), "3");
    EXPECT_EQ(field(70, "TradeStatus"), "5");
    EXPECT_EQ(field(70, "RegTime"), "2013-05-03 10:20:30");
    // The window shows 留言备, joined from two fields, but only 留言 from customerremark is extended
    // and stored; 备 from remark must not slip into it.
    EXPECT_EQ(field(70, "customerremark"), "留言订单修改但不发布(更改面单)！");
    EXPECT_EQ(logTexts(70), QStringList{"[老板:u7]    操作原因：订单修改但不发布完成！ 操作完成"});
    EXPECT_EQ(editing_test::calls(), (QStringList{"showxy.addXX", "showxy.din", "mybrivelle.Command2_Click"}));

    // publishing an order without 预 leaves its registration time
    w.Command2_Click();
    EXPECT_EQ(field(70, "RegTime"), "2013-05-03 10:20:30");
    EXPECT_EQ(field(70, "TradeStatus"), "5");
}

// A snapshot taken before the first attempt is compared after the refusals, so a write to any
// stored data it covers would show, even one made before the message came up.
TEST_F(Showxy1Test, refusals_store_nothing) {
    order(91, "TradeStatus=11, issd='发货完成'");
    const QString before = snapshot();
    showxy1& w = open(91);
    w.Command2_Click();
    EXPECT_EQ(lastMessage(), "操作失败！订单已发货，不能再发布到打印区！");
    w.Combo1->setEditText("未打单发货");
    // A shipped order can't be published, but Command1 doesn't stop at that check: it goes on to
    // the courier, which is why the two courier refusals are tested with this button.
    w.Command1_Click();
    EXPECT_EQ(lastMessage(), "您还没有选择快递");
    w.Combo1->setEditText("顺丰");
    w.Command1_Click();
    EXPECT_EQ(lastMessage(), "“快递”请从列表中选择：编号必须是整数！");
    EXPECT_EQ(snapshot(), before);

    // an order that no longer exists gets no line, link or save
    ui::unloadAllForms();
    showxy1& gone = open(404);
    // The boxes are filled with valid entries, and M1 below is an existing number, so the missing
    // order is the only reason left for a refusal.
    gone.Combo2->setEditText("A001／1");
    gone.Combo3->setEditText("黑色M／11");
    gone.Command4_Click();
    EXPECT_EQ(lastMessage(), "操作失败！订单不存在！");
    gone.Text13->setText("M1");
    gone.Command7_Click();
    EXPECT_EQ(lastMessage(), "操作失败！订单不存在！");
    gone.Combo1->setEditText("东方快递／1001");
    gone.Command2_Click();
    EXPECT_EQ(lastMessage(), "操作失败！订单不存在！");
    EXPECT_EQ(snapshot(), before);
}

} // namespace

/*
 * Drives the stock bill windows through their own widgets and checks what reaches the server and
 * shop databases. A product line is stored in the server's G_Trade_GoodsList as soon as it is
 * added, under the number the window took on opening. The header in G_Trade_TradeList comes only
 * with the submit, which for some bill kinds also writes rows to kcfh_log in the shop. Until then
 * the lines belong to the open window, and closing it deletes them; after a submit they stay.
 */
#include "stock_fixture.h"
#include "stock/bill_form.h"

namespace {

using stock::BillForm;

class BillFormTest : public StockTest {
protected:
    template <class T>
    T& open() {
        return ui::form<T>();
    }
    // The search text has to be set first, because it fills the variant box. A null variantKey
    // keeps the variant that the search put there, and a given one is written as name, wide slash
    // and id.
    static void addLine(BillForm& w, const char* search, const char* variantKey, const char* quantity = "1") {
        w.goods->Text11->setText(QString::fromUtf8(search));
        if (variantKey) w.goods->Combo3->setEditText(QString::fromUtf8(variantKey));
        w.goods->Combo4->setEditText(QString::fromUtf8(quantity));
        w.goods->Command4->click();
    }
    // A check mark is independent of the current row: merging and changing act on the checked
    // lines, and the main line of a merge is set through pick. The rows must exist, as
    // topLevelItem returns null beyond the end.
    static void check(BillForm& w, std::initializer_list<int> rows) {
        for (int i : rows) w.goods->ListView1->topLevelItem(i)->setCheckState(0, Qt::Checked);
    }
    static void pick(BillForm& w, int row) {
        QTreeWidget* l = w.goods->ListView1;
        l->setCurrentItem(l->topLevelItem(row));
        // Setting the current item in code does not send itemClicked, so the signal that a user's
        // click would cause is sent here.
        emit l->itemClicked(l->topLevelItem(row), 0);
    }
    int headers() { return count(server, QStringLiteral("select count(*) from G_Trade_TradeList")); }
    int lines(qint64 bill) { return count(server, QStringLiteral("select count(*) from G_Trade_GoodsList where TradeID=%1").arg(bill)); }
    // a shop order that a courier scan pulls
    void shipped(qint64 id, const char* postId, std::initializer_list<std::pair<int, int>> variantCounts) {
        exec(shop, QStringLiteral("insert into G_Trade_TradeList (TradeID, PostID) values (%1, '%2')").arg(id).arg(QString::fromUtf8(postId)));
        // The goods id is the variant key without its last digit: 11 and 12 belong to goods 1, and
        // 21 to goods 2.
        for (auto [variantKey, n] : variantCounts)
            exec(shop, QStringLiteral("insert into G_Trade_GoodsList (TradeID, GoodsID, SpecID, SellCount) values (%1, %2, %3, %4)")
                           .arg(id)
                           .arg(variantKey / 10)
                           .arg(variantKey)
                           .arg(n));
    }
};

TEST_F(BillFormTest, opening_takes_the_number_and_the_first_supplier) {
    bill(12, "采购入库开单", {});
    auto& w = open<stock::cg_add>();
    // Bill 12 is already stored, so the window proposes the next number.
    EXPECT_EQ(w.TradeID4->text(), "13");
    EXPECT_EQ(w.ly->currentText(), "请选择操作类型");
    EXPECT_EQ(w.ly->itemText(0), "采购报货单开单 ");
    EXPECT_EQ(w.Text1->currentText(), "东方厂／3");
    EXPECT_EQ(w.Text2->text(), "王经理");
    EXPECT_EQ(w.Text6->text(), "杭州");
    // picking another supplier fills its contact; typed text naming none leaves them
    w.Text1->setEditText(QStringLiteral("南方行／7"));
    EXPECT_EQ(w.Text8->text(), "138");
    w.Text1->setEditText(QStringLiteral("随便写的"));
    EXPECT_EQ(w.Text8->text(), "138");
    EXPECT_EQ(w.Text5->text(), QDate::currentDate().toString("yyyyMMdd"));
}

// The stored kind is the trimmed text, but whether log rows are written is decided on the text as
// it stands in the box. The first two cases store the same kind and still differ, 0 log rows
// against 2, by a single trailing blank.
TEST_F(BillFormTest, submit_stores_header_and_log_rows_by_kind) {
    struct Case {
        const char* box;
        const char* stored;
        int logRows;
    };
    const Case cases[] = {
        {"采购报货单开单 ", "采购报货单开单", 0},   // the item with its blank: no log rows
        {"采购报货单开单", "采购报货单开单", 2},    // typed without it: log rows
        {"  采购入库开单 ", "采购入库开单", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        // The log is counted as a whole, so rows of the round before would falsify the number.
        exec(shop, QStringLiteral("delete from kcfh_log"));
        auto& w = open<stock::cg_add>();
        // The number is kept now because the submit moves the window on to the next one.
        const QString key = w.TradeID4->text();
        addLine(w, "A001", "白色L／12", "3");
        addLine(w, "B002", nullptr, "2");
        w.ly->setEditText(QString::fromUtf8(c.box));
        w.Text5->setText(QStringLiteral(" NO-1 "));
        w.Text13->setText(QStringLiteral(" 浙江 "));
        w.Command2->click();
        EXPECT_EQ(lastMessage(), "增加成功！！！");
        const ado::Rows h = db(server).Select(QStringLiteral("select ptype, TradeType, TradeStatus, TradeNO2, TradeNick, sndto, Province, issd, TradeNO "
                                                             "from G_Trade_TradeList where TradeID=") +
                                              key);
        ASSERT_EQ(h.rows.size(), 1u);
        EXPECT_EQ(h.rows[0][0].toString(), QString::fromUtf8(c.stored));
        EXPECT_EQ(h.rows[0][1].toString(), "采购管理");
        EXPECT_EQ(h.rows[0][2].toInt(), 5);
        EXPECT_EQ(h.rows[0][3].toString(), "NO-1");
        EXPECT_EQ(h.rows[0][4].toString(), "东方厂／3");
        EXPECT_EQ(h.rows[0][5].toString(), "王经理");
        EXPECT_EQ(h.rows[0][6].toString(), "浙江");
        EXPECT_EQ(h.rows[0][7].toString(), "手工建单");
        EXPECT_TRUE(h.rows[0][8].toString().startsWith("JY120613"));
        EXPECT_EQ(logRows(), c.logRows);
        // The first log row belongs to the first line added: variant 12, quantity 3, goods A001.
        // The kind appears twice and the bill number is trimmed.
        if (c.logRows) { EXPECT_EQ(logs()[0], QStringLiteral("[%1]NO-1|12|3|A001|白色L|%1|u1").arg(QString::fromUtf8(c.stored))); }
        EXPECT_EQ(lines(key.toLongLong()), 2);
        // the window opens again on the next number, empty
        auto& again = open<stock::cg_add>();
        EXPECT_EQ(again.TradeID4->text().toLongLong(), key.toLongLong() + 1);
        EXPECT_EQ(again.goods->ListView1->topLevelItemCount(), 0);
        // Closing the fresh window may drop only lines of its own number; the two lines of the
        // submitted bill must survive.
        again.Unload();
        EXPECT_EQ(lines(key.toLongLong()), 2);
    }
}

TEST_F(BillFormTest, submit_refusals_and_a_failing_log_keep_the_bill_open) {
    auto& w = open<stock::cg_add>();
    addLine(w, "A001", nullptr, "1");
    w.Command2->click();
    EXPECT_EQ(lastMessage(), "请选择操作类型");
    w.ly->setEditText(QStringLiteral("采购入库开单"));
    // Without its table the log cannot be written, so the submit fails partway. The header must
    // not remain, while the line stays because the bill is still open.
    execNative(shop, QStringLiteral("drop table kcfh_log"));
    w.Command2->click();   // the log write fails: its error is shown, the header goes again
    EXPECT_EQ(headers(), 0);
    EXPECT_EQ(lines(w.TradeID4->text().toLongLong()), 1);
    // closing now drops the open bill's lines
    w.Unload();
    EXPECT_EQ(lastMessage(), "如果没有提交订单。产品自动清除！！");
    EXPECT_EQ(count(server, QStringLiteral("select count(*) from G_Trade_GoodsList")), 0);

    auto& q = open<stock::cg_add2>();
    // The bill has no lines, so the notice about this kind of bill comes first and the refusal
    // second.
    q.Command2->click();
    EXPECT_EQ(messages().mid(messages().size() - 2),
              (QStringList{"这个是库将，请生成订单之后点确认进行库存减少", "请选择增加产品！"}));
}

TEST_F(BillFormTest, lines_page_by_twenty_and_paging_keeps_the_summary) {
    auto& w = open<stock::cg_add>();
    for (int i = 0; i < 45; ++i)
        exec(server, QStringLiteral("insert into G_Trade_GoodsList (TradeID, GoodsID, SpecID, SellCount) values (%1, 1, 11, 1)").arg(w.TradeID4->text()));
    // Lines inserted by SQL are unknown to the window, so each one is handed over by its RecID
    // before the list is read.
    for (const QVariantList& r : db(server).Select(QStringLiteral("select RecID from G_Trade_GoodsList")).rows) w.goods->adoptLine(r[0].toLongLong());
    w.addXX();
    // 45 lines at 20 a page make three pages, the last with 5 rows. Going back from the first page
    // or forward from the last leaves the page unchanged.
    EXPECT_EQ(w.Label17->text(), "共45条记录 当前页:1 / 3");
    EXPECT_EQ(w.goods->ListView1->topLevelItemCount(), 20);
    EXPECT_EQ(w.Label16->text(), "总计： 45件");
    w.spage->click();
    EXPECT_EQ(w.currentPage(), 1);
    // Doubling the quantities behind the window would turn a recalculated total into 90. The total
    // of 45 seen after paging shows that turning pages does not compute it again.
    exec(server, QStringLiteral("update G_Trade_GoodsList set SellCount = 2"));
    w.mpage->click();
    EXPECT_EQ(w.goods->ListView1->topLevelItemCount(), 5);
    EXPECT_EQ(w.Label17->text(), "共45条记录 当前页:3 / 3");
    w.xpage->click();
    EXPECT_EQ(w.currentPage(), 3);
    EXPECT_EQ(w.Label16->text(), "总计： 45件");   // paging left the summary
    EXPECT_EQ(w.goods->hj->text(), "总计： 45件");
    w.sypage->click();
    EXPECT_EQ(w.currentPage(), 1);
}

TEST_F(BillFormTest, summary_lists_each_goods_with_its_variants_by_key_descending) {
    auto& w = open<stock::cg_add>();
    addLine(w, "A001", "黑色M／11", "2");
    addLine(w, "A001", "白色L／12", "1");
    addLine(w, "B002", nullptr, "4");
    // Goods 2 comes before goods 1 and variant 12 before 11, the reverse of the order in which the
    // lines were added. The total is 2 + 1 + 4 = 7.
    EXPECT_EQ(w.Text9->toPlainText(), "#B002  红色S 4件  \n#A001  白色L 1件  黑色M 2件  \n");
    EXPECT_EQ(w.Label16->text(), "总计： 7件");
    EXPECT_EQ(w.goods->hj->text(), "总计： 7件");
}

TEST_F(BillFormTest, merge_joins_checked_lines_of_the_main_lines_goods_and_variant) {
    auto& w = open<stock::cg_add>();
    answerYes();
    w.Command7->click();
    EXPECT_EQ(lastMessage(), "您什么也没有选择或者产品不存在！！！  ");
    addLine(w, "A001", "黑色M／11", "2");
    addLine(w, "A001", "黑色M／11", "3");
    addLine(w, "A001", "黑色M／11", "1");
    addLine(w, "A001", "白色L／12", "5");
    // The line of variant 12 is checked as well, to show that a merge passes over checked lines
    // that differ from the main line.
    check(w, {0, 1, 2, 3});
    answerYes();
    w.Command7->click();
    EXPECT_EQ(lastMessage(), "您没有选择主合并记录！");
    // the list is by GoodsID, then RecID: the line of 2 is the first row
    pick(w, 0);
    answerYes();
    // The main line takes over the quantities of its equals, 2 + 3 + 1 = 6, and the other two
    // lines disappear. Variant 12 keeps its 5, so four lines become two, and the main line is
    // still the current row.
    w.Command7->click();
    EXPECT_TRUE(lastMessage().contains("有1条记录")) << lastMessage();
    const qint64 key = w.TradeID4->text().toLongLong();
    EXPECT_EQ(lines(key), 2);
    EXPECT_EQ(count(server, QStringLiteral("select SellCount from G_Trade_GoodsList where SpecID=11")), 6);
    EXPECT_EQ(count(server, QStringLiteral("select SellCount from G_Trade_GoodsList where SpecID=12")), 5);
    EXPECT_EQ(w.goods->ListView1->currentItem()->text(3), "6");
    answerNo();
    w.Command7->click();
    EXPECT_EQ(lastMessage(), "取消成功！");
}

TEST_F(BillFormTest, courier_scan_pulls_an_orders_lines_once) {
    // The first step types only blanks. Once trimmed they would equal this order's empty number,
    // and its 9 pieces would show up in the total.
    shipped(1, "", {{21, 9}});   // an order without a courier number is never pulled
    shipped(2, "SF100", {{11, 2}, {21, 1}});
    auto& w = open<stock::cg_add>();
    addLine(w, "A001", "黑色M／11", "3");
    const qint64 key = w.TradeID4->text().toLongLong();
    struct Step {
        const char* typed;
        const char* message;   // nullptr: none
        int lines, total;
    };
    // The bill starts with 3 pieces of variant 11. The order adds 2 to that same line and brings 1
    // piece of variant 21 as a new line, so there are 2 lines and 3 + 2 + 1 = 6 pieces. Scanning
    // it again changes nothing.
    const Step steps[] = {
        {"  ", "请输入快递单号！", 1, 3},
        {"SF999", "没有找到此快递单号的订单！", 1, 3},
        {" SF100 ", nullptr, 2, 6},
        {"SF100", "此快递单号已经扫描过，不能重复入库！", 2, 6},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.typed);
        const int before = int(messages().size());
        w.Text7->setText(QString::fromUtf8(s.typed));
        QTest::keyClick(w.Text7, Qt::Key_Return);
        if (s.message) EXPECT_EQ(lastMessage(), QString::fromUtf8(s.message));
        else EXPECT_EQ(int(messages().size()), before);
        // Lines and pieces are both checked, since pieces added to an existing line would not show
        // in the line count.
        EXPECT_EQ(lines(key), s.lines);
        EXPECT_EQ(count(server, QStringLiteral("select sum(SellCount) from G_Trade_GoodsList where TradeID=%1").arg(key)), s.total);
    }
    EXPECT_EQ(w.Text7->text(), "SF100");   // a refused number stays for correction
    EXPECT_EQ(w.Label16->text(), "总计： 6件");
    // pulled lines are the bill's own: closing drops them too
    w.Unload();
    EXPECT_EQ(lines(key), 0);
}

TEST_F(BillFormTest, adjustment_pairs_stay_signed) {
    auto& w = open<stock::cg_add1>();
    EXPECT_EQ(w.ly->currentText(), "库存调整开单");
    EXPECT_EQ(w.Text1->objectName(), "text1");
    w.goods->Text11->setText(QStringLiteral("A001"));
    EXPECT_EQ(w.Combo1->count(), 2);
    w.goods->Combo3->setEditText(QStringLiteral("黑色M／11"));
    w.Combo1->setEditText(QStringLiteral("白色L／12"));
    w.goods->Combo4->setEditText(QStringLiteral("3"));
    // One click stores two lines: Combo3 names the variant going out, kept as -3, and Combo1 the
    // one coming in, kept as 3. The bill's total is therefore 0.
    w.goods->Command4->click();
    EXPECT_EQ(lastMessage(), "操作成功！");
    EXPECT_EQ(w.goods->hj->text(), "总计： 0件");
    const qint64 key = w.TradeID4->text().toLongLong();
    EXPECT_EQ(count(server, QStringLiteral("select SellCount from G_Trade_GoodsList where SpecID=11")), -3);
    EXPECT_EQ(count(server, QStringLiteral("select SellCount from G_Trade_GoodsList where SpecID=12")), 3);
    // another goods replaces both variant lists
    w.goods->Text11->setText(QStringLiteral("B002"));
    EXPECT_EQ(w.Combo1->count(), 1);
    EXPECT_EQ(w.Combo1->currentText(), "红色S／21");
    // an incoming box without an id stores nothing
    w.goods->Text11->setText(QStringLiteral("A001"));
    w.Combo1->setEditText(QStringLiteral("白色L"));
    // The incoming text has no id behind a slash. The outgoing half is not stored alone either, so
    // the bill still has its two lines.
    w.goods->Command4->click();
    EXPECT_EQ(lines(key), 2);
    // a changed outgoing line stays outgoing
    w.goods->Combo3->setEditText(QStringLiteral("白色L／12"));
    w.goods->Combo4->setEditText(QStringLiteral("4"));
    check(w, {0, 1});
    answerYes();
    // Both checked lines move to variant 12 with quantity 4, and each keeps its sign: -4 and 4 add
    // up to 0. Without that the sum would be 8.
    w.goods->Command5->click();
    EXPECT_EQ(lastMessage(), "更改成功！");
    EXPECT_EQ(count(server, QStringLiteral("select sum(SellCount) from G_Trade_GoodsList where SpecID=12")), 0);
    EXPECT_EQ(count(server, QStringLiteral("select min(SellCount) from G_Trade_GoodsList")), -4);
    w.Command2->click();
    EXPECT_EQ(lastMessage(), "增加成功！！！");
    QStringList l = logs();
    ASSERT_EQ(l.size(), 2);
    // The order of the two log rows is left open, so the outgoing quantity may be in either one.
    EXPECT_TRUE(l[0].contains("|-4|") || l[1].contains("|-4|"));
    ui::form<stock::cg_add1>().Unload();
}

} // namespace

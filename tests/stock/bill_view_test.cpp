/*
 * Drives the bill windows through their own widgets and checks both what the user sees and what
 * ends up in the databases. Bills are written to the server database, while stock (kc) and the log
 * live in the shop database, so a booking has to show on both sides. A window gets its bill
 * through the shared session, so the key must be there before the form opens. A booking click asks
 * a question first, which is why answerYes() comes before it.
 */
#include "stock_fixture.h"
#include "stock/bill_view.h"
#include "stock/kcgl_log.h"
#include "stock/bill_form.h"
#include "support/captions.h"

namespace {

class BillViewTest : public StockTest {
protected:
    // Unload a window of the same type before calling this again for another key, as the tests
    // here do, so that the new key is read by a fresh window.
    template <class T>
    T& open(const QString& key) {
        // ui::form takes no key, so the session must already hold it when the window is built.
        core::session().SelectedRecordId = key;
        return ui::form<T>();
    }
    // The signal is emitted by hand, which does not move the selection as a real double click
    // would, so the row is made current first. The row must exist, because topLevelItem gives null
    // past the end.
    static void doubleClick(stock::BillView& w, int row) {
        QTreeWidget* l = w.ListView1;
        l->setCurrentItem(l->topLevelItem(row));
        emit l->itemDoubleClicked(l->topLevelItem(row), 0);
    }
};

// The bill form and the bill view show one header: every box beside its own
// caption, the lines and the summary on the tabs after it.
TEST_F(BillViewTest, bill_form_and_view_show_the_header_boxes_beside_their_captions) {
    bill(70000, "采购入库开单", {{11, 10, 2}}, "NO-7");
    // Generic because the two windows are separate types that merely share member names.
    auto check = [](auto& w, const char* summaryTab) {
        const std::vector<std::pair<QWidget*, const char*>> boxes = {
            {w.Text5, "订单编号："}, {w.buydate, "开单时间："}, {w.ly, "开单类型："}, {w.Text1, "供货商家："}, {w.Text2, "联系人："},
            {w.Text8, "联系电话："}, {w.Text4, "发货物流："},  {w.Text13, "省："},     {w.Text16, "市："},     {w.Text17, "区："},
            {w.Text6, "地址："},     {w.Text3, "备注 ："}};
        for (const auto& [box, caption] : boxes)
            EXPECT_EQ(support::captionBeside(box), QString::fromUtf8(caption)) << w.objectName().toStdString() << " " << box->objectName().toStdString();
        // A failed ASSERT leaves only this lambda, so the other window is still checked.
        ASSERT_EQ(w.SSTab1->count(), 3);
        EXPECT_EQ(w.SSTab1->tabText(0), "客户信息");
        EXPECT_EQ(w.SSTab1->tabText(1), "产品信息");
        EXPECT_EQ(w.SSTab1->tabText(2), QString::fromUtf8(summaryTab));
        EXPECT_EQ(w.Command3->text(), "二次汇总WEB方式 查看");
    };
    check(ui::form<stock::cg_add>(), "待采购数量二次汇总");
    // The caption of the last tab is one character shorter here than in cg_add.
    check(open<stock::cg_show>("70000"), "待采购数量二次汇");
}

TEST_F(BillViewTest, warehouse_confirmation_books_the_bill_and_locks_it) {
    // The blanks around the order number are deliberate: the log row expected below has it
    // trimmed. Of the 10 pieces of variant 11, 2 have not arrived; the other line has no such
    // figure.
    bill(70000, "采购入库开单", {{11, 10, 2}, {21, 1, -1}}, " NO-7 ");
    auto& w = open<stock::cg_show>("70000");
    EXPECT_EQ(w.windowTitle(), "采购入库开单");
    EXPECT_EQ(w.Text1->text(), "东方厂／3");
    EXPECT_EQ(w.Label17->text(), "共2条记录 当前页:1 / 1");
    // Goods 2 sorts before goods 1, so row 1 is the line of variant 11. Column 4 holds its
    // quantity not arrived, and column 5, checked after the booking, the quantity received.
    EXPECT_EQ(w.ListView1->topLevelItem(1)->text(4), "2");
    // The total counts what was ordered, 10 + 1 = 11, without taking off the 2 not arrived.
    EXPECT_EQ(w.Label15->text(), "总计： 11件");
    answerYes();
    w.Command2->click();
    EXPECT_EQ(lastMessage(), "入/出库操作成功！");
    EXPECT_FALSE(w.Command2->isEnabled());
    EXPECT_EQ(w.Command2->text(), "已入/出库!");
    // 10 ordered less 2 not arrived gives 8, and the same 8 goes to the stock and into the log
    // row.
    EXPECT_EQ(w.ListView1->topLevelItem(1)->text(5), "8");
    EXPECT_EQ(kc(11).toInt(), 8);
    EXPECT_EQ(logs()[0], "[采购入库开单]NO-7|11|8|A001|黑色M|采购入库开单=> 入库操作！|u1");
    // double clicks on a booked bill open nothing
    doubleClick(w, 0);
    EXPECT_FALSE(ui::formLoaded<stock::cg_show2>());
    // Closing the window makes the next open read the stored bill. A bill found already booked
    // gets a different button text from one booked just now.
    w.Unload();
    auto& again = open<stock::cg_show>("70000");
    EXPECT_EQ(again.Command2->text(), "已操作!");
    EXPECT_FALSE(again.Command2->isEnabled());
}

TEST_F(BillViewTest, a_key_naming_no_bill_shows_nothing_to_book) {
    // Bill 5 exists and has a bookable kind, but its TradeType is not the one that bill() writes,
    // so the view must treat it as no bill.
    exec(server, QStringLiteral("insert into G_Trade_TradeList (TradeID, TradeType, ptype) values (5, '零售业务', '采购入库开单')"));
    for (const char* key : {"", "abc", "999", "5"}) {
        SCOPED_TRACE(key);
        auto& w = open<stock::cg_show>(QString::fromUtf8(key));
        EXPECT_FALSE(w.hasBill());
        EXPECT_EQ(w.ly->currentText(), "");
        EXPECT_FALSE(w.Command2->isEnabled());
        EXPECT_EQ(w.ListView1->topLevelItemCount(), 0);
        // Even a click into the empty list has to answer with the message and not act on a missing
        // row.
        QTest::mouseClick(w.ListView1->viewport(), Qt::LeftButton);
        EXPECT_EQ(lastMessage(), "没有选择任何数据!");
        w.Unload();
    }
}

TEST_F(BillViewTest, purchase_view_books_adding_kinds_only) {
    bill(8, "采购单开单", {{11, 10, 2}});
    bill(9, "质量件出库开单", {{11, 1, -1}});
    auto& w = open<stock::re>("8");
    EXPECT_EQ(w.windowTitle(), "采购订单");
    answerYes();
    w.Command2->click();
    EXPECT_EQ(lastMessage(), "入库操作成功！");
    EXPECT_EQ(w.Command2->text(), "已入库!");
    // The booking is recorded in the kind itself, by a suffix. That is how a later opening
    // recognises a booked bill.
    EXPECT_EQ(kind(8), "采购单开单->已入库");
    w.Unload();
    auto& out = open<stock::re>("9");
    answerYes();
    out.Command2->click();
    EXPECT_EQ(lastMessage(), "出库单不能在这里入库！");
    EXPECT_EQ(kind(9), "质量件出库开单");
    // Still the 10 - 2 = 8 of the first bill; the refused one left the stock alone.
    EXPECT_EQ(kc(11).toInt(), 8);
}

TEST_F(BillViewTest, not_arrived_editor_takes_a_whole_number_up_to_the_quantity) {
    const QList<qint64> recs = bill(3, "采购入库开单", {{11, 10, -1}, {21, 5, -1}});
    auto& w = open<stock::cg_show>("3");
    doubleClick(w, 1);   // rows by GoodsID descending: the line of goods 1 is second
    ASSERT_TRUE(ui::formLoaded<stock::cg_show2>());
    // The editor learns its line through the session, like the bill view its bill. recs[0] is the
    // line of variant 11, written first but shown second.
    EXPECT_EQ(core::session().PickedLineRecId, recs[0]);
    auto& e = ui::form<stock::cg_show2>();
    // The limit is the line's own count of 10, so 11 and -1 lie just outside it. Blank and
    // non-numeric input are told apart from a number out of range.
    const std::pair<const char*, const char*> refused[] = {
        {"  ", "数量不能为空!"},
        {"ab", "时间必须为数字!"},
        {"11", "未到数量必须是0到10之间的整数！"},
        {"-1", "未到数量必须是0到10之间的整数！"},
        {"1.5", "未到数量必须是0到10之间的整数！"},
    };
    for (auto [typed, message] : refused) {
        e.Text1->setText(QString::fromUtf8(typed));
        e.Command1->click();
        EXPECT_EQ(lastMessage(), QString::fromUtf8(message));
    }
    // The fixture wrote null for this line, so null here proves that none of the refused entries
    // reached the database.
    EXPECT_TRUE(value(server, QStringLiteral("select nocgcount from G_Trade_GoodsList where RecID=%1").arg(recs[0])).isNull());
    // Surrounding blanks are accepted, and Return in the box does the same as the button.
    e.Text1->setText(QStringLiteral(" 2 "));
    QTest::keyClick(e.Text1, Qt::Key_Return);
    EXPECT_FALSE(ui::formLoaded<stock::cg_show2>());
    EXPECT_EQ(w.ListView1->topLevelItem(1)->text(4), "2");
    // The list shows the new value and the edited row is still the current one, so the user keeps
    // their place.
    EXPECT_EQ(w.ListView1->currentItem(), w.ListView1->topLevelItem(1));
}

TEST_F(BillViewTest, stock_record_button_opens_the_log_of_the_selected_variant) {
    bill(4, "采购入库开单", {{21, 1, -1}});
    exec(shop, QStringLiteral("insert into kcfh_log (dingdanhao, SpecID, fhsum, shopname) values ('[a]1', 21, 1, '旧'), ('[a]2', 11, 1, 'x'), "
                              "('[a]3', 21, 2, '新')"));
    auto& w = open<stock::cg_show>("4");
    // No row is current yet, so the button must refuse before it looks for a variant.
    w.Command4->click();
    EXPECT_EQ(lastMessage(), "没有选择任何数据!");
    w.ListView1->setCurrentItem(w.ListView1->topLevelItem(0));
    w.Command4->click();
    EXPECT_EQ(core::session().SelectedSpecId, 21);
    ASSERT_TRUE(ui::formLoaded<stock::kcgl_log>());
    auto& log = ui::form<stock::kcgl_log>();
    // Two of the three log rows belong to variant 21; the row of variant 11 must be left out.
    ASSERT_EQ(log.Adodc1->count(), 2);
    // The row written last comes first.
    EXPECT_EQ(log.DataGrid1->model()->index(0, 0).data().toString(), "[a]3");
    EXPECT_EQ(log.DataGrid1->model()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "订单号");
}

} // namespace

namespace {

// The navigators hand the second column of their list to cg_show by name.
TEST_F(BillViewTest, navigator_double_click_opens_the_bill_it_names) {
    bill(70001, "退货入库开单", {{11, 1, -1}});
    ui::FormBase* nav = ui::formClass(QStringLiteral("cg_wg_jh"))(true);
    ASSERT_NE(nav, nullptr);
    auto* list = nav->findChild<QTreeWidget*>(QStringLiteral("ListView1"));
    ASSERT_NE(list, nullptr);
    // One hand-made row replaces whatever the navigator loaded, so the test depends only on the
    // bill number in the second column.
    list->clear();
    list->addTopLevelItem(new QTreeWidgetItem(QStringList{"1", "70001"}));
    list->setCurrentItem(list->topLevelItem(0));
    emit list->itemDoubleClicked(list->topLevelItem(0), 0);
    ASSERT_TRUE(ui::formLoaded<stock::cg_show>());
    EXPECT_EQ(ui::form<stock::cg_show>().ly->currentText(), "退货入库开单");
    EXPECT_EQ(ui::form<stock::cg_show>().TradeID4->text(), "70001");
}

} // namespace

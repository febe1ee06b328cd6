/*
 * Drives the stock windows through their own controls and checks what they show and what reaches
 * the shop and server databases. A test seeds tables with plain SQL, fetches the window with
 * ui::form, clicks or edits its widgets, then reads the last message, the lists and the tables.
 * Rows and session values a window shows must be in place before it is first fetched. The pick
 * list tests build on the same fixture but add their own stock figures, and they set the answer to
 * the window's question before the click that asks it.
 */
#include "stock_fixture.h"
#include "core/report/report.h"
#include "stock/kcgl_log.h"
#include "stock/stock_windows.h"

#include <QApplication>
#include <QRegularExpression>

namespace {

class StockWindowsTest : public StockTest {
protected:
    // Warehouse 1 has shelf 10 with two positions and shelf 11 with one; warehouse 2 stays without
    // shelves, so the tests can also move to a parent that has nothing below it.
    void places() {
        exec(shop, QStringLiteral("insert into G_Cfg_WareHouseList (WarehouseID, WarehouseName) values (1, '总仓'), (2, '空仓')"));
        exec(shop, QStringLiteral("insert into G_Cfg_ShelfList (ShelfID, WarehouseID, ShelfName, nX, nY, nZ) values (10, 1, 'A架', 1, 1, 4), "
                                  "(11, 1, 'B架', 1, 2, 4)"));
        exec(shop, QStringLiteral("insert into G_Cfg_PositionsList (PositionsID, ShelfID, PositionsName) values (100, 10, 'a101'), (101, 10, 'a201'), "
                                  "(110, 11, 'b101')"));
    }
    static QStringList items(QComboBox* c) {
        QStringList out;
        for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
        return out;
    }
};

// The new key is the highest one plus one, not the row count: after keys 1, 5 and 9 the next
// supplier gets 10, although only three rows exist. Blanks around the texts are cut off, and a box
// holding only blanks is stored as empty text; a null there would turn the whole joined value into
// null and the comparison would fail.
TEST_F(StockWindowsTest, suppliers_take_the_next_key_trimmed) {
    exec(shop, QStringLiteral("delete from G_Cfg_providerlist"));
    auto& w = ui::form<stock::ghs>();
    EXPECT_EQ(w.DataGrid1->editTriggers(), QAbstractItemView::NoEditTriggers);
    w.Command1->click();   // all boxes empty: the first supplier gets key 1
    EXPECT_EQ(lastMessage(), "操作成功!!!");
    exec(shop, QStringLiteral("insert into G_Cfg_providerlist (providerid) values (5), (9)"));
    w.Text1->setText(QStringLiteral("  新厂  "));
    w.Text4->setText(QStringLiteral(" 张 "));
    w.Text2->setText(QStringLiteral("   "));
    w.Command1->click();
    EXPECT_EQ(value(shop, QStringLiteral("select providername + '|' + linkman + '|' + tel from G_Cfg_providerlist where providerid=10")).toString(),
              "新厂|张|");
    EXPECT_EQ(value(shop, QStringLiteral("select providername from G_Cfg_providerlist where providerid=1")).toString(), "");
    EXPECT_EQ(w.Adodc1->count(), 4);
    EXPECT_EQ(w.Text1->text(), "");
}

TEST_F(StockWindowsTest, log_window_pickers_cascade) {
    places();
    core::session().SelectedSpecId = 11;
    auto& w = ui::form<stock::kcgl_log>();
    EXPECT_EQ(w.Label1->text(), "此产品：未设定库位");
    EXPECT_EQ(w.Adodc1->count(), 0);
    EXPECT_EQ(items(w.Combo1), (QStringList{"总仓|1", "空仓|2"}));
    EXPECT_EQ(w.Combo1->currentText(), "请选择");
    // Qt sends activated only for a user's choice, not for setCurrentIndex, so the signal is
    // emitted by hand. Choosing warehouse 1 fills the shelves and also the positions of its first
    // shelf, A架.
    w.Combo1->setCurrentIndex(0);
    emit w.Combo1->activated(0);
    EXPECT_EQ(items(w.Combo2), (QStringList{"A架|10", "B架|11"}));
    EXPECT_EQ(items(w.Combo3), (QStringList{"a101|100", "a201|101"}));
    // Typed text cascades as well: the part after the bar is the key, so "B架|11" brings up the one
    // position of shelf 11.
    w.Combo2->setEditText(QStringLiteral("B架|11"));
    EXPECT_EQ(items(w.Combo3), (QStringList{"b101|110"}));
    w.Combo2->setEditText(QStringLiteral("B架|x"));   // no key after the bar: nothing looked up
    EXPECT_TRUE(items(w.Combo3).isEmpty());
    w.Combo1->setCurrentIndex(1);
    emit w.Combo1->activated(1);
    EXPECT_TRUE(items(w.Combo2).isEmpty());
    EXPECT_TRUE(items(w.Combo3).isEmpty());
    w.Command1->click();
    EXPECT_NE(lastMessage(), "操作成功！");
    EXPECT_TRUE(lastMessage().contains("没有保存"));
}

TEST_F(StockWindowsTest, warehouse_lists_follow_the_current_rows) {
    places();
    auto& w = ui::form<stock::kcgl2>();
    EXPECT_EQ(w.Adodc1->count(), 2);
    EXPECT_EQ(w.Adodc2->count(), 2);
    EXPECT_EQ(w.Adodc3->count(), 2);
    EXPECT_EQ(w.DataGrid2->model()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "房间位置：排");
    // Positions count from 1, so 2 is shelf 11, whose only position is b101.
    w.Adodc2->setAbsolutePosition(2);   // another shelf: only the positions change
    EXPECT_EQ(w.Adodc3->count(), 1);
    EXPECT_EQ(w.Adodc3->currentText("PositionsName"), "b101");
    w.Adodc1->setAbsolutePosition(2);   // a warehouse without shelves
    EXPECT_EQ(w.Adodc2->count(), 0);
}

// Class 931 is the root of the tree, 5 and 7 hang below it and 6 below 5. The second level is
// shown trimmed, while the third keeps its blanks, the same spelling that the lj column of
// Performance holds. Rows come oldest first, so t0 leads although it was inserted last.
TEST_F(StockWindowsTest, overview_tree_and_boss_only_buttons) {
    exec(server, QStringLiteral("insert into Class (Classid, ParentID, ClassName) values (931, 0, 'root'), (5, 931, ' 服装 '), (6, 5, ' 上衣 '), "
                                "(7, 931, '空类')"));
    exec(server, QStringLiteral("insert into Performance (lj, title, addtime) values (' 上衣 ', 't1', '2026-01-02'), (' 上衣 ', 't0', '2026-01-01')"));
    auto& w = ui::form<stock::kcgl>();
    ASSERT_EQ(w.TreeView1->topLevelItemCount(), 1);
    QTreeWidgetItem* root = w.TreeView1->topLevelItem(0);
    EXPECT_EQ(root->text(0), "产品列表");
    ASSERT_EQ(root->childCount(), 2);
    EXPECT_EQ(root->child(0)->text(0), "服装");
    EXPECT_EQ(root->child(0)->child(0)->text(0), " 上衣 ");
    EXPECT_EQ(root->child(1)->childCount(), 0);
    EXPECT_EQ(w.ListView2->columnCount(), 14);
    EXPECT_EQ(w.addXX(QStringLiteral("bktree_treepid_K_6")), 2);
    EXPECT_EQ(w.ListView2->topLevelItem(0)->text(4), "t0");
    // A category without rows must also clear the two rows left from the call before.
    EXPECT_EQ(w.addXX(QStringLiteral("bktree_treepid_K_7")), 0);
    EXPECT_EQ(w.ListView2->topLevelItemCount(), 0);

    core::session().IsBoss = 0;
    w.Command8->click();
    EXPECT_FALSE(ui::formLoaded<stock::kcgl2>());
    core::session().IsBoss = 1;
    w.Command4->click();
    ASSERT_TRUE(ui::formLoaded<stock::kcgl1>());
    ui::form<stock::kcgl1>().Command1->click();
    EXPECT_TRUE(lastMessage().contains("没有保存"));
}

class PickListTest : public StockWindowsTest {
protected:
    void SetUp() override {
        StockWindowsTest::SetUp();
        // With stock 0 and a planned stock of 1, the fixture's own variants stay out of the list
        // built from orders but enter the planned one. That is why the same data gives 17 rows in
        // the first mode and 20 in the second.
        exec(shop, QStringLiteral("update G_Goods_GoodsSpec set kc = 0, jhkc = 1"));
        // 17 short variants of goods 1 and one (21) of goods 2 with a planned stock of 4
        for (int i = 0; i < 17; ++i)
            exec(shop, QStringLiteral("insert into G_Goods_GoodsSpec (SpecID, GoodsID, SpecName, kc, jhkc) values (%1, 1, 'v%2', 0, 0)").arg(100 + i).arg(i));
        exec(shop, QStringLiteral("update G_Goods_GoodsSpec set jhkc = 4 where SpecID = 21"));
        for (int i = 0; i < 17; ++i)
            exec(shop, QStringLiteral("insert into G_Trade_GoodsList (TradeID, GoodsID, SpecID, SellCount) values (1, 1, %1, 3)").arg(100 + i));
    }
    QString printed(stock::kcphdan& w) {
        w.Command1->click();
        // Without a captured preview this returns an empty string, so the caller's text checks
        // fail instead of reading an empty optional.
        return previewText().value_or(QString());
    }
};

TEST_F(PickListTest, builds_pages_and_prints_the_list) {
    auto& w = ui::form<stock::kcphdan>();
    EXPECT_EQ(w.windowTitle(), "配货单  共0条记录 当前页:0 / 0");
    answerNo();
    w.Command3->click();
    EXPECT_EQ(lastMessage(), "见意：请先将补的货录入系统进行库存更新，再重生成报货单，这样的不会重复报货！");
    EXPECT_TRUE(w.Text1->toPlainText().startsWith("等待操作中。。"));
    answerYes();
    w.Command3->click();
    EXPECT_EQ(lastMessage(), "操作成功！");
    EXPECT_EQ(count(shop, QStringLiteral("select count(*) from kcphd")), 17);
    // A page holds 15 rows, so 17 rows make two pages, the second with the remaining 2.
    EXPECT_EQ(w.windowTitle(), "配货单  共17条记录 当前页:1 / 2");
    EXPECT_EQ(w.ListView1->topLevelItemCount(), 15);
    EXPECT_EQ(w.ListView1->topLevelItem(0)->text(2), "1");   // a line of 3 units counts once
    EXPECT_TRUE(w.Text1->toPlainText().contains("[!]操作成功。。。.. "));
    w.Command2->click();
    EXPECT_EQ(w.ListView1->topLevelItemCount(), 2);
    // planned mode: 20 rows (17, the two variants of A001, B002 short of 4); the page stays
    w.Combo1->setEditText(QStringLiteral("按计划库存配"));
    answerYes();
    w.Command3->click();
    EXPECT_EQ(w.windowTitle(), "配货单  共20条记录 当前页:2 / 2");
    EXPECT_TRUE(w.Text1->toPlainText().contains("按按计划库存生成配货单"));

    const QString pdf = printed(w);
    // the title follows the combo; the rows are whatever kcphd holds
    EXPECT_TRUE(pdf.contains("按计划库存配生成配货单：")) << pdf;
    EXPECT_TRUE(pdf.contains("货号"));
    EXPECT_TRUE(pdf.contains("白色L"));
    EXPECT_TRUE(pdf.contains("红色S"));
    // This counts the letter in the whole printout, so it also requires that no heading or other
    // column contains an "A": 17 added variants plus the two existing ones make 19, and the B002
    // row adds none.
    EXPECT_EQ(pdf.count(QStringLiteral("A")), 19);   // A001 on 19 of the 20 rows
}

// The pause depends on the number of variants read, not on the number listed. Reads 500 and 1000
// fall on listed variants and give two log lines; read 1500 falls on one that is not short and
// gives none.
TEST_F(PickListTest, every_500th_variant_read_logs_its_pause_only_when_listed) {
    // 1500 variants read in key order; short (listed) are 500, 700, 1000 and 1499
    exec(shop, QStringLiteral("delete from G_Goods_GoodsSpec"));
    exec(shop, QStringLiteral("delete from G_Trade_GoodsList"));
    execNative(shop, "with recursive n(i) as (select 1 union all select i + 1 from n where i < 1500) "
                     "insert into G_Goods_GoodsSpec (SpecID, GoodsID, SpecName, kc, jhkc) "
                     "select i, 1, 'v' || i, case when i in (500, 700, 1000, 1499) then -1 else 0 end, 0 from n");
    auto& w = ui::form<stock::kcphdan>();
    answerYes();
    w.Command3->click();
    EXPECT_EQ(count(shop, QStringLiteral("select count(*) from kcphd")), 4);
    const QString pace = QStringLiteral("[!]等1秒操作,数据量大 按500间隔操作。。。.. ");
    auto logLines = [&] { return w.Text1->toPlainText().split(QRegularExpression(QStringLiteral("\r\n|\r|\n")), Qt::SkipEmptyParts); };
    EXPECT_EQ(logLines().count(pace), 2) << w.Text1->toPlainText();
    EXPECT_EQ(logLines().mid(logLines().size() - 3), (QStringList{pace, pace, QStringLiteral("[!]操作成功。。。.. ")}));
    // the 1000th no longer short: only the 500th pauses
    exec(shop, QStringLiteral("update G_Goods_GoodsSpec set kc = 0 where SpecID = 1000"));
    answerYes();
    w.Command3->click();
    // One line and not three: the log starts afresh with each run instead of growing.
    EXPECT_EQ(logLines().count(pace), 1);
}

} // namespace

// Manual sales orders, the counter sale and the two deletion windows.
#include "settlement_fixture.h"
#include "core/ui/guard.h"
#include "store_orders/settlement/deletion.h"
#include "store_orders/settlement/sale_st.h"
#include "store_orders/settlement/xsdj.h"
#include "support/demo_install.h"

#include <QApplication>
#include <QFocusEvent>
#include <QItemSelectionModel>
#include <QLineEdit>

using settlement::del;
using settlement::mydel;
using settlement::sale_st;
using settlement::xsdj;

// Tests how sales orders are entered, how a counter sale and its stock change go together, and
// what the two deletion windows remove. Each test adds rows to the test databases, works a window
// through its boxes, buttons and key presses, and then reads both the last message and the stored
// rows. A refusal is checked on both sides: the message shown and a row count that has not moved.
// Questions are answered by calling answerYes or answerNo before the click that asks them.
// CounterSaleTest adds goods and products to the common fixture, while CounterSaleDemoTest runs
// the same sale on the demo install.
TEST_F(SettlementTest, sales_order_entry_refuses_only_an_exact_number_of_a_live_order_head) {
    // The third title belongs to xmname Q, and the window offers two shops, so ly is filled only
    // from the titles under P.
    exec("server", "insert into xiangmu (ztname, xmname, title, f) values ('A', 'P', '一号店', 68), ('A', 'P', '二号店', 68), ('A', 'Q', '别的', 68)");
    addRow("h1", {{"worktype", "销售开单"}, {"taobaodanhao", "91234/555"}, {"jiedanren", "u2"}});
    addRow("h2", {{"worktype", "退件记录"}, {"taobaodanhao", "777"}});              // a return record
    addRow("h3", {{"worktype", "销售开单"}, {"taobaodanhao", "888"}, {"delf", "1"}});
    addRow("h4", {{"worktype", "销售开单"}, {"taobaodanhao", "999"}, {"zhangtao", "B"}});
    auto& w = ui::form<xsdj>();
    w.Show();
    EXPECT_EQ(w.ly->currentText(), QStringLiteral("一号店"));
    EXPECT_EQ(w.ly->count(), 2);

    struct Case {
        const char* typed;
        bool refused;
    };
    const QList<Case> cases{
        {"555", true},        // one of the numbers stored together
        {"91234", true},
        {"1/91234", true},    // any of the typed numbers
        {"123", false},       // inside a longer number
        {"777", false},       // only a return record holds it
        {"888", false},       // deleted
        {"999", false},       // another account set
        {"45\n6 ", false},    // line feeds removed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // The count is taken anew for each case, because accepted numbers stay in the table and
        // raise it for the cases after them.
        const int before = rows("worktype='销售开单'");
        w.Text1->setText(c.typed);
        // The urgent tick is set before each attempt and must be gone afterwards, whether the
        // order was stored or refused, so that it does not carry over to the next order.
        w.jja->setChecked(true);
        click(w.Command1);
        EXPECT_EQ(lastMessage(), c.refused ? QStringLiteral("对不起！ 存在此单号 ！!") : QStringLiteral("开单成功!!!"));
        EXPECT_EQ(rows("worktype='销售开单'"), before + (c.refused ? 0 : 1));
        EXPECT_FALSE(w.jja->isChecked());
    }
    const QString key = value("server", "select id_key from xinyu where taobaodanhao='123' and zhangtao='A'").toString();
    EXPECT_EQ(col(key, "dotxt"), QStringLiteral("加急件"));
    EXPECT_EQ(col(key, "jiedanren"), QStringLiteral("u1"));
    EXPECT_EQ(col(key, "shopscr"), QStringLiteral("一号店"));
    EXPECT_EQ(col(key, "zippy"), QStringLiteral("Vennaro备注:"));
    // The typed "45\n6 " is stored as one number, 456, with the line feed and the closing blank
    // gone.
    EXPECT_EQ(rows("taobaodanhao='456'"), 1);

    // the waiting count: all shops, then one
    click(w.Command2);
    // The six are h1 and the five numbers accepted above: 123, 777, 888, 999 and 456. h2 is a
    // return record, h3 is deleted and h4 is in another account set.
    EXPECT_EQ(lastMessage(), QStringLiteral("还有  6 个订单 信息正在采集中......"));
    w.isshop->setChecked(false);
    // The orders entered above were stored under 一号店, the shop shown at opening, so 二号店 has none
    // waiting and the message changes to the finished one.
    w.ly->setCurrentIndex(1);
    click(w.Command2);
    EXPECT_EQ(lastMessage(), QStringLiteral("二号店  采集完成!!!"));
}

// Goods live in the shop database and products in the server database, tied by GoodsNO and ProdId.
// G1 matches three product rows by number: the main row p1, its child p1v and the deleted p1old.
// Only p1 may lose stock. G2 has no product at all.
class CounterSaleTest : public SettlementTest {
protected:
    void SetUp() override {
        SettlementTest::SetUp();
        exec("shop", "insert into G_Goods_GoodsList (GoodsID, GoodsNO, GoodsName) values (1, 'G1', '围巾'), (2, 'G2', '手套')");
        exec("server", "insert into bproduc (id_key, pid_key, ProdId, ProdName, Quantity, delf) values "
                       "('p1', '0', 'G1', '围巾', 10, 0), ('p1v', 'p1', 'G1', '围巾红', 4, 0), ('p1old', '0', 'G1', '旧围巾', 7, 1)");
    }
    double stock(const char* key) { return value("server", QStringLiteral("select Quantity from bproduc where id_key='%1'").arg(key)).toDouble(); }
};

TEST_F(CounterSaleTest, a_sale_lowers_the_matched_products_stock_once) {
    auto& w = ui::form<sale_st>();
    w.Show();
    ASSERT_EQ(w.Adodc2->count(), 2);
    w.Text3->setText("G1");
    w.Text4->setText("12.5");
    w.Text5->setText("2");
    // The total is price times quantity, 12.5 * 2 = 25, and the change is received minus total, 30
    // - 25 = 5. Both are filled in as the boxes are typed, before Enter.
    EXPECT_EQ(w.Text2->text(), QStringLiteral("25"));
    w.Text6->setText("30");
    EXPECT_EQ(w.fjj->text(), QStringLiteral("5"));
    w.Text6_Enter();
    EXPECT_EQ(lastMessage(), QStringLiteral("成功!!!"));
    // The single row must carry all the figures together: quantity 2 in jss, total 25 in pscr and
    // unit price 12.5 in Prodyf.
    EXPECT_EQ(rows("worktype='今天实体销售的客户' and taobaodanhao='实体销售-u1' and prodname='围巾' and jss=2 and pscr=25 and Prodyf=12.5"), 1);
    // 10 - 2 = 8 on the main row. The child and the deleted row share the number G1, so a stock
    // change matched by ProdId alone would lower them too.
    EXPECT_DOUBLE_EQ(stock("p1"), 8);
    EXPECT_DOUBLE_EQ(stock("p1v"), 4);
    EXPECT_DOUBLE_EQ(stock("p1old"), 7);
    EXPECT_EQ(w.Adodc1->count(), 1);
    // the quantity box is empty: a second Enter records nothing
    EXPECT_EQ(w.Text5->text(), QString());
    w.Text6_Enter();
    EXPECT_EQ(lastMessage(), QStringLiteral("“产品数量”必须填写数字！"));
    EXPECT_EQ(rows("worktype='今天实体销售的客户'"), 1);
    EXPECT_DOUBLE_EQ(stock("p1"), 8);
}

TEST_F(CounterSaleTest, a_stock_change_that_fails_records_no_sale) {
    // The SQLite trigger makes any update of bproduc fail, while the insert of the sale would
    // still work. Finding no sale row afterwards shows that the two changes stand or fall
    // together.
    execNative("server", "create trigger no_stock before update on bproduc begin select raise(abort, 'stock locked'); end");
    auto& w = ui::form<sale_st>();
    w.Show();
    w.Text4->setText("3");
    w.Text5->setText("1");
    QTest::keyClick(w.Text6, Qt::Key_Return);
    EXPECT_TRUE(lastMessage().contains(QStringLiteral("stock locked"))) << lastMessage().toStdString();
    EXPECT_EQ(rows("worktype='今天实体销售的客户'"), 0);
}

TEST_F(CounterSaleTest, a_goods_row_without_a_product_sells_nothing) {
    auto& w = ui::form<sale_st>();
    w.Show();
    // Text1 and Command1 narrow the goods list to G2. Text3 is not typed, so the G2 named in the
    // refusal comes from the goods row that is listed.
    w.Text1->setText("G2");
    click(w.Command1);
    ASSERT_EQ(w.Adodc2->count(), 1);
    w.Text4->setText("5");
    w.Text5->setText("1");
    w.Text6_Enter();
    EXPECT_EQ(lastMessage(), QStringLiteral("产品库中没有货号为“G2”的产品，不能销售！"));
    EXPECT_EQ(rows("worktype='今天实体销售的客户'"), 0);
}

// The goods row chosen is the goods sold: a click on a row fills 产品货号, and a
// number typed that is not the chosen row's is refused; the row stored and the
// stock lowered are always one goods.
TEST_F(CounterSaleTest, the_goods_recorded_is_the_goods_whose_stock_is_lowered) {
    exec("shop", "insert into G_Goods_GoodsList (GoodsID, GoodsNO, GoodsName) values (3, 'G3', '手表')");
    exec("server", "insert into bproduc (id_key, pid_key, ProdId, ProdName, Quantity, delf) values ('p3', '0', 'G3', '手表', 20, 0)");
    auto& w = ui::form<sale_st>();
    w.Show();
    ASSERT_EQ(w.Adodc2->count(), 3);
    // Clicks a goods row with the mouse, so that selection runs as it does for a user. The column
    // is found by its heading without regard to case. The row is scrolled into view first, because
    // a click outside the viewport would miss it. FAIL leaves only this lambda; the test goes on
    // after it.
    auto clickGoods = [&](const QString& goodsNo) {
        int column = -1;
        for (int c = 0; c < w.Adodc2->columnCount(); ++c)
            if (w.Adodc2->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString().compare("GoodsNO", Qt::CaseInsensitive) == 0) column = c;
        for (int r = 0; r < w.Adodc2->rowCount(); ++r) {
            const QModelIndex cell = w.Adodc2->index(r, column);
            if (w.Adodc2->data(cell, Qt::DisplayRole).toString() != goodsNo) continue;
            w.DataGrid2->scrollTo(cell);
            QTest::mouseClick(w.DataGrid2->viewport(), Qt::LeftButton, {}, w.DataGrid2->visualRect(cell).center());
            return;
        }
        FAIL() << "no goods row " << goodsNo.toStdString();
    };
    const QString refusedG1 = QStringLiteral("产品货号与选中的商品（G1）不符，请在商品列表中点选要销售的商品！");
    const QString refusedG3 = QStringLiteral("产品货号与选中的商品（G3）不符，请在商品列表中点选要销售的商品！");
    // One click, one optional typed number and the expected outcome. In typed, nullptr keeps what
    // the click filled in, whereas "" empties the box, which must be refused.
    struct Case {
        const char* clicked;
        const char* typed;      // nullptr: the number the click filled in
        const char* soldName;   // nullptr: refused
        const char* soldNo;
        const char* lowered;    // the product whose stock goes down by one
        QString refusal;
    };
    const QList<Case> cases{
        {"G3", nullptr, "手表", "G3", "p3", {}},
        {"G3", "G1", nullptr, nullptr, nullptr, refusedG3},   // another goods typed over the chosen row
        {"G1", "G3", nullptr, nullptr, nullptr, refusedG1},
        {"G1", "", nullptr, nullptr, nullptr, refusedG1},
        {"G1", " g1 ", "围巾", "G1", "p1", {}},              // the same number, as the store compares it
    };
    // Expected stock, carried across the cases: a sale takes one from its own product and a
    // refusal takes nothing. Both products are compared after each case, so stock taken from the
    // wrong one shows at once.
    double p1 = 10, p3 = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.clicked) + " / " + (c.typed ? c.typed : "(filled)"));
        clickGoods(QString::fromUtf8(c.clicked));
        EXPECT_EQ(w.Text3->text(), QString::fromUtf8(c.clicked));
        if (c.typed) w.Text3->setText(QString::fromUtf8(c.typed));
        w.Text4->setText("10");
        w.Text5->setText("1");
        w.Text6->setText("10");
        // Name, number and quantity are looked for in one row. Counting sales alone would not
        // notice the name of one goods stored with the number of another.
        const QString sameGoods = c.soldName ? QStringLiteral("worktype='今天实体销售的客户' and prodname='%1' and txt1='%2' and jss=1")
                                                   .arg(QString::fromUtf8(c.soldName), QString::fromUtf8(c.soldNo))
                                             : QString();
        const int before = rows("worktype='今天实体销售的客户'");
        const int beforeSame = c.soldName ? rows(sameGoods) : 0;
        QTest::keyClick(w.Text6, Qt::Key_Return);
        if (c.soldName) {
            EXPECT_EQ(lastMessage(), QStringLiteral("成功!!!"));
            EXPECT_EQ(rows("worktype='今天实体销售的客户'"), before + 1);
            EXPECT_EQ(rows(sameGoods), beforeSame + 1);
            (QLatin1String(c.lowered) == QLatin1String("p1") ? p1 : p3) -= 1;
        } else {
            EXPECT_EQ(lastMessage(), c.refusal);
            EXPECT_EQ(rows("worktype='今天实体销售的客户'"), before);
        }
        EXPECT_DOUBLE_EQ(stock("p1"), p1);
        EXPECT_DOUBLE_EQ(stock("p3"), p3);
    }
    // One case sells G1, the one typed as " g1 ", and one sells G3, so each product has lost
    // exactly one.
    EXPECT_DOUBLE_EQ(p1, 9);
    EXPECT_DOUBLE_EQ(p3, 19);

    // an amount received that is no number: the change stays empty and Enter says so
    clickGoods("G1");
    w.Text5->setText("1");
    w.Text6->setText("abc");
    EXPECT_EQ(w.fjj->text(), QString());
    QTest::keyClick(w.Text6, Qt::Key_Return);
    EXPECT_EQ(lastMessage(), QStringLiteral("“实收金额”必须填写数字！"));
    // Still the two sales from the cases above; the Enter with "abc" added none.
    EXPECT_EQ(rows("worktype='今天实体销售的客户'"), 2);
    EXPECT_DOUBLE_EQ(stock("p1"), 9);
}

// An amount received below zero is refused as a non-number is: no change shown,
// no sale, no stock taken; nothing received at all is a sale like any other.
TEST_F(CounterSaleTest, an_amount_received_below_zero_is_refused) {
    auto& w = ui::form<sale_st>();
    w.Show();
    struct Case {
        const char* received;
        const char* change;    // the change shown as typed
        const char* message;   // at Enter
        double stockAfter;
    };
    // -0.0001 would pass if the amount were rounded to cents before the test, and " -10 " checks
    // that blanks around the number do not hide the sign. With 0 received the change is 0 - 10 =
    // -10 and the sale goes through, so a shortfall is shown but not refused.
    const Case cases[] = {
        {"-5", "", "“实收金额”不能小于0！", 10},
        {"-0.0001", "", "“实收金额”不能小于0！", 10},
        {" -10 ", "", "“实收金额”不能小于0！", 10},
        {"0", "-10", "成功!!!", 9},
        {"15", "5", "成功!!!", 8},
    };
    int sales = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.received);
        // All three boxes are filled again for each case, since a completed sale empties at least
        // the quantity.
        w.Text3->setText("G1");
        w.Text4->setText("10");
        w.Text5->setText("1");
        // The expected change figures hold only for a total of 10, so a wrong total stops the test
        // here.
        ASSERT_EQ(w.Text2->text(), QStringLiteral("10"));
        w.Text6->setText(QString::fromUtf8(c.received));
        EXPECT_EQ(w.fjj->text(), QString::fromUtf8(c.change));
        const auto before = messages().size();
        QTest::keyClick(w.Text6, Qt::Key_Return);
        // Exactly one message per Enter: a refusal must not be followed by a second message from a
        // later check or by the success text.
        EXPECT_EQ(messages().size(), before + 1);
        EXPECT_EQ(lastMessage(), QString::fromUtf8(c.message));
        if (QString::fromUtf8(c.message) == QStringLiteral("成功!!!")) ++sales;
        EXPECT_EQ(rows("worktype='今天实体销售的客户'"), sales);
        EXPECT_DOUBLE_EQ(stock("p1"), c.stockAfter);
    }
}

class CounterSaleDemoTest : public DemoInstallTest {};

// A new user tries a sale of each goods the desk lists on the demo install.
TEST_F(CounterSaleDemoTest, every_listed_demo_goods_can_be_sold) {
    useDemoInstall();
    signInDemoBoss();
    core::session().SiteBaseUrl.clear();   // no picture fetches
    auto& w = ui::form<sale_st>();
    w.Show();
    const int listed = w.Adodc2->count();
    // Guards against a loop that passes because the list is empty or holds a single goods.
    ASSERT_GT(listed, 1);
    // Positions in Adodc2 count from 1, so the last one is count() itself. Moving the position
    // selects the goods, and neither the number nor the amount received is filled in by the test.
    for (int i = 1; i <= listed; ++i) {
        w.Adodc2->setAbsolutePosition(i);
        const QString goods = w.Adodc2->currentText(QStringLiteral("GoodsNO"));
        SCOPED_TRACE(goods.toStdString());
        w.Text4->setText(QStringLiteral("10"));
        w.Text5->setText(QStringLiteral("1"));
        w.Text6_Enter();
        EXPECT_EQ(lastMessage(), QStringLiteral("成功!!!"));
        // the demo products hold 20 each
        EXPECT_EQ(core::session().ServerConn.Scalar(QStringLiteral("select Quantity from bproduc where ProdId=? and pid_key='0' and delf=0"), {goods}).toInt(),
                  19);
    }
}

TEST_F(SettlementTest, deleting_an_order_takes_its_lines_and_one_counter_sale_only_itself) {
    addRow("o1", {{"taobaodanhao", "T1"}, {"addtime", "2026-11-01 09:30:15"}});
    addRow("o1a", {{"taobaodanhao", "T1"}, {"ischild", "1"}, {"worktype", "产品购买清单"}});
    addRow("o1b", {{"taobaodanhao", "T1"}, {"ischild", "1"}, {"worktype", "产品购买清单"}, {"delf", "1"}});
    addRow("o1x", {{"taobaodanhao", "T1"}, {"ischild", "1"}, {"worktype", "产品购买清单"}, {"zhangtao", "B"}});
    // Both counter sales carry the same number, because it is made from the user id. Deleting by
    // number, as is done for an order and its lines, would take c2 along with c1.
    for (const char* k : {"c1", "c2"}) addRow(k, {{"taobaodanhao", "实体销售-u1"}, {"worktype", "今天实体销售的客户"}});

    auto& w = ui::form<del>();
    w.Show();
    // The four are o1, its line o1a, c1 and c2. o1b is already deleted and o1x belongs to another
    // account set.
    ASSERT_EQ(w.Adodc1->count(), 4);   // the start list: every store-customer row of the scope
    EXPECT_EQ(w.Adodc1->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("单号"));
    for (int r = 0; r < w.Adodc1->rowCount(); ++r) {   // purchase times read whole
        const QString when = w.Adodc1->data(w.Adodc1->index(r, 1), Qt::DisplayRole).toString();
        EXPECT_GE(w.DataGrid1->columnWidth(1), w.DataGrid1->fontMetrics().horizontalAdvance(when)) << when.toStdString();
    }
    // Moves to the row with this key and confirms its deletion. The answer is prepared before the
    // click, since the question comes up during it. A key that is not listed leaves the position
    // on the last row, which would then be deleted, so callers must pass a listed key.
    auto deleteKey = [&](const char* key) {
        for (int i = 1; i <= w.Adodc1->count(); ++i) {
            w.Adodc1->setAbsolutePosition(i);
            if (w.Adodc1->currentText("id_key") == QLatin1String(key)) break;
        }
        answerYes();
        click(w.Image1);
    };
    deleteKey("c1");
    EXPECT_EQ(lastMessage(), QStringLiteral("ok"));
    EXPECT_EQ(rows("taobaodanhao='实体销售-u1'"), 1);
    deleteKey("o1");
    // The line o1b, marked deleted before, is gone from the table as well; otherwise two rows
    // would be counted.
    EXPECT_EQ(rows("taobaodanhao='T1'"), 1);   // only the other account set's line stays
    EXPECT_EQ(col("o1x", "id_key"), QStringLiteral("o1x"));

    // No keeps the row
    answerNo();
    click(w.Image1);
    EXPECT_EQ(rows("taobaodanhao='实体销售-u1'"), 1);

    // searches: exact article number; "厂家" typed; empty text refused
    addRow("s1", {{"email", "P100"}, {"tel", "广州"}});
    addRow("s2", {{"email", "P1000"}});
    for (auto [kind, text, n] : {std::tuple{"产品货号", "P100", 1}, {"厂家", "广", 1}, {"客户单号", "zzz", 0}}) {
        w.cx12->setEditText(kind);
        w.cx11->setText(text);
        click(w.Command1);
        EXPECT_EQ(w.Adodc1->count(), n) << kind;
    }
    EXPECT_EQ(lastMessage(), QStringLiteral("没有信息！！！"));
    EXPECT_EQ(w.Panel1->text(), QStringLiteral("处理完成"));
    EXPECT_TRUE(w.ProgressBar1->isVisible());
    w.cx11->clear();
    click(w.Command1);
    EXPECT_EQ(lastMessage(), QStringLiteral("信息不能为空"));
}

// The row 删除 takes is the one highlighted: a click on no row (below the last)
// leaves the picked row highlighted and current.
TEST_F(SettlementTest, a_click_below_the_rows_keeps_the_picked_row_for_deletion) {
    // o2 has the middle time, so it is row 1 whether the list runs from newest to oldest or the
    // other way. A deletion that fell back to the first or last row would take o1 or o3 and be
    // noticed.
    addRow("o1", {{"taobaodanhao", "T1"}, {"addtime", "2026-11-03 09:00:00"}});
    addRow("o2", {{"taobaodanhao", "T2"}, {"addtime", "2026-11-02 09:00:00"}});
    addRow("o3", {{"taobaodanhao", "T3"}, {"addtime", "2026-11-01 09:00:00"}});
    auto& w = ui::form<del>();
    w.Show();
    // Lets the shown window finish its layout, since the click positions below are computed from
    // the row rectangles.
    QApplication::processEvents();
    ASSERT_EQ(w.Adodc1->count(), 3);
    ado::DataGrid* g = w.DataGrid1;
    auto clickAt = [&](QPoint p) {
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, p);
        QApplication::processEvents();
    };
    clickAt(g->visualRect(g->model()->index(1, 0)).center());
    ASSERT_EQ(w.Adodc1->currentText("id_key"), QStringLiteral("o2"));
    const QPoint below(g->visualRect(g->model()->index(2, 0)).center().x(), g->visualRect(g->model()->index(2, 0)).bottom() + 20);
    // The test means something only if the point lies on no row but still inside the grid's empty
    // space, so the point is checked before the click.
    ASSERT_FALSE(g->indexAt(below).isValid()) << "the grid shows no room below its rows";
    clickAt(below);
    EXPECT_EQ(w.Adodc1->currentText("id_key"), QStringLiteral("o2"));
    // The highlighted row and the current record are kept in two places, the grid's selection
    // model and Adodc1. Both are compared, as a click that cleared one of them would let the user
    // delete a row other than the one shown.
    const QModelIndexList highlighted = g->selectionModel()->selectedRows();
    ASSERT_EQ(highlighted.size(), 1);
    EXPECT_EQ(highlighted.front().row(), 1);
    EXPECT_EQ(g->currentRow(), 1);
    answerYes();
    click(w.Image1);
    EXPECT_EQ(rows("id_key='o2'"), 0);
    EXPECT_EQ(rows("id_key in ('o1','o3')"), 2);
}

TEST_F(SettlementTest, own_harvested_order_is_deleted_with_its_lines) {
    addRow("m1", {{"worktype", "销售开单-已采集"}, {"jiedanren", "u1"}, {"taobaodanhao", "M1"}});
    addRow("m1a", {{"worktype", "产品购买清单"}, {"ischild", "1"}, {"taobaodanhao", "M1"}});
    // The same kind of order taken by another user. mydel lists a single row, so m2 is left out by
    // its jiedanren and the line m1a is not listed by itself.
    addRow("m2", {{"worktype", "销售开单-已采集"}, {"jiedanren", "u2"}, {"taobaodanhao", "M2"}});
    auto& w = ui::form<mydel>();
    w.Show();
    ASSERT_EQ(w.Adodc1->count(), 1);
    click(w.Command1);
    EXPECT_EQ(lastMessage(), QStringLiteral("删除成功!!!"));
    EXPECT_EQ(rows("taobaodanhao='M1'"), 0);
    EXPECT_EQ(rows("taobaodanhao='M2'"), 1);
    // The list is empty after the first deletion, so the same button must report that and leave M2
    // alone.
    click(w.Command1);
    EXPECT_EQ(lastMessage(), QStringLiteral("没有记录"));
}

// Leaving the number box checks the typed number, but not as the window goes: a
// closed window shows nothing after its close.
TEST_F(SettlementTest, sales_order_entry_checks_the_number_on_leaving_the_box_only_while_open) {
    addRow("h1", {{"worktype", "销售开单"}, {"taobaodanhao", "555"}, {"jiedanren", "u2"}});
    auto& w = ui::form<xsdj>();
    w.Show();
    w.Text1->setText(QStringLiteral("555"));
    w.jja->setChecked(true);
    // The focus event is sent by hand, so the check runs without depending on which window the
    // desktop has made active.
    QFocusEvent left(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(w.Text1, &left);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("此单号已经存在或者存在包含单号,接单人为:u2。请检查。。。。")});
    EXPECT_FALSE(w.jja->isChecked());

    // Earlier messages are dropped so that the final check covers just what is shown from the
    // close onwards.
    shown.clear();
    w.jja->setChecked(true);
    // The box is taken before the close, so the later event is sent without going through the
    // window again. The number in it still belongs to h1 and would bring up the message if the
    // check ran.
    QLineEdit* box = w.Text1;
    ui::guarded([&] {
        w.close();
        QFocusEvent gone(QEvent::FocusOut, Qt::OtherFocusReason);
        QCoreApplication::sendEvent(box, &gone);
    });
    EXPECT_TRUE(messages().isEmpty()) << messages().join(QLatin1Char('|')).toStdString();
}

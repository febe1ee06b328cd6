/*
 * Checks hang tags from database rows to printed page. The fixture stores orders and lines, tick
 * marks orders in the sales list, and printdp reads those marks to fill its tag boxes, both on
 * opening and on each click of sz. The sales list must therefore be filled before printdp is
 * opened. Expected texts come from tag, which mirrors the data stored in SetUp.
 */
#include "waybills/printdp.h"
#include "waybills/waybill_fixture.h"
#include "core/ui/form.h"
#include "orders/records/cg_wg.h"
#include "platform/printing/printing.h"

#include <QTreeWidget>

namespace {

class HangTagTest : public WaybillTest {
protected:
    void SetUp() override {
        WaybillTest::SetUp();
        // five orders, O5 the newest; each with two lines of its own brand and counts 1 + 2
        for (int i = 1; i <= 5; ++i) {
            const QString n = QString::number(i);
            order("O" + n, "TB" + n, "客户" + n, QString("2026-01-0%1 10:00:00").arg(i));
            // The last three values go into the SQL unquoted by the helper, so text carries its
            // own quotes here and null can be passed as a bare word.
            line("TB" + n, "P1", "'c'", "'红" + n + "'", "1", "pinpai='牌" + n + "'");
            line("TB" + n, "P1", "'c'", "'蓝" + n + "'", "2", "pinpai='牌" + n + "'");
        }
    }
    // Ticks the rows of the sales list whose keys are given; the key stands in column 9.
    void tick(const QStringList& keys) {
        cg_wg& list = ui::form<cg_wg>();
        for (const QString& key : {QString("O1"), QString("O2"), QString("O3"), QString("O4"), QString("O5")}) {
            // Rows are appended, so a second call on the same loaded list would leave the earlier
            // ticks in place.
            auto* it = new QTreeWidgetItem(list.ListView1);
            it->setText(9, key);
            it->setCheckState(0, keys.contains(key) ? Qt::Checked : Qt::Unchecked);
        }
    }
    static QString tag(int i) {
        const QString n = QString::number(i);
        // Customer, then each line's text followed by two spaces, then the brand once and the
        // summed count: 1 + 2 gives 3.
        return "客户" + n + "\n红" + n + "  蓝" + n + "  \n牌" + n + "  共3件";
    }
    static QStringList texts(printdp& w) {
        QStringList out;
        // isHidden reports only a box hidden explicitly; isVisible would also be false whenever
        // the window itself is not shown.
        for (QTextEdit* t : w.tags) out << (t->isHidden() ? QString("hidden") : t->toPlainText());
        return out;
    }
};

// Slots by tags per sheet and copies per order; boxes no copy reaches are empty,
// copies that reach no shown box are told.
TEST_F(HangTagTest, places_the_newest_orders_by_sheet_size_and_copies) {
    struct Case {
        const char* ps;
        const char* cs;
        QStringList ticked;
        QStringList boxes;
        const char* told;
    } cases[] = {
        {"2", "1", {"O1", "O2", "O3", "O4", "O5"}, {tag(5), tag(4), "hidden", "hidden", "hidden", "hidden"}, nullptr},
        {"4", "1", {"O1", "O3", "O5"}, {tag(5), tag(3), tag(1), "", "hidden", "hidden"}, nullptr},
        {"2", "4", {"O1", "O2"}, {tag(2), tag(2), tag(2), tag(2), "hidden", "hidden"}, "有4张吊牌排不进本页显示的吊牌位置，不会打印！"},
        {"6", "3", {"O1", "O2"}, {tag(2), tag(2), tag(2), "", tag(1), tag(1)}, "有1张吊牌排不进本页显示的吊牌位置，不会打印！"},
    };
    // In the last case O2 takes boxes 1 to 3, box 4 stays empty and O1 starts at box 5, so its
    // third copy falls past box 6 and is told. In the first case the three older orders are left
    // out without a message.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.ps) + " x " + c.cs);
        shown.clear();
        tick(c.ticked);
        auto& w = ui::form<printdp>();
        // the sheet size first (one copy each shows its boxes), then the copies
        w.ps->setEditText(c.ps);
        w.sz->click();
        // Drops messages from opening and from the first layout, so only those for the final
        // copies count.
        shown.clear();
        w.cs->setEditText(c.cs);
        w.sz->click();
        EXPECT_EQ(texts(w), c.boxes);
        EXPECT_EQ(messages(), c.told ? QStringList{c.told} : QStringList{});
        // The next round needs a new, empty sales list because tick only appends.
        ui::unloadAllForms();
    }
}

TEST_F(HangTagTest, brands_once_each_and_missing_values) {
    order("O9", "TB9", "x");
    // A null customer leaves the first line of the tag empty.
    exec("server", "update xinyu set kehurealname=null where id_key='O9'");
    line("TB9", "P1", "'c'", "'a'", "1", "pinpai='A'");
    line("TB9", "P1", "'c'", "'b'", "1", "pinpai='AB'");
    line("TB9", "P1", "'c'", "null", "1", "pinpai='B'");
    line("TB9", "P1", "'c'", "'d'", "1", "pinpai=null");
    line("TB9", "P1", "'c'", "'gone'", "9", "del=1");
    line("TB9", "P1", "'c'", "'none'", "9", "atype2='无货'");
    tick({});
    // tick knows only O1 to O5, so an unticked row is turned into O9 by hand.
    ui::form<cg_wg>().ListView1->topLevelItem(0)->setText(9, "O9");
    ui::form<cg_wg>().ListView1->topLevelItem(0)->setCheckState(0, Qt::Checked);
    auto& w = ui::form<printdp>();
    // The null text still brings its two spaces, hence four between b and d. Brand B, a part of
    // AB, gets no entry of its own. The deleted line and the 无货 line add neither text nor their
    // 9s, leaving 1 + 1 + 1 + 1 = 4.
    EXPECT_EQ(w.p1->toPlainText(), "\na  b    d  \nA  AB  共4件");
    // One null count blanks the whole total, though the line's text is still listed.
    line("TB9", "P1", "'c'", "'e'", "null");
    w.sz->click();
    EXPECT_EQ(w.p1->toPlainText(), "\na  b    d  e  \nA  AB  共件");
}

TEST_F(HangTagTest, no_ticked_order_or_a_count_that_is_no_number_is_told) {
    tick({});
    auto& w = ui::form<printdp>();
    EXPECT_EQ(messages(), QStringList{"您没有选择订单！！！"});
    // With nothing ticked the box keeps its initial text.
    EXPECT_EQ(w.p1->toPlainText(), "Text1");
    w.sz->click();
    EXPECT_EQ(messages().last(), "您没有选择订单！！！");
    ui::unloadAllForms();
    shown.clear();
    tick({"O1"});
    auto& v = ui::form<printdp>();
    for (const char* bad : {"二", "0"}) {
        v.cs->setEditText(bad);
        v.sz->click();
    }
    EXPECT_EQ(messages(), (QStringList{"“份数”必须填写整数！", "“份数”必须是大于0的整数！"}));
    // The copies box still holds "0" here, yet the last message names the left offset.
    v.Text1->setText("x");
    v.sz->click();
    EXPECT_EQ(messages().last(), "“左”必须填写数字！");
}

TEST_F(HangTagTest, the_offsets_shift_the_printed_sheet_and_the_set_up_does_not_print) {
    tick({"O1"});
    auto& w = ui::form<printdp>();
    EXPECT_EQ(w.Text1->text(), "0");
    w.Text1->setText("300");
    w.Text2->setText("600");
    // The new offsets are applied by a layout before printing.
    w.sz->click();
    printing::Recording printed;
    printing::setTarget(&printed);
    w.pp->click();
    // The recorder is a local, so the target is reset before an ASSERT can leave the function
    // early.
    printing::setTarget(nullptr);
    ASSERT_EQ(printed.pages.size(), 1);
    QStringList texts;
    for (const printing::Item& it : printed.pages.front().items) {
        texts << it.text;
        if (it.text.startsWith("客户1")) {
            // Text1 shifts x and Text2 shifts y: (840, 480) becomes (1140, 1080).
            EXPECT_EQ(it.rect.topLeft(), QPointF(840 + 300, 480 + 600));
            EXPECT_EQ(it.font.pointSizeF(), 14);
        }
    }
    // This also proves that the position check in the loop ran, since tag(1) starts with the text
    // it looks for.
    EXPECT_TRUE(texts.contains(tag(1)));
    EXPECT_FALSE(texts.contains("开始打印"));
    EXPECT_FALSE(texts.contains("设置"));
    // isVisibleTo asks whether the button would show with its window, so the window need not be on
    // screen.
    EXPECT_TRUE(w.pp->isVisibleTo(&w));
}

} // namespace

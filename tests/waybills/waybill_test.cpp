/*
 * Opens waybill windows against rows seeded in the test databases and checks what the fields show,
 * then what the save button writes back. The fill tests open an order list window and set the
 * session's OrderTradeId before opening the waybill, because the window takes its order data while
 * it loads. The layout tests go the other way: click a field to make it current, type into the
 * set-up boxes, press sz, then compare the stored template cells with the widgets on screen.
 * Template texts are mostly seeded as "T:" plus the field's name, so a value that still has the
 * prefix came from the template and not from an order.
 */
#include "waybills/waybill_fixture.h"
#include "core/ui/form.h"
#include "orders/records/cg_wg.h"

#include <QDate>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTest>

namespace {

using waybills::design;

class WaybillFillTest : public WaybillTest {
protected:
    // Only the first three lines of TB1 may reach the window, giving a count of 2 + 1 + 0 = 3.
    // Each line after them breaks one selection rule and carries quantity 5, so a single leak
    // would lift the count to 8 and add its attribute text to the goods field. Codes and
    // attributes are passed as SQL literals with their own quotes, which lets a line hold null as
    // well as an empty string.
    void SetUp() override {
        WaybillTest::SetUp();
        order("K1", "TB1", "王五");
        line("TB1", "P1", "'X1'", "'红色 \r\nXL'", "2");          // own stock: no brackets, attributes on one line
        line("TB1", "P2", "'A'", "'白色 M'", "1");
        line("TB1", "GONE", "''", "null", "0");                   // product gone, attributes without value
        line("TB1", "P1", "'Y删除'", "'removed'", "5");
        line("TB1", "P1", "'Z'", "'none'", "5", "atype2='无货'");
        line("TB1", "P1", "'Z'", "'deleted'", "5", "delf=1");
        line("TB1", "P1", "'Z'", "'foreign set'", "5", "zhangtao='B'");
        line("TB1", "P1", "'Z'", "'foreign project'", "5", "xiangmu='Q'");
        line("TB1", "P1", "null", "'no code'", "5");             // the database leaves out a comparison with no value
        line("TB2", "P1", "'Z'", "'other order'", "5");
        for (const waybills::Design& d : waybills::designs()) templateRow(d, [](const QString& n) { return "T:" + n; });
    }
};

TEST_F(WaybillFillTest, fills_receiver_goods_and_count_from_the_handed_over_store_order) {
    ui::form<cg_wg>();   // an order list window is open
    // Must be set before the window opens; the fill happens during loading.
    core::session().OrderTradeId = "K1";
    auto& w = openWaybill("EMS2010");
    EXPECT_EQ(w.windowTitle(), "EMS");
    // Code A is shown in brackets before its attributes. The line whose product is gone still
    // prints, with empty brackets and 0, rather than being dropped. The line break inside the
    // first attribute text has been folded into one space.
    EXPECT_EQ(w.fieldText("Text6"), "红色 XL  2 件\r\n[A]白色 M  1 件\r\n[]  0 件\r\n");
    EXPECT_EQ(w.fieldText("Text7"), "3");
    // The template holds "T:pinpai" here, so an empty result shows that the load cleared the
    // field.
    EXPECT_EQ(w.fieldText("pinpai"), "");
    EXPECT_EQ(w.fieldText("Text15"), "王五");
    EXPECT_EQ(w.fieldText("Text13"), "地址一\r\n地址二");
    EXPECT_EQ(w.fieldText("Text16"), "买家号");
    EXPECT_EQ(w.fieldText("Text14"), "订单号：TB1(今天要发货的客户)");
    EXPECT_EQ(w.fieldText("Text24"), "淘宝商城  " + QLocale().toString(QDate::currentDate(), QLocale::ShortFormat));
    EXPECT_EQ(w.fieldText("Text1"), "T:Text1");   // no order fill: the template's text
    EXPECT_TRUE(messages().isEmpty());
}

// What each window takes from the order, and when.
TEST_F(WaybillFillTest, each_window_fills_what_its_form_asks_and_only_from_a_store_order) {
    // A null text24 means the window has no such field at all. "dated" is a marker replaced by the
    // text with today's date, which can't be a constant in the table.
    struct Case {
        const char* window;
        bool listOpen;
        const char* key;
        const char* text14, *text16, *text7, *text24;
    } cases[] = {
        {"yongtong2010a", true, "K1", "订单号：TB1(今天要发货的客户)", "T:Text16", "3", "dated"},
        {"yd2010", true, "K1", "订单号：TB1(今天要发货的客户)", "T:Text16", "3", "dated"},
        {"stokd1", true, "K1", "订单号：TB1(今天要发货的客户)", "买家号", "3", "淘宝商城  "},
        {"SF2010", true, "K1", "订单号：TB1(今天要发货的客户)", "买家号", "3", "dated"},
        {"zt2010", true, "K1", "订单号：TB1(今天要发货的客户)", "T:Text16", "3", "dated"},
        {"EMS2010", false, "K1", "T:Text14", "T:Text16", "T:Text7", "dated"},          // no order list open
        {"EMS2010", true, "209", "T:Text14", "T:Text16", "T:Text7", "dated"},          // a shop order's TradeID
        {"wgprinter", false, "K1", "订单号：TB1", "T:Text16", "T:Text7", nullptr},     // reads at every load; three fields
        {"wgprinter", true, "", "T:Text14", "T:Text16", "T:Text7", nullptr},
    };
    const QString dated = "淘宝商城  " + QLocale().toString(QDate::currentDate(), QLocale::ShortFormat);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.window) + " " + c.key);
        if (c.listOpen) ui::form<cg_wg>();
        core::session().OrderTradeId = c.key;
        auto& w = openWaybill(c.window);
        EXPECT_EQ(w.fieldText("Text14"), c.text14);
        EXPECT_EQ(w.fieldText("Text16"), c.text16);
        EXPECT_EQ(w.fieldText("Text7"), c.text7);
        if (c.text24) EXPECT_EQ(w.fieldText("Text24"), QString(c.text24) == "dated" ? dated : QString(c.text24));
        else EXPECT_EQ(w.field("Text24"), nullptr);
        // Cases with listOpen false follow cases that opened the order list, so each round has to
        // close every window or the list would still be open in the next one.
        ui::unloadAllForms();
    }
    EXPECT_TRUE(messages().isEmpty());
}

// A row added by the manager holds only its name, an order row may lack values:
// neither stops the window.
TEST_F(WaybillTest, columns_without_values_read_as_empty_text_and_keep_the_design_places) {
    // The row gives Text2 a top that is no number and a font size of 11, and leaves its left
    // without a value. Each column is judged on its own: the bad top falls back to the design's
    // 2880 while the size 11 is still used.
    exec("cloud", "insert into moban (id, mbname, [Text2-1], [Text2-3]) values (5, '新', 'abc', '11')");
    order("K9", "TB9", "x");
    exec("server", "update xinyu set kehurealname=null, pcontent=null, pname=null, worktype=null, taobaodanhao=null where id_key='K9'");
    ui::form<cg_wg>();
    core::session().OrderTradeId = "K9";
    auto& w = openWaybill("EMS2010");
    EXPECT_EQ(w.fieldText("Text1"), "");
    EXPECT_EQ(w.fieldText("Text15"), "");
    // The label and brackets are fixed text, so they remain when both values between them are
    // null.
    EXPECT_EQ(w.fieldText("Text14"), "订单号：()");
    EXPECT_EQ(w.fieldTop("Text1"), 2880);      // design place
    EXPECT_EQ(w.fieldTop("Text2"), 2880);      // a place that is no number keeps the design's
    EXPECT_EQ(w.fieldFontSize("Text2"), 11);
    // With no stored frame place, the boxes show the design's own, -120 from the top and 0 from
    // the left.
    EXPECT_EQ(w.Text18->text(), "-120");
    EXPECT_EQ(w.Text19->text(), "0");
    EXPECT_TRUE(messages().isEmpty());
}

// ---- layout save ------------------------------------------------------------

class LayoutSaveTest : public WaybillTest {
protected:
    void SetUp() override {
        WaybillTest::SetUp();
        for (const waybills::Design& d : waybills::designs()) templateRow(d, [](const QString& n) { return "T:" + n; });
    }
    static void click(waybills::WaybillForm& w, const char* name) {
        QWidget* f = w.field(name);
        auto* t = qobject_cast<QPlainTextEdit*>(f);
        // A QPlainTextEdit receives mouse events on its viewport, so a click sent to the outer
        // widget would not act as a click in the text.
        QTest::mouseClick(t ? t->viewport() : f, Qt::LeftButton);
    }
    // Fills the boxes only; nothing is stored or moved until sz is clicked. Call it after click(),
    // which loads the clicked field's present values into the first three boxes and would
    // overwrite what was typed.
    static void type(waybills::WaybillForm& w, const char* top, const char* left, const char* size, const char* frameTop, const char* frameLeft) {
        w.Text20->setText(top);
        w.Text21->setText(left);
        w.Text22->setText(size);
        w.Text18->setText(frameTop);
        w.Text19->setText(frameLeft);
    }
};

TEST_F(LayoutSaveTest, stores_the_current_fields_columns_and_the_frame_as_typed) {
    auto& w = openWaybill("EMS2010");
    click(w, "Text1");
    EXPECT_EQ(w.pname->text(), "Text1");
    EXPECT_EQ(w.Text20->text(), "2880");
    EXPECT_EQ(w.Text22->text(), "10");
    w.field("Text1")->setProperty("text", "浙江");
    // "100.0" tells the two results apart: the cell keeps the typed characters, while the widget
    // moves to the number 100.
    type(w, "100.0", "200", "12.5", "30", "-40");
    w.sz->click();
    EXPECT_EQ(messages(), QStringList{"ok!!!"});
    EXPECT_EQ(cell("Text1", 5), "浙江");
    EXPECT_EQ(cell("Text1-1", 5), "100.0");
    EXPECT_EQ(cell("Text1-2", 5), "200");
    EXPECT_EQ(cell("Text1-3", 5), "12.5");
    EXPECT_EQ(cell("mb-1", 5), "30");
    EXPECT_EQ(cell("mb-2", 5), "-40");
    // "Text1" picks Text1 alone, never Text10; no other row moves
    EXPECT_EQ(cell("Text10-1", 5), "2760");
    EXPECT_EQ(cell("Text1-1", 6), "2640");
    EXPECT_EQ(w.fieldTop("Text1"), 100);
    EXPECT_EQ(w.fieldFontSize("Text1"), 12.5f);
    EXPECT_EQ(w.frameLeft(), -40);
    // the next opening shows what was stored
    ui::unloadAllForms();
    auto& again = openWaybill("EMS2010");
    EXPECT_EQ(again.fieldLeft("Text1"), 200);
    EXPECT_EQ(again.Text18->text(), "30");
}

TEST_F(LayoutSaveTest, without_a_current_field_only_the_frame_is_stored) {
    auto& w = openWaybill("yd2010");
    // With no field clicked, the three field boxes are not checked, so words in them neither raise
    // a message nor block saving the frame.
    type(w, "not", "read", "here", "15", "25");
    w.sz->click();
    EXPECT_EQ(messages(), QStringList{"ok!!!"});
    EXPECT_EQ(cell("mb-1", 7), "15");
    EXPECT_EQ(cell("mb-2", 7), "25");
    EXPECT_EQ(cell("Text1-1", 7), "2040");
    EXPECT_EQ(w.frameTop(), 15);
}

TEST_F(LayoutSaveTest, a_box_that_holds_no_number_stores_and_moves_nothing) {
    auto& w = openWaybill("EMS2010");
    click(w, "Text4");
    for (const char* bad : {"abc", ""}) {
        // The first check in the round expects exactly one message, so those of the previous round
        // have to go.
        shown.clear();
        type(w, "10", bad, "9", "30", "40");
        w.sz->click();
        EXPECT_EQ(messages(), QStringList{"“部分移动：左”必须填写数字！"});
        // Now the field's boxes are good and only the frame's left is bad. The field must stay put
        // as well, so all the boxes have to pass before anything is written.
        type(w, "10", "20", "9", "30", bad);
        w.sz->click();
        EXPECT_EQ(messages().last(), "“整体移动：左”必须填写数字！");
    }
    EXPECT_EQ(cell("Text4-1", 5), "3240");
    EXPECT_EQ(cell("mb-1", 5), "600");
    EXPECT_EQ(w.fieldTop("Text4"), 3240);
    EXPECT_EQ(w.frameTop(), 600);
}

// Saving a layout while an order is displayed must not put that customer's data into the template.
// The new top is stored, but the text cell keeps its "T:" value.
TEST_F(LayoutSaveTest, a_field_the_load_filled_keeps_the_templates_text) {
    order("K1", "TB1", "王五");
    ui::form<cg_wg>();
    core::session().OrderTradeId = "K1";
    auto& w = openWaybill("EMS2010");
    for (const char* name : {"Text15", "Text6", "Text24", "pinpai"}) {
        SCOPED_TRACE(name);
        click(w, name);
        w.Text20->setText("500");
        w.Text22->setText("13");
        w.sz->click();
        EXPECT_EQ(cell(name, 5), QString("T:") + name);
        EXPECT_EQ(cell(QString(name) + "-1", 5), "500");
    }
    // the brand field has no stored font size; its size still shows on screen
    EXPECT_EQ(w.fieldFontSize("pinpai"), 13);
}

TEST_F(LayoutSaveTest, the_early_window_stores_no_font_size_and_a_missing_row_stores_nothing) {
    auto& w = openWaybill("wgprinter");
    click(w, "Text11");
    type(w, "111", "222", "14", "0", "0");
    w.sz->click();
    EXPECT_EQ(cell("Text11-1", 1), "111");
    // The typed 14 reaches the screen only; the cell keeps the seeded 10.
    EXPECT_EQ(cell("Text11-3", 1), "10");
    EXPECT_EQ(w.fieldFontSize("Text11"), 14);
    ui::unloadAllForms();
    // The window still opens without its template row, falling back to the design's texts and
    // places.
    exec("cloud", "delete from moban where id=2");
    shown.clear();
    auto& yto = openWaybill("yongtong2010a");
    EXPECT_EQ(yto.fieldText("Text13"), "Text13");   // design text: its own name
    click(yto, "Text13");
    type(yto, "1", "2", "3", "4", "5");
    yto.sz->click();
    EXPECT_EQ(messages(), QStringList{"没有找到模板（id=2），布局没有保存！"});
    // A save that finds no row leaves the screen alone too: the typed 1 and 4 are not applied, so
    // the window never shows a layout that was not stored.
    EXPECT_EQ(yto.fieldTop("Text13"), 2160);
    EXPECT_EQ(yto.frameTop(), 0);
}

} // namespace

/*
 * Drives two windows over the routing fixture's database: server, which counts timer ticks and
 * then runs an import pass, and kcname, which finds courier and price for a typed region. The
 * server tests call the timer handler directly instead of waiting, then compare the window's log,
 * the messages and the order. The kcname tests fill Text2, start the search and read the answer
 * from Text3.
 */
#include "routing_fixture.h"
#include "orders/import/kcname.h"
#include "orders/import/server.h"
#include "orders/console/shop_dian.h"
#include "core/ui/form.h"
#include "core/ui/guard.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

namespace {

// The first five ticks leave log and order untouched. The sixth does everything in one call: it
// runs the pass, writes the log, reports success, sets the order window state to noshow1 and
// unloads the window.
TEST_F(RoutingTest, server_runs_one_pass_on_the_sixth_tick) {
    rule(33, "isdo='是'");
    order(1);
    EXPECT_TRUE(ui::windowBuilt(QStringLiteral("server")));
    server& w = ui::form<server>();
    EXPECT_EQ(core::orderWindowState(), "show1");
    auto* text = control<QPlainTextEdit>(w, "Text1");
    for (int i = 0; i < 5; ++i) w.Timer2_Timer();
    EXPECT_TRUE(text->toPlainText().isEmpty());
    EXPECT_EQ(field(1, "TradeStatus"), "2");
    w.Timer2_Timer();
    EXPECT_EQ(field(1, "TradeStatus"), "5");
    EXPECT_EQ(field(1, "LogisticID"), "1015");
    EXPECT_EQ(control<QLabel>(w, "Label3")->text(), "1");
    const QString log = text->toPlainText();
    for (const char* line : {"智能分单开始", "本分单为第1次启动时间: ", "[0]分单操作启动中。 ", "[1]等1秒操作........ ",
                             "[2-1]等1秒操作,留言自动作废........ ", "[3]等1秒操作,按快递自动分件部分,订单较多请销等........ ",
                             "[4]等1秒操作,换货单生成.. ", "[6]等1秒操作,退货反检测....... ", "[ok]所有数据处理操作已经完成! "})
        EXPECT_TRUE(log.contains(QString::fromUtf8(line))) << line;
    EXPECT_EQ(messages(), QStringList{QStringLiteral("智能分单成功!")});
    EXPECT_EQ(core::orderWindowState(), "noshow1");
    EXPECT_FALSE(ui::formLoaded<server>());
}

// The rule and order are those of the test before, so the switched-off rule 12 alone accounts for
// the order staying at status 2.
TEST_F(RoutingTest, server_with_the_master_switch_off_reports_no_success) {
    rule(12, "isdo='否'");
    rule(33, "isdo='是'");
    order(1);
    server& w = ui::form<server>();
    auto* text = control<QPlainTextEdit>(w, "Text1");
    for (int i = 0; i < 6; ++i) w.Timer2_Timer();
    EXPECT_TRUE(text->toPlainText().contains(QStringLiteral("[no!]所有数据处理失败！服务器数据处理功能未开启，请启动! ")));
    EXPECT_FALSE(text->toPlainText().contains(QStringLiteral("[2-1]")));
    EXPECT_EQ(field(1, "TradeStatus"), "2");
    EXPECT_FALSE(messages().contains(QStringLiteral("智能分单成功!")));
    EXPECT_EQ(lastMessage(), "所有数据处理失败！服务器数据处理功能未开启，请启动!");
}

TEST_F(RoutingTest, server_stopped_by_an_error_reports_no_success) {
    // The shop list is not numeric, so the pass fails, and the guard turns the error into a
    // message that names the rule.
    rule(24, "isdo='是', kd='x', shopid='a,b'");
    server& w = ui::form<server>();
    for (int i = 0; i < 6; ++i) ui::guarded([&] { w.Timer2_Timer(); });   // as the timer's connection runs it
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(lastMessage().contains(QStringLiteral("规则24")));
    EXPECT_FALSE(control<QPlainTextEdit>(w, "Text1")->toPlainText().contains(QStringLiteral("[ok]")));
    ui::guarded([&] { w.Timer2_Timer(); });   // later ticks do not start another pass
    EXPECT_EQ(messages().size(), 1);
}

// Sets up regions that overlap on purpose: 浙江 is served by both couriers, 江苏 and 广东 have no price,
// and 湖南 has a price but no courier.
class KcnameTest : public RoutingTest {
protected:
    void SetUp() override {
        RoutingTest::SetUp();
        express(101, 1001, "东方快递", "kd='浙江|江苏'");
        express(102, 1002, "南方速运", "kd='广东|浙江'");
        exec(shopDb, "insert into kdmoney (kdname, bestmoeny) values ('浙江', 8)");
        exec(shopDb, "insert into kdmoney (kdname, bestmoeny) values ('浙江杭州', 6.5)");
        exec(shopDb, "insert into kdmoney (kdname, bestmoeny) values ('湖南', 9)");
    }
    QString search(kcname& w, const QString& typed) {
        control<QLineEdit>(w, "Text2")->setText(typed);
        QTest::mouseClick(control<QPushButton>(w, "Command1"), Qt::LeftButton);
        return control<QLineEdit>(w, "Text3")->text();
    }
};

TEST_F(KcnameTest, looks_up_courier_and_price) {
    kcname& w = ui::form<kcname>();
    EXPECT_EQ(control<QLineEdit>(w, "Text3")->text(), "无搜索结果！");
    EXPECT_EQ(control<QPlainTextEdit>(w, "Text1")->toPlainText(), "东方快递-1001浙江|江苏\n南方速运-1002广东|浙江\n");
    // 浙江 is served by both couriers and the first one is shown, at the price 8 of 浙江 and not the
    // 6.5 of 浙江杭州. The blanks around 江 are dropped, and part of a region name is enough. A courier
    // without a price still gives a result, while a price without a courier does not. The percent
    // sign finds nothing, so it does not act as a wildcard.
    struct { const char* typed; const char* result; } cases[] = {
        {"浙江省", "东方快递->浙江省-> 8元"},
        {" 江 ", "东方快递->江-> 8元"},
        {"江苏", "东方快递->江苏->  ？ 元 （可能未记录金额）"},
        {"广东", "南方速运->广东->  ？ 元 （可能未记录金额）"},
        {"湖南", "查询结果不存在！"},
        {"%", "查询结果不存在！"},
    };
    for (const auto& c : cases) EXPECT_EQ(search(w, QString::fromUtf8(c.typed)), QString::fromUtf8(c.result)) << c.typed;
    // an empty or blank region changes nothing: the last result and the typed blanks stay
    EXPECT_EQ(search(w, QStringLiteral("浙江省")), "东方快递->浙江省-> 8元");
    for (const char* blank : {"   ", ""}) {
        EXPECT_EQ(search(w, QString::fromUtf8(blank)), "东方快递->浙江省-> 8元") << '"' << blank << '"';
        EXPECT_EQ(control<QLineEdit>(w, "Text2")->text(), QString::fromUtf8(blank));
    }
    // Return in the text box has to search just as the button does; 江苏 is typed because its answer
    // differs from the one still showing.
    control<QLineEdit>(w, "Text2")->setText(QStringLiteral("江苏"));
    QTest::keyClick(control<QLineEdit>(w, "Text2"), Qt::Key_Return);
    EXPECT_EQ(control<QLineEdit>(w, "Text3")->text(), "东方快递->江苏->  ？ 元 （可能未记录金额）");
}

// When StartedFromList is set, the window takes the region from the console's Text3 and searches
// while opening. Its own Text2 stays empty, and the mark is cleared once it has been used.
TEST_F(KcnameTest, hand_over_from_the_console) {
    core::session().PawnShopServer = QStringLiteral("127.0.0.1");
    ui::form<shop_dian>().Text3->setText(QStringLiteral("广东省"));
    core::session().StartedFromList = QStringLiteral("从这里启动");
    kcname& w = ui::form<kcname>();
    EXPECT_EQ(control<QLineEdit>(w, "Text3")->text(), "南方速运->广东省->  ？ 元 （可能未记录金额）");
    EXPECT_TRUE(control<QLineEdit>(w, "Text2")->text().isEmpty());
    EXPECT_TRUE(core::session().StartedFromList.isEmpty());
    EXPECT_TRUE(ui::windowBuilt(QStringLiteral("kcname")));
}

} // namespace

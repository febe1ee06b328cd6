/*
 * Pins the text rules behind the order window and the lookup of scanned returns. The first two
 * tests call plain functions on literals: status, kind and department go in, and an operation
 * list, reason or short mark comes out. The other two store rows in thh through the fixture's
 * scan() and hand a free-text note to scannedReturn(), which yields a matching scan or nothing.
 */
#include "order_window_fixture.h"
#include "orders/order_window/order_rules.h"

namespace {
using namespace order_window;

TEST(order_rules, operation_lists_follow_state_and_department) {
    // head fixes the leading entries and size the total, so a long list needs no full copy here;
    // with six of each, the whole list is fixed.
    struct Case {
        const char *issd, *ptype, *dept;
        int size;
        QStringList head;
    };
    const QStringList ex{"换货", "退货"};
    // The same waiting return gives 售后 six operations and 财务 ten, so department counts as well as
    // status; once 退货已收到, kind 退货 is offered the refund and 换货 is not.
    const std::vector<Case> cases{
        {"发货完成", "正常", "售后", 15, {"换货", "退货", "需补发"}},
        {"代理发货", "正常", "", 15, {"换货", "退货", "需补发"}},
        {"未发货", "正常", "售后", 11, {"加急", "送礼品"}},
        {"换货中,等待客户退货", "换货", "财务", 3, {"换货", "退货", "其他"}},
        {"退货中,等待客户退货", "退货", "售后", 6, {"退货", "退货已收到(有纸条)", "退货已收到(无纸条)", "退货失败", "退款操作：退款成功", "其他"}},
        {"退货中,等待客户退货", "退货", "财务", 10, {"退货", "退货已收到(有纸条)", "退货已收到(无纸条)", "退货失败", "退货"}},
        {"退货已收到(有纸条)", "退货", "售后", 2, {"退款操作：退款成功", "其他"}},
        {"退货已收到(有纸条)", "换货", "售后", 1, {"其他"}},
        {"无货作退款处理", "", "售后", 2, {"退款操作：退款成功", "其他"}},
        {"", "", "售后", 1, {"其他"}},
    };
    for (const Case& c : cases) {
        const QStringList list = operationList(QString::fromUtf8(c.issd), QString::fromUtf8(c.ptype), QString::fromUtf8(c.dept));
        SCOPED_TRACE(std::string(c.issd) + " / " + c.dept);
        EXPECT_EQ(list.size(), c.size) << list.join(',');
        EXPECT_EQ(list.mid(0, c.head.size()), c.head);
        EXPECT_EQ(list.last(), "其他");
    }
    // the hidden failure entry only where a failure operation is offered
    EXPECT_TRUE(mayRecordFailure(operationList("退货中,等待客户退货", "退货", "售后")));
    EXPECT_FALSE(mayRecordFailure(operationList("发货完成", "正常", "财务")));
}

TEST(order_rules, reasons_and_view_texts) {
    const Reasons refund = reasonsFor("退款操作：退款成功");
    // The caption has a half-width colon and a blank; the item keeps the operation's full-width
    // colon.
    EXPECT_EQ(refund.text, "退款操作: 退款成功");
    EXPECT_EQ(refund.items, QStringList{"退款操作：退款成功"});
    EXPECT_EQ(reasonsFor("介入").text, "纠纷");
    EXPECT_EQ(reasonsFor("错判!").items, QStringList{"错判!"});
    EXPECT_TRUE(reasonsFor("22").items.isEmpty());

    // Columns are kind, status and expected mark. A leading date is skipped, a [废单] status
    // outweighs the kind 正常, and 正 comes back as it is.
    const std::vector<std::tuple<const char*, const char*, const char*>> marks{
        {"[2013/5/3]售后预换货清单", "", "[预换:售]"}, {"售后预补发清单", "", "[预补:售]"}, {"换货售后", "", "[换:售后]"},
        {"售后补", "", "[补:售后]"},                   {"售后改", "", "[改:售后]"},     {"运费单", "", "[运费单]"},
        {"正常", "[废单]无货", "[废单]"},              {"正", "", "正"},               {"手工建单", "", "手工"}};
    for (const auto& [ptype, issd, mark] : marks) EXPECT_EQ(kindMark(ptype, issd), QString::fromUtf8(mark)) << ptype;
    for (const auto& [thh, mark] : std::vector<std::pair<const char*, const char*>>{
             {"物流丢件", "丢件"}, {"疑难", "疑"}, {"送礼品", "送"}, {"加急", "急"}, {"维权/投诉", "维权"}})
        EXPECT_EQ(shortProblemMark(thh), QString::fromUtf8(mark));
    EXPECT_EQ(cleanStatus("退货已收到(无纸条),换货<font color='#FF0000' >处理完成</font>"), "退货已收到(无纸条),换货 处理完成");
    // The first place is the sign's, blank unless negative, and the zero before a decimal point is
    // dropped.
    EXPECT_EQ(signedNumberText(59), " 59");
    EXPECT_EQ(signedNumberText(-2.5), "-2.5");
    EXPECT_EQ(signedNumberText(0.5), " .5");
    EXPECT_TRUE(listsLine("12,15,0", "15"));
    EXPECT_FALSE(listsLine("112,0", "12"));
}

class ScanCheckTest : public OrderWindowTest {};

TEST_F(ScanCheckTest, notes_match_scanned_numbers_in_capitals_only_where_a_number_is_stored) {
    scan("'SF100'", "2026-12-01 08:00:00", "first");
    scan("'sf100'", "2026-12-02 08:00:00", "lower");
    scan("''");
    scan("null");
    scan("'   '");
    // Read as a LIKE pattern this would match the note AB1X, with _ taking B and % taking X.
    scan("'A_1%'");
    scan("'zt55'", "2026-12-03 08:00:00", "lower only");
    scan("'X😀1'", "2026-12-03 08:00:00", "wide");
    ado::Connection& c = core::session().ShopConn;
    const std::vector<std::pair<const char*, const char*>> cases{
        {"退回 sf100 已寄", "first"},   // the note's case does not matter, the first scan is quoted
        {"SF10", ""},                   // a part of the number is no match
        {"", ""},                       // an empty note matches nothing
        {"只有中文   空格", ""},       // empty, blank and missing numbers match nothing
        {"AB1X", ""},                   // wildcards in a stored number match themselves
        {"xa_1%y", "w1"},
        {"单号ZT55", "lower only"},     // a number stored in lower case
        {"x😀1", "wide"},               // lengths count characters, not UTF-16 units
        {"x😀", ""},
    };
    const QString longNote = QString(70, QLatin1Char('-')) + QStringLiteral(" sf100");
    std::vector<std::pair<QString, const char*>> all;
    for (const auto& [note, who] : cases) all.emplace_back(QString::fromUtf8(note), who);
    all.emplace_back(longNote, "first");
    all.emplace_back(QString(70, QLatin1Char('-')) + QStringLiteral("   "), "");
    for (const auto& [note, who] : all) {
        const auto hit = order_window::scannedReturn(c, note);
        EXPECT_EQ(hit ? hit->userid : QString(), QString::fromUtf8(who)) << note;
    }
    EXPECT_EQ(order_window::scannedReturn(c, "sf100")->datea, "2026/12/1 8:00:00");
}

TEST_F(ScanCheckTest, pieces_spread_over_several_statements_still_quote_the_first_scan) {
    // stored numbers of thirty lengths give a long note more pieces than one statement takes
    for (int len = 1; len <= 30; ++len) scan(QLatin1Char('\'') + QString(len, QLatin1Char('#')) + QLatin1Char('\''));
    // Seventy different characters keep the note's substrings distinct; at lengths 1 to 30 its 75
    // characters give 1,815 of them by position.
    QString wide;
    for (int i = 0; i < 70; ++i) wide += QChar(0x4E00 + i * 3);
    const QString last = wide.right(1) + QLatin1Char('9');   // its pieces sort last
    scan(QLatin1Char('\'') + last + QLatin1Char('\''), "2026-12-01 08:00:00", "first");
    scan("'AA1'", "2026-12-02 08:00:00", "later");
    // Both numbers occur in the note, aa1 at its start and the earlier scan's at its end, so
    // stopping at the first statement with a hit would quote the later scan.
    const auto hit = order_window::scannedReturn(core::session().ShopConn, QStringLiteral("aa1 ") + wide + QLatin1Char('9'));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->userid, "first");
}

} // namespace

// The console's statements and decoded texts, apart from the window.
#include "orders/console/console_sql.h"

#include <gtest/gtest.h>

namespace {

const QString P90 = QStringLiteral("DATEDIFF(day,RegTime,getdate()) <= 90");

TEST(ConsolePeriod, rewriting_of_the_kept_statement) {
    struct Case {
        const char* sql;
        const char* was;
        const char* now;
        const char* expected;
    };
    const Case cases[] = {
        // the period's number follows the choice
        {"select * from G_Trade_TradeList where (a=1) and DATEDIFF(day,RegTime,getdate()) <= 90 order by RegTime desc", "三个月", "半年",
         "select * from G_Trade_TradeList where (a=1) and DATEDIFF(day,RegTime,getdate()) <= 180 order by RegTime desc"},
        // "全部" drops the condition with its "and"
        {"select * from G_Trade_TradeList where (a=1) and DATEDIFF(day,RegTime,getdate()) <= 90 order by RegTime desc", "三个月", "全部",
         "select * from G_Trade_TradeList where (a=1) order by RegTime desc"},
        {"select * from G_Trade_TradeList where DATEDIFF(day,RegTime,getdate()) <= 366 and (a=1) order by RegTime desc", "一年", "全部",
         "select * from G_Trade_TradeList where (a=1) order by RegTime desc"},
        // a lone condition takes its "where" with it
        {"select * from G_Trade_TradeList where DATEDIFF(day,RegTime,getdate()) <= 90 order by RegTime desc", "三个月", "全部",
         "select * from G_Trade_TradeList order by RegTime desc"},
        // back from "全部": first condition after "where", or a new "where" before "order by"
        {"select * from G_Trade_TradeList where (a=1) order by RegTime desc", "全部", "三个月",
         "select * from G_Trade_TradeList where DATEDIFF(day,RegTime,getdate()) <= 90 and (a=1) order by RegTime desc"},
        {"select * from G_Trade_TradeList order by RegTime desc", "全部", "一年",
         "select * from G_Trade_TradeList where DATEDIFF(day,RegTime,getdate()) <= 366 order by RegTime desc"},
        // the node's own RegTime condition is another form and stays
        {"select * from G_Trade_TradeList where (DATEDIFF(day,RegTime,getdate()) <=90) and DATEDIFF(day,RegTime,getdate()) <= 90 order by RegTime desc",
         "三个月", "一年",
         "select * from G_Trade_TradeList where (DATEDIFF(day,RegTime,getdate()) <=90) and DATEDIFF(day,RegTime,getdate()) <= 366 order by RegTime desc"},
        {"select * from G_Trade_TradeList where (DATEDIFF(day,RegTime,getdate()) <=90) and DATEDIFF(day,RegTime,getdate()) <= 90 order by RegTime desc",
         "三个月", "全部", "select * from G_Trade_TradeList where (DATEDIFF(day,RegTime,getdate()) <=90) order by RegTime desc"},
    };
    for (const Case& c : cases) {
        const QString now = QString::fromUtf8(c.now);
        EXPECT_EQ(console::applyPeriod(QString::fromUtf8(c.sql), QString::fromUtf8(c.was), now, console::periodDays(now)),
                  QString::fromUtf8(c.expected))
            << c.sql << " / " << c.was << " -> " << c.now;
    }
}

TEST(ConsolePeriod, a_name_search_under_all_gains_the_period_afterwards) {
    console::Search s;
    s.kind = QStringLiteral("姓名");
    s.text = QStringLiteral("张三");
    s.region = QStringLiteral("所有");
    s.days = -1;
    const QString sql = console::searchStatement(s).sql;
    EXPECT_FALSE(sql.contains(QStringLiteral("RegTime,getdate")));
    const QString all = console::applyPeriod(sql, QStringLiteral("全部"), QStringLiteral("全部"), -1);
    EXPECT_EQ(all, sql);
    EXPECT_TRUE(console::applyPeriod(all, QStringLiteral("全部"), QStringLiteral("三个月"), 90).contains(QStringLiteral("where ") + P90 + " and "));
}

TEST(ConsolePeriod, day_conditions_run_as_ranges_and_lists_read_keys_first) {
    const QDate today(2026, 3, 1);
    struct Case {
        const char* sql;
        const char* expected;
    };
    const Case cases[] = {
        {"DATEDIFF(day,RegTime,getdate()) <= 90", "RegTime >= '2025-12-01'"},
        {"(DATEDIFF(day,RegTime,getdate()) <=90) and x=1", "(RegTime >= '2025-12-01') and x=1"},
        // "= n" is the one day; across the month's end
        {"DATEDIFF(day,RegTime,getdate()) = 0", "(RegTime >= '2026-03-01' and RegTime < '2026-03-02')"},
        {"DATEDIFF(day,RegTime,getdate()) = 1", "(RegTime >= '2026-02-28' and RegTime < '2026-03-01')"},
        {"a and DATEDIFF(day,fahuodate,getdate()) <= 6 and b", "a and fahuodate >= '2026-02-23' and b"},
        // other forms, other columns and quoted text stay
        {"DATEDIFF(day,RegTime,getdate()) <= -1", "DATEDIFF(day,RegTime,getdate()) <= -1"},
        {"DATEDIFF(day,pdate,getdate()) = 0", "DATEDIFF(day,pdate,getdate()) = 0"},
        {"Province like '%DATEDIFF(day,RegTime,getdate()) = 0%' and DATEDIFF(day,RegTime,getdate()) = 0",
         "Province like '%DATEDIFF(day,RegTime,getdate()) = 0%' and (RegTime >= '2026-03-01' and RegTime < '2026-03-02')"},
    };
    for (const Case& c : cases) EXPECT_EQ(console::withDateRanges(QString::fromUtf8(c.sql), today), QString::fromUtf8(c.expected)) << c.sql;

    EXPECT_EQ(*console::keyStatement(QStringLiteral("select * from G_Trade_TradeList where a=1 order by RegTime desc")),
              QStringLiteral("select TradeID from G_Trade_TradeList where a=1 order by RegTime desc"));
    EXPECT_EQ(*console::keyStatement(QStringLiteral("select * from G_Trade_TradeList order by RegTime desc")),
              QStringLiteral("select TradeID from G_Trade_TradeList order by RegTime desc"));
    EXPECT_FALSE(console::keyStatement(QStringLiteral("select * from G_Trade_TradeListOld order by RegTime desc")));
    EXPECT_FALSE(console::keyStatement(QStringLiteral("select TradeID, RegTime from G_Trade_TradeList")));
}

TEST(ConsoleCounts, count_codes_from_the_link) {
    EXPECT_EQ(console::countCode(QStringLiteral("/a.asp?x=1&k=3")), 3);
    EXPECT_EQ(console::countCode(QStringLiteral("/a.asp?k=20")), 20);
    EXPECT_EQ(console::countCode(QStringLiteral("/a.asp?x=201")), 201);
    EXPECT_EQ(console::countCode(QStringLiteral("/a.asp?x&k=9")), 9);
    EXPECT_FALSE(console::countStatement(9, 90));
    EXPECT_FALSE(console::countCode(QString()));
    EXPECT_FALSE(console::countCode(QStringLiteral("/page.asp")));
    // code 70 has no period; the others keep it unless the period is all
    EXPECT_EQ(*console::countStatement(70, 90), QStringLiteral("select count(id) from pday where isok=0"));
    EXPECT_TRUE(console::countStatement(3, 180)->endsWith(QStringLiteral("<= 180")));
    EXPECT_FALSE(console::countStatement(3, -1)->contains(QStringLiteral("<= -1")));
}

TEST(ConsoleColumns, decoded_type_and_status_texts) {
    struct Case {
        int status;
        const char* ptype;
        const char* issd;
        const char* thh;
        const char* type;
    };
    const Case cases[] = {
        {0, "售后预换货清单", "", "", "[0][预换:售]"},
        {0, "废单:售后补发(原订单)", "", "", "[0][废单]"},
        {2, "正常", "订单已作废", "", "[2][废单]"},
        {2, "售后补发", "", "", "[2][补:售后]"},
        {11, "运费单", "", "", "[11][运费单]"},
        {5, "手工建单", "", "", "[5]手工"},
        {5, "", "", "", "[5]"},
        {2, "正常", "", "加急", "[2]正常/急!"},
        {2, "正常", "", "物流丢件", "[2]正常/丢件!"},
        {2, "正常", "", "疑难", "[2]正常/疑!"},
        {2, "正常", "", "维权/投诉", "[2]正常/维权!"},
    };
    for (const Case& c : cases) {
        console::OrderRow r;
        r.TradeStatus = c.status;
        r.ptype = QString::fromUtf8(c.ptype);
        r.issd = QString::fromUtf8(c.issd);
        r.thh = QString::fromUtf8(c.thh);
        EXPECT_EQ(console::typeText(r), QString::fromUtf8(c.type)) << c.ptype << " " << c.thh;
    }
    console::OrderRow r;
    r.issd = QStringLiteral("退货已收到(有纸条),换货<font color='#FF0000' >处理完成</font>");
    EXPECT_EQ(console::shippingText(r), QStringLiteral("退货已收到(有纸条),换货 处理完成"));
    r.issd = QStringLiteral("退货中,等待客户退货");
    r.thhmesssage = QStringLiteral("<br>2026-12-01: 客户提交 退货");
    EXPECT_EQ(console::shippingText(r), QStringLiteral("退货中,退货信息已经提交，等待仓库签收中。。。"));
    r.issd = QVariant();
    EXPECT_EQ(console::shippingText(r), QStringLiteral("无数据"));
}

TEST(ConsoleColumns, shipping_time_and_marks) {
    auto row = [](const char* issd, const char* ptype, const char* reg, const char* ship, const char* type = "零售业务") {
        console::OrderRow r;
        r.issd = QString::fromUtf8(issd);
        r.ptype = QString::fromUtf8(ptype);
        r.RegTime = QString::fromUtf8(reg);
        r.fahuodate = ship ? QVariant(QString::fromUtf8(ship)) : QVariant();
        r.TradeType = QString::fromUtf8(type);
        return r;
    };
    EXPECT_EQ(console::shippingTime(row("配货中", "正常", "2026-12-01 10:00:00", "2026-12-03 10:00:00")), "准备中");
    EXPECT_EQ(console::shippingTime(row("发货完成", "正常", "2026-12-02 10:00:00", "2026-12-01 10:00:00")), "不发");
    EXPECT_EQ(console::shippingTime(row("无货", "正常", "2026-12-02 10:00:00", "2026-12-02 10:00:00")), "不发");
    EXPECT_EQ(console::shippingTime(row("发货完成", "正常", "2026-12-01 10:00:00", "2026-12-03 11:00:00", "代理发货")), "代理发货");
    EXPECT_EQ(console::shippingTime(row("发货完成", "正常", "2026-12-01 10:00:00", "2026-12-03 11:00:00")), "2026-12-03");
    EXPECT_EQ(console::shippingTime(row("发货完成", "正常", "2026-12-01 10:00:00", nullptr)), "");
    EXPECT_EQ(console::repeatText(QStringLiteral("1900-01-01")), "未见异常");
    EXPECT_EQ(console::repeatText(QVariant()), "未见异常");
    EXPECT_EQ(console::repeatText(QStringLiteral("2026-11-30 00:00:00")), "2026-11-30");
    console::OrderRow r;
    r.remark = QStringLiteral("已付款");
    EXPECT_EQ(console::remarkMark(r), "有备注");
    EXPECT_EQ(console::cashbackMark(r), "有反现");
    r.remark = QVariant();
    EXPECT_EQ(console::remarkMark(r), "无备注");
    EXPECT_EQ(console::cashbackMark(r), "无反现");
}

TEST(ConsoleSearch, cleaning_and_statements) {
    EXPECT_EQ(console::cleanSearchText(QStringLiteral(" T200P12 34\r\n")), QStringLiteral("1234"));
    console::Search s;
    s.region = QStringLiteral("所有");
    s.days = 90;
    s.today = QDate(2026, 12, 10);
    s.kind = QStringLiteral("接单人");
    EXPECT_EQ(console::searchStatement(s).kind, console::SearchStatement::Keep);
    s.kind = QStringLiteral("货运单打印批次");
    s.text = QStringLiteral("12a");
    EXPECT_EQ(console::searchStatement(s).kind, console::SearchStatement::NotANumber);
    s.text = QStringLiteral("12");
    EXPECT_TRUE(console::searchStatement(s).sql.contains(QStringLiteral("printexpress=12 and ") + P90));
    // dates: from today only the start counts; otherwise the end day counts in full
    s.dateRange = true;
    s.from = s.today;
    s.to = QDate(2026, 12, 1);
    EXPECT_EQ(console::dateCondition(s), QStringLiteral("RegTime >= '2026-12-10'"));
    s.from = QDate(2026, 12, 3);
    s.to = QDate(2026, 12, 9);
    EXPECT_EQ(console::dateCondition(s), QStringLiteral("RegTime >= '2026-12-03' and RegTime < '2026-12-10'"));
    // a quote in the typed text stays a value
    s.dateRange = false;
    s.kind = QStringLiteral("客户单号");
    s.text = QStringLiteral("a'b");
    EXPECT_TRUE(console::searchStatement(s).sql.contains(QStringLiteral("TradeNO2 like '%a''b%'")));
}

} // namespace

// The console's statements and decoded texts, apart from the window.
#include "orders/console/console_sql.h"

#include <gtest/gtest.h>

namespace {

// A query rendered under each period: the period is a range of days back from
// today ("全部" none), joined to the filter whose values stay bound in order.
TEST(ConsoleQuery, the_period_renders_as_a_range_of_days_and_all_as_none) {
    // The first of March in a common year makes the counts back cross months of different length:
    // 90 days lands on 2025-12-01, 180 on 2025-09-02, and 366 on 2025-02-28, one day before the
    // same date a year earlier.
    const QDate today(2026, 3, 1);
    console::ListQuery filtered;
    // No order is set here, yet the loop expects the RegTime order from this query too, so the
    // default of ListQuery has to supply it.
    filtered.condition = ado::Bound(QStringLiteral("(a=?)"), {7});
    const console::ListQuery everything{ado::Bound(), QStringLiteral(" order by RegTime desc"), true};
    struct Case {
        const console::ListQuery* q;
        // -1 stands for "全部"; the other values are days counted back from today.
        int days;
        const char* from;
        QVariantList values;
    };
    const Case cases[] = {
        {&filtered, 90, " from G_Trade_TradeList where (a=?) and RegTime >= ?", {7, QStringLiteral("2025-12-01")}},
        {&filtered, 180, " from G_Trade_TradeList where (a=?) and RegTime >= ?", {7, QStringLiteral("2025-09-02")}},
        {&filtered, 366, " from G_Trade_TradeList where (a=?) and RegTime >= ?", {7, QStringLiteral("2025-02-28")}},
        {&filtered, -1, " from G_Trade_TradeList where (a=?)", {7}},
        {&everything, 90, " from G_Trade_TradeList where RegTime >= ?", {QStringLiteral("2025-12-01")}},
        {&everything, -1, " from G_Trade_TradeList", {}},
    };
    // The period joins an existing filter with "and" but has to bring its own "where" when there
    // is none. With neither, the text ends at the table name, since an empty "where" would not
    // parse.
    for (const Case& c : cases) {
        const console::RenderedQuery r = console::render(*c.q, c.days, today);
        EXPECT_EQ(r.from.text, QString::fromUtf8(c.from)) << c.days;
        // Placeholders are positional, so the filter's 7 has to come before the date that the
        // period adds behind it.
        EXPECT_EQ(r.from.values, c.values) << c.days;
        EXPECT_EQ(r.order, QStringLiteral(" order by RegTime desc"));
        EXPECT_EQ(r.ranged, c.days != -1);
    }
    // a node's own day condition is no period: it stays under "全部" and a longer period
    const console::ListQuery last90 = *console::nodeQuery(41);
    // The node's date stays first in both rounds. Under -1 it is the only value; under 366 the
    // period adds a second one, and both conditions then apply, so the longer period cannot widen
    // the node's 90 days.
    for (int days : {-1, 366}) {
        const console::RenderedQuery r = console::render(last90, days, today);
        EXPECT_TRUE(r.from.text.startsWith(QStringLiteral(" from G_Trade_TradeList where (RegTime >= ?)")));
        EXPECT_EQ(r.from.values.value(0), QStringLiteral("2025-12-01"));
        EXPECT_EQ(r.from.values.size(), days == -1 ? 1 : 2);
    }
    // The shipping day nodes sort by their own column, so a node's order must travel with its
    // query and not be fixed by the renderer.
    EXPECT_EQ(console::nodeQuery(10)->order, QStringLiteral(" order by fahuodate desc"));
    // Position 2 yields an empty optional, so callers have to test the result before they
    // dereference it.
    EXPECT_FALSE(console::nodeQuery(2));
}

TEST(ConsoleQuery, a_name_search_gains_the_period_only_when_it_moves_from_all) {
    console::Search s;
    s.kind = QStringLiteral("姓名");
    s.text = QStringLiteral("张三");
    s.region = QStringLiteral("所有");
    // The search is built while the period is "全部", which is the state that keeps RegTime out of
    // its query.
    s.days = -1;
    console::ListQuery q = console::searchStatement(s).query;
    const QDate today(2026, 3, 1);
    // Passing 90 days to render is not enough to add a range: the query itself carries whether a
    // period applies to it, and only applyPeriod changes that here.
    EXPECT_FALSE(console::render(q, 90, today).from.text.contains(QStringLiteral("RegTime")));
    console::applyPeriod(q, QStringLiteral("三个月"), QStringLiteral("半年"));
    EXPECT_FALSE(console::render(q, 180, today).from.text.contains(QStringLiteral("RegTime")));
    // Choosing "全部" again is not a move away from it, so the query stays without a range.
    console::applyPeriod(q, QStringLiteral("全部"), QStringLiteral("全部"));
    EXPECT_FALSE(console::render(q, -1, today).from.text.contains(QStringLiteral("RegTime")));
    console::applyPeriod(q, QStringLiteral("全部"), QStringLiteral("三个月"));
    const console::RenderedQuery r = console::render(q, 90, today);
    EXPECT_TRUE(r.from.text.endsWith(QStringLiteral(" and RegTime >= ?")));
    // The name is bound first and the date last, in step with the range that now ends the text.
    EXPECT_EQ(r.from.values.last(), QStringLiteral("2025-12-01"));
}

// dayRanges turns a DATEDIFF test, which wraps the column in a function, into plain comparisons on
// the column. "<= n" needs only a start, today minus n, because DATEDIFF is negative for later
// days and so they pass as well. "= n" needs a start and an exclusive end one day later.
TEST(ConsoleQuery, day_conditions_run_as_ranges_with_their_dates_bound) {
    const QDate today(2026, 3, 1);
    struct Case {
        const char* sql;
        const char* expected;
        // One date for each question mark the rewrite adds, in the order of the text; empty where
        // the statement has to come back unchanged.
        QStringList dates;
    };
    // With today at 2026-03-01, "<= 6" starts at 2026-02-23, and "= 1" runs from 2026-02-28 up to
    // but not including 2026-03-01. The pair made for "= n" is put in brackets, so it stays one
    // condition next to an "or" or a "not".
    const Case cases[] = {
        {"DATEDIFF(day,RegTime,getdate()) <= 90", "RegTime >= ?", {QStringLiteral("2025-12-01")}},
        {"(DATEDIFF(day,RegTime,getdate()) <=90) and x=1", "(RegTime >= ?) and x=1", {QStringLiteral("2025-12-01")}},
        // "= n" is the one day; across the month's end
        {"DATEDIFF(day,RegTime,getdate()) = 0", "(RegTime >= ? and RegTime < ?)", {QStringLiteral("2026-03-01"), QStringLiteral("2026-03-02")}},
        {"DATEDIFF(day,RegTime,getdate()) = 1", "(RegTime >= ? and RegTime < ?)", {QStringLiteral("2026-02-28"), QStringLiteral("2026-03-01")}},
        {"a and DATEDIFF(day,fahuodate,getdate()) <= 6 and b", "a and fahuodate >= ? and b", {QStringLiteral("2026-02-23")}},
        // other forms, other columns and quoted text stay
        {"DATEDIFF(day,RegTime,getdate()) <= -1", "DATEDIFF(day,RegTime,getdate()) <= -1", {}},
        {"DATEDIFF(day,pdate,getdate()) = 0", "DATEDIFF(day,pdate,getdate()) = 0", {}},
        {"Province like '%DATEDIFF(day,RegTime,getdate()) = 0%' and DATEDIFF(day,RegTime,getdate()) = 0",
         "Province like '%DATEDIFF(day,RegTime,getdate()) = 0%' and (RegTime >= ? and RegTime < ?)",
         {QStringLiteral("2026-03-01"), QStringLiteral("2026-03-02")}},
    };
    for (const Case& c : cases) {
        const ado::Bound b = console::dayRanges(ado::Bound(QString::fromUtf8(c.sql)), today);
        EXPECT_EQ(b.text, QString::fromUtf8(c.expected)) << c.sql;
        // The expected dates are copied into a QVariantList because the bound values have that
        // type.
        QVariantList dates;
        for (const QString& d : c.dates) dates << d;
        EXPECT_EQ(b.values, dates) << c.sql;
    }
    // the dates take their places among the statement's own values
    const ado::Bound mixed = console::dayRanges(
        ado::Bound(QStringLiteral("x like ? and DATEDIFF(day,RegTime,getdate()) = 0 and y=? and DATEDIFF(day,fahuodate,getdate()) <= 6"),
                   {QStringLiteral("a"), QStringLiteral("b")}),
        today);
    // The rewrite adds two question marks between the two that were there and one after them, so
    // appending its dates at the end would bind "b" to a date test.
    EXPECT_EQ(mixed.text, QStringLiteral("x like ? and (RegTime >= ? and RegTime < ?) and y=? and fahuodate >= ?"));
    // Read against the text: "a" for x, the two dates for the one day, "b" for y, then 2026-02-23
    // for the six days.
    EXPECT_EQ(mixed.values, (QVariantList{QStringLiteral("a"), QStringLiteral("2026-03-01"), QStringLiteral("2026-03-02"), QStringLiteral("b"),
                                          QStringLiteral("2026-02-23")}));
}

// The code is the number behind the link's last "=", whatever the parameter is called: "x=1&k=3"
// gives 3 and "x=201" gives 201. A link without "=" gives no code.
TEST(ConsoleCounts, count_codes_from_the_link) {
    EXPECT_EQ(console::countCode(QStringLiteral("/a.asp?x=1&k=3")), 3);
    EXPECT_EQ(console::countCode(QStringLiteral("/a.asp?k=20")), 20);
    EXPECT_EQ(console::countCode(QStringLiteral("/a.asp?x=201")), 201);
    EXPECT_EQ(console::countCode(QStringLiteral("/a.asp?x&k=9")), 9);
    // Having a code does not mean having a statement: 9 is read from a link above, yet nothing is
    // counted for it.
    EXPECT_FALSE(console::countStatement(9, 90));
    EXPECT_FALSE(console::countCode(QString()));
    EXPECT_FALSE(console::countCode(QStringLiteral("/page.asp")));
    // code 70 has no period; the others keep it unless the period is all
    EXPECT_EQ(*console::countStatement(70, 90), QStringLiteral("select count(id) from pday where isok=0"));
    // The number of days is written into the text of the statement, unlike the bound dates of the
    // list queries.
    EXPECT_TRUE(console::countStatement(3, 180)->endsWith(QStringLiteral("<= 180")));
    // A literal "<= -1" would hold only for orders dated after today, so "全部" has to drop the
    // condition instead of passing its -1 through.
    EXPECT_FALSE(console::countStatement(3, -1)->contains(QStringLiteral("<= -1")));
}

// typeText puts the status number in brackets and then the first reading that fits. A void mark in
// ptype or issd wins over the plain type: status 2 with "正常" and issd "订单已作废" reads "[2][废单]". A
// thh text appends an urgent or problem mark, as in "[2]正常/急!".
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
    // Only these four fields are set; the rest of the row keeps its defaults, so the expected text
    // may depend on nothing else.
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
    // The opening font tag leaves one space between the words and the closing tag leaves nothing,
    // so the cell shows text without markup.
    EXPECT_EQ(console::shippingText(r), QStringLiteral("退货已收到(有纸条),换货 处理完成"));
    r.issd = QStringLiteral("退货中,等待客户退货");
    // The waiting status is replaced only once the customer's return has been submitted, and that
    // is read from this field, not from issd.
    r.thhmesssage = QStringLiteral("<br>2026-12-01: 客户提交 退货");
    EXPECT_EQ(console::shippingText(r), QStringLiteral("退货中,退货信息已经提交，等待仓库签收中。。。"));
    // A null status is told apart from a text and has its own wording.
    r.issd = QVariant();
    EXPECT_EQ(console::shippingText(r), QStringLiteral("无数据"));
}

TEST(ConsoleColumns, shipping_time_and_marks) {
    // Builds a row with just the fields that shippingTime reads. A null `ship` becomes a null
    // QVariant, which stands for a missing shipping date and not for an empty text.
    auto row = [](const char* issd, const char* ptype, const char* reg, const char* ship, const char* type = "零售业务") {
        console::OrderRow r;
        r.issd = QString::fromUtf8(issd);
        r.ptype = QString::fromUtf8(ptype);
        r.RegTime = QString::fromUtf8(reg);
        r.fahuodate = ship ? QVariant(QString::fromUtf8(ship)) : QVariant();
        r.TradeType = QString::fromUtf8(type);
        return r;
    };
    // The status decides before the dates do: an order being picked reads "准备中" although a
    // shipping date is present.
    EXPECT_EQ(console::shippingTime(row("配货中", "正常", "2026-12-01 10:00:00", "2026-12-03 10:00:00")), "准备中");
    // A shipping date one day before the order date cannot be real, so it reads "不发" even under
    // "发货完成".
    EXPECT_EQ(console::shippingTime(row("发货完成", "正常", "2026-12-02 10:00:00", "2026-12-01 10:00:00")), "不发");
    EXPECT_EQ(console::shippingTime(row("无货", "正常", "2026-12-02 10:00:00", "2026-12-02 10:00:00")), "不发");
    // The dates match the next case exactly; only the trade type differs, and it replaces the
    // date.
    EXPECT_EQ(console::shippingTime(row("发货完成", "正常", "2026-12-01 10:00:00", "2026-12-03 11:00:00", "代理发货")), "代理发货");
    EXPECT_EQ(console::shippingTime(row("发货完成", "正常", "2026-12-01 10:00:00", "2026-12-03 11:00:00")), "2026-12-03");
    // A missing date gives an empty cell, not "不发".
    EXPECT_EQ(console::shippingTime(row("发货完成", "正常", "2026-12-01 10:00:00", nullptr)), "");
    // SQL Server's zero date, which an empty text turns into when stored as a datetime, counts as
    // no date, the same as null.
    EXPECT_EQ(console::repeatText(QStringLiteral("1900-01-01")), "未见异常");
    EXPECT_EQ(console::repeatText(QVariant()), "未见异常");
    EXPECT_EQ(console::repeatText(QStringLiteral("2026-11-30 00:00:00")), "2026-11-30");
    console::OrderRow r;
    r.remark = QStringLiteral("已付款");
    EXPECT_EQ(console::remarkMark(r), "有备注");
    // Both marks come from the same remark: the text about payment sets the cashback mark as well,
    // and a null remark clears the two together.
    EXPECT_EQ(console::cashbackMark(r), "有反现");
    r.remark = QVariant();
    EXPECT_EQ(console::remarkMark(r), "无备注");
    EXPECT_EQ(console::cashbackMark(r), "无反现");
}

TEST(ConsoleSearch, cleaning_and_statements) {
    // Inner and outer blanks, the line end and the leading "T200P" go, which leaves "1234".
    EXPECT_EQ(console::cleanSearchText(QStringLiteral(" T200P12 34\r\n")), QStringLiteral("1234"));
    console::Search s;
    s.region = QStringLiteral("所有");
    s.days = 90;
    s.today = QDate(2026, 12, 10);
    s.kind = QStringLiteral("接单人");
    // Keep tells the caller to leave its current query in place; it is neither an error nor an
    // empty result.
    EXPECT_EQ(console::searchStatement(s).kind, console::SearchStatement::Keep);
    s.kind = QStringLiteral("货运单打印批次");
    s.text = QStringLiteral("12a");
    // The batch column is numeric, so "12a" is refused before a statement is built and not left to
    // fail in the database.
    EXPECT_EQ(console::searchStatement(s).kind, console::SearchStatement::NotANumber);
    s.text = QStringLiteral("12");
    const console::RenderedQuery batch = console::render(console::searchStatement(s).query, s.days, s.today);
    EXPECT_EQ(batch.from.text, QStringLiteral(" from G_Trade_TradeList where printexpress=? and RegTime >= ?"));
    // 90 days back from 2026-12-10 is 2026-09-11.
    EXPECT_EQ(batch.from.values, (QVariantList{12, QStringLiteral("2026-09-11")}));
    // dates: from today only the start counts; otherwise the end day counts in full
    s.dateRange = true;
    s.from = s.today;
    // The end lies before the start on purpose: if it were used, the range would be empty.
    s.to = QDate(2026, 12, 1);
    EXPECT_EQ(console::dateCondition(s).text, QStringLiteral("RegTime >= ?"));
    EXPECT_EQ(console::dateCondition(s).values, QVariantList{QStringLiteral("2026-12-10")});
    s.from = QDate(2026, 12, 3);
    s.to = QDate(2026, 12, 9);
    EXPECT_EQ(console::dateCondition(s).text, QStringLiteral("RegTime >= ? and RegTime < ?"));
    // The bound end is the day after the chosen one, 2026-12-10 for the 9th, and it is excluded,
    // so orders at any time on the 9th still match.
    EXPECT_EQ(console::dateCondition(s).values, (QVariantList{QStringLiteral("2026-12-03"), QStringLiteral("2026-12-10")}));
    // the typed text and the region stay values: the statement's text is the same for any
    s.dateRange = false;
    s.kind = QStringLiteral("客户单号");
    s.region = QStringLiteral("浙'江");
    s.text = QStringLiteral("a'b");
    const console::ListQuery quoted = console::searchStatement(s).query;
    s.text = QStringLiteral("other");
    s.region = QStringLiteral("上海");
    // Equal texts for two different inputs show that nothing typed is spliced in; the apostrophes
    // in the first pair would show up here.
    EXPECT_EQ(console::searchStatement(s).query.condition.text, quoted.condition.text);
    EXPECT_FALSE(quoted.condition.text.contains(QStringLiteral("a'b")));
    // One value each for the order number and the region.
    EXPECT_EQ(quoted.condition.values.size(), 2);
}

} // namespace

// The page helpers: tag stripping, blank-line collapsing, cutting between markers,
// the web application's page addresses and the cookie-carrying page fetch.
#include "core/session.h"
#include "core/settings.h"
#include "marketplace/page_text.h"
#include "core/page_urls.h"
#include "marketplace/web_pages.h"
#include "platform/net/http.h"
#include "support/http_server.h"
#include "support/suite_test.h"

#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QStringEncoder>

using namespace Qt::StringLiterals;

// The helpers are tested directly, without a window: first the text functions on small tables of
// input and expected output, then the address builders, then the page fetch against a loopback
// server. The address tests change session and settings values step by step, so later checks
// depend on the lines before them. The fetch test puts its cookie into the shared jar before the
// first request and follows it to the server's recorded headers.
class PageHelpers : public SuiteTest {};

TEST_F(PageHelpers, cut_tags_lines_and_markers) {
    struct Case { QString in, out; };
    // Each tag becomes one space, not nothing, so words on both sides of a tag do not run
    // together.
    for (const Case& c : std::initializer_list<Case>{
             {u"<b>x</b>"_s, u" x "_s},
             {u"<i>b>c<br>"_s, u" c "_s},                 // the first match runs to the stray ">"
             {u"1 < 2 and 3"_s, u"1 < 2 and 3"_s},        // a lone "<" stays
             {u"a<>b"_s, u"a<>b"_s},                      // so does an empty pair
             {u"<P>up</P>\r\nnext"_s, u" up \r\nnext"_s}, // any case, line breaks stay
         })
        EXPECT_EQ(market::nohtml(c.in), c.out) << c.in.toStdString();

    // Only directly repeated CR LF pairs collapse. A line holding a space is not blank here, and
    // bare LF breaks are left alone.
    EXPECT_EQ(market::TrimBlank(u"a\r\n\r\n\r\nb"_s), u"a\r\nb"_s);
    EXPECT_EQ(market::TrimBlank(u"a\r\n \r\nb"_s), u"a\r\n \r\nb"_s);
    EXPECT_EQ(market::TrimBlank(u"a\n\nb"_s), u"a\n\nb"_s);

    struct Cut { QString text, start, end, out; };
    // The cut runs from the first start marker to the first end marker after it: "A1BA2B" gives
    // "1", not "1BA2". A missing marker on either side gives an empty text.
    for (const Cut& c : std::initializer_list<Cut>{
             {u"xAyBzB"_s, u"A"_s, u"B"_s, u"y"_s},
             {u"A1BA2B"_s, u"A"_s, u"B"_s, u"1"_s},
             {u"AB"_s, u"A"_s, u"B"_s, QString()},
             {u"<TD CLASS=\"num\">2</TD>"_s, u"<td class=\"num\">"_s, u"</td>"_s, QString()},   // case-sensitive
             {u"no marker"_s, u"昵称："_s, u"真实姓名："_s, QString()},
             {u"昵称：x but no end"_s, u"昵称："_s, u"真实姓名："_s, QString()},
         })
    {
        EXPECT_EQ(market::betwenn(c.text, c.start, c.end), c.out) << c.text.toStdString();
        // QString compares null and empty as equal, so the check above would accept a null. A null
        // could reach the database as NULL instead of empty text.
        EXPECT_FALSE(market::betwenn(c.text, c.start, c.end).isNull()) << "a missing field is an empty text";
    }

    // Blanks, tabs and line breaks are removed inside the text too, not only at its ends.
    EXPECT_EQ(market::cleaned(u" 甲\t乙\r\n丙 "_s), u"甲乙丙"_s);
    // A value starts after a full-width or a plain colon and ends at the next blank; the names in
    // front are dropped.
    EXPECT_EQ(market::attributeValues(u"颜色分类：红色 尺码:XL"_s), (QStringList{u"红色"_s, u"XL"_s}));
    // Known picture extensions are returned in lower case. Anything else, including an empty
    // address, falls back to jpg.
    for (auto [address, ext] : std::initializer_list<std::pair<QString, QString>>{
             {u"http://p/a.jpg"_s, u"jpg"_s}, {u"http://p/a.jpeg"_s, u"jpeg"_s}, {u"http://p/a.PNG"_s, u"png"_s},
             {u"http://p/a.php"_s, u"jpg"_s}, {QString(), u"jpg"_s}})
        EXPECT_EQ(market::pictureExtension(address), ext) << address.toStdString();
}

TEST_F(PageHelpers, page_addresses_keep_keys_and_encode_values) {
    core::Session& s = core::session();
    s.SiteUrl = u"http://site.test"_s;
    // The closing slash must not be doubled when the page path is appended.
    s.SiteRemai = u"https://remai.test/"_s;
    // A bare "#" would start a fragment and cut off the password, so it is sent as %23, and the
    // space as %20.
    EXPECT_EQ(*core::webPageUrl(core::WebPage::RelayLogin, {u"店铺A"_s, u"p&w=1 #"_s}),
              u"http://site.test/login/taobao_login.asp?vnuser=%B5%EA%C6%CCA&vnpwd=p%26w%3D1%20%23"_s);
    EXPECT_EQ(*core::webPageUrl(core::WebPage::PictureSave, {u"http://img.test/a.jpg"_s, u"k1"_s}),
              u"http://site.test/admin/fd_upload/saverom.asp?picurl=http%3A%2F%2Fimg.test%2Fa.jpg&id_key=k1"_s);
    EXPECT_EQ(*core::webPageUrl(core::WebPage::SalesPages, {u"A"_s, u"P"_s, u"1"_s, u"d1"_s, u"d2"_s, u"lb"_s, u"dd"_s, u"l"_s}),
              u"https://remai.test/Sales/make_html.asp?corvaneuser=A&xiangmu=P&isadd=1&d1=d1&d2=d2&lb=lb&dd=dd&l=l"_s);
    EXPECT_EQ(core::webPageKeys(core::WebPage::SettlementList), (QStringList{u"corvaneuser"_s, u"UserId"_s, u"xiangmu"_s}));
    EXPECT_FALSE(core::webPageUrl(core::WebPage::PageCopy, {}));   // values must match the keys
    s.SiteUrl = u"javascript:alert(1)"_s;
    // One value fits PageCopy's keys, so the refusal is due to the site address, which is not a
    // web address.
    EXPECT_FALSE(core::webPageUrl(core::WebPage::PageCopy, {u"x"_s}));

    core::settings().setValue(u"market/MarketTradeHost"_s, u"trade.test:8080"_s);
    core::settings().setValue(u"market/MarketPictureHosts"_s, u"img.test"_s);
    // Blanks around the number are trimmed first, then "&" is encoded so that it cannot start
    // another parameter.
    EXPECT_EQ(market::orderPageUrl(u" 123&x "_s), u"http://trade.test:8080/trade/detail/trade_item_detail.htm?bizOrderId=123%26x&his=false"_s);
    // The port in the setting plays no part: trade.test matches although 8080 is configured.
    EXPECT_TRUE(market::isMarketAddress(u"http://trade.test/item.htm?id=1"_s));
    EXPECT_TRUE(market::isMarketAddress(u"https://a.img.test/x.jpg"_s));
    // A host must be equal or end at a dot. a.img.test belongs to img.test, but eviltrade.test
    // merely ends in the same letters.
    EXPECT_FALSE(market::isMarketAddress(u"http://eviltrade.test/x"_s));
    EXPECT_FALSE(market::isMarketAddress(u"file:///etc/passwd"_s));
    EXPECT_FALSE(market::isMarketAddress(u"http://other.test/x"_s));
}

TEST_F(PageHelpers, GetCode_decodes_gbk_sends_the_jar_cookies_and_returns_empty_and_error_bodies) {
    TestHttpServer server;
    QByteArray gbk = QStringEncoder("GBK").encode(u"<p>昵称：小王</p>"_s);
    server.serve(u"/page"_s, gbk, "text/html; charset=utf-8");   // the page's own charset is not consulted
    server.serve(u"/empty"_s, QByteArray());
    server.handle(u"/broken"_s, [](const TestHttpServer::Request&) {
        TestHttpServer::Reply r;
        r.status = 500;
        r.body = QStringEncoder("GBK").encode(u"服务器错误"_s);
        return r;
    });
    QNetworkCookie c("sess", "ok");
    c.setDomain(u"127.0.0.1"_s);
    c.setPath(u"/"_s);
    // Insert before fetching: GetCode takes its cookies from this jar, and the domain must match
    // the loopback host.
    net::cookieJar().insertCookie(c);

    net::CodeResult page = net::GetCode(u"GB2312"_s, server.base() + u"/page"_s);
    EXPECT_TRUE(page.complete);
    EXPECT_EQ(page.text, u"<p>昵称：小王</p>"_s);
    EXPECT_EQ(server.requestHeaders.last().value("cookie"), QByteArray("sess=ok"));

    net::CodeResult empty = net::GetCode(u"GB2312"_s, server.base() + u"/empty"_s);
    // An empty body is a complete answer; complete separates it from a fetch that failed.
    EXPECT_TRUE(empty.complete);
    EXPECT_TRUE(empty.text.isEmpty());
    net::CodeResult broken = net::GetCode(u"GB2312"_s, server.base() + u"/broken"_s);
    // An error status does not discard the body: it is decoded like any other page.
    EXPECT_EQ(broken.status, 500);
    EXPECT_EQ(broken.text, u"服务器错误"_s);

    // Addresses that are not http are refused, so a local file cannot be read through this
    // function.
    EXPECT_FALSE(net::GetCode(u"GB2312"_s, u"file:///etc/hostname"_s).complete);
    EXPECT_EQ(net::BytesToBstr(gbk, u"gb2312"_s), u"<p>昵称：小王</p>"_s);
}

// The shop accounts' sealed passwords and the marketplace shipping window against
// the loopback web application and marketplace: relay login, the order's fields,
// the pages of the two modes and the re-login form.
#include "core/page_urls.h"
#include "core/session.h"
#include "core/settings.h"
#include "core/ui/controls.h"
#include "core/ui/form.h"
#include "marketplace/shop_accounts.h"
#include "marketplace/taobaofh.h"
#include "platform/browser/browser.h"
#include "support/http_server.h"
#include "support/suite_test.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

using namespace Qt::StringLiterals;

namespace {

// Only named fields are submitted. The visible password box has no name, so the password arrives
// as p only if the hidden field is filled too. The GET method puts u and p into the request line,
// where the tests can read them.
const char* const kForm =
    "<html><body><form action=\"/login_submit\" method=\"get\"><input id=\"TPL_username_1\" name=\"u\">"
    "<input id=\"TPL_password_1\" type=\"password\"><input id=\"TPL_password\" name=\"p\" type=\"hidden\">"
    "<input id=\"J_SubmitStatic\" type=\"submit\"></form></body></html>";

class OrderKeyProbe : public ui::FormBase {
public:
    OrderKeyProbe() { id_key = ui::make<QLabel>(this, u"id_key"_s); }
    QLabel* id_key;
};

// SetUp lets one loopback server play the web application and all marketplace hosts, so tests tell
// the roles apart by path through requestsTo(). It also creates order 7, its shop and carrier, and
// two users' accounts for the same shop. A test sets MarketOrderMode, opens taobaofh, which reads
// the mode and the order as it loads, and then checks the fields, the requests and the address
// shown.
class ShippingTest : public SuiteTest {
protected:
    TestHttpServer server;
    // The /taobao2.asp handler reads this on each request, so a test can switch the answer while
    // the window is open.
    bool foreign = false;

    void SetUp() override {
        SuiteTest::SetUp();
        connectSession();
        core::Session& s = core::session();
        s.CurrentUserId = u"u1"_s;
        s.ServerHost = server.base().mid(7);
        core::Settings& set = core::settings();
        // The key must be in place before addAccount() seals the passwords, because text sealed
        // under one key does not open under another.
        set.setValue(u"market/shop_password_key"_s, u"test key"_s);
        set.setValue(u"market/allow_plain_http_login"_s, u"1"_s);
        for (const char* k : {"MarketTradeHost", "MarketLogisticsHost", "MallTradeHost", "MarketLoginHost", "MarketAccountHost", "MarketSellerHost"})
            set.setValue(u"market/"_s + QLatin1String(k), s.ServerHost);
        for (const char* p : {"/taobao.asp", "/member/logout.jhtml", "/seller_admin.htm", "/user/consign.htm", "/detail/orderDetail.htm",
                              "/trade/itemlist/list_sold_items.htm"})
            server.serve(QLatin1String(p), "<html><body>page</body></html>");
        // the re-login form, or (foreign) a redirect away from the web application's page
        server.handle(u"/taobao2.asp"_s, [this](const TestHttpServer::Request&) {
            TestHttpServer::Reply r;
            if (foreign) {
                r.status = 302;
                // The redirect leads to the same form under another path, so the field names alone
                // cannot tell the two pages apart.
                r.headers << qMakePair(QByteArray("Location"), (server.base() + u"/elsewhere.htm"_s).toLatin1());
                return r;
            }
            r.body = kForm;
            return r;
        });
        server.serve(u"/elsewhere.htm"_s, kForm);   // a look-alike form elsewhere
        server.serve(u"/login_submit"_s, "<html><body>signed in</body></html>");
        ui::registerFormClass(u"showxy"_s, ui::formAccess<OrderKeyProbe>());
        ui::registerFormClass(u"showxychren"_s, {});
        // The key equals the TradeID inserted below, which is how the window finds its order.
        ui::form<OrderKeyProbe>().id_key->setText(u"7"_s);
        // The blanks around the name are deliberate: the session must end up with the trimmed
        // name, which then matches the account stored without them.
        exec("shop", u"insert into G_Cfg_ShopList (ShopID, ShopName) values (3, ' 店A ')"_s);
        exec("shop", u"insert into G_Cfg_LogisticList (LogisticID, Name) values (5, '顺丰')"_s);
        // TradeNO2 holds two marketplace numbers in one column. The window splits them at the
        // comma into the entries A1 and B2.
        exec("shop", u"insert into G_Trade_TradeList (TradeID, shopid, TradeNick, LogisticID, PostID, TradeNO2) values (7, 3, '小王', 5, 'SF1', 'A1,B2')"_s);
        addAccount(u"u1"_s, u"店A"_s, u"p&w 1"_s);
        // Same shop name, other user: a lookup that ignored the user could send this password
        // instead of the one belonging to u1.
        addAccount(u"u2"_s, u"店A"_s, u"other"_s);
    }
    void addAccount(const QString& user, const QString& name, const QString& pwd) {
        db(u"server"_s).Execute(u"insert into taobaoshop (userid, shoptype, shopname, shoppwd) values (?, 'taobao', ?, ?)"_s,
                                {user, name, market::sealShopPassword(pwd)});
    }
    // Matches by prefix, so queries are included. "/taobao.asp" does not catch "/taobao2.asp",
    // because the dot is part of the prefix.
    QStringList requestsTo(const QString& path) const {
        QStringList out;
        for (const QString& t : server.requests)
            if (t.startsWith(path)) out << t;
        return out;
    }
    // Waits up to ten seconds for the page, then returns path and query still percent-encoded, so
    // GBK bytes can be compared as sent. The name hides the message list of SuiteTest, which is
    // why the tests write SuiteTest::shown for that list.
    QString shown(taobaofh& w) {
        w.WebBrowser1->waitLoaded(10000);
        return QString::fromLatin1(w.WebBrowser1->url().toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority));
    }
};

TEST_F(ShippingTest, passwords_are_sealed_and_plain_rows_read_unchanged) {
    QString sealed = market::sealShopPassword(u"密码 p&1"_s);
    EXPECT_TRUE(sealed.startsWith(u"enc1:"_s));
    EXPECT_FALSE(sealed.contains(u"p&1"_s));
    EXPECT_NE(sealed, market::sealShopPassword(u"密码 p&1"_s));   // fresh nonce each time
    EXPECT_EQ(market::openShopPassword(sealed), u"密码 p&1"_s);
    // A value without the "enc1:" mark is taken as plain text and handed back as it is, so rows
    // stored before sealing still work.
    EXPECT_EQ(market::openShopPassword(u"plain"_s), u"plain"_s);
    QString tampered = sealed;
    // Swaps one character for one that is sure to differ: an A becomes B, and everything else
    // becomes A.
    tampered[tampered.size() - 3] = tampered[tampered.size() - 3] == u'A' ? u'B' : u'A';
    // The result is nullopt and not an empty string, so a failed opening stays distinct from an
    // empty password.
    EXPECT_EQ(market::openShopPassword(tampered), std::nullopt);
    core::settings().setValue(u"market/shop_password_key"_s, u"another key"_s);
    EXPECT_EQ(market::openShopPassword(sealed), std::nullopt);
}

TEST_F(ShippingTest, shop_account_is_the_exact_name_else_one_containing_it) {
    // Removes the accounts of SetUp, so the names below are the whole set the lookup can choose
    // from.
    exec(u"server"_s, u"delete from taobaoshop"_s);
    addAccount(u"u1"_s, u"店A旗舰"_s, u"long"_s);
    addAccount(u"u1"_s, u"店A"_s, u"exact"_s);
    addAccount(u"u1"_s, u"小店"_s, u"small"_s);
    addAccount(u"u1"_s, u"小店二"_s, u"small2"_s);
    addAccount(u"u1"_s, u"百分%店"_s, u"pct"_s);
    db(u"server"_s).Execute(u"insert into taobaoshop (userid, shoptype, shopname, shoppwd) values ('u1', 'taobao', '明文店', 'plain')"_s);
    // A null password means that no account may be chosen. That covers an ambiguous part of a
    // name, a text no name contains, and blanks, which trim to nothing and must not count as
    // contained in every name.
    const struct {
        QString name;
        std::optional<QString> password;
    } cases[] = {
        {u" 店A "_s, u"exact"_s},      // exact beats the longer name holding it
        {u"旗舰"_s, u"long"_s},        // one account contains it
        {u"店"_s, std::nullopt},       // several contain it
        {u"%"_s, u"pct"_s},            // a wildcard is a character
        {u"_店"_s, std::nullopt},
        {u"  "_s, std::nullopt},
        {u"明文店"_s, u"plain"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        std::optional<market::ShopAccount> a = market::findShopAccount(u"u1"_s, c.name);
        // Reduces the account to its password before comparing, so a missing account equals
        // nullopt and nothing else.
        EXPECT_EQ(a ? std::optional<QString>(a->password) : std::nullopt, c.password);
    }
}

TEST_F(ShippingTest, ship_mode_fills_the_order_signs_in_once_and_picks_without_relay) {
    // The mode is set before the window opens, because the load picks the title and the first page
    // from it.
    core::session().MarketOrderMode = u"淘宝发货"_s;
    taobaofh& w = ui::form<taobaofh>();
    EXPECT_EQ(core::session().MarketShopName, u"店A"_s);
    EXPECT_EQ(w.Text4->text(), u"小王"_s);
    EXPECT_EQ(w.Text1->text(), u"顺丰"_s);
    EXPECT_EQ(w.Text2->toPlainText(), u"SF1"_s);
    EXPECT_EQ(w.Text3->currentText(), u"A1"_s);
    ASSERT_EQ(w.Text3->count(), 2);
    EXPECT_EQ(w.Text3->itemText(1), u"B2"_s);
    EXPECT_EQ(w.windowTitle(), u"淘宝发货"_s);
    // The shop name goes out as GBK, so 店 is %B5%EA and the letter A follows unescaped. Comparing
    // the whole list also proves that there was a single sign-in.
    EXPECT_EQ(requestsTo(u"/taobao.asp"_s), QStringList{u"/taobao.asp?t1=%B5%EAA&t2=p%26w%201"_s});
    EXPECT_EQ(shown(w), u"/user/consign.htm?trade_id=A1"_s);

    w.Text3->setCurrentIndex(1);
    // In Qt setCurrentIndex does not emit activated, which is reserved for a user's choice, so the
    // test emits it to act out the pick.
    emit w.Text3->activated(1);
    EXPECT_EQ(shown(w), u"/user/consign.htm?trade_id=B2"_s);
    EXPECT_EQ(requestsTo(u"/taobao.asp"_s).size(), 1);

    // 所有订单 switches the mode: a later pick opens the detail page
    w.Command1->click();
    EXPECT_EQ(w.windowTitle(), u"订单详情"_s);
    EXPECT_TRUE(shown(w).startsWith(u"/trade/itemlist/list_sold_items.htm?"_s));
    // 小王 in GBK is D0 A1 CD F5. The closing "&" in the expected text makes sure nothing follows
    // the name.
    EXPECT_TRUE(shown(w).contains(u"buyer_nick=%D0%A1%CD%F5&"_s)) << shown(w).toStdString();
    // The same entry B2 is picked again; only the mode has changed, so a different page proves
    // that the pick follows the current mode.
    emit w.Text3->activated(1);
    EXPECT_TRUE(shown(w).startsWith(u"/detail/orderDetail.htm?tbpm=1&spm="_s));
    EXPECT_TRUE(shown(w).endsWith(u"&bizOrderId=B2"_s));
    w.Unload();
}

// The mode's page takes its base from the gate: a host not set or refused is told
// once, naming the setting, and no page is asked for; the sold list alike.
TEST_F(ShippingTest, a_refused_page_host_is_told_once_and_nothing_is_loaded) {
    // Kept so that the second half can run with a working logistics host and a refused trade host.
    const QString good = core::setting(u"market/MarketLogisticsHost");
    for (const char* value : {"", "ftp://x/", "file:///etc/passwd", "javascript:alert(1)"}) {
        SCOPED_TRACE(value);
        // The window reads the host while loading, so the bad value has to be in place before
        // ui::form.
        core::settings().setValue(u"market/MarketLogisticsHost"_s, QString::fromUtf8(value));
        core::session().MarketOrderMode = u"淘宝发货"_s;
        SuiteTest::shown.clear();
        taobaofh& w = ui::form<taobaofh>();
        ASSERT_EQ(messages().size(), 1) << messages().join(u'\n').toStdString();
        EXPECT_TRUE(messages().front().contains(u"market/MarketLogisticsHost"_s)) << messages().front().toStdString();
        // Checks the browser's own request as well as the server's list, since an address with
        // another scheme would never reach the loopback server.
        EXPECT_FALSE(w.WebBrowser1->requested().contains(u"consign"_s)) << w.WebBrowser1->requested().toStdString();
        EXPECT_TRUE(requestsTo(u"/user/consign.htm"_s).isEmpty());
        w.Unload();
    }
    core::settings().setValue(u"market/MarketLogisticsHost"_s, good);
    core::settings().setValue(u"market/MarketTradeHost"_s, u"javascript:alert(1)"_s);
    core::session().MarketOrderMode = u"淘宝发货"_s;
    SuiteTest::shown.clear();
    taobaofh& w = ui::form<taobaofh>();
    // Shipping mode depends on the logistics host alone, so the broken trade host neither stops
    // the page nor causes a message at load.
    EXPECT_EQ(shown(w), u"/user/consign.htm?trade_id=A1"_s);
    EXPECT_TRUE(messages().isEmpty()) << messages().join(u'\n').toStdString();
    w.Command1->click();   // 所有订单: the sold list on the refused trade host
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages().front().contains(u"market/MarketTradeHost"_s));
    EXPECT_TRUE(requestsTo(u"/trade/itemlist/list_sold_items.htm"_s).isEmpty());
    w.Unload();
}

// The log-out and, at load, the seller centre are opened for what they do at the
// marketplace: each request goes out before the next address replaces it.
TEST_F(ShippingTest, pages_opened_for_their_effect_reach_the_marketplace) {
    core::session().MarketOrderMode = u"淘宝发货"_s;
    taobaofh& w = ui::form<taobaofh>();
    // Waiting for the last page of the load first means that the earlier requests have had their
    // turn before they are counted.
    EXPECT_EQ(shown(w), u"/user/consign.htm?trade_id=A1"_s);
    EXPECT_EQ(requestsTo(u"/member/logout.jhtml"_s).size(), 1);
    EXPECT_EQ(requestsTo(u"/seller_admin.htm"_s).size(), 1);
    // The answer is prepared before the click because the button asks its question at once. Even
    // after a No, the log-out has gone out a second time.
    answerNo();
    w.Command2->click();
    EXPECT_EQ(requestsTo(u"/member/logout.jhtml"_s).size(), 2);
    w.Unload();
}

TEST_F(ShippingTest, without_an_account_the_load_stops_after_the_logout) {
    // The account of u2 for the same shop remains, so the message also shows that another user's
    // row is not borrowed.
    exec(u"server"_s, u"delete from taobaoshop where userid='u1'"_s);
    core::session().MarketOrderMode = u"订单详情"_s;
    taobaofh& w = ui::form<taobaofh>();
    EXPECT_EQ(lastMessage(), u"请先增加店铺。才可以自动查看！！"_s);
    EXPECT_TRUE(requestsTo(u"/taobao.asp"_s).isEmpty());
    EXPECT_TRUE(requestsTo(u"/seller_admin.htm"_s).isEmpty());
    w.Unload();
}

TEST_F(ShippingTest, relogin_fills_the_form_only_on_the_web_applications_relogin_page) {
    core::session().MarketOrderMode = u"淘宝发货"_s;
    taobaofh& w = ui::form<taobaofh>();
    answerYes();
    w.Command2->click();
    // The form is submitted after its page has loaded, so the test lets the browser run in up to
    // 30 short rounds and stops at the first submission.
    for (int i = 0; i < 30 && requestsTo(u"/login_submit"_s).isEmpty(); ++i) w.WebBrowser1->waitLoaded(100);
    QStringList sent = requestsTo(u"/login_submit"_s);
    ASSERT_EQ(sent.size(), 1);
    // QUrlQuery leaves "+" as it is, so it is turned into %20 before parsing. A real plus sign
    // would arrive as %2B and is not affected.
    QUrlQuery q(QUrl(QString(sent.first()).replace(u'+', u"%20"_s)).query());   // a form sends a blank as +
    EXPECT_EQ(q.queryItemValue(u"u"_s, QUrl::FullyDecoded), u"店A"_s);
    EXPECT_EQ(q.queryItemValue(u"p"_s, QUrl::FullyDecoded), u"p&w 1"_s);

    // the re-login address now answers with a foreign page: nothing is filled in
    foreign = true;
    answerYes();
    w.Command2->click();
    // There is no event to wait for when nothing should happen, so ten rounds give an unwanted
    // submission time to show itself.
    for (int i = 0; i < 10; ++i) w.WebBrowser1->waitLoaded(100);
    // Shows that the foreign page was requested, so the unchanged submission count below is not
    // due to a page that never came.
    EXPECT_EQ(requestsTo(u"/elsewhere.htm"_s).size(), 1);
    EXPECT_EQ(requestsTo(u"/login_submit"_s).size(), 1);
    w.Unload();
}

} // namespace

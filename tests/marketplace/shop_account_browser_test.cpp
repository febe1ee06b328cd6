// The shop account browser: first use, adding, picking the signed-in user's own
// account and changing a password, with the relay login on the loopback server.
#include "core/page_urls.h"
#include "core/session.h"
#include "core/settings.h"
#include "core/ui/form.h"
#include "marketplace/shop_accounts.h"
#include "marketplace/webmyie.h"
#include "platform/browser/browser.h"
#include "support/http_server.h"
#include "support/suite_test.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

// SetUp signs in user u1 and leaves taobaoshop empty, so a test that adds no rows meets the
// first-use dialogue. Tests with accounts call add() before opening webmyie, because the window
// fills its list while loading. Stored passwords are checked through the shop account functions,
// sign-ins through the relay requests the server has recorded.
class ShopAccountBrowserTest : public SuiteTest {
protected:
    TestHttpServer server;
    void SetUp() override {
        SuiteTest::SetUp();
        connectSession();
        core::session().CurrentUserId = u"u1"_s;
        core::session().ServerHost = server.base().mid(7);
        core::settings().setValue(u"market/shop_password_key"_s, u"test key"_s);
        core::settings().setValue(u"market/allow_plain_http_login"_s, u"1"_s);
        server.serve(u"/taobao.asp"_s, "<html>ok</html>");
    }
    // Seals the password with the key from SetUp, so the window has to open it again before it can
    // show or send it.
    void add(const QString& user, const QString& name, const QString& pwd) {
        db(u"server"_s).Execute(u"insert into taobaoshop (userid, shoptype, shopname, shoppwd) values (?, 'taobao', ?, ?)"_s,
                                {user, name, market::sealShopPassword(pwd)});
    }
    QStringList relays() {
        QStringList out;
        for (const QString& t : server.requests)
            if (t.startsWith(u"/taobao.asp"_s)) out << t;
        return out;
    }
    // The relay page is loaded asynchronously. This runs the browser for at most 50 rounds and
    // returns without an error if fewer than n requests came; the comparison after it then fails.
    void waitRelays(webmyie& w, int n) {
        for (int i = 0; i < 50 && relays().size() < n; ++i) w.WebBrowser1->waitLoaded(200);
    }
};

TEST_F(ShopAccountBrowserTest, first_use_adds_the_sealed_account_and_signs_in) {
    // The answers are queued before the window opens, in the order of the questions, because the
    // load itself asks them.
    answerYes();
    answerInput(u" 店A "_s);
    answerInput(u" p&1 "_s);
    webmyie& w = ui::form<webmyie>();
    EXPECT_EQ(messages(), (QStringList{u"首次登录，请选择设置淘宝 用户和密码"_s, u"用户名"_s, u"密码"_s, u"账号增加成功！！！"_s}));
    // Index 0 is the opening question, so 1 is the prompt for the name and 2 the one for the
    // password.
    EXPECT_FALSE(shown[1].masked);
    EXPECT_TRUE(shown[2].masked);   // the password is typed unseen
    QString stored = value(u"server"_s, u"select shoppwd from taobaoshop where userid='u1' and shopname='店A'"_s).toString();
    EXPECT_TRUE(stored.startsWith(u"enc1:"_s));
    EXPECT_EQ(market::openShopPassword(stored), u"p&1"_s);
    EXPECT_EQ(w.Command1->text(), u"店A"_s);
    EXPECT_EQ(w.Combo1->count(), 1);
    waitRelays(w, 1);
    EXPECT_EQ(relays(), QStringList{u"/taobao.asp?t1=%B5%EAA&t2=p%261"_s});
    w.Unload();
}

TEST_F(ShopAccountBrowserTest, an_empty_name_at_first_use_closes_only_the_window) {
    answerYes();
    // Blanks count as an empty name. No password answer is queued, since the dialogue ends here.
    answerInput(u"  "_s);
    webmyie& w = ui::form<webmyie>();
    EXPECT_EQ(lastMessage(), u"账号不能为空！"_s);
    // The window may delete itself while events run, which would leave the reference w dangling;
    // the QPointer turns null instead and ends the loop.
    QPointer<webmyie> p(&w);
    for (int i = 0; i < 5 && p; ++i) QCoreApplication::processEvents();
    // processEvents does not carry out deferred deletions by itself, so they are sent explicitly
    // before the check that the form is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(ui::formLoaded<webmyie>());
    EXPECT_EQ(value(u"server"_s, u"select count(*) from taobaoshop"_s).toInt(), 0);
}

TEST_F(ShopAccountBrowserTest, pick_add_and_password_change_use_the_users_own_rows) {
    // Same shop name as the last row but another user and password, so mixing up the users would
    // show in the pick and in the password change.
    add(u"u2"_s, u"店A"_s, u"theirs"_s);
    add(u"u1"_s, u"店B"_s, u"b"_s);
    add(u"u1"_s, u"店A"_s, u"mine"_s);
    webmyie& w = ui::form<webmyie>();
    EXPECT_EQ(w.Combo1->count(), 2);
    emit w.Combo1->textActivated(u"店A"_s);
    EXPECT_EQ(w.Text2->text(), u"mine"_s);
    // Waits for two relays before reading the last, so that an earlier sign-in is not mistaken for
    // the one caused by the pick.
    waitRelays(w, 2);
    EXPECT_EQ(relays().last(), u"/taobao.asp?t1=%B5%EAA&t2=mine"_s);

    w.Text1->setText(u" 店C "_s);
    w.Text2->setText(u" c "_s);
    w.Command2->click();
    EXPECT_EQ(lastMessage(), u"账号增加成功！！！"_s);
    EXPECT_EQ(w.Combo1->count(), 3);
    EXPECT_EQ(market::shopAccountPassword(u"u1"_s, u"店C"_s), u"c"_s);

    // The change takes the shop from the combo's text and the new password from Text2. Text1,
    // which served for adding, still holds the other shop.
    w.Combo1->setEditText(u"店A"_s);
    w.Text2->setText(u"new"_s);
    w.Command4->click();
    EXPECT_EQ(lastMessage(), u"密码修改成功！！！"_s);
    EXPECT_EQ(market::shopAccountPassword(u"u1"_s, u"店A"_s), u"new"_s);
    EXPECT_EQ(market::shopAccountPassword(u"u2"_s, u"店A"_s), u"theirs"_s);

    // A name without a row must be reported, not answered with the success message.
    w.Combo1->setEditText(u"无此店"_s);
    w.Command4->click();
    EXPECT_EQ(lastMessage(), u"没有这个店铺账号,密码没有修改！"_s);
    w.Unload();
}

} // namespace

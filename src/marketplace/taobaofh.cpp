/*
 * Shows a trade order's marketplace pages in an embedded browser that is first signed in as the
 * order's shop. Loading reads the order, leaves its shop name in the session, logs out, goes
 * through the relay page and opens the page of the session's mode. The sign-in takes the shop from
 * the session, so the order lookup has to come before it. Three buttons sign in again and open
 * their own page, while picking another order number only navigates, relying on the sign-in
 * already made.
 */
#include "marketplace/taobaofh.h"

#include "core/page_urls.h"
#include "core/session.h"
#include "core/ui/calls.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "core/ui/msgbox.h"
#include "core/ui/pause.h"
#include "core/ui/watch.h"
#include "marketplace/shop_accounts.h"
#include "marketplace/web_pages.h"
#include "platform/browser/browser.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// These two texts are both the mode kept in the session and the window title. The code compares
// only with kShip, so a mode of any other text, even an empty one, takes the non-shipping branch.
const QString kShip = u"淘宝发货"_s;
const QString kDetail = u"订单详情"_s;
const QString kNoShop = u"请先增加店铺。才可以自动查看！！"_s;
constexpr int kEffectWaitMs = 5000;

// The order window's key: the after-sales twin while it is loaded, else the order window.
QString orderKey() {
    for (const QString& w : {u"showxychren"_s, u"showxy"_s})
        if (QWidget* key = ui::windowControl(w, u"id_key"_s)) return key->property("text").toString();
    return {};
}

QString text(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

} // namespace

taobaofh::taobaofh() {
    setWindowTitle(u"淘宝发货"_s);
    resize(1300, 720);
    Text3 = ui::editableCombo(this, u"Text3"_s);
    Text3->setEditText(u"Combo1"_s);
    Text1 = ui::lineEdit(this, u"Text1"_s);
    Text2 = ui::make<QPlainTextEdit>(this, u"Text2"_s);
    Text2->setMaximumHeight(50);
    Text4 = ui::lineEdit(this, u"Text4"_s);
    Command1 = ui::button(this, u"Command1"_s, u"所有订单"_s);
    Command2 = ui::button(this, u"Command2"_s, u"重新登录淘宝"_s);
    Command3 = ui::button(this, u"Command3"_s, u"物流发货"_s);
    Command4 = ui::button(this, u"Command4"_s, u"订单详情"_s);
    WebBrowser1 = ui::make<browser::WebView>(this, u"WebBrowser1"_s);

    auto* band = new QGridLayout;
    band->addWidget(new QLabel(u"淘宝单号:"_s, this), 0, 0);
    band->addWidget(Text3, 0, 1);
    band->addWidget(new QLabel(u"快递公司"_s, this), 0, 2);
    band->addWidget(Text1, 0, 3);
    band->addWidget(new QLabel(u"快递单号:"_s, this), 0, 4);
    band->addWidget(Text2, 0, 5);
    band->addWidget(new QLabel(u"网名："_s, this), 0, 6);
    band->addWidget(Text4, 0, 7);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {Command1, Command2, Command3, Command4}) buttons->addWidget(b);
    buttons->addStretch(1);
    auto* all = new QVBoxLayout(this);
    all->addLayout(band);
    all->addLayout(buttons);
    all->addWidget(WebBrowser1, 1);

    ui::on(Command1, &QPushButton::clicked, this, &taobaofh::Command1_Click);
    ui::on(Command2, &QPushButton::clicked, this, &taobaofh::Command2_Click);
    ui::on(Command3, &QPushButton::clicked, this, &taobaofh::Command3_Click);
    ui::on(Command4, &QPushButton::clicked, this, &taobaofh::Command4_Click);
    // The signal comes only from a choice by the user, so filling the list in Form_Load does not
    // navigate.
    ui::on(Text3, &QComboBox::activated, this, [this](int) { Text3_Picked(); });
}

// Takes the number from the combo's edit text, so a typed number works as well as a listed one.
// Only the one shown goes into the address.
std::optional<QString> taobaofh::consignUrl() const {
    return market::marketPage("MarketLogisticsHost", u"/user/consign.htm?trade_id="_s + core::queryValue(Text3->currentText()));
}

std::optional<QString> taobaofh::detailUrl() const {
    return market::marketPage("MallTradeHost", u"/detail/orderDetail.htm?tbpm=1&spm="_s + core::queryValue(market::marketSetting("DetailSpm")) +
                                                   u"&bizOrderId="_s + core::queryValue(Text3->currentText()));
}

// Searches by the buyer's nick in Text4, not by order number, so the list can hold other orders of
// the same buyer.
std::optional<QString> taobaofh::soldItemsUrl() const {
    return market::marketPage("MarketTradeHost",
                              u"/trade/itemlist/list_sold_items.htm?auction_title=&biz_order_time_begin=&biz_order_time_end=&comment_status=ALL&buyer_nick="_s +
                                  core::queryValue(Text4->text()) +
                                  u"&auction_status=ALL&logistics_service=ALL&page_num=0&action=itemlist%2Fquery_action&user_type=1&event_submit_do_query=1"_s);
}

void taobaofh::logout() {
    // loaded by itself before the sign-in: an installation without these hosts skips it
    const QString account = market::marketPageIfSet("MarketAccountHost", u"/my_taobao.htm?nekot="_s + core::queryValue(market::marketSetting("MarketLogoutToken")))
                                .value_or(QString());
    // The account page is the address to return to after the log-out. It has a query of its own,
    // so it is passed through queryValue as one value; otherwise its parts could be read as
    // parameters of the log-out page.
    const auto page = market::marketPageIfSet("MarketLoginHost", u"/member/logout.jhtml?spm="_s + core::queryValue(market::marketSetting("LogoutSpm")) +
                                                                    u"&f=top&out=true&redirectURL="_s + core::queryValue(account));
    loadForEffect(page);
    ui::letEvents();
}

void taobaofh::openSellerCentre() {
    WebBrowser1->Navigate(market::sellerCentreUrl());
}

// A page opened for what it does at the marketplace (the log-out, the seller
// centre before the mode's page): the engine drops a request that the next
// address replaces before it went out, so its load is awaited, briefly, with
// the window's events running.
void taobaofh::loadForEffect(const std::optional<QString>& page) {
    if (!page) return;
    WebBrowser1->Navigate(*page);
    WebBrowser1->waitLoaded(kEffectWaitMs);
}

void taobaofh::Form_Load() {
    ui::WindowWatch watch{this};
    core::Session& s = core::session();
    ui::letEvents();
    WebBrowser1->setSilent(true);
    WebBrowser1->setNewWindow(browser::WebView::NewWindow::Inside);

    ado::Rows order = s.ShopConn.Select(u"select top 1 shopid, TradeNick, LogisticID, postid, TradeNO2 from G_Trade_TradeList where TradeID=?"_s,
                                        {orderKey()});
    // When no order matches, the fields and the session's shop name stay as they were, and the
    // sign-in below works with that name.
    if (!order.rows.empty()) {
        const QVariantList& o = order.rows.front();
        ado::Rows shop = s.ShopConn.Select(u"select top 1 shopname from G_Cfg_ShopList where shopid=?"_s, {o.value(0)});
        // A shop that is not found empties the name. Keeping the old one would sign the browser in
        // as the shop of an earlier order.
        s.MarketShopName = shop.rows.empty() ? QString() : text(shop.rows.front().value(0)).trimmed();
        Text4->setText(text(o.value(1)));
        ado::Rows courier = s.ShopConn.Select(u"select top 1 Name from G_Cfg_LogisticList where LogisticID=?"_s, {o.value(2)});
        Text2->setPlainText(text(o.value(3)));
        Text1->setText(courier.rows.empty() ? u"未打单发货"_s : text(courier.rows.front().value(0)));
        // One order can carry several marketplace numbers joined by commas: "111,222" gives two
        // entries with 111 shown. Splitting an empty text still gives one empty entry, hence the
        // checks before the list is filled.
        const QStringList numbers = text(o.value(4)).split(u',');
        Text3->clear();
        if (!text(o.value(4)).isEmpty()) Text3->addItems(numbers);
        Text3->setEditText(text(o.value(4)).isEmpty() ? QString() : numbers.first());
    }
    // The order of these steps matters: a log-out after the relay would end the new sign-in, and
    // the mode's page needs that sign-in to be in place.
    logout();
    if (!relayLogin()) return;
    ui::pause(5000);
    loadForEffect(market::sellerCentreUrl());
    ui::letEvents();
    setMode(s.MarketOrderMode);
    // Outside the shipping mode the window opens on the buyer's sold items; the detail page comes
    // once a number is picked.
    WebBrowser1->Navigate(s.MarketOrderMode == kShip ? consignUrl() : soldItemsUrl());
}

// Signs the browser in as the shown order's shop; false (with the message) when
// the user keeps no account for it or the relay page cannot be formed.
bool taobaofh::relayLogin() {
    // Accounts are looked up by user and shop together, so the same shop may work for one user and
    // bring the message for another.
    std::optional<market::ShopAccount> account = market::findShopAccount(core::session().CurrentUserId, core::session().MarketShopName);
    if (!account) {
        msg::info(kNoShop);
        return false;
    }
    std::optional<QString> relay = market::shopRelayLoginUrl(core::session().MarketShopName.trimmed(), account->password);
    if (!relay) {
        msg::info(u"服务器地址没有设置,无法登录!!!"_s);
        return false;
    }
    WebBrowser1->Navigate(*relay);
    // Waits at most ten seconds and goes on either way: true means the relay page was requested,
    // not that the marketplace accepted the sign-in.
    WebBrowser1->waitLoaded(10000);
    return true;
}

// The mode lives in the session, so it outlasts this window and decides which page the next
// opening shows.
void taobaofh::setMode(const QString& mode) {
    core::session().MarketOrderMode = mode;
    setWindowTitle(mode);
}

void taobaofh::Command1_Click() {
    ui::WindowWatch watch{this};
    if (!relayLogin()) return;
    ui::pause(3000);
    // The list page has no mode of its own. It uses the detail mode, so picking a number
    // afterwards opens that order's detail.
    setMode(kDetail);
    WebBrowser1->Navigate(soldItemsUrl());
}

void taobaofh::Command3_Click() {
    ui::WindowWatch watch{this};
    if (!relayLogin()) return;
    ui::pause(3000);
    setMode(kShip);
    WebBrowser1->Navigate(consignUrl());
}

void taobaofh::Command4_Click() {
    ui::WindowWatch watch{this};
    if (!relayLogin()) return;
    ui::pause(3000);
    setMode(kDetail);
    WebBrowser1->Navigate(detailUrl());
}

void taobaofh::Text3_Picked() {
    setWindowTitle(core::session().MarketOrderMode);
    WebBrowser1->Navigate(core::session().MarketOrderMode == kShip ? consignUrl() : detailUrl());
}

void taobaofh::Command2_Click() {
    ui::WindowWatch watch{this};
    // Copied before the waits below, which let events run, so that the question, the account
    // lookup and the form all use the same shop.
    const QString shop = core::session().MarketShopName;
    logout();
    std::optional<QString> relogin = market::shopReloginUrl();
    if (relogin) {
        // awaited until the answer to this request stands in the browser: only that
        // page may get the password
        const QUrl before = WebBrowser1->url();
        WebBrowser1->Navigate(*relogin);
        // The wait ends when the address has changed and the load has finished, or after about ten
        // seconds. While the old address stands, waitLoaded is not asked, since it would answer
        // for the old page.
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 10000 && (WebBrowser1->url() == before || !WebBrowser1->waitLoaded(500))) ui::letEvents();
    }
    if (msg::yesNo(shop + u" 确定登录？"_s)) {
        std::optional<market::ShopAccount> account = market::findShopAccount(core::session().CurrentUserId, shop);
        if (!account) {
            msg::info(kNoShop);
            return;
        }
        // the password goes only into the web application's own re-login page
        QUrl shown = WebBrowser1->url(), expected(relogin.value_or(QString()));
        // The query is left out of the comparison, so the re-login page with added parameters
        // still matches, while a redirect to another host, port or path does not. Without a
        // re-login address this is false and nothing is filled in.
        bool ours = relogin && shown.scheme() == expected.scheme() && shown.host() == expected.host() && shown.port() == expected.port() &&
                    shown.path() == expected.path();
        if (ours) {
            WebBrowser1->setFocus();
            WebBrowser1->evaluate(u"var e=document.getElementById('TPL_username_1'); if (e) e.focus();"_s);
            ui::pause(1000);
            WebBrowser1->setElementValue(u"TPL_username_1"_s, shop);
            WebBrowser1->evaluate(u"var e=document.getElementById('TPL_password_1'); if (e) e.focus();"_s);
            WebBrowser1->setElementValue(u"TPL_password"_s, account->password);
            ui::pause(1000);
            WebBrowser1->clickElement(u"J_SubmitStatic"_s);
            // the sign-in's answer, before the seller centre replaces it
            QElapsedTimer t;
            // Two limits follow each other: up to five seconds for the address to leave the form's
            // page, then up to five for the new page to load. A sign-in that stays on the same
            // address uses up the first in full.
            t.start();
            while (t.elapsed() < 5000 && WebBrowser1->url() == shown) ui::letEvents();
            WebBrowser1->waitLoaded(5000);
        }
    }
    // Also reached when the user answers no or the page did not match; only a missing account
    // leaves the method earlier.
    ui::pause(5000);
    openSellerCentre();
}

UI_REGISTER_MODAL_FORM(taobaofh);

/*
 * Keeps the user's marketplace shop accounts and signs an embedded browser in as one of them
 * through the web application's relay page. Opening the window asks for an account when none is
 * stored, then signs in as the first. A name chosen or typed in the combo fills the text fields,
 * from which accounts are added and passwords changed, and signs in if a password is found. A
 * separate window shows the picture upload page.
 */
#include "marketplace/webmyie.h"

#include "core/session.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "core/ui/msgbox.h"
#include "core/ui/pause.h"
#include "marketplace/shop_accounts.h"
#include "marketplace/web_pages.h"
#include "platform/browser/browser.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QString kAdded = u"账号增加成功！！！"_s;

ado::Connection& conn() { return core::session().ServerConn; }
QString user() { return core::session().CurrentUserId; }

// Seals the password before it is stored. The shop type written here must stay the one that the
// update in Command4_Click looks for, or that update would miss the row.
void addAccount(const QString& name, const QString& password) {
    conn().Execute(u"insert into taobaoshop (userid, shoptype, shopname, shoppwd) values (?, 'taobao', ?, ?)"_s,
                   {user(), name, market::sealShopPassword(password)});
}

} // namespace

webmyie::webmyie() {
    setWindowTitle(u"myie Morrigen"_s);
    resize(1300, 720);
    Frame1 = ui::make<QGroupBox>(this, u"Frame1"_s);
    Label1 = new QLabel(u"账号："_s, Frame1);
    Label2 = new QLabel(u"密码："_s, Frame1);
    Text1 = ui::lineEdit(Frame1, u"Text1"_s);
    Text2 = ui::lineEdit(Frame1, u"Text2"_s);
    Text2->setEchoMode(QLineEdit::Password);
    Combo1 = ui::editableCombo(Frame1, u"Combo1"_s);
    Combo1->setEditText(u"其他店铺进入请选择这里"_s);
    Combo1->setMinimumWidth(200);
    Command1 = ui::button(Frame1, u"Command1"_s, u"Morrigen服饰专营店"_s);
    Command2 = ui::button(Frame1, u"Command2"_s, u"增加"_s);
    Command4 = ui::button(Frame1, u"Command4"_s, u"密码修改"_s);
    Command3 = ui::button(Frame1, u"Command3"_s, u"图片上传"_s);
    WebBrowser1 = ui::make<browser::WebView>(this, u"WebBrowser1"_s);
    auto* band = new QHBoxLayout(Frame1);
    band->addWidget(Command1);
    band->addWidget(Combo1);
    band->addWidget(Label1);
    band->addWidget(Text1);
    band->addWidget(Label2);
    band->addWidget(Text2);
    band->addWidget(Command2);
    band->addWidget(Command4);
    band->addWidget(Command3);
    band->addStretch(1);
    auto* all = new QVBoxLayout(this);
    all->addWidget(Frame1);
    all->addWidget(WebBrowser1, 1);

    ui::on(Command1, &QPushButton::clicked, this, &webmyie::Command1_Click);
    ui::on(Command2, &QPushButton::clicked, this, &webmyie::Command2_Click);
    ui::on(Command3, &QPushButton::clicked, this, &webmyie::Command3_Click);
    ui::on(Command4, &QPushButton::clicked, this, &webmyie::Command4_Click);
    ui::on(Combo1, &QComboBox::textActivated, this, [this](const QString& name) { pick(name); });
    ui::on(Combo1, &QComboBox::editTextChanged, this, [this](const QString& name) {
        // The signal also fires when code changes the text. The flag covers the refill in
        // fillList, and the focus check leaves the rest to the user's typing. Each keystroke is
        // looked up: "ab" tries "a" and then "ab", and signs in only where a password is stored.
        if (filling_ || !Combo1->lineEdit()->hasFocus()) return;
        pick(name);
        ui::pause(1000);
    });
}

void webmyie::Form_Load() {
    WebBrowser1->setSilent(true);
    WebBrowser1->setNewWindow(browser::WebView::NewWindow::Inside);
    if (market::shopAccountNames(user()).isEmpty()) {
        msg::info(u"首次登录，请选择设置淘宝 用户和密码"_s);
        // Cancelling the box counts as an empty name and closes the window.
        QString name = msg::input(u"用户名"_s).value_or(QString()).trimmed();
        if (name.isEmpty()) {
            // only this window goes: the rest of the program keeps running
            msg::info(u"账号不能为空！"_s);
            // Put off until control is back in the event loop, so the window is not unloaded while
            // its own load is still running.
            ui::later(0, this, [this] { Unload(); });
            return;
        }
        QString password = msg::passwordInput(u"密码"_s).value_or(QString()).trimmed();
        addAccount(name, password);
        msg::info(kAdded);
    }
    // Read again because an account may just have been added. The first name becomes the button's
    // caption and the sign-in made at opening.
    QStringList names = market::shopAccountNames(user());
    if (names.isEmpty()) return;
    Command1->setText(names.first());
    signIn(names.first(), market::shopAccountPassword(user(), names.first()).value_or(QString()));
    fillList();
}

void webmyie::fillList() {
    // Clearing and filling an editable combo changes its text and so raises the edit signal; the
    // flag keeps that from starting sign-ins. The text shown before is put back, because the
    // refill would otherwise replace it.
    filling_ = true;
    QString text = Combo1->currentText();
    Combo1->clear();
    Combo1->addItems(market::shopAccountNames(user()));
    Combo1->setEditText(text);
    filling_ = false;
}

void webmyie::signIn(const QString& name, const QString& password) {
    std::optional<QString> relay = market::shopRelayLoginUrl(name, password);
    // Without a relay address the browser stays on its current page.
    if (!relay) {
        msg::info(u"服务器地址没有设置,无法登录!!!"_s);
        return;
    }
    WebBrowser1->Navigate(*relay);
}

// A name with no stored account still goes into Text1 and empties Text2, which leaves the fields
// ready for adding it; no sign-in is tried.
void webmyie::pick(const QString& name) {
    Text1->setText(name);
    std::optional<QString> password = market::shopAccountPassword(user(), name);
    Text2->setText(password.value_or(QString()));
    if (password) signIn(name, *password);
}

void webmyie::Command1_Click() {
    QStringList names = market::shopAccountNames(user());
    if (names.isEmpty()) return;
    signIn(names.first(), market::shopAccountPassword(user(), names.first()).value_or(QString()));
}

void webmyie::Command2_Click() {
    addAccount(Text1->text().trimmed(), Text2->text().trimmed());
    fillList();
    msg::info(kAdded);
}

void webmyie::Command4_Click() {
    // The account is the one named in the combo, not in Text1, and belongs to the current user. A
    // name that matches no row changes nothing and brings the second message.
    int changed = conn().Execute(u"update taobaoshop set shoppwd=? where userid=? and shoptype='taobao' and shopname=?"_s,
                                 {market::sealShopPassword(Text2->text().trimmed()), user(), Combo1->currentText()});
    msg::info(changed > 0 ? u"密码修改成功！！！"_s : u"没有这个店铺账号,密码没有修改！"_s);
}

void webmyie::Command3_Click() { ui::form<webmyie2>().Show(); }

UI_REGISTER_FORM(webmyie);

webmyie2::webmyie2() {
    setWindowTitle(u"图片上传管理"_s);
    resize(1200, 700);
    WebBrowser1 = ui::make<browser::WebView>(this, u"WebBrowser1"_s);
    auto* all = new QVBoxLayout(this);
    all->setContentsMargins(0, 0, 0, 0);
    all->addWidget(WebBrowser1);
}

void webmyie2::Form_Load() {
    WebBrowser1->setSilent(true);
    WebBrowser1->setNewWindow(browser::WebView::NewWindow::Inside);
    // Signs in nowhere itself. The quiet form of the address is used because the window loads this
    // page unasked, so a missing MarketUploadHost brings no message.
    WebBrowser1->Navigate(market::marketPageIfSet("MarketUploadHost", u"/upload/initUpload.htm?spm=0.0.0.37.b50cb7"_s));
}

UI_REGISTER_FORM(webmyie2);

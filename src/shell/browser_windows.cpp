#include "shell/browser_windows.h"
#include "platform/browser/address.h"
#include "core/session.h"
#include "core/settings.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "shell/page_urls.h"
#include "core/ui/watch.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QHBoxLayout>
#include <QStyle>
#include <QVBoxLayout>
#include <utility>

namespace shell {

namespace {
using NW = browser::WebView::NewWindow;
// The members of the family and what sets them apart.
const BrowserTraits kBrowsers[] = {
    //  window      caption                      child  new    startMax keepMax silent  new window
    {"oaie",      "Vennaro软件",              true,  true,  false, true,  false, NW::Default},
    {"toolie",    "ie",                        false, true,  false, true,  false, NW::Default},
    {"webshow",   "webshow",                   false, true,  true,  true,  true,  NW::Inside},
    {"websitegl", "网站管理",                  false, false, true,  false, false, NW::Default},
    {"weboa",     "网上Vennaro",               true,  false, false, true,  false, NW::Default},
    {"weboaie",   "Vennaro软件web版 v3.0",     false, false, false, true,  false, NW::Default},
    {"oa2",       "oa2",                       false, false, false, true,  false, NW::Default},
    {"vnie",      "Vennaro系统",               true,  false, false, true,  true,  NW::Default},
    {"ftp",       "公司文件库",                true,  false, false, true,  false, NW::Default},
    {"wg",        "业务系统",                  true,  false, false, true,  false, NW::Default},
    {"noie",      "Vennaro",                   false, false, false, true,  false, NW::Default},
    {"fromie2",   "Vennaro系统",               false, false, false, true,  false, NW::Default},
    {"ztgl",      "账套管理",                  false, false, false, true,  false, NW::Default},
    {"messages",  "短信平台",                  false, false, false, true,  true,  NW::Inside},
    {"htmldo",    "业务管理",                  false, false, false, false, false, NW::HandOver},
};


// The caption weboa and weboaie show once loaded.
QString webEditionCaption() {
    return QStringLiteral("Vennaro系统 服务器公网IP：") + core::session().ServerPublicIp;
}

// LinkUrl of a settings row of `Class`; a missing row stops the load with the
// data layer's error text.
QString classLink(int classId) {
    ado::Recordset rs(QStringLiteral("select LinkUrl from Class where  Classid=") + QString::number(classId),
                      core::session().MainConn);
    return rs[0].toString();
}
// The server a class row links to, as the user finds it (the data source servers).
browser::Site classSite(int classId) {
    return {QStringLiteral("服务器地址（Class %1）").arg(classId), classLink(classId)};
}

} // namespace

const BrowserTraits* browserTraits(const QString& window) {
    for (const BrowserTraits& s : kBrowsers)
        if (window == QLatin1String(s.window)) return &s;
    return nullptr;
}

BrowserWindow::BrowserWindow(const char* window) : traits_(*browserTraits(QString::fromUtf8(window))) {
    setObjectName(QString::fromUtf8(window));
    setWindowTitle(QString::fromUtf8(traits_.caption));
    setMdiChild(traits_.child);
    WebBrowser1 = ui::make<browser::WebView>(this, "WebBrowser1");
    WebBrowser1->setSilent(traits_.silent);
    if (traits_.newWindow == NW::Inside) WebBrowser1->setNewWindow(NW::Inside);
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(2);
    layout_->addWidget(WebBrowser1, 1);
    resize(1000, 700);
    if (traits_.keepMaximized) keepMaximized();
}

void BrowserWindow::ShowInStartState() {
    if (traits_.startMaximized && !mdiChild()) setWindowState(windowState() | Qt::WindowMaximized);
    Show();
}

// ---- oaie ----
oaie::oaie() : BrowserWindow("oaie") {
    Toolbar1 = ui::make<QToolBar>(this, "Toolbar1");
    // three buttons, a separator, the refresh picture button and a separator
    for (int i = 1; i <= 3; ++i) {
        QAction* a = Toolbar1->addAction(QString());
        a->setObjectName(QStringLiteral("Button%1").arg(i));
        if (i == 2) a->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
        else a->setSeparator(true);
        ui::on(a, &QAction::triggered, this, [this, i] { Toolbar1_ButtonClick(i); });
    }
    Image1 = ui::label(this, "Image1");
    Toolbar1->addWidget(Image1);
    layout_->insertWidget(0, Toolbar1);
}

void oaie::Toolbar1_ButtonClick(int index) {
    if (index == 2) WebBrowser1->Refresh();
}

oaie* openOaie(const QString& address) {
    auto* w = new oaie();
    w->runLoad();
    w->ShowInStartState();
    if (!address.isEmpty()) w->WebBrowser1->Navigate(address);
    return w;
}

// ---- toolie ----
toolie::toolie() : BrowserWindow("toolie") {
    Text1 = ui::lineEdit(this, "Text1");
    layout_->insertWidget(0, Text1);
}

toolie* openToolie(const QString& address, bool modal, const QString& text) {
    auto* w = new toolie();
    w->runLoad();
    if (!text.isNull()) w->Text1->setText(text);
    if (!address.isEmpty()) w->WebBrowser1->Navigate(address);
    if (modal) w->ShowModal();
    else w->ShowInStartState();
    return w;
}

// ---- webshow ----
// silent, new windows kept inside: its row of the table; the opener gives the page
webshow::webshow() : BrowserWindow("webshow") {}

// ---- websitegl ----
websitegl::websitegl() : BrowserWindow("websitegl") {
    Frame1 = ui::make<QGroupBox>(this, "Frame1");
    auto* bar = new QHBoxLayout(Frame1);
    Command1 = ui::button(Frame1, "Command1", QStringLiteral("首页"));
    Command2 = ui::button(Frame1, "Command2", QStringLiteral("后台管理"));
    Command3 = ui::button(Frame1, "Command3", QStringLiteral("总后台"));
    Command4 = ui::button(Frame1, "Command4", QStringLiteral("网页编辑器"));
    for (auto* b : {Command1, Command2, Command3, Command4}) bar->addWidget(b);
    bar->addStretch(1);
    layout_->insertWidget(0, Frame1);
    ui::on(Command1, &QPushButton::clicked, this, &websitegl::Command1_Click);
    ui::on(Command2, &QPushButton::clicked, this, &websitegl::Command2_Click);
    ui::on(Command3, &QPushButton::clicked, this, &websitegl::Command3_Click);
    ui::on(Command4, &QPushButton::clicked, this, &websitegl::Command4_Click);
}

std::optional<QString> websitegl::siteBase() const {
    return browser::siteBase(core::session().IsNetServer == 1 ? core::remaiSite() : core::siteUrlSite());
}

QString websitegl::adminAddress(const QString& base) {
    // a "/" from the ninth character on ends the scheme and host (the gate's base)
    const int slash = base.indexOf(QLatin1Char('/'), 8);
    if (slash >= 0) return base.left(slash + 1) + QStringLiteral("admin/website.asp");
    return base + QStringLiteral("/admin/website.asp");
}

void websitegl::Form_Load() { WebBrowser1->Navigate(siteBase()); }
void websitegl::Command1_Click() { WebBrowser1->Navigate(siteBase()); }
void websitegl::Command2_Click() {
    if (const auto base = siteBase()) WebBrowser1->Navigate(adminAddress(*base));
}
void websitegl::Command3_Click() {
    const auto base = siteBase();
    if (!base) return;
    auto* w = new webshow();
    w->runLoad();
    w->ShowInStartState();
    w->WebBrowser1->Navigate(*base + QStringLiteral("/admin/index.asp"));
    lastShow = w;
}
void websitegl::Command4_Click() {
    WebBrowser1->Navigate(browser::sitePage(core::serverSite(), QLatin1Char('/') + core::session().NewsTitle));
}

// ---- weboa, weboaie ----
weboa::weboa() : BrowserWindow("weboa") {}
void weboa::Form_Load() {
    setWindowTitle(webEditionCaption());
    if (const auto base = browser::siteBase(classSite(1381))) WebBrowser1->Navigate(LoginSubmitPageUrl(*base, QStringLiteral("/soft_login_submit.asp")));
}

weboaie::weboaie() : BrowserWindow("weboaie") {
    // no Close command: the title bar and the keyboard cannot close it
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint);
}
void weboaie::Form_Load() {
    setWindowTitle(webEditionCaption());
    if (const auto base = browser::siteBase(core::serverSite())) WebBrowser1->Navigate(LoginSubmitPageUrl(*base, QStringLiteral("/soft_login_submit.asp")));
}
// the only window of a web-mode session: neither the title bar nor the keyboard
// closes it; the program's own unloading does
void weboaie::closeEvent(QCloseEvent* e) {
    if (e->spontaneous()) {
        e->ignore();
        return;
    }
    BrowserWindow::closeEvent(e);
}

// ---- oa2 ----
oa2::oa2() : BrowserWindow("oa2") {}
void oa2::Form_Load() {
    setWindowTitle(QStringLiteral("IIS  服务器公网 域名：") + core::session().LauncherServerIp2 + QStringLiteral("  ip：")
                   + QStringLiteral("    模式：") + QStringLiteral("    登陆时间：")
                   + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-M-d H:mm:ss")));
    WebBrowser1->Navigate(browser::sitePage(classSite(1380), QStringLiteral("/iis2023.asp")));
}

// ---- vnie, ftp, wg ----
vnie::vnie() : BrowserWindow("vnie") {}
void vnie::Form_Load() { WebBrowser1->Navigate(browser::siteBase(core::keywordsSite())); }

ftp::ftp() : BrowserWindow("ftp") {}
// the engine shows no ftp folders: the desktop's handler opens it. The setting
// names the server with or without its ftp scheme; one not set, or of another
// scheme, is told naming it as written.
void ftp::Form_Load() {
    const browser::Site site = core::settingSite(u"web/company_ftp_server");
    browser::openFtp(browser::asFtpAddress(site.value), site);
}

wg::wg() : BrowserWindow("wg") {
    Toolbar1 = ui::make<QToolBar>(this, "Toolbar1");
    for (int i = 0; i < 11; ++i) {
        Toolbar1->addAction(style()->standardIcon(QStyle::StandardPixmap(QStyle::SP_FileIcon + i % 4)), QString());
        Toolbar1->addSeparator();
    }
    layout_->insertWidget(0, Toolbar1);
}
void wg::Form_Load() {
    WebBrowser1->Navigate(browser::sitePage(core::siteUrlSite(), QStringLiteral("/webserver/vennaro_server/soft_oa/") + core::setting(u"web/wg_check_page")
                          + QStringLiteral("?corvaneuser=") + queryValue(core::setting(u"web/wg_firm")) + QStringLiteral("&UserId=")
                          + queryValue(core::setting(u"web/wg_group")) + QStringLiteral("&xiangmu=") + queryValue(QStringLiteral("淘宝网购"))));
}

// ---- noie, fromie2, ztgl ----
noie::noie() : BrowserWindow("noie") {}
void openNoie(const QString& address) {
    noie& w = ui::form<noie>();
    w.WebBrowser1->Navigate(address);
    w.ShowModal();
}

fromie2::fromie2() : BrowserWindow("fromie2") {}
void fromie2::Form_Load() { WebBrowser1->Navigate(core::session().BrowserUrl); }

ztgl::ztgl() : BrowserWindow("ztgl") {}
void ztgl::Form_Load() {
    ui::WindowWatch watch{this};
    ui::letEvents();
    const core::Session& s = core::session();
    WebBrowser1->Navigate(browser::sitePage(core::siteUrlSite(), QStringLiteral("/admin/manageshjia.asp?ztsoft=1&ChannelID=0&corvaneuser=")
                          + queryValue(s.CurrentAccountSet) + QStringLiteral("&UserId=") + queryValue(s.CurrentUserId)
                          + QStringLiteral("&xiangmu=") + queryValue(s.CurrentProject)));
}

// ---- messages ----
messages::messages() : BrowserWindow("messages") {
    Command1 = ui::button(this, "Command1", QStringLiteral("平台一"));
    auto* bar = new QHBoxLayout;
    bar->addWidget(Command1);
    bar->addStretch(1);
    layout_->insertLayout(0, bar);
    ui::on(Command1, &QPushButton::clicked, this, &messages::Command1_Click);
}
// the webmail page is a setting of its own: a refused one names it
void messages::Form_Load() { Command1_Click(); }
void messages::Command1_Click() {
    const QString page = core::setting(u"web/webmail_page");
    if (browser::checkExternal(page, core::settingSite(u"web/webmail_page"))) WebBrowser1->Navigate(page);
}

// ---- htmldo ----
htmldo::htmldo() : BrowserWindow("htmldo") {
    // two panes side by side; the left browser's new windows open on the right
    layout_->removeWidget(WebBrowser1);
    Frame1 = ui::make<QGroupBox>(this, "Frame1", QStringLiteral("信息查看区"));
    Frame2 = ui::make<QGroupBox>(this, "Frame2", QStringLiteral("操作区"));
    WebBrowser2 = ui::make<browser::WebView>(Frame2, "WebBrowser2");
    WebBrowser1->setParent(Frame1);
    (new QVBoxLayout(Frame1))->addWidget(WebBrowser1);
    (new QVBoxLayout(Frame2))->addWidget(WebBrowser2);
    WebBrowser1->setNewWindow(NW::HandOver, WebBrowser2);
    // the upper bar folds the right pane away, the lower one the left pane
    Image2 = ui::paneToggle(this, "Image2", Qt::RightArrow);
    Image1 = ui::paneToggle(this, "Image1", Qt::LeftArrow);
    auto* bars = new QVBoxLayout;
    bars->addStretch(1);
    bars->addWidget(Image2);
    bars->addStretch(1);
    bars->addWidget(Image1);
    bars->addStretch(1);
    auto* row = new QHBoxLayout;
    row->addWidget(Frame1, 1);
    row->addLayout(bars);
    row->addWidget(Frame2, 1);
    layout_->addLayout(row, 1);
    ui::on(Image1, &QPushButton::clicked, this, &htmldo::Image1_Click);
    ui::on(Image2, &QPushButton::clicked, this, &htmldo::Image2_Click);
}
void htmldo::Form_Load() { leftHidden = rightHidden = 0; }
void htmldo::Image1_Click() {
    Frame1->setVisible(leftHidden == 1);
    leftHidden = leftHidden == 1 ? 0 : 1;
    ui::setPaneToggle(Image1, leftHidden == 1 ? Qt::RightArrow : Qt::LeftArrow);
}
void htmldo::Image2_Click() {
    Frame2->setVisible(rightHidden == 1);
    rightHidden = rightHidden == 1 ? 0 : 1;
    ui::setPaneToggle(Image2, rightHidden == 1 ? Qt::LeftArrow : Qt::RightArrow);
}

} // namespace shell

namespace {
using namespace shell;
// New-instance windows: every opening makes another window. Openers by name hand
// the address over in the session's BrowserUrl, as the menus do.
ui::WindowRegistration reg_oaie("oaie", [] { openOaie(core::session().BrowserUrl); });
// toolie takes its text from BrowserText (emptied), and is modal when opened from
// a modal window, which would otherwise block it.
ui::WindowRegistration reg_toolie("toolie", [] {
    core::Session& s = core::session();
    const QString text = std::exchange(s.BrowserText, QString());
    openToolie(s.BrowserUrl, QApplication::activeModalWidget() != nullptr, text);
});
ui::WindowRegistration reg_webshow("webshow", [] {
    auto* w = new webshow();
    w->runLoad();
    w->ShowInStartState();
    if (!core::session().BrowserUrl.isEmpty()) w->WebBrowser1->Navigate(core::session().BrowserUrl);
});
// Shared windows: the one window of the class, shown as it starts.
template <class T>
void showShared() { ui::form<T>().ShowInStartState(); }
template <class T>
void showSharedModal() { ui::form<T>().ShowModal(); }
ui::WindowRegistration reg_websitegl("websitegl", showShared<websitegl>);
ui::WindowRegistration reg_weboa("weboa", showShared<weboa>);
ui::WindowRegistration reg_weboaie("weboaie", showShared<weboaie>);
ui::WindowRegistration reg_oa2("oa2", showShared<oa2>);
ui::WindowRegistration reg_vnie("vnie", showShared<vnie>);
ui::WindowRegistration reg_ftp("ftp", showShared<ftp>);
ui::WindowRegistration reg_wg("wg", showShared<wg>);
ui::WindowRegistration reg_noie("noie", [] { openNoie(core::session().BrowserUrl); });
ui::WindowRegistration reg_fromie2("fromie2", showSharedModal<fromie2>);
ui::WindowRegistration reg_ztgl("ztgl", showSharedModal<ztgl>);
ui::WindowRegistration reg_messages("messages", showShared<messages>);
ui::WindowRegistration reg_htmldo("htmldo", showShared<htmldo>);
} // namespace

/*
 * Shows two web album windows, each a browser view that is filled when its form loads. The first
 * has buttons to load its page again and to open the second, which starts at the login page of the
 * album's administration. Both take their addresses from the server's site at the moment of
 * navigating.
 */
#include "media/webalbum.h"

#include "core/page_urls.h"
#include "core/session.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "platform/browser/browser.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace media {

namespace {
std::optional<QString> albumPage() { return browser::sitePage(core::serverSite(), QStringLiteral("/photo/main.asp")); }
} // namespace

photo::photo() {
    setWindowTitle(QStringLiteral("相册"));
    setMdiChild(true);
    Frame1 = ui::make<QGroupBox>(this, "Frame1");
    Command2 = ui::button(Frame1, "Command2", QStringLiteral("刷新页面"));
    Command1 = ui::button(Frame1, "Command1", QStringLiteral("相册管理"));
    auto* f = new QHBoxLayout(Frame1);
    f->addWidget(Command2);
    f->addWidget(Command1);
    f->addStretch(1);
    WebBrowser1 = ui::make<browser::WebView>(this, "WebBrowser1");
    auto* v = new QVBoxLayout(this);
    v->addWidget(Frame1);
    v->addWidget(WebBrowser1, 1);
    resize(900, 600);
    // The address is worked out anew at each click, so a changed server site is followed without
    // reopening the window.
    ui::on(Command2, &QPushButton::clicked, this, [this] { WebBrowser1->Navigate(albumPage()); });
    ui::on(Command1, &QPushButton::clicked, this, [] { ui::form<photo2>().Show(); });
}

void photo::Form_Load() {
    WebBrowser1->setSilent(true);
    keepMaximized();
    // The optional is handed over as it is, which leaves the case of no page to the view; photo2
    // tests it before navigating.
    WebBrowser1->Navigate(albumPage());
}

UI_REGISTER_FORM(photo);

photo2::photo2() {
    setWindowTitle(QStringLiteral("相册管理"));
    WebBrowser1 = ui::make<browser::WebView>(this, "WebBrowser1");
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(WebBrowser1);
    resize(900, 600);
}

void photo2::Form_Load() {
    WebBrowser1->setSilent(true);
    // pages that ask for a new window replace the page shown here
    WebBrowser1->setNewWindow(browser::WebView::NewWindow::Inside);
    if (const auto page = browser::sitePage(core::serverSite(), QStringLiteral("/photo/system/login.asp"))) WebBrowser1->Navigate(*page);
}

UI_REGISTER_FORM(photo2);

} // namespace media

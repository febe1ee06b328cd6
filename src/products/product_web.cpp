/*
 * Wraps web pages in maximised windows, each holding one browser view that loads its address in
 * Form_Load. The content page also needs a product key; its constructor takes no argument, so
 * open() passes the key through a file-wide variable.
 */
#include "products/product_web.h"

#include "core/ui/controls.h"
#include "platform/browser/browser.h"
#include "products/catalogue.h"

#include <QVBoxLayout>

namespace products {

namespace {
QString g_pendingKey;   // the key the next proie load shows
}

ProductPageWindow::ProductPageWindow(const char* window, const QString& caption) {
    setObjectName(QString::fromUtf8(window));
    setWindowTitle(caption);
    keepMaximized();
    WebBrowser1 = ui::make<browser::WebView>(this, "WebBrowser1");
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(WebBrowser1);
    resize(900, 600);
}

prfl::prfl() : ProductPageWindow("prfl", QStringLiteral("产品分类管理")) {}
void prfl::Form_Load() { WebBrowser1->Navigate(categoryPageUrl()); }

prcpcj::prcpcj() : ProductPageWindow("prcpcj", QStringLiteral("产品采集")) {}
void prcpcj::Form_Load() { WebBrowser1->Navigate(collectionPageUrl()); }

proie::proie() : ProductPageWindow("proie", QStringLiteral("产品内容")) {}
void proie::Form_Load() {
    // Copied into the window, so productKey() still names this window's product when the pending
    // key changes later.
    key_ = g_pendingKey;
    WebBrowser1->Navigate(contentPageUrl(key_));
}

void proie::open(const QString& productKey) {
    // a window still open from an earlier product shows this one
    if (ui::formLoaded<proie>()) ui::form<proie>().Unload();
    // Must be set before ui::form, since the form reads it once, in Form_Load.
    g_pendingKey = productKey;
    ui::form<proie>().ShowModal();
}

} // namespace products

using products::prcpcj;
using products::prfl;
using products::proie;
UI_REGISTER_MODAL_FORM(prfl);
UI_REGISTER_MODAL_FORM(prcpcj);
UI_REGISTER_MODAL_FORM(proie);

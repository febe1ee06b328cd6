/*
 * On load, sends one embedded browser to the entry page for the server, user and password typed in
 * the sign-in window.
 */
#include "core/startup/yesok.h"
#include "core/page_urls.h"
#include "core/startup/login1.h"
#include "core/ui/controls.h"

yesok::yesok() {
    setWindowTitle(QStringLiteral("万能模式"));
    WebBrowser1 = ui::make<KeepInsideBrowser>(this, "WebBrowser1");
    resize(1000, 700);
}

std::optional<QString> yesok::EntryAddress(const QString& server, const QString& user, const QString& password) {
    // the typed user and password go as typed, untrimmed, encoded like every page value
    return core::UniversalEntryUrl(server, user, password);
}

void yesok::Form_Load() {
    // At 15 twips a pixel the margins round to 7 and 33; qMax keeps a tiny window's sizes from
    // going negative.
    WebBrowser1->setGeometry(0, 0, qMax(0, width() - 7), qMax(0, height() - 33));   // 100 and 500 twips
    // With no sign-in window loaded there are no typed values, so no page opens.
    if (!ui::formLoaded<login1>()) return;
    login1& w = ui::form<login1>();
    if (const auto page = EntryAddress(w.serverip->currentText(), w.username->currentText(), w.userpwd->text()))
        WebBrowser1->setUrl(QUrl(*page));
}

void yesok::Form_Resize() {
    if (windowState() & Qt::WindowMaximized) WebBrowser1->setGeometry(0, 0, width(), height());
}

UI_REGISTER_FORM(yesok);

// The universal-mode window: the web application's entry page on the typed
// server, given the typed user and password and the session query.
#pragma once
#include "core/ui/form.h"

#include <QWebEngineView>
#include <optional>

// A browser that keeps the pages a page opens in new windows inside itself.
class KeepInsideBrowser : public QWebEngineView {
    Q_OBJECT
public:
    using QWebEngineView::QWebEngineView;
protected:
    QWebEngineView* createWindow(QWebEnginePage::WebWindowType) override { return this; }
};

class yesok : public ui::FormBase {
    Q_OBJECT
public:
    yesok();
    KeepInsideBrowser* WebBrowser1;
    // The entry page's address from the server, user and password boxes as typed;
    // nullopt (told) when the typed server is no host nor http/https address.
    static std::optional<QString> EntryAddress(const QString& server, const QString& user, const QString& password);

protected:
    void Form_Load() override;
    void Form_Resize() override;
};

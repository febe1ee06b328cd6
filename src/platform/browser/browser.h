// The embedded web browser: a QWebEngineView with the operations the windows use
// (navigate, reload, wait for the page, read and fill elements, a silent switch
// against script dialogs, and a choice of what a page's request for a new window
// does). Addresses that come from data or typing open only as http or https;
// ftp:// pages, which the engine cannot show, go to the desktop's handler.
#pragma once
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QVariant>
#include <QWebEnginePage>
#include <QWebEngineView>
#include "platform/browser/site.h"
#include <concepts>
#include <functional>
#include <optional>

namespace browser {

// The engine's language: its own pages (errors) and the Accept-Language it sends.
inline constexpr char kLanguage[] = "zh-CN";

// The engine starts with the first web view, not with the program: this puts its
// language flag into the environment it reads when it starts (and starts nothing).
void prepareEngine();
// True once a web view of this process has started the engine.
bool engineStarted();
// Clears the engine's HTTP cache (cookies and history stay). Before the engine
// has started only the cache folder on disk is removed, so nothing starts it.
void clearHttpCache();
// Drops what the engine keeps of a session (cookies, HTTP cache, visited links)
// when it runs; a later session starts as a fresh program's would.
void forgetSession();

// Which addresses navigate() accepts: http and https, and file: only where a
// window opens a local file on purpose (allowFile).
bool isWebAddress(const QUrl& url);
// The address text as the browser should take it: already percent-encoded
// bytes stay as they are.
QUrl toUrl(const QString& address);

// Hands an address to the desktop (ftp folders, outside pages opened "in the
// system browser"). Tests install a recorder, whose false is a desktop that
// opened nothing; an empty hook restores the default.
void setDesktopOpener(std::function<bool(const QUrl&)> opener);
// Site, refusal, the site gate and the desktop door for pages: site.h.

class Page : public QWebEnginePage {
    Q_OBJECT
public:
    explicit Page(QObject* parent = nullptr);
    bool silent = false;

protected:
    void javaScriptAlert(const QUrl& origin, const QString& text) override;
    bool javaScriptConfirm(const QUrl& origin, const QString& text) override;
    bool javaScriptPrompt(const QUrl& origin, const QString& text, const QString& def, QString* result) override;
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage* createWindow(WebWindowType type) override;

    friend class WebView;
    class WebView* view_ = nullptr;
};

class WebView : public QWebEngineView {
    Q_OBJECT
public:
    explicit WebView(QWidget* parent = nullptr);

    // What a page's request for a new window does.
    enum class NewWindow {
        Default,   // a separate browser window of the system
        Inside,    // cancelled; the address loads in this browser
        HandOver,  // shown by the browser handOverTo() names
    };
    void setNewWindow(NewWindow mode, WebView* target = nullptr);
    NewWindow newWindowMode() const { return newWindow_; }

    // Starts loading and returns at once. false when the address was refused
    // (not http/https: the refusal is told, and the view says it cannot show
    // the page) or handed to the desktop (ftp).
    bool Navigate(const QString& address);
    // A page from a builder that takes its base from the site gate: nullopt was
    // refused and told there, and nothing is loaded.
    // (A template, so text built with "+" still takes the address overload.)
    template <class Page>
        requires std::same_as<Page, std::optional<QString>>
    bool Navigate(const Page& page) { return page && Navigate(*page); }
    void Refresh() { reload(); }
    void setSilent(bool on);
    bool silent() const;
    // The address last asked for through Navigate (as given, before loading).
    QString requested() const { return requested_; }

    // Awaited with a time limit; the wait lets window events run.
    bool waitLoaded(int timeoutMs = 15000);
    std::optional<QVariant> evaluate(const QString& script, int timeoutMs = 5000);
    // Elements by id (or name when no element has that id).
    std::optional<QString> elementValue(const QString& idOrName, int timeoutMs = 5000);
    bool setElementValue(const QString& idOrName, const QString& value, int timeoutMs = 5000);
    bool clickElement(const QString& idOrName, int timeoutMs = 5000);

Q_SIGNALS:
    // A page asked for a new window and it was kept inside (the address loaded).
    void newWindowRequested(const QUrl& url);
    // The load last asked for has ended (loaded or not).
    void settled();

protected:
    friend class Page;
    QWebEnginePage* pageForNewWindow();

private:
    NewWindow newWindow_ = NewWindow::Default;
    QPointer<WebView> target_;
    void supersede();
    bool isStale(const QUrl& url) const;
    void settle(bool ok, const QList<QUrl>& stillLate);
    QString requested_;
    bool lastLoadOk_ = false;
    bool pending_ = false;   // a load was asked for and has not finished
    QUrl loading_;           // where the load under way began
    QList<QUrl> superseded_; // pages whose late end must not count as the current one's
    QTimer probe_;           // asks the page while the engine's own report may be lost
};

// The separate browser window that takes a page's new window by default.
class PopupWindow : public QWidget {
    Q_OBJECT
public:
    PopupWindow();
    WebView* view;
};
// Popup windows opened so far that are still open (tests).
QList<PopupWindow*> openPopups();

} // namespace browser

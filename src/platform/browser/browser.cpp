#include "platform/browser/browser.h"
#include "platform/browser/address.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEngineLoadingInfo>
#include <QWebEngineCookieStore>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineSettings>
#include <algorithm>
#include <memory>

namespace browser {

namespace {
std::function<bool(const QUrl&)> g_desktop;
bool g_engineStarted = false;

// The profile every view of the system uses. Touching it starts the engine (its
// helper processes take about 100 MB), so only a web view being made calls this.
// The profile new pages take: the default one, or a fresh one after forgetSession.
QWebEngineProfile* g_profile = nullptr;

QWebEngineProfile* engineProfile() {
    if (!g_engineStarted) {
        prepareEngine();
        g_engineStarted = true;
        g_profile = QWebEngineProfile::defaultProfile();
        g_profile->setHttpAcceptLanguage(QString::fromLatin1(kLanguage) + QStringLiteral(",zh"));
    }
    return g_profile;
}
QList<QPointer<PopupWindow>>& popups() {
    static QList<QPointer<PopupWindow>> p;
    return p;
}

// Takes the first address of a page that exists only to catch a new window's
// address, hands it on, and goes.
class Catcher : public QWebEnginePage {
public:
    Catcher(QWebEngineProfile* profile, std::function<void(const QUrl&)> take)
        : QWebEnginePage(profile), take_(std::move(take)) {
        connect(this, &QWebEnginePage::urlChanged, this, [this](const QUrl& u) { hand(u); });
    }

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) override {
        if (isMainFrame) hand(url);
        return false;
    }

private:
    void hand(const QUrl& url) {
        if (done_ || url.isEmpty() || url.scheme() == QLatin1String("about")) return;
        done_ = true;
        take_(url);
        deleteLater();
    }
    std::function<void(const QUrl&)> take_;
    bool done_ = false;
};

QString jsString(const QString& s) {
    QString out = QStringLiteral("\"");
    for (QChar c : s) {
        switch (c.unicode()) {
        case '"': out += QStringLiteral("\\\""); break;
        case '\\': out += QStringLiteral("\\\\"); break;
        case '\n': out += QStringLiteral("\\n"); break;
        case '\r': out += QStringLiteral("\\r"); break;
        case 0x2028: out += QStringLiteral("\\u2028"); break;
        case 0x2029: out += QStringLiteral("\\u2029"); break;
        default:
            if (c.unicode() < 0x20) out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else out += c;
        }
    }
    return out + QLatin1Char('"');
}
QString elementExpr(const QString& idOrName) {
    QString k = jsString(idOrName);
    return QStringLiteral("(document.getElementById(%1) || document.getElementsByName(%1)[0])").arg(k);
}
} // namespace

void prepareEngine() {
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    if (flags.contains("--lang=")) return;
    if (!flags.isEmpty()) flags += ' ';
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags + "--lang=" + kLanguage);
}

bool engineStarted() { return g_engineStarted; }

void clearHttpCache() {
    if (g_engineStarted) {
        g_profile->clearHttpCache();
        return;
    }
    // Profiles keep their HTTP cache under the cache location and their cookies and
    // history under the data location, so this folder holds only caches. (The
    // default profile keeps its cache in memory: a fresh program has none.)
    const QString base = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (!base.isEmpty()) QDir(base + QStringLiteral("/QtWebEngine")).removeRecursively();
}

void forgetSession() {
    if (!g_engineStarted) return;
    // The engine drops cookies some time after it is asked to; a new
    // off-the-record profile holds none from the start. The old one stays: a
    // page may still hold it.
    g_profile->cookieStore()->deleteAllCookies();
    const QString language = g_profile->httpAcceptLanguage();
    g_profile = new QWebEngineProfile(qApp);
    g_profile->setHttpAcceptLanguage(language);
}

bool isWebAddress(const QUrl& url) {
    const QString s = url.scheme().toLower();
    // an invalid address (a port out of range) may still answer a host; port 0 reaches nothing
    return url.isValid() && (s == QLatin1String("http") || s == QLatin1String("https")) && !url.host().isEmpty() && url.port() != 0;
}

QUrl toUrl(const QString& address) { return QUrl(address.trimmed(), QUrl::TolerantMode); }

void setDesktopOpener(std::function<bool(const QUrl&)> opener) { g_desktop = std::move(opener); }

namespace {
// The desktop's answer: without a browser (or a handler for ftp) it opens
// nothing, and says so only in the log.
bool desktopOpens(const QUrl& url) { return g_desktop ? g_desktop(url) : QDesktopServices::openUrl(url); }

bool handToDesktop(const QUrl& url) {
    if (desktopOpens(url)) return true;
    tellRefusal(desktopRefusal(url.toString(QUrl::FullyEncoded)));
    return false;
}

// The second door to the desktop: ftp folders and files, which the engine cannot
// show. Pages never come this way, so an address built from data cannot turn
// into another scheme through either door.
bool openExternalFtp(const QString& address) {
    const QUrl url = toUrl(address);
    if (url.scheme().compare(QLatin1String("ftp"), Qt::CaseInsensitive) != 0 || url.host().isEmpty()) {
        qWarning("refused to open a non-ftp address");
        return false;
    }
    return handToDesktop(url);
}
} // namespace

namespace {
std::function<void(const QString&)>& refusalNotice() {
    static std::function<void(const QString&)> notice;   // set while other files start
    return notice;
}
} // namespace

namespace {
// An address as the user reads it: the query values, %XX of their code-page-936
// bytes, decoded; the rest as the browser would show it.
QString readable(const QString& address) {
    const QString a = address.trimmed();
    const qsizetype q = a.indexOf(QLatin1Char('?'));
    if (q < 0) return QUrl::fromPercentEncoding(a.toUtf8());
    QString query = a.mid(q + 1);
    QStringDecoder gbk("GBK");
    const bool ascii = std::all_of(query.cbegin(), query.cend(), [](QChar c) { return c.unicode() < 0x80; });
    if (gbk.isValid() && ascii) query = gbk.decode(QByteArray::fromPercentEncoding(query.toLatin1()));
    return QUrl::fromPercentEncoding(a.left(q).toUtf8()) + QLatin1Char('?') + query;
}
QString noSiteText(const Site& site) {
    return QStringLiteral("没有设置网站地址（") + site.setting + QStringLiteral("），无法打开网页。");
}

QString notWeb() { return QStringLiteral("不是 http 或 https 网址"); }

bool hasSpace(const QString& text) {
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.isSpace(); });
}

// Why `text`, an address with its scheme written, is no http or https address,
// in the user's words; empty when it is one. A site (`site`) is a base that
// pages are built on: it carries no user part, query or fragment, and is read
// strictly; a whole page's address is read as the browser reads it.
QString webFault(const QString& text, bool site) {
    // scheme ":" ["//" authority] path ["?" query] ["#" fragment]
    static const QRegularExpression parts(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]*):(//([^/?#]*))?[^?#]*(\\?[^#]*)?(#.*)?$"),
                                          QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = parts.match(text);
    const QString scheme = m.captured(1).toLower();
    if (!m.hasMatch() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) return notWeb();
    QString authority = m.captured(3);
    if (const qsizetype at = authority.lastIndexOf(QLatin1Char('@')); at >= 0) {
        if (site) return QStringLiteral("含有用户名或密码");
        authority = authority.mid(at + 1);
    }
    // the host (an IPv6 address in brackets) and its port
    qsizetype colon = -1;
    if (!authority.startsWith(QLatin1Char('['))) colon = authority.indexOf(QLatin1Char(':'));
    else if (const qsizetype close = authority.indexOf(QLatin1Char(']')); close >= 0) colon = authority.indexOf(QLatin1Char(':'), close);
    const QString host = colon < 0 ? authority : authority.left(colon);
    const QString port = colon < 0 ? QString() : authority.mid(colon + 1);
    if (host.isEmpty()) return QStringLiteral("没有主机名");
    if (!port.isEmpty()) {
        if (!std::all_of(port.cbegin(), port.cend(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }))
            return QStringLiteral("端口无效");
        bool ok = false;
        const int n = port.toInt(&ok);
        if (!ok || n < 1 || n > 65535) return QStringLiteral("端口超出范围（1-65535）");
    }
    if (site && (!m.captured(4).isEmpty() || !m.captured(5).isEmpty())) return QStringLiteral("含有查询或片段（?、#）");
    if (hasSpace(site ? text : host)) return QStringLiteral("含有空格");
    const QUrl::ParsingMode mode = site ? QUrl::StrictMode : QUrl::TolerantMode;
    const QUrl hostOnly(scheme + QStringLiteral("://") + host, mode);
    if (!hostOnly.isValid() || hostOnly.host().isEmpty()) return QStringLiteral("主机名无效");
    const QUrl url(text, mode);
    if (!url.isValid() || url.host().isEmpty()) return QStringLiteral("含有网址中不能有的字符");
    return {};
}

} // namespace

void tellRefusal(const QString& why) {
    if (refusalNotice()) refusalNotice()(why);
    else qWarning("refused to open a page");
}

QString refusal(const QString& address, const Site& site) {
    if (!site.setting.isEmpty() && site.value.trimmed().isEmpty()) return noSiteText(site);
    if (isWebAddress(toUrl(address))) return {};
    if (address.trimmed().isEmpty()) return QStringLiteral("没有网址，无法打开网页。");
    QString why = webFault(address.trimmed(), false);
    if (why.isEmpty()) why = notWeb();
    QString text = QStringLiteral("“") + readable(address) + QStringLiteral("”") + why + QStringLiteral("，无法打开。");
    if (!site.setting.isEmpty()) text += QStringLiteral("\n请检查设置：") + site.setting;
    return text;
}

std::optional<QString> siteBaseOf(const QString& value, int port) {
    if (value.trimmed().isEmpty()) return std::nullopt;
    const QString address = withWebScheme(value);
    if (!webFault(address, true).isEmpty()) return std::nullopt;
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    QString path = url.path(QUrl::FullyEncoded);
    while (path.endsWith(QLatin1Char('/'))) path.chop(1);
    QString host = url.host(QUrl::FullyEncoded);
    if (host.contains(QLatin1Char(':'))) host = QLatin1Char('[') + host + QLatin1Char(']');   // an IPv6 address
    QString base = scheme + QStringLiteral("://") + host;
    if (url.port() >= 0) base += QLatin1Char(':') + QString::number(url.port());
    else if (port > 0) base += QLatin1Char(':') + QString::number(port);
    return base + path;
}

QString siteRefusal(const Site& site) {
    if (site.value.trimmed().isEmpty()) return noSiteText(site);
    const QString why = webFault(withWebScheme(site.value), true);
    if (why.isEmpty()) return {};
    return QStringLiteral("网站地址“") + site.value.trimmed() + QStringLiteral("”") + why + QStringLiteral("，无法打开网页。\n请检查设置：") +
           site.setting;
}

std::optional<QString> siteBase(const Site& site, int port) {
    if (auto base = siteBaseOf(site.value, port)) return base;
    tellRefusal(siteRefusal(site));
    return std::nullopt;
}

std::optional<QString> sitePage(const Site& site, const QString& pathAndQuery, int port) {
    if (auto base = siteBase(site, port)) return *base + pathAndQuery;
    return std::nullopt;
}

void setRefusalNotice(std::function<void(const QString&)> notice) { refusalNotice() = std::move(notice); }

bool checkExternal(const QString& address, const Site& site) {
    const QString why = refusal(address, site);
    if (why.isEmpty()) return true;
    tellRefusal(why);
    return false;
}

bool openExternal(const QString& address, const Site& site) {
    return checkExternal(address, site) && handToDesktop(toUrl(address));
}

bool openExternalOwnWords(const QString& address, const Site& site) {
    return checkExternal(address, site) && desktopOpens(toUrl(address));
}

QString desktopRefusal(const QString& address) {
    const bool ftp = toUrl(address).scheme().compare(QLatin1String("ftp"), Qt::CaseInsensitive) == 0;
    return QStringLiteral("“") + readable(address) +
           (ftp ? QStringLiteral("”桌面没有能打开 ftp 网址的程序，无法打开。") : QStringLiteral("”桌面没有可用的网页浏览器，无法打开网页。"));
}

QString ftpRefusal(const QString& address, const Site& site) {
    const QUrl url = toUrl(address);
    const bool ftp = url.scheme().compare(QLatin1String("ftp"), Qt::CaseInsensitive) == 0;
    if (url.isValid() && ftp && !url.host().isEmpty()) return {};
    if (address.trimmed().isEmpty())
        return site.setting.isEmpty() ? QStringLiteral("没有 ftp 网址，无法打开。")
                                      : QStringLiteral("没有设置 ftp 网址（") + site.setting + QStringLiteral("），无法打开。");
    const QString why = ftp && url.host().isEmpty() ? QStringLiteral("没有主机名") : QStringLiteral("不是 ftp 网址");
    QString text = QStringLiteral("“") + address.trimmed() + QStringLiteral("”") + why + QStringLiteral("，无法打开。");
    if (!site.setting.isEmpty()) text += QStringLiteral("\n请检查设置：") + site.setting;
    return text;
}

bool openFtp(const QString& address, const Site& site) {
    const QString why = ftpRefusal(address, site);
    if (!why.isEmpty()) {
        tellRefusal(why);
        return false;
    }
    return handToDesktop(toUrl(address));
}

// ---- Page ----

Page::Page(QObject* parent) : QWebEnginePage(engineProfile(), parent) {
    settings()->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, true);
}

void Page::javaScriptAlert(const QUrl& origin, const QString& text) {
    if (!silent) QWebEnginePage::javaScriptAlert(origin, text);
}
bool Page::javaScriptConfirm(const QUrl& origin, const QString& text) {
    return silent ? false : QWebEnginePage::javaScriptConfirm(origin, text);
}
bool Page::javaScriptPrompt(const QUrl& origin, const QString& text, const QString& def, QString* result) {
    return silent ? false : QWebEnginePage::javaScriptPrompt(origin, text, def, result);
}

bool Page::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) {
    if (url.scheme().compare(QLatin1String("ftp"), Qt::CaseInsensitive) == 0) {
        openExternalFtp(url.toString(QUrl::FullyEncoded));
        return false;
    }
    return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
}

QWebEnginePage* Page::createWindow(WebWindowType) {
    return view_ ? view_->pageForNewWindow() : nullptr;
}

// ---- WebView ----

WebView::WebView(QWidget* parent) : QWebEngineView(parent) {
    // The page is one of the widget's children: it goes after this class and its
    // members are gone, and going it ends its load and its pending script calls.
    // What it reports then must not reach the view. Children go in the order they
    // came, so this token, made before the page, is gone first: the page's reports
    // reach the view only through it.
    auto* whole = new QObject(this);
    auto* p = new Page(this);
    p->view_ = this;
    setPage(p);
    connect(p, &QWebEnginePage::loadingChanged, whole, [this](const QWebEngineLoadingInfo& info) {
        if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus) {
            lastLoadOk_ = false;
            pending_ = true;
            loading_ = info.url();
            return;
        }
        if (isStale(info.url())) {
            // A page that was loading when the next address was asked for ended
            // late. The engine then often reports nothing of the new load, so the
            // page itself is asked until the new document stands complete.
            if (!probe_.isActive()) probe_.start();
            return;
        }
        settle(info.status() == QWebEngineLoadingInfo::LoadSucceededStatus, {});
    });
    probe_.setInterval(100);
    connect(&probe_, &QTimer::timeout, this, [this, whole] {
        const QPointer<QObject> viewWhole(whole);
        WebView* self = this;
        // in a world of its own, so the page's scripts cannot answer for it
        page()->runJavaScript(QStringLiteral("document.readyState + ' ' + location.href"), QWebEngineScript::ApplicationWorld,
                              [viewWhole, self](const QVariant& v) {
            if (!viewWhole || !self->pending_ || !self->probe_.isActive()) return;
            const QString state = v.toString();
            const qsizetype space = state.indexOf(QLatin1Char(' '));
            if (space < 0 || state.left(space) != QLatin1String("complete")) return;
            const QUrl at(state.mid(space + 1));
            if (self->isStale(at)) return;
            // the new page's own late end may still come: it must not close a later wait
            self->settle(at.scheme() != QLatin1String("chrome-error"), {at});
        });
    });
}

bool WebView::isStale(const QUrl& url) const { return superseded_.contains(url) && url != toUrl(requested_); }

void WebView::settle(bool ok, const QList<QUrl>& stillLate) {
    probe_.stop();
    superseded_ = stillLate;
    lastLoadOk_ = ok;
    pending_ = false;
    Q_EMIT settled();
}

void WebView::supersede() {
    if (!pending_) return;
    for (const QUrl& u : {toUrl(requested_), loading_, url()})
        if (!u.isEmpty() && !superseded_.contains(u)) superseded_ << u;
}

void WebView::setNewWindow(NewWindow mode, WebView* target) {
    newWindow_ = mode;
    target_ = target;
}

void WebView::setSilent(bool on) { static_cast<Page*>(page())->silent = on; }
bool WebView::silent() const { return static_cast<Page*>(page())->silent; }

bool WebView::Navigate(const QString& address) {
    supersede();
    requested_ = address;
    QUrl url = toUrl(address);
    if (url.scheme().compare(QLatin1String("ftp"), Qt::CaseInsensitive) == 0) {
        openFtp(address);   // an ftp address without a host is told, as any refused address
        return false;
    }
    if (!isWebAddress(url)) {
        // what the engine would show for an address it cannot reach, without
        // ever loading a scheme that data must not choose; the user is told why
        tellRefusal(refusal(address));
        pending_ = true;
        setHtml(QStringLiteral("<html><body><p>无法显示此页</p></body></html>"));
        return false;
    }
    pending_ = true;
    load(url);
    return true;
}

QWebEnginePage* WebView::pageForNewWindow() {
    if (newWindow_ == NewWindow::Default || (newWindow_ == NewWindow::HandOver && !target_)) {
        auto* w = new PopupWindow();
        w->show();
        return w->view->page();
    }
    // the engine cannot hand a new window to a page that already shows one, so
    // the window's address is caught and loaded in the chosen browser instead
    QPointer<WebView> shows(newWindow_ == NewWindow::Inside ? this : target_.data());
    QPointer<WebView> self(this);
    return new Catcher(page()->profile(), [shows, self](const QUrl& u) {
        if (!shows) return;
        shows->Navigate(u.toString(QUrl::FullyEncoded));
        if (self) Q_EMIT self->newWindowRequested(u);
    });
}

bool WebView::waitLoaded(int timeoutMs) {
    if (!pending_) return lastLoadOk_;
    QPointer<WebView> self(this);
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    connect(this, &WebView::settled, &loop, &QEventLoop::quit);
    timer.start(timeoutMs);
    while (self && self->pending_ && timer.isActive()) loop.exec();
    return self && !self->pending_ && self->lastLoadOk_;
}

std::optional<QVariant> WebView::evaluate(const QString& script, int timeoutMs) {
    struct State {
        bool done = false;
        QVariant value;
        QEventLoop* loop = nullptr;
    };
    auto st = std::make_shared<State>();
    QEventLoop loop;
    st->loop = &loop;
    page()->runJavaScript(script, [st](const QVariant& v) {
        st->done = true;
        st->value = v;
        if (st->loop) st->loop->quit();
    });
    if (!st->done) {
        QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
        loop.exec();
    }
    st->loop = nullptr;
    if (!st->done) return std::nullopt;
    return st->value;
}

std::optional<QString> WebView::elementValue(const QString& idOrName, int timeoutMs) {
    auto v = evaluate(QStringLiteral("(function(){var e=%1; if(!e) return null;"
                                     " return ('value' in e) ? String(e.value) : e.innerText;})()")
                          .arg(elementExpr(idOrName)),
                      timeoutMs);
    if (!v || !v->isValid() || v->isNull()) return std::nullopt;
    return v->toString();
}

bool WebView::setElementValue(const QString& idOrName, const QString& value, int timeoutMs) {
    auto v = evaluate(QStringLiteral("(function(){var e=%1; if(!e) return false;"
                                     " if('value' in e) e.value=%2; else e.innerText=%2; return true;})()")
                          .arg(elementExpr(idOrName), jsString(value)),
                      timeoutMs);
    return v && v->toBool();
}

bool WebView::clickElement(const QString& idOrName, int timeoutMs) {
    auto v = evaluate(QStringLiteral("(function(){var e=%1; if(!e) return false; e.click(); return true;})()")
                          .arg(elementExpr(idOrName)),
                      timeoutMs);
    return v && v->toBool();
}

// ---- PopupWindow ----

PopupWindow::PopupWindow() {
    setAttribute(Qt::WA_DeleteOnClose);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    view = new WebView(this);
    view->setObjectName(QStringLiteral("WebBrowser1"));
    lay->addWidget(view);
    resize(900, 650);
    connect(view, &QWebEngineView::titleChanged, this, &QWidget::setWindowTitle);
    popups().append(this);
}

QList<PopupWindow*> openPopups() {
    QList<PopupWindow*> out;
    for (auto& p : popups())
        if (p) out << p.data();
    return out;
}

} // namespace browser

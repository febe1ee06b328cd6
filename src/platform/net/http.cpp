/*
 * Fetches web content while the caller waits in a local event loop, and decodes it by character
 * set. get and download use a manager of their own; GetCode uses a second one whose jar mirrors
 * the embedded browser's cookies. followBrowserCookies ties a browser store's signals to that jar,
 * and forgetCookies cuts those ties and empties it. Both managers are made on first use and kept
 * for the life of the program.
 */
#include "platform/net/http.h"

#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringDecoder>
#include <QTimer>

namespace net {

// The charset is sought in the Content-Type header, then in the first 2048 bytes of the body,
// where a page's meta tag would name it, and UTF-8 is the last resort. A header with
// charset="GB2312" yields GB2312, which is decoded as GBK.
QString Response::text() const {
    QByteArray cs;
    static const QRegularExpression re(QStringLiteral(R"(charset\s*=\s*["']?([\w-]+))"), QRegularExpression::CaseInsensitiveOption);
    auto m = re.match(contentType);
    if (m.hasMatch()) cs = m.captured(1).toLatin1();
    if (cs.isEmpty()) {
        auto mm = re.match(QString::fromLatin1(body.left(2048)));
        if (mm.hasMatch()) cs = mm.captured(1).toLatin1();
    }
    if (cs.isEmpty()) cs = "UTF-8";
    if (cs.compare("gb2312", Qt::CaseInsensitive) == 0) cs = "GBK";
    QStringDecoder dec(cs.constData());
    if (!dec.isValid()) return QString::fromUtf8(body);
    return dec.decode(body);
}

Response get(const QUrl& url, int timeoutMs) {
    Response r;
    QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) {
        r.error = QStringLiteral("unsupported address");
        return r;
    }
    static QNetworkAccessManager* nam = nullptr;
    if (!nam) nam = new QNetworkAccessManager;
    QNetworkRequest req(url);
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    // This limit is on a stretch without any data; the timer below bounds the whole fetch, so a
    // slow trickle ends too.
    req.setTransferTimeout(timeoutMs);
    QNetworkReply* reply = nam->get(req);
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, reply, &QNetworkReply::abort);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    timer.start(timeoutMs);
    // A reply that has already finished would not emit finished again, and the loop would never
    // quit. User input is held back during the wait, so a click cannot start something else in the
    // middle.
    if (!reply->isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);
    r.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    r.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toString();
    r.body = reply->readAll();
    // Test ok, not error: errorString() gives some text even after a success. Without an HTTP
    // answer the status is 0.
    r.ok = reply->error() == QNetworkReply::NoError && r.status >= 200 && r.status < 300;
    r.error = reply->errorString();
    reply->deleteLater();
    return r;
}

bool download(const QUrl& url, const QString& file, int timeoutMs) {
    Response r = get(url, timeoutMs);
    if (!r.ok) return false;
    QSaveFile f(file);
    if (!f.open(QIODevice::WriteOnly)) return false;
    // The result of write needs no test here: after a failed write commit() returns false, and a
    // file already there keeps its old contents.
    f.write(r.body);
    return f.commit();
}

} // namespace net

#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QPointer>
#include <QSet>
#include <QWebEngineCookieStore>

namespace net {
namespace {

// A jar that can also drop one cookie from outside (the engine deleted it).
class SharedJar : public QNetworkCookieJar {
public:
    using QNetworkCookieJar::deleteCookie;
    using QNetworkCookieJar::insertCookie;
    using QNetworkCookieJar::setAllCookies;
};

QNetworkAccessManager& codeManager() {
    static QNetworkAccessManager* nam = [] {
        auto* m = new QNetworkAccessManager;
        m->setCookieJar(new SharedJar);   // the manager owns it
        return m;
    }();
    return *nam;
}

// The cast holds as long as codeManager's jar is a SharedJar; installing another kind there would
// break it.
SharedJar& jar() { return *static_cast<SharedJar*>(codeManager().cookieJar()); }

} // namespace

QNetworkCookieJar& cookieJar() { return jar(); }

namespace {
QSet<QWebEngineCookieStore*>& followed() {
    static QSet<QWebEngineCookieStore*> stores;
    return stores;
}
} // namespace

void followBrowserCookies(QWebEngineCookieStore* store) {
    if (!store || followed().contains(store)) return;
    followed().insert(store);
    // Removing the dead store keeps forgetCookies from touching a dangling pointer, and lets a
    // later store at the same address be followed.
    QObject::connect(store, &QObject::destroyed, &jar(), [store] { followed().remove(store); });
    QObject::connect(store, &QWebEngineCookieStore::cookieAdded, &jar(), [](const QNetworkCookie& c) { jar().insertCookie(c); });
    QObject::connect(store, &QWebEngineCookieStore::cookieRemoved, &jar(), [](const QNetworkCookie& c) { jar().deleteCookie(c); });
    // Last, because the stored cookies arrive through cookieAdded and would be missed if it were
    // not yet connected.
    store->loadAllCookies();
}

void forgetCookies() {
    // Disconnected before the jar is emptied, so no late signal refills it. With the set cleared,
    // the same store can be followed again.
    for (QWebEngineCookieStore* store : std::as_const(followed())) QObject::disconnect(store, nullptr, &jar(), nullptr);
    followed().clear();
    jar().setAllCookies({});
}

QString BytesToBstr(const QByteArray& body, const QString& charset) {
    QByteArray cs = charset.trimmed().toLatin1();
    // An empty name becomes UTF-8 and gb2312 in any case becomes GBK; other names pass unchanged.
    if (cs.compare("gb2312", Qt::CaseInsensitive) == 0 || cs.isEmpty()) cs = cs.isEmpty() ? QByteArray("UTF-8") : QByteArray("GBK");
    QStringDecoder dec(cs.constData());
    if (!dec.isValid()) return QString::fromUtf8(body);
    return dec.decode(body);
}

CodeResult GetCode(const QString& charset, const QString& address, int timeoutMs) {
    CodeResult r;
    QUrl url(address.trimmed());
    QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        r.error = QStringLiteral("unsupported address");
        return r;
    }
    QNetworkRequest req(url);
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    req.setTransferTimeout(timeoutMs);
    QPointer<QNetworkReply> reply = codeManager().get(req);
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    bool timedOut = false;
    // The flag is set before abort(), which emits finished and ends the wait; the error then reads
    // as a timeout instead of a cancelled request.
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] { timedOut = true; if (reply) reply->abort(); });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    timer.start(timeoutMs);
    // User input is handled here, unlike in get, so other handlers, even another GetCode, may run
    // before this returns.
    if (!reply->isFinished()) loop.exec();
    r.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    QByteArray body = reply->readAll();
    // A 404 with a page counts as complete and its text is decoded; status 0 means no HTTP answer
    // came.
    r.complete = !timedOut && r.status > 0;
    r.error = timedOut ? QStringLiteral("timed out") : reply->errorString();
    if (r.complete && !body.isEmpty()) r.text = BytesToBstr(body, charset);
    reply->deleteLater();
    return r;
}

} // namespace net

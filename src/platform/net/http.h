// HTTP GET awaited with a time limit (URL download, page fetches).
#pragma once
#include <QByteArray>
#include <QString>
#include <QUrl>

namespace net {

struct Response {
    bool ok = false;
    int status = 0;
    QByteArray body;
    QString contentType;
    QString error;
    // The body decoded by its charset (GBK pages included).
    QString text() const;
};

// Only http and https addresses are fetched; anything else fails at once.
Response get(const QUrl& url, int timeoutMs = 15000);
// Downloads to a file; false when the fetch fails or the file cannot be written.
bool download(const QUrl& url, const QString& file, int timeoutMs = 15000);

} // namespace net

class QNetworkCookieJar;
class QWebEngineCookieStore;

namespace net {

// The jar that page fetches (GetCode) send their cookies from. The web engine's
// cookies are copied into it by followBrowserCookies, so a page fetched here is
// served to whoever the embedded browser is signed in as.
QNetworkCookieJar& cookieJar();
// Copies every cookie the engine's store holds or gets from now on into the jar
// (and drops those it deletes). Calling it again for the same store does nothing.
void followBrowserCookies(QWebEngineCookieStore* store);
// Stops following every browser cookie store and empties the shared jar: the
// cookies of one session (a test) never reach the next.
void forgetCookies();

// The whole byte sequence decoded in the named character set; "GB2312" decodes
// as GBK (its superset, the pages' code page 936). An unknown name reads UTF-8.
QString BytesToBstr(const QByteArray& body, const QString& charset);

struct CodeResult {
    bool complete = false;   // a response arrived (any status); false: failed or timed out
    int status = 0;
    QString text;            // the body decoded in the given charset; empty for an empty body
    QString error;
};
// A GET of an http/https address carrying the jar's cookies, awaited with a time
// limit while the caller's window keeps handling its events. Whatever body
// arrives (an error page too) is decoded and returned; the status is not judged.
CodeResult GetCode(const QString& charset, const QString& address, int timeoutMs = 15000);

} // namespace net

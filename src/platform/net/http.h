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

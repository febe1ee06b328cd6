// A loopback HTTP server for web and download tests: serves fixed bodies by path
// on 127.0.0.1 and records the requests it got. Never reaches the network.
#pragma once
#include <QByteArray>
#include <QHash>
#include <QStringList>
#include <QTcpServer>
#include <QUrlQuery>
#include <functional>

class TestHttpServer : public QObject {
    Q_OBJECT
public:
    TestHttpServer();
    void serve(const QString& path, const QByteArray& body, const QByteArray& contentType = "text/html; charset=utf-8");
    void serveFile(const QString& path, const QString& file, const QByteArray& contentType);
    QString base() const;            // "http://127.0.0.1:PORT"
    quint16 port() const { return server_.serverPort(); }
    QStringList requests;            // request targets ("/path?query") in order
    // The header lines of each request, in the order of `requests` (names lower case).
    QList<QHash<QByteArray, QByteArray>> requestHeaders;

    // A page answered by code: it sees the request and builds the reply (a
    // Set-Cookie header, a status of its own, a body in any encoding).
    struct Request {
        QString target, path;
        QUrlQuery query;                        // decoded as UTF-8; raw keys in `target`
        QHash<QByteArray, QByteArray> headers;  // lower-case names
    };
    struct Reply {
        int status = 200;
        QByteArray body;
        QByteArray contentType = "text/html; charset=utf-8";
        QList<QPair<QByteArray, QByteArray>> headers;
    };
    void handle(const QString& path, std::function<Reply(const Request&)> handler);

private:
    QTcpServer server_;
    QHash<QString, QPair<QByteArray, QByteArray>> routes_;
    QHash<QString, std::function<Reply(const Request&)>> handlers_;
    void onConnection();
};

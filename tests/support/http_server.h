// A loopback HTTP server for web and download tests: serves fixed bodies by path
// on 127.0.0.1 and records the requests it got. Never reaches the network.
#pragma once
#include <QByteArray>
#include <QHash>
#include <QStringList>
#include <QTcpServer>

class TestHttpServer : public QObject {
    Q_OBJECT
public:
    TestHttpServer();
    void serve(const QString& path, const QByteArray& body, const QByteArray& contentType = "text/html; charset=utf-8");
    void serveFile(const QString& path, const QString& file, const QByteArray& contentType);
    QString base() const;            // "http://127.0.0.1:PORT"
    quint16 port() const { return server_.serverPort(); }
    QStringList requests;            // request targets ("/path?query") in order

private:
    QTcpServer server_;
    QHash<QString, QPair<QByteArray, QByteArray>> routes_;
    void onConnection();
};

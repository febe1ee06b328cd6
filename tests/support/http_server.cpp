/*
 * Answers HTTP requests on a free loopback port from content that tests register by path, and
 * records what was asked. Each accepted connection gets its own buffer, which grows until the
 * header block is complete; then the request is recorded, its path is looked up, and one reply is
 * written before the connection closes. It all runs on Qt signals, so the thread that owns the
 * server must process events while a client waits.
 */
#include "support/http_server.h"

#include <QFile>
#include <QTcpSocket>
#include <QUrl>

TestHttpServer::TestHttpServer() {
    // Port 0 lets the system pick a free port, so test processes running side by side do not
    // collide; base() and port() tell which one it was.
    server_.listen(QHostAddress::LocalHost, 0);
    connect(&server_, &QTcpServer::newConnection, this, &TestHttpServer::onConnection);
}

void TestHttpServer::serve(const QString& path, const QByteArray& body, const QByteArray& contentType) {
    routes_.insert(path, {body, contentType});
}

void TestHttpServer::serveFile(const QString& path, const QString& file, const QByteArray& contentType) {
    QFile f(file);
    // The file is read once, here, so later changes to it are not served; one that cannot be
    // opened registers nothing.
    if (f.open(QIODevice::ReadOnly)) serve(path, f.readAll(), contentType);
}

void TestHttpServer::handle(const QString& path, std::function<Reply(const Request&)> handler) {
    handlers_.insert(path, std::move(handler));
}

QString TestHttpServer::base() const { return QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort()); }

void TestHttpServer::onConnection() {
    while (QTcpSocket* s = server_.nextPendingConnection()) {
        // The buffer is shared with the lambda because one request may arrive over several
        // readyRead signals; it lives as long as the connection to that lambda.
        auto buf = std::make_shared<QByteArray>();
        connect(s, &QTcpSocket::readyRead, s, [this, s, buf] {
            *buf += s->readAll();
            int end = buf->indexOf("\r\n\r\n");
            if (end < 0) return;
            QList<QByteArray> first = buf->left(buf->indexOf("\r\n")).split(' ');
            QString target = first.size() > 1 ? QString::fromLatin1(first[1]) : QStringLiteral("/");
            requests << target;
            QHash<QByteArray, QByteArray> headers;
            // mid(1) drops the request line, and trimmed() removes the \r left by splitting at \n.
            // A repeated header keeps its last value.
            for (const QByteArray& line : buf->left(end).split('\n').mid(1)) {
                int colon = line.indexOf(':');
                if (colon > 0) headers.insert(line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed());
            }
            requestHeaders << headers;
            // Lookup ignores the query: "/a?x=1" is recorded whole in `requests` but finds the
            // entry for "/a".
            QString path = QUrl(target).path();
            QByteArray resp;
            // A handler wins over a fixed body registered for the same path.
            if (handlers_.contains(path)) {
                Request rq{target, path, QUrlQuery(QUrl(target).query(QUrl::FullyEncoded)), headers};
                Reply rp = handlers_.value(path)(rq);
                resp = "HTTP/1.1 " + QByteArray::number(rp.status) + (rp.status == 200 ? " OK" : " Status") +
                       "\r\nContent-Type: " + rp.contentType + "\r\nContent-Length: " + QByteArray::number(rp.body.size());
                for (const auto& [name, value] : rp.headers) resp += "\r\n" + name + ": " + value;
                resp += "\r\nConnection: close\r\n\r\n" + rp.body;
            } else if (routes_.contains(path)) {
                auto [body, type] = routes_.value(path);
                resp = "HTTP/1.1 200 OK\r\nContent-Type: " + type + "\r\nContent-Length: " + QByteArray::number(body.size()) +
                       "\r\nConnection: close\r\n\r\n" + body;
            } else {
                resp = "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
            }
            s->write(resp);
            // Closes only after the pending bytes are written, so the reply is not cut short.
            s->disconnectFromHost();
        });
        connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
    }
}

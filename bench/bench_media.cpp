// The media library: the music window's load over 10,000 songs, and one page of
// eight thumbnails of the photo album at 1,000 photos with the pictures fetched
// from a loopback server; each against the bare statements (and fetches) that
// read the same rows. Goals: the load under 200 ms, the page under 500 ms.
#include "bench/bench_support.h"
#include "core/embedded_db.h"
#include "core/helpers.h"
#include "core/rows.h"
#include "core/session.h"
#include "core/settings.h"
#include "core/ui/form.h"
#include "core/ui/msgbox.h"
#include "core/ui/pause.h"
#include "media/music.h"
#include "media/photos.h"
#include "platform/ado/datagrid.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QSqlError>
#include <QSqlQuery>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>

namespace {

// At eight pictures a page, 1,000 photos make the 125 pages that the page formulas below count on.
// Changing kPhotos means changing them too.
constexpr int kSongs = 10000, kPhotos = 1000;
// Best time in milliseconds by name. A missing name reads as 0, which keep and main both take to
// mean not measured yet.
std::map<std::string, double> g_ms;
QTcpServer* g_server = nullptr;
// Filled once by startPictureServer and then shared by all replies.
QByteArray g_jpeg;

// A failed statement ends the program, since timings over a half-filled store would mean nothing.
void exec(QSqlQuery& q, const QString& s) {
    if (!q.exec(s)) qFatal("%s", qPrintable(s));
}

void populate() {
    QSqlDatabase db = core::session().MainConn.db();
    QSqlQuery q(db);
    // The queries share one connection, so this plain begin also covers the prepared inserts, up
    // to the commit at the end.
    exec(q, QStringLiteral("begin"));
    QSqlQuery m(db);
    m.prepare(QStringLiteral("insert into usermusic (id_key, t, musicname, musicurl, userid, do1, do2, addtime) values (?, 'music', ?, ?, ?, '金曲', '流行', ?)"));
    for (int i = 0; i < kSongs; ++i) {
        m.addBindValue(QStringLiteral("k%1").arg(i));
        m.addBindValue(QStringLiteral("歌曲%1.mp3").arg(i));
        m.addBindValue(QStringLiteral("music/%1.mp3").arg(i));
        // Songs whose number is divisible by 3 go to another user: 3,334 of them, leaving 6,666
        // for bench. The list of all songs and the user's own list thus differ in size.
        m.addBindValue(i % 3 ? QStringLiteral("bench") : QStringLiteral("other"));
        // Times lie one minute apart, so no two songs tie when sorted by addtime. Song 1441 gets
        // 2026-01-02 00:01:00.
        m.addBindValue(QDateTime(QDate(2026, 1, 1), QTime(0, 0)).addSecs(i * 60).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        if (!m.exec()) qFatal("song: %s", qPrintable(m.lastError().text()));
    }
    QSqlQuery p(db);
    p.prepare(QStringLiteral("insert into Product (ptype, BigClassName, DefaultPicUrl, title, username, userid, UpdateTime) values ('图片', '旅行', ?, ?, 'bench', 'bench', ?)"));
    for (int i = 0; i < kPhotos; ++i) {
        // A relative path; the reader puts the site address and a slash in front of it.
        p.addBindValue(QStringLiteral("pic/digi/%1_sml2.jpg").arg(i));
        p.addBindValue(QStringLiteral("照片%1").arg(i));
        p.addBindValue(QDateTime(QDate(2026, 1, 1), QTime(0, 0)).addSecs(i * 60).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        if (!p.exec()) qFatal("photo");
    }
    exec(q, QStringLiteral("insert into Class (Classid, LinkUrl) values (1381, 'http://127.0.0.1:9')"));
    exec(q, QStringLiteral("commit"));
}

// Every path answers with the same small picture.
void startPictureServer() {
    QImage img(160, 120, QImage::Format_RGB32);
    img.fill(Qt::darkCyan);
    // The buffer writes straight into g_jpeg, so the picture is complete before the server starts
    // to listen.
    QBuffer b(&g_jpeg);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "JPG");
    g_server = new QTcpServer;
    g_server->listen(QHostAddress::LocalHost, 0);
    QObject::connect(g_server, &QTcpServer::newConnection, [] {
        while (QTcpSocket* s = g_server->nextPendingConnection()) {
            QObject::connect(s, &QTcpSocket::readyRead, s, [s] {
                if (!s->readAll().contains("\r\n\r\n")) return;
                // The length comes from the encoded picture, and the connection is closed after
                // one reply.
                s->write("HTTP/1.1 200 OK\r\nContent-Type: image/jpeg\r\nContent-Length: " + QByteArray::number(g_jpeg.size()) +
                         "\r\nConnection: close\r\n\r\n" + g_jpeg);
                s->disconnectFromHost();
            });
            QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        }
    });
}

// Keeps the fastest run for the summary and hands the time to the library, in seconds as it
// expects. The benchmarks are registered with UseManualTime, so a pass that skipped this call
// would report no time.
void keep(benchmark::State& state, const char* name, double ms) {
    auto& best = g_ms[name];
    if (best == 0 || ms < best) best = ms;
    state.SetIterationTime(ms / 1000.0);
}

void musicLoad(benchmark::State& state) {
    for (auto _ : state) {
        // Closing the old window and draining its events happens before the stopwatch starts, so
        // each pass times the building of a new window and nothing of the old one.
        ui::unloadAllForms();
        QApplication::processEvents();
        QElapsedTimer t;
        t.start();
        media::music& w = ui::form<media::music>();
        keep(state, "music", t.nsecsElapsed() / 1e6);
        // Read after the time is taken, so counting the rows costs the measurement nothing.
        state.counters["rows"] = w.Adodc1->count();
    }
    ui::unloadAllForms();
}

// The bare statements: the two lists' counts and first screen, the top categories.
void musicBare(benchmark::State& state) {
    QSqlDatabase db = core::session().ServerConn.db();
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        int n = 0;
        // The first condition covers all songs, the second those of the signed-in user.
        for (const char* cond : {"t='music'", "t='music' and userid='bench'"}) {
            QSqlQuery c(db);
            c.exec(QStringLiteral("select count(*) from usermusic where ") + QString::fromLatin1(cond));
            c.next();
            n += c.value(0).toInt();
            QSqlQuery q(db);
            q.exec(QStringLiteral("select id, musicname, musicurl, userid, addtime, id_key from usermusic where ") + QString::fromLatin1(cond) +
                   QStringLiteral(" order by addtime desc, id desc limit 50"));
            while (q.next()) n += q.value(1).toString().size();
        }
        QSqlQuery d(db);
        d.exec(QStringLiteral("select musicname from usermusic where delf=0 and t='do1' order by addtime, id"));
        while (d.next()) ++n;
        benchmark::DoNotOptimize(n);
        keep(state, "music bare", t.nsecsElapsed() / 1e6);
    }
}

void thumbnailPage(benchmark::State& state) {
    // The window is built once outside the loop, so only filling a page is timed.
    media::myphoto& w = ui::form<media::myphoto>();
    int page = 1;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        w.mypic(page, QString());
        keep(state, "page", t.nsecsElapsed() / 1e6);
        // Jumps about the album instead of walking through it: 1, 8, 57, 25, 51. The remainder
        // plus 1 stays within 1 to 125, and thumbnailBare uses the same formula from the same
        // start, so both read the same pages.
        page = page * 7 % 125 + 1;
    }
    ui::unloadAllForms();
}

void thumbnailBare(benchmark::State& state) {
    QSqlDatabase db = core::session().MainConn.db();
    const QString site = core::session().SiteKeywords;
    int page = 1;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        QSqlQuery c(db);
        c.exec(QStringLiteral("select count(*) from Product where delf=0 and ptype='图片' and username='bench'"));
        c.next();
        QSqlQuery q(db);
        // Newest first, with the id to settle ties. Page 8 starts at offset 56.
        q.exec(QStringLiteral("select DefaultPicUrl from Product where delf=0 and ptype='图片' and username='bench' "
                              "order by UpdateTime desc, id desc limit 8 offset ") + QString::number((page - 1) * 8));
        // Counts the pictures that really arrived. The fetch belongs to the timed part, because
        // the window has to load the same eight pictures.
        int n = 0;
        while (q.next()) n += !core::LoadPictureFromUrl(site + QLatin1Char('/') + q.value(0).toString()).isNull();
        benchmark::DoNotOptimize(n);
        keep(state, "page bare", t.nsecsElapsed() / 1e6);
        page = page * 7 % 125 + 1;
    }
}

} // namespace

// Times come from keep, so fixed iteration counts are used; the two members of a pair get the same
// number of passes.
BENCHMARK(musicLoad)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(musicBare)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(thumbnailPage)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(thumbnailBare)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    bench::App app(argc, argv);
    if (!bench::openSignedIn(app.dir, QStringLiteral("bench"))) return 1;
    populate();
    startPictureServer();
    core::Session& s = core::session();
    // Set only now because the server's port is not known until it listens. Both benchmarks of the
    // thumbnail page depend on this address.
    s.SiteKeywords = s.SiteRemai = QStringLiteral("http://127.0.0.1:%1").arg(g_server->serverPort());

    bench::run(argc, argv);
    // Both ratios divide by a bare time. If a filter left either bare run out, neither line is
    // printed.
    if (g_ms["music bare"] > 0 && g_ms["page bare"] > 0) {
        bench::ratioLine(QStringLiteral("music window load, %1 songs").arg(kSongs), g_ms["music"], "the bare statements", g_ms["music bare"], 200);
        bench::ratioLine(QStringLiteral("thumbnail page of 8 at %1 photos (loopback pictures)").arg(kPhotos), g_ms["page"],
                         "the bare statements and fetches", g_ms["page bare"], 500);
    }
    return 0;
}

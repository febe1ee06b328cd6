// The automatic harvest over 200 heads on a loopback marketplace (order pages in
// GBK, served to the signed-in cookie), pauses at scale 0, against the bare head
// updates of the same orders (goal: under 100 ms of work per order).
#include "bench/bench_support.h"
#include "core/helpers.h"
#include "core/ui/form.h"
#include "marketplace/taobao.h"
#include "platform/net/http.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QPushButton>
#include <QStringEncoder>
#include <QTcpServer>
#include <QTcpSocket>
#include <QEventLoop>
#include <QTimer>

namespace {

constexpr int kHeads = 200;
// Carries the harvest time from the benchmark to the summary in main.
bench::Fastest g_best;

// Order pages for any number, to the signed-in cookie only.
class Marketplace {
public:
    // Port 0 lets the system pick a free port, so main can write the address into the settings
    // only after this constructor has run.
    Marketplace() {
        server_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
            // One newConnection signal can stand for several waiting connections, hence the loop
            // until none is left.
            while (QTcpSocket* s = server_.nextPendingConnection()) {
                QObject::connect(s, &QTcpSocket::readyRead, s, [s] {
                    // The request is only peeked at until the blank line that ends the headers has
                    // arrived. A request split over two packets thus stays in the socket and is
                    // seen whole on the next readyRead.
                    QByteArray req = s->peek(65536);
                    if (!req.contains("\r\n\r\n")) return;
                    s->readAll();
                    // The cookie decides the page: without sess=ok the caller gets a login page
                    // with no order data in it.
                    QByteArray body = req.contains("sess=ok")
                                          ? QStringEncoder("GBK").encode(QStringLiteral("<html><body><div>昵称：小王 真实姓名：王五</div>\r\n\r\n"
                                                                                        "<div>收货地址：甲，乙，丙 丁 运送方式：快递</div>\r\n"
                                                                                        "<p>买家留言：快点 我对购买流程有意见或建议</p></body></html>"))
                                          : QByteArray("<html>login</html>");
                    // Content-Length is taken from the encoded body. GBK uses two bytes for a
                    // Chinese character, so the character count would be too small and cut the
                    // page short.
                    s->write("HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=gb2312\r\nContent-Length: " + QByteArray::number(body.size()) +
                             "\r\nConnection: close\r\n\r\n" + body);
                    // Qt sends what is still buffered before it closes, so the reply is not lost.
                    // The socket then deletes itself through the disconnected signal.
                    s->disconnectFromHost();
                });
                QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }
    quint16 port() const { return server_.serverPort(); }

private:
    QTcpServer server_;
};

// Gives each run the same start: both tables emptied, then 200 heads in the state 销售开单. A
// harvested head has another worktype, so leftovers from an earlier run would spoil the final
// count.
void addHeads() {
    auto& c = core::session().ServerConn;
    c.Execute(QStringLiteral("delete from xinyu"));
    c.Execute(QStringLiteral("delete from gdtable"));
    ado::Transaction t(c);
    // Keys run from h0 to h199 and order numbers from 500000 to 500199. BM_BareHeadUpdates200
    // rebuilds the same keys to address its rows.
    for (int i = 0; i < kHeads; ++i)
        c.Execute(QStringLiteral("insert into xinyu (id_key, ischild, delf, worktype, zhangtao, xiangmu, taobaodanhao, shopscr, zippy) "
                                 "values (?, 0, 0, '销售开单', 'A', 'P', ?, '店铺A', '')"),
                  {QStringLiteral("h%1").arg(i), QString::number(500000 + i)});
    t.commit();
}

void BM_AutomaticHarvest200(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        addHeads();
        taobao& w = ui::form<taobao>();
        w.show();
        // The label is set by hand because no login takes place here; the server itself goes by
        // the cookie that main puts in the jar.
        w.dl->setText(QStringLiteral("已登录"));
        state.ResumeTiming();
        // Serves as stopwatch and as time limit: the wait below ends when wzbj shows 0 or after
        // 600,000 ms. It has to pump events, because the timer and the loopback server both run on
        // this thread.
        QElapsedTimer t;
        t.start();
        w.Command4->click();
        // A zero interval makes the timer fire as soon as the event loop gets to it, so waiting
        // between ticks does not enter the figure.
        w.Timer1->setInterval(0);
        while (w.wzbj->text() != QStringLiteral("0") && t.elapsed() < 600000) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        // Taken before the count query, so the check is not part of this time.
        g_best.keep("harvest", double(t.nsecsElapsed()) / 1e6);
        int done = core::session().ServerConn.Scalar(QStringLiteral("select count(*) from xinyu where worktype='销售开单-已采集'")).toInt();
        // A harvest that ran into the time limit or passed over a head must not count as a result,
        // so fewer than 200 finished heads fail the run.
        if (done != kHeads) state.SkipWithError("not every head harvested");
    }
}
BENCHMARK(BM_AutomaticHarvest200)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(2);

// The updates write fixed values in the same shape as a harvested order, with no page fetch or
// parsing. They run without a surrounding transaction, unlike the inserts in addHeads.
void BM_BareHeadUpdates200(benchmark::State& state) {
    auto& c = core::session().ServerConn;
    for (auto _ : state) {
        state.PauseTiming();
        addHeads();
        state.ResumeTiming();
        for (int i = 0; i < kHeads; ++i)
            c.Execute(QStringLiteral("update xinyu set pname=?, zippy=?, pcontent=?, worktype='销售开单-已采集', kehurealname=?, zip=? where id_key=?"),
                      {QStringLiteral("小王"), QStringLiteral("留言"), QStringLiteral("甲，乙，丙丁"), QStringLiteral("甲"), QStringLiteral("乙"),
                       QStringLiteral("h%1").arg(i)});
    }
}
BENCHMARK(BM_BareHeadUpdates200)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

} // namespace

int main(int argc, char** argv) {
    // Chromium reads these flags when the web engine starts, so they are set before the
    // application object exists. A value already in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS")) qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu");
    bench::App app(argc, argv);
    if (!bench::openStores(app.dir, bench::Server)) return 1;
    // Declared after app and before the run, so the server has an application to work in and
    // outlives the benchmarks.
    Marketplace market;
    auto& s = core::session();
    s.CurrentUserId = QStringLiteral("u1");
    s.CurrentAccountSet = QStringLiteral("A");
    s.CurrentProject = QStringLiteral("P");
    s.ServerConnStr2 = bench::connFor(QStringLiteral("server"));
    core::settings().setValue(QStringLiteral("market/MarketTradeHost"), QStringLiteral("127.0.0.1:%1").arg(market.port()));
    // The name and value give the text sess=ok that the server searches for. The domain carries no
    // port, since cookies are not bound to one.
    QNetworkCookie cookie("sess", "ok");
    cookie.setDomain(QStringLiteral("127.0.0.1"));
    cookie.setPath(QStringLiteral("/"));
    net::cookieJar().insertCookie(cookie);
    bench::Reporter rep;
    bench::run(argc, argv, &rep);
    const double harvest = g_best("harvest");
    std::printf("automatic harvest of %d heads: %.1f ms, %.2f ms per order (goal under 100 ms per order: %s)\n", kHeads, harvest,
                harvest / kHeads, bench::verdict(harvest > 0 && harvest / kHeads < 100));
    // The goal of 100 ms per order becomes 100 x 200 = 20,000 ms for the whole harvest.
    rep.goalLine(QStringLiteral("automatic harvest of 200 heads"), "BM_AutomaticHarvest200", "bare head updates", "BM_BareHeadUpdates200", 100.0 * kHeads);
    bench::printLoadAverage();
    // Windows are unloaded while the application and the loopback server still exist.
    ui::unloadAllForms();
    return 0;
}

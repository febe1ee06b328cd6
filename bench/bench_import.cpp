// The order import over 10,000 pending exchange rows of three lines each, the
// window's timer replaced by a loop (no pauses, no window events, no picture
// downloads), against bare inserts of the same order, line and customer rows
// with the same one transaction per order. Prints rows a second and the ratio.
#include "tests/orders/import/exchange_fixture.h"
#include "core/embedded_db.h"
#include "core/rows.h"
#include "core/settings.h"
#include "core/ui/pause.h"
#include "orders/import/exchange_import.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

int rowCount() {
    const int n = qEnvironmentVariableIntValue("BENCH_IMPORT_ROWS");
    return n > 0 ? n : 10000;
}

struct Stores {
    QTemporaryDir dir;
    ado::Connection shop, exchange;
    Stores() {
        const QString ini = dir.filePath(QStringLiteral("bench.ini"));
        QFile f(ini);
        f.open(QIODevice::WriteOnly);
        f.write(QStringLiteral("[database]\ndata_dir=%1\n[files]\nlocal_dir=%2\npicture_dir=%3\n[run]\npause_scale=0\n")
                    .arg(dir.filePath(QStringLiteral("data")), dir.filePath(QStringLiteral("local")), dir.filePath(QStringLiteral("pictures")))
                    .toUtf8());
        f.close();
        core::loadSettings(ini);
        ui::setPauseScale(0);
        core::createEmbeddedDatabases(false);
        auto conn = [](const QString& role) {
            return core::buildConnStr(QStringLiteral("127.0.0.1"), QStringLiteral("sa"), QStringLiteral("x"), core::databaseForRole(role));
        };
        shop.Open(conn(QStringLiteral("shop")));
        exchange.Open(conn(QStringLiteral("exchange")));
        exchange_fixture::createShopTables(shop);
        shop.Execute(QStringLiteral("insert into G_Cfg_ShopList (ShopID, ShopName) values (1, '旗舰店')"));
        shop.Execute(QStringLiteral("insert into kd (id, ptype, nr) values (40, 1, '')"));
    }

    // n pending rows, three lines each; goods codes repeat over 300 goods.
    void fillExchange(int n) {
        ado::Transaction tx(exchange);
        const QDateTime t0(QDate(2026, 12, 1), QTime(8, 0));
        for (int i = 1; i <= n; ++i) {
            exchange.Execute(QStringLiteral("insert into shou (id, dr, [订单修改时间], [店铺ID], [物流订单号], [昵称], [姓名], [手机], [电话], "
                                            "[省], [城市], [区], [地址], [收货地址], [备注], [总金额], [旗标]) "
                                            "values (?, 0, ?, '旗舰店', ?, ?, ?, '13800000000', '', '浙江省', '杭州市', '西湖区', ?, ?, ?, 128, ?)"),
                             {i, t0.addSecs(i).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), QStringLiteral("T%1").arg(i),
                              QStringLiteral("nick%1").arg(i % 4000), QStringLiteral("收件人%1").arg(i), QStringLiteral("文三路%1号").arg(i),
                              QStringLiteral("浙江省杭州市西湖区文三路%1号").arg(i), QStringLiteral("请尽快发货"),
                              i % 50 == 0 ? QStringLiteral("绿旗") : QString()});
            for (int k = 0; k < 3; ++k) {
                const int g = (i * 3 + k) % 300;
                exchange.Execute(QStringLiteral("insert into Item (conno, [货品ID], [货号], [规格], [货品名称], [颜色], [尺码], [数量], [图片]) "
                                                "values (?, ?, ?, '', ?, ?, ?, ?, '')"),
                                 {i, QStringLiteral("G%1").arg(g), k == 2 ? QStringLiteral("K%1").arg(g) : QString(),
                                  QStringLiteral("货品%1").arg(g), QStringLiteral("颜色%1").arg((i + k) % 6),
                                  QStringLiteral("尺码%1").arg(k % 4), 1 + k});
            }
        }
        tx.commit();
    }
};

double g_importSeconds = 0, g_bareSeconds = 0;

void BM_Import(benchmark::State& state) {
    const int n = rowCount();
    for (auto _ : state) {
        state.PauseTiming();
        auto s = std::make_unique<Stores>();
        s->fillExchange(n);
        exchange::ImportTick tick(s->exchange, s->shop);
        tick.downloadPictures = false;
        state.ResumeTiming();
        QElapsedTimer t;
        t.start();
        int imported = 0;
        while (tick.run() != exchange::Outcome::NothingPending) ++imported;
        g_importSeconds = t.nsecsElapsed() / 1e9;
        state.PauseTiming();
        if (imported != n) state.SkipWithError("not every row was imported");
        s.reset();
        state.ResumeTiming();
    }
    state.counters["rows_per_second"] = benchmark::Counter(n / g_importSeconds);
}

// The same order, line and customer rows written straight, one transaction each.
void BM_BareInserts(benchmark::State& state) {
    const int n = rowCount();
    for (auto _ : state) {
        state.PauseTiming();
        auto s = std::make_unique<Stores>();
        state.ResumeTiming();
        QElapsedTimer t;
        t.start();
        const QString now = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        for (int i = 1; i <= n; ++i) {
            ado::Transaction tx(s->shop);
            s->shop.Execute(QStringLiteral("insert into G_Trade_TradeList (TradeID, TradeNO, TradeNO2, TradeNick, shopid, alltotal, tel, sndto, "
                                           "Province, City, Town, adr, TradeStatus, chargetype, accountid, WareHouseID, TradeType, PostID, "
                                           "PrintExpress, ptype, issd, CustomerID, RegTime, ispeihuo, customerremark) values "
                                           "(?, ?, ?, ?, 1, 128, '13800000000 ', ?, '浙江省', '杭州市', '西湖区', ?, 2, '担保交易', 1013, 1002, "
                                           "'零售业务', '', 0, '正常', '未发货', ?, ?, 0, '请尽快发货')"),
                            {i, QStringLiteral(" %1").arg(i), QStringLiteral("T%1").arg(i), QStringLiteral("nick%1").arg(i % 4000),
                             QStringLiteral("收件人%1").arg(i), QStringLiteral("文三路%1号").arg(i), i, now});
            for (int k = 0; k < 3; ++k)
                s->shop.Execute(QStringLiteral("insert into G_Trade_GoodsList (TradeID, SellCount, GoodsID, SpecID) values (?, ?, ?, ?)"),
                                {i, 1 + k, (i * 3 + k) % 300 + 1, k + 1});
            s->shop.Execute(QStringLiteral("insert into G_Customer_CustomerList (CustomerID, tel, CustomerName, NickName, Province, City, "
                                           "Town, adr) values (?, '13800000000 ', ?, ?, '浙江省', '杭州市', '西湖区', ?)"),
                            {i, QStringLiteral("收件人%1").arg(i), QStringLiteral("nick%1").arg(i % 4000),
                             QStringLiteral("浙江省杭州市西湖区文三路%1号").arg(i)});
            tx.commit();
        }
        g_bareSeconds = t.nsecsElapsed() / 1e9;
        state.PauseTiming();
        s.reset();
        state.ResumeTiming();
    }
    state.counters["rows_per_second"] = benchmark::Counter(n / g_bareSeconds);
}

BENCHMARK(BM_Import)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BareInserts)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_importSeconds > 0 && g_bareSeconds > 0)
        std::printf("import: %.0f rows/s, bare inserts: %.0f rows/s, import/bare time ratio: %.2fx (goal: within 5x)\n",
                    rowCount() / g_importSeconds, rowCount() / g_bareSeconds, g_importSeconds / g_bareSeconds);
    return 0;
}

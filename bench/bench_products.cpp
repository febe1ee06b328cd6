// The product catalogue at 100,000 products: a move of the product grid's current
// row (three stock sums, the product read, the category reads, the variant query
// and its row read; pictures come from a site that is not there, so the figure is
// the work apart from picture fetches), and a save of 10 colours × 10 sizes; each
// against the bare statements doing the same work on the same store. Goals: the
// row move under 50 ms, the save under 1 s.
#include "core/helpers.h"
#include "bench/bench_support.h"
#include "platform/ado/datagrid.h"
#include "products/product_save.h"
#include "products/progl.h"

#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <string>

namespace {

// Times two operations of the product code, a grid row move and a save with variants, each beside
// hand-written statements on the same ServerConn. Every benchmark starts with signIn, which opens
// and fills the store on the first call and returns at once afterwards, so any of them can also
// run alone. The two save benchmarks add rows in each iteration, so the table keeps growing while
// they run. main pairs the results by benchmark function name in the reporter, and those names
// must follow any renaming.
constexpr int kProducts = 100000;

void signIn() {
    auto& s = core::session();
    // The open connection is the mark that the store is filled. This is why main opens the stores
    // with NoConns: with ServerConn already open, signIn would return before inserting anything.
    if (s.ServerConn.IsOpen()) return;
    s.ServerConnStr = s.ServerConnStr2 = bench::connFor(QStringLiteral("server"));
    s.ServerConn.Open(s.ServerConnStr);
    s.UserRole = QStringLiteral("BOSS");
    s.NetLoggedIn = 1;
    s.SiteRemai = QStringLiteral("http://127.0.0.1:9");   // nothing listens: no picture
    // 100,000 parents over 20 categories, each tenth with two variants
    QSqlQuery q(s.ServerConn.db());
    // Class 15 is a child of 12; tenByTen names both numbers, so these rows have to stay in step
    // with it.
    q.exec(QStringLiteral("insert into Class (Classid, ParentID, ClassName, ys, cm) values (289,0,'root','',''),(12,289,'女装','',''),"
                          "(15,12,'裙子','红,黑','S,M'),(447,289,'包装','',''),(449,289,'其他','','')"));
    q.exec(QStringLiteral("begin"));
    // arg replaces the lowest-numbered marker, so %1 becomes the row count while i%50 and i%20
    // stay as SQL remainders. The case puts 5,000 products in 447, 5,000 in 449 and 90,000 in 12.
    q.exec(QStringLiteral(
        "with recursive n(i) as (select 1 union all select i+1 from n where i<%1) "
        "insert into bproduc (id_key, pid_key, ProdIdnum, ProdId, ProdName, prod2, ys, cm, Quantity, PriceOrigin, tejia, LarCode, haoping, "
        "Model, ImgPrev, downloadurl) select 'p'||i, '0', i, ''||i, '商品'||i, 'M'||i, '红', 'S', i%50, 10, '1', "
        "case i%20 when 0 then 447 when 1 then 449 else 12 end, 15, 'SC12', '/pic/digi/p'||i||'.jpg', 'http://127.0.0.1/' from n")
               .arg(kProducts));
    // Gives every tenth parent a variant numbered kProducts higher: p10 gets v10a with ProdIdnum
    // 100010. Its pid_key holds the parent's id_key, and rk2 = 1 is what the variant query below
    // filters on.
    q.exec(QStringLiteral("insert into bproduc (id_key, pid_key, ProdIdnum, ProdId, ProdName, prod2, ys, cm, Quantity, tejia, LarCode, "
                          "haoping, rk, rk2) select 'v'||ProdIdnum||'a', id_key, ProdIdnum+%1, '', ProdName||'a', prod2, '红', 'S', 1, '1', "
                          "LarCode, haoping, 0, 1 from bproduc where ProdIdnum%10=0 and pid_key='0'")
               .arg(kProducts));
    q.exec(QStringLiteral("commit"));
}

void BM_ProductRowMove(benchmark::State& state) {
    signIn();
    auto& w = ui::form<products::progl>();
    int row = 1;
    for (auto _ : state) {
        // Runs 2, 3, ... 500, 1, 2, so two iterations in a row never ask for the same position.
        row = row % 500 + 1;
        w.Adodc1->setAbsolutePosition(row);
    }
}
BENCHMARK(BM_ProductRowMove)->Unit(benchmark::kMillisecond)->Repetitions(3);

void BM_BareRowMoveStatements(benchmark::State& state) {
    signIn();
    auto& c = core::session().ServerConn;
    int row = 1;
    for (auto _ : state) {
        row = row % 500 + 1;
        // Multiples of ten are the parents that signIn gave a variant: row 2 asks for p20, whose
        // variant is v20a. The third statement thus has a variant to look for each time.
        const QString key = QStringLiteral("p") + QString::number(row * 10);
        // One pass over the parents yields all three sums; a case without else gives null, which
        // sum skips.
        benchmark::DoNotOptimize(c.Select(QStringLiteral(
            "select sum(case when LarCode<>447 and LarCode<>449 then Quantity end), sum(case when LarCode=447 then Quantity end), "
            "sum(case when LarCode=449 then Quantity end) from bproduc where delf=0 and tejia='1' and online=1 and pid_key='0'")));
        benchmark::DoNotOptimize(c.Select(QStringLiteral("select * from bproduc where id_key=?"), {key}));
        benchmark::DoNotOptimize(c.Select(QStringLiteral("select id_key,Quantity,ProdId,ProdName,tejia from bproduc where delf=0 and "
                                                         "tejia='1' and pid_key=? and rk2=1"),
                                          {key}));
    }
}
BENCHMARK(BM_BareRowMoveStatements)->Unit(benchmark::kMillisecond)->Repetitions(3);

products::ProductForm tenByTen() {
    products::ProductForm f;
    f.name = QStringLiteral("百色百码");
    f.maker = QStringLiteral("BM");
    QStringList colours, sizes;
    // The comma joins two appends into one loop body. The lists become 色0 to 色9 and 码0 to 码9,
    // which make 100 combinations.
    for (int i = 0; i < 10; ++i) colours << QStringLiteral("色%1").arg(i), sizes << QStringLiteral("码%1").arg(i);
    f.colours = colours.join(QLatin1Char(','));
    f.sizes = sizes.join(QLatin1Char(','));
    f.source = QStringLiteral("http://127.0.0.1/");
    f.price = QStringLiteral("12.5");
    f.category = QStringLiteral("女装(SC12)");
    f.subCategory = QStringLiteral("裙子(15)");
    f.goodsSource = QStringLiteral("自己现货");
    f.picture = QStringLiteral("/pic/digi/x_sml2.jpg");
    return f;
}

void BM_Save10x10(benchmark::State& state) {
    signIn();
    const products::ProductForm f = tenByTen();
    for (auto _ : state) benchmark::DoNotOptimize(products::saveNewProduct(core::session().ServerConn, f));
}
BENCHMARK(BM_Save10x10)->Unit(benchmark::kMillisecond)->Repetitions(3);

void BM_BareSave10x10(benchmark::State& state) {
    signIn();
    auto& c = core::session().ServerConn;
    for (auto _ : state) {
        // The parent and its 100 variants share one transaction, so an iteration pays for a single
        // commit.
        ado::Transaction t(c);
        const qint64 n = c.Scalar(QStringLiteral("select max(ProdIdnum) from bproduc")).toLongLong() + 1;
        const QString key = core::NewRecordKey();
        c.Execute(QStringLiteral("insert into bproduc (id_key,ProdIdnum,ProdId,ProdName,ys,cm,tejia) values (?,?,?,?,?,?,'1')"),
                  {key, n, QString::number(n), QStringLiteral("百色百码"), QStringLiteral("a"), QStringLiteral("b")});
        for (int i = 0; i < 100; ++i) {
            // Read again for each variant, because the row just inserted raised the maximum; the
            // open transaction sees its own rows. Right after signIn the highest number is 200000,
            // so the parent would take 200001 and the variants 200002 to 200101.
            const qint64 v = c.Scalar(QStringLiteral("select max(ProdIdnum) from bproduc")).toLongLong() + 1;
            c.Execute(QStringLiteral("insert into bproduc (id_key,pid_key,ProdIdnum,ProdId,ProdName,ys,cm,tejia,rk,rk2) values (?,?,?,?,?,?,?,'1',0,1)"),
                      {core::NewRecordKey(), key, v, QString::number(v), QStringLiteral("BM"), QStringLiteral("色"), QStringLiteral("码")});
        }
        t.commit();
    }
}
BENCHMARK(BM_BareSave10x10)->Unit(benchmark::kMillisecond)->Repetitions(3);

} // namespace

int main(int argc, char** argv) {
    // Has to be set before bench::App, as Chromium reads its flags when the web engine starts.
    // Flags the caller has already set are kept.
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS")) qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu");
    bench::App app(argc, argv);
    if (!bench::openStores(app.dir, bench::NoConns)) return 1;
    bench::Reporter rep;
    bench::run(argc, argv, &rep);
    rep.goalLineWithCpu(28, "product-grid row move", "BM_ProductRowMove", "BM_BareRowMoveStatements", 50);
    rep.goalLineWithCpu(28, "save of 10 x 10 variants", "BM_Save10x10", "BM_BareSave10x10", 1000);
    return 0;
}

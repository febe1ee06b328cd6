// The sales desk's merged purchase of the checked orders: 500 orders of one day
// with 3 lines each, against the bare updates that mark the same orders and
// lines purchased and note them (goal: under 2 s).
#include "bench/bench_support.h"
#include "core/helpers.h"
#include "store_orders/sales_desk/desk_ops.h"

namespace {

constexpr int kOrders = 500;
constexpr int kLines = 3;

// Entry i holds the head key of the order numbered N followed by i; the bare updates rely on that
// pairing when they use g_keys[i] and the number together.
QStringList g_keys;

// The session fields are set on every call, but the rows go in once per process: the library calls
// a benchmark function again for each repetition, and a second pass would insert the same keys and
// append them to g_keys again.
void signIn() {
    static bool done = false;
    auto& s = core::session();
    s.CurrentUserId = QStringLiteral("u1");
    s.CurrentAccountSet = QStringLiteral("A");
    s.CurrentProject = QStringLiteral("P");
    if (done) return;
    done = true;
    auto& c = s.ServerConn;
    ado::Transaction t(c);
    for (int p = 0; p < 50; ++p)
        c.Execute(QStringLiteral("insert into bproduc (id_key, ProdId, ProdName, PriceOrigin) values (?, ?, '货', ?)"),
                  {QStringLiteral("b%1").arg(p), QStringLiteral("P%1").arg(p), 5 + p});
    // Order 3 gets key 100003, number N3 and the goods list P3,P10; its lines hold P3, P4 and P5
    // under keys 1000030 to 1000032. The extra digit keeps line keys apart from the six-digit head
    // keys.
    for (int i = 0; i < kOrders; ++i) {
        const QString key = QString::number(100000 + i), number = QStringLiteral("N%1").arg(i);
        g_keys << key;
        c.Execute(QStringLiteral("insert into xinyu (id_key, ischild, worktype, atype, zhangtao, xiangmu, taobaodanhao, pname, pro2, SC, js_sd) "
                                 "values (?, 0, '今天要发货的客户', '门店客户', 'A', 'P', ?, ?, ?, 'SC12', 100)"),
                  {key, number, QStringLiteral("nick%1").arg(i % 200), QStringLiteral("P%1,P%2").arg(i % 50).arg((i + 7) % 50)});
        for (int l = 0; l < kLines; ++l)
            c.Execute(QStringLiteral("insert into xinyu (id_key, ischild, worktype, atype, atype2, zhangtao, xiangmu, taobaodanhao, email, jss) "
                                     "values (?, 1, '产品购买清单', '门店客户', '下单完成,待发货', 'A', 'P', ?, ?, 1)"),
                      {QStringLiteral("%1%2").arg(key).arg(l), number, QStringLiteral("P%1").arg((i + l) % 50)});
    }
    // The rows must be committed before the benchmarks start, so that their own transactions begin
    // on finished data.
    t.commit();
}

// Back to unmerged orders, without what a merge added.
void unmerge() {
    auto& c = core::session().ServerConn;
    c.Execute(QStringLiteral("update xinyu set okmoney=0, moneyuser='无数据' where ischild=0 and worktype='今天要发货的客户'"));
    // The seed sets no pid_key and uses other worktypes, which is what keeps its heads and lines
    // out of this delete.
    c.Execute(QStringLiteral("delete from xinyu where worktype='发货清单' or pid_key is not null"));
    c.Execute(QStringLiteral("delete from pricetable"));
    c.Execute(QStringLiteral("delete from pstable"));
    c.Execute(QStringLiteral("delete from gdtable"));
}

void BM_MergeChecked500(benchmark::State& state) {
    signIn();
    const sales_desk::MergeInput in{QStringLiteral("广州"), QStringLiteral("小王"), sales_desk::Way::DropShip, QStringLiteral("ID设定")};
    for (auto _ : state) {
        // The clean-up runs off the clock. Without it the second and third repetitions would meet
        // orders that the previous one had already merged.
        state.PauseTiming();
        unmerge();
        state.ResumeTiming();
        // The returned count must equal 500; a partial merge flags the run with an error.
        if (sales_desk::mergeChecked(g_keys, in) != kOrders) state.SkipWithError("not every order merged");
    }
}
BENCHMARK(BM_MergeChecked500)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

void BM_BareMergeUpdates500(benchmark::State& state) {
    signIn();
    auto& c = core::session().ServerConn;
    for (auto _ : state) {
        state.PauseTiming();
        unmerge();
        state.ResumeTiming();
        // One transaction spans the 1,500 statements, three per order, so the figure holds one
        // commit and not one per statement.
        ado::Transaction t(c);
        const QString stamp = core::nowStamp();
        for (int i = 0; i < kOrders; ++i) {
            c.Execute(QStringLiteral("update xinyu set updatetime=?, okmoney=1, iscg='已采购', tel='广州', cgname='小王', moneyuser='B' where id_key=?"),
                      {stamp, g_keys[i]});
            // Equality on the order number reaches the three lines of this order alone: N1 does
            // not touch N10.
            c.Execute(QStringLiteral("update xinyu set okmoney=1, iscg='已采购', price=5 where ischild=1 and taobaodanhao=? and zhangtao='A' and xiangmu='P'"),
                      {QStringLiteral("N%1").arg(i)});
            c.Execute(QStringLiteral("insert into gdtable (id_key, userid, gdtxt, gdtype, pid_key) values (?, 'u1', '合并采购', ':u1', ?)"),
                      {core::NewRecordKey(), g_keys[i]});
        }
        t.commit();
    }
}
BENCHMARK(BM_BareMergeUpdates500)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

} // namespace

int main(int argc, char** argv) {
    return bench::runWithGoals(argc, argv, bench::Server, [](bench::Reporter& rep) {
        // Both benchmark names must match their function names exactly, because the reporter files
        // its times under those.
        rep.goalLine(QStringLiteral("merged purchase of 500 orders x 3 lines"), "BM_MergeChecked500", "bare updates", "BM_BareMergeUpdates500", 2000);
    });
}

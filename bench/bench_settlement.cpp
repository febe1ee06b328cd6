// The settlement desk at 200,000 store-order rows (heads and lines over two
// years, two account sets): its load (the four state counts and today's orders
// to ship) and one state list, each against the bare statements (goal: under 1 s).
#include "bench/bench_support.h"
#include "core/ui/treekeys.h"
#include "store_orders/settlement/cg_js.h"
#include "store_orders/settlement/settlement_rules.h"

#include <QDate>
#include <sqlite3.h>

namespace {

constexpr int kRows = 200000;

// Sets the session on each call and writes the rows on the first one only. All four benchmarks
// start here, and the library may call each of them several times while it looks for an iteration
// count.
void fill() {
    auto& s = core::session();
    s.CurrentUserId = QStringLiteral("u1");
    s.CurrentAccountSet = QStringLiteral("A");
    s.CurrentProject = QStringLiteral("P");
    static bool done = false;
    if (done) return;
    done = true;
    sqlite3* db = nullptr;
    // A second connection beside the session's own, opened on the server store's file; the path
    // comes from the settings, so the stores must be set up first.
    sqlite3_open(bench::storeFile(QStringLiteral("server")).c_str(), &db);
    // One statement derives each row from its number i, and the first matching case wins. Row 22
    // is a head, 退货的客户 through i%11, in account set A, 未到款 through i%20=2 and 22 days old; row 77
    // matches both 7 and 11 and becomes 换货的客户.
    const std::string sql =
        "with recursive n(i) as (select 1 union all select i+1 from n where i<" + std::to_string(kRows) +
        ") insert into xinyu (id_key, ischild, worktype, atype, zhangtao, xiangmu, taobaodanhao, shopscr, js_wd, js_sd, addtime) "
        "select 'k'||i, case when i%3=0 then 1 else 0 end, "
        "case when i%3=0 then '产品购买清单' when i%7=0 then '换货的客户' when i%11=0 then '退货的客户' else '今天要发货的客户' end, "
        "'门店客户', case when i%10=5 then 'B' else 'A' end, 'P', 'N'||i, '网店', "
        "case i%20 when 0 then '已到款' when 1 then '结算中' when 2 then '未到款' when 4 then '未到款' else '已结清' end, 100, "
        "datetime('now','localtime','-'||(i%700)||' days') from n";
    sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    // Gathers the table statistics that SQLite's planner uses to choose between indexes.
    sqlite3_exec(db, "analyze", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// Fills before it asks for the window, so that whatever the window reads while it is built finds
// the session and the rows in place.
settlement::cg_js& desk() {
    fill();
    return ui::form<settlement::cg_js>();
}

void BM_DeskLoad(benchmark::State& state) {
    settlement::cg_js& w = desk();
    for (auto _ : state) {
        w.tree2();
        benchmark::DoNotOptimize(w.addXX());
    }
}
BENCHMARK(BM_DeskLoad)->Unit(benchmark::kMillisecond)->MinTime(0.5);

void BM_StateList(benchmark::State& state) {
    settlement::cg_js& w = desk();
    // Looked up once, off the clock. This needs a node m1 with at least two children, and the item
    // has to survive the clicks, since each iteration selects it again.
    QTreeWidgetItem* paid = ui::findNode(w.TreeView1, QStringLiteral("m1"))->child(1);
    int n = 0;
    for (auto _ : state) {
        // The click handler takes no argument, so the node has to be made current before the call.
        w.TreeView1->setCurrentItem(paid);
        w.TreeView1_NodeClick();
        n = w.tjs->text().toInt();
    }
    // Prints the row count beside the time, so a list that came back empty shows up at once.
    state.counters["rows"] = n;
}
BENCHMARK(BM_StateList)->Unit(benchmark::kMillisecond)->MinTime(0.5);

// Matches the account set and project that fill gives the session. It starts with "and", so it can
// only follow another condition, while kTree ends in "and" and needs one after it.
const std::string kScope = " and zhangtao='A' and xiangmu='P'";
const std::string kTree = "select count(*) from xinyu where delf=0 and atype='门店客户' and addtime>='2010-11-03' and "
                          "worktype in ('今天要发货的客户','换货的客户') and ";
const std::string kCols = "select shopscr, taobaodanhao, id_key, js_wd, js_sd, js_jj, js_fc, js_js1, addtime from xinyu where ";

void BM_BareDeskLoad(benchmark::State& state) {
    fill();
    const QDate d = QDate::currentDate();
    // The day is a half-open range of text: '2024-05-01 08:00:00' sorts after '2024-05-01' and
    // before '2024-05-02', so times need no cutting off.
    const std::string today = d.toString(QStringLiteral("yyyy-MM-dd")).toStdString(), tomorrow = d.addDays(1).toString(QStringLiteral("yyyy-MM-dd")).toStdString();
    // The first count also takes an empty or null js_wd as 未到款; the other three compare with one
    // exact state.
    const std::string c1 = kTree + "(js_wd in ('未到款','') or js_wd is null)" + kScope, c2 = kTree + "js_wd='已到款'" + kScope,
                      c3 = kTree + "js_wd='结算中'" + kScope, c4 = kTree + "js_wd='已结清'" + kScope,
                      list = kCols + "delf=0 and worktype='今天要发货的客户' and ghstk=0 and pday<6" + kScope + " and atype='门店客户' and addtime>='" + today +
                             "' and addtime<'" + tomorrow + "' order by addtime desc";
    // The c_str pointers stay valid because the strings are locals that outlive this call.
    bench::bareStatements(state, bench::storeFile(QStringLiteral("server")), {c1.c_str(), c2.c_str(), c3.c_str(), c4.c_str(), list.c_str()});
}
BENCHMARK(BM_BareDeskLoad)->Unit(benchmark::kMillisecond)->MinTime(0.5);

void BM_BareStateList(benchmark::State& state) {
    fill();
    const std::string list = kCols + "delf=0 and atype='门店客户' and addtime>='2010-11-03' and worktype in ('今天要发货的客户','换货的客户') and js_wd='已到款'" +
                             kScope + " order by addtime desc";
    bench::bareStatements(state, bench::storeFile(QStringLiteral("server")), {list.c_str()});
}
BENCHMARK(BM_BareStateList)->Unit(benchmark::kMillisecond)->MinTime(0.5);

} // namespace

int main(int argc, char** argv) {
    return bench::runWithGoals(argc, argv, bench::Server, [](bench::Reporter& rep) {
        rep.goalLine(QStringLiteral("settlement desk load (4 state counts + today's list) at 200,000 rows"), "BM_DeskLoad", "bare statements",
                     "BM_BareDeskLoad", 1000);
        rep.goalLine(QStringLiteral("settlement state list 已到款 at 200,000 rows"), "BM_StateList", "bare statement", "BM_BareStateList", 1000);
    });
}

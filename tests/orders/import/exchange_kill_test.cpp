// The import (exchange row to shop order, then the row's mark) and the waybill
// upload (exchange row first, then the shop order's state) killed after any of
// their commits in a child process: the next run finishes them, nothing twice.
#include "exchange_support.h"
#include "orders/import/exchange_import.h"
#include "orders/import/waybill_upload.h"
#include "support/kill_harness.h"

namespace {

using kill_harness::End;

const bool g_actions = [] {
    kill_harness::registerAction(QStringLiteral("exchange.import"), [](const auto& arm) {
        exchange::ImportTick tick(core::session().ExchangeConn, core::session().ShopConn);
        tick.downloadPictures = false;
        arm();
        while (tick.run() != exchange::Outcome::NothingPending) {
        }
    });
    kill_harness::registerAction(QStringLiteral("exchange.upload"), [](const auto& arm) {
        arm();
        exchange::uploadWaybills(core::session().ShopConn, core::session().ExchangeConn2);
    });
    return true;
}();

class ExchangeKillTest : public kill_harness::Fixture<ExchangeTest> {
protected:
    // Runs `action` killed after each of its commits in turn; `check` sees the
    // stores after the kill (`stopped`) and after the next run (or the whole run).
    void eachKill(const QString& action, const std::function<void()>& nextRun, const std::function<void(bool stopped)>& check) {
        closeAll();
        const kill_harness::StoreSnapshot snap(data());
        for (int n = 1;; ++n) {
            SCOPED_TRACE(testing::Message() << "killed after commit " << n);
            snap.restore();
            const kill_harness::ChildRun run = kill_harness::runChild(action, ini(), n);
            ASSERT_NE(run.end, End::Failed) << run.output.toStdString();
            connectSession();
            if (run.end == End::Stopped) {
                check(true);
                nextRun();
            }
            check(false);
            closeAll();
            if (run.end == End::Finished) return;
        }
    }
};

TEST_F(ExchangeKillTest, an_import_killed_after_any_commit_imports_each_order_once) {
    shou(1, "2026-12-01 09:00:00", "N1", "b1");
    item(1, "g1", "A-1", "红色M", "红色", "M", 2);
    shou(2, "2026-12-01 09:01:00", "N2", "b2");
    item(2, "g2", "B-2", "蓝色L", "蓝色", "L", 1);
    auto orders = [this](const char* no) {
        return count(shop, QStringLiteral("select count(*) from G_Trade_TradeList where TradeNO2='%1'").arg(QString::fromLatin1(no)));
    };
    eachKill(
        QStringLiteral("exchange.import"),
        [] {
            exchange::ImportTick tick(core::session().ExchangeConn, core::session().ShopConn);
            tick.downloadPictures = false;
            while (tick.run() != exchange::Outcome::NothingPending) {
            }
        },
        [&](bool stopped) {
            // a row marked handled always has its order; after the next run, both, once
            for (int id : {1, 2}) {
                const char* no = id == 1 ? "N1" : "N2";
                if (count(exch, QStringLiteral("select dr from shou where id=%1").arg(id)) == 1) { EXPECT_EQ(orders(no), 1) << no; }
                EXPECT_LE(orders(no), 1) << no;
                if (!stopped) { EXPECT_EQ(orders(no), 1) << no; }
            }
            if (!stopped) {
                EXPECT_EQ(count(exch, QStringLiteral("select count(*) from shou where dr=0")), 0);
                EXPECT_EQ(count(shop, QStringLiteral("select count(*) from G_Trade_GoodsList")), 2);
            }
        });
}

TEST_F(ExchangeKillTest, an_upload_killed_after_any_commit_marks_each_row_and_ships_each_order) {
    exec(shop, "insert into G_Cfg_LogisticList (LogisticID, Name) values (1001, '中通快递')");
    for (int id : {1, 2}) {
        exec(shop, QStringLiteral("insert into G_Trade_TradeList (TradeID, TradeNO2, TradeStatus, ptype, issd, PostID, LogisticID, printpos, "
                                  "PrintExpress, bstockout) values (%1, 'N%1', 5, '正常', '未发货', 'YT0%1', 1001, %1, 7, 1)")
                       .arg(id));
        shou(id, "2026-12-01 09:00:00", QStringLiteral("N%1").arg(id), "b");
    }
    eachKill(
        QStringLiteral("exchange.upload"), [] { exchange::uploadWaybills(core::session().ShopConn, core::session().ExchangeConn2); },
        [&](bool stopped) {
            for (int id : {1, 2}) {
                const bool shipped = count(shop, QStringLiteral("select TradeStatus from G_Trade_TradeList where TradeID=%1").arg(id)) == 11;
                const QString row =
                    text(exch, QStringLiteral("select CK||'|'||[快件类型]||'|'||[快件号] from shou where id=%1").arg(id));
                // an order shipped always has its row marked
                if (shipped || !stopped) { EXPECT_EQ(row, QStringLiteral("1|中通快递|YT0%1").arg(id)) << id; }
                if (!stopped) { EXPECT_TRUE(shipped) << id; }
            }
        });
}

} // namespace

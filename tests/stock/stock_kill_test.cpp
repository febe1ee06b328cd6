// Stock actions that write the server and the shop database, killed after each
// of their commits in a child process: what the kill leaves never refuses the
// redo, and the next opening or click makes the booking whole, once.
#include "stock_fixture.h"
#include "core/unfinished.h"
#include "stock/bill_form.h"
#include "stock/bill_view.h"
#include "stock/stock_record.h"
#include "support/kill_harness.h"

namespace {

using kill_harness::End;
using stock::Booker;
using stock::Outcome;

const bool g_actions = [] {
    kill_harness::registerAction(QStringLiteral("stock.confirm"), [](const auto& arm) {
        core::Session& s = core::session();
        arm();
        stock::confirmBill(s.ServerConn, s.ShopConn, 7, Booker::Warehouse, QStringLiteral("采购入库开单"), QStringLiteral("20261201"),
                           QStringLiteral("u1"));
    });
    // "提交" of three lines (two typed, one pulled by a courier scan) in cg_add, of
    // a kind with log rows and of the report kind without them
    for (const auto& [action, kind] : {std::pair{"stock.submit", "采购入库开单"}, std::pair{"stock.submit.nolog", "采购报货单开单 "}}) {
        kill_harness::registerAction(QString::fromUtf8(action), [kind = kind](const auto& arm) {
            auto& w = ui::form<stock::cg_add>();
            for (auto [goods, variant, n] : {std::tuple{"A001", "白色L／12", "3"}, std::tuple{"B002", "", "2"}}) {
                w.goods->Text11->setText(QString::fromUtf8(goods));
                if (*variant) w.goods->Combo3->setEditText(QString::fromUtf8(variant));
                w.goods->Combo4->setEditText(QString::fromUtf8(n));
                w.goods->Command4->click();
            }
            w.cg(QStringLiteral("SF1"));
            w.ly->setEditText(QString::fromUtf8(kind));
            w.Text5->setText(QStringLiteral("NO-1"));
            arm();
            w.Command2->click();
        });
    }
    return true;
}();

class StockKillTest : public kill_harness::Fixture<StockTest> {
protected:
    int openBookings() { return count(shop, QStringLiteral("select count(*) from kc_booking where done=0")); }
    QVariant received(qint64 variantKey) {
        return value(server, QStringLiteral("select rkcount from G_Trade_GoodsList where TradeID=7 and SpecID=%1").arg(variantKey));
    }
    // Bill 7 booked once: 10 - 2 not arrived of variant 11 (stock 5), 3 of 21.
    void expectBookedOnce() {
        EXPECT_EQ(kind(7), "采购入库开单->已入库");
        EXPECT_EQ(received(11).toInt(), 8);
        EXPECT_EQ(received(21).toInt(), 3);
        EXPECT_EQ(kc(11).toInt(), 13);
        EXPECT_EQ(kc(21).toInt(), 3);
        EXPECT_EQ(logs(), (QStringList{"[采购入库开单]20261201|11|8|A001|黑色M|采购入库开单=> 入库操作！|u1",
                                       "[采购入库开单]20261201|21|3|B002|红色S|采购入库开单=> 入库操作！|u1"}));
        EXPECT_EQ(openBookings(), 0);
    }
    void expectUnbooked() {
        EXPECT_EQ(kind(7), "采购入库开单");
        EXPECT_TRUE(received(11).isNull());
        EXPECT_EQ(kc(11).toInt(), 5);
        EXPECT_EQ(kc(21).toInt(), 0);
        EXPECT_EQ(logRows(), 0);
        EXPECT_EQ(openBookings(), 0);
    }
};

TEST_F(StockKillTest, a_confirmation_killed_after_any_commit_is_finished_once_by_the_next_opening_or_click) {
    bill(7, "采购入库开单", {{11, 10, 2}, {21, 3, -1}});
    exec(shop, QStringLiteral("update G_Goods_GoodsSpec set kc=5 where SpecID=11"));
    closeAll();
    const kill_harness::StoreSnapshot snap(data());
    enum class Next { SignIn, BillWindow, Click };
    for (Next next : {Next::SignIn, Next::BillWindow, Next::Click}) {
        int n = 1;
        for (;; ++n) {
            SCOPED_TRACE(testing::Message() << "next run " << int(next) << ", killed after commit " << n);
            snap.restore();
            const kill_harness::ChildRun run = kill_harness::runChild(QStringLiteral("stock.confirm"), ini(), n);
            signIn({});
            if (run.end == End::Finished) {
                expectBookedOnce();
                closeAll();
                break;
            }
            ASSERT_EQ(run.end, End::Stopped) << run.output.toStdString();
            // what the kill left: the server's mark never without the stock it stands for
            if (kind(7) != "采购入库开单") {
                EXPECT_EQ(kc(11).toInt(), 13);
                EXPECT_EQ(logRows(), 2);
            }
            switch (next) {
            case Next::SignIn: EXPECT_TRUE(core::finishUnfinishedWork(core::session()).isEmpty()); break;
            case Next::BillWindow: {
                core::session().SelectedRecordId = QStringLiteral("7");
                auto& w = ui::form<stock::cg_show>();
                EXPECT_EQ(w.ly->currentText(), "采购入库开单->已入库");
                EXPECT_FALSE(w.Command2->isEnabled());
                break;
            }
            case Next::Click: {
                const Outcome o = stock::confirmBill(core::session().ServerConn, core::session().ShopConn, 7, Booker::Warehouse,
                                                     QStringLiteral("采购入库开单"), QStringLiteral("20261201"), QStringLiteral("u1"))
                                      .outcome;
                EXPECT_TRUE(o == Outcome::Booked || o == Outcome::AlreadyConfirmed);
                break;
            }
            }
            expectBookedOnce();
            // and a further click books nothing
            EXPECT_EQ(stock::confirmBill(core::session().ServerConn, core::session().ShopConn, 7, Booker::PurchaseView,
                                         QStringLiteral("采购入库开单"), QStringLiteral("20261201"), QStringLiteral("u1"))
                          .outcome,
                      Outcome::AlreadyConfirmed);
            expectBookedOnce();
            closeAll();
        }
        EXPECT_EQ(n, 4);   // the shop's booking, the server's mark, the booking done
    }
}

// Killed after the shop's booking, the bill is then taken elsewhere (the outside
// ERP, another account set) or deleted: the next opening takes the stock back.
TEST_F(StockKillTest, a_booking_whose_bill_was_taken_meanwhile_is_taken_back) {
    bill(7, "采购入库开单", {{11, 10, 2}, {21, 3, -1}});
    exec(shop, QStringLiteral("update G_Goods_GoodsSpec set kc=5 where SpecID=11"));
    closeAll();
    const kill_harness::StoreSnapshot snap(data());
    for (const char* meanwhile : {"update G_Trade_TradeList set ptype='采购单开单->已入库' where TradeID=7",
                                  "delete from G_Trade_TradeList where TradeID=7"}) {
        SCOPED_TRACE(meanwhile);
        snap.restore();
        ASSERT_EQ(kill_harness::runChild(QStringLiteral("stock.confirm"), ini(), 1).end, End::Stopped);
        signIn({});
        EXPECT_EQ(kc(11).toInt(), 13);
        exec(server, QString::fromUtf8(meanwhile));
        stock::finishBooking(core::session().ServerConn, core::session().ShopConn, 7);
        EXPECT_EQ(kc(11).toInt(), 5);
        EXPECT_EQ(kc(21).toInt(), 0);
        EXPECT_EQ(logRows(), 0);
        EXPECT_EQ(openBookings(), 0);
        closeAll();
    }
    // with nothing in between, the same state is finished instead
    snap.restore();
    ASSERT_EQ(kill_harness::runChild(QStringLiteral("stock.confirm"), ini(), 1).end, End::Stopped);
    signIn({});
    stock::finishBooking(core::session().ServerConn, core::session().ShopConn, 7);
    expectBookedOnce();
}

// A confirmation whose server side cannot be written takes its shop side back
// and says so; the bill can be booked later.
TEST_F(StockKillTest, a_server_that_refuses_the_mark_leaves_the_bill_unbooked) {
    bill(7, "采购入库开单", {{11, 10, 2}, {21, 3, -1}});
    exec(shop, QStringLiteral("update G_Goods_GoodsSpec set kc=5 where SpecID=11"));
    execNative(server, QStringLiteral("create trigger refuse_mark before update of ptype on G_Trade_TradeList begin select raise(abort, 'refused'); end"));
    auto confirm = [] {
        return stock::confirmBill(core::session().ServerConn, core::session().ShopConn, 7, Booker::Warehouse, QStringLiteral("采购入库开单"),
                                  QStringLiteral("20261201"), QStringLiteral("u1"));
    };
    EXPECT_ANY_THROW(confirm());
    expectUnbooked();
    execNative(server, QStringLiteral("drop trigger refuse_mark"));
    EXPECT_EQ(confirm().outcome, Outcome::Booked);
    expectBookedOnce();
}

// The shop's record of a finished booking is no mark that refuses a redo: a bill
// set back to its unconfirmed kind elsewhere books again.
TEST_F(StockKillTest, a_bill_set_back_to_unconfirmed_elsewhere_books_again) {
    bill(7, "采购入库开单", {{11, 10, 2}, {21, 3, -1}});
    exec(shop, QStringLiteral("update G_Goods_GoodsSpec set kc=5 where SpecID=11"));
    auto confirm = [] {
        return stock::confirmBill(core::session().ServerConn, core::session().ShopConn, 7, Booker::Warehouse, QStringLiteral("采购入库开单"),
                                  QStringLiteral("20261201"), QStringLiteral("u1"))
            .outcome;
    };
    EXPECT_EQ(confirm(), Outcome::Booked);
    EXPECT_EQ(confirm(), Outcome::AlreadyConfirmed);
    exec(server, QStringLiteral("update G_Trade_TradeList set ptype='采购入库开单' where TradeID=7"));
    exec(server, QStringLiteral("update G_Trade_GoodsList set rkcount=null where TradeID=7"));
    EXPECT_EQ(confirm(), Outcome::Booked);
    EXPECT_EQ(kind(7), "采购入库开单->已入库");
    EXPECT_EQ(kc(11).toInt(), 21);
    EXPECT_EQ(kc(21).toInt(), 6);
    EXPECT_EQ(logRows(), 4);
    EXPECT_EQ(openBookings(), 0);
}

// Every line of the server as "bill|variant|count", sorted.
QStringList serverLines(ado::Connection& server) {
    QStringList out;
    for (const QVariantList& r : server.Select(QStringLiteral("select TradeID, SpecID, SellCount from G_Trade_GoodsList")).rows)
        out << QStringLiteral("%1|%2|%3").arg(r.value(0).toString(), r.value(1).toString(), r.value(2).toString());
    out.sort();
    return out;
}
std::string joined(const QStringList& l) { return l.join(QStringLiteral(", ")).toStdString(); }

// "提交" killed after any commit, then the next sign-in or the bill window: the
// whole bill (header, its three lines, the log rows of its kind) or nothing of
// it. Nothing means no line left under a number without header; the lines of
// other bills, of another program's window under the same number and of a
// window open here stay.
TEST_F(StockKillTest, a_submit_killed_after_any_commit_ends_with_the_whole_bill_or_nothing_of_it) {
    bill(7, "采购入库开单", {{11, 10, -1}});
    // another program's window scanning under the number the bill window takes (8):
    // "提交" stores under 9
    exec(server, QStringLiteral("insert into G_Trade_GoodsList (TradeID, GoodsID, SpecID, SellCount) values (8, 2, 21, 9)"));
    exec(shop, QStringLiteral("insert into G_Trade_TradeList (TradeID, PostID) values (500, 'SF1')"));
    exec(shop, QStringLiteral("insert into G_Trade_GoodsList (TradeID, GoodsID, SpecID, SellCount) values (500, 1, 11, 4)"));
    closeAll();
    const kill_harness::StoreSnapshot snap(data());
    struct Case {
        const char* action;
        const char* stored;
        QStringList logs;
    };
    const Case cases[] = {
        {"stock.submit", "采购入库开单",
         {"[采购入库开单]NO-1|12|3|A001|白色L|采购入库开单|u1", "[采购入库开单]NO-1|21|2|B002|红色S|采购入库开单|u1",
          "[采购入库开单]NO-1|11|4|A001|黑色M|采购入库开单|u1"}},
        {"stock.submit.nolog", "采购报货单开单", {}},
    };
    const QStringList others{"7|11|10", "8|21|9"};
    const QStringList whole{"9|11|4", "9|12|3", "9|21|2"};
    for (const Case& c : cases) {
        int finishedAt = 0;
        for (int n = 1; finishedAt == 0; ++n) {
            ASSERT_LE(n, 10) << c.action << " never ended by itself";
            for (const bool bySignIn : {true, false}) {
                SCOPED_TRACE(testing::Message() << c.action << " killed after commit " << n << (bySignIn ? ", then sign-in" : ", then the bill window"));
                snap.restore();
                const kill_harness::ChildRun run = kill_harness::runChild(QString::fromUtf8(c.action), ini(), n);
                ASSERT_NE(run.end, End::Failed) << run.output.toStdString();
                const bool finished = run.end == End::Finished;
                if (finished) finishedAt = n;
                signIn({});
                ado::Connection& srv = core::session().ServerConn;
                const int headers = count(server, QStringLiteral("select count(*) from G_Trade_TradeList where TradeID=9"));
                // what the kill left: a header never without its lines
                if (headers == 1) {
                    QStringList kept = serverLines(srv);
                    for (const QString& l : whole) EXPECT_TRUE(kept.contains(l)) << l.toStdString();
                }
                // a bill window of this session scanning meanwhile
                auto& open = ui::form<stock::cg_add>();
                open.goods->Text11->setText(QStringLiteral("A001"));
                open.goods->Combo4->setEditText(QStringLiteral("1"));
                open.goods->Command4->click();
                const QString openLine = open.TradeID4->text() + QStringLiteral("|11|1");
                if (bySignIn) {
                    EXPECT_TRUE(core::finishUnfinishedWork(core::session()).isEmpty());
                } else {
                    core::session().SelectedRecordId = QStringLiteral("9");
                    ui::form<stock::cg_show>();
                }
                EXPECT_EQ(openBookings(), 0);
                EXPECT_EQ(count(shop, QStringLiteral("select count(*) from kc_booking_line")), 0);
                QStringList expected = others + QStringList{openLine};
                if (headers == 1) {
                    EXPECT_EQ(kind(9), c.stored);
                    EXPECT_EQ(logs(), c.logs);
                    expected += whole;
                } else {
                    EXPECT_EQ(logRows(), 0);
                }
                expected.sort();
                EXPECT_EQ(joined(serverLines(srv)), joined(expected));
                if (finished) { EXPECT_EQ(headers, 1); }
                closeAll();
            }
        }
        EXPECT_GE(finishedAt, 4) << c.action;   // the intent, the header, the log (or the intent's end)
    }
}

// An intent from a stop before the header removes only the lines it recorded,
// and of those none that a header holds by now; an intent that recorded none (an
// older run's) goes alone.
TEST_F(StockKillTest, an_unfinished_submit_removes_only_its_own_lines_that_no_header_holds) {
    const QList<qint64> stored = bill(7, "采购入库开单", {{11, 10, -1}});
    auto line = [this](qint64 bill, int variantKey) {
        exec(server, QStringLiteral("insert into G_Trade_GoodsList (TradeID, GoodsID, SpecID, SellCount) values (%1, %2, %3, 1)")
                         .arg(bill)
                         .arg(variantKey / 10)
                         .arg(variantKey));
        return value(server, QStringLiteral("select max(RecID) from G_Trade_GoodsList")).toLongLong();
    };
    const qint64 carried = line(8, 12), notCarried = line(8, 21);
    exec(shop, QStringLiteral("insert into kc_booking (TradeID, act, tokind, fhren, done) values (8, 'submit', '采购入库开单', 'u1', 0), "
                              "(20, 'submit', '采购入库开单', 'u1', 0)"));
    exec(shop, QStringLiteral("insert into kc_booking_line (TradeID, RecID) values (8, %1), (8, %2)").arg(carried).arg(stored[0]));
    EXPECT_TRUE(core::finishUnfinishedWork(core::session()).isEmpty());
    EXPECT_EQ(joined(serverLines(db(server))), "7|11|10, 8|21|1");
    EXPECT_EQ(value(server, QStringLiteral("select RecID from G_Trade_GoodsList where TradeID=8")).toLongLong(), notCarried);
    EXPECT_EQ(openBookings(), 0);
    EXPECT_EQ(count(shop, QStringLiteral("select count(*) from kc_booking_line")), 0);
    EXPECT_EQ(logRows(), 0);
}

} // namespace

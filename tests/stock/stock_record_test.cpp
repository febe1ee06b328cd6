/*
 * Calls the stock functions directly, without windows: bill numbering, confirming a bill, the pick
 * list and the texts that name and sum lines. A confirmation touches two databases: on the server
 * it marks the bill's kind and stores the received quantities, in the shop it changes the stock
 * and writes one log row per line. The tests therefore check both sides after a success, a refusal
 * and a failure.
 */
#include "stock_fixture.h"
#include "stock/stock_record.h"

namespace {

using stock::Booker;
using stock::Outcome;

class StockRecordTest : public StockTest {
protected:
    // Passes the kind as stored at this moment, so a second call hands over the already marked
    // kind. The blanks around the order number check that the log gets it trimmed.
    stock::Confirmation confirm(qint64 id, Booker b = Booker::Warehouse) {
        return stock::confirmBill(core::session().ServerConn, core::session().ShopConn, id, b, kind(id), QStringLiteral(" 20261201 "),
                                  QStringLiteral("u1"));
    }
};

TEST_F(StockRecordTest, bill_number_is_one_on_an_empty_table_then_largest_plus_one) {
    EXPECT_EQ(stock::nextBillId(core::session().ServerConn), 1);
    // A bill without lines is enough, so the next number comes from the header.
    bill(41, "采购入库开单", {});
    EXPECT_EQ(stock::nextBillId(core::session().ServerConn), 42);
}

TEST_F(StockRecordTest, confirmation_books_each_kind_by_its_rule) {
    struct Case {
        const char* kind;
        Booker booker;
        int count, missing;
        // Goes into the update statement as it is, so the text null sets a real SQL null.
        const char* stockBefore;   // "null" or a number
        Outcome outcome;
        QVariant stockAfter;
        const char* kindAfter;
        const char* logSuffix;   // nullptr: no log row
    };
    // The quantity is the count less what has not arrived, and null stock counts as 0: 10 - 2 = 8
    // on null gives 8. Stock-out kinds subtract and may go below zero, 1 - 3 = -2, while an
    // adjustment adds its signed count, 5 + (-2) = 3. The booker matters too: 采购单开单 is unknown to
    // the warehouse but booked by the purchase view, which also marks a 退货入库开单 as 采购单开单->已入库.
    const Case cases[] = {
        {"采购入库开单", Booker::Warehouse, 10, 2, "null", Outcome::Booked, 8, "采购入库开单->已入库", "=> 入库操作！"},
        {"采购报货单开单", Booker::Warehouse, 4, -1, "1", Outcome::Booked, 5, "采购报货单开单->已入库", "=> 入库操作！"},
        {"质量件出库开单", Booker::Warehouse, 3, -1, "1", Outcome::Booked, -2, "质量件出库开单->[已出]库", "=> 出库操作！"},
        {"库存调整开单", Booker::Warehouse, -2, -1, "5", Outcome::Booked, 3, "库存调整开单->已入库", "=> 入库操作！"},
        {"手写类型", Booker::Warehouse, 3, -1, "5", Outcome::UnknownKind, 5, "手写类型", nullptr},
        {"采购单开单", Booker::Warehouse, 3, -1, "5", Outcome::UnknownKind, 5, "采购单开单", nullptr},
        {"采购单开单", Booker::PurchaseView, 10, 2, "null", Outcome::Booked, 8, "采购单开单->已入库", "=> 入库操作！"},
        {"退货入库开单", Booker::PurchaseView, 2, -1, "1", Outcome::Booked, 3, "采购单开单->已入库", "=> 入库操作！"},
        {"质量件出库开单", Booker::PurchaseView, 3, -1, "5", Outcome::StockOut, 5, "质量件出库开单", nullptr},
        {"采购入库开单->已入库", Booker::PurchaseView, 3, -1, "5", Outcome::AlreadyConfirmed, 5, "采购入库开单->已入库", nullptr},
    };
    // Each case gets a bill of its own, but all share variant 11, so the stock and the log are
    // reset at the start of each round.
    qint64 id = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + (c.booker == Booker::Warehouse ? " cg_show" : " re"));
        exec(shop, QStringLiteral("delete from kcfh_log"));
        exec(shop, QStringLiteral("update G_Goods_GoodsSpec set kc=%1 where SpecID=11").arg(QString::fromUtf8(c.stockBefore)));
        const QList<qint64> recs = bill(++id, QString::fromUtf8(c.kind), {{11, c.count, c.missing}});
        const stock::Confirmation r = confirm(id, c.booker);
        EXPECT_EQ(r.outcome, c.outcome);
        EXPECT_EQ(kc(11).toLongLong(), c.stockAfter.toLongLong());
        EXPECT_EQ(kind(id), QString::fromUtf8(c.kindAfter));
        const QVariant received = value(server, QStringLiteral("select rkcount from G_Trade_GoodsList where RecID=%1").arg(recs[0]));
        // A case without a log suffix is a refusal, so neither a log row nor a received quantity
        // may exist.
        if (!c.logSuffix) {
            EXPECT_EQ(logRows(), 0);
            EXPECT_TRUE(received.isNull());
            continue;
        }
        // A missing of -1 was stored as null and takes nothing off: 4 stays 4, while 10 with 2
        // missing gives 8.
        const qint64 q = c.count - std::max(c.missing, 0);
        EXPECT_EQ(received.toLongLong(), q);
        ASSERT_EQ(logs().size(), 1);
        // The kind before booking appears twice, in the brackets and again before the suffix,
        // hence the repeated %1.
        EXPECT_EQ(logs()[0], QStringLiteral("[%1]20261201|11|%2|A001|黑色M|%1%3|u1").arg(QString::fromUtf8(c.kind)).arg(q).arg(QString::fromUtf8(c.logSuffix)));
    }
}

TEST_F(StockRecordTest, a_bill_is_booked_once_and_a_shop_failure_leaves_it_unconfirmed) {
    bill(7, "采购入库开单", {{11, 4, -1}, {21, 2, -1}});
    EXPECT_EQ(confirm(7).outcome, Outcome::Booked);
    // a second booking here or from another window books nothing
    EXPECT_EQ(confirm(7).outcome, Outcome::AlreadyConfirmed);
    // The mark sits on the bill, not on the window, so the other booker is refused as well.
    EXPECT_EQ(confirm(7, Booker::PurchaseView).outcome, Outcome::AlreadyConfirmed);
    EXPECT_EQ(kc(11).toInt(), 4);
    EXPECT_EQ(kc(21).toInt(), 2);
    EXPECT_EQ(logRows(), 2);

    // the shop side fails after the claim: the claim and the received quantities are undone
    bill(8, "采购入库开单", {{11, 5, 1}});
    // Without its log table the shop side cannot complete, which forces a failure in the middle of
    // a confirmation.
    execNative(shop, QStringLiteral("drop table kcfh_log"));
    EXPECT_ANY_THROW(confirm(8));
    EXPECT_EQ(kind(8), "采购入库开单");
    EXPECT_TRUE(value(server, QStringLiteral("select rkcount from G_Trade_GoodsList where TradeID=8")).isNull());
    // Still the 4 pieces of bill 7. Had the 5 - 1 = 4 of bill 8 been kept, this would be 8.
    EXPECT_EQ(kc(11).toInt(), 4);

    // a number naming no bill books nothing
    EXPECT_EQ(confirm(999).outcome, Outcome::NoBill);
}

TEST_F(StockRecordTest, log_rows_at_confirmation_name_missing_goods_with_no_value) {
    exec(shop, QStringLiteral("insert into G_Goods_GoodsList (GoodsID, GoodsNO) values (3, 'C003')"));
    exec(shop, QStringLiteral("insert into G_Goods_GoodsSpec (SpecID, GoodsID, SpecName) values (31, 3, '蓝色'), (91, 9, '孤儿')"));
    // The variant without a goods row stands between two that have one, so a number carried over
    // from the previous line would show up in the middle row.
    bill(9, "采购入库开单", {{11, 1, -1}, {91, 1, -1}, {31, 1, -1}});
    confirm(9);
    const QStringList l = logs();
    ASSERT_EQ(l.size(), 3);
    EXPECT_TRUE(l[0].contains("|A001|黑色M|"));
    EXPECT_TRUE(l[1].contains("|<null>|孤儿|")) << l[1];   // never the article number of the line before
    EXPECT_TRUE(l[2].contains("|C003|蓝色|"));
}

TEST_F(StockRecordTest, pick_list_counts_pending_lines_in_both_modes) {
    // variant: kc, jhkc, pending lines (unshipped), shipped lines
    exec(shop, QStringLiteral("insert into G_Goods_GoodsList (GoodsID, GoodsNO) values (3, 'C003'), (4, 'D004'), (5, 'E005')"));
    exec(shop, QStringLiteral("insert into G_Goods_GoodsSpec (SpecID, GoodsID, SpecName, kc, jhkc) values "
                              "(31, 3, 'k3', 3, 20), (41, 4, 'k5', 5, 20), (51, 5, 'planned', 12, 20), (52, 5, 'over', 25, 20), "
                              "(61, 5, 'nostock', null, 0), (71, 9, 'nogoods', 0, 0)"));
    // Each line is for 4 units and names goods 1 whatever the variant. The results show that lines
    // are counted, not units, by SpecID alone, and that the article number comes from the
    // variant's own goods.
    auto pending = [&](int variantKey, int lines, int flag = 0) {
        for (int i = 0; i < lines; ++i)
            exec(shop, QStringLiteral("insert into G_Trade_GoodsList (TradeID, GoodsID, SpecID, SellCount, fhflag) values (1, 1, %1, 4, %2)").arg(variantKey).arg(flag));
    };
    pending(31, 5);
    pending(31, 3, 1);   // shipped lines do not count
    // Five lines against a stock of 5 leave a shortage of exactly 0, which must not be listed.
    pending(41, 5);
    pending(51, 5);
    pending(52, 5);
    pending(61, 5);
    pending(71, 2);
    auto rows = [&] {
        QStringList out;
        for (const QVariantList& r : db(shop).Select(QStringLiteral("select hh, cm, ssum from kcphd order by id")).rows)
            out << r[0].toString() + QLatin1Char('/') + r[1].toString() + QLatin1Char('/') + r[2].toString();
        return out;
    };
    QList<qint64> skipped;
    // zero stock: 3 with 5 lines of 4 units → 2; 5 with 5 → none; NULL stock never listed
    EXPECT_EQ(stock::buildPickList(core::session().ShopConn, true, &skipped), 1);
    EXPECT_EQ(rows(), (QStringList{"C003/k3/2"}));
    // Variant 71 is short by 2, but its goods row is gone, so it is reported here and not listed.
    EXPECT_EQ(skipped, (QList<qint64>{71}));
    // planned stock: 12, 20, 5 → 13; 25, 20, 5 → none; the list is rebuilt, not appended
    stock::buildPickList(core::session().ShopConn, false, &skipped);
    // The amount is planned stock plus pending lines less stock: 20 + 5 - 3 = 22, 20 + 5 - 5 = 20
    // and 20 + 5 - 12 = 13. For 25 in stock it comes to 0, so that variant is left out.
    EXPECT_EQ(rows(), (QStringList{"C003/k3/22", "D004/k5/20", "E005/planned/13"}));
}

TEST_F(StockRecordTest, bill_lists_name_gone_rows_and_sum_per_goods) {
    // Hides the fixture's database name of the same spelling, because these functions take the
    // connection itself.
    ado::Connection& shop = core::session().ShopConn;
    // goods 9 is gone, variant 19 of A001 is gone
    const ado::Rows lines{{}, {{1, 1, 12, 1}, {2, 9, 91, 5}, {3, 1, 19, 2}, {4, 2, 21, -10}, {5, 1, 11, 3}}};
    const stock::LineSummary s = stock::summariseLines(shop, lines);
    // Lines of one goods are gathered even when others stand between them, and the goods keep the
    // order in which they first appear. A gone goods or variant still keeps its quantity in the
    // text.
    EXPECT_EQ(s.text, "#A001  无数据 2件  白色L 1件  黑色M 3件  \r\n#无数据  无数据 5件  \r\n#B002  红色S -10件  \r\n");
    // Counts are added with their sign: 1 + 5 + 2 - 10 + 3 = 1.
    EXPECT_EQ(s.count, 1);
    // A positive total has a blank after the colon; a negative one has its minus sign in that
    // place.
    EXPECT_EQ(stock::totalText(s.count), "总计： 1件");
    EXPECT_EQ(stock::totalText(-3), "总计：-3件");

    // Variant 11 exists, but with the goods gone its name is left empty and not looked up on its
    // own.
    const auto gone = stock::lineNames(shop, 9, 11);
    EXPECT_EQ(gone.goodsNo, "无数据");
    EXPECT_EQ(gone.variantKey, "");
    const auto goneVariant = stock::lineNames(shop, 1, 19);
    EXPECT_EQ(goneVariant.goodsNo, "A001");
    EXPECT_EQ(goneVariant.variantKey, "无数据");
}

} // namespace

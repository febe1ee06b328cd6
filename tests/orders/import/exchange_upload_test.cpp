/*
 * Clicks the upload and clear buttons of the sd and print2016 windows and checks both stores
 * afterwards. Each test seeds shop orders with order() and exchange rows with shou(), which belong
 * together by marketplace number (TradeNO2 and 物流订单号). The answers to the windows' questions are
 * queued before the click that raises them. state() and row() then fold the columns an upload
 * changes into one text, so a single comparison covers the outcome for an order or a row.
 */
#include "exchange_support.h"
#include "orders/import/print2016.h"
#include "orders/import/sd.h"
#include "core/ui/guard.h"

#include <QCoreApplication>
#include <QPointer>
#include <QPushButton>

namespace {

class ExchangeUploadTest : public ExchangeTest {
protected:
    void SetUp() override {
        ExchangeTest::SetUp();
        core::session().SiteBaseUrl = QStringLiteral("http://127.0.0.1:9");   // the desk's pages; nothing answers there
        exec(shop, "insert into G_Cfg_LogisticList (LogisticID, Name) values (1001, '中通快递')");
    }
    // The defaults make an order the upload accepts: status 5, normal type, unshipped, with a
    // waybill and a known courier. assignments then changes what a test is about. The id also
    // gives the waybill and print position, so order 1 has PostID YT01 and printpos 1.
    void order(int id, const QString& no, const QString& assignments = QString()) {
        exec(shop, QStringLiteral("insert into G_Trade_TradeList (TradeID, TradeNO2, TradeStatus, ptype, issd, PostID, LogisticID, printpos, "
                                  "PrintExpress, bstockout) values (%1, '%2', 5, '正常', '未发货', 'YT0%1', 1001, %1, 7, 1)")
                       .arg(id)
                       .arg(no));
        if (!assignments.isEmpty())
            exec(shop, QStringLiteral("update G_Trade_TradeList set ") + assignments + QStringLiteral(" where TradeID=%1").arg(id));
    }
    // Joining with || gives null as soon as one part is null, so the expected 5|1| also shows that
    // fahuo1 is empty and not null.
    QString state(int id) {
        return text(shop, QStringLiteral("select TradeStatus||'|'||bstockout||'|'||fahuo1 from G_Trade_TradeList where TradeID=%1").arg(id));
    }
    // The courier columns may still be null before an upload; without ifnull one of them would
    // blank the whole text. An untouched row reads 0|0||||.
    QString row(int id) {
        return text(exch, QStringLiteral("select CK||'|'||[是否打印]||'|'||ifnull([快件类型],'')||'|'||ifnull([快件号],'')||'|'||"
                                         "ifnull([打印序号],'')||'|'||ifnull([打印批号],'') from shou where id=%1")
                              .arg(id));
    }
};

TEST_F(ExchangeUploadTest, uploads_printed_orders_and_skips_void_and_waybill_less_ones) {
    order(1, "N1");
    order(2, "N2", "ptype='正常<b>作废</b>'");
    // The void mark sits inside markup after the normal type, so a test for equality with either
    // word would miss it.
    order(3, "N3", "issd='已废'");
    order(4, "N4", "PostID=''");
    order(5, "N5", "PostID=null");
    order(6, "");                       // no marketplace number: shipped, no exchange row touched
    order(7, "N7", "TradeStatus=2");
    for (int id : {1, 2, 3, 4, 5, 7}) shou(id, "2026-12-01 09:00:00", QStringLiteral("N%1").arg(id), "b");
    shou(11, "2026-12-01 09:00:00", "N1", "b");   // a second row of N1 is marked too
    // Order 6 has an empty number too; row 12 must stay unwritten, or one such order would mark
    // every row without a number.
    shou(12, "2026-12-01 09:00:00", "", "b");

    sd& w = ui::form<sd>();
    answerNo();
    w.Command2->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("取消成功！"));
    EXPECT_EQ(state(1), QStringLiteral("5|1|"));

    answerYes();
    w.Command2->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("订单全部上传成功！"));
    EXPECT_EQ(w.Label1->text(), QString());
    const QString shipped = QStringLiteral("11|0|<font  color=#FF0000>(已上传)</font>");
    EXPECT_EQ(state(1), shipped);
    EXPECT_EQ(state(6), shipped);
    for (int id : {2, 3, 4, 5}) EXPECT_EQ(state(id), QStringLiteral("5|1|")) << id;
    EXPECT_EQ(state(7), QStringLiteral("2|1|"));
    // In order: CK, the printed flag, the name of courier 1001, then the order's PostID, printpos
    // and PrintExpress. Row 11 gets the same text, with print position 1, because the values come
    // from the order and not from the row's id.
    EXPECT_EQ(row(1), QStringLiteral("1|1|中通快递|YT01|1|7"));
    EXPECT_EQ(row(11), QStringLiteral("1|1|中通快递|YT01|1|7"));
    for (int id : {2, 3, 4, 5, 7, 12}) EXPECT_EQ(row(id), QStringLiteral("0|0||||")) << id;

    // nothing left to upload: no success message
    answerYes();
    // Orders 2 to 5 still have status 5, yet they do not count as waiting.
    w.Command2->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("没有需要上传的订单！"));
}

TEST_F(ExchangeUploadTest, an_order_without_courier_stops_the_pass_unmarked_and_its_row_unwritten) {
    // Courier 999 has no row in G_Cfg_LogisticList, so there is no name to write into the exchange
    // row.
    order(1, "N1", "LogisticID=999");
    shou(1, "2026-12-01 09:00:00", "N1", "b");
    answerYes();
    print2016& w = ui::form<print2016>();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("打单登记"));
    w.Command2->click();
    EXPECT_NE(lastMessage(), QStringLiteral("订单全部上传成功！"));
    EXPECT_EQ(state(1), QStringLiteral("5|1|"));
    EXPECT_EQ(row(1), QStringLiteral("0|0||||"));
}

TEST_F(ExchangeUploadTest, the_clear_warns_while_uploaded_rows_wait) {
    order(1, "N1");
    shou(1, "2026-12-01 09:00:00", "N1", "b");
    // No shop order has the number N2, so the upload leaves this row unmarked and the warning
    // below counts 1, not 2.
    shou(2, "2026-12-01 09:00:00", "N2", "b");
    exec(exch, "insert into Item (conno, [货品ID]) values (1, 'A')");
    sd& w = ui::form<sd>();
    answerYes();
    w.Command2->click();

    answerNo();
    w.Command9->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("取消成功！"));
    // Two answers for two questions: yes to the clear, then no to forcing it. The last message is
    // therefore the second question, and both rows stay.
    answerYes();
    answerNo();
    w.Command9->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("操作失败，您还有 1个 订单需要点发货！,确订强行执行清除数据吗？"));
    EXPECT_EQ(count(exch, "select count(*) from shou"), 2);
    answerYes();
    answerYes();
    w.Command9->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("ok"));
    EXPECT_EQ(count(exch, "select count(*) from shou"), 0);
    // The clear empties shou only; the Item line outlives the row it belongs to.
    EXPECT_EQ(count(exch, "select count(*) from Item"), 1);
    // an empty table clears nothing: no success text
    answerYes();
    w.Command9->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("没有需要清除的数据！"));

    shou(3, "2026-12-01 09:00:00", "N3", "b");
    // One answer is enough here: row 3 was never uploaded, so the second question does not come.
    answerYes();
    w.Command9->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("清除ok!"));
    EXPECT_EQ(count(exch, "select count(*) from shou"), 0);
}

// The window closed while the upload lets events through after its first order
// (with its deletion let through, as a nested loop would): the pass stops there,
// the window is deleted only after it (a sanitizer build fails on any touch of a
// freed window) and no success is claimed.
TEST_F(ExchangeUploadTest, closing_the_window_mid_upload_stops_between_orders) {
    for (int id : {1, 2, 3}) {
        order(id, QStringLiteral("N%1").arg(id));
        shou(id, "2026-12-01 09:00:00", QStringLiteral("N%1").arg(id), "b");
    }
    // QPointer turns null when the window is deleted, so the checks after the click can ask about
    // it without touching freed memory.
    QPointer<print2016> w = &ui::form<print2016>();
    w->show();
    bool closing = false;
    onStatement([&](const QString& sql) {
        if (closing || !sql.startsWith(QLatin1String("update G_Trade_TradeList set fahuo1"))) return;
        // Set before the close is queued, so the same statement for a later order cannot queue a
        // second one.
        closing = true;   // runs at the events after this order's commit
        QMetaObject::invokeMethod(qApp, [w] {
            w->close();
            QCoreApplication::sendPostedEvents(w, QEvent::DeferredDelete);
        }, Qt::QueuedConnection);
    });
    answerYes();
    w->Command2->click();
    // Both outcomes are allowed, since the deletion may be held back until the pass has returned.
    // The events sent below must then finish it.
    EXPECT_TRUE(w.isNull() || !w->isVisible());
    EXPECT_FALSE(ui::formLoaded<print2016>());
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(state(1), QStringLiteral("11|0|<font  color=#FF0000>(已上传)</font>"));
    EXPECT_EQ(state(2), QStringLiteral("5|1|"));
    EXPECT_EQ(state(3), QStringLiteral("5|1|"));
    EXPECT_EQ(row(2), QStringLiteral("0|0||||"));
    EXPECT_FALSE(messages().contains(QStringLiteral("订单全部上传成功！")));
    EXPECT_TRUE(shown.size() == 1) << messages().join(QLatin1Char('\n'));   // the question only
}

} // namespace

#include "support/suite_test.h"
#include "core/session.h"
#include "core/ui/calls.h"
#include "core/ui/controls.h"
#include "core/ui/form.h"
#include "orders/entry/wldh.h"

#include <QCoreApplication>

namespace {

// The order window as this window sees it: its key label and the two call-backs.
class OrderWindowStandIn : public ui::FormBase {
    Q_OBJECT
public:
    // The key label carries the object name id_key, the same as the member.
    OrderWindowStandIn() { id_key = ui::label(this, "id_key"); }
    // Invokable, so that it can be called by name through the meta-object; this is why the moc
    // output is included at the end of the file.
    Q_INVOKABLE void din() { calls << QStringLiteral("din"); }
    Q_INVOKABLE int addXX() {
        calls << QStringLiteral("addXX");
        return 0;
    }
    QLabel* id_key;
    QStringList calls;
};

class WldhTest : public SuiteTest {
protected:
    const QString shop = QStringLiteral("shop");
    void SetUp() override {
        SuiteTest::SetUp();
        connectSession();
        core::session().CurrentUserId = QStringLiteral("u1");
        // Registered before a test opens the window under test, which then finds this class under
        // the name showxy.
        ui::registerFormClass(QStringLiteral("showxy"), ui::formAccess<OrderWindowStandIn>());
        ui::form<OrderWindowStandIn>().id_key->setText(QStringLiteral("8"));
        // The history starts as NULL, so the first submission has to cope with a missing text, not
        // just an empty one.
        exec(shop, "insert into G_Trade_TradeList (TradeID, thhmesssage) values (8, NULL)");
        exec(shop, "insert into thh (wldh) values ('SF100'), (''), ('yt200')");
    }
    // Null details leave the box as the window set it up. The click comes last because it reads
    // the other boxes.
    wldh& submit(const char* details, const char* courier, const char* number) {
        wldh& w = ui::form<wldh>();
        if (details) w.Text1->setPlainText(QString::fromUtf8(details));
        w.thkd->setEditText(QString::fromUtf8(courier));
        w.Text2->setText(QString::fromUtf8(number));
        w.Command1->click();
        return w;
    }
    // NULL reads as an empty string here, so an untouched history compares equal to "".
    QString history() { return value(shop, "select thhmesssage from G_Trade_TradeList where TradeID=8").toString(); }
    int logRows() { return count(shop, "select count(*) from gdtxt"); }
};

TEST_F(WldhTest, stores_the_block_and_its_log_row_and_calls_the_order_window_back) {
    wldh& w = submit("a.产品：<b>A001</b> & 1件", "我的快递", " YT200 ");   // a typed courier; the lower-case scan does not match
    EXPECT_EQ(lastMessage(), "提交成功！退货信息已经提交，等待签收中。。。");
    const QString h = history();
    // The submission time lies in the middle and varies, so the block is checked from both ends.
    EXPECT_TRUE(h.startsWith("  <br><br><br><br><font  color=#0000FF>--------[：system information: 客户提交 退货信息 提交时间："));
    EXPECT_TRUE(h.endsWith(" ]----------</font> <br><br>退回产品详情：a.产品：&lt;b&gt;A001&lt;/b&gt; &amp; 1件  快递公司：我的快递 物流单号： YT200 "))
        << h;
    const ado::Rows log = db(shop).Select("select pid, ptxt0, ptxt, douser, pdate from gdtxt");
    ASSERT_EQ(log.rows.size(), 1u);
    EXPECT_EQ(log.rows[0][0].toString(), "8");
    EXPECT_TRUE(log.rows[0][1].toString().startsWith("：system information: 客户提交 退货信息 提交时间："));
    // the log row keeps the text as typed; only the page's block is escaped
    EXPECT_TRUE(log.rows[0][1].toString().endsWith("：<br>退回产品详情：a.产品：<b>A001</b> & 1件  快递公司：我的快递 物流单号： YT200 "))
        << log.rows[0][1].toString();
    // Both text columns hold the same text.
    EXPECT_EQ(log.rows[0][2], log.rows[0][1]);
    EXPECT_EQ(log.rows[0][3].toString(), "：system information: 客户提交 [u1]");
    EXPECT_FALSE(log.rows[0][4].toString().isEmpty());
    // The order of the two calls is part of the check.
    EXPECT_EQ(ui::form<OrderWindowStandIn>().calls, (QStringList{"din", "addXX"}));
    EXPECT_TRUE(w.isUnloading());

    // the marker refuses any later submission for the order
    QCoreApplication::processEvents();
    submit(nullptr, "EMS", "EM1");
    EXPECT_EQ(lastMessage(), "操作失败！退货信息已经提交，等待签收中。。。");
    // Still one row: the refused submission wrote no log either.
    EXPECT_EQ(logRows(), 1);
}

TEST_F(WldhTest, refusals_change_nothing) {
    struct Case {
        const char* details;
        const char* courier;
        const char* number;
        const char* message;
    };
    const char* scanned = "!!!!!提交失败!您填写写的物流单号存在 ！";
    // The first case leaves the courier prompt in place and the second has a number of blanks
    // only; both count as not filled in.
    for (const Case& c : {Case{"x", "请选择退货快递公司", "EM1", "没有选择快递公司或者没有填写物流单号！"},
                          Case{"x", "EMS", "   ", "没有选择快递公司或者没有填写物流单号！"},
                          Case{"x", "EMS", " sf100 ", scanned},                 // the check text is upper-cased
                          Case{"退回的是 SF100 那件", "EMS", "EM1", scanned}}) {   // anywhere in the check text
        wldh& w = submit(c.details, c.courier, c.number);
        EXPECT_EQ(lastMessage(), c.message) << c.number << c.details;
        // The window stays open with its entries, and the next case fills the same form again.
        EXPECT_TRUE(w.isLoaded());
        EXPECT_FALSE(w.isUnloading());
    }
    EXPECT_EQ(history(), "");
    EXPECT_EQ(logRows(), 0);
    // no order shown: refused, nothing written
    ui::form<OrderWindowStandIn>().id_key->setText(QStringLiteral("x"));
    submit("x", "EMS", "EM1");
    EXPECT_EQ(lastMessage(), "操作失败！订单不存在！");
    EXPECT_EQ(logRows(), 0);
    EXPECT_TRUE(ui::form<OrderWindowStandIn>().calls.isEmpty());
}

TEST_F(WldhTest, a_failing_log_row_leaves_the_history_untouched) {
    // The trigger makes the log insert fail. Were the history kept all the same, its marker would
    // refuse every further try for an order that has no log row.
    execNative(shop, "create trigger no_log before insert on gdtxt begin select raise(abort, '日志表只读'); end");
    submit("x", "EMS", "EM1");
    EXPECT_TRUE(lastMessage().contains("日志表只读"));
    EXPECT_EQ(history(), "");
}

} // namespace

#include "wldh_test.moc"

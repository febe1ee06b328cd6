/*
 * Opens the after-sales window showxychren, called the twin here, and checks where it differs from
 * the order window showxy and what its operations write. Both are handled through OrderWindow, so
 * one reader or operate() call serves either. Tests insert orders, open a window by order number,
 * press its buttons and compare fields, texts and messages; snapshot() shows that a refused or
 * failed operation left no rows. Two probe forms take the place of windows called by name and
 * record the calls in static members, which a test has to reset before it counts.
 */
#include "order_window_fixture.h"
#include "core/ui/calls.h"
#include "orders/order_window/mybz.h"
#include "orders/order_window/shxqing.h"
#include "platform/browser/browser.h"
#include "support/http_server.h"

#include <functional>

namespace {

// The further-operations window as the order windows reach it: by name, with
// the order to work on.
class FurtherOperationsProbe : public ui::FormBase {
    Q_OBJECT
public:
    // Q_INVOKABLE puts the method into the meta-object, without which a call by name could not
    // find it.
    Q_INVOKABLE void openOrder(const QString& key) { keys << key; }
    // Static, so a test can read the orders handed over without holding the form object.
    static inline QStringList keys;
};

// The messenger panel's order list, refreshed by name.
class MessengerProbe : public ui::FormBase {
    Q_OBJECT
public:
    Q_INVOKABLE void Command2_Click() { ++refreshes; }
    static inline int refreshes = 0;
};

using AfterSalesWindowTest = OrderWindowTest;
using order_window::OrderWindow;

// Joins the line keys in the order shown, so one comparison covers both which goods are listed and
// how they are sorted.
QString rowKeys(OrderWindow& w) {
    QStringList out;
    for (int i = 0; i < w.ListView1->topLevelItemCount(); ++i) out << w.ListView1->topLevelItem(i)->text(1);
    return out.join(',');
}

// The same order is open in both windows at once, so every difference found comes from the window
// and not from the data.
TEST_F(AfterSalesWindowTest, the_two_windows_differ_where_their_descriptions_do) {
    order(10, "ispeihuo=11");
    order(11, "ptype='二次换货/ 换货', issd='发货完成 换货中', zip='310000', PrintExpress=3, printpos=7");
    line(5, 11, 1);
    exec(shop, "insert into G_Trade_GoodsList (RecID, TradeID, GoodsID, SpecID, SellCount) values (7, 11, 2, 22, 1)");   // a variant without picture
    exec(shop, "insert into gdtxt (pid, ptxt0, ptxt, pdate, douser) values ('11', 'a', '记录', '2026-01-02 09:30:00', ' u7 ')");
    // Records the parcel as already scanned by the warehouse, which is what makes both windows
    // refuse the return in the last row of the table.
    scan("'SF11'");
    core::Session& s = core::session();
    // The department matters for the row about closing the exchange: with it, the twin offers 换货失败
    // and the order window does not.
    s.UserDept = "财务";
    s.SiteHost = "site.test";
    s.ServerHost = "server.test";
    s.CurrentAccountSet = "a";
    s.CurrentProject = "p";
    showxy& order = open(11);
    showxychren& twin = openTwin(11);

    QStringList opened;
    // Takes the place of the desktop's browser and collects each address in encoded form, so the
    // percent sequences can be compared as they stand.
    browser::setDesktopOpener([&](const QUrl& u) { opened << u.toString(QUrl::FullyEncoded); return true; });
    const QString query = "soft_fk1.asp?fktype=%C9%FA%B3%C9%CD%F8%D2%B3&zhangtao=a&xiangmu=p&isadd=1&delid=11";
    const QString warning =
        "   请以后在收到退货之前提交物流单号。否则系统无法完成自动换货！=》以防担务客户换货时间,未第一时间给客户换货，造成客户退货退款，"
        "但系统还自动给作换货处理造成，本公司财货两空!";
    // One difference between the windows. read takes the common base type, and it may act on the
    // window before it returns the text to compare, as the rows for the picture, the page and the
    // refusal do.
    struct Row {
        const char* what;
        std::function<QString(OrderWindow&)> read;
        QString order, twin;
    };
    const std::vector<Row> rows{
        {"caption", [](OrderWindow& w) { return w.windowTitle(); }, "订单来源：一店[原订单信息]", "订单来源：一店[售后单信息]"},
        {"goods order", rowKeys, "5,7", "7,5"},
        {"picture of a line",
         [](OrderWindow& w) {
             // The line is looked up by its key in column 1, not by position, because the two
             // windows list the goods in opposite order.
             QTreeWidgetItem* line = w.ListView1->findItems("7", Qt::MatchExactly, 1).value(0);
             w.ListView1->setCurrentItem(line);
             w.ListView1_Click(line);
             return w.showurl->text();
         },
         "/File/", "/File/a2.jpg"},
        {"customer block", [](OrderWindow& w) { return w.kh->toPlainText(); }, "旺旺：nick11姓名：张三电话138地址：浙江杭州西湖文一路 邮编：310000 {1:11}",
         "旺旺：nick11姓名：张三电话138地址：浙江杭州西湖文一路 {1:11}"},
        {"operation line", [](OrderWindow& w) { return w.Frame1->title(); }, "订单操作：一店[原订单信息] >[11]二次 批次:3 序次:7",
         "订单操作：一店[售后单信息] >[11]二次"},
        {"log text", [](OrderWindow& w) { return w.Text3->toPlainText(); }, "操作时间：2026/1/2 9:30:00   操作人：u7\n" + QString(59, '-') + "\n记录",
         "记录"},
        {"finance may close the exchange",
         [](OrderWindow& w) { return QString(w.Combo1->findText("换货失败") >= 0 ? "yes" : "no"); }, "no", "yes"},
        {"page address",
         [&](OrderWindow& w) {
             // The newest address is the last in the list. If the click opened nothing, value()
             // gets index -1 and returns an empty string, so the comparison fails instead of
             // reading out of range.
             w.Command2->click();
             return opened.value(opened.size() - 1);
         },
         "http://site.test/ztsystem/Purchase/" + query, "http://server.test/admin/Purchase/" + query},
        {"scanned-return refusal",
         [&](OrderWindow& w) {
             // The number is typed in small letters and still meets the scanned SF11. Both windows
             // refuse, but only the order window adds the time and person of the scan and the
             // warning.
             operate(w, "退货", "质量问题", "sf11", {"5"});
             return lastMessage();
         },
         "!!!!!提交失败!您填写写的物流号存在 ，仓库已经收到退货 ！扫件时间：2026/12/5 10:00:00 扫件人：w1" + warning,
         "!!!!!提交失败!您填写写的物流单号存在 ！<br>---------------------<br>"},
    };
    const QString before = snapshot();
    for (const Row& r : rows) {
        EXPECT_EQ(r.read(order), r.order) << r.what;
        EXPECT_EQ(r.read(twin), r.twin) << r.what;
    }
    // The opener refers to the local list of addresses, so it is taken out before that list goes
    // away.
    browser::setDesktopOpener({});
    EXPECT_EQ(snapshot(), before);   // the refused returns left nothing
    EXPECT_EQ(twin.SSTab1->count(), 2);
    EXPECT_TRUE(twin.Command6->isHidden());
}

// A return waiting for the customer: the order window offers the return
// waybill entry, or says the customer's waybill is in; the twin has no such
// button and keeps the status as stored.
TEST_F(AfterSalesWindowTest, only_the_order_window_treats_a_waiting_return) {
    // The empty text is a return for which the customer has sent nothing yet; the other carries
    // the customer's mark. The checks below test the first character, which is zero only for the
    // empty one.
    for (const char* submitted : {"", "x: 客户提交"}) {
        SCOPED_TRACE(submitted);
        order(12, QStringLiteral("ptype='退货', issd='退货中,等待客户退货', thh='', thhmesssage='%1'").arg(submitted));
        showxy& order = open(12);
        showxychren& twin = openTwin(12);
        EXPECT_EQ(order.Command6->isHidden(), *submitted != 0);
        EXPECT_EQ(order.fhqk->text().endsWith("退货中,退货信息已经提交，等待仓库签收中。。。"), *submitted != 0);
        EXPECT_TRUE(twin.Command6->isHidden());
        EXPECT_TRUE(twin.fhqk->text().endsWith("退货中,等待客户退货")) << twin.fhqk->text();
        // The next round inserts order 12 again and opens both windows on it, so the row and the
        // old windows have to go first.
        exec(shop, "delete from G_Trade_TradeList where TradeID=12");
        ui::unloadAllForms();
    }
}

// The twin takes its order once and keeps it: after a further order window has
// emptied the hand-over value, the editing window, the details page, the
// further operations, the remark editor and the refresh still get that order.
TEST_F(AfterSalesWindowTest, the_twin_keeps_its_order_for_every_action) {
    order(20, "ispeihuo=21, customerremark='父'");
    // Order 20 points to its child 21 through ispeihuo. The remarks 父 and 子 differ so that a write
    // to the wrong order would show.
    order(21, "TradeStatus=0, ptype='[2013/5/3 10:20:30]售后预换货清单', issd='售后预换清单', customerremark='子', postid=''");
    QStringList edited;
    // Replaces the editing window by a function that notes which order was handed over at the
    // moment of opening.
    ui::registerWindow("showxy1", [&] { edited << core::session().EditTradeId; });
    FurtherOperationsProbe::keys.clear();
    ui::registerWindow("showxy2", [] {});
    ui::registerFormClass("showxy2", ui::formAccess<FurtherOperationsProbe>());
    TestHttpServer site;
    site.serve("/admin/tuixq.asp", "<html>ok</html>");
    core::session().SiteHost = site.base().mid(7);
    core::session().CurrentAccountSet = "a";

    showxy& w = open(20);
    ASSERT_EQ(w.Command7->text(), "售子订单");
    w.Command7->click();
    ASSERT_TRUE(ui::formLoaded<showxychren>());
    showxychren& t = ui::form<showxychren>();
    EXPECT_EQ(t.id_key->text(), "21");
    EXPECT_EQ(t.Command7->text(), "售父订单");

    // 售父订单: a further order window on the order window's order, not the shared one
    t.Command7->click();
    QWidget* further = nullptr;
    // The further window has the same object name as the first one, so w is told apart by its
    // address, and hidden windows are passed over.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == "showxy" && top != &w && top->isVisible()) further = top;
    ASSERT_NE(further, nullptr);
    EXPECT_EQ(static_cast<showxy*>(further)->id_key->text(), "20");
    // From here on the hand-over value is empty, so the actions below can get 21 only from the
    // twin itself.
    EXPECT_EQ(core::session().AfterSalesTradeId, "");
    further->close();
    QApplication::processEvents();

    t.Command8->click();
    EXPECT_EQ(edited, QStringList{"21"});
    t.Command5->click();
    ASSERT_TRUE(ui::formLoaded<shxqing>());
    // The id at the end of the address is the twin's order, 21, although the order window is still
    // open on 20.
    EXPECT_EQ(ui::form<shxqing>().WebBrowser1->requested(), site.base() + "/admin/tuixq.asp?cp=1&userid=u7&zhangtao=a&bumen=%CA%DB%BA%F3&id=21");
    t.Command35->click();
    EXPECT_EQ(FurtherOperationsProbe::keys, QStringList{"21"});

    // The remark editor has to take the twin's order too: the addition goes to 21, and the parent
    // keeps its remark.
    t.Command43->click();
    mybz& m = ui::form<mybz>();
    EXPECT_EQ(m.tradeId, "21");
    m.Text1->setPlainText("改");
    m.Command1->click();
    EXPECT_TRUE(field(21, "customerremark").endsWith("[改]"));
    EXPECT_EQ(field(20, "customerremark"), "父");

    // 刷新订单 opens the twin again on the same order
    t.tuihudgoutai->click();
    // The refresh completes in the event loop, so events are run before the window is looked up
    // again. The earlier reference t is not used after this point.
    QApplication::processEvents();
    ASSERT_TRUE(ui::formLoaded<showxychren>());
    showxychren& again = ui::form<showxychren>();
    EXPECT_EQ(again.id_key->text(), "21");
    operate(again, "其他", "备注", "查看");
    EXPECT_EQ(lastMessage(), "操作成功！");
    // The newest log row comes first in the descending order; it holds user, operation, reason and
    // the typed note.
    EXPECT_EQ(value(shop, "select ptxt from gdtxt order by id desc"), "[售后:u7]{其他->备注}查看");
    EXPECT_EQ(value(shop, "select pid from gdtxt order by id desc"), "21");
}

TEST_F(AfterSalesWindowTest, an_exchange_here_makes_an_empty_pre_order_in_one_transaction) {
    // Gives the customer table a highest number of 77, so the child's new customer is expected as
    // 78.
    exec(shop, "insert into G_Customer_CustomerList (CustomerID) values (77)");
    order(30, "ispeihuo=31");
    order(31, "ptype='[2013/5/3 10:20:30]售后预换货清单', id_pid='30', [旗标]='绿旗', LogisticID=1001, tel=null");
    line(310, 31, 1);
    showxychren& t = openTwin(31);
    // Makes the insert of the child's customer fail, so the operation breaks off partway and
    // everything it wrote has to be rolled back.
    execNative(shop, "create trigger no_customer before insert on G_Customer_CustomerList begin select raise(abort, '客户表已锁定'); end");
    const QString before = snapshot();
    operate(t, "换货", "发错货", "", {"310"});
    EXPECT_TRUE(lastMessage().contains("客户表已锁定")) << lastMessage();
    EXPECT_EQ(snapshot(), before);   // no child, no link, no customer, no log row
    // The window must not show a link to a child that was rolled back.
    EXPECT_EQ(t.ispeihuo->text(), "0");

    execNative(shop, "drop trigger no_customer");
    // Remembers how many messages there are, so that only those of the second attempt are
    // compared.
    const int shown = messages().size();
    operate(t, "换货", "发错货", "", {"310"});
    EXPECT_EQ(messages().mid(shown), QStringList{"操作成功！"});   // no message of its own for the child
    // The child gets the next free order number, 32, and both the stored order and the open window
    // have to carry it.
    EXPECT_EQ(field(31, "ispeihuo"), "32");
    EXPECT_EQ(t.ispeihuo->text(), "32");
    EXPECT_EQ(field(32, "id_pid"), "31");
    EXPECT_EQ(field(32, "TradeStatus"), "0");
    EXPECT_EQ(field(32, "TradeNO"), "换货[ 32]");
    EXPECT_EQ(field(32, "issd"), "售后预换清单");
    EXPECT_EQ(field(32, "ptype"), "[2013/5/3 10:20:30]售后预换货清单");
    EXPECT_EQ(field(32, "customerremark"), "[2013/5/3 10:20:30]售后预换货清单");
    EXPECT_EQ(field(32, "旗标"), "");   // not copied here
    EXPECT_EQ(field(32, "LogisticID"), "1001");
    // A missing telephone number is copied as null and does not turn into an empty text.
    EXPECT_TRUE(value(shop, "select tel from G_Trade_TradeList where TradeID=32").isNull());
    EXPECT_EQ(count(shop, "select count(*) from G_Trade_GoodsList where TradeID=32"), 0);   // no lines, whatever the reason
    EXPECT_EQ(field(32, "CustomerID"), "78");
    EXPECT_EQ(value(shop, "select CustomerName from G_Customer_CustomerList where CustomerID=78"), "张三");
    EXPECT_EQ(value(shop, "select ptxt0 from gdtxt where pid='32'"), "[售后:u7] 操作原因：预换清单 操作完成");
    EXPECT_EQ(count(shop, "select count(*) from gdtxt where pid='31' and ptxt='[售后:u7]操作原因：预换清单  操作完成 '"), 1);
    // The old kind already contained 换货, so 二次换货/ is put in front and the reason is added at the
    // end in red.
    EXPECT_EQ(field(31, "ptype"), "二次换货/ [2013/5/3 10:20:30]售后预换货清单[<font color=#FF0000 >发错货</font>]");
}

TEST_F(AfterSalesWindowTest, a_return_here_voids_the_unsent_child_and_writes_the_kind_once) {
    order(40, "ptype='换货', ispeihuo=41");
    line(400, 40, 1);
    order(41, "TradeStatus=0, ptype='[2013/5/3 10:20:30]售后预换货清单', issd='售后预换清单'");
    showxychren& t = openTwin(40);
    operate(t, "退货", "其他", "yt40", {"400"});
    EXPECT_EQ(lastMessage(), "操作成功！");
    // The child was at status 0 before the return as well, so it is the kind and the status text
    // below that show the void.
    EXPECT_EQ(field(41, "TradeStatus"), "0");
    EXPECT_EQ(field(41, "ptype"), "批量取消订单并作废订单");
    EXPECT_EQ(field(41, "issd"), "由换货改退货,订单已作废");
    EXPECT_EQ(field(40, "ptype"), "退货//  换货");   // the start kind is kept once
    EXPECT_EQ(field(40, "issd"), "退货中,等待客户退货");
}

// Manual shipping here ships the order shown, refills its lines and, only while
// the main program does not run, refreshes the messenger's order list.
TEST_F(AfterSalesWindowTest, manual_shipping_refreshes_the_messenger_outside_the_main_program) {
    ui::registerFormClass("mybrivelle", ui::formAccess<MessengerProbe>());
    ui::form<MessengerProbe>();   // the panel runs
    order(50, "ispeihuo=51");
    order(51, "TradeStatus=0, issd='售后预补发清单'");
    showxychren& t = openTwin(51);
    // Both modes ship the same order, so the expected refresh count is the only thing that differs
    // between the rounds.
    for (const char* mode : {"主程序", "no主程序"}) {
        MessengerProbe::refreshes = 0;
        core::session().RunMode = mode;
        // Removes the line of the round before, so the single row expected afterwards can only
        // come from the line added below.
        exec(shop, "delete from G_Trade_GoodsList");
        // The second entry of the box is the courier that is read back at the end as LogisticID
        // 1002.
        t.Combo4->setCurrentIndex(1);
        t.postid->setText("NF51");
        line(510, 51, 1);   // a line added meanwhile shows after the shipping
        t.Command13->click();
        EXPECT_EQ(lastMessage(), "录单并发货完成！！！") << mode;
        EXPECT_EQ(field(51, "issd"), "发货完成");
        EXPECT_EQ(field(50, "issd"), "发货完成");   // the parent as it was
        EXPECT_EQ(t.ListView1->topLevelItemCount(), 1) << mode;
        EXPECT_EQ(MessengerProbe::refreshes, QString(mode) == "主程序" ? 0 : 1) << mode;
    }
    EXPECT_EQ(field(51, "LogisticID"), "1002");
}

} // namespace

#include "after_sales_window_test.moc"

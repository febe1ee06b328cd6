/*
 * Drives the order window and the windows it opens by button clicks, then checks widget texts,
 * messages and the shop's tables. A test writes its rows and session values first, because open()
 * puts the order's id into the session and the window loads from there. Clicks write to the tables
 * and reload the window themselves, while a change made by direct SQL shows only after din() or a
 * fresh open. The session is shared by all windows, and EditTradeId carries an order's id out of
 * this one.
 */
#include "order_window_fixture.h"
#include "orders/entry/wldh.h"
#include "orders/order_window/mybz.h"
#include "core/ui/calls.h"
#include "platform/browser/browser.h"
#include "support/list_helpers.h"

#include <QTextDocument>

namespace {

using OrderViewTest = OrderWindowTest;

TEST_F(OrderViewTest, the_view_shows_status_kind_customer_lines_and_log) {
    // The kind carries markup and the problem is 加急, so one order feeds the kind mark, the urgent
    // mark and the tag stripping checked below; proths names the returned lines by RecID.
    order(10, "TradeStatus=5, ptype='售后<font color=#FF0000>换</font>', thh='加急', alltotal=59, postid='P1', LogisticID=1002, "
              "customerremark='已转账', remark='', proths='12,15,0', PrintExpress=3, printpos=7, zip='310000'");
    line(2, 10, 3);
    line(12, 10, 2, 2);
    line(13, 10, 1);
    line(15, 10, 9);   // goods 9 has no variant row
    order(11, "ispeihuo=10");
    // The later entry is inserted last but must head the log, and the blanks around its user must
    // go.
    exec(shop, "insert into gdtxt (pid, ptxt0, ptxt, pdate, douser) values ('10', 'a', '旧', '2026-01-01 08:00:00', ' x '), "
               "('10', 'b', '新', '2026-01-02 09:30:00', ' u7 ')");
    core::session().SiteBaseUrl = "ftp://pics";   // no picture is fetched but from http/https
    showxy& w = open(10);
    EXPECT_EQ(w.id_key->text(), "10");
    EXPECT_EQ(w.windowTitle(), "订单来源：一店[原订单信息]");
    EXPECT_EQ(w.Frame1->title(), "订单操作：一店[原订单信息] >[5][换:售后] 批次:3 序次:7");
    EXPECT_EQ(w.fhqk->text(), "状态：[5][换:售后]/急!：发货完成");
    EXPECT_EQ(w.Label3->text(), "说明：售后>换");   // only the colour tag's opening text goes
    // The quantity adds up the SellCount of the four lines: 1 + 2 + 1 + 1 = 5.
    EXPECT_EQ(w.k1->title(), "[客户：张三/nick10 购买时间：2013/5/3 10:20:30  总金额: 59 总数量: 5]");
    EXPECT_EQ(w.kh->toPlainText(), "旺旺：nick10姓名：张三电话138地址：浙江杭州西湖文一路 邮编：310000 {1:10}");
    EXPECT_EQ(w.Combo4->currentText(), "南方速运/1002");
    // Fifteen is the length of the operation list for 发货完成 alone: 请选择 is text in the edit field,
    // not an entry.
    EXPECT_EQ(w.Combo1->count(), 15);
    EXPECT_EQ(w.Combo1->currentText(), "请选择");
    EXPECT_EQ(w.Command4->text(), "新单");
    EXPECT_EQ(w.cgfs->currentText(), "现货现发");
    EXPECT_EQ(w.Command43->text(), "有备注");
    EXPECT_EQ(w.Command1->text(), "已返现");
    EXPECT_EQ(w.Command7->text(), "售父订单");
    EXPECT_FALSE(w.Command8->isEnabled());
    EXPECT_TRUE(w.Command6->isHidden());
    // lines by goods, returned lines ticked, the first line's picture
    QStringList rows, ticked;
    for (int i = 0; i < w.ListView1->topLevelItemCount(); ++i) {
        QTreeWidgetItem* it = w.ListView1->topLevelItem(i);
        rows << it->text(0) + "/" + it->text(1) + "/" + it->text(2) + "/" + it->text(3);
        if (it->checkState(0) == Qt::Checked) ticked << it->text(1);
    }
    // The order is by GoodsID (1, 2, 3, 9), neither by RecID nor by goods number, or the two A001
    // lines would stand together.
    EXPECT_EQ(rows, (QStringList{"A001/13/黑色M/1", "A002/12/白色L/2", "A003/2/红色S/1", "A001/15/无数据/1"}));
    EXPECT_EQ(ticked, (QStringList{"12", "15"}));
    EXPECT_EQ(w.hj->text(), "总计： 5件");
    EXPECT_EQ(w.showurl->text(), "ftp://pics/File/a1.jpg");
    EXPECT_TRUE(w.propic->pixmap().isNull());
    EXPECT_TRUE(w.Text3->toPlainText().startsWith("操作时间：2026/1/2 9:30:00   操作人：u7\n" + QString(59, '-') + "\n新"));

    // the marketplace lines and back
    exec(shop, "insert into G_API_TradeList (TradeNO, TradeID) values ('N10', 10)");
    // These lines refer to BillID 1, while the insert above names no BillID, so it must be the
    // table's first row.
    exec(shop, "insert into G_API_TradeGoods (BillID, GoodsID, TradeGoodsNO, TradeGoodsSpec, GoodsCount) values (1, 2, 'M2', '白', 4), (1, 1, 'M1', '黑', 1)");
    w.Command4->click();
    ASSERT_EQ(w.ListView1->topLevelItemCount(), 2);
    EXPECT_EQ(w.ListView1->topLevelItem(0)->text(0), "M1");
    EXPECT_EQ(w.hj->text(), "总计： 5件");
    // The same button switches back, and the order's own four lines return.
    w.Command4->click();
    EXPECT_EQ(w.ListView1->topLevelItemCount(), 4);

    // a waiting return, submitted or not
    exec(shop, "update G_Trade_TradeList set issd='退货中,等待客户退货', thh='' where TradeID=10");
    w.din();
    EXPECT_FALSE(w.Command6->isHidden());
    // The submitted text alone, with the status unchanged, is enough to hide the button and change
    // the status line.
    exec(shop, "update G_Trade_TradeList set thhmesssage='x: 客户提交' where TradeID=10");
    w.din();
    EXPECT_TRUE(w.Command6->isHidden());
    EXPECT_TRUE(w.fhqk->text().endsWith("退货中,退货信息已经提交，等待仓库签收中。。。"));
    w.Command20->click();
    EXPECT_EQ(lastMessage(), "-2147483633");
}

// A click on a goods line's check box is a click on that line: it is ticked,
// chosen and its picture shown, with no "nothing chosen" message.
TEST_F(OrderViewTest, a_click_on_a_lines_check_box_is_a_click_on_the_line) {
    order(10);
    line(2, 10, 2);
    line(3, 10, 1);
    core::session().SiteBaseUrl = "ftp://pics";
    showxy& w = open(10);
    ASSERT_EQ(w.ListView1->topLevelItemCount(), 2);
    // Column 1 holds the RecID, so the variables are named after RecIDs 2 and 3, not after
    // positions in the list.
    QTreeWidgetItem* second = w.ListView1->findItems("2", Qt::MatchExactly, 1).value(0);
    QTreeWidgetItem* third = w.ListView1->findItems("3", Qt::MatchExactly, 1).value(0);
    ASSERT_TRUE(second && third);
    ASSERT_EQ(second->checkState(0), Qt::Unchecked);
    // Messages gathered while the window opened are dropped, so the checks below see those of the
    // clicks alone.
    shown.clear();
    mouse::click(w.ListView1, second, true);
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(second->checkState(0), Qt::Checked);
    EXPECT_EQ(w.ListView1->currentItem(), second);
    EXPECT_EQ(w.showurl->text(), "ftp://pics/File/a2.jpg");
    // A second click elsewhere shows that choice and picture follow the click: goods 2 gave
    // a2.jpg, goods 1 gives a1.jpg.
    mouse::click(w.ListView1, third, true);
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(w.ListView1->currentItem(), third);
    EXPECT_EQ(w.showurl->text(), "ftp://pics/File/a1.jpg");
}

TEST_F(OrderViewTest, manual_shipping_and_the_buttons_that_open_windows_and_pages) {
    order(20, "TradeStatus=2, issd='未发货', remark='r'");
    exec(shop, "insert into G_API_TradeList (TradeNO, TradeID, SynStatus) values ('N20', 20, 1)");
    order(21);   // no such order: the list holds 其他 alone, the boxes keep their texts
    core::session().OrderTradeId = "99";
    showxy& none = ui::form<showxy>();
    EXPECT_EQ(none.Combo1->currentText(), "请选择");
    EXPECT_EQ(none.Combo1->count(), 1);
    EXPECT_EQ(none.Combo4->currentText(), "");
    none.Unload();
    QApplication::processEvents();
    showxy& w = open(20);
    EXPECT_EQ(w.Combo4->currentText(), "未打单发货");
    w.postid->setText("123");
    // A number without a carrier is refused; further down a carrier with a blank number is refused
    // too, and the status stays 2.
    w.Command13->click();
    EXPECT_EQ(lastMessage(), "单号不能为空！或者您没有选择快递公司!");
    w.Combo4->setCurrentIndex(0);
    w.postid->setText("   ");
    w.Command13->click();
    EXPECT_EQ(field(20, "TradeStatus"), "2");
    w.postid->setText(" 123 ");
    // The order is voided behind the open window, so the refusal shows that the click reads the
    // kind from the table, not from what was loaded.
    exec(shop, "update G_Trade_TradeList set ptype='[废单]无货作退款处理' where TradeID=20");
    w.Command13->click();
    EXPECT_EQ(lastMessage(), "此订单已作废，不能录单发货！");
    EXPECT_EQ(field(20, "TradeStatus"), "2");
    exec(shop, "update G_Trade_TradeList set ptype='正常' where TradeID=20");
    w.Command13->click();
    EXPECT_EQ(lastMessage(), "录单并发货完成！！！");
    EXPECT_EQ(field(20, "TradeStatus"), "11");
    EXPECT_EQ(field(20, "issd"), "发货完成");
    EXPECT_EQ(field(20, "postid"), "123");
    EXPECT_EQ(field(20, "LogisticID"), "1001");
    EXPECT_TRUE(field(20, "remark").startsWith("r\r\n| 单件操作：手工发货操作：东方快递： 123   操作时间："));
    // Shipping resets the marketplace row's SynStatus from 1 to 0.
    EXPECT_EQ(value(shop, "select SynStatus from G_API_TradeList"), 0);
    EXPECT_EQ(value(shop, "select ptxt0 from gdtxt"), "[售后:u7]操作原因：手工发货 操作完成  ：手工发货操作：东方快递： 123 ");
    // 换货 now leads the list where an unshipped order has 加急, so the window has reloaded with the
    // new status.
    EXPECT_EQ(w.Combo1->itemText(0), "换货");

    // the order's pages: values percent-encoded, quotes and blanks out of the key
    QStringList opened;
    // The recorder stands in for the desktop browser. It holds a reference to the local list, so
    // it is taken out again before the test ends.
    browser::setDesktopOpener([&](const QUrl& u) { opened << u.toString(QUrl::FullyEncoded); return true; });
    core::Session& s = core::session();
    s.SiteHost = "shop.test";
    s.CurrentAccountSet = "a&b";
    s.CurrentProject = "p";
    w.id_key->setText("2' 0");
    w.Command2->click();
    w.Command3->click();
    browser::setDesktopOpener({});
    ASSERT_EQ(opened.size(), 2);
    // The & in a&b must arrive as %26, or it would start a new parameter; the key 2' 0 arrives as
    // 20.
    EXPECT_EQ(opened[0], "http://shop.test/ztsystem/Purchase/soft_fk1.asp?fktype=%C9%FA%B3%C9%CD%F8%D2%B3&zhangtao=a%26b&xiangmu=p&isadd=1&delid=20");
    EXPECT_EQ(opened[1], QString(opened[0]).replace("soft_fk1", "soft_fk2"));
    w.id_key->setText("20");

    // 售后订单 with no link, and 修改订单 on an order being printed
    w.Command7->setEnabled(true);
    // click() does nothing on a disabled button, hence the enabling before it.
    w.Command7->click();
    EXPECT_EQ(lastMessage(), "此单无售后单！");
    exec(shop, "update G_Trade_TradeList set PrintExpress=1, postid='' where TradeID=20");
    w.Command8->setEnabled(true);
    w.Command8->click();
    EXPECT_TRUE(lastMessage().startsWith("操作失败！订单正在打印中"));
    // PrintExpress=1 with an empty postid counted as printing; with a postid the same click passes
    // and hands the id over.
    exec(shop, "update G_Trade_TradeList set postid='W1' where TradeID=20");
    w.Command8->click();
    EXPECT_EQ(s.EditTradeId, "20");
}

// The return waybill entry opens from a waiting return and hands the order back:
// its submission reloads this window, which then hides the button.
TEST_F(OrderViewTest, return_waybill_entry_opens_from_a_waiting_return_and_reloads_the_order) {
    order(30, "issd='退货中,等待客户退货', thh=''");
    showxy& w = open(30);
    ASSERT_FALSE(w.Command6->isHidden());
    w.Command6->click();
    // Checked before ui::form, which could otherwise create the window itself and hide that the
    // button opened nothing.
    ASSERT_TRUE(ui::anyLoaded({QStringLiteral("wldh")}));
    wldh& entry = ui::form<wldh>();
    entry.Text1->setPlainText(QStringLiteral("A001 1件"));
    entry.thkd->setEditText(QStringLiteral("东方快递"));
    entry.Text2->setText(QStringLiteral("DF30"));
    entry.Command1->click();
    EXPECT_EQ(lastMessage(), "提交成功！退货信息已经提交，等待签收中。。。");
    EXPECT_TRUE(field(30, "thhmesssage").contains("物流单号：DF30"));
    EXPECT_TRUE(w.Command6->isHidden());
}

TEST_F(OrderViewTest, remark_editor_keeps_one_header_and_edits_its_openers_order) {
    order(30, "customerremark='A', remark='B'");
    order(31, "customerremark='子单', remark=''");
    showxy& w = open(30);
    mybz& m = ui::form<mybz>();
    EXPECT_EQ(m.tradeId, "30");
    EXPECT_EQ(m.Text1->toPlainText(), "AB");
    m.Command1->click();
    EXPECT_EQ(lastMessage(), "ok");
    EXPECT_EQ(value(shop, "select ptxt from gdtxt where pid='30'"), "[售后:u7]    操作原因：重新备注 客户留言 原内容：AB 现：AB 操作完成");
    // Saving moves the joined text, in brackets under a header, into customerremark and leaves
    // just this marker in remark.
    EXPECT_EQ(field(30, "remark"), "/Morrigen系统/");
    EXPECT_TRUE(field(30, "customerremark").startsWith(" 重新备注 客户留言: "));
    EXPECT_TRUE(field(30, "customerremark").endsWith("  备注人：u7\r\n[AB]"));
    // The editor shows the bracketed text without header or marker; otherwise each save would wrap
    // the previous header again.
    EXPECT_EQ(m.Text1->toPlainText(), "AB");
    EXPECT_EQ(w.Text2->toPlainText(), field(30, "customerremark").remove('\r') + "/Morrigen系统/");   // the order window reloaded
    // The apostrophe must survive the write to the table.
    m.Text1->setPlainText("AB C'");
    m.Command1->click();
    EXPECT_TRUE(field(30, "customerremark").endsWith("\r\n[AB C']"));
    EXPECT_EQ(field(30, "customerremark").count("重新备注"), 1);

    // opened on another order (the editing window's), that order is edited
    m.editOrder("31");
    EXPECT_EQ(m.Text1->toPlainText(), "子单");
    m.Text1->setPlainText("改");
    m.Command1->click();
    EXPECT_TRUE(field(31, "customerremark").endsWith("[改]"));
    EXPECT_TRUE(field(30, "customerremark").endsWith("[AB C']"));
}

// The picture's address as its tooltip shows it (a tooltip guesses markup from
// its text): the address as written, whatever the picture's name holds.
TEST_F(OrderViewTest, the_picture_tooltip_shows_the_address_as_plain_text) {
    // Gives what a user would read: plain text as it stands, markup as rendered.
    auto seen = [](const QString& tip) {
        if (!Qt::mightBeRichText(tip)) return tip;
        QTextDocument d;
        d.setHtml(tip);
        return d.toPlainText();
    };
    core::session().SiteBaseUrl = "ftp://pics";   // no picture is fetched
    order(30);
    line(301, 30, 1);
    // The name with &amp; is the sharpest case: shown as markup without escaping, it would read as
    // a bare &.
    for (const char* name : {"a&b.jpg", "x\"y.jpg", "<b>c</b>.jpg", "d &amp; e.jpg", "a1.jpg"}) {
        SCOPED_TRACE(name);
        // The name is bound as a parameter, so its quotes and brackets need no SQL escaping.
        db(shop).Execute("update G_Goods_Pic set PicIndex=? where GoodsID=1", {QString::fromUtf8(name)});
        showxy& w = open(30);
        const QString address = "ftp://pics/File/" + QString::fromUtf8(name);
        EXPECT_EQ(w.showurl->text(), address);
        EXPECT_EQ(seen(w.showurl->toolTip()), address) << w.showurl->toolTip().toStdString();
        // Unloaded so that the next round opens a window that reads the new picture name.
        w.Unload();
    }
}

} // namespace

/*
 * Drives the window for adding an order, from its opening state to the rows it leaves in the
 * database. A test usually takes a window, adds a goods line, fills the header and clicks
 * Command11 (pre-order) or Command2 (published order), then compares messages and tables. Goods
 * lines are stored before the order itself, under a key the window has reserved, so refusals,
 * failures, closing and two windows on one key are all checked for what happens to those lines.
 * The database, the user's shop list in the session and the recorded messages are shared by the
 * steps. A window that was closed or unloaded needs a round of events before the next one is
 * requested.
 */
#include "entry_fixture.h"
#include "core/ui/msgbox.h"
#include "orders/entry/order_record.h"
#include "support/captions.h"

namespace {

TEST_F(EntryTest, opens_with_the_next_key_couriers_and_only_the_users_shops) {
    // The reserved key is one above the highest order: 41 is taken, so the window must show 42.
    exec(shop, QStringLiteral("insert into G_Trade_TradeList (TradeID) values (41)"));
    addku& w = window();
    EXPECT_EQ(w.windowTitle(), "增加订单");
    EXPECT_EQ(key(w), 42);
    EXPECT_FALSE(w.TradeID4->isVisible());
    EXPECT_EQ(w.Combo1->currentText(), "请选择快递");
    EXPECT_EQ(w.Combo1->itemText(1), "邮政EMS／1015");
    // The two entries are the user's own shops. The prompt is current text only and not an entry,
    // as the empty shop lists further down give a count of 0.
    EXPECT_EQ(w.ly->count(), 2);
    EXPECT_EQ(w.ly->currentText(), "请选择店铺");
    EXPECT_EQ(w.Combo5->currentText(), "请选择生成方式");
    EXPECT_EQ(w.Text5->text(), "手工建单");
    EXPECT_EQ(w.goods->Combo4->count(), 100);
    EXPECT_EQ(w.goods->hj->text(), "总计： 0件");
}

// The customer tab row by row: every box beside its own caption.
TEST_F(EntryTest, each_customer_box_stands_beside_its_caption) {
    addku& w = window();
    const std::vector<std::pair<QWidget*, const char*>> boxes = {
        {w.Text5, "订单编号："},  {w.Combo5, "订单类型："}, {w.ly, "订单来源："},     {w.Text1, "昵称："},   {w.Text2, "真实姓名："},
        {w.Text8, "客户电话："},  {w.Combo1, "快递公司："}, {w.buydate, "购买时间："}, {w.jdr, "接 单 人："}, {w.Text13, "省："},
        {w.Text16, "市："},       {w.Text17, "区："},       {w.Text6, "地址："},       {w.Text3, "备注/买家留言："}};
    for (const auto& [box, caption] : boxes) EXPECT_EQ(support::captionBeside(box), QString::fromUtf8(caption)) << box->objectName().toStdString();
    EXPECT_EQ(w.Frame1->title(), "订单信息");
    ASSERT_EQ(w.SSTab1->count(), 2);
    EXPECT_EQ(w.SSTab1->tabText(0), "客户信息");
    EXPECT_EQ(w.SSTab1->tabText(1), "产品信息");
}

TEST_F(EntryTest, a_shop_list_without_ids_lists_no_shop) {
    // Nothing at all, blanks around a comma, and words: none of them contains a shop id. The list
    // must come out empty without an error message, hence the check that nothing was said.
    for (const char* list : {"", " , ", "a,b"}) {
        core::session().UserShopList = QString::fromUtf8(list);
        addku& w = window();
        EXPECT_EQ(w.ly->count(), 0) << list;
        EXPECT_EQ(lastMessage(), QString()) << list;
        w.Unload();
        QCoreApplication::processEvents();
    }
}

// Both saves store the same row but for the status and the kind; the window
// then opens again, empty, on the next key.
TEST_F(EntryTest, saves_a_pre_order_or_a_published_order_with_its_customer) {
    struct Case {
        const char* button;
        int status;
        const char* kind;
    };
    for (const Case& c : {Case{"Command11", 0, "预手工建单"}, Case{"Command2", 5, "手工建单"}}) {
        // Both passes expect order key 1, so the tables are emptied each time. Customer 7 is put
        // back so that the new customer must get 8.
        exec(shop, QStringLiteral("delete from G_Trade_TradeList; delete from G_Customer_CustomerList; delete from G_Trade_GoodsList"));
        exec(shop, QStringLiteral("insert into G_Customer_CustomerList (CustomerID) values (7)"));
        shown.clear();
        addku& w = window();
        addLine(w, "A0", "白色L／12", "3");
        header(w);
        control<QPushButton>(w, c.button)->click();
        // The first message comes from adding the goods line, the second from the save.
        EXPECT_EQ(messages(), (QStringList{"增加成功！", "增加成功！！！"})) << c.button;
        const ado::Rows r = db(shop).Select(QStringLiteral("select TradeID, TradeNO2, TradeNick, sndto, tel, Province, City, Town, adr, shopid, "
                                                           "LogisticID, customerremark, CustomerID, TradeStatus, ptype, issd, TradeType, chargetype, "
                                                           "accountid, WareHouseID, PostID, PrintExpress, ispeihuo, TradeNO from G_Trade_TradeList"));
        ASSERT_EQ(r.rows.size(), 1u);
        const QVariantList& o = r.rows.front();
        EXPECT_EQ(o[0].toInt(), 1);
        const QStringList texts{"手工建单", "nick", "张三", "13900000001", "浙江", "杭州", "西湖区", "文三路1号", "1", "1001",
                                "手工建单(纯手工)：本店订单", "8", QString::number(c.status), c.kind, c.kind, "零售业务", "担保交易",
                                "1013", "1002", "", "0", "0"};
        // Column 0 is the key, so text i belongs to column i+1: the 22 texts cover columns 1 to
        // 22. The kind is expected twice, in ptype and in issd. TradeNO in column 23 is checked by
        // its beginning alone.
        for (int i = 0; i < texts.size(); ++i) EXPECT_EQ(o[i + 1].toString(), texts[i]) << c.button << " column " << r.names[i + 1];
        EXPECT_TRUE(o[23].toString().startsWith("JY120613"));
        EXPECT_EQ(value(shop, QStringLiteral("select CustomerName+'|'+NickName+'|'+tel+'|'+City+'|'+Province+'|'+Town+'|'+adr from "
                                             "G_Customer_CustomerList where CustomerID=8")),
                  "张三|nick|13900000001|杭州|浙江|西湖区|文三路1号");
        EXPECT_EQ(count(shop, QStringLiteral("select count(*) from G_Trade_GoodsList where TradeID=1 and SellCount=3")), 1);
        // a fresh window on the next key; the stored order keeps its lines
        addku& again = window();
        EXPECT_NE(&again, &w);
        EXPECT_EQ(key(again), 2);
        EXPECT_EQ(again.Text2->text(), "");
        EXPECT_EQ(again.goods->ListView1->topLevelItemCount(), 0);
        // Closing a window clears the lines it added without a save. This one has none, so the
        // stored order's line must survive and no new message may follow the one from the save.
        again.close();
        EXPECT_EQ(count(shop, QStringLiteral("select count(*) from G_Trade_GoodsList where TradeID=1")), 1);
        EXPECT_EQ(lastMessage(), "增加成功！！！");
        QCoreApplication::processEvents();
    }
}

TEST_F(EntryTest, a_hand_typed_number_is_noticed_and_stored) {
    addku& w = window();
    addLine(w, "B0", nullptr);
    header(w, "7");   // a shop typed without "／" is its id: not the user's
    w.Text5->setText(QStringLiteral(" TB123 "));
    w.Command2->click();
    // mid(1) skips the message of the added line. The remark about the number is a notice and no
    // refusal: the check runs on and stops at shop 7.
    EXPECT_EQ(messages().mid(1), (QStringList{"手工建单不需要写单号！!", "对不起！请选择店铺 ！"}));
    // A bare 2 is read as a shop id and accepted because that shop belongs to the user.
    w.ly->setEditText(QStringLiteral("2"));
    w.Command2->click();
    EXPECT_EQ(lastMessage(), "增加成功！！！");
    EXPECT_EQ(order(1, "TradeNO2").toString(), "TB123");
    EXPECT_EQ(order(1, "shopid").toInt(), 2);
}

// Each refusal stores nothing and keeps the lines under the key.
TEST_F(EntryTest, refusals_store_nothing) {
    // set spoils one thing in a window that is otherwise ready to save, so the expected message
    // can be put down to that change.
    struct Case {
        const char* name;
        std::function<void(addku&)> set;
        const char* message;
    };
    const std::vector<Case> cases{
        {"no goods line", [](addku& w) { w.goods->ListView1->clear(); }, "请选择增加产品！"},
        {"no way, default number", [](addku& w) { w.Combo5->setEditText(QStringLiteral("请选择生成方式")); }, "请填写正确单号!"},
        {"no way, a number",
         [](addku& w) {
             w.Combo5->setEditText(QStringLiteral("请选择生成方式"));
             // While no way is chosen, the number decides the message: the default 手工建单 draws the
             // complaint about the number, any other number gets past that check and draws the one
             // about the way.
             w.Text5->setText(QStringLiteral("TB1"));
         },
         "对不起！请选择生成方式 ！!"},
        {"a typed way",
         [](addku& w) {
             w.Combo5->setEditText(QStringLiteral("随便"));
             w.Text5->setText(QStringLiteral("TB1"));
         },
         "对不起！请选择生成方式 ！!"},
        {"no courier", [](addku& w) { w.Combo1->setEditText(QStringLiteral("请选择快递")); }, "对不起！请选择快递 ！!"},
        {"a courier without an id", [](addku& w) { w.Combo1->setEditText(QStringLiteral("东方快递／x1")); }, "“快递公司”请从列表中选择：编号必须是整数！"},
        {"no shop", [](addku& w) { w.ly->setEditText(QStringLiteral("请选择店铺")); }, "对不起！请选择店铺 ！"},
        {"a shop without an id", [](addku& w) { w.ly->setEditText(QStringLiteral("旗舰店")); }, "“订单来源”请从列表中选择：编号必须是整数！"},
        {"another user's shop", [](addku& w) { w.ly->setEditText(QStringLiteral("别人的店／3")); }, "对不起！请选择店铺 ！"},
        {"an unknown download",
         [](addku& w) {
             w.Combo5->setEditText(QStringLiteral("原始单生成(只支持单订单)"));
             w.Text5->setText(QStringLiteral("NOPE"));
         },
         "对不起！此单不存在 需要手工建单 ！"},
    };
    for (const Case& c : cases) {
        addku& w = window();
        // name is a plain char pointer, so it is turned into a string to compare the text and not
        // the address.
        if (std::string(c.name) != "no goods line") addLine(w, "A001", nullptr);
        header(w);
        c.set(w);
        // Adding the line has already left a message; clearing it makes sure that the one compared
        // comes from the save.
        shown.clear();
        w.Command2->click();
        EXPECT_EQ(lastMessage(), c.message) << c.name;
        EXPECT_EQ(orders(), 0) << c.name;
        EXPECT_EQ(customers(), 0) << c.name;
        EXPECT_TRUE(w.isLoaded()) << c.name;
        // The window stays open after a refusal and keeps its lines, so it is unloaded before the
        // next case takes a new one.
        w.Unload();
        QCoreApplication::processEvents();
    }
}

TEST_F(EntryTest, takes_a_downloaded_order_over_once) {
    downloaded("TB900");
    // The same number is downloaded twice on purpose. Taking it over must mark both rows, which
    // the count of 2 checks after the save.
    downloaded("TB900");
    addku& w = window();
    addLine(w, "A001", nullptr);
    w.Text5->setText(QStringLiteral(" TB900 "));
    w.Combo5->setCurrentIndex(1);
    // Choosing the entry in code isn't a user's click, so the handler that looks up the number and
    // fills the boxes is called directly.
    w.Combo5_Click();
    EXPECT_EQ(w.Text5->text(), "TB900");
    EXPECT_EQ(w.ly->currentText(), "分店／2");
    EXPECT_EQ(w.Text1->text(), "买家x");
    EXPECT_EQ(w.Text3->toPlainText(), "要红色\n客服备注：\n已备注");
    // edits after the fill are not stored, the courier is
    w.Text2->setText(QStringLiteral("改过"));
    w.Combo1->setEditText(QStringLiteral("邮政EMS／1015"));
    w.Command11->click();
    EXPECT_EQ(lastMessage(), "增加成功！！！");
    EXPECT_EQ(order(1, "sndto").toString(), "李四");
    EXPECT_EQ(order(1, "TradeNO2").toString(), "TB900");
    EXPECT_EQ(order(1, "shopid").toInt(), 2);
    EXPECT_EQ(order(1, "LogisticID").toInt(), 1015);
    EXPECT_EQ(order(1, "RegTime").toString(), "2026-12-01 08:30:00");
    // The stored remark has \r\n where the text box showed \n, so the text is compared with the
    // line ends of the stored form.
    EXPECT_EQ(order(1, "customerremark").toString(), "手工建单(原始单自动生成):本店订单要红色\r\n客服备注：\r\n已备注");
    EXPECT_EQ(value(shop, QStringLiteral("select NickName from G_Customer_CustomerList where CustomerID=1")), "买家x");
    EXPECT_EQ(count(shop, QStringLiteral("select count(*) from G_API_TradeList where TradeID=1 and curStatus=4 and SynStatus=0")), 2);

    // a second take-over would ship the order twice
    addku& again = window();
    addLine(again, "A001", nullptr);
    again.Text5->setText(QStringLiteral("TB900"));
    again.Combo5->setCurrentIndex(1);
    again.Combo5_Click();
    const QString refused = QStringLiteral("操作失败！此订单已经生成过订单（订单ID：1），不能重复生成！");
    EXPECT_EQ(lastMessage(), refused);
    EXPECT_EQ(again.Text1->text(), "");
    // A courier is chosen so that the missing courier can't be the reason for the refusal. The
    // number is checked again on saving, not just when the boxes are filled.
    again.Combo1->setEditText(QStringLiteral("邮政EMS／1015"));
    again.Command2->click();
    EXPECT_EQ(lastMessage(), refused);
    EXPECT_EQ(orders(), 1);
    EXPECT_EQ(customers(), 1);
}

TEST_F(EntryTest, a_failure_half_way_leaves_nothing) {
    downloaded("TB901");
    // The trigger makes the customer insert fail inside the save. Whatever the save had written by
    // then must be undone: no order may remain, and the download must still be free, with TradeID
    // 0 and curStatus 1.
    execNative(shop, QStringLiteral("create trigger no_customer before insert on G_Customer_CustomerList begin select raise(abort, '客户表只读'); end"));
    addku& w = window();
    addLine(w, "A001", nullptr);
    w.Text5->setText(QStringLiteral("TB901"));
    w.Combo5->setCurrentIndex(1);
    w.Combo5_Click();
    w.Combo1->setEditText(QStringLiteral("东方快递／1001"));
    w.Command2->click();
    EXPECT_TRUE(lastMessage().contains("客户表只读"));
    EXPECT_EQ(orders(), 0);
    EXPECT_EQ(count(shop, QStringLiteral("select count(*) from G_API_TradeList where TradeID=0 and curStatus=1")), 1);
    EXPECT_TRUE(w.isLoaded());
    // The goods line was stored before the save began, so it outlives the failure and the user can
    // try again from the same window.
    EXPECT_EQ(w.goods->storedLines(), 1);
}

// Two windows reserve one key: each lists and cleans only its own lines, and the
// later save moves its lines to a key no order or line holds.
TEST_F(EntryTest, windows_sharing_a_key_keep_their_lines_apart) {
    // No order has key 1, only this stray line, so the window still reserves 1. Orders decide the
    // key on opening, and the stray line must not be taken for one of the window's own.
    exec(shop, QStringLiteral("insert into G_Trade_GoodsList (TradeID, GoodsID, SpecID, SellCount) values (1, 2, 21, 9)"));   // left over
    addku& w = window();
    ASSERT_EQ(key(w), 1);
    EXPECT_EQ(w.goods->ListView1->topLevelItemCount(), 0);
    addLine(w, "A001", "白色L／12", "2");
    EXPECT_EQ(w.goods->addXX(), 1);
    // The total counts the window's own 2 pieces; with the stray line's 9 it would read 11.
    EXPECT_EQ(w.goods->hj->text(), "总计： 2件");
    // another window stores an order under the same key meanwhile
    exec(shop, QStringLiteral("insert into G_Trade_TradeList (TradeID) values (1)"));
    header(w);
    w.Command2->click();
    EXPECT_EQ(lastMessage(), "增加成功！！！");
    EXPECT_EQ(order(2, "ptype").toString(), "手工建单");
    EXPECT_EQ(count(shop, QStringLiteral("select count(*) from G_Trade_GoodsList where TradeID=2 and SpecID=12")), 1);
    EXPECT_EQ(count(shop, QStringLiteral("select count(*) from G_Trade_GoodsList where TradeID=1")), 1);   // the leftover stays apart
    EXPECT_EQ(key(window()), 3);
}

TEST_F(EntryTest, closing_without_a_save_deletes_only_this_windows_lines) {
    exec(shop, QStringLiteral("insert into G_Trade_GoodsList (TradeID, GoodsID, SpecID, SellCount) values (1, 2, 21, 9)"));
    addku& w = window();
    addLine(w, "A001", nullptr);
    addLine(w, "B002", nullptr);
    w.close();
    EXPECT_EQ(lastMessage(), "如果没有提交订单。产品自动清除！！");
    // Three lines were under key 1: the stray one and the two added here. One left means that
    // closing removed the window's own lines and not everything under the key.
    EXPECT_EQ(count(shop, QStringLiteral("select count(*) from G_Trade_GoodsList")), 1);
    QCoreApplication::processEvents();
    shown.clear();
    // The stray line still lies under the key this window reserves, yet it isn't the window's own,
    // so there is nothing to clear and no message.
    window().close();   // no lines: nothing said
    EXPECT_TRUE(messages().isEmpty());
}

} // namespace

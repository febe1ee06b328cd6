// Order entry on a small shop: two couriers, three shops (the user may see 1 and
// 2), goods A001 (two variants) and B002 (one), and the console's follow-up notes
// in the server database.
#pragma once
#include "support/suite_test.h"
#include "core/session.h"
#include "core/ui/form.h"
#include "orders/entry/addku.h"

#include <QCoreApplication>
#include <QTest>

// Drives the order window through its own boxes and buttons and reads the outcome back by SQL.
// SetUp seeds the session and the shop tables before a test body first calls window(). The helpers
// put their arguments into the SQL text as they are, so an argument must not contain a single
// quote.
class EntryTest : public SuiteTest {
protected:
    const QString shop = QStringLiteral("shop");
    void SetUp() override {
        SuiteTest::SetUp();
        connectSession();
        core::Session& s = core::session();
        s.CurrentUserId = QStringLiteral("u1");
        s.UserDept = QStringLiteral("老板");
        // Shop 3 is seeded below but is not in this list; that is what makes it somebody else's
        // shop.
        s.UserShopList = QStringLiteral("1,2,0");
        exec(shop, QStringLiteral("insert into G_Cfg_LogisticList (LogisticID, Name) values (1001, '东方快递'), (1015, '邮政EMS')"));
        exec(shop, QStringLiteral("insert into G_Cfg_ShopList (ShopID, ShopName) values (1, '旗舰店'), (2, '分店'), (3, '别人的店')"));
        exec(shop, QStringLiteral("insert into G_Goods_GoodsList (GoodsID, GoodsNO) values (1, 'A001'), (2, 'B002')"));
        exec(shop, QStringLiteral("insert into G_Goods_GoodsSpec (SpecID, GoodsID, SpecName) values (11, 1, '黑色M'), (12, 1, '白色L'), (21, 2, '红色S')"));
    }
    addku& window() { return ui::form<addku>(); }
    // Text that is not a number gives 0 here, not an error.
    qint64 key(addku& w) { return w.TradeID4->text().toLongLong(); }
    // One line through the panel: search, goods, variant, quantity, "增加".
    void addLine(addku& w, const char* search, const char* variantKey, const char* quantity = "1") {
        // The search has to come first: it refills the variant list and sets the quantity back to
        // 1, so a variant or quantity entered earlier would be lost.
        w.goods->Text11->setText(QString::fromUtf8(search));
        // Null keeps the variant the search selected.
        if (variantKey) w.goods->Combo3->setEditText(QString::fromUtf8(variantKey));
        w.goods->Combo4->setEditText(QString::fromUtf8(quantity));
        w.goods->Command4->click();
    }
    // A filled hand-typed order header.
    void header(addku& w, const char* shopEntry = "旗舰店／1") {
        w.Combo5->setEditText(QStringLiteral("手工建单提交"));
        w.ly->setEditText(QString::fromUtf8(shopEntry));
        w.Combo1->setEditText(QStringLiteral("东方快递／1001"));
        // The blanks around the nick belong to the input; an expectation on the stored nick has to
        // allow for them.
        w.Text1->setText(QStringLiteral(" nick "));
        w.Text2->setText(QStringLiteral("张三"));
        w.Text8->setText(QStringLiteral("13900000001"));
        w.Text13->setText(QStringLiteral("浙江"));
        w.Text16->setText(QStringLiteral("杭州"));
        w.Text17->setText(QStringLiteral("西湖区"));
        w.Text6->setText(QStringLiteral("文三路1号"));
    }
    int orders() { return count(shop, QStringLiteral("select count(*) from G_Trade_TradeList")); }
    int customers() { return count(shop, QStringLiteral("select count(*) from G_Customer_CustomerList")); }
    QVariant order(qint64 id, const char* column) {
        // The column goes in as SQL, so an expression works as well as a name.
        return value(shop, QStringLiteral("select %1 from G_Trade_TradeList where TradeID=%2").arg(QString::fromUtf8(column)).arg(id));
    }
    // A downloaded marketplace order.
    void downloaded(const char* no, int tradeId = 0) {
        // The record belongs to shop 2, which the user may see, and its buyer differs from the one
        // header() types, so the two sources can be told apart.
        exec(shop, QStringLiteral("insert into G_API_TradeList (TradeNO, TradeID, curStatus, SynStatus, TradeTime, CustomerID, CustomerName, Phone, "
                                  "Province, City, Town, adr, shopid, customerremark, remark) values ('%1', %2, 1, 1, '2026-12-01 08:30:00', "
                                  "'买家x', '李四', '13800000000', '江苏', '南京', '玄武区', '中山路2号', 2, '要红色', '已备注')")
                         .arg(QString::fromUtf8(no))
                         .arg(tradeId));
    }
};

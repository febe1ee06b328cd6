// Exchange tests: session connections open, the shop tables present, two
// shops and rule row 40; helpers that add exchange rows and lines.
#pragma once
#include "exchange_fixture.h"
#include "support/suite_test.h"
#include "core/session.h"
#include "core/sql.h"

class ExchangeTest : public SuiteTest {
protected:
    void SetUp() override {
        SuiteTest::SetUp();
        connectSession();
        exchange_fixture::createShopTables(db(shop));
        exec(shop, "insert into G_Cfg_ShopList (ShopID, ShopName) values (1, '旗舰店')");
        exec(shop, "insert into G_Cfg_ShopList (ShopID, ShopName) values (2, '二店')");
        exec(shop, "insert into kd (id, ptype, isdo, nr) values (40, 1, '是', '')");
    }
    const QString shop = QStringLiteral("shop");
    const QString exch = QStringLiteral("exchange");

    // Adds an unhandled row (dr 0) whose receiver and street are derived from id, so row 7 has
    // 收件人7 and 街道7. The shop name is the one SetUp gives shop 1. Of the texts only nick is
    // escaped; the others go into the statement as they are and must hold no single quote.
    void shou(int id, const QString& changed, const QString& orderNo, const QString& nick, const QString& more = QString()) {
        exec(exch, QStringLiteral("insert into shou (id, dr, [订单修改时间], [店铺ID], [物流订单号], [昵称], [姓名], [手机], [电话], [省], [城市], [区], "
                                  "[地址], [收货地址], [总金额]) values (%1, 0, '%2', '旗舰店', '%3', '%4', '收件人%1', '138', '0571', "
                                  "'浙江省', '杭州市', '西湖区', '街道%1', '浙江省杭州市西湖区街道%1', 99.5)")
                       .arg(id)
                       .arg(changed, orderNo, sql::esc(nick)));
        // more is a list of SQL assignments run as a second statement, so it can override a column
        // set above.
        if (!more.isEmpty()) exec(exch, QStringLiteral("update shou set ") + more + QStringLiteral(" where id=%1").arg(id));
    }
    // conno is the id of the shou row the line belongs to. goodsId also makes the goods name, so
    // g1 gives 名称g1. No text is escaped here.
    void item(int conno, const QString& goodsId, const QString& articleNo, const QString& variantText, const QString& colour,
              const QString& size, int qty = 1, const QString& picture = QString()) {
        exec(exch, QStringLiteral("insert into Item (conno, [货品ID], [货号], [规格], [货品名称], [颜色], [尺码], [数量], [图片]) "
                                  "values (%1, '%2', '%3', '%4', '名称%2', '%5', '%6', %7, '%8')")
                       .arg(conno)
                       .arg(goodsId, articleNo, variantText, colour, size)
                       .arg(qty)
                       .arg(picture));
    }
    // A null reads as empty text, the same as an empty string.
    QString text(const QString& role, const QString& sql) { return value(role, sql).toString(); }
};

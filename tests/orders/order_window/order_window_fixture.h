// The order window on a small shop: orders made by the test, goods 1 to 3 with
// pictures for 1 and 2 (goods 3 has none), and a user of the after-sales desk.
#pragma once
#include "support/suite_test.h"
#include "core/session.h"
#include "core/ui/form.h"
#include "orders/order_window/showxy.h"
#include "orders/order_window/showxychren.h"

#include <QApplication>
#include <QTreeWidget>

class OrderWindowTest : public SuiteTest {
protected:
    const QString shop = QStringLiteral("shop");
    void SetUp() override {
        SuiteTest::SetUp();
        connectSession();
        core::Session& s = core::session();
        s.CurrentUserId = QStringLiteral("u7");
        s.UserDept = QStringLiteral("售后");
        s.UserRole = QStringLiteral("客服");
        exec(shop, "insert into G_Cfg_ShopList (ShopID, ShopName) values (1, ' 一店 ')");
        exec(shop, "insert into G_Cfg_LogisticList (LogisticID, Name) values (1001, '东方快递'), (1002, '南方速运')");
        exec(shop, "insert into G_Goods_GoodsList (GoodsID, GoodsNO) values (1, 'A001'), (2, 'A002'), (3, 'A003'), (9, 'A001')");
        exec(shop, "insert into G_Goods_GoodsSpec (SpecID, GoodsID, SpecName) values (11, 1, '黑色M'), (21, 2, '白色L'), (31, 3, '红色S')");
        exec(shop, "insert into G_Goods_Pic (GoodsID, SpecID, PicIndex) values (1, 11, 'a1.jpg'), (2, 21, 'a2.jpg')");
    }
    // An order with its columns set by `assignments` (T-SQL), shop 1.
    void order(int id, const QString& assignments = QString()) {
        exec(shop, QStringLiteral("insert into G_Trade_TradeList (TradeID, TradeNO2, TradeNick, sndto, tel, Province, City, Town, adr, shopid, "
                                  "RegTime, TradeStatus, ptype, issd) values (%1, 'N%1', 'nick%1', '张三', '138', '浙江', '杭州', '西湖', '文一路', 1, "
                                  "'2013-05-03 10:20:30', 11, '正常', '发货完成')")
                       .arg(id));
        if (!assignments.isEmpty())
            exec(shop, QStringLiteral("update G_Trade_TradeList set ") + assignments + QStringLiteral(" where TradeID=%1").arg(id));
    }
    void line(int recid, int tradeId, int goods, int count = 1) {
        exec(shop, QStringLiteral("insert into G_Trade_GoodsList (RecID, TradeID, GoodsID, SpecID, SellCount) values (%1, %2, %3, %4, %5)")
                       .arg(recid).arg(tradeId).arg(goods).arg(goods * 10 + 1).arg(count));
    }
    void scan(const QString& wldhSql, const QString& at = QStringLiteral("2026-12-05 10:00:00"), const QString& user = QStringLiteral("w1")) {
        exec(shop, QStringLiteral("insert into thh (wldh, datea, userid) values (%1, '%2', '%3')").arg(wldhSql, at, user));
    }
    showxy& open(int id) {
        core::session().OrderTradeId = QString::number(id);
        return ui::form<showxy>();
    }
    // The after-sales twin on an order, as the order window's 售后订单 hands it over.
    showxychren& openTwin(int id) {
        core::session().AfterSalesTradeId = QString::number(id);
        return ui::form<showxychren>();
    }
    // Picks an operation as a click does, sets reason and note, ticks lines, runs 操作.
    void operate(order_window::OrderWindow& w, const QString& op, const QString& reason = QString(), const QString& note = QString(),
                 const QStringList& ticks = {}) {
        w.Combo1->setEditText(op);
        w.Combo1_Click();
        if (!reason.isNull()) w.Combo2->setEditText(reason);
        w.gdt->setText(note);
        for (int i = 0; i < w.ListView1->topLevelItemCount(); ++i)
            w.ListView1->topLevelItem(i)->setCheckState(0, ticks.contains(w.ListView1->topLevelItem(i)->text(1)) ? Qt::Checked : Qt::Unchecked);
        w.Command19->click();   // through the error guard, as a user's click
    }
    QString field(int id, const char* column) {
        return value(shop, QStringLiteral("select %1 from G_Trade_TradeList where TradeID=%2").arg(QString::fromUtf8(column)).arg(id)).toString();
    }
    // Everything an operation may write, to compare before and after a refusal.
    QString snapshot() {
        QStringList out;
        for (const char* sql : {"select * from G_Trade_TradeList order by TradeID", "select * from pday", "select * from gdtxt",
                                "select * from proths", "select * from userwork", "select * from G_Goods_GoodsList order by GoodsID",
                                "select * from G_Trade_GoodsList order by RecID", "select * from G_Customer_CustomerList"})
            for (const QVariantList& r : db(shop).Select(QString::fromUtf8(sql)).rows)
                for (const QVariant& v : r) out << v.toString();
        return out.join(QLatin1Char('|'));
    }
};

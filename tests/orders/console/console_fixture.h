// The order console on a small shop: couriers, two shops, orders made by the
// test, and a navigation tree whose items stand at the positions a test names.
#pragma once
#include "support/suite_test.h"
#include "orders/console/shop_dian.h"
#include "core/session.h"
#include "core/ui/form.h"

#include <QDateTime>
#include <QTreeWidget>

class ConsoleTest : public SuiteTest {
protected:
    const QString shop = QStringLiteral("shop");
    void SetUp() override {
        SuiteTest::SetUp();
        connectSession();
        core::Session& s = core::session();
        s.PawnShopServer = QStringLiteral("127.0.0.1");
        s.CurrentUserId = QStringLiteral("u1");
        s.UserDept = QStringLiteral("老板");
        s.UserRole = QStringLiteral("BOSS");
        exec(shop, QStringLiteral("insert into G_Cfg_LogisticList (LogisticID, Name) values (1001, '东方快递')"));
        exec(shop, QStringLiteral("insert into G_Cfg_LogisticList (LogisticID, Name) values (1023, '改单快递')"));
        exec(shop, QStringLiteral("insert into G_Cfg_ShopList (ShopID, ShopName) values (1, ' 旗舰店 ')"));
    }
    // An order registered `id` seconds before one clock reading taken for the
    // whole test, `daysAgo` days back, new (status 2) in shop 1. One reading, not
    // getdate() per insert: the store keeps whole seconds, so two inserts either
    // side of a second's turn would tie and list in any order.
    void order(int id, const char* assignments = nullptr, int daysAgo = 0) {
        if (!clock.isValid()) clock = QDateTime::currentDateTime();   // written below in whole seconds
        const QDate day = clock.date().addDays(-daysAgo);
        QDateTime at = clock.addDays(-daysAgo).addSecs(-id);
        // keys before the clock's midnight still fall on its day
        if (at.date() != day) at = QDateTime(day, QTime(0, 0));
        exec(shop, QStringLiteral("insert into G_Trade_TradeList (TradeID, TradeNO2, TradeNick, TradeStatus, ptype, issd, thh, remark, "
                                  "customerremark, shopid, LogisticID, PostID, RegTime, alltotal) values (%1, 'NO%1', 'nick%1', 2, '正常', "
                                  "'未发货', '', '', '', 1, 0, '', '%2', 10.5)")
                         .arg(id)
                         .arg(at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))));
        if (assignments) set(id, assignments);
    }
    QDateTime clock;
    void set(int id, const char* assignments) {
        exec(shop, QStringLiteral("update G_Trade_TradeList set ") + QString::fromUtf8(assignments) + QStringLiteral(" where TradeID=%1").arg(id));
    }
    QString field(int id, const char* column) {
        return value(shop, QStringLiteral("select %1 from G_Trade_TradeList where TradeID=%2").arg(QString::fromUtf8(column)).arg(id)).toString();
    }
    // A tree: one top row, one group, then items at positions 3..last; `codes`
    // gives the count code of an item's LinkUrl by position.
    void tree(int last, const std::map<int, QString>& codes = {}) {
        exec(QStringLiteral("server"), QStringLiteral("insert into Class (Classid, ParentID, ClassName, LinkUrl) values (50001, 392, '订单', '')"));
        exec(QStringLiteral("server"), QStringLiteral("insert into Class (Classid, ParentID, ClassName, LinkUrl) values (50002, 50001, '分类', '')"));
        for (int p = 3; p <= last; ++p) {
            const auto it = codes.find(p);
            exec(QStringLiteral("server"), QStringLiteral("insert into Class (Classid, ParentID, ClassName, LinkUrl) values (%1, 50002, 'p%2', '%3')")
                                               .arg(50000 + p)
                                               .arg(p)
                                               .arg(it == codes.end() ? QString() : QStringLiteral("/a.asp?x=1") + it->second));
        }
    }
    shop_dian& console() { return ui::form<shop_dian>(); }
    static QTreeWidgetItem* node(shop_dian& w, int position) {
        QTreeWidgetItemIterator it(w.TreeView1);
        for (; *it; ++it)
            if (shop_dian::nodePosition(*it) == position) return *it;
        return nullptr;
    }
    void clickNode(shop_dian& w, int position) {
        QTreeWidgetItem* n = node(w, position);
        ASSERT_NE(n, nullptr) << position;
        w.TreeView1_NodeClick(n);
    }
    // The order keys of the list, in list order.
    static QStringList keys(shop_dian& w) {
        QStringList out;
        for (int i = 0; i < w.ListView1->topLevelItemCount(); ++i) out << w.ListView1->topLevelItem(i)->text(1);
        return out;
    }
    static QTreeWidgetItem* row(shop_dian& w, int id) {
        for (int i = 0; i < w.ListView1->topLevelItemCount(); ++i)
            if (w.ListView1->topLevelItem(i)->text(1) == QString::number(id)) return w.ListView1->topLevelItem(i);
        return nullptr;
    }
    static void tick(shop_dian& w, std::initializer_list<int> ids) {
        for (int id : ids) {
            QTreeWidgetItem* r = row(w, id);
            ASSERT_NE(r, nullptr) << id;
            r->setCheckState(0, Qt::Checked);
        }
    }
};

// The customer windows on a small shop: customers made by the test, relative to
// today, two shops and the user's shop list.
#pragma once
#include "support/suite_test.h"
#include "orders/customers/customers_sql.h"
#include "orders/customers/kehugl.h"
#include "core/session.h"
#include "core/ui/form.h"

#include <QTreeWidget>

class CustomersTest : public SuiteTest {
protected:
    const QString shop = QStringLiteral("shop");
    void SetUp() override {
        SuiteTest::SetUp();
        connectSession();
        core::Session& s = core::session();
        s.CurrentUserId = QStringLiteral("u1");
        s.UserShopList = QStringLiteral("1,2");
        exec(shop, "insert into G_Cfg_ShopList (ShopID, ShopName) values (1, '一店'), (2, '二店'), (3, '三店')");
    }
    // A customer registered `days` days from now (negative: before), with more
    // columns set by `assignments`.
    void customer(int id, const char* nick, int days, const char* assignments = nullptr) {
        exec(shop, QStringLiteral("insert into G_Customer_CustomerList (CustomerID, NickName, regtime) values (%1, '%2', dateadd(day, %3, getdate()))")
                       .arg(id)
                       .arg(QString::fromUtf8(nick))
                       .arg(days));
        if (assignments)
            exec(shop, QStringLiteral("update G_Customer_CustomerList set ") + QString::fromUtf8(assignments) +
                           QStringLiteral(" where CustomerID=%1").arg(id));
    }
    // Customers 1..2100 registered today (more than are put in order apart from
    // the store), and the search that lists all of them.
    customers::ListQuery twoThousandHundredToday() {
        execNative(shop, "with recursive n(i) as (select 1 union all select i+1 from n where i<2100) "
                         "insert into G_Customer_CustomerList (CustomerID, NickName, shopid, regtime) "
                         "select i, 'n' || i, 1, datetime('now','localtime') from n");
        const QDate today = QDate::currentDate();
        return customers::search(today, today, today, QString(), 0, 0, std::nullopt);
    }
    QString field(int id, const char* column) {
        return value(shop, QStringLiteral("select %1 from G_Customer_CustomerList where CustomerID=%2").arg(QString::fromUtf8(column)).arg(id))
            .toString();
    }
    kehugl& list() { return ui::form<kehugl>(); }
    static QStringList ids(kehugl& w) {
        QStringList out;
        for (int i = 0; i < w.ListView1->topLevelItemCount(); ++i) out << w.ListView1->topLevelItem(i)->text(1);
        return out;
    }
    static QTreeWidgetItem* row(kehugl& w, int id) {
        for (int i = 0; i < w.ListView1->topLevelItemCount(); ++i)
            if (w.ListView1->topLevelItem(i)->text(1) == QString::number(id)) return w.ListView1->topLevelItem(i);
        return nullptr;
    }
};

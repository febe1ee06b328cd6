// The sales desk's fixture: a signed-in user of account set A / project P, store
// orders and their lines added row by row, the desk and the sales list window
// (loaded by name, as the desk reaches it) and ticking of the listed orders.
#pragma once
#include "core/session.h"
#include "core/ui/calls.h"
#include "core/ui/form.h"
#include "store_orders/sales_desk/cx2.h"
#include "support/suite_test.h"

#include <QDate>
#include <QTest>
#include <QTreeWidget>

// Tests first store heads with addOrder and lines with addLine, then let query drive the desk
// window and read the result from the separate list window. Rows added after a query are not in
// the list until the next one. Ticking and merging work on the rows listed last.
class SalesDeskTest : public SuiteTest {
protected:
    void SetUp() override {
        SuiteTest::SetUp();
        connectSession();
        // These values decide what the windows show: rows the helpers add with account set A and
        // project P belong to the signed-in user, and a test passes another account set to get a
        // foreign row.
        core::Session& s = core::session();
        s.CurrentUserId = QStringLiteral("u1");
        s.CurrentAccountSet = QStringLiteral("A");
        s.CurrentProject = QStringLiteral("P");
        s.UserRole = QStringLiteral("BOSS");
        // The ids 12 and 123 begin alike, so a search that took part of a category code for the
        // whole would mix the two up.
        exec(QStringLiteral("server"), QStringLiteral("insert into Class (Classid, ParentID, ClassName, delf) values (289, 0, '产品', 0), "
                                                      "(12, 289, '女装', 0), (123, 289, '童装', 0)"));
        exec(QStringLiteral("server"), QStringLiteral("insert into bproduc (id_key, ProdId, ProdName, PriceOrigin, delf) values "
                                                      "('b1', 'P1', '裙', 10.5, 0), ('b2', 'P2', '衫', 4, 0)"));
    }
    // Stored times are built from the current date, so rows fall into the default period of query
    // on any day; today(-1) gives yesterday at 10:00:00.
    static QString today(int days = 0, const QString& time = QStringLiteral("10:00:00")) {
        return QDate::currentDate().addDays(days).toString(QStringLiteral("yyyy-MM-dd ")) + time;
    }
    // The defaults describe an order that query finds with its default period and category, under
    // the kind that mergeFromGuangzhou asks for. A test names only what matters to it, as in {.key
    // = "101", .number = "N1"}.
    struct Order {
        QString key, number, pname = QStringLiteral("nick"), sc = QStringLiteral("SC12"), pro2 = QStringLiteral("0");
        QString worktype = QStringLiteral("今天要发货的客户"), addtime = today(), account = QStringLiteral("A");
        double received = 0;
        int okmoney = 0, more1 = 0;
        QString moneyuser = QStringLiteral("无数据");
    };
    // The first arg call fills %1 to %7 at once, and each later call fills the lowest number still
    // open, so the order of the calls must follow the numbering. %1 is used twice: order 101 gets
    // the receiver name 收货人101.
    void addOrder(const Order& o) {
        exec(QStringLiteral("server"),
             QStringLiteral("insert into xinyu (id_key, ischild, worktype, atype, atype2, zhangtao, xiangmu, taobaodanhao, pname, kehurealname, "
                            "kdname, pro2, SC, js_sd, okmoney, more1, moneyuser, addtime) values ('%1', 0, '%2', '门店客户', '可发货', '%3', 'P', "
                            "'%4', '%5', '收货人%1', '申通快递', '%6', '%7', %8, %9, %10, '%11', '%12')")
                 .arg(o.key, o.worktype, o.account, o.number, o.pname, o.pro2, o.sc)
                 .arg(o.received)
                 .arg(o.okmoney)
                 .arg(o.more1)
                 .arg(o.moneyuser, o.addtime));
    }
    // A line has a key of its own and is tied to its head by the shared order number in
    // taobaodanhao; ischild is 1 here and 0 for heads. The product goes into email, the pieces
    // into jss and the state into atype2.
    void addLine(const QString& key, const QString& number, const QString& product, int pieces,
                 const QString& state = QStringLiteral("下单完成,待发货"), const QString& txt1 = QString(), const QString& account = QStringLiteral("A")) {
        exec(QStringLiteral("server"),
             QStringLiteral("insert into xinyu (id_key, ischild, worktype, atype, atype2, zhangtao, xiangmu, taobaodanhao, email, jss, txt1) "
                            "values ('%1', 1, '产品购买清单', '门店客户', '%2', '%3', 'P', '%4', '%5', %6, '%7')")
                 .arg(key, state, account, number, product)
                 .arg(pieces)
                 .arg(txt1));
    }
    // Everything comes back as text, so numeric columns are compared with strings such as "0", and
    // a NULL looks like an empty string.
    QString col(const QString& key, const QString& column) {
        return value(QStringLiteral("server"), QStringLiteral("select %1 from xinyu where id_key='%2'").arg(column, key)).toString();
    }
    // Takes the first column of each row in the order the statement returns them, so a test that
    // relies on the order needs an "order by".
    QStringList column(const QString& sql) {
        QStringList out;
        for (const auto& r : db(QStringLiteral("server")).Select(sql).rows) out << r.at(0).toString();
        return out;
    }
    int notes(const QString& key) { return count(QStringLiteral("server"), QStringLiteral("select count(*) from gdtable where pid_key='%1'").arg(key)); }

    sales_desk::cx2& desk() { return ui::form<sales_desk::cx2>(); }
    // The list is looked up by window and control name on each call, so no test keeps a pointer to
    // it. The cast gives null if the control is not a tree widget, and the helpers below use the
    // result unchecked.
    static QTreeWidget* list() {
        return qobject_cast<QTreeWidget*>(ui::windowControl(QStringLiteral("cg_wg"), QStringLiteral("ListView1"), ui::CallMode::LoadHidden));
    }
    // Column 9 holds the order's key; tick finds its rows by the same column, so both must change
    // if the columns move.
    static QStringList listedKeys() {
        QStringList out;
        for (int i = 0; i < list()->topLevelItemCount(); ++i) out << list()->topLevelItem(i)->text(9);
        return out;
    }
    // Runs the desk's query for kind and period (today when not given).
    QStringList query(const QString& kind, QDate from = QDate::currentDate(), QDate to = QDate::currentDate(),
                      const QString& category = QStringLiteral("女装 (SC12)")) {
        auto& d = desk();
        // All four fields are set before the click, because the query runs inside it and takes
        // what they hold at that moment. The category is given as a whole entry with its code in
        // brackets.
        d.dx1->setEditText(kind);
        d.dx->setEditText(category);
        d.da1->setDate(from);
        d.da2->setDate(to);
        click(d.Command38);
        return listedKeys();
    }
    // Lists today's orders to ship and merges the ticked `keys`, drop-shipped from 广州.
    void mergeFromGuangzhou(const QStringList& keys) {
        // The query has to come before the ticking, since ticks belong to the rows it lists. Keys
        // it does not list are passed over without an error.
        query(QStringLiteral("今天要发货的客户"));
        tick(keys);
        auto& d = desk();
        d.hbhy->setEditText(QStringLiteral("广州"));
        d.hbf2->setChecked(true);
        click(d.Command3);
    }
    static void tick(const QStringList& keys) {
        for (int i = 0; i < list()->topLevelItemCount(); ++i) {
            QTreeWidgetItem* it = list()->topLevelItem(i);
            // Each row is set either way, so ticks from an earlier call do not carry over into the
            // next one.
            it->setCheckState(0, keys.contains(it->text(9)) ? Qt::Checked : Qt::Unchecked);
        }
    }
    // Sends real mouse events instead of calling the handler, so a disabled button does not react.
    static void click(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
};

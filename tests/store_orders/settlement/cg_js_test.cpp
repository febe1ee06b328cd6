// The settlement desk (state tree, lists, searches, openers) and the settlement
// steps of one order.
#include "core/settings.h"
#include "core/ui/treekeys.h"
#include "settlement_fixture.h"
#include "store_orders/settlement/cg_js.h"
#include "store_orders/settlement/js_do.h"

#include <QAction>
#include <QMenu>

using settlement::cg_js;
using settlement::js_do;

namespace {
// Drives the settlement desk and the settlement steps of one order through their own boxes and
// buttons, then compares what the windows show with what the database holds. CgJsTest fills a
// fixed set of rows that differ in state, kind, account set, deletion and date, so that each count
// and search result can be worked out by hand. JsDoTest reaches js_do the way a user does: the
// desk lists the orders, one is selected, and a double click opens it. The desk therefore has to
// list an order before js_do can be tested on it. stateTexts returns an empty list when the tree
// has no m1 node.
QStringList stateTexts(cg_js& w) {
    QStringList out;
    QTreeWidgetItem* m1 = ui::findNode(w.TreeView1, "m1");
    for (int i = 0; m1 && i < m1->childCount(); ++i) out << m1->child(i)->text(0);
    return out;
}
} // namespace

class CgJsTest : public SettlementTest {
protected:
    void SetUp() override {
        SettlementTest::SetUp();
        addRow("k1", {{"pname", "buyer_a"}});
        addRow("k2", {{"js_wd", "NULL"}, {"okmoney", "1"}, {"addtime", today(0, "09:00:00")}});                            // no state: the first one
        addRow("k3", {{"worktype", "换货的客户"}, {"js_wd", "已到款"}, {"addtime", "2024-01-01 09:00:00"}});
        addRow("k4", {{"js_wd", "已结清"}, {"zhangtao", "B"}});                          // another account set
        addRow("k5", {{"js_wd", "已到款"}, {"delf", "1"}, {"pname", "buyer_b"}});        // deleted
        addRow("k6", {{"worktype", "退货的客户"}, {"js_wd", "结算中"}});                 // not a kind of the tree
        addRow("k7", {{"js_wd", "结算中"}, {"addtime", "2010-11-02 23:00:00"}});         // before the desk's start day
        addRow("k8", {{"js_wd", "待定"}, {"addtime", "2024-02-01 09:00:00"}});           // none of the four states
    }
    cg_js& desk() {
        auto& w = ui::form<cg_js>();
        w.Show();
        return w;
    }
};

TEST_F(CgJsTest, load_counts_the_states_and_lists_todays_orders_to_ship) {
    cg_js& w = desk();
    EXPECT_EQ(ui::nodeKey(w.TreeView1->topLevelItem(0)), QStringLiteral("n01"));
    // k1 and k2 make the 2, as a row with no stored state counts under the first one, and k3 makes
    // the 1. k6 (kind) and k7 (date) keep 结算中 at 0, and k4 (account set) keeps 已结清 at 0.
    EXPECT_EQ(stateTexts(w), (QStringList{"未到款[2]", "已到款[1]", "结算中[0]", "已结清[0]"}));
    EXPECT_EQ(columnTexts(w.ListView1, 8), (QStringList{"k1", "k2"}));
    EXPECT_EQ(columnTexts(w.ListView1, 2), (QStringList{"未到款", "未到款"}));
    EXPECT_EQ(w.tjs->text(), QStringLiteral("2"));
    EXPECT_EQ(w.Frame8->title(), QStringLiteral("查询结果：2 条记录！"));
    EXPECT_EQ(core::orderListOpen(), QStringLiteral("1"));

    // a state node lists that state; the root repeats the list
    QTreeWidgetItem* m1 = ui::findNode(w.TreeView1, "m1");
    // k3 dates from 2024, so listing it shows that a state node is not limited to today's orders
    // as the start list is.
    w.TreeView1->setCurrentItem(m1->child(1));
    w.TreeView1_NodeClick();
    EXPECT_EQ(columnTexts(w.ListView1, 8), QStringList{"k3"});
    // The root is clicked while k3 is listed, so a root that went back to the start list would
    // show k1 and k2 here and fail.
    w.TreeView1->setCurrentItem(w.TreeView1->topLevelItem(0));
    w.TreeView1_NodeClick();
    EXPECT_EQ(columnTexts(w.ListView1, 8), QStringList{"k3"});
    w.TreeView1->setCurrentItem(m1->child(0));
    w.TreeView1_NodeClick();
    EXPECT_EQ(columnTexts(w.ListView1, 8), (QStringList{"k1", "k2"}));

    w.Unload();
    EXPECT_EQ(core::orderListOpen(), QStringLiteral("0"));
}

TEST_F(CgJsTest, searches_by_field_and_kind) {
    struct Case {
        const char* kind;
        const char* field;
        const char* text;
        QStringList keys;
    };
    // Expected keys are in sorted order because the loop sorts what the list shows before
    // comparing. For 今天要采购的客户, "N" matches each order number, but k3 and k6 are of other kinds, k4
    // is in another account set and k5 is deleted, which leaves k1, k7 and k8.
    const QList<Case> cases{
        {"默认为所有类型", "客户单号", "Nk6", {"k6"}},
        {"换货的客户", "客户单号", "N", {"k3"}},
        {"今天要采购的客户", "客户单号", "N", {"k1", "k7", "k8"}},   // k2 is purchased
        {"默认为所有类型", "旺旺号", "buyer", {"k1", "k5"}},         // this field reads deleted rows too
        {"默认为所有类型", "客户单号", "N'k1", {}},                   // a quote is only text
    };
    cg_js& w = desk();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        w.pty->setEditText(c.kind);
        w.searchlb->setEditText(c.field);
        w.search->setText(c.text);
        click(w.Command1);
        QStringList keys = columnTexts(w.ListView1, 8);
        keys.sort();
        EXPECT_EQ(keys, c.keys);
        if (c.keys.isEmpty()) { EXPECT_EQ(lastMessage(), QStringLiteral("没有信息！！！")); }
    }

    // a field outside the eight repeats the last list
    w.searchlb->setEditText("别的");
    w.search->setText("k6");
    click(w.Command1);
    EXPECT_EQ(w.tjs->text(), QStringLiteral("0"));
    // blanks only: emptied, then every row whose column has a value
    w.pty->setEditText("默认为所有类型");
    w.searchlb->setEditText("客户单号");
    w.search->setText("  ");
    click(w.Command1);
    EXPECT_EQ(w.search->text(), QString());
    // The six are k1, k2, k3, k6, k7 and k8. The start day and the four states that limit the tree
    // do not limit a search; k4 stays out by account set and k5 by deletion.
    EXPECT_EQ(w.tjs->text(), QStringLiteral("6"));
    // empty: refused
    const size_t before = shown.size();
    // The search before this one emptied the box, so this click is the empty case without further
    // setup.
    click(w.Command1);
    EXPECT_EQ(shown.size(), before + 1);
    EXPECT_EQ(lastMessage(), QStringLiteral("信息不能为空"));
}

TEST_F(CgJsTest, toolbar_opens_its_windows_and_the_marks_of_the_selected_order) {
    cg_js& w = desk();
    QStringList opened;
    // Each window name is bound to a stub that only notes the name, so the test checks which
    // window is asked for without building it.
    for (const char* name : {"addku", "del", "aandq", "fromie2", "cx2", "printdp", "oldkh", "otherdo", "js_do"})
        ui::registerWindow(name, [&opened, name] { opened << name; });
    core::session().SiteUrl = "http://site";
    core::settings().setValue("store_orders/firm_name", "店 A&B");
    core::settings().setValue("store_orders/group_name", "组");
    for (QToolButton* b : {w.Button4, w.Button6, w.Button8, w.Button10, w.Button12, w.Button14}) click(b);
    EXPECT_EQ(opened, (QStringList{"addku", "del", "aandq", "fromie2", "cx2", "printdp"}));
    // The names go into the address as GBK bytes, percent-encoded: 店 becomes %B5%EA, where UTF-8
    // would give three bytes. The blank becomes %20 and the & becomes %26, since a bare & would
    // end the corvaneuser value after "A".
    EXPECT_EQ(core::session().BrowserUrl,
              QStringLiteral("http://site/webserver/vennaro_server/soft_oa/xx.asp?corvaneuser=%B5%EA%20A%26B&UserId=%D7%E9&xiangmu=%CC%D4%B1%A6%CD%F8%B9%BA"));
    // the list page on a bare host with a port, and on an https site, keeps the site's form
    const std::pair<const char*, const char*> sites[] = {{"127.0.0.1:8089", "http://127.0.0.1:8089"}, {"https://site/", "https://site"}};
    for (const auto& [site, base] : sites) {
        // The first site gains the http scheme it lacks, and the second keeps https and loses its
        // closing slash, so that the path joined on does not start with two.
        core::session().SiteUrl = QString::fromUtf8(site);
        click(w.Button10);
        EXPECT_TRUE(core::session().BrowserUrl.startsWith(QString::fromUtf8(base) + "/webserver/vennaro_server/soft_oa/xx.asp?")) << site;
    }
    // a site of another scheme: told naming the setting, and the page window not opened
    opened.clear();
    core::session().SiteUrl = "file:///etc";
    click(w.Button10);
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(lastMessage().contains(QStringLiteral("系统设置 › 网址设置 › 网站管理内")));

    // deletion only for administrators
    opened.clear();
    core::session().IsBoss = 0;
    click(w.Button6);
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(lastMessage(), QStringLiteral("您没有删除权限"));

    // the menu: the marks of the selected order, through OrderTradeId
    w.ListView1->setCurrentItem(w.ListView1->topLevelItem(1));
    w.ButtonMenu4->findChild<QAction*>("其他")->trigger();
    w.ButtonMenu4->findChild<QAction*>("关闭")->trigger();
    EXPECT_EQ(opened, (QStringList{"otherdo", "oldkh"}));
    EXPECT_EQ(core::session().OrderTradeId, QStringLiteral("k2"));

    // a double click settles; on an empty list it opens nothing
    opened.clear();
    w.ListView1_DblClick();
    // The first double click has already recorded js_do. After the empty search the second one
    // must add nothing, which is why one entry is expected and not two.
    w.search->setText("none");
    click(w.Command1);
    w.ListView1_DblClick();
    EXPECT_EQ(opened, QStringList{"js_do"});
}

// ---- settlement steps ----

class JsDoTest : public SettlementTest {
protected:
    // the desk lists today's orders; js_do takes the selected one
    js_do& open(const QString& key) {
        // Any js_do left from an earlier call is unloaded first, so the window loads the order
        // selected now and not the one it held. References returned by earlier calls must not be
        // used after this.
        if (ui::formLoaded<js_do>()) ui::form<js_do>().Unload();
        cg_js& d = ui::form<cg_js>();
        d.addXX();
        for (int i = 0; i < d.ListView1->topLevelItemCount(); ++i)
            if (d.ListView1->topLevelItem(i)->text(8) == key) d.ListView1->setCurrentItem(d.ListView1->topLevelItem(i));
        d.ListView1_DblClick();
        js_do& w = ui::form<js_do>();
        // When the key is not in the desk's list, the loop selects nothing and the double click
        // may act on another row or none. This check reports that here instead of in a later,
        // unrelated expectation.
        EXPECT_EQ(w.rowKey(), key);
        return w;
    }
};

TEST_F(JsDoTest, paid_step_stores_the_amounts_and_share_and_refreshes_the_desk) {
    addRow("s1");
    ui::form<cg_js>().Show();
    js_do& w = open("s1");
    EXPECT_TRUE(w.Command2->isEnabled());
    EXPECT_FALSE(w.Command3->isEnabled());
    EXPECT_FALSE(w.Text4->isEnabled());
    w.Text1->setText("100");
    w.Text2->setText("60");
    w.Text3->setText("0.48");
    click(w.Command2);
    EXPECT_EQ(lastMessage(), QStringLiteral(" 操作成功！！！"));
    EXPECT_EQ(col("s1", "js_wd"), QStringLiteral("已到款"));
    // The share is (received - price) * rate: (100 - 60) * 0.48 = 19.2. Text4 shows the same
    // figure and cannot be typed in, as it is worked out.
    EXPECT_DOUBLE_EQ(col("s1", "js_js1").toDouble(), 19.2);
    EXPECT_DOUBLE_EQ(col("s1", "js_sd").toDouble(), 100);
    EXPECT_EQ(w.Text4->text(), QStringLiteral("19.2"));
    EXPECT_FALSE(w.Command2->isEnabled());
    EXPECT_TRUE(w.Command3->isEnabled());
    EXPECT_FALSE(w.Frame2->isEnabled());
    // Nothing is clicked on the desk in between, so the count going from 0 to 1 shows that the
    // step itself refreshed the tree.
    EXPECT_EQ(stateTexts(ui::form<cg_js>()).at(1), QStringLiteral("已到款[1]"));

    // back keeps the amounts; a price above the received amount gives a negative share
    click(w.Command5);
    EXPECT_EQ(col("s1", "js_wd"), QStringLiteral("未到款"));
    EXPECT_EQ(w.Text1->text(), QStringLiteral("100"));
    // Only the price is typed again, as the step back left 100 and 0.48 in place: (100 - 130) *
    // 0.48 = -14.4.
    w.Text2->setText("130");
    click(w.Command2);
    EXPECT_DOUBLE_EQ(col("s1", "js_js1").toDouble(), -14.4);

    // a box without a number writes nothing
    click(w.Command5);
    // The text starts with a digit, so a reader that stops at the first other character would
    // accept it as 1. It must be refused whole, before the state is written.
    w.Text1->setText("1百");
    click(w.Command2);
    EXPECT_EQ(lastMessage(), QStringLiteral("“实到款”必须填写数字！"));
    EXPECT_EQ(col("s1", "js_wd"), QStringLiteral("未到款"));
}

TEST_F(JsDoTest, each_step_and_step_back) {
    struct Case {
        const char* from;   // "NULL": no state stored
        const char* button;
        const char* to;
        const char* message;
    };
    const QList<Case> cases{
        {"未到款", "Command2", "已到款", " 操作成功！！！"},
        {"NULL", "Command2", "已到款", " 操作成功！！！"},
        {"已到款", "Command3", "结算中", " 操作成功！！！"},
        {"结算中", "Command4", "已结清", " 操作成功！！！"},
        {"已到款", "Command5", "未到款", " 操作成功！！！"},
        {"结算中", "Command5", "已到款", " 操作成功！！！"},
        {"已结清", "Command5", "结算中", " 操作成功！！！"},
        {"未到款", "Command5", "未到款", "已是第一个流程，没有任何修改。"},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Each case gets an order of its own, t1 to t8, so no case depends on the state an earlier
        // one left. Command5 is enabled even in the first state, where it only reports that there
        // is nothing before it.
        const QString key = QStringLiteral("t%1").arg(++n);
        SCOPED_TRACE(key.toStdString());
        addRow(key, {{"js_wd", c.from}});
        js_do& w = open(key);
        auto* b = control<QPushButton>(w, c.button);
        EXPECT_TRUE(b->isEnabled());
        click(b);
        EXPECT_EQ(col(key, "js_wd"), QString::fromUtf8(c.to));
        EXPECT_EQ(lastMessage(), QString::fromUtf8(c.message));
    }
}

TEST_F(JsDoTest, an_order_gone_meanwhile_changes_nothing_and_says_so) {
    addRow("g1", {{"js_wd", "已到款"}});
    js_do& w = open("g1");
    // The row is deleted behind the open window, whose buttons still reflect the state it loaded.
    // The step must therefore test for a live row when it writes and not rely on what was read at
    // opening.
    exec("server", "update xinyu set delf=1 where id_key='g1'");
    click(w.Command3);
    EXPECT_EQ(lastMessage(), QStringLiteral("订单不存在或已删除，没有任何修改。"));
    EXPECT_EQ(col("g1", "js_wd"), QStringLiteral("已到款"));
    EXPECT_FALSE(w.Command5->isEnabled());
}

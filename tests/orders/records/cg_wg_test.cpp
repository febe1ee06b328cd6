/*
 * Checks the record list window against seeded Rc_moduleinfo and Performance rows: what the tree
 * shows, which records a module lists and how other windows reach it. The tests get the window
 * through ui::form, then drive addXX, the click handlers or ui::callWindow and read the result
 * back from the two tree widgets. The seed in SetUp fixes the expected counts and their order, so
 * a changed row there affects several tests. The window also acts on state outside itself,
 * core::orderListOpen and the session's SelectedRecordId, which the tests read too.
 */
#include "support/suite_test.h"
#include "orders/records/cg_wg.h"
#include "core/session.h"
#include "core/ui/calls.h"
#include "core/ui/form.h"
#include "core/ui/treekeys.h"

#include <QTreeWidget>

namespace {

class RecordsTest : public SuiteTest {
protected:
    void SetUp() override {
        SuiteTest::SetUp();
        connectSession();
        // two top modules; module 12 lists kind "sells", 13 kind "plain" (no prefix), 14 has no url
        exec("server", "insert into Rc_moduleinfo (moduleid, modulename, parentid, orders, url) values "
                       "(1, '销售', 0, 2, ''), (2, '资料', 0, 1, ''), (12, '本月', 1, 2, 'w.asp?wt=sells'), (11, '年度', 1, 1, 'w.asp?wt=none'), "
                       "(13, '档案', 2, 1, 'plain'), (14, '空', 2, 2, null)");
        // The newer sells row goes in first, so the oldest-first order expected later cannot come
        // from insertion order. The last row has module 12's whole url as its ptype and would be
        // listed only if the prefix were left on the kind.
        exec("server", "insert into Performance (ptype, title, addtime, delf) values "
                       "('sells', 'b\\\\c', '2026-01-02 08:00:00', 1), ('sells', null, '2026-01-01 08:00:00', 0), "
                       "('plain', 'p', '2026-01-01 08:00:00', 0), ('w.asp?wt=sells', 'never', '2026-01-01 08:00:00', 0)");
    }
    static QStringList rowTexts(cg_wg& w, int column) {
        QStringList out;
        for (int i = 0; i < w.ListView1->topLevelItemCount(); ++i) out << w.ListView1->topLevelItem(i)->text(column);
        return out;
    }
};

TEST_F(RecordsTest, opens_on_the_module_tree_with_an_empty_list) {
    cg_wg& w = ui::form<cg_wg>();
    EXPECT_EQ(core::orderListOpen(), "1");
    ASSERT_EQ(w.TreeView1->topLevelItemCount(), 2);
    // The orders column decides the place, not the id: module 2 has orders 1 and precedes module 1
    // with orders 2. Below, 11 comes before 12 for the same reason.
    QTreeWidgetItem* first = w.TreeView1->topLevelItem(0);
    EXPECT_EQ(first->text(0), "资料");
    EXPECT_EQ(ui::nodeKey(first), "n01");
    EXPECT_TRUE(first->isExpanded());
    QTreeWidgetItem* sales = w.TreeView1->topLevelItem(1);
    ASSERT_EQ(sales->childCount(), 2);
    // A child's key is the letter m and its moduleid, the form that addXX also accepts as text.
    EXPECT_EQ(ui::nodeKey(sales->child(0)), "m11");
    EXPECT_EQ(ui::nodeKey(sales->child(1)), "m12");
    EXPECT_EQ(w.ListView1->topLevelItemCount(), 0);
    // a click on a top node lists nothing; an empty list answers a click
    w.TreeView1->setCurrentItem(first);
    w.TreeView1_Click();
    EXPECT_EQ(w.ListView1->topLevelItemCount(), 0);
    w.ListView1_DblClick();
    EXPECT_EQ(messages(), QStringList{"没有选择任何数据!"});
    EXPECT_EQ(shown.back().title, "操作提示");
    // closing the window ends the order-list flag (nothing left behind for the waybill windows)
    w.Unload();
    EXPECT_EQ(core::orderListOpen(), "0");
}

TEST_F(RecordsTest, lists_a_module_by_key_or_number_alike) {
    cg_wg& w = ui::form<cg_wg>();
    EXPECT_EQ(w.addXX(QStringLiteral("m12")), 2);
    const QStringList byKey = rowTexts(w, 3);
    EXPECT_EQ(byKey, (QStringList{"no data", "bc"}));   // oldest first, backslashes removed, deletion marks listed
    EXPECT_EQ(rowTexts(w, 0), (QStringList{"1", "2"}));
    EXPECT_EQ(rowTexts(w, 7), (QStringList{"0", "0"}));
    EXPECT_EQ(rowTexts(w, 8), (QStringList{"2026-01-01 08:00:00", "2026-01-02 08:00:00"}));
    EXPECT_EQ(w.ListView1->columnCount(), 11);
    EXPECT_EQ(w.ListView1->headerItem()->text(9), "预支款");
    EXPECT_EQ(w.addXX(12), 2);
    EXPECT_EQ(rowTexts(w, 3), byKey);
    // The second fill must reuse the columns; adding them again would give 22.
    EXPECT_EQ(w.ListView1->columnCount(), 11);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(w.ListView1->topLevelItem(i)->checkState(0), Qt::Unchecked);
    // a url without the prefix is the kind whole; no records, or no url: 0 and an empty list
    EXPECT_EQ(w.addXX(13), 1);
    EXPECT_EQ(rowTexts(w, 3), QStringList{"p"});
    // Kind none has no records, 14 has a null url and 99 is no module at all. The row p listed for
    // 13 must be gone afterwards.
    EXPECT_EQ(w.addXX(11), 0);
    EXPECT_EQ(w.addXX(14), 0);
    EXPECT_EQ(w.addXX(99), 0);
    EXPECT_EQ(w.ListView1->topLevelItemCount(), 0);
    // the tree's click lists the selected module
    w.TreeView1->setCurrentItem(ui::findNode(w.TreeView1, QStringLiteral("m12")));
    w.TreeView1_Click();
    EXPECT_EQ(w.ListView1->topLevelItemCount(), 2);
}

TEST_F(RecordsTest, other_windows_call_it_by_name_and_read_its_ticks) {
    // not loaded: IfLoaded calls nothing; LoadHidden loads it unshown
    EXPECT_FALSE(ui::callWindow(QStringLiteral("cg_wg"), QStringLiteral("addXX"), {1}).isValid());
    // addXX's count travels back through the call, so 2 arrives here, while the skipped call above
    // gives an invalid value, which differs from a valid 0.
    EXPECT_EQ(ui::callWindow(QStringLiteral("cg_wg"), QStringLiteral("addXX"), {12}, ui::CallMode::LoadHidden).toInt(), 2);
    cg_wg& w = ui::form<cg_wg>();
    EXPECT_FALSE(w.isVisible());
    // Module 3 is stored after the window has loaded, so a third top node can only come from tree2
    // reading the table again.
    exec("server", "insert into Rc_moduleinfo (moduleid, modulename, parentid, orders, url) values (3, '新', 0, 3, '')");
    ui::callWindow(QStringLiteral("cg_wg"), QStringLiteral("tree2"));
    EXPECT_EQ(w.TreeView1->topLevelItemCount(), 3);
    EXPECT_NE(ui::windowControl(QStringLiteral("cg_wg"), QStringLiteral("search")), nullptr);
    // a row another window adds gets its tick box too
    auto* foreign = new QTreeWidgetItem(QStringList{"1", "", "", "", "", "", "", "", "", "key9"});
    w.ListView1->addTopLevelItem(foreign);
    EXPECT_EQ(foreign->checkState(0), Qt::Unchecked);
    EXPECT_TRUE(foreign->flags() & Qt::ItemIsUserCheckable);
}

TEST_F(RecordsTest, a_double_click_hands_the_record_id_to_the_viewer) {
    QStringList opened;
    const auto original = ui::windowOpener(QStringLiteral("show01"));
    // The opener notes the id at the moment it runs, so SelectedRecordId has to be set before the
    // viewer is opened, not after.
    ui::registerWindow(QStringLiteral("show01"), [&opened] { opened << core::session().SelectedRecordId; });
    cg_wg& w = ui::form<cg_wg>();
    w.addXX(12);
    // Column 1 carries the record id. The database assigns it, so the test reads it from the row
    // instead of assuming a number.
    const QString id = w.ListView1->topLevelItem(1)->text(1);
    w.ListView1->setCurrentItem(w.ListView1->topLevelItem(1));
    w.ListView1_DblClick();
    EXPECT_EQ(opened, QStringList{id});
    EXPECT_EQ(core::session().SelectedRecordId, id);
    EXPECT_TRUE(messages().isEmpty());
    // The lambda refers to the local list opened, so the former opener must be back before that
    // list goes out of scope.
    ui::registerWindow(QStringLiteral("show01"), original);
}

} // namespace

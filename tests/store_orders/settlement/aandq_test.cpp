// Questions and answers: the date trees and their open counts, entries added and
// marked done, and the one-head-per-day test.
#include "core/ui/treekeys.h"
#include "settlement_fixture.h"
#include "store_orders/settlement/aandq.h"
#include "store_orders/settlement/settlement_rules.h"

using settlement::aandq;

// Heads are rows of kind 问题 or 解答, and the entries in news hang on them through pid_key. The two
// kinds fill two trees whose node texts carry the number of open entries, so the counts expected
// in the tests follow directly from the rows stored here.
class AandqTest : public SettlementTest {
protected:
    void SetUp() override {
        SettlementTest::SetUp();
        // h1 and h3 share supplier and kind but not the day, so they must stay separate nodes.
        // November occurs in both 2024 and 2025, which shows whether months are kept apart by
        // year.
        addRow("h1", {{"worktype", "问题清单"}, {"pname", "问题"}, {"taobaodanhao", "S1"}, {"addtime", "2024-11-01 09:00:00"}});
        addRow("h2", {{"worktype", "问题清单"}, {"pname", "解答"}, {"taobaodanhao", "S2"}, {"addtime", "2025-11-01 09:00:00"}});
        addRow("h3", {{"worktype", "问题清单"}, {"pname", "问题"}, {"taobaodanhao", "S1"}, {"addtime", "2025-11-03 09:00:00"}});
        // Of the four entries of h1 only e1 and e3 count as open: e2 is done and e4 belongs to
        // account set B.
        exec("server", "insert into news (id_key, pid_key, NewsTitle, NewsContain, online, Source, Publisher, zhangtao, xiangmu) values "
                       "('e1', 'h1', 't1', 'c1', 6, '未完成', '问题', 'A', 'P'), ('e2', 'h1', 't2', 'c2', 6, '完成', '问题', 'A', 'P'), "
                       "('e3', 'h1', 't3', 'c3', 6, '未完成', '问题', 'A', 'P'), ('e4', 'h1', 't4', 'c4', 6, '未完成', '问题', 'B', 'P'), "
                       "('e5', 'h2', 't5', 'c5', 6, '未完成', '解答', 'A', 'P')");
    }
    QString text(aandq& w, const QString& key) {
        QTreeWidgetItem* n = ui::findNode(w.TreeView1, key);
        return n ? n->text(0) : QStringLiteral("<none>");
    }
    void clickNode(aandq& w, const QString& key) {
        w.TreeView1->setCurrentItem(ui::findNode(w.TreeView1, key));
        w.TreeView1_Click();
    }
};

TEST_F(AandqTest, trees_by_date_with_open_counts_and_entries_added_and_done) {
    auto& w = ui::form<aandq>();
    w.Show();
    // The root adds up its heads: 2 from h1 and 0 from h3. The other root has only e5 of h2.
    EXPECT_EQ(text(w, "boot"), QStringLiteral("问题管理中心(?=2)"));
    EXPECT_EQ(text(w, "sjboot"), QStringLiteral("商家见意管理中心(?=1)"));
    EXPECT_EQ(text(w, "K_D_2024_11"), QStringLiteral("11月"));
    EXPECT_EQ(ui::findNode(w.TreeView1, "K_D_2025_11")->parent(), ui::findNode(w.TreeView1, "K_2025"));
    EXPECT_EQ(text(w, "2024_11_1"), QStringLiteral("1日"));
    EXPECT_EQ(text(w, "wttree_treepid_K_h1"), QStringLiteral("S1(?=2)"));
    EXPECT_EQ(text(w, "wttree_treepid_K_h3"), QStringLiteral("S1(?=0)"));
    EXPECT_EQ(text(w, "jdtree_treepid_K_h2"), QStringLiteral("S2(?=1)"));

    // a date node changes nothing; a head lists its entries, open ones first
    clickNode(w, "K_2024");
    // Until a head is chosen the field still shows its own name, and the click on a year leaves it
    // so. Adding an entry is then refused, as there is no head to attach it to.
    EXPECT_EQ(w.id_key->text(), QStringLiteral("id_key"));
    w.Command2_Click();
    EXPECT_EQ(lastMessage(), QStringLiteral("请先在导航区中选择一个问题或解答！"));
    clickNode(w, "wttree_treepid_K_h1");
    EXPECT_EQ(w.id_key->text(), QStringLiteral("h1"));
    // The listing shows all four entries, including e4 of the other account set, which the count
    // in the node leaves out.
    ASSERT_EQ(w.Adodc1->count(), 4);
    EXPECT_EQ(w.Adodc1->currentText("Source"), QStringLiteral("未完成"));
    EXPECT_EQ(w.Text1->toPlainText(), w.Adodc1->currentText("NewsContain"));

    // a new entry: trimmed, its title cut to 50 characters
    const QString longText = QString(60, QChar(u'问'));
    // The row is looked up below by the 60 characters without blanks, so finding it proves the
    // trimming; only the title is cut to 50, the content is kept whole.
    w.Text1->setPlainText("  " + longText + " ");
    click(w.Command2);
    EXPECT_EQ(lastMessage(), QStringLiteral("ok!!!!"));
    EXPECT_EQ(value("server", "select NewsTitle from news where NewsContain='" + longText + "'").toString(), longText.left(50));
    // The entry takes its kind from the head it was added to.
    EXPECT_EQ(value("server", "select Publisher from news where NewsContain='" + longText + "'").toString(), QStringLiteral("问题"));
    EXPECT_EQ(text(w, "wttree_treepid_K_h1"), QStringLiteral("S1(?=3)"));

    // done lowers the counts; another account set's entry is not touched
    w.Adodc1->setAbsolutePosition(1);
    // The key is read before the click, because the listing may be reordered once the entry is
    // done. Positions count from 1.
    const QString first = w.Adodc1->currentText("id_key");
    click(w.Command4);
    EXPECT_EQ(lastMessage(), QStringLiteral("成功操作!!!"));
    // The new entry had raised the root from 2 to 3, and finishing one brings it back to 2.
    EXPECT_EQ(text(w, "boot"), QStringLiteral("问题管理中心(?=2)"));
    EXPECT_EQ(value("server", "select Source from news where id_key='" + first + "'").toString(), QStringLiteral("完成"));
    // Leaves the cursor on e4, wherever the sorting has put it, for the click that follows.
    for (int i = 1; i <= w.Adodc1->count(); ++i) {
        w.Adodc1->setAbsolutePosition(i);
        if (w.Adodc1->currentText("id_key") == QLatin1String("e4")) break;
    }
    click(w.Command4);
    EXPECT_EQ(lastMessage(), QStringLiteral("这条内容不属于本账套，没有任何修改。"));
    EXPECT_EQ(value("server", "select Source from news where id_key='e4'").toString(), QStringLiteral("未完成"));
}

TEST_F(AandqTest, one_head_per_kind_supplier_and_day_of_creation) {
    // 1 November and 11 January run together alike
    EXPECT_EQ(settlement::dayStamp(QDate(2024, 11, 1)), settlement::dayStamp(QDate(2024, 1, 11)));
    const QString stamp = settlement::dayStamp(QDate::currentDate());
    // a head of another day whose stamp reads like today's does not refuse
    addRow("old", {{"worktype", "问题清单"}, {"pname", "问题"}, {"taobaodanhao", "S9"}, {"SC", stamp}, {"addtime", today(-1)}});
    auto& w = ui::form<aandq>();
    w.Show();
    struct Case {
        const char *kind, *supplier;
        bool refused;
    };
    // The order matters: the first case creates the head that the second one must collide with.
    const QList<Case> cases{
        {"问题", "S9", false},
        {"问题", " S9 ", true},   // trimmed: the same head today
        {"解答", "S9", false},    // the other kind
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.supplier);
        w.myq->setEditText(c.kind);
        w.hbhy->setEditText(c.supplier);
        click(w.Command1);
        EXPECT_EQ(lastMessage(), c.refused ? QStringLiteral("对不起！ 存在此项。。 ！!") : QStringLiteral("增加成功！！！"));
    }
    // The old head plus the two accepted cases; the refused one must not leave a row.
    EXPECT_EQ(rows("worktype='问题清单' and taobaodanhao='S9' and SC='" + stamp + "'"), 3);
    // today's nodes of the kind stand open
    const QDate d = QDate::currentDate();
    // The last case added a head of kind 解答, whose day nodes start with "sj_" and use unpadded
    // numbers.
    QTreeWidgetItem* day = ui::findNode(w.TreeView1, QStringLiteral("sj_%1_%2_%3").arg(d.year()).arg(d.month()).arg(d.day()));
    ASSERT_TRUE(day);
    EXPECT_TRUE(day->parent()->isExpanded());
    // Only the 解答 head stands under this day; the 问题 head created today belongs to the other tree.
    EXPECT_EQ(day->childCount(), 1);
}

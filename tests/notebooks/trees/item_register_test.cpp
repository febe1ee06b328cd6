/*
 * Exercises the item register window cwgl: taking items in, issuing them, returning them whole or
 * in part, deleting, searching, paging and printing. Categories are rows of Performance in the
 * "cloud" database and items are rows of the same-named table in "server", joined by the item's
 * pid. Most tests insert rows, open the window on category 101 through openOn, choose a list row
 * with pick and press a button. The result is then read from the database as one line by items(),
 * or from the lists, titles and messages.
 */
#include "core/report/report.h"
#include "core/ui/pagedlist.h"
#include "notebook_fixture.h"
#include "notebooks/trees/cwgl.h"

#include <QAction>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// The helpers are public because the case table's lambdas call item() through an ItemRegisterTest
// reference, which C++ would refuse for protected members even inside a test derived from this
// class.
class ItemRegisterTest : public NotebookTest {
public:
    // u1's account notebook: folder 100 with the categories 101 "文具" and 102 "配件".
    void SetUp() override {
        // The base class goes first, since row() needs the databases it prepares. The folder has a
        // ptype and the categories are tied to it by pid. The "<br/>" in 101 is there for the
        // receipt test, which expects it as a line break in Text1.
        NotebookTest::SetUp();
        row(QStringLiteral("id, ptype, userid, title"), QStringLiteral("100, '网络存储-账号', 'u1', '办公'"));
        row(QStringLiteral("id, userid, title, pid, pcontent"), QStringLiteral("101, 'u1', '文具', 100, '柜子<br/>左侧'"));
        row(QStringLiteral("id, userid, title, pid"), QStringLiteral("102, 'u1', '配件', 100"));
    }
    // An item row (server database) by name; returns its id.
    int item(const QString& name, const QString& state, const QString& quantity, int credit = 0, int pid = 101,
             const QString& reason = QString()) {
        // Credit is the id of the stock row a part was issued from, or 0 for a row that stands
        // alone. The quantity goes in without quotes and must be a plain number. A name is put
        // between quotes as it is, so an apostrophe in it has to arrive doubled, and it may hold a
        // percent sign as long as no digit follows.
        row(QStringLiteral("ptype, pname, title, money, Credit, pid, title3, title8, userid"),
            QStringLiteral("'物品存放', '%1', '%2', %3, %4, %5, '%6', '文具', 'u1'").arg(name, state, quantity).arg(credit).arg(pid).arg(reason),
            QStringLiteral("server"));
        return lastId(QStringLiteral("server"));
    }
    // Every item row: name, state, quantity and the name of the row its Credit names.
    QString items() {
        QStringList out;
        // The left join keeps rows whose Credit points to no existing row; these end in "?". A
        // part of 4 issued from S reads "P:出库:4:S". Sorting by name and state gives the fixed
        // order that the expected strings rely on.
        ado::Recordset rs(QStringLiteral("select a.pname, a.title, a.money, a.Credit, b.pname as linked from Performance a "
                                         "left join Performance b on b.id=a.Credit where a.ptype='物品存放' order by a.pname, a.title"),
                          db(QStringLiteral("server")));
        for (; !rs.eof(); rs.MoveNext()) {
            const QString credit = rs.text(QStringLiteral("Credit"));
            const QString link = credit == QStringLiteral("0") ? QStringLiteral("0")
                                 : rs.text(QStringLiteral("linked")).isEmpty() ? QStringLiteral("?") : rs.text(QStringLiteral("linked"));
            out << rs.text(QStringLiteral("pname")) + QLatin1Char(':') + rs.text(QStringLiteral("title")) + QLatin1Char(':') +
                       rs.text(QStringLiteral("money")) + QLatin1Char(':') + link;
        }
        return out.join(QLatin1Char(' '));
    }
    // Selects the category and calls the click handler itself, which fills both lists. Rows must
    // be inserted before this call to be listed. The reference is good until the window is
    // unloaded.
    notebooks::cwgl& openOn(int node) {
        auto& w = ui::form<notebooks::cwgl>();
        select(w.TreeView1, notebooks::entryKey(node));
        w.TreeView1_Click();
        return w;
    }
    // Clicks the list row of this name (ticks it alone and fills the boxes).
    static void pick(QTreeWidget* list, const QString& name, bool issued, notebooks::cwgl& w) {
        // Takes the first row whose second column has the name; the first column is the running
        // number. The issued flag has to match the list passed, because it decides which click
        // handler fills the boxes.
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (list->topLevelItem(i)->text(1) == name) {
                list->setCurrentItem(list->topLevelItem(i));
                issued ? w.ListView2_Click() : w.ListView1_Click();
                return;
            }
        ADD_FAILURE() << "no row " << name;
    }
};

// Each case lists the rows at the start, one movement and the rows afterwards. Issuing 4 of 10
// splits the row: S keeps 6 and a new issued row of 4 names S. Returning all 4 puts them back, 6 +
// 4 = 10, and removes the part's row. Returning 1 of 4 leaves 3 out and lifts the stock to 7. If
// the stock row is gone, the issued row itself becomes stock with Credit 0.
TEST_F(ItemRegisterTest, movements_as_a_state_table) {
    struct Case {
        const char* what;
        // Receives the fixture as a parameter, so the lambdas need no capture. It also lets a case
        // use the id returned for the stock row as the part's Credit.
        std::function<void(ItemRegisterTest&)> rows;
        const char* pick;       // the row clicked
        bool issuedList;        // clicked in the issued list (return) or the stock list (issue)
        // Kept as text, since it is typed into the box as it stands: "3.9" must be compared with
        // its fraction and not cut to 3, and "4个" must be refused as no number.
        const char* quantity;
        // The expected items() line. For refused movements it equals the starting rows, which
        // proves that nothing was written.
        const char* after;
        const char* message;
    } cases[] = {
        {"issue whole", [](ItemRegisterTest& t) { t.item("S", "入库", "10"); }, "S", false, "10", "S:出库:10:0", "ok"},
        {"issue part", [](ItemRegisterTest& t) { t.item("S", "入库", "10"); }, "S", false, "4", "S:入库:6:0 S:出库:4:S", "ok"},
        {"return a whole part", [](ItemRegisterTest& t) { int s = t.item("S", "入库", "6"); t.item("P", "出库", "4", s); },
         "P", true, "4", "S:入库:10:0", "ok"},
        {"return part of a part", [](ItemRegisterTest& t) { int s = t.item("S", "入库", "6"); t.item("P", "出库", "4", s); },
         "P", true, "1", "P:出库:3:S S:入库:7:0", "ok"},
        {"return a whole row", [](ItemRegisterTest& t) { t.item("W", "出库", "10"); }, "W", true, "10", "W:入库:10:0", "ok"},
        {"return part of a whole row", [](ItemRegisterTest& t) { t.item("W", "出库", "10"); }, "W", true, "3",
         "W:入库:3:0 W:出库:7:W", "ok"},
        {"return a part whose stock row is gone", [](ItemRegisterTest& t) { t.item("P", "出库", "4", 99999); }, "P", true, "4",
         "P:入库:4:0", "ok"},
        {"3.9 against 3 is refused", [](ItemRegisterTest& t) { t.item("S", "入库", "3"); }, "S", false, "3.9", "S:入库:3:0",
         "数量不能大于该记录的数量（3）！"},
        {"3.9 against a part of 3 is refused", [](ItemRegisterTest& t) { int s = t.item("S", "入库", "1"); t.item("P", "出库", "3", s); },
         "P", true, "3.9", "P:出库:3:S S:入库:1:0", "数量不能大于该记录的数量（3）！"},
        {"a negative quantity is refused", [](ItemRegisterTest& t) { t.item("S", "入库", "10"); }, "S", false, "-2", "S:入库:10:0",
         "数量必须大于0！"},
        {"no number is refused", [](ItemRegisterTest& t) { t.item("S", "入库", "10"); }, "S", false, "4个", "S:入库:10:0",
         "数量必须是数字！"},
    };
    for (const Case& c : cases) {
        // Removes the items of the previous case but leaves the categories, which openOn needs.
        exec(QStringLiteral("server"), QStringLiteral("delete from Performance where ptype='物品存放'"));
        c.rows(*this);
        auto& w = openOn(101);
        pick(c.issuedList ? w.ListView2 : w.ListView1, QString::fromUtf8(c.pick), c.issuedList, w);
        (c.issuedList ? w.Text7 : w.Text4)->setText(QString::fromUtf8(c.quantity));
        // Issuing asks for a reason in an input box, so the answer has to be ready before the
        // button is pressed. Returning is given none.
        if (!c.issuedList) answerInput(QStringLiteral("借用"));
        (c.issuedList ? w.Command14 : w.Command3)->click();
        EXPECT_EQ(items(), QString::fromUtf8(c.after)) << c.what;
        EXPECT_EQ(lastMessage(), QString::fromUtf8(c.message)) << c.what;
        // The next case changes the table behind the window, so it must open a new one and not go
        // on with the old lists.
        w.Unload();
    }
}

// One window is used from the first receipt to the refused deletion of its category, so each part
// builds on the rows the part before it left.
TEST_F(ItemRegisterTest, receipt_selection_rule_delete_and_a_failure_half_way) {
    auto& w = openOn(101);
    EXPECT_EQ(w.Text1->toPlainText(), QStringLiteral("柜子\n左侧"));
    EXPECT_TRUE(w.Frame3->isEnabled());
    w.Text3->setText(QStringLiteral(" 订书机 "));
    w.Text4->setText(QStringLiteral("12"));
    w.Command2->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("记录增加成功！"));
    // In SQL, joining with || gives null as soon as one field is null, so this one comparison also
    // proves that all six fields are filled. The name has lost the blanks typed around it, and the
    // last two values of the line are quantity 12 and Credit 0.
    EXPECT_EQ(value(QStringLiteral("server"), QStringLiteral("select pname || '|' || title8 || '|' || title10 || '|' || zhangtao || '|' || money || '|' || Credit from Performance where ptype='物品存放'")).toString(),
              QStringLiteral("订书机|文具|110101|甲账套|12|0"));   // money is a decimal column
    EXPECT_EQ(w.Text4->text(), QStringLiteral("0"));
    item(QStringLiteral("胶水"), QStringLiteral("入库"), QStringLiteral("5"));
    // The second item was inserted directly into the table, so the stock list has to be read again
    // before it can be picked.
    w.addXX();

    // nothing ticked; two ticked; ticked and selected differ
    answerInput(QString());
    w.Command3->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("您什么也没有选择 无法操作！！！  "));
    pick(w.ListView1, QStringLiteral("胶水"), false, w);
    // pick leaves one row ticked; ticking both by hand gives the selection of two that an issue
    // refuses.
    w.ListView1->topLevelItem(0)->setCheckState(0, Qt::Checked);
    w.ListView1->topLevelItem(1)->setCheckState(0, Qt::Checked);
    w.Command3->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("出库只能单条记录操作，且保证选择和选中一致！！！  "));

    // a part issue that fails half-way leaves both rows as they were
    pick(w.ListView1, QStringLiteral("胶水"), false, w);
    w.Text4->setText(QStringLiteral("2"));
    // Issuing 2 of 5 has to lower the stock row and add an issued row. The trigger makes just the
    // update fail, so an insert that was not undone along with it would show up in items().
    execNative(QStringLiteral("server"), QStringLiteral("create trigger no_update before update on Performance begin select raise(abort, 'disk full'); end"));
    const QString before = items();
    w.Command3->click();
    EXPECT_TRUE(lastMessage().contains(QStringLiteral("disk full"))) << lastMessage();
    EXPECT_EQ(items(), before);
    // Must go before the next step, because issuing the whole row is an update as well.
    execNative(QStringLiteral("server"), QStringLiteral("drop trigger no_update"));

    // delete asks first; No does nothing
    w.Text4->setText(QStringLiteral("5"));
    // The 5 is the whole stock of 胶水, so the row changes its state in place: no second row appears
    // and Credit stays 0. The row picked before the failure is still the chosen one.
    w.Command3->click();
    EXPECT_EQ(items(), QStringLiteral("胶水:出库:5:0 订书机:入库:12:0"));
    pick(w.ListView2, QStringLiteral("胶水"), true, w);
    const int shownBefore = int(shown.size());
    answerNo();
    w.Command15->click();
    // Exactly one more box, the question itself. A second one would be the "ok" of a deletion that
    // went ahead despite No.
    EXPECT_EQ(int(shown.size()), shownBefore + 1);
    answerYes();
    w.Command15->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("ok"));
    EXPECT_EQ(items(), QStringLiteral("订书机:入库:12:0"));

    // a category that still files items is not deleted from the tree
    select(w.TreeView1, notebooks::entryKey(101));
    // One item is left under 101 after the deletion above, hence the 1 in the message. Items and
    // category are in different databases, so the check has to count in one before deleting in the
    // other.
    w.toolButton(6)->trigger();
    EXPECT_EQ(lastMessage(), QStringLiteral("此分类下还有1条物品记录，不能删除！"));
    EXPECT_EQ(count(QStringLiteral("cloud"), QStringLiteral("select count(*) from Performance where id=101")), 1);
}

// Both searches find the names holding the typed text, quotes and wildcards as
// typed; the print repeats the kept search with its values.
TEST_F(ItemRegisterTest, searches_take_quotes_and_wildcards_as_typed) {
    // The names are chosen so that a wildcard taken as such would give itself away: "%" would find
    // all five and not 50%折 alone, and "_" would match any character. Apostrophes are doubled
    // because item() puts the name into a quoted literal.
    for (const char* n : {"50%折", "50折", "a'b", "ab", "a_b"})
        item(QString::fromUtf8(n).replace(QLatin1Char('\''), QStringLiteral("''")), QStringLiteral("入库"), QStringLiteral("1"));
    item(QStringLiteral("借''出"), QStringLiteral("出库"), QStringLiteral("1"));
    auto& w = openOn(101);
    auto names = [](QTreeWidget* list) {
        QStringList out;
        for (int i = 0; i < list->topLevelItemCount(); ++i) out << list->topLevelItem(i)->text(1);
        return out;
    };
    // The expected names stand in the order of insertion, since the lists are compared whole.
    struct Case { const char* typed; QStringList stock; QStringList issued; };
    const Case cases[] = {
        {"%", {QStringLiteral("50%折")}, {}},
        {"_", {QStringLiteral("a_b")}, {}},
        {"'", {QStringLiteral("a'b"), QStringLiteral("借'出")}, {QStringLiteral("借'出")}},   // the stock search reads both sides
        {"?", {}, {}},
        {"a", {QStringLiteral("a'b"), QStringLiteral("ab"), QStringLiteral("a_b")}, {}},
    };
    // The order of the cases matters: the search for "a" comes last and is the one the print below
    // repeats.
    for (const Case& c : cases) {
        w.Text2->setText(QString::fromUtf8(c.typed));
        w.Command4->click();
        EXPECT_EQ(names(w.ListView1), c.stock) << c.typed;
        w.Text5->setText(QString::fromUtf8(c.typed));
        w.Command9->click();
        EXPECT_EQ(names(w.ListView2), c.issued) << c.typed;
    }
    // Prints from the kept search with its value "a", so a'b and a_b are on the page and 50折 is
    // not.
    w.Command81->click();
    const QString text = printedText();
    EXPECT_TRUE(text.contains(QStringLiteral("a'b")) && text.contains(QStringLiteral("a_b"))) << text;
    EXPECT_FALSE(text.contains(QStringLiteral("50折"))) << text;
}

// The numbers are chosen around the page size of 18: 37 rows make pages of 18, 18 and 1, and the
// 20 names ending in X make pages of 18 and 2.
TEST_F(ItemRegisterTest, pages_of_18_searches_and_status_texts) {
    // Filed under 102, so it counts among all issued rows at load but not in the issued list of
    // category 101.
    item(QStringLiteral("出借物"), QStringLiteral("出库"), QStringLiteral("1"), 0, 102);
    for (int i = 1; i <= 37; ++i)
        item(QStringLiteral("%1号%2").arg(i).arg(i <= 20 ? QStringLiteral("X") : QStringLiteral("Y")), QStringLiteral("入库"), QStringLiteral("1"));
    // An id that appears in no other field. Counting it in the printed text later shows how many
    // columns print the row's id.
    exec(QStringLiteral("server"), QStringLiteral("update Performance set id=98765 where pname='7号X'"));
    auto& w = ui::form<notebooks::cwgl>();
    // at load: every issued row, the stock side disabled
    EXPECT_EQ(w.Frame4->title(), QStringLiteral("[所有出库]   共1条记录 当前页:1 / 1"));
    EXPECT_FALSE(w.Frame3->isEnabled());
    EXPECT_FALSE(w.Command81->isEnabled());
    EXPECT_EQ(w.Frame3->title(), QStringLiteral("操作区"));

    select(w.TreeView1, notebooks::entryKey(101));
    w.TreeView1_Click();
    EXPECT_EQ(w.Frame3->title(), QStringLiteral("[文具]   共37条记录 当前页:1 / 3"));
    EXPECT_EQ(w.ListView1->topLevelItemCount(), 18);
    EXPECT_EQ(w.ListView1->topLevelItem(17)->text(0), QStringLiteral("18"));
    EXPECT_EQ(w.Frame4->title(), QStringLiteral("[文具]   共0条记录 当前页:0 / 0"));
    w.Command8->click();   // 末页
    ASSERT_EQ(w.ListView1->topLevelItemCount(), 1);
    // Row numbers run on across the pages, 18 + 18 + 1 = 37, and do not start again at 1.
    EXPECT_EQ(w.ListView1->topLevelItem(0)->text(0), QStringLiteral("37"));
    w.Command7->click();   // 下一页 on the last page refills it
    EXPECT_EQ(w.Frame3->title(), QStringLiteral("[文具]   共37条记录 当前页:3 / 3"));

    // a search keeps the page number within its result and the status text's name
    w.Text2->setText(QStringLiteral("   "));
    // Nothing but blanks counts as empty and is refused. Blanks around a real search text are
    // dropped, so " X " searches for X.
    w.Command4->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("不能为空"));
    w.Text2->setText(QStringLiteral(" X "));
    w.Command4->click();
    // The window stood on page 3, but 20 hits fill only 2 pages, so the number is brought down to
    // 2. That page holds rows 19 and 20.
    EXPECT_EQ(w.Frame3->title(), QStringLiteral("[文具]   共20条记录 当前页:2 / 2"));
    ASSERT_EQ(w.ListView1->topLevelItemCount(), 2);
    EXPECT_EQ(w.ListView1->topLevelItem(1)->text(0), QStringLiteral("20"));

    // the stock print: the stored query, all pages, the status text as title; the
    // seventh field hidden
    w.Command81->click();
    auto& r = report::DataReport1::instance();
    EXPECT_EQ(r.Sections(QStringLiteral("Section4")).Controls(QStringLiteral("label1")).Caption, w.Frame3->title());
    EXPECT_FALSE(r.Sections(QStringLiteral("Section1")).Controls(QStringLiteral("Text7")).Visible);
    EXPECT_EQ(r.Sections(QStringLiteral("Section2")).Controls(QStringLiteral("label7")).Caption, QStringLiteral("时间 "));
    const QString text = printedText();
    EXPECT_TRUE(text.contains(QStringLiteral("[文具]"))) << text;
    // Number 1 is on the first page of the result and 20 on the second, the one on show. Finding
    // both proves that the print covers the whole search.
    EXPECT_TRUE(text.contains(QStringLiteral("1号X")) && text.contains(QStringLiteral("20号X"))) << text;
    EXPECT_FALSE(text.contains(QStringLiteral("21号Y"))) << text;
    EXPECT_EQ(text.count(QStringLiteral("98765")), 1) << text;   // under "序号" only

    // another node: the stock side goes off, the lists stay; the issued list names "所有出库"
    select(w.TreeView1, notebooks::folderKey(100));
    w.TreeView1_Click();
    EXPECT_FALSE(w.Frame3->isEnabled());
    EXPECT_EQ(w.ListView1->topLevelItemCount(), 2);
    w.Command11->click();
    // 出借物 is still issued under 102, so a count of 0 shows that the list still runs on the query
    // for 101 while its title already has the new name.
    EXPECT_EQ(w.Frame4->title(), QStringLiteral("[所有出库]   共0条记录 当前页:0 / 0"));
}

} // namespace

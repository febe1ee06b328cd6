/*
 * Exercises the notebook trees built from the Performance table: how its rows become root, kind,
 * folder and entry nodes, and how adding, saving, deleting and printing work from the chosen node.
 * One test drives NoteTree directly on a bare tree widget, the others go through whole windows
 * taken from ui::form. An action that prompts needs its answer queued before the button is
 * triggered; the effect is then read from the last message, the stored rows and the dumped tree.
 * The signed-in user sits in the shared core::session(), so a test that needs another user sets
 * CurrentUserId before it builds a tree or fetches a form.
 */
#include <QPushButton>
#include "notebook_fixture.h"
#include "notebooks/trees/dated_notebooks.h"
#include "notebooks/trees/plain_notebooks.h"
#include "platform/browser/browser.h"
#include "core/report/report.h"

#include <QRegularExpression>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPlainTextEdit>

namespace {

using notebooks::NoteTree;
using notebooks::NoteTreeSetup;
using notebooks::Style;

// The tests that want the rows call fixture() themselves, SetUp does not. The add, save and delete
// test therefore starts without them and can count its own rows from zero.
class NoteTreeTest : public NotebookTest {
protected:
    // u1: two work folders (the first by id is the later one), two experience
    // folders of two years; entries of any owner and delf; u2 and u3 beside.
    void fixture() {
        // The values follow the column list in the loop below. A folder has pid 0, an entry has
        // the id of its folder there and no ptype. Of the entries only 21 has tflag 1, so it alone
        // can get the special mark; 22 has 0 and the rest null.
        const char* rows[] = {
            "10, '网络存储-工作信息', 'u1', '三月', 0, '2026-03-01 08:00:00', null",
            "11, '网络存储-工作信息', 'u1', '一月', 0, '2026-01-01 08:00:00', null",
            "12, '网络存储-经验', 'u1', '旧经验', 0, '2025-05-01 08:00:00', null",
            "13, '网络存储-经验', 'u1', '新经验', 0, '2026-05-01 08:00:00', null",
            "20, null, 'u1', '甲', 10, '2026-03-02 08:00:00', null",
            "21, null, 'u2', '乙', 10, '2026-03-03 08:00:00', 1",
            "22, null, 'u1', '丙', 11, '2026-01-02 08:00:00', 0",
            "23, null, 'u1', '旧条目', 12, '2026-06-01 08:00:00', null",
            "24, null, 'u1', '条目2024', 13, '2024-01-01 08:00:00', null",
            "30, '网络存储-工作信息', 'u2', '别人的', 0, '2026-02-01 08:00:00', null",
            "40, '网络存储', 'u3', '通用', 0, '2026-04-01 08:00:00', null",
            "41, '网络存储-工作信息', 'u3', '自己的', 0, '2026-01-01 08:00:00', null",
        };
        for (const char* r : rows) row(QStringLiteral("id, ptype, userid, title, pid, addtime, tflag"), QString::fromUtf8(r));
        // Entry 20 still has to appear in the trees with delf set; the mark only empties its page,
        // which the dated notebook test checks.
        exec(QStringLiteral("cloud"), QStringLiteral("update Performance set delf=1 where id=20"));
    }
};

TEST_F(NoteTreeTest, tree_rules) {
    fixture();
    // work and dated read the same kind of rows, so their expected trees differ only through the
    // root text, the style and the last flag.
    const NoteTreeSetup work{QStringLiteral("网络存储-工作信息"), QStringLiteral("信息管理中心"), Style::Plain, false};
    const NoteTreeSetup dated{QStringLiteral("网络存储-工作信息"), QStringLiteral("信息存储"), Style::Dated, true};
    const NoteTreeSetup experience{QStringLiteral("网络存储-经验"), QStringLiteral("经验管理中心"), Style::Plain, false};
    // For u1 and work, folder 11 dates from January and folder 10 from March, so 一月 comes first
    // despite its higher id, while the kind node comes from row 10, the lowest id. For u3 the
    // lowest id is row 40, so its generic ptype names the kind node and folder 41 is left out.
    // With year 2026 folder 13 passes and brings entry 24 along although that dates from 2024;
    // with 2025 folder 12 likewise keeps its entry of 2026.
    struct Case {
        const char* what;
        NoteTreeSetup shape;
        const char* user;
        std::optional<int> year;
        const char* tree;
    } cases[] = {
        {"a user without rows sees the root alone", work, "nobody", {}, "+信息管理中心"},
        {"first row is the kind node and a folder in addtime order; entries of any owner and delf", work, "u1", {},
         "+信息管理中心\n  +网络存储-工作信息\n    一月\n      丙\n    三月\n      甲\n      乙"},
        {"dated notebooks mark special entries", dated, "u1", {},
         "+信息存储\n  +网络存储-工作信息\n    一月\n      丙\n    三月\n      甲\n      乙[特]"},
        {"a generic first row hides the notebook's own kind", work, "u3", {}, "+信息管理中心\n  +网络存储\n    通用"},
        {"the year filters folders only", experience, "u1", 2026, "+经验管理中心\n  +网络存储-经验\n    新经验\n      条目2024"},
        {"another year", experience, "u1", 2025, "+经验管理中心\n  +网络存储-经验\n    旧经验\n      旧条目"},
        {"a year without folders keeps the kind node", experience, "u1", 2030, "+经验管理中心\n  +网络存储-经验"},
    };
    // One widget serves all the cases, and the dump is compared whole, so a rebuild that left
    // nodes of the previous case behind would fail here.
    QTreeWidget widget;
    for (const Case& c : cases) {
        core::session().CurrentUserId = QString::fromUtf8(c.user);
        NoteTree tree(&widget, c.shape);
        tree.year = c.year;
        tree.rebuild();
        EXPECT_EQ(dump(&widget), QString::fromUtf8(c.tree)) << c.what;
    }
    // keys: a prefix and the row's id; the level is told by the key alone
    core::session().CurrentUserId = QStringLiteral("u1");
    NoteTree tree(&widget, work);
    tree.rebuild();
    // Row 10 stands in the tree twice, as the kind node and as the folder 三月. Only the prefix
    // keeps the two keys apart.
    for (const char* key : {"xxtree_boot", "xxtree_K_10", "xxtree_dK_11", "xxtree_dK_10", "xxtree_treepid_K_21"})
        EXPECT_NE(ui::findNode(&widget, QString::fromLatin1(key)), nullptr) << key;
    // All three keys contain "K_" followed by the id, so the level has to be told from the whole
    // prefix and not from that part.
    EXPECT_EQ(notebooks::levelOf(QStringLiteral("xxtree_treepid_K_21")), notebooks::NodeLevel::Entry);
    EXPECT_EQ(notebooks::levelOf(QStringLiteral("xxtree_dK_11")), notebooks::NodeLevel::Folder);
    EXPECT_EQ(notebooks::levelOf(QStringLiteral("xxtree_K_10")), notebooks::NodeLevel::Kind);
    EXPECT_EQ(notebooks::rowIdOf(QStringLiteral("xxtree_treepid_K_21")), 21);
}

// Walks one user without rows through the whole life of a notebook. Toolbar index 2 adds, 4 saves
// and 6 deletes, and what each does depends on the level of the selected node. The steps build on
// each other: the ids kept in first, second and entry are used to the end.
TEST_F(NoteTreeTest, add_save_and_delete_per_node_level) {
    core::session().CurrentUserId = QStringLiteral("u9");
    auto& w = ui::form<notebooks::cg_wg8q>();
    QTreeWidget* t = w.TreeView1;
    auto rows = [&] { return count(QStringLiteral("cloud"), QStringLiteral("select count(*) from Performance where userid='u9'")); };
    auto click = [&](int index) { w.toolButton(index)->trigger(); };

    t->clearSelection();
    click(2);
    EXPECT_EQ(lastMessage(), QStringLiteral("您没有选择节点!!!"));

    // on the root: a folder without key or page text; a cancelled prompt adds nothing
    select(t, notebooks::rootKey());
    answerInputCancel();
    click(2);
    EXPECT_EQ(rows(), 0);
    // The prompt is still the last thing shown, so a cancel ends without any message of its own.
    EXPECT_TRUE(shown.back().kind == msg::Kind::Input);
    select(t, notebooks::rootKey());
    answerInput(QStringLiteral("  第一 "));
    click(2);
    EXPECT_EQ(lastMessage(), QStringLiteral("0k!!!"));
    // isnull() turns a null into '-', since a null operand would make the whole joined text null.
    // The title comes back without the blanks typed around it.
    EXPECT_EQ(value(QStringLiteral("cloud"), QStringLiteral("select ptype || '|' || title || '|' || isnull(id_key,'-') || '|' || isnull(pcontent,'-') from Performance where userid='u9'")).toString(),
              QStringLiteral("网络存储-工作信息|第一|-|-"));
    // The highest id is the row just added. As the user's first row it also gives the kind node
    // its key, which is why kindKey(first) works below.
    const int first = lastId();
    // The success message is the last thing shown, so the prompt before it is at size() - 2.
    EXPECT_EQ(shown[shown.size() - 2].title, QStringLiteral("增加一级根目录"));

    // on the kind node: a folder with key and a blank page; then entries
    select(t, notebooks::kindKey(first));
    answerInput(QStringLiteral("第二"));
    click(2);
    const int second = lastId();
    EXPECT_EQ(value(QStringLiteral("cloud"), QStringLiteral("select pcontent from Performance where id=%1").arg(second)).toString(), QStringLiteral(" "));
    EXPECT_FALSE(value(QStringLiteral("cloud"), QStringLiteral("select id_key from Performance where id=%1").arg(second)).toString().isEmpty());
    select(t, notebooks::folderKey(second));
    // An apostrophe ends an SQL literal unless it is escaped or bound; the tree dump below shows
    // that the title arrives whole.
    answerInput(QStringLiteral("it's"));
    click(2);
    const int entry = lastId();
    EXPECT_TRUE(ui::findNode(t, notebooks::folderKey(second))->isExpanded());
    select(t, notebooks::entryKey(entry));
    answerInput(QStringLiteral("同级"));
    // Entries are the last level, so adding on one makes a sibling with the same pid: "it's" and
    // "同级" together give the count of 2.
    click(2);
    EXPECT_EQ(lastMessage(), QStringLiteral("本级为最后一级目录，只能建同级目录了"));
    EXPECT_EQ(count(QStringLiteral("cloud"), QStringLiteral("select count(*) from Performance where pid=%1").arg(second)), 2);
    EXPECT_EQ(dump(t), QStringLiteral("+信息管理中心\n  +网络存储-工作信息\n    第一\n    +第二\n      it's\n      同级"));

    // save: only on an entry; the text is stored as typed, apostrophes and line breaks included
    select(t, notebooks::folderKey(second));
    click(4);
    EXPECT_EQ(lastMessage(), QStringLiteral("您没有选择对像。无法保存"));
    exec(QStringLiteral("cloud"), QStringLiteral("update Performance set pcontent='一<br/>二' where id=%1").arg(entry));
    select(t, notebooks::entryKey(entry));
    // select() only sets the current item, so the test calls the click handler itself to load the
    // page.
    w.TreeView1_Click();
    EXPECT_EQ(w.Text1->toPlainText(), QStringLiteral("一\n二"));
    // The entry got its time when it was added above, so only the start of the year can be
    // compared.
    EXPECT_TRUE(w.Frame1->title().startsWith(QStringLiteral("创建时间：20")));
    w.Text1->setPlainText(QStringLiteral("it's O'K\r\n第二行"));
    click(4);
    EXPECT_EQ(lastMessage(), QStringLiteral("保存成功！！！"));
    EXPECT_EQ(value(QStringLiteral("cloud"), QStringLiteral("select pcontent from Performance where id=%1").arg(entry)).toString(),
              QStringLiteral("it's O'K\r\n第二行"));   // the line end as typed, CR LF

    // delete: the kind node is refused without "ok!!"; a folder with entries is kept
    const int before = int(shown.size());
    select(t, notebooks::kindKey(first));
    click(6);
    // mid(before) drops what was shown earlier. Comparing with a list of one message proves that
    // nothing followed the refusal.
    EXPECT_EQ(messages().mid(before), QStringList{QStringLiteral("本级为根目录，无法删除!")});
    select(t, notebooks::folderKey(second));
    click(6);
    EXPECT_EQ(lastMessage(), QStringLiteral("此目录下还有2条内容，不能删除！请先删除其中的内容。"));
    // Two folders and two entries; the refused deletes took none of them.
    EXPECT_EQ(rows(), 4);
    select(t, notebooks::entryKey(entry));
    click(6);
    EXPECT_EQ(lastMessage(), QStringLiteral("ok!!"));
    EXPECT_EQ(rows(), 3);
    // The folder must stay open after the delete, so that its remaining entry is still in view.
    EXPECT_TRUE(ui::findNode(t, notebooks::folderKey(second))->isExpanded());

    // a row of another owner under the user's folder, or one gone meanwhile: nothing changed
    row(QStringLiteral("ptype, userid, title, pid"), QStringLiteral("null, 'u2', '他的', %1").arg(second));
    const int foreign = lastId();
    // The row was inserted past the window, so the tree is rebuilt before its node can be
    // selected. It appears because entries of any owner are listed, yet delete and save leave it
    // as it is.
    w.notetree();
    select(t, notebooks::entryKey(foreign));
    click(6);
    EXPECT_EQ(lastMessage(), notebooks::nothingChangedText());
    EXPECT_EQ(count(QStringLiteral("cloud"), QStringLiteral("select count(*) from Performance where id=%1").arg(foreign)), 1);
    select(t, notebooks::entryKey(foreign));
    click(4);
    EXPECT_EQ(lastMessage(), notebooks::nothingChangedText());
    // the root stands for no record: it says nothing is chosen, and deletes nothing
    const int stored = count(QStringLiteral("cloud"), QStringLiteral("select count(*) from Performance"));
    // The count taken above spans the whole table, unlike rows(), so a delete that hit another
    // user's row would show too.
    select(t, notebooks::rootKey());
    click(6);
    EXPECT_EQ(lastMessage(), QStringLiteral("您没有选择对像。无法删除"));
    EXPECT_EQ(count(QStringLiteral("cloud"), QStringLiteral("select count(*) from Performance")), stored);
}

TEST_F(NoteTreeTest, jhjy_year_must_be_four_digits) {
    fixture();
    auto& w = ui::form<notebooks::jhjy>();
    EXPECT_EQ(w.Combo1->count(), 3001);
    int statements = 0;
    // Hooked in after the fixture and the opening of the window, so that only statements caused by
    // the clicks below are counted.
    onStatement([&](const QString&) { ++statements; });
    // A letter among the digits, too short, too long, empty, and four full-width digits. The last
    // are digits to Unicode, so a check such as QChar::isDigit would let them pass.
    for (const char* bad : {"20x6", "202", "20266", "", "２０２６"}) {
        w.Combo1->setEditText(QString::fromUtf8(bad));
        w.Command3->click();
        EXPECT_TRUE(lastMessage().startsWith(QStringLiteral("年份必须是四位数字"))) << bad;
    }
    // The year is refused before any query is made, not after an empty result.
    EXPECT_EQ(statements, 0);
    w.Combo1->setEditText(QStringLiteral("2026"));
    w.Command3->click();
    EXPECT_EQ(dump(w.TreeView1), QStringLiteral("+经验管理中心\n  +网络存储-经验\n    新经验\n      条目2024"));

    // a folder click lists its entries in the grid; the grid's row shows in Text1
    exec(QStringLiteral("cloud"), QStringLiteral("update Performance set pcontent='上<br/>下' where id=24"));
    // Folder 13 holds entry 24 alone, so that is the row whose page appears in Text1.
    select(w.TreeView1, notebooks::folderKey(13));
    w.TreeView1_Click();
    EXPECT_EQ(w.Text1->toPlainText(), QStringLiteral("上\n下"));
}

TEST_F(NoteTreeTest, dated_notebook_page_save_and_kind) {
    fixture();
    // Row 21 is handed to u1 because a save changes nothing in a row of another owner. The null in
    // context has to show as an empty box.
    exec(QStringLiteral("cloud"), QStringLiteral("update Performance set pcontent='做完<br/>了', pics='要做', context=null, tflag=1, userid='u1' where id=21"));
    auto& w = ui::form<notebooks::myeverdaywork>();
    select(w.TreeView1, notebooks::entryKey(21));
    w.TreeView1_Click();
    EXPECT_EQ(w.Text1->toPlainText(), QStringLiteral("做完\n了"));
    EXPECT_EQ(w.Text2->toPlainText(), QStringLiteral("要做"));
    EXPECT_EQ(w.Text3->toPlainText(), QString());
    EXPECT_TRUE(w.ts->isChecked());
    // The account set 甲账套 goes into the address as GBK, two bytes a character: BC D7, D5 CB, CC
    // D7. UTF-8 would give three bytes each.
    EXPECT_EQ(w.WebBrowser1->requested(), QStringLiteral("http://127.0.0.1:8080/admin/fj.asp?id=21&zhangtao=%BC%D7%D5%CB%CC%D7"));
    // a row marked deleted shows an empty page
    select(w.TreeView1, notebooks::entryKey(20));
    w.TreeView1_Click();
    // Entry 21 was on the page just before, so this also shows that its text and tick are cleared
    // and not left standing.
    EXPECT_EQ(w.Text1->toPlainText(), QString());
    EXPECT_FALSE(w.ts->isChecked());

    select(w.TreeView1, notebooks::entryKey(21));
    w.Text1->setPlainText(QStringLiteral("it's done"));
    w.Text2->setPlainText(QStringLiteral("一\r\n二"));
    w.Text3->setPlainText(QStringLiteral("明天"));
    w.ts->setChecked(false);
    // The save must land in row 21, the selected node, although the last page clicked was that of
    // row 20.
    w.toolButton(4)->trigger();
    EXPECT_EQ(lastMessage(), QStringLiteral("保存成功！！！"));
    // The cleared tick is stored as 0 and not as null, which would make the whole joined text
    // null.
    EXPECT_EQ(value(QStringLiteral("cloud"), QStringLiteral("select pcontent || '|' || pics || '|' || context || '|' || tflag from Performance where id=21")).toString(),
              QStringLiteral("it's done|一\r\n二|明天|0"));

    // zj writes its own kind; a folder added on the root of a dated notebook gets a key
    core::session().CurrentUserId = QStringLiteral("u7");
    // The user is changed before the form is fetched, so that its tree is that of u7, who has no
    // rows yet.
    auto& z = ui::form<notebooks::zj>();
    select(z.TreeView1, notebooks::rootKey());
    answerInput(QStringLiteral("童年"));
    z.toolButton(2)->trigger();
    // The where clause carries part of the check: a folder stored without id_key would not be
    // found and the value would be empty. In the plain notebook above, a folder added on the root
    // has neither key nor page text.
    EXPECT_EQ(value(QStringLiteral("cloud"), QStringLiteral("select ptype || '|' || pcontent from Performance where userid='u7' and id_key is not null")).toString(),
              QStringLiteral("网络存储-日记| "));
    EXPECT_EQ(dump(z.TreeView1), QStringLiteral("+信息存储\n  +网络存储-日记\n    童年"));
}

TEST_F(NoteTreeTest, print_dates_and_folder_list_to_pdf) {
    // Month and day are written without the year and without leading zeros.
    EXPECT_EQ(notebooks::printDate(QDate(2026, 11, 12)), QStringLiteral("11月12日"));
    EXPECT_EQ(notebooks::printDate(QDate(2026, 3, 3)), QStringLiteral("3月3日"));
    fixture();
    auto& w = ui::form<notebooks::jhjy>();
    // No folder has been clicked yet, so there is no list to print.
    w.Command1->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("无数据可打！"));
    // A second entry is needed to check the order of the printed lines. It comes after entry 24
    // both by id and by addtime.
    row(QStringLiteral("id, userid, title, pid, addtime"), QStringLiteral("25, 'u1', '第二条', 13, '2026-06-01 08:00:00'"));
    select(w.TreeView1, notebooks::folderKey(13));
    w.TreeView1_Click();
    w.Command1->click();
    const QString date = notebooks::printDate(QDate::currentDate());
    auto& r4 = report::DataReport4::instance();
    // The report is a shared instance, so its caption and bound field can still be read after the
    // print has filled them.
    EXPECT_EQ(r4.Sections(QStringLiteral("Section4")).Controls(QStringLiteral("label1")).Caption,
              QStringLiteral("新经验   打印时间：") + date);
    EXPECT_EQ(r4.Sections(QStringLiteral("Section1")).Controls(QStringLiteral("Text2")).DataField, QStringLiteral("title"));
    const QString text = printedText();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("新经验"));
    // The blanks are matched loosely because text read back from a PDF need not keep their number;
    // the exact three are checked on the caption above.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("新经验\\s*打印时间：") + date))) << text;
    EXPECT_LT(text.indexOf(QStringLiteral("条目2024")), text.indexOf(QStringLiteral("第二条"))) << text;
    EXPECT_TRUE(text.contains(QStringLiteral("序号"))) << text;
    // a selection moved to the root refuses the list print but not the content print
    select(w.TreeView1, notebooks::rootKey());
    w.Command1->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("无数据可打！"));
    // The content print goes by the page last loaded, that of entry 24, and not by the selected
    // node, so it still works with the root selected.
    w.Command2->click();
    EXPECT_EQ(report::DataReport3::instance().Sections(QStringLiteral("Section4")).Controls(QStringLiteral("label1")).Caption,
              QStringLiteral("条目2024    打印时间：") + date);
    EXPECT_TRUE(printedText().contains(QStringLiteral("条目2024")));
}

} // namespace

/*
 * Drives the diary window rjgl2019 through its widgets and handlers and checks what comes out:
 * rows in Performance, tree nodes, message boxes, a printed PDF and the pages asked of a local
 * HTTP server. Tests that need entries insert them with addEntry before ui::form builds the
 * window, because the tree is read from the table at load. Day nodes carry the row id in their
 * key, and this ties a click to the entry that is then saved, printed or handed to a web page. The
 * clicked node's key also travels through the shared session object, so the order of clicks
 * matters within a test.
 */
#include "core/report/report.h"
#include "core/session.h"
#include "core/settings.h"
#include "core/ui/form.h"
#include "core/ui/treekeys.h"
#include "notebooks/diary/diary.h"
#include "support/http_server.h"
#include "support/list_helpers.h"
#include "support/suite_test.h"

#include <QApplication>
#include <QDate>
#include <QDeadlineTimer>
#include <QDir>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProcess>
#include <QTest>

namespace {

using namespace notebooks;

// The blank at the end of the date pattern parts date from time: 3 January 2026 with "08:00:00"
// gives "2026-01-03 08:00:00", the form the addtime column is filled with here.
QString stamp(const QDate& d, const char* time = "09:00:00") { return d.toString(QStringLiteral("yyyy-MM-dd ")) + QLatin1String(time); }

class Diary : public SuiteTest {
protected:
    void SetUp() override {
        SuiteTest::SetUp();
        connectSession();
        core::session().RunMode = QStringLiteral("主程序");
    }
    // Previews and the report outlive the window that opened them, so they are removed here before
    // the base class takes its own things down. Otherwise the next test that looks through the
    // top-level widgets could find an old dialog.
    void TearDown() override {
        // The dialogs are gathered first and held by QPointer: if deleting one takes another with
        // it, that pointer turns null and deleting null does nothing.
        QList<QPointer<QWidget>> previews;
        for (auto* w : QApplication::topLevelWidgets())
            if (qobject_cast<QPrintPreviewDialog*>(w)) previews << w;
        for (auto& w : previews) delete w.data();
        // The report is asked for only if it is loaded already, so tests that print nothing skip
        // the unload.
        if (report::DataReport3::loaded()) report::DataReport3::instance().Unload();
        SuiteTest::TearDown();
    }
    // Inserts one diary row and returns its id, read back as the highest id in the table. A null
    // QString becomes SQL null, while an empty one would become ''. The text goes straight into
    // the statement, so it must hold no apostrophe and no marker such as %2, which the next arg()
    // call would replace.
    int addEntry(const QString& addtime, const QString& text, int flag = 0) {
        exec(QStringLiteral("cloud"), QStringLiteral("insert into Performance (ptype, pcontent, tflag, addtime) values ('日记管理', %1, %2, '%3')")
                                          .arg(text.isNull() ? QStringLiteral("null") : QLatin1Char('\'') + text + QLatin1Char('\''))
                                          .arg(flag)
                                          .arg(addtime));
        return count(QStringLiteral("cloud"), QStringLiteral("select max(id) from Performance"));
    }
    QTreeWidgetItem* node(rjgl2019& w, const QString& key) { return ui::findNode(w.TreeView1, key); }
    // Makes the node current before emitting itemClicked, as a real click would, so a handler may
    // read either the signal's item or the current one. The ASSERT leaves this helper but not the
    // calling test, which runs on with the failure recorded.
    void click(rjgl2019& w, const QString& key) {
        QTreeWidgetItem* n = node(w, key);
        ASSERT_NE(n, nullptr) << key;
        w.TreeView1->setCurrentItem(n);
        Q_EMIT w.TreeView1->itemClicked(n, 0);
    }
    // Row id 7 gives "ybtree_treeid_K_7". The key names a row and not a date, so a day whose later
    // row was passed over is found by its earlier row's id.
    QString dayKey(int id) { return QStringLiteral("ybtree_treeid_K_") + QString::number(id); }
    // The month number stands without padding or year, so March is "ybtree_K_D_3". That is unique
    // because the tree shows a single year.
    QString monthKey(const QDate& d) { return QStringLiteral("ybtree_K_D_") + QString::number(d.month()); }
    int diaryRows() { return count(QStringLiteral("cloud"), QStringLiteral("select count(*) from Performance where ptype='日记管理'")); }
};

// Four rows cover the choices the tree makes: two on one day, a flagged one on the next day, and
// one on 31 December of last year, the day right before the limit.
TEST_F(Diary, tree_shows_one_node_a_day_for_this_year_only) {
    const QDate today = QDate::currentDate();
    const QDate jan3(today.year(), 1, 3);
    const int early = addEntry(stamp(jan3, "08:00:00"), QStringLiteral("早"));
    addEntry(stamp(jan3, "20:00:00"), QStringLiteral("晚"), 1);
    const int flagged = addEntry(stamp(QDate(today.year(), 1, 4)), QStringLiteral("特"), 1);
    addEntry(stamp(QDate(today.year() - 1, 12, 31)), QStringLiteral("去年"));

    auto& w = ui::form<rjgl2019>();
    QTreeWidgetItem* root = w.TreeView1->topLevelItem(0);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(ui::nodeKey(root), QStringLiteral("ybtree_boot"));
    // Comparing the whole child list, and not just looking for this year, is what proves that last
    // year's row brought no year node of its own.
    EXPECT_EQ(childTexts(root), QStringList{QString::number(today.year()) + QStringLiteral("年")});
    QTreeWidgetItem* month = node(w, QStringLiteral("ybtree_K_D_1"));
    ASSERT_NE(month, nullptr);
    EXPECT_EQ(month->text(0), QStringLiteral("1月"));
    // the day's earlier row stands for the day; the later, flagged one gets no node
    EXPECT_EQ(childTexts(month), (QStringList{QStringLiteral("3日"), QStringLiteral("4日[特]")}));
    EXPECT_NE(node(w, dayKey(early)), nullptr);
    EXPECT_NE(node(w, dayKey(flagged)), nullptr);
    EXPECT_TRUE(root->isExpanded());
    // After a plain load the root is open and the months are closed. Creating or saving an entry
    // opens the month too, as the tests below check.
    EXPECT_FALSE(month->isExpanded());
}

// Walks the create button through its three answers: no node chosen, entry created, entry for
// today already there. The row count after the first and last shows that a refusal inserts
// nothing.
TEST_F(Diary, creates_todays_entry_once) {
    auto& w = ui::form<rjgl2019>();
    w.Toolbar1_ButtonClick(2);
    EXPECT_EQ(lastMessage(), QStringLiteral("您没有选择节点!!!"));
    EXPECT_EQ(diaryRows(), 0);

    w.TreeView1->setCurrentItem(w.TreeView1->topLevelItem(0));
    w.Combo1->setEditText(QStringLiteral("杭州"));
    // Clears the earlier message so that messages() holds just what creation shows: first the
    // place typed in Combo1, then the confirmation.
    shown.clear();
    w.Toolbar1_ButtonClick(2);
    EXPECT_EQ(messages(), (QStringList{QStringLiteral("杭州"), QStringLiteral("ok!!!!")}));
    const QDate today = QDate::currentDate();
    // The title is built from today's date without padding and ends in the place. For 7 March 2026
    // it reads "日记：2026年3 月7日 杭州", with a blank before 月. Its colon is full-width, while the one
    // in the stored text below is plain ASCII.
    EXPECT_EQ(value(QStringLiteral("cloud"), QStringLiteral("select title from Performance where ptype='日记管理'")).toString(),
              QStringLiteral("日记：%1年%2 月%3日 杭州").arg(today.year()).arg(today.month()).arg(today.day()));
    EXPECT_EQ(value(QStringLiteral("cloud"), QStringLiteral("select pcontent from Performance where ptype='日记管理'")).toString(),
              QStringLiteral("日记:"));
    // count() serves here to read one integer column, not to count rows.
    EXPECT_EQ(count(QStringLiteral("cloud"), QStringLiteral("select tflag from Performance where ptype='日记管理'")), 0);
    // the rebuilt tree holds the day, its year and month opened
    const int id = count(QStringLiteral("cloud"), QStringLiteral("select id from Performance where ptype='日记管理'"));
    ASSERT_NE(node(w, dayKey(id)), nullptr);
    EXPECT_TRUE(node(w, monthKey(today))->isExpanded());

    // The rebuild replaced the nodes, so the root is chosen afresh. Without a current node the
    // button would stop at the "no node" message and not reach the check for an existing entry.
    w.TreeView1->setCurrentItem(w.TreeView1->topLevelItem(0));
    w.Toolbar1_ButtonClick(2);
    EXPECT_EQ(lastMessage(), QStringLiteral("已经存在可以直接编辑!!!"));
    EXPECT_EQ(diaryRows(), 1);
}

// Follows one entry through load, edit and save. A stored "<br/>" shows as a line break, and the
// save writes the break as "\r\n", so the stored form changes although the text looks the same.
TEST_F(Diary, save_keeps_apostrophes_and_line_breaks_and_marks_the_node) {
    const QDate today = QDate::currentDate();
    const int id = addEntry(stamp(QDate(today.year(), 1, 2)), QStringLiteral("第一行<br/>第二行"));
    auto& w = ui::form<rjgl2019>();
    click(w, dayKey(id));
    EXPECT_EQ(w.Text1->toPlainText(), QStringLiteral("第一行\n第二行"));
    // For a day node the bare row id is handed over. A month node hands over its whole key, as
    // checked at the end of this test.
    EXPECT_EQ(core::session().AttachmentParentKey, QString::number(id));

    w.Text1->setPlainText(QStringLiteral("It's Tom's day\n第二行"));
    w.ts->setChecked(true);
    w.Toolbar1_ButtonClick(4);
    EXPECT_EQ(lastMessage(), QStringLiteral("保存成功！！！"));
    EXPECT_EQ(value(QStringLiteral("cloud"), QStringLiteral("select pcontent from Performance where id=%1").arg(id)).toString(),
              QStringLiteral("It's Tom's day\r\n第二行"));
    EXPECT_EQ(count(QStringLiteral("cloud"), QStringLiteral("select tflag from Performance where id=%1").arg(id)), 1);
    // The node is looked up by key again after the save, because a pointer taken before it would
    // dangle once the tree is rebuilt.
    ASSERT_NE(node(w, dayKey(id)), nullptr);
    EXPECT_EQ(node(w, dayKey(id))->text(0), QStringLiteral("2日[特]"));
    EXPECT_TRUE(node(w, QStringLiteral("ybtree_K_D_1"))->isExpanded());

    // unticked: the flag clears, the node keeps its mark until the next rebuild
    click(w, dayKey(id));
    w.ts->setChecked(false);
    w.Toolbar1_ButtonClick(4);
    EXPECT_EQ(count(QStringLiteral("cloud"), QStringLiteral("select tflag from Performance where id=%1").arg(id)), 0);
    EXPECT_EQ(node(w, dayKey(id))->text(0), QStringLiteral("2日[特]"));

    // a month node: the text stays, the hand-over key is the node's, nothing saves
    click(w, QStringLiteral("ybtree_K_D_1"));
    EXPECT_EQ(w.Text1->toPlainText(), QStringLiteral("It's Tom's day\n第二行"));
    EXPECT_EQ(core::session().AttachmentParentKey, QStringLiteral("ybtree_K_D_1"));
    // No attachment rows are listed for a month, since the grid follows the clicked node's key.
    EXPECT_EQ(w.DataGrid1->model()->rowCount(), 0);
    w.Toolbar1_ButtonClick(4);
    EXPECT_EQ(lastMessage(), QStringLiteral("您没有选择对像。无法保存"));
}

// Clicks a flagged entry with text first, so that the text, the tick and the grid all hold
// something when the entry with null text is clicked. Text and grid are emptied. The tick stays,
// although the second row's tflag is 0.
TEST_F(Diary, null_text_empties_the_box_and_keeps_the_flag_box) {
    const QDate today = QDate::currentDate();
    const int flagged = addEntry(stamp(QDate(today.year(), 1, 2)), QStringLiteral("有内容"), 1);
    const int empty = addEntry(stamp(QDate(today.year(), 1, 3)), QString());
    // An attachment belongs to its entry by pid_key, which holds the entry's id. Its ptype
    // differs, so the diary tree does not take it for an entry.
    exec(QStringLiteral("cloud"), QStringLiteral("insert into Performance (ptype, pid_key, title) values ('附件', '%1', '子行')").arg(flagged));
    auto& w = ui::form<rjgl2019>();
    click(w, dayKey(flagged));
    EXPECT_TRUE(w.ts->isChecked());
    EXPECT_EQ(w.DataGrid1->model()->rowCount(), 1);
    click(w, dayKey(empty));
    EXPECT_EQ(w.Text1->toPlainText(), QString());
    EXPECT_TRUE(w.ts->isChecked());
    EXPECT_EQ(w.DataGrid1->model()->rowCount(), 0);
}

// Types a change without saving it and then prints, which tells the two sources apart: the paper
// must show the row's text and not the box's.
TEST_F(Diary, prints_the_stored_text_with_month_and_day) {
    const QDate today = QDate::currentDate();
    const int id = addEntry(stamp(QDate(today.year(), 3, 7)), QStringLiteral("已保存的内容"));
    auto& w = ui::form<rjgl2019>();
    w.Command1->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("无数据可打！"));

    click(w, dayKey(id));
    w.Text1->setPlainText(QStringLiteral("没有保存的修改"));
    w.Command1->click();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("内容：") + QString::number(id));
    // The day of printing, not the entry's 7 March, and without the year. The check further down
    // that the year is nowhere on the page relies on this.
    const QString printedOn = QString::number(today.month()) + QStringLiteral("月") + QString::number(today.day()) + QStringLiteral("日");
    // the title line: three blanks after "内容：", then " 事项：" (four blanks in all)
    EXPECT_EQ(report::DataReport3::instance().Sections(QStringLiteral("Section4")).Controls(QStringLiteral("label1")).Caption,
              QStringLiteral("内容：    事项：") + QString::number(id) + QStringLiteral("打印时间：") + printedOn);
    QPrintPreviewDialog* dlg = nullptr;
    for (auto* t : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QPrintPreviewDialog*>(t)) dlg = d;
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->objectName(), QStringLiteral("DataReport3"));
    const QString pdf = QDir(dataDir()).filePath(QStringLiteral("diary.pdf"));
    // Turns the preview's own printer into a PDF writer and then emits paintRequested by hand, so
    // the report is drawn through the same signal the preview uses and no real printer is needed.
    dlg->printer()->setOutputFormat(QPrinter::PdfFormat);
    dlg->printer()->setOutputFileName(pdf);
    Q_EMIT dlg->paintRequested(dlg->printer());
    QProcess p;
    // Needs the pdftotext program on the search path; the final "-" sends the text to standard
    // output. If the program cannot be started, waitForFinished returns false and the ASSERT ends
    // the test.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(20000));
    // simplified() folds the padding that -layout adds into single blanks, so the checks below
    // don't depend on column positions.
    const QString text = QString::fromUtf8(p.readAllStandardOutput()).simplified();
    EXPECT_TRUE(text.contains(QStringLiteral("事项：") + QString::number(id) + QStringLiteral("打印时间：") + printedOn)) << text;
    EXPECT_FALSE(text.contains(QString::number(today.year()))) << text;
    EXPECT_TRUE(text.contains(QStringLiteral("已保存的内容"))) << text;
    EXPECT_FALSE(text.contains(QStringLiteral("没有保存的修改"))) << text;
}

// Polls cond about every 20 ms while Qt events keep running, which page loads need. The condition
// is tried once more after the deadline, so one that came true during the last wait still counts.
// It is called many times and must therefore have no side effects.
template <class F>
bool waitFor(F cond, int ms = 20000) {
    QDeadlineTimer deadline(ms);
    while (!cond() && !deadline.hasExpired()) QTest::qWait(20);
    return cond();
}

// The page count grows through the whole test, so each step waits for exactly one page more than
// the step before and then looks at the last one.
TEST_F(Diary, page_windows_ask_the_server_for_the_entry_clicked) {
    TestHttpServer server;
    server.serve(QStringLiteral("/everdy_tavorinq_com/cloud_tavorinq_com_article.asp"), "<html><body>article</body></html>");
    server.serve(QStringLiteral("/everdy_tavorinq_com/fj_cloud_tavorinq_com.asp"), "<html><body>attachments</body></html>");
    server.serve(QStringLiteral("/cloud_tavorinq_com/fj_cloud_tavorinq_com.asp"), "<html><body>plan</body></html>");
    auto& s = core::session();
    // Host and port together take the place of the server address, which sends the windows'
    // requests to the local server.
    s.ServerPublicIp = QStringLiteral("127.0.0.1:") + QString::number(server.port());
    core::settings().setValue(QStringLiteral("notebooks/diary_attachment_key"), QStringLiteral("site9|cat2"));
    const QDate today = QDate::currentDate();
    // Gives January a node, which the click on "ybtree_K_D_1" further down depends on.
    addEntry(stamp(QDate(today.year(), 1, 2)), QStringLiteral("x"));
    // the pages asked for (the engine may ask for an icon besides)
    auto pages = [&] {
        QStringList out;
        // Requests are decoded before comparing, so a separator sent as %7C reads as "|" in the
        // expected addresses.
        for (const QString& r : server.requests)
            if (r.contains(QLatin1String(".asp"))) out << QUrl::fromPercentEncoding(r.toUtf8());
        return out;
    };
    auto last = [&] { return pages().isEmpty() ? QString() : pages().last(); };
    auto& w = ui::form<rjgl2019>();

    // before any click: empty id values
    w.Command3->click();
    ASSERT_TRUE(waitFor([&] { return pages().size() == 1; }));
    EXPECT_EQ(last(), QStringLiteral("/everdy_tavorinq_com/cloud_tavorinq_com_article.asp?ArticleID="));
    w.Command2->click();
    ASSERT_TRUE(waitFor([&] { return pages().size() == 2; }));
    EXPECT_EQ(last(), QStringLiteral("/everdy_tavorinq_com/fj_cloud_tavorinq_com.asp?pid=site9|cat2_small|"));
    EXPECT_EQ(s.AttachmentSiteKey, QStringLiteral("site9|cat2"));

    // a month node hands its key; the open article window keeps its page
    click(w, QStringLiteral("ybtree_K_D_1"));
    w.Command3->click();
    w.Command2->click();
    ASSERT_TRUE(waitFor([&] { return pages().size() == 3; }));
    EXPECT_EQ(last(), QStringLiteral("/everdy_tavorinq_com/fj_cloud_tavorinq_com.asp?pid=site9|cat2_small|ybtree_K_D_1"));
    // Closes the article window and lets pending events run, so that the next press of Command3
    // opens a new window, which asks for the page with the current key.
    ui::form<rj2>().Unload();
    QApplication::processEvents();
    w.Command3->click();
    ASSERT_TRUE(waitFor([&] { return pages().size() == 4; }));
    EXPECT_EQ(last(), QStringLiteral("/everdy_tavorinq_com/cloud_tavorinq_com_article.asp?ArticleID=ybtree_K_D_1"));

    // the plan's attachment page: a key above 32767 passes whole
    s.PickedRecordId = 40000;
    ui::windowOpener(QStringLiteral("fj"))();
    ASSERT_TRUE(waitFor([&] { return pages().size() == 5; }));
    EXPECT_EQ(last(), QStringLiteral("/cloud_tavorinq_com/fj_cloud_tavorinq_com.asp?pid=smallqhfj_40000"));
    EXPECT_EQ(ui::form<fj>().windowTitle(), QStringLiteral("附件上传"));
}

} // namespace

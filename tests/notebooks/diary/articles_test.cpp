/*
 * Tests the article list windows and their editors against rows put straight into the cloud store.
 * A test inserts its rows first, because a window reads them when it loads, then clicks the
 * window's buttons and compares the list, the footer, the messages or the stored rows with what is
 * expected. List and editor are linked through the session: PickedRecordId names the article to
 * edit, with 0 for a new one, so tests that open an editor directly set it beforehand.
 */
#include "core/session.h"
#include "core/settings.h"
#include "core/ui/calls.h"
#include "core/ui/form.h"
#include "notebooks/diary/articles.h"
#include "platform/browser/browser.h"
#include "support/suite_test.h"

#include <QApplication>

namespace {

using namespace notebooks;

// Signs in and catches the addresses the windows would open. The helpers fill the article table,
// read one list column from top to bottom and count stored rows.
class Articles : public SuiteTest {
protected:
    QList<QUrl> opened;
    void SetUp() override {
        SuiteTest::SetUp();
        signIn({});
        // The opener keeps a pointer to this fixture, so TearDown must replace it before the
        // fixture is destroyed.
        browser::setDesktopOpener([this](const QUrl& u) { opened << u; return true; });
    }
    void TearDown() override {
        browser::setDesktopOpener({});
        SuiteTest::TearDown();
    }
    // n articles of a kind, the newest last ("文章n" the newest)
    void addArticles(const QString& kind, int n, const QString& user = QStringLiteral("u1"), int from = 1) {
        // Numbering starts at from, so a call with n 1 and from 9 adds only 文章9. The number fills
        // both title and preview, because arg replaces every %3 at once.
        for (int i = from; i < from + n; ++i)
            exec(QStringLiteral("cloud"), QStringLiteral("insert into article_tavorinq_com (ptype, userid, title, title1, addtime) values "
                                                         "('%1', '%2', '文章%3', '预览%3', '2026-01-01 00:00:00')")
                                              .arg(kind, user)
                                              .arg(i));
        // distinct times, in the order added
        exec(QStringLiteral("cloud"), QStringLiteral("update article_tavorinq_com set addtime=dateadd(second, id, addtime) "
                                                     "where addtime='2026-01-01 00:00:00'"));
    }
    QStringList column(const ArticleList& w, int c) {
        QStringList out;
        for (int i = 0; i < w.ListView1->topLevelItemCount(); ++i) out << w.ListView1->topLevelItem(i)->text(c);
        return out;
    }
    // The condition is appended to the statement as it stands, so a quote inside a value has to be
    // doubled by the caller.
    int articles(const QString& where = QStringLiteral("1=1")) {
        return count(QStringLiteral("cloud"), QStringLiteral("select count(*) from article_tavorinq_com where ") + where);
    }
};

TEST_F(Articles, paging_and_search_keep_the_page_numbers) {
    struct Case {
        const char* name;
        int articles;
        int pageMoves;          // clicks on "下一页" before the check
        const char* search;     // typed search, or null
        int rows;
        QString footer;
    };
    // A page holds 27 rows, so the second page of 28 has one. A search that finds nothing sets the
    // count to 0 but leaves the page numbers, as in 2 / 3; one that finds rows starts again at 1 /
    // 1. 文章5 matches 5 and 50 to 59, which makes eleven.
    const Case cases[] = {
        {"empty", 0, 0, nullptr, 0, QStringLiteral("共0条记录 当前页:0 / 0")},
        {"28 rows, page 2", 28, 1, nullptr, 1, QStringLiteral("共28条记录 当前页:2 / 2")},
        {"page 2 of 3, nothing found", 60, 1, "没有这个", 0, QStringLiteral("共0条记录 当前页:2 / 3")},
        {"page 3 of 3, eleven found", 60, 2, "文章5", 11, QStringLiteral("共11条记录 当前页:1 / 1")},
        {"a wildcard is taken literally", 30, 0, "%", 0, QStringLiteral("共0条记录 当前页:1 / 2")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("cloud"), QStringLiteral("delete from article_tavorinq_com"));
        addArticles(QStringLiteral("文化总结"), c.articles);
        // Three articles of another kind and three of another user must show up neither in the
        // count nor in the list.
        addArticles(QStringLiteral("投资经验"), 3);
        addArticles(QStringLiteral("文化总结"), 3, QStringLiteral("u2"));
        auto& w = ui::form<whzj>();
        // Adding 26 before dividing rounds the page count up: 28 gives 54 / 27 = 2, 60 gives 86 /
        // 27 = 3, and 0 gives 0. With no articles the current page is 0 as well.
        EXPECT_EQ(w.Frame1->title(), QStringLiteral("共") + QString::number(c.articles) + QStringLiteral("条记录 当前页:") +
                                         QString::number(c.articles ? 1 : 0) + QStringLiteral(" / ") + QString::number((c.articles + 26) / 27));
        for (int i = 0; i < c.pageMoves; ++i) w.Command7->click();
        if (c.search) {
            w.Text1->setText(QString::fromUtf8(c.search));
            w.Command1->click();
        }
        EXPECT_EQ(w.ListView1->topLevelItemCount(), c.rows);
        EXPECT_EQ(w.Frame1->title(), c.footer);
        // Row numbers restart on each page: the only row on page 2 of 28 is numbered 1, not 28.
        if (c.rows) { EXPECT_EQ(w.ListView1->topLevelItem(0)->text(0), QStringLiteral("1")); }
        // The next round checks the footer as it stands right after loading, so the window is
        // unloaded and pending events are run before the rows are replaced.
        w.Unload();
        QApplication::processEvents();
    }
}

// Equal times come in key order (newest first: the larger key first), and a
// search lists its rows as the kind index holds them: the pages show what the
// plain statements give, first, middle and last page and a search alike.
TEST_F(Articles, pages_and_searches_show_the_plain_statements_rows) {
    // 60 articles of u1 on seven distinct times, others of u2 and of another kind between them
    for (int i = 1; i <= 60; ++i) {
        // The day is 1 + i % 7, so eight or nine articles share each time. The three latest days
        // hold 8, 8 and 9 rows, 25 together, so the first page ends two rows into the next day's
        // nine. Only a fixed order among equal times keeps rows from being repeated or lost at
        // that break.
        exec(QStringLiteral("cloud"), QStringLiteral("insert into article_tavorinq_com (ptype, userid, title, addtime) values "
                                                     "('文化总结', 'u1', '文章%1', '2026-01-0%2 08:00:00')")
                                          .arg(i)
                                          .arg(1 + i % 7));
        if (i % 5 == 0)
            exec(QStringLiteral("cloud"), QStringLiteral("insert into article_tavorinq_com (ptype, userid, title, addtime) values "
                                                         "('文化总结', 'u2', '文章%1', '2026-01-03 08:00:00'), "
                                                         "('投资经验', 'u1', '文章%1', '2026-01-03 08:00:00')")
                                              .arg(i));
    }
    // the keys the plain statement gives, rows from..from+26
    auto expected = [&](const QString& sql, int from = 0) {
        QStringList ids;
        const ado::Rows r = db(QStringLiteral("cloud")).Select(sql);
        for (const QVariantList& row : r.rows) ids << row.value(0).toString();
        // mid returns what is left when fewer than 27 remain: from 54, the last page has six keys.
        return ids.mid(from, 27);
    };
    const QString own = QStringLiteral("select id from article_tavorinq_com where ptype='文化总结' and userid='u1' ");
    auto& w = ui::form<whzj>();
    for (int page = 1; page <= 3; ++page) {
        SCOPED_TRACE(page);
        if (page > 1) w.Command7->click();
        // Column 1 is hidden in the window and holds the article's key, which identifies a row
        // more strictly than its title would.
        EXPECT_EQ(column(w, 1), expected(own + QStringLiteral("order by addtime desc, id desc"), (page - 1) * 27));
    }
    w.Command5->click();   // back to the first page, then the last by "末页"
    w.Command8->click();
    EXPECT_EQ(column(w, 1), expected(own + QStringLiteral("order by addtime desc, id desc"), 54));
    EXPECT_EQ(w.Frame1->title(), QStringLiteral("共60条记录 当前页:3 / 3"));

    // The three texts find eleven rows (1 and 10 to 19), one row and none. Search results run
    // oldest first, the reverse of the pages.
    for (const char* typed : {"文章1", "文章60", "没有这个"}) {
        SCOPED_TRACE(typed);
        // With 货号 in the field box the typed text is looked for in the title, as the expected
        // statement shows.
        w.Combo1->setEditText(QStringLiteral("货号"));
        w.Text1->setText(QString::fromUtf8(typed));
        w.Command1->click();
        EXPECT_EQ(column(w, 1), expected(own + QStringLiteral("and title like '%") + QString::fromUtf8(typed) +
                                         QStringLiteral("%' order by addtime, id")));
    }
}

TEST_F(Articles, list_shows_the_users_newest_first_with_its_columns) {
    addArticles(QStringLiteral("投资经验"), 3);
    // The article of u2 gets number 9, so it would stand out if the list took in another user's
    // rows.
    addArticles(QStringLiteral("投资经验"), 1, QStringLiteral("u2"), 9);
    exec(QStringLiteral("cloud"), QStringLiteral("update article_tavorinq_com set title2='手段', addtime=null where title='文章1'"));
    auto& w = ui::form<tzjy>();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("文化总结"));
    EXPECT_EQ(w.ListView1->headerItem()->text(5), QStringLiteral("投放平台"));
    EXPECT_TRUE(w.ListView1->isColumnHidden(1));
    // a null time sorts last and reads "0"
    EXPECT_EQ(column(w, 2), (QStringList{QStringLiteral("文章3"), QStringLiteral("文章2"), QStringLiteral("文章1")}));
    EXPECT_EQ(column(w, 3), (QStringList{QStringLiteral("预览3"), QStringLiteral("预览2"), QStringLiteral("预览1")}));
    EXPECT_EQ(column(w, 4).last(), QStringLiteral("手段"));
    EXPECT_EQ(column(w, 5).last(), QStringLiteral("0"));
    EXPECT_EQ(column(w, 0), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));

    // Blanks alone count as an empty search and are refused.
    w.Text1->setText(QStringLiteral("   "));
    w.Command1->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("搜索不能为空！"));
}

TEST_F(Articles, delete_removes_exactly_the_checked_rows) {
    addArticles(QStringLiteral("tavorinq_云存储"), 4);
    addArticles(QStringLiteral("文化总结"), 2);
    addArticles(QStringLiteral("tavorinq_云存储"), 2, QStringLiteral("u2"));
    auto& w = ui::form<cloud>();
    w.Command4->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("您什么也没有选择 无法操作！！！  "));
    EXPECT_EQ(articles(), 8);
    // The checked rows are not neighbours, so the unchecked one between them must survive. Titles
    // such as 文章2 also exist under the other kind and the other user, so a deletion by title would
    // lower the counts below.
    w.ListView1->topLevelItem(0)->setCheckState(0, Qt::Checked);
    w.ListView1->topLevelItem(2)->setCheckState(0, Qt::Checked);
    // The titles are read now because the deletion changes the list and these items may no longer
    // exist afterwards.
    const QString first = w.ListView1->topLevelItem(0)->text(2), third = w.ListView1->topLevelItem(2)->text(2);
    w.Command4->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("delete ok"));
    EXPECT_EQ(articles(), 6);
    EXPECT_EQ(articles(QStringLiteral("userid='u1' and ptype='tavorinq_云存储'")), 2);
    EXPECT_EQ(articles(QStringLiteral("ptype='文化总结'")), 2);
    EXPECT_EQ(articles(QStringLiteral("userid='u2'")), 2);
    EXPECT_FALSE(column(w, 2).contains(first));
    EXPECT_FALSE(column(w, 2).contains(third));
    EXPECT_EQ(w.ListView1->topLevelItemCount(), 2);
}

TEST_F(Articles, categories_list_the_users_articles_of_one_category) {
    exec(QStringLiteral("cloud"), QStringLiteral("insert into Class (Classid, ParentID, ClassName) values (1500, 1422, '学习笔记'), (1501, 1422, '信息存储')"));
    addArticles(QStringLiteral("tavorinq_云存储"), 3);
    // 文章2 gets no category, so it must drop out once a category is picked.
    exec(QStringLiteral("cloud"), QStringLiteral("update article_tavorinq_com set local_classname='学习笔记' where title in ('文章1','文章3')"));
    auto& w = ui::form<cloud>();
    QTreeWidgetItem* root = w.TreeView1->topLevelItem(0);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->text(0), QStringLiteral("tavorinq_云存储 "));
    ASSERT_EQ(root->childCount(), 2);
    // right after loading the field box names no column: search only lists again
    w.Text1->setText(QStringLiteral("文章1"));
    w.Command1->click();
    EXPECT_EQ(w.ListView1->topLevelItemCount(), 3);

    w.TreeView1->setCurrentItem(root->child(0));
    // setCurrentItem does not send itemClicked, so the test sends it by hand.
    Q_EMIT w.TreeView1->itemClicked(root->child(0), 0);
    EXPECT_EQ(column(w, 2), (QStringList{QStringLiteral("文章3"), QStringLiteral("文章1")}));
    w.TreeView1->setCurrentItem(root);
    Q_EMIT w.TreeView1->itemClicked(root, 0);
    // Clicking the root does not list everything again: the two rows of the picked category stay.
    EXPECT_EQ(w.ListView1->topLevelItemCount(), 2);
}

TEST_F(Articles, open_hands_a_key_above_32767_to_the_editor) {
    exec(QStringLiteral("cloud"), QStringLiteral("insert into article_tavorinq_com (id, ptype, userid, title, pcontent) values "
                                                 "(40000, 'tavorinq_云存储', 'u1', '大号', '四万号的内容')"));
    auto& w = ui::form<cloud>();
    w.ListView1->setCurrentItem(w.ListView1->topLevelItem(0));
    Q_EMIT w.ListView1->itemDoubleClicked(w.ListView1->topLevelItem(0), 0);
    // The double click passes the article on through the session. The key must arrive whole, which
    // a signed 16-bit number could not manage.
    EXPECT_EQ(core::session().PickedRecordId, 40000);
    EXPECT_EQ(core::session().RecordEditMode, QStringLiteral("修改"));
    auto& e = ui::form<cloud2>();
    EXPECT_EQ(e.Text1->toPlainText(), QStringLiteral("四万号的内容"));
    EXPECT_EQ(e.Text2->text(), QStringLiteral("大号"));

    // 增加 opens an empty editor and leaves the mode as it was
    w.Command3->click();
    EXPECT_EQ(core::session().PickedRecordId, 0);
    EXPECT_EQ(core::session().RecordEditMode, QStringLiteral("修改"));
    // The form is fetched again instead of reusing e, since the click may have replaced the editor
    // window.
    EXPECT_EQ(ui::form<cloud2>().Text1->toPlainText(), QString());
}

TEST_F(Articles, double_click_on_an_empty_list_says_nothing_is_selected) {
    auto& w = ui::form<whzj>();
    // An empty list has no item to double-click, so the handler is called directly.
    w.ListView1_DblClick();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back().text, QStringLiteral("没有选择任何数据!"));
    EXPECT_EQ(shown.back().title, QStringLiteral("操作提示"));
}

TEST_F(Articles, editor_adds_with_a_preview_of_30_characters) {
    const QString long45 = QStringLiteral("一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十一二三四五");
    const QString short10 = QStringLiteral("一二三四五六七八九十");
    ASSERT_EQ(long45.size(), 45);
    struct Case { QString content; QString title1; };
    // The preview is the first 30 characters of the content, so 45 are cut and 10 stay whole.
    // Blanks and line ends around title and content are removed before storing, and the preview is
    // taken from the trimmed text.
    const Case cases[] = {{long45, long45.left(30)}, {short10, short10}};
    core::session().PickedRecordId = 0;
    for (const Case& c : cases) {
        exec(QStringLiteral("cloud"), QStringLiteral("delete from article_tavorinq_com"));
        ui::windowOpener(QStringLiteral("whzj2"))();
        auto& e = ui::form<whzj2>();
        e.Text2->setText(QStringLiteral("  标题 "));
        e.Text1->setPlainText(QStringLiteral("  ") + c.content + QStringLiteral(" \n"));
        e.Command1->click();
        EXPECT_EQ(lastMessage(), QStringLiteral("增加成功！"));
        EXPECT_EQ(articles(QStringLiteral("ptype='文化总结' and userid='u1' and title='标题' and pcontent='") + c.content +
                           QStringLiteral("' and title1='") + c.title1 + QStringLiteral("'")),
                  1);
    }
    // pressed again: another article with the same text
    ui::form<whzj2>().Command1->click();
    EXPECT_EQ(articles(), 2);
}

TEST_F(Articles, update_changes_only_the_content_of_a_row_that_exists) {
    exec(QStringLiteral("cloud"), QStringLiteral("insert into article_tavorinq_com (ptype, userid, title, title1, pcontent, local_classname) values "
                                                 "('tavorinq_云存储', 'u1', '旧标题', '旧预览', '旧内容', '学习笔记')"));
    // count returns the number a statement selects, so here it fetches the key of the only row.
    const int key = count(QStringLiteral("cloud"), QStringLiteral("select articleid from article_tavorinq_com"));
    core::session().PickedRecordId = key;
    ui::windowOpener(QStringLiteral("cloud2"))();
    auto& e = ui::form<cloud2>();
    // The box shows 信息存储 although the row is stored under 学习笔记. The update must not write that
    // shown value back, nor the title typed next.
    EXPECT_EQ(e.Combo1->currentText(), QStringLiteral("信息存储"));
    e.Text2->setText(QStringLiteral("新标题"));
    e.Text1->setPlainText(QStringLiteral(" 新内容'引号' "));
    e.Command2->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("设置成功！！！"));
    EXPECT_EQ(articles(QStringLiteral("title='旧标题' and title1='旧预览' and local_classname='学习笔记' and pcontent='新内容''引号'''")), 1);

    // the row gone, or an editor opened by 增加: nothing is stored and it says so
    exec(QStringLiteral("cloud"), QStringLiteral("delete from article_tavorinq_com"));
    // First the key of the deleted row, then 0 for an editor without an article. The update must
    // not turn into an insert in either case, hence the count of 0.
    for (int picked : {key, 0}) {
        core::session().PickedRecordId = picked;
        ui::windowOpener(QStringLiteral("cloud2"))();
        // Cleared after the editor has opened, so that the single message counted below comes from
        // the update button.
        shown.clear();
        ui::form<cloud2>().Text1->setPlainText(QStringLiteral("内容"));
        ui::form<cloud2>().Command2->click();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_NE(shown[0].text, QStringLiteral("设置成功！！！"));
        EXPECT_TRUE(shown[0].text.contains(QStringLiteral("没有保存")));
        EXPECT_EQ(articles(), 0);
    }
}

TEST_F(Articles, cloud_editor_opens_the_notes_site_pages) {
    core::settings().setValue(QStringLiteral("notebooks/note_site_host"), QStringLiteral("notes.test"));
    exec(QStringLiteral("cloud"), QStringLiteral("insert into Class (Classid, ParentID, ClassName) values (1500, 1422, '学习笔记')"));
    core::session().PickedRecordId = 0;
    ui::windowOpener(QStringLiteral("cloud2"))();
    auto& e = ui::form<cloud2>();
    EXPECT_EQ(e.Combo1->count(), 1);
    e.Text1->setPlainText(QStringLiteral("新的笔记"));
    e.Command1->click();
    // The only category in the box is 学习笔记, yet the article is stored under 信息存储, the category
    // used when none is picked.
    EXPECT_EQ(articles(QStringLiteral("local_classname='信息存储' and ptype='tavorinq_云存储'")), 1);
    // before the article was opened from the list there is no page for it
    e.Command3->click();
    // Adding the article did not give the session its key. PickedRecordId is still 0, so this
    // button refuses, while the next one opens its page with 0 in the address.
    EXPECT_EQ(lastMessage(), QStringLiteral("先开单才可以上传！！！"));
    EXPECT_TRUE(opened.isEmpty());
    e.Command4->click();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.last().toString(), QStringLiteral("http://notes.test//website/article.asp?iyie_0"));

    core::session().PickedRecordId = 40001;
    ui::windowOpener(QStringLiteral("cloud2"))();
    ui::form<cloud2>().Command3->click();
    ASSERT_EQ(opened.size(), 2);
    // The address is built from the picked key alone; no article 40001 was inserted here.
    EXPECT_EQ(opened.last().toString(), QStringLiteral("http://notes.test/cloud_tavorinq_com/fj_cloud_tavorinq_com2.asp?iyie_40001"));
}

} // namespace

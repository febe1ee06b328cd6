#include "core/settings.h"
#include "core/ui/form.h"
#include "shell/myie.h"
#include "support/list_helpers.h"
#include "support/suite_test.h"

#include <QTest>

namespace {

using shell::myie;

class WebMyie : public SuiteTest {
protected:
    void SetUp() override {
        SuiteTest::SetUp();
        connectSession();
        core::settings().setValue(QStringLiteral("web/favourites_home_page"), QStringLiteral("http://127.0.0.1:9/home"));
    }
    void press(myie& w, int button) { w.Toolbar1->findChild<QAction*>(QStringLiteral("Button%1").arg(button))->trigger(); }
    void select(myie& w, const QString& key, bool click = false) { selectNode(w, key, click); }
    QStringList children(QTreeWidgetItem* n) { return childTexts(n); }
};

TEST_F(WebMyie, favourites_tree_adds_notes_and_deletes_links) {
    auto& w = ui::form<myie>();
    ASSERT_EQ(w.TreeView1->topLevelItemCount(), 1);
    QTreeWidgetItem* root = w.TreeView1->topLevelItem(0);
    EXPECT_EQ(root->text(0), QStringLiteral("我的web"));
    EXPECT_EQ(root->childCount(), 0);
    EXPECT_FALSE(root->isExpanded());
    EXPECT_TRUE(w.WebBrowser1->silent());
    EXPECT_EQ(w.WebBrowser1->newWindowMode(), browser::WebView::NewWindow::Inside);

    // nothing selected
    w.TreeView1->setCurrentItem(nullptr);
    press(w, 4);
    EXPECT_EQ(lastMessage(), QStringLiteral("您没有选择节点!!!"));
    EXPECT_EQ(count(QStringLiteral("cloud"), QStringLiteral("select count(*) from book")), 0);

    // a group under the root, its name trimmed and passed as a value
    select(w, QStringLiteral("xxtree_boot"));
    answerInput(QStringLiteral("  O'Reilly 工具 "));
    press(w, 4);
    const int gid = count(QStringLiteral("cloud"), QStringLiteral("select id from book where ptype='我的web'"));
    ASSERT_GT(gid, 0);
    EXPECT_EQ(value(QStringLiteral("cloud"), QStringLiteral("select title from book where id=%1").arg(gid)).toString(), QStringLiteral("O'Reilly 工具"));
    EXPECT_EQ(shown.back().title, QStringLiteral("增加分类"));

    // two links under the group: the group opens and shows the newest last
    const QString groupKey = QStringLiteral("xxtree_K_%1").arg(gid);
    for (const char* name : {"甲", "乙"}) {
        select(w, groupKey);
        answerInput(QString::fromUtf8(name));
        answerInput(QStringLiteral(" http://127.0.0.1:9/") + QString::fromUtf8(name) + QLatin1Char(' '));
        press(w, 4);
    }
    EXPECT_EQ(shown.back().title, QStringLiteral("增加内容"));
    EXPECT_TRUE(shown.back().text.startsWith(QStringLiteral("请输入链接 如: ")));
    QTreeWidgetItem* group = w.findNode(groupKey);
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(group->isExpanded());
    EXPECT_EQ(children(group), (QStringList{QStringLiteral("甲"), QStringLiteral("乙")}));
    const int lid = count(QStringLiteral("cloud"), QStringLiteral("select id from book where title='甲'"));
    EXPECT_EQ(value(QStringLiteral("cloud"), QStringLiteral("select info from book where id=%1").arg(lid)).toString(),
              QStringLiteral("http://127.0.0.1:9/甲 备注"));
    EXPECT_EQ(count(QStringLiteral("cloud"), QStringLiteral("select pid from book where id=%1").arg(lid)), gid);

    // clicking a link opens it and shows its note and title
    const QString linkKey = QStringLiteral("xxtree_treepid_K_%1").arg(lid);
    select(w, linkKey, true);
    EXPECT_EQ(w.Text1->text(), QStringLiteral("http://127.0.0.1:9/甲 备注"));
    EXPECT_EQ(w.Text2->text(), QStringLiteral("甲"));
    EXPECT_EQ(w.WebBrowser1->requested(), QStringLiteral("http://127.0.0.1:9/甲"));

    // the note is saved trimmed
    w.Text1->setText(QStringLiteral("  it's mine  "));
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    EXPECT_EQ(lastMessage(), QStringLiteral("ok"));
    EXPECT_EQ(value(QStringLiteral("cloud"), QStringLiteral("select info from book where id=%1").arg(lid)).toString(), QStringLiteral("it's mine"));

    // delete works on links only
    select(w, groupKey);
    press(w, 8);
    EXPECT_EQ(count(QStringLiteral("cloud"), QStringLiteral("select count(*) from book")), 3);
    select(w, linkKey);
    press(w, 8);
    EXPECT_EQ(count(QStringLiteral("cloud"), QStringLiteral("select count(*) from book")), 2);
    EXPECT_EQ(w.findNode(linkKey), nullptr);
    EXPECT_EQ(children(w.findNode(groupKey)), QStringList{QStringLiteral("乙")});
}

TEST_F(WebMyie, a_link_whose_group_is_gone_is_not_shown) {
    exec(QStringLiteral("cloud"), QStringLiteral("insert into book (ptype, title, pid, pcontent) values ('我的web_id', '孤', 999, 'https://x.test/')"));
    exec(QStringLiteral("cloud"), QStringLiteral("insert into book (ptype, title) values ('我的web', '组')"));
    auto& w = ui::form<myie>();
    QTreeWidgetItem* root = w.TreeView1->topLevelItem(0);
    ASSERT_EQ(root->childCount(), 1);
    EXPECT_EQ(root->child(0)->childCount(), 0);
    EXPECT_TRUE(root->isExpanded());
}

// The home page is optional: not set, the window opens blank without a box; a
// refused one is told at load; asked for by its button, a missing one is told.
TEST_F(WebMyie, an_unset_home_page_leaves_the_window_blank_without_a_box) {
    core::settings().setValue(QStringLiteral("web/favourites_home_page"), QString());
    auto& w = ui::form<myie>();
    EXPECT_TRUE(shown.empty()) << lastMessage().toStdString();
    EXPECT_EQ(w.WebBrowser1->requested(), QString());
    press(w, 2);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, QStringLiteral("没有设置网站地址（安装设置 web/favourites_home_page），无法打开网页。"));
    EXPECT_EQ(w.WebBrowser1->requested(), QString());
    w.Unload();

    shown.clear();
    core::settings().setValue(QStringLiteral("web/favourites_home_page"), QStringLiteral("javascript:alert(1)"));
    auto& again = ui::form<myie>();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].text.contains(QStringLiteral("“javascript:alert(1)”"))) << shown[0].text.toStdString();
    EXPECT_TRUE(shown[0].text.contains(QStringLiteral("web/favourites_home_page"))) << shown[0].text.toStdString();
    again.Unload();
}

} // namespace

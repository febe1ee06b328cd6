#include "core/helpers.h"
#include "core/ui/form.h"
#include "shell/forum.h"
#include "support/list_helpers.h"
#include "support/suite_test.h"

#include <QTest>

namespace {

using namespace shell;

QString gbk(const QString& s) { return gbkPercent(s); }

class WebForum : public SuiteTest {
protected:
    void SetUp() override {
        SuiteTest::SetUp();
        connectSession();
        auto& s = core::session();
        s.ServerHost = QStringLiteral("srv.test");
        s.CurrentUserId = QStringLiteral("u1");
        s.CurrentAccountSet = QStringLiteral("zt");
        s.CurrentProject = QStringLiteral("pj");
        s.UserRole = QStringLiteral("销售经理");
        exec(QStringLiteral("server"), QStringLiteral(
            "insert into xmbbs (id_key, f, title, connected, bbsname, pid_key, tx) values"
            " ('k1', 0, ' 运营 ', null, null, null, null),"
            " ('p1', 1, '帖一', 0, ' 运营 ', 'k1 ', null),"
            " ('p2', 1, '隐藏', 1, ' 运营 ', 'k1 ', null),"
            " ('k2', 0, '客服', null, null, null, null),"
            " ('p3', 1, '帖三', 0, '客服', 'k2', null)"));
    }
    void select(bbs& w, const QString& key, bool click = false) { selectNode(w, key, click); }
    QStringList children(QTreeWidgetItem* n) { return childTexts(n); }
    int rows(const QString& where) { return count(QStringLiteral("server"), QStringLiteral("select count(*) from xmbbs where ") + where); }
};

TEST_F(WebForum, tree_lists_categories_and_their_posts) {
    auto& w = ui::form<bbs>();
    QTreeWidgetItem* root = w.TreeView1->topLevelItem(0);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->text(0), QStringLiteral("项目论坛"));
    EXPECT_TRUE(root->isExpanded());
    EXPECT_EQ(children(root), (QStringList{QStringLiteral("快速导航"), QStringLiteral("运营"), QStringLiteral("客服")}));
    EXPECT_EQ(children(w.findNode(QStringLiteral("bktree_K_001"))), (QStringList{QStringLiteral("淘宝运营"), QStringLiteral("刷单群")}));
    // the post keyed with a trailing blank is listed; the connected one is not
    EXPECT_EQ(children(w.findNode(QStringLiteral("bktree_K_k1"))), QStringList{QStringLiteral("帖一")});
    EXPECT_EQ(children(w.findNode(QStringLiteral("bktree_K_k2"))), QStringList{QStringLiteral("帖三")});
    EXPECT_TRUE(w.WebBrowser1->requested() == QStringLiteral("http://srv.test/sd/taobao.asp"));

    // clicks: fixed nodes and posts navigate, categories only remember the key
    select(w, QStringLiteral("bktree_treepid_K_002"), true);
    EXPECT_EQ(w.WebBrowser1->requested(), QStringLiteral("http://srv.test/sd/sdqun.asp"));
    select(w, QStringLiteral("bktree_treepid_K_p1"), true);
    EXPECT_EQ(w.WebBrowser1->requested(), QStringLiteral("http://srv.test/yunying_bbs/view.asp?moduleid=423&bbsname=") + gbk(QStringLiteral("销售区"))
                                              + QStringLiteral("&ztsoft=1&userid=u1&zhangtao=zt&xiangmu=pj&id_key=p1"));
    select(w, QStringLiteral("bktree_K_k2"), true);
    EXPECT_EQ(w.id_key->text(), QStringLiteral("bktree_K_k2"));
    EXPECT_TRUE(w.WebBrowser1->requested().endsWith(QStringLiteral("id_key=p1")));
}

// A server not set or refused: each click on a page's node is told once, opens
// nothing, and the label still holds the node last clicked.
TEST_F(WebForum, a_refused_server_keeps_the_clicked_key) {
    for (const QString& host : {QString(), QStringLiteral("ftp://x/")}) {
        SCOPED_TRACE(host.toStdString());
        ui::unloadAllForms();
        core::session().ServerHost = host;
        auto& w = ui::form<bbs>();
        const QString before = w.WebBrowser1->requested();
        for (const char* key : {"bktree_treepid_K_002", "bktree_treepid_K_p1"}) {
            shown.clear();
            select(w, QString::fromUtf8(key), true);
            ASSERT_EQ(shown.size(), 1u) << messages().join(QStringLiteral(" | ")).toStdString();
            EXPECT_EQ(shown.front().kind, msg::Kind::Warning);
            EXPECT_EQ(w.id_key->text(), QString::fromUtf8(key)) << messages().join(QStringLiteral(" | ")).toStdString();
            EXPECT_EQ(w.WebBrowser1->requested(), before);
        }
    }
}

TEST_F(WebForum, adds_categories_and_posts_from_the_right_level) {
    auto& w = ui::form<bbs>();
    select(w, QStringLiteral("bktree_boot"));
    answerInput(QStringLiteral("新'类"));
    QTest::mouseClick(w.ma, Qt::LeftButton);
    EXPECT_EQ(rows(QStringLiteral("f=0 and title='新''类' and corvaneuser='zt' and xmname='pj'")), 1);
    EXPECT_EQ(shown.back().text, QStringLiteral("请输入要增加名称:"));

    select(w, QStringLiteral("bktree_K_k1"), true);
    answerInput(QStringLiteral("帖二"));
    QTest::mouseClick(w.ma, Qt::LeftButton);
    EXPECT_EQ(shown.back().text, QStringLiteral("请输入要增加名称  "));
    EXPECT_EQ(rows(QStringLiteral("f=1 and title='帖二' and pid_key='k1 ' and bbsname=' 运营 ' and autor='u1' and connected=0")), 1);
    QTreeWidgetItem* cat = w.findNode(QStringLiteral("bktree_K_k1"));
    EXPECT_TRUE(cat->isExpanded());
    EXPECT_EQ(children(cat), (QStringList{QStringLiteral("帖一"), QStringLiteral("帖二")}));

    // second level, and the fixed navigation node: nothing is added
    const int before = rows(QStringLiteral("1=1"));
    for (const char* key : {"bktree_treepid_K_p1", "bktree_treepid_K_001", "bktree_K_001"}) {
        select(w, QString::fromUtf8(key));
        shown.clear();
        QTest::mouseClick(w.ma, Qt::LeftButton);
        EXPECT_EQ(messages(), QStringList{QStringLiteral("选择上一级增加!!!")}) << key;
    }
    EXPECT_EQ(rows(QStringLiteral("1=1")), before);
}

TEST_F(WebForum, role_rule_holds_from_the_load) {
    core::session().UserRole = QStringLiteral("员工");
    auto& w = ui::form<bbs>();
    EXPECT_TRUE(w.ma->isHidden());
    EXPECT_TRUE(w.Command1->isHidden());
    auto& d = ui::form<bbsclass>();
    EXPECT_FALSE(d.Command1->isEnabled());
    EXPECT_FALSE(d.Command3->isEnabled());
    ui::unloadAllForms();
    core::session().UserRole = QStringLiteral("BOSS");
    EXPECT_FALSE(ui::form<bbs>().ma->isHidden());
    EXPECT_TRUE(ui::form<bbsclass>().Command3->isEnabled());
}

TEST_F(WebForum, maintenance_marks_the_notice_and_deletes) {
    auto& d = ui::form<bbsclass>();
    EXPECT_EQ(d.Adodc1->rowCount(), 2);
    EXPECT_EQ(d.Adodc2->rowCount(), 2);   // every unconnected post until the category row moves

    // the notice id must be a whole number
    d.Text1->setText(QStringLiteral("1 or 1=1"));
    QTest::mouseClick(d.Command3, Qt::LeftButton);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("“提醒”必须填写整数！")});
    EXPECT_EQ(rows(QStringLiteral("tx is not null")), 0);

    const int pid = count(QStringLiteral("server"), QStringLiteral("select id from xmbbs where id_key='p3'"));
    d.Text1->setText(QString::number(pid));
    QTest::mouseClick(d.Command3, Qt::LeftButton);
    EXPECT_EQ(lastMessage(), QStringLiteral("操作成功!!!"));
    EXPECT_EQ(rows(QStringLiteral("tx='是'")), 1);
    EXPECT_EQ(rows(QStringLiteral("tx='是' and id_key='p3'")), 1);
    EXPECT_EQ(rows(QStringLiteral("tx='否'")), 4);

    // moving the category row lists that category's posts
    d.DataGrid1->setCurrentIndex(d.Adodc1->index(1, 0));
    EXPECT_EQ(d.Adodc2->rowCount(), 1);
    d.myl->setCurrentIndex(0);   // "小类": the current post
    QTest::mouseClick(d.Command1, Qt::LeftButton);
    EXPECT_EQ(rows(QStringLiteral("id_key='p3'")), 0);
    d.myl->setCurrentIndex(1);   // "大类": the current category; its posts stay
    d.DataGrid1->setCurrentIndex(d.Adodc1->index(0, 0));
    QTest::mouseClick(d.Command1, Qt::LeftButton);
    EXPECT_EQ(rows(QStringLiteral("id_key='k1'")), 0);
    EXPECT_EQ(rows(QStringLiteral("id_key='p1'")), 1);
    EXPECT_EQ(lastMessage(), QStringLiteral("操作成功!!!"));
}

TEST_F(WebForum, notice_text_is_stripped_and_typed_out) {
    exec(QStringLiteral("server"), QStringLiteral("update xmbbs set tx='是', message='<p>1 > 0</p>&nbsp;', title='标题' where id_key='p1'"));
    auto& g = ui::form<gstong>();
    const QString want = QStringLiteral("\r\n标题\r\n\r\n\r\n  0 \r\n\r\n\r\n\r\n具体详情请点击公告侧下拉菜单!!!  ");
    EXPECT_EQ(g.noticeText(), want);
    EXPECT_TRUE(g.trm1->isActive());
    EXPECT_TRUE(g.Label2->text().startsWith(QStringLiteral("公告时间：")));
    for (int i = 0; i < want.size() - 1; ++i) g.trm1_Timer();
    EXPECT_TRUE(g.trm1->isActive());
    g.trm1_Timer();
    EXPECT_FALSE(g.trm1->isActive());
    EXPECT_EQ(g.txt2->toPlainText().size(), QString(want).remove(QLatin1Char('\r')).size());
}

TEST_F(WebForum, notice_without_a_marked_row) {
    auto& g = ui::form<gstong>();
    EXPECT_EQ(g.noticeText(), QStringLiteral("\r\n\r\n具体详情请点击公告侧下拉菜单!!!  "));
}

} // namespace

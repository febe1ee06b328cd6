// Friend list, user search and the chat a friend opens.
#include "messenger/mybrivellecx.h"
#include "messenger_fixture.h"
#include "platform/ado/datagrid.h"
#include "platform/media/poller.h"

#include <QTreeWidget>

namespace {
QStringList gridColumn(media::GridList* l, const char* field) {
    QStringList out;
    ado::DataControl* dc = l->control();
    for (int i = 1; i <= dc->count(); ++i) {
        dc->setAbsolutePosition(i);
        out << dc->currentText(QString::fromLatin1(field));
    }
    return out;
}
} // namespace

// Adding the same picked row twice: the second time is refused and the list
// stays; the friend shows in the panel's list.
TEST_F(MessengerTest, a_friend_is_added_once_per_picked_row) {
    auto& p = panel();
    auto& cx = ui::form<messenger::mybrivellecx>();
    cx.Text1->setText(QStringLiteral("u2"));
    cx.Command1_Click();
    ASSERT_EQ(cx.list()->count(), 1);
    cx.Command2_Click();
    cx.Command2_Click();
    EXPECT_EQ(messages(), (QStringList{QStringLiteral("成功"), QStringLiteral("已经存在，不需要增加！！！")}));
    EXPECT_EQ(count("server", "select count(*) from buser where usertype='我的好友' and pid_userid='u1' and UserId='u2' and pid_key='k-u2'"), 1);
    ASSERT_EQ(p.TreeView1->topLevelItemCount(), 1);
    QTreeWidgetItem* root = p.TreeView1->topLevelItem(0);
    EXPECT_EQ(root->text(0), QStringLiteral("我的好友管理"));
    ASSERT_EQ(root->childCount(), 1);
    EXPECT_EQ(root->child(0)->text(0), QStringLiteral("u2"));

    // a double click on the root opens nothing; on the friend, the chat
    p.TreeView1->setCurrentItem(root);
    p.friends->TreeView1_DblClick();
    EXPECT_EQ(messenger::loadedDialog(1), nullptr);
    p.TreeView1->setCurrentItem(root->child(0));
    p.friends->TreeView1_DblClick();
    EXPECT_EQ(partnerIn(1), QStringLiteral("u2"));
    EXPECT_TRUE(messenger::loadedDialog(1)->transcript().isEmpty());
    // a link deleted elsewhere opens nothing more
    messenger::loadedDialog(1)->close();
    exec("server", "delete from buser where usertype='我的好友'");
    p.friends->TreeView1_DblClick();
    EXPECT_EQ(messenger::loadedDialog(1), nullptr);
}

// The list at load leaves out the own row but may show link rows; a search shows
// no link rows but may show the own row.
TEST_F(MessengerTest, load_list_and_search_list_differ) {
    exec("server", "insert into buser (id_key, pid_key, UserId, usertype, pid_userid) values ('lnk','k-u2','u2','我的好友','u9')");
    auto& cx = ui::form<messenger::mybrivellecx>();
    QStringList atLoad = gridColumn(cx.list(), "id_key");
    atLoad.sort();
    EXPECT_EQ(atLoad, (QStringList{QStringLiteral("k-u2"), QStringLiteral("lnk")}));
    cx.Text1->setText(QStringLiteral("u"));
    cx.Command1_Click();
    QStringList found = gridColumn(cx.list(), "id_key");
    found.sort();
    EXPECT_EQ(found, (QStringList{QStringLiteral("k-u1"), QStringLiteral("k-u2")}));
    // a typed wildcard is a character, not a pattern
    cx.Text1->setText(QStringLiteral("%"));
    cx.Command1_Click();
    EXPECT_EQ(cx.list()->count(), 0);
    cx.Command2_Click();
    EXPECT_EQ(lastMessage(), QStringLiteral("没有选择任何数据!"));
}

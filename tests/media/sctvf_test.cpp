// The folder music window: the folder list hands its key over, a search lists the
// cloud files and the play button follows the address rule.
#include "core/session.h"
#include "media/media_files.h"
#include "media/sctvf.h"
#include "platform/browser/browser.h"
#include "platform/browser/site.h"
#include "platform/media/poller.h"
#include "support/suite_test.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace media;
using mediatest::ScriptedPlayers;

namespace {

const QString C = QStringLiteral("cloud");

class SctvfTest : public SuiteTest {
protected:
    ScriptedPlayers players;
    void SetUp() override {
        SuiteTest::SetUp();
        connectSession();
        core::Session& s = core::session();
        s.CurrentUserId = QStringLiteral("u1");
        s.UploadServer = QStringLiteral("http://up");
    }
};

TEST_F(SctvfTest, a_folder_row_is_handed_over_and_search_hits_play_by_the_address_rule) {
    exec(C, QStringLiteral("insert into Performance (pid, title, title15) values (77, '目录', 'tvzhongk开放目录')"));
    exec(C, QStringLiteral("insert into cloud_tavorinq_com (title, pics, addtime) values ('旧歌', 'http://h/old.mp3', '2026-01-01 10:00:00')"));
    exec(C, QStringLiteral("insert into cloud_tavorinq_com (title, pics, addtime) values ('新歌', 'mp3/new.mp3', '2026-01-02 10:00:00')"));
    sctvf& w = ui::form<sctvf>();
    EXPECT_EQ(core::session().MediaNodeKey, QStringLiteral("77"));
    EXPECT_EQ(w.Command1->text(), QStringLiteral("77"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("ip:http://up"));
    w.Text1->setText(QStringLiteral("  "));
    QTest::mouseClick(w.Command11, Qt::LeftButton);
    EXPECT_EQ(lastMessage(), QStringLiteral("no data!"));
    w.Text1->setText(QStringLiteral("歌"));
    QTest::mouseClick(w.Command11, Qt::LeftButton);
    ASSERT_EQ(w.list1->count(), 2);
    EXPECT_EQ(core::session().MediaNodeKey, QStringLiteral("77"));   // search rows carry no folder
    QTest::mouseClick(w.Command7, Qt::LeftButton);
    auto* e = ScriptedPlayers::of(w.WindowsMediaPlayer1);
    EXPECT_EQ(e->last(), QStringLiteral("http://up/mp3/new.mp3"));
    EXPECT_EQ(w.Label4->text(), QStringLiteral("新歌"));
    EXPECT_EQ(w.Label7->text(), QStringLiteral("上传时间：2026-01-02 10:00:00"));
    w.list1->moveNext();
    QTest::mouseClick(w.Command7, Qt::LeftButton);   // another hit: its file, the labels stay
    EXPECT_EQ(e->last(), QStringLiteral("http://h/old.mp3"));
    EXPECT_EQ(w.Label4->text(), QStringLiteral("新歌"));
}

// The folder row's upload page is built on the gate's base of the TV server:
// blank without a word while the address is not set (empty, or the first title
// "ip"), and a refused one told naming its row, with nothing half-built asked for.
TEST_F(SctvfTest, the_folder_page_is_built_on_the_tv_servers_site) {
    exec(C, QStringLiteral("insert into Performance (pid, title, title15) values (77, '目录', 'tvzhongk开放目录')"));
    exec(C, QStringLiteral("insert into Performance (ptype, title) values ('tvip', '')"));
    const QString row = QStringLiteral("视频服务器地址（tvip）");
    const QString base = QStringLiteral("http://127.0.0.1:9");   // nothing answers there
    struct Case { QString title, page; bool told; };
    const Case cases[] = {
        {QStringLiteral("127.0.0.1:9"), base + QStringLiteral("/tv_iis_tavorinq_com/savepth_ptye_pid_flashptype.asp?pid=tv_tavorinq_com|yccloudiis_tv77|") + base, false},
        {QString(), QString(), false},
        {QStringLiteral("ip"), QString(), false},
        {QStringLiteral("ftp://x/"), QString(), true},
        {QStringLiteral("file:///etc/passwd"), QString(), true},
        {QStringLiteral("javascript:alert(1)"), QString(), true}};
    for (const Case& c : cases) {
        exec(C, QStringLiteral("update Performance set title='%1' where ptype='tvip'").arg(c.title));
        ui::unloadAllForms();
        shown.clear();
        sctvf& w = ui::form<sctvf>();
        EXPECT_EQ(w.WebBrowser1->requested(), c.page) << c.title.toStdString();
        EXPECT_EQ(messages(), c.told ? QStringList{browser::siteRefusal({row, c.title})} : QStringList()) << c.title.toStdString();
        EXPECT_EQ(core::session().MediaNodeKey, QStringLiteral("77"));
    }
}

} // namespace

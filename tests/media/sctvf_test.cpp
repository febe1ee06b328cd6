// The folder music window: the folder list hands its key over, a search lists the
// cloud files and the play button follows the address rule.
#include "core/session.h"
#include "media/media_files.h"
#include "media/sctvf.h"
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

} // namespace

// The TV console: its lists and folder buttons, the advance, and the web button.
#include "core/session.h"
#include "media/media_files.h"
#include "media/tvconsole.h"
#include "platform/ado/datagrid.h"
#include "platform/browser/browser.h"
#include "platform/media/poller.h"
#include "support/suite_test.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QUrl>

using namespace media;
using mediatest::ScriptedPlayers;

namespace {

const QString C = QStringLiteral("cloud");

class TvConsoleTest : public SuiteTest {
protected:
    std::unique_ptr<ScriptedPlayers> players;
    QStringList opened;
    void SetUp() override {
        SuiteTest::SetUp();
        players = std::make_unique<ScriptedPlayers>();
        connectSession();
        browser::setDesktopOpener([this](const QUrl& u) {
            opened << u.toString();
            return true;
        });
    }
    void TearDown() override {
        browser::setDesktopOpener({});
        SuiteTest::TearDown();
        players.reset();
    }
    void entry(int folder, const QString& title, const QString& file, const QString& server, const QString& time) {
        exec(C, QStringLiteral("insert into article (classid, title, DefaultPic, server_ip, authorname, UpdateTime) values (%1, '%2', '%3', '%4', '1M', '%5')")
                    .arg(folder)
                    .arg(title, file, server, time));
    }
};

TEST_F(TvConsoleTest, lists_folders_and_all_videos_and_goes_on_after_an_end) {
    for (int i = 1; i <= 20; ++i)
        exec(C, QStringLiteral("insert into Performance (pid, title, title15) values (%1, '夹%1', 'tvzhongk开放目录')").arg(i));
    entry(1, QStringLiteral("甲"), QStringLiteral("a.mp4"), QStringLiteral("http://ip"), QStringLiteral("2026-01-03"));
    entry(1, QStringLiteral("乙"), QStringLiteral("b.mp3"), QStringLiteral("http://ip"), QStringLiteral("2026-01-02"));
    entry(2, QStringLiteral("丙"), QStringLiteral("c.mov"), QStringLiteral("http://elsewhere"), QStringLiteral("2026-01-04"));
    zktv& w = ui::form<zktv>();
    EXPECT_EQ(count(C, QStringLiteral("select count(*) from Performance where ptype='tvip' and title='ip'")), 1);
    EXPECT_EQ(w.list1->count(), 2);   // newest media of servers holding "ip"
    EXPECT_EQ(w.Command7[18]->text(), QStringLiteral("夹19"));
    EXPECT_FALSE(w.Command6->isEnabled());
    EXPECT_EQ(w.Command5->text(), QStringLiteral("全部视频（1个）"));
    EXPECT_EQ(w.WindowsMediaPlayer1->engine(), nullptr);   // a list loads without playing

    QTest::mouseClick(w.Command7[0], Qt::LeftButton);
    EXPECT_TRUE(w.Command6->isEnabled());
    EXPECT_EQ(w.Command6->text(), QStringLiteral("视频》上传！"));
    EXPECT_EQ(core::session().MediaNodeKey, QStringLiteral("1"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("ip"));
    ASSERT_EQ(w.list1->count(), 2);
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    auto* e = ScriptedPlayers::of(w.WindowsMediaPlayer1);
    EXPECT_EQ(e->last(), QStringLiteral("http://ip/tv_iis_tavorinq_com/a.mp4"));
    EXPECT_EQ(w.Label1->text(), QStringLiteral("播放中：【1】 甲"));
    // end: next row; after the last one tick stands past the end, the next starts over
    const QString expected[] = {QStringLiteral("http://ip/tv_iis_tavorinq_com/b.mp3"), QString(),
                                QStringLiteral("http://ip/tv_iis_tavorinq_com/a.mp4")};
    for (const QString& want : expected) {
        const int n = e->sources.size();
        e->state = media::MediaEnded;
        w.Timer1->tick();
        if (want.isEmpty()) EXPECT_EQ(e->sources.size(), n);
        else EXPECT_EQ(e->last(), want);
    }
    w.Check1->setChecked(true);
    e->state = media::Stopped;
    w.Timer1->tick();
    EXPECT_EQ(e->last(), QStringLiteral("http://ip/tv_iis_tavorinq_com/a.mp4"));

    QTest::mouseClick(w.Command5, Qt::LeftButton);   // every server, videos only
    EXPECT_EQ(w.list1->count(), 2);
    EXPECT_EQ(w.Command5->text(), QStringLiteral("全部视频（2个）"));
}

TEST_F(TvConsoleTest, the_web_button_opens_only_a_web_address_with_a_host) {
    zktv& w = ui::form<zktv>();
    core::session().LauncherServerIp.clear();
    shown.clear();
    QTest::mouseClick(w.Command4, Qt::LeftButton);
    EXPECT_TRUE(opened.isEmpty());
    // the setting to fill in is named, not a half-built address
    EXPECT_EQ(messages(), QStringList{QStringLiteral("没有设置网站地址（登录 › 服务器），无法打开网页。")});
    core::session().LauncherServerIp = QStringLiteral("10.0.0.5");
    QTest::mouseClick(w.Command4, Qt::LeftButton);
    // a server address with a port of its own keeps it
    core::session().LauncherServerIp = QStringLiteral("10.0.0.5:81");
    QTest::mouseClick(w.Command4, Qt::LeftButton);
    EXPECT_EQ(opened, (QStringList{QStringLiteral("http://10.0.0.5:6818/tv_tavorinq_com/index2.asp"),
                                   QStringLiteral("http://10.0.0.5:81/tv_tavorinq_com/index2.asp")}));
}

// A list shows its names and times whole, not cut to a fixed width.
TEST_F(TvConsoleTest, the_list_shows_whole_names_and_times) {
    const QString title = QStringLiteral("一段相当长的演示录像标题");
    entry(1, title, QStringLiteral("a.mp4"), QStringLiteral("http://ip"), QStringLiteral("2026-12-09 09:00:00"));
    zktv& w = ui::form<zktv>();
    w.show();
    ASSERT_EQ(w.list1->count(), 1);
    const ado::Recordset& rs = w.DataGrid1->dataSource()->recordset();
    const QFontMetrics fm(w.DataGrid1->font());
    for (const QString& text : {title, QStringLiteral("2026-12-09 09:00:00")}) {
        const int column = rs.fieldIndex(text == title ? QStringLiteral("title") : QStringLiteral("UpdateTime"));
        EXPECT_GE(w.DataGrid1->columnWidth(column), fm.horizontalAdvance(text)) << text.toStdString();
    }
}

} // namespace

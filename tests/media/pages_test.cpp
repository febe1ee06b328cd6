// The upload pages' read-back (26.111) and the texts the music windows build.
#include "core/session.h"
#include "core/ui/watch.h"
#include "media/media_common.h"
#include "media/music.h"
#include "media/music_pages.h"
#include "media/media_files.h"
#include "platform/browser/browser.h"
#include "support/http_server.h"
#include "support/suite_test.h"

#include <QLineEdit>
#include <QListWidget>
#include <QComboBox>
#include <QCoreApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace media;

namespace {

TEST(MusicPages, upload_name_and_search_address) {
    struct Case { QString song, upload; };
    // The name is cut at the first dot, not the last, and then trimmed: ' 甲 乙 .B.mp3' becomes ' 甲
    // 乙 ' and then '甲 乙', its inner space kept. Without a dot the whole text stays. '.mp3' leaves
    // nothing, so the upload address below has just '_sml2' as its imagename.
    const Case cases[] = {
        {QStringLiteral(" 甲 乙 .B.mp3"), QStringLiteral("甲 乙")},
        {QStringLiteral("  整首  "), QStringLiteral("整首")},
        {QStringLiteral(".mp3"), QString()},
    };
    for (const Case& c : cases) EXPECT_EQ(uploadName(c.song), c.upload) << c.song;
    EXPECT_EQ(songUploadPage({QStringLiteral("服务器"), QStringLiteral("h:81")}, QStringLiteral(".mp3")),
              QStringLiteral("http://h:81/fd_upload/upload.asp?formname=add_pro&editname=pro_smallpic&imagename=_sml2&uppath=/VodeUp"));
    // the name is percent-encoded as UTF-8: it cannot add keys to the query
    EXPECT_EQ(musicSearchUrl(QStringLiteral("http://s"), QStringLiteral("月亮&x=1 .mp3")),
              QStringLiteral("http://s/search?fr=ps&key=%E6%9C%88%E4%BA%AE%26x%3D1&ie=utf-8"));
}

TEST(MusicPages, reads_the_address_between_the_first_two_markers) {
    struct Case { QString page; std::optional<QString> address; };
    // The success text and the markers are looked for separately: 上传成功 may even follow the
    // address, but without it there is no result. Only the first two markers count, so a pair
    // repeated later is ignored. With a single marker the rest of the page is returned, blanks
    // included, which is why the address still has to be checked before it is used.
    const Case cases[] = {
        {QStringLiteral("\r<b>上传成功</b>{}VodeUp/a.mp3{}\r上传成功{}VodeUp/a.mp3{}"), QStringLiteral("VodeUp/a.mp3")},
        {QStringLiteral("{}early{}上传成功{}late{}"), QStringLiteral("early")},
        {QStringLiteral("上传成功{} tail"), QStringLiteral(" tail")},
        {QStringLiteral("上传成功 without markers"), std::nullopt},
        {QStringLiteral("{}x{} failed"), std::nullopt},
        {QString(), std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(readUploadedAddress(c.page), c.address) << c.page;
}

TEST(MusicPages, writes_back_only_web_addresses_and_plain_relative_paths) {
    struct Case { QString address; bool ok; };
    const Case cases[] = {
        {QStringLiteral("http://h/VodeUp/a.mp3"), true}, {QStringLiteral("https://h/a.mp3"), true},
        {QStringLiteral("VodeUp/a.mp3"), true},          {QStringLiteral("../../etc/passwd"), false},
        {QStringLiteral("VodeUp/../x.mp3"), false},      {QStringLiteral("/etc/passwd"), false},
        {QStringLiteral("file:///etc/passwd"), false},   {QStringLiteral("javascript:alert(1)"), false},
        {QString(), false},                              {QStringLiteral("HTTPS://H/a.mp3"), true},
        {QStringLiteral("https:///a.mp3"), false},       {QStringLiteral("ftp://h/a.mp3"), false},
        // a page's text beyond the address: markup and further lines
        {QStringLiteral(" u/x.mp3 </body>\r\r<b>上传成功</b>"), false},
        {QStringLiteral("u/x.mp3\r\n"), false},   // stored as read: the line break would be stored too
        {QStringLiteral("u/x.mp3\nu/y.mp3"), false},
        {QStringLiteral("u/x\r.mp3"), false},
        {QStringLiteral("http://h/a<b>.mp3"), false},
    };
    for (const Case& c : cases) EXPECT_EQ(acceptableSongAddress(c.address), c.ok) << c.address;
}

class MusicPagesTest : public SuiteTest {
protected:
    // A plain member, so the scripted factory is in place before SetUp runs and goes only after
    // TearDown.
    mediatest::ScriptedPlayers players;
    void SetUp() override {
        SuiteTest::SetUp();
        connectSession();
        core::session().CurrentUserId = QStringLiteral("u1");
    }
};

TEST_F(MusicPagesTest, music2_reads_the_uploaded_address_into_the_music_window) {
    TestHttpServer http;
    http.serve(QStringLiteral("/fd_upload/upload.asp"),
               QStringLiteral("<html><body><p>上传成功</p><span>{}VodeUp/new.mp3{}</span></body></html>").toUtf8());
    core::session().ServerHost = http.base().mid(7);
    music& m = ui::form<music>();
    // music2 takes the song name from the open music window, so that window and its m1 come first.
    // '新歌.mp3' is requested as the percent-encoded '新歌' followed by '_sml2'.
    m.m1->setText(QStringLiteral("新歌.mp3"));
    music2& w = ui::form<music2>();
    ASSERT_TRUE(w.WebBrowser1->waitLoaded(20000));
    EXPECT_TRUE(http.requests.last().contains(QLatin1String("imagename=%E6%96%B0%E6%AD%8C_sml2"))) << http.requests.last();
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    EXPECT_EQ(m.m2->text(), QStringLiteral("VodeUp/new.mp3"));
    EXPECT_EQ(lastMessage(), QStringLiteral("读取成功,系统将返回原页面，请直接点增加，完成增加歌曲！"));
    EXPECT_EQ(w.readDone, 1);
    EXPECT_EQ(messages().size(), 1);   // the closing read nothing more
}

TEST_F(MusicPagesTest, music2_refuses_an_address_that_leaves_the_music_folder_or_holds_markup) {
    struct Case { QString page, why; };
    const Case cases[] = {
        {QStringLiteral("<p>上传成功{}../../x.mp3{}</p>"), QStringLiteral("读取失败！\n地址既不是网页地址，也不是音乐文件夹下的路径：\n../../x.mp3")},
        // no closing marker: the rest of the page (further lines) would follow the
        // address; the message quotes it on one line
        {QStringLiteral("<p>上传成功{} u/x.mp3 </p><b>上传成功</b>"), QStringLiteral("读取失败！\n地址含有网页标记或换行，不能作为歌曲地址：\nu/x.mp3 </p><b>上传成功</b></body>↵")},
        {QStringLiteral("<p>上传成功{}  {}</p>"), QStringLiteral("读取失败！\n页面没有给出文件地址。")},
    };
    TestHttpServer http;
    core::session().ServerHost = http.base().mid(7);
    music& m = ui::form<music>();
    m.m1->setText(QStringLiteral("a"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page.toStdString());
        http.serve(QStringLiteral("/fd_upload/upload.asp"), c.page.toUtf8());
        m.m2->setText(QStringLiteral("old"));
        music2& w = ui::form<music2>();
        ASSERT_TRUE(w.WebBrowser1->waitLoaded(20000));
        QTest::mouseClick(w.Command1, Qt::LeftButton);
        // Only the start is compared, since more page text may follow the quoted part. The second
        // case expects a '</body>' that the served page does not have: the text read is the
        // browser's own form of the document, not the bytes sent.
        EXPECT_TRUE(lastMessage().startsWith(c.why)) << lastMessage().toStdString();
        // The message itself has at most two breaks, one after the heading and one after the
        // reason. More would mean that the quoted page text brought its own.
        EXPECT_LE(lastMessage().count(QLatin1Char('\n')), 2);
        EXPECT_FALSE(lastMessage().contains(QLatin1Char('\r')));
        EXPECT_EQ(m.m2->text(), QStringLiteral("old"));
        w.Unload();
        EXPECT_TRUE(lastMessage().startsWith(c.why)) << lastMessage().toStdString();
        EXPECT_EQ(m.m2->text(), QStringLiteral("old"));
    }
}

// Closed while 读取地址 waits for the page: the closing reads and tells the
// address once; the click ends at its wait, says nothing and writes nothing.
TEST_F(MusicPagesTest, music2_closed_while_its_read_waits_tells_one_result) {
    TestHttpServer http;
    http.serve(QStringLiteral("/fd_upload/upload.asp"),
               QStringLiteral("<html><body><p>上传成功</p><span>{}VodeUp/new.mp3{}</span></body></html>").toUtf8());
    core::session().ServerHost = http.base().mid(7);
    music& m = ui::form<music>();
    m.m1->setText(QStringLiteral("新歌.mp3"));
    m.m2->setText(QStringLiteral("old"));
    QPointer<music2> w = &ui::form<music2>();
    ASSERT_TRUE(w->WebBrowser1->waitLoaded(20000));
    bool closedMidRead = false;
    // The probe runs while the program waits. It acts only when a handler is running, that is,
    // inside the wait of the click. It takes itself off before closing the window, because a wait
    // during close() would otherwise call it again.
    ui::setPauseProbe([&] {
        if (!w || ui::handlersRunning() == 0) return;
        ui::setPauseProbe({});
        closedMidRead = true;
        w->close();
        // the closing's own read has set the address
        EXPECT_EQ(m.m2->text(), QStringLiteral("VodeUp/new.mp3"));
        // Neither read can produce this text, so it shows whether the click still writes after its
        // wait: that would put 'VodeUp/new.mp3' in its place.
        m.m2->setText(QStringLiteral("edited after the close"));
    });
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    ui::setPauseProbe({});
    // If the click never waited, the window was not closed in the middle of a read and the checks
    // below would test something else.
    ASSERT_TRUE(closedMidRead);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("关闭窗口，系统自动读取文件地址：读取成功,系统将返回原页面，请直接点修改，完成歌曲修改操作！")});
    EXPECT_EQ(m.m2->text(), QStringLiteral("edited after the close"));   // the click wrote nothing after
    QCoreApplication::processEvents();
    // processEvents does not carry out deleteLater here, outside a running event loop, so the
    // deferred deletions are sent by hand before the guarded pointer is asked whether the window
    // is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
}

// The batch upload page is built on the media server's address through the site
// gate: a bare host is an http site, another scheme is refused naming the server.
TEST_F(MusicPagesTest, musicupdate_builds_its_page_on_the_media_server_site) {
    TestHttpServer http;
    http.serve(QStringLiteral("/music_tavroinq_com/VodeUp/temp.html"), QByteArray("<html><body>up</body></html>"));
    struct Case { QString link; QString requested; QString told; };
    const Case cases[] = {
        {http.base().mid(7), http.base() + QStringLiteral("/music_tavroinq_com/VodeUp/temp.html"), QString()},
        {http.base() + QStringLiteral("/"), http.base() + QStringLiteral("/music_tavroinq_com/VodeUp/temp.html"), QString()},
        {QStringLiteral("file:///etc"), QString(), QStringLiteral("媒体服务器地址（Class 1381）")},
        {QString(), QString(), QStringLiteral("媒体服务器地址（Class 1381）")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link.toStdString());
        // The row is replaced before the window opens, so exactly one link is there for it to
        // read.
        exec(QStringLiteral("server"), QStringLiteral("delete from Class where Classid=1381"));
        exec(QStringLiteral("server"), QStringLiteral("insert into Class (Classid, LinkUrl) values (1381, '%1')").arg(c.link));
        shown.clear();
        musicupdate& w = ui::form<musicupdate>();
        EXPECT_EQ(w.WebBrowser1->requested(), c.requested);
        if (c.told.isEmpty()) EXPECT_TRUE(shown.empty());
        else {
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_TRUE(lastMessage().contains(c.told)) << lastMessage();
        }
        w.Unload();
        QCoreApplication::processEvents();
    }
}

TEST_F(MusicPagesTest, categories_add_top_and_sub_levels) {
    musicclassadd& w = ui::form<musicclassadd>();
    w.Text1->setText(QStringLiteral("金曲"));
    w.Command1->click();
    ASSERT_EQ(w.List1->count(), 1);
    w.List1->setCurrentRow(0);
    // Selecting a row in code does not send itemClicked, so it is sent by hand as a user's click
    // would.
    Q_EMIT w.List1->itemClicked(w.List1->item(0));
    w.Combo1->setEditText(QString());   // anything but "大类" adds a sub-category
    w.Text1->setText(QStringLiteral("流行"));
    w.Command1->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("ok"));
    EXPECT_TRUE(w.Text1->text().isEmpty());
    ASSERT_EQ(w.List2->count(), 1);
    // A sub-category is tied to its parent by name, not by key: lb is 'do1' followed by '金曲'. The
    // music window fills do2 from rows of this form.
    EXPECT_EQ(value(QStringLiteral("cloud"), QStringLiteral("select lb || '/' || t || '/' || userid from usermusic where musicname='流行'")).toString(),
              QStringLiteral("do1金曲/do2/u1"));
}

} // namespace

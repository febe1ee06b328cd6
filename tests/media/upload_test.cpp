// The video upload page: the embedded address of the folder at load, the browser
// command's address read at the click, and only web addresses leave the program.
#include "core/session.h"
#include "media/upload.h"
#include "platform/browser/browser.h"
#include "support/suite_test.h"

#include <QPushButton>
#include <QTest>
#include <QUrl>

using namespace media;

namespace {

const QString C = QStringLiteral("cloud");

class UploadTest : public SuiteTest {
protected:
    QStringList opened;
    void SetUp() override {
        SuiteTest::SetUp();
        connectSession();
        browser::setDesktopOpener([this](const QUrl& u) {
            opened << u.toString();
            return true;
        });
    }
    void TearDown() override {
        browser::setDesktopOpener({});
        SuiteTest::TearDown();
    }
};

TEST_F(UploadTest, the_page_carries_the_folder_key_as_it_stands) {
    const QString page = QStringLiteral("/tv_iis_tavorinq_com/savepth_ptye_pid_flashptype.asp?pid=");
    const struct {
        QString folder, embedded;
    } cases[] = {
        {QString(), QStringLiteral("http://tv") + page + QStringLiteral("tv_tavorinq_com|yccloudiis_tv|http://tv")},
        {QStringLiteral("视频 一"), QStringLiteral("http://tv") + page + QStringLiteral("tv_tavorinq_com|yccloudiis_tv视频 一|http://tv")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(uploadPageAddress(QStringLiteral("http://tv"), c.folder), c.embedded);

    exec(C, QStringLiteral("insert into Performance (ptype, title) values ('tvip', 'http://tv')"));
    core::session().MediaNodeKey = QStringLiteral("视频 一");
    sc& w = ui::form<sc>();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("视频上传 :"));
    EXPECT_EQ(w.WebBrowser1->requested(), cases[1].embedded);
    core::session().MediaNodeKey = QStringLiteral("42");   // chosen in the opener later
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(QUrl(opened[0]).toString(), QUrl(QStringLiteral("http://tv") + page + QStringLiteral("iyie_42")).toString());
    EXPECT_EQ(w.WebBrowser1->requested(), cases[1].embedded);   // the page keeps its folder
}

TEST_F(UploadTest, only_web_addresses_open_in_the_desktop_browser) {
    exec(C, QStringLiteral("insert into Performance (ptype, title) values ('tvip', 'file:///etc')"));
    sc& w = ui::form<sc>();
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    EXPECT_TRUE(opened.isEmpty());
    for (const char* a : {"ftp://h/x", "javascript:alert(1)", "c:\\x.exe", ""}) EXPECT_FALSE(openWebAddress(QString::fromLatin1(a))) << a;
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(openWebAddress(QStringLiteral("https://h/x")));
}

TEST_F(UploadTest, the_first_title_ip_says_why_no_browser_opens) {
    exec(C, QStringLiteral("insert into Performance (ptype, title) values ('tvip', 'ip')"));
    sc& w = ui::form<sc>();
    const qsizetype before = messages().size();
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    EXPECT_TRUE(opened.isEmpty());
    ASSERT_EQ(messages().size(), before + 1);
    EXPECT_EQ(lastMessage(), QStringLiteral("视频服务器地址“ip”不是网页地址（http://……），无法打开上传页面。请先在数据源服务器中设置视频服务器地址。"));
}

TEST_F(UploadTest, without_a_tvip_row_the_load_reports_and_the_page_stays_empty) {
    sc& w = ui::form<sc>();
    EXPECT_FALSE(lastMessage().isEmpty());
    EXPECT_TRUE(w.WebBrowser1->requested().isEmpty());
}

} // namespace

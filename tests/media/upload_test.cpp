// The video upload page: the embedded address of the folder at load, the browser
// command's address read at the click, and only web addresses leave the program.
#include "core/session.h"
#include "media/upload.h"
#include "platform/browser/browser.h"
#include "platform/browser/site.h"
#include "support/suite_test.h"

#include <QPushButton>
#include <QTest>
#include <QUrl>
#include <string_view>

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
    // a bare host, a trailing "/" and https: the page is built on the gate's base
    const struct {
        QString tv, folder, embedded;
    } cases[] = {
        {QStringLiteral("http://tv"), QString(), QStringLiteral("http://tv") + page + QStringLiteral("tv_tavorinq_com|yccloudiis_tv|http://tv")},
        {QStringLiteral("tv:8080/"), QStringLiteral("视频 一"),
         QStringLiteral("http://tv:8080") + page + QStringLiteral("tv_tavorinq_com|yccloudiis_tv视频 一|http://tv:8080")},
        {QStringLiteral("HTTPS://tv"), QStringLiteral("9"), QStringLiteral("https://tv") + page + QStringLiteral("tv_tavorinq_com|yccloudiis_tv9|https://tv")},
    };
    for (const auto& c : cases) EXPECT_EQ(uploadPageAddress(tvSite(c.tv), c.folder), c.embedded) << c.tv.toStdString();
    EXPECT_TRUE(messages().isEmpty());

    exec(C, QStringLiteral("insert into Performance (ptype, title) values ('tvip', 'http://tv')"));
    core::session().MediaNodeKey = QStringLiteral("视频 一");
    sc& w = ui::form<sc>();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("视频上传 :"));
    const QString embedded = QStringLiteral("http://tv") + page + QStringLiteral("tv_tavorinq_com|yccloudiis_tv视频 一|http://tv");
    EXPECT_EQ(w.WebBrowser1->requested(), embedded);
    core::session().MediaNodeKey = QStringLiteral("42");   // chosen in the opener later
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(QUrl(opened[0]).toString(), QUrl(QStringLiteral("http://tv") + page + QStringLiteral("iyie_42")).toString());
    EXPECT_EQ(w.WebBrowser1->requested(), embedded);   // the page keeps its folder
    EXPECT_TRUE(messages().isEmpty());
}

// A TV server address that is no site: the load and the browser command each tell
// the gate's refusal, naming the data row to set, and nothing half-built is asked
// for or opened. The first title "ip" of a new row counts as not set.
TEST_F(UploadTest, a_refused_tv_address_names_its_row_and_opens_nothing) {
    exec(C, QStringLiteral("insert into Performance (ptype, title) values ('tvip', '')"));
    for (const char* title : {"", "ip", "ftp://x/", "file:///etc/passwd", "javascript:alert(1)", "http://"}) {
        exec(C, QStringLiteral("update Performance set title='%1' where ptype='tvip'").arg(QString::fromLatin1(title)));
        shown.clear();
        ui::unloadAllForms();
        sc& w = ui::form<sc>();
        const QString value = std::string_view(title) == "ip" ? QString() : QString::fromLatin1(title);
        const QString told = browser::siteRefusal({QStringLiteral("视频服务器地址（tvip）"), value});
        EXPECT_TRUE(told.contains(QStringLiteral("视频服务器地址（tvip）"))) << told.toStdString();
        EXPECT_EQ(messages(), QStringList{told}) << title;
        EXPECT_TRUE(w.WebBrowser1->requested().isEmpty()) << title;
        QTest::mouseClick(w.Command1, Qt::LeftButton);
        EXPECT_EQ(messages(), QStringList({told, told})) << title;
        EXPECT_TRUE(opened.isEmpty()) << title;
    }
}

TEST_F(UploadTest, only_web_addresses_open_in_the_desktop_browser) {
    for (const char* a : {"ftp://h/x", "javascript:alert(1)", "c:\\x.exe", ""}) EXPECT_FALSE(openWebAddress(QString::fromLatin1(a))) << a;
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(openWebAddress(QStringLiteral("https://h/x")));
}

TEST_F(UploadTest, without_a_tvip_row_the_load_reports_and_the_page_stays_empty) {
    sc& w = ui::form<sc>();
    EXPECT_EQ(lastMessage(), QStringLiteral("没有视频服务器地址（tvip），无法打开上传页面。"));
    EXPECT_TRUE(w.WebBrowser1->requested().isEmpty());
}

} // namespace

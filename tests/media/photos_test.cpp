// The photo album viewer's paging and picture addresses, and the photo entry's address rule.
#include "core/session.h"
#include "media/media_common.h"
#include "media/photos.h"
#include "platform/ado/datagrid.h"
#include "platform/browser/browser.h"
#include "support/http_server.h"
#include "support/suite_test.h"

#include <QBuffer>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTest>

using namespace media;

namespace {

const QString C = QStringLiteral("cloud");

class PhotoTest : public SuiteTest {
protected:
    void SetUp() override {
        SuiteTest::SetUp();
        connectSession();
        core::Session& s = core::session();
        s.CurrentUserId = QStringLiteral("u1");
        // no server answers here: pictures stay empty at once
        s.SiteKeywords = s.SiteRemai = QStringLiteral("http://127.0.0.1:9");
    }
    void photos(int n, const QString& big = QStringLiteral("旅行")) {
        for (int i = 0; i < n; ++i)
            exec(C, QStringLiteral("insert into Product (ptype, BigClassName, DefaultPicUrl, title, username, userid, UpdateTime) "
                                   "values ('图片', '%1', 'p%2.jpg', 't%2', 'u1', 'u1', '2026-01-01 10:%3:00')")
                        .arg(big)
                        .arg(i)
                        .arg(i, 2, 10, QLatin1Char('0')));
    }
};

// Every stored value against every kind of picture site: a value that begins as a
// web address (any case) or holds the plain scheme anywhere stands; any other is
// joined to the site's base (scheme kept, none meaning http, trailing "/" dropped),
// and to nothing while the site is refused.
TEST(PhotoAddress, a_whole_address_stands_and_any_other_value_joins_the_site) {
    const QString whole[] = {QStringLiteral("http://h/a.jpg"), QStringLiteral("HTTPS://H/a.jpg"), QStringLiteral("https://h/a.jpg"),
                             QStringLiteral("Http://h/a.jpg"), QStringLiteral("pic/http://h/a.jpg"), QStringLiteral(" http://h/a.jpg")};
    struct Site { QString value, base; };
    const Site sites[] = {{QStringLiteral("http://pics.example"), QStringLiteral("http://pics.example")},
                          {QStringLiteral("https://pics.example/"), QStringLiteral("https://pics.example")},
                          {QStringLiteral("pics.example:8080"), QStringLiteral("http://pics.example:8080")},
                          {QStringLiteral("HTTPS://pics.example/album"), QStringLiteral("https://pics.example/album")},
                          {QStringLiteral("ftp://pics.example/"), QString()},
                          {QStringLiteral("javascript:alert(1)"), QString()},
                          {QString(), QString()}};
    for (const Site& site : sites) {
        core::session().SiteKeywords = site.value;
        for (const QString& v : whole) EXPECT_EQ(photoAddress(v), v) << v.toStdString() << " on " << site.value.toStdString();
        // a bare name, and values whose scheme is not the plain one at their start
        for (const QString& v : {QStringLiteral("a.jpg"), QStringLiteral("pic/digi/k_sml2.jpg"), QStringLiteral("pic/https://h/a.jpg"),
                                 QStringLiteral("httpx://h/a.jpg")}) {
            const QString want = site.base.isEmpty() ? QString() : site.base + QLatin1Char('/') + v;
            EXPECT_EQ(photoAddress(v), want) << v.toStdString() << " on " << site.value.toStdString();
        }
    }
}

TEST_F(PhotoTest, seventeen_photos_make_three_pages_and_the_buttons_stay_inside) {
    photos(17);
    myphoto& w = ui::form<myphoto>();
    EXPECT_EQ(w.page->text(), QStringLiteral("1"));
    EXPECT_EQ(w.Label4->text(), QStringLiteral("3"));
    EXPECT_EQ(w.Label3->text(), QStringLiteral("请选择图片"));
    struct Step { QPushButton* button; QString page; };
    const Step steps[] = {{w.Command31, QStringLiteral("1")}, {w.Command41, QStringLiteral("2")}, {w.Command21, QStringLiteral("3")},
                          {w.Command41, QStringLiteral("3")}, {w.Command11, QStringLiteral("1")}};
    for (const Step& s : steps) {
        QTest::mouseClick(s.button, Qt::LeftButton);
        EXPECT_EQ(w.page->text(), s.page) << s.button->text();
    }
    EXPECT_EQ(w.Adodc1Caption->text(), QStringLiteral("2026-01-01 10:16:00 共1/17张"));
    EXPECT_EQ(w.Frame14->title(), QStringLiteral("显示区：t16"));
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(PhotoTest, no_photos_says_so_twice_at_load_and_an_empty_search_is_refused) {
    myphoto& w = ui::form<myphoto>();
    EXPECT_EQ(messages(), QStringList({QStringLiteral("没信息！！！"), QStringLiteral("没信息！！！")}));
    QTest::mouseClick(w.Command3, Qt::LeftButton);
    EXPECT_EQ(lastMessage(), QStringLiteral("不能为空"));
}

// The search finds the titles holding the typed text, quotes and wildcards as typed.
TEST_F(PhotoTest, a_search_takes_quotes_and_wildcards_as_typed) {
    for (const char* t : {"50%折", "50折", "a'b", "ab", "a_b"})
        exec(C, QStringLiteral("insert into Product (ptype, DefaultPicUrl, title, username, userid) values ('图片', 'p.jpg', '%1', 'u1', 'u1')")
                    .arg(QString::fromUtf8(t).replace(QLatin1Char('\''), QStringLiteral("''"))));
    myphoto& w = ui::form<myphoto>();
    struct Case { const char* typed; int found; };
    const Case cases[] = {{"%", 1}, {"'", 1}, {"_", 1}, {"a", 3}, {"50", 2}, {"?", 0}};
    for (const Case& c : cases) {
        shown.clear();
        w.Text1->setText(QString::fromUtf8(c.typed));
        QTest::mouseClick(w.Command3, Qt::LeftButton);
        EXPECT_EQ(w.Adodc1->count(), c.found) << c.typed;
        // nothing found says so twice, as at load
        EXPECT_EQ(messages(), c.found ? QStringList() : QStringList(2, QStringLiteral("没信息！！！"))) << c.typed;
    }
    w.Text1->setText(QStringLiteral("'"));
    QTest::mouseClick(w.Command3, Qt::LeftButton);
    EXPECT_EQ(w.Frame14->title(), QStringLiteral("显示区：a'b"));
}

TEST_F(PhotoTest, the_large_picture_opens_web_addresses_only) {
    myphoto& w = ui::form<myphoto>();
    QStringList opened;
    browser::setDesktopOpener([&](const QUrl& u) { opened << u.toString(); return true; });
    for (const char* a : {"ftp://h/a.jpg", "file:///etc/passwd", "http://h/a.jpg"}) {
        w.Label1->setText(QString::fromLatin1(a));
        w.ImgOrig_Click();
    }
    browser::setDesktopOpener({});
    EXPECT_EQ(opened, QStringList{QStringLiteral("http://h/a.jpg")});
}

TEST_F(PhotoTest, photoadd_stores_only_web_addresses_once_per_new_photo) {
    exec(C, QStringLiteral("insert into Product (ptype, BigClassName, userid) values ('图片大类', '旅行', 'u1')"));
    photoadd& w = ui::form<photoadd>();
    QTest::mouseClick(w.Command5, Qt::LeftButton);
    EXPECT_EQ(lastMessage(), QStringLiteral("当前状态不能保存，或者已经保存过！！！"));
    struct Case { QString address; bool stored; };
    const Case cases[] = {{QStringLiteral("ftp://h/a.jpg"), false},   {QStringLiteral("x http://h/a.jpg"), false},
                          {QStringLiteral("javascript:alert(1)"), false}, {QStringLiteral("https://h/a.jpg"), true},
                          {QStringLiteral("HTTPS://H/c.jpg"), true},  {QStringLiteral("http://"), true},
                          {QStringLiteral("http://h/b.jpg"), true}};
    int stored = 0;
    for (const Case& c : cases) {
        QTest::mouseClick(w.Command3, Qt::LeftButton);
        w.picurl->setText(c.address);
        w.Text1->setText(QStringLiteral("标题"));
        QTest::mouseClick(w.Command5, Qt::LeftButton);
        stored += c.stored;
        EXPECT_EQ(lastMessage(), c.stored ? QStringLiteral("增加成功!!!") : QStringLiteral("图片地址不对！！！")) << c.address;
        EXPECT_FALSE(w.Frame1->isEnabled());
        EXPECT_EQ(count(C, QStringLiteral("select count(*) from Product where ptype='图片'")), stored) << c.address;
    }
    QTest::mouseClick(w.Command5, Qt::LeftButton);   // saved already
    EXPECT_EQ(lastMessage(), QStringLiteral("当前状态不能保存，或者已经保存过！！！"));
    EXPECT_EQ(value(C, QStringLiteral("select BigClassName || '|' || username || '|' || title from Product where DefaultPicUrl='http://h/b.jpg'")).toString(),
              QStringLiteral("旅行|u1|标题"));
}

// An upload on an https picture site: the address read back keeps https, is
// stored so, and the viewer shows and hands on that address, not one joined to
// the site again.
TEST_F(PhotoTest, an_upload_on_an_https_site_is_shown_and_opened_at_its_own_address) {
    exec(C, QStringLiteral("insert into Product (ptype, BigClassName, userid) values ('图片大类', '旅行', 'u1')"));
    core::session().SiteKeywords = QStringLiteral("https://127.0.0.1:9");   // nothing answers there
    QStringList opened;
    browser::setDesktopOpener([&](const QUrl& u) { opened << u.toString(); return true; });
    photoadd& w = ui::form<photoadd>();
    QTest::mouseClick(w.Command3, Qt::LeftButton);   // 新建
    QTest::mouseClick(w.Command2, Qt::LeftButton);   // 上传图片
    const QString key = w.mypicurl->text();
    ASSERT_NE(key, QStringLiteral("上图"));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened[0].startsWith(QStringLiteral("https://127.0.0.1:9/admin/upload.asp?fuptype=pic&fupname=") + key)) << opened[0].toStdString();
    QTest::mouseClick(w.Command1, Qt::LeftButton);   // 读取地址
    const QString address = QStringLiteral("https://127.0.0.1:9/pic/digi/") + key + QStringLiteral("_sml2.jpg");
    EXPECT_EQ(w.picurl->text(), address);
    QTest::mouseClick(w.Command5, Qt::LeftButton);   // 保存
    EXPECT_EQ(lastMessage(), QStringLiteral("增加成功!!!"));
    EXPECT_EQ(value(C, QStringLiteral("select DefaultPicUrl from Product where ptype='图片'")).toString(), address);

    myphoto& v = ui::form<myphoto>();   // loaded by the save's refresh
    EXPECT_EQ(v.Label1->text(), address);
    v.ImgOrig_Click();
    browser::setDesktopOpener({});
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[1], address);
}

// Pictures load from the address the rule gives: a whole address that is not
// written in lower case is fetched as it stands, a relative one from the site of
// the window (the gathering site in the viewer, the outer site in the entry's grid).
TEST_F(PhotoTest, pictures_load_from_their_own_address_or_their_windows_site) {
    TestHttpServer http;
    QImage img(4, 3, QImage::Format_RGB32);
    img.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "PNG");
    for (const char* path : {"/kw/a.png", "/re/a.png", "/b.png"}) http.serve(QString::fromLatin1(path), png, "image/png");
    core::Session& s = core::session();
    s.SiteKeywords = http.base() + QStringLiteral("/kw");
    s.SiteRemai = http.base() + QStringLiteral("/re");
    const QString whole = QStringLiteral("HTTP://") + http.base().mid(7) + QStringLiteral("/b.png");
    exec(C, QStringLiteral("insert into Product (ptype, DefaultPicUrl, title, username, userid, UpdateTime) values "
                           "('图片', 'a.png', 'a', 'u1', 'u1', '2026-01-01 10:00:00'), ('图片', '%1', 'b', 'u1', 'u1', '2026-01-02 10:00:00')")
                .arg(whole));
    myphoto& v = ui::form<myphoto>();
    EXPECT_EQ(v.Label1->text(), whole);   // the newest row
    EXPECT_FALSE(v.Image[0]->pixmap().isNull());
    EXPECT_FALSE(v.Image[1]->pixmap().isNull());
    EXPECT_TRUE(http.requests.contains(QStringLiteral("/b.png")));
    EXPECT_TRUE(http.requests.contains(QStringLiteral("/kw/a.png")));
    http.requests.clear();
    photoadd& w = ui::form<photoadd>();
    EXPECT_FALSE(w.Image1->pixmap().isNull());
    w.Adodc1->setAbsolutePosition(2);
    EXPECT_FALSE(w.Image1->pixmap().isNull());
    EXPECT_EQ(http.requests, QStringList({QStringLiteral("/b.png"), QStringLiteral("/re/a.png")}));
    EXPECT_TRUE(messages().isEmpty());
}

} // namespace

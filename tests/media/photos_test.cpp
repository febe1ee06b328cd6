// The photo album viewer's paging (26.120) and the photo entry's address rule (26.121).
#include "core/session.h"
#include "media/photos.h"
#include "platform/ado/datagrid.h"
#include "platform/browser/browser.h"
#include "support/suite_test.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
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

TEST(PhotoAddress, joins_a_value_without_http_to_the_picture_site) {
    core::session().SiteKeywords = QStringLiteral("http://site");
    EXPECT_EQ(photoAddress(QStringLiteral("x/http://y.jpg")), QStringLiteral("x/http://y.jpg"));
    EXPECT_EQ(photoAddress(QStringLiteral("https://h/a.jpg")), QStringLiteral("http://site/https://h/a.jpg"));
    EXPECT_EQ(photoAddress(QStringLiteral("pic/a.jpg")), QStringLiteral("http://site/pic/a.jpg"));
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
    const Case cases[] = {{QStringLiteral("ftp://h/a.jpg"), false}, {QStringLiteral("x http://h/a.jpg"), false},
                          {QStringLiteral("https://h/a.jpg"), true}, {QStringLiteral("http://h/b.jpg"), true}};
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

} // namespace

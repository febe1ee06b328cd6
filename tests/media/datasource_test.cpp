// The data-source settings: load and confirm round trips, the session values,
// refused addresses, the missing fixed row and the administrator's confirm.
#include "core/session.h"
#include "media/datasource.h"
#include "support/suite_test.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace media;

namespace {

// Role names handed to exec(), value() and count() to pick the database. The server1 tests check
// their results under C, while s1 keeps row 1402 under S and its tvip row under C.
const QString C = QStringLiteral("cloud");
const QString S = QStringLiteral("server");

// Gives each test the same fixed Class rows in both databases and a user allowed to confirm. The
// stored addresses are recognisable (h1382 to h1386), so a test can tell an untouched row from a
// rewritten one.
class DataSourceTest : public SuiteTest {
protected:
    void SetUp() override {
        SuiteTest::SetUp();
        connectSession();
        // The confirm buttons work for this role; the last test replaces it to get the refusal.
        core::session().UserRole = QStringLiteral("BOSS");
        for (const QString& role : {C, S}) {
            // The range reaches up to 1402 although only 1380 to 1386 are put back, so row 1402 is
            // absent until the s1 test inserts it.
            exec(role, QStringLiteral("delete from Class where Classid between 1380 and 1402"));
            exec(role, QStringLiteral("insert into Class (Classid, ParentID, ClassName, LinkUrl) values (1380, 0, 'x', 'cloudhost')"));
            // Row 1381 carries more than an address: server1 shows its AddIsChk in Text32 and
            // loads its Readme into the session, and s1 falls back on its LinkUrl.
            exec(role, QStringLiteral("insert into Class (Classid, ParentID, ClassName, LinkUrl, Readme, AddIsChk, id_key, cm, ys) "
                                      "values (1381, 1380, 'm', 'media:81', 'tv1', 'second', 'third', 'fourth', 'fifth')"));
            for (int id = 1382; id <= 1386; ++id)
                exec(role, QStringLiteral("insert into Class (Classid, ParentID, ClassName, LinkUrl) values (%1, 1380, 'n%1', 'h%1')").arg(id));
        }
        // These rows are found by ParentID, not by a fixed Classid: children of 1381 fill the
        // choices of text1, children of 1387 those of Text31.
        exec(C, QStringLiteral("insert into Class (ParentID, ClassName) values (1381, '媒体A')"));
        exec(C, QStringLiteral("insert into Class (ParentID, ClassName) values (1387, '播放A')"));
        exec(C, QStringLiteral("insert into Performance (ptype, title) values ('tvip', 'tv1')"));
    }
};

TEST_F(DataSourceTest, server1_keeps_what_it_shows_and_reloads_the_session_values) {
    // Set before the window is built, because Text8 shows the session's address while Text7 shows
    // the one stored in row 1380.
    core::session().CloudServer = QStringLiteral("cloudnow");
    server1& w = ui::form<server1>();
    EXPECT_EQ(w.text1->count(), 1);
    EXPECT_EQ(w.text1->itemText(0), QStringLiteral("媒体A"));
    EXPECT_EQ(w.Text31->itemText(0), QStringLiteral("播放A"));
    EXPECT_EQ(w.Text32->text(), QStringLiteral("second"));
    EXPECT_EQ(w.Text7->text(), QStringLiteral("SERVERIP:cloudhost"));
    EXPECT_EQ(w.Text8->text(), QStringLiteral("当前登录SERVERIP:cloudnow"));
    // The blanks around the address must be gone both in row 1383 and in the session's
    // UploadServer after the confirm.
    w.Text3->setText(QStringLiteral("  http://up:8080/files  "));
    w.text1->setEditText(QStringLiteral(" media2 "));
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    EXPECT_EQ(lastMessage(), QStringLiteral("ok\""));
    EXPECT_EQ(value(C, QStringLiteral("select AddIsChk from Class where Classid=1381")).toString(), QStringLiteral("second"));
    EXPECT_EQ(value(C, QStringLiteral("select LinkUrl from Class where Classid=1381")).toString(), QStringLiteral("media2"));
    EXPECT_EQ(value(C, QStringLiteral("select LinkUrl from Class where Classid=1383")).toString(), QStringLiteral("http://up:8080/files"));
    const core::Session& s = core::session();
    // The session holds the text of this box as typed, blanks included, while row 1381 got the
    // trimmed "media2".
    EXPECT_EQ(s.MediaServer, QStringLiteral(" media2 "));
    EXPECT_EQ(s.MediaServerNote, QStringLiteral("tv1"));
    // Boxes nobody edited must come back with their stored values: rows 1382, 1385 and 1386 still
    // give h1382, h1385 and h1386.
    EXPECT_EQ(s.DataServer, QStringLiteral("h1382"));
    EXPECT_EQ(s.UploadServer, QStringLiteral("http://up:8080/files"));
    EXPECT_EQ(s.WebServer2, QStringLiteral("h1385"));
    EXPECT_EQ(s.PawnShopServer, QStringLiteral("h1386"));
    // the tv source goes to every tvip row and to 1381's Readme
    exec(C, QStringLiteral("insert into Performance (ptype, title) values ('tvip', 'other')"));
    // An empty source is a valid entry here. Both tvip rows, the fixture's 'tv1' and the added
    // 'other', end with an empty title, hence the count of 2.
    w.Text31->setEditText(QString());
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    EXPECT_EQ(count(C, QStringLiteral("select count(*) from Performance where ptype='tvip' and title=''")), 2);
    EXPECT_EQ(value(C, QStringLiteral("select Readme from Class where Classid=1381")).toString(), QString());
}

TEST_F(DataSourceTest, a_missing_fixed_row_stores_nothing_and_says_so) {
    server1& w = ui::form<server1>();
    // The row goes after the window has loaded, so it is the confirm itself that has to notice the
    // gap.
    exec(C, QStringLiteral("delete from Class where Classid=1385"));
    w.Text3->setText(QStringLiteral("newup"));
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    EXPECT_TRUE(lastMessage().contains(QStringLiteral("1385"))) << lastMessage().toStdString();
    // Row 1383 exists and had a valid new value, yet keeps h1383: one missing row holds back the
    // changes to the others as well.
    EXPECT_EQ(value(C, QStringLiteral("select LinkUrl from Class where Classid=1383")).toString(), QStringLiteral("h1383"));
}

TEST_F(DataSourceTest, typed_addresses_are_checked) {
    // Accepted are an empty text, a host with or without a port, and http or https addresses in
    // either letter case. Refused are blanks, quotes, semicolons and braces inside the text, a
    // leading hyphen, a scheme with no host, other schemes, and a port beyond 65535 such as 99999.
    const struct {
        const char* address;
        bool ok;
    } cases[] = {
        {"", true},           {"host", true},          {"10.0.0.1:1433", true}, {"http://h/x/y.asp?a=1", true},
        {"https://h:8443", true}, {"a b", false},       {"h'x", false},          {"h;drop", false},
        {"h{1}", false},      {"h:99999", false},      {"http://", false},      {"ftp://h", false},
        {"h\"", false},       {"-h", false},           {"HTTPS://H:8443/x", true}, {"Http://", false},
        {"javascript:alert(1)", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(acceptableServerAddress(QString::fromUtf8(c.address)), c.ok) << c.address;

    server1& w = ui::form<server1>();
    w.Text6->setText(QStringLiteral("pawn;shop"));
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    // The message must name the box by its label, so the user knows which of the addresses was
    // refused.
    EXPECT_TRUE(lastMessage().contains(QStringLiteral("典当系统ip"))) << lastMessage().toStdString();
    EXPECT_EQ(value(C, QStringLiteral("select LinkUrl from Class where Classid=1386")).toString(), QStringLiteral("h1386"));
    // Repaired first, so that the next confirm can only stop at the data server address.
    w.Text6->setText(QStringLiteral("pawn"));
    // Blanks alone count as empty. The address check accepts an empty text, so the confirm needs
    // its own rule for the data server, which may not be blank.
    w.Text2->setEditText(QStringLiteral("  "));
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    EXPECT_EQ(lastMessage(), QStringLiteral("数据服务器地址不能为空。"));
    EXPECT_EQ(value(C, QStringLiteral("select LinkUrl from Class where Classid=1382")).toString(), QStringLiteral("h1382"));
}

TEST_F(DataSourceTest, s1_shows_the_video_source_and_keeps_it_on_a_plain_confirm) {
    // With no tvip row left, loading s1 has to create one; the count below expects exactly one,
    // titled 'ip'.
    exec(C, QStringLiteral("delete from Performance where ptype='tvip'"));
    exec(S, QStringLiteral("insert into Class (Classid, ParentID, LinkUrl, Readme, AddIsChk) values (1402, 1380, '', '', '')"));
    s1& w = ui::form<s1>();
    EXPECT_EQ(count(C, QStringLiteral("select count(*) from Performance where ptype='tvip' and title='ip'")), 1);
    EXPECT_EQ(w.Text3->text(), QString());
    EXPECT_EQ(w.Text1->text(), QStringLiteral("media:81"));   // 1402 holds no address yet
    EXPECT_EQ(w.Text32->text(), QStringLiteral("media:81"));
    w.Text1->setText(QStringLiteral(" video:82 "));
    w.Text3->setText(QStringLiteral("http://tv2"));
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    EXPECT_EQ(lastMessage(), QStringLiteral("ok\""));
    EXPECT_EQ(w.Text1->text(), QStringLiteral("video:82"));
    EXPECT_EQ(core::session().CloudServer, QStringLiteral("video:82"));
    EXPECT_EQ(value(C, QStringLiteral("select title from Performance where ptype='tvip'")).toString(), QStringLiteral("http://tv2"));
    // Unloaded so that the next ui::form<s1>() reads its boxes from the database again instead of
    // showing what was typed.
    w.Unload();
    s1& again = ui::form<s1>();
    EXPECT_EQ(again.Text1->text(), QStringLiteral("video:82"));   // 1402's own values now
    EXPECT_EQ(again.Text32->text(), QStringLiteral("media:81"));
    // Nothing was edited, so the confirm must write back video:82 and not the fallback media:81
    // that Text32 still shows.
    QTest::mouseClick(again.Command1, Qt::LeftButton);
    EXPECT_EQ(value(S, QStringLiteral("select LinkUrl from Class where Classid=1402")).toString(), QStringLiteral("video:82"));
    // Removed while the window is open: the confirm must report the missing row instead of
    // answering ok.
    exec(S, QStringLiteral("delete from Class where Classid=1402"));
    QTest::mouseClick(again.Command1, Qt::LeftButton);
    EXPECT_EQ(lastMessage(), QStringLiteral("缺少固定行（Class 1402），视频数据源没有保存。"));
}

TEST_F(DataSourceTest, any_user_opens_them_and_only_the_administrator_confirms) {
    // Opening must work without the administrator's role, so the role is changed before either
    // window exists.
    core::session().UserRole = QStringLiteral("员工");
    for (const char* name : {"server1", "s1"}) {
        ui::windowOpener(QString::fromLatin1(name))();
        // The window is looked up by its name after the opener ran, which shows that both names
        // are registered and lead to a visible window.
        ui::FormBase* w = ui::formClass(QString::fromLatin1(name))(false);
        ASSERT_TRUE(w) << name;
        EXPECT_TRUE(w->isVisible()) << name;
    }
    // No refusal may appear on opening; it belongs to the confirm button alone.
    EXPECT_TRUE(messages().isEmpty()) << messages().join(QLatin1Char('|'));
    const QString refusal = QStringLiteral("没有联网不能数据管理!!! 或者您不是系统管理员");
    server1& w = ui::form<server1>();
    w.Text3->setText(QStringLiteral("x"));
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    EXPECT_EQ(lastMessage(), refusal);
    QTest::mouseClick(ui::form<s1>().Command1, Qt::LeftButton);
    // The whole message list is compared, so each confirm must refuse exactly once and say nothing
    // else.
    EXPECT_EQ(messages(), (QStringList{refusal, refusal}));
    EXPECT_EQ(value(C, QStringLiteral("select LinkUrl from Class where Classid=1383")).toString(), QStringLiteral("h1383"));
}

} // namespace

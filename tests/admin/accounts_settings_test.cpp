/*
 * Drives the account-set window and the system settings window through their own widgets and
 * checks the results in the "server" tables, the messages and core::session(). The account-set
 * tests fill the form, press a button and read both shjia and buser, because a set and its
 * administrator are created together. The settings tests start from a seeded shopsetup row with ID
 * 8, and the longer one saves tab after tab in a single window, so each step builds on what the
 * step before left. A message is read straight after the click it belongs to, before another can
 * follow.
 */
#include "admin/createxiangmu.h"
#include "admin/system.h"
#include "admin_fixture.h"
#include "platform/ado/datagrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>

namespace {

// AdminTest seeds no row in shjia, so these tests count sets from zero and can read the only row
// without a where clause.
class AdminAccountSetTest : public AdminTest {
protected:
    admin::createxiangmu& open() { return ui::form<admin::createxiangmu>(); }
    // Only the set's name and the administrator's ID vary; the rest is fixed so that the stored
    // row can be compared literally. Command2 is clicked before the typing, so it cannot disturb
    // the values entered here.
    void fill(admin::createxiangmu& w, const QString& name, const QString& admin) {
        w.Command2->click();
        w.Text1->setText(name);
        w.Text2->setText(admin);
        // The blanks are deliberate: the create test signs in with "secret", which works only if
        // the password is trimmed before it is digested.
        w.Text3->setText(QStringLiteral(" secret "));
        w.Text10->setText(QStringLiteral("http://main.example:8080"));
        w.Text12->setText(QStringLiteral("http://192.168.1.2:8080"));
        w.Text4->setText(QStringLiteral("shopdb"));
        w.Text5->setText(QStringLiteral("sa"));
        // An apostrophe would end a quoted SQL literal early, so this value must come back from
        // msdatapwd unchanged.
        w.Text6->setText(QStringLiteral("dbpw'1"));
        w.Combo4->setCurrentIndex(0);
        // Called directly, so the server fields are filled whether or not a change of index from
        // code runs the handler. With index 0, Text7 becomes 同主服务器ip and Text9 repeats the address
        // in Text10.
        w.Combo4_Click();
        // Index 1 is 异地远程登录, which becomes the part after the slash in shjia.sign.
        w.Combo1->setCurrentIndex(1);
    }
};

// One set goes through its whole life here: refused, created, duplicated, renamed, deleted. The
// order matters, since the counts include rows left by earlier steps.
TEST_F(AdminAccountSetTest, create_rename_and_delete_a_set_with_its_administrator) {
    // This user has another usertype and delf 1 and still blocks the ID; neither column exempts a
    // row from the check.
    exec("server", "insert into buser (UserId, usertype, delf) values ('taken', '我的好友', 1)");
    auto& w = open();
    fill(w, QStringLiteral("乙账套"), QStringLiteral("taken"));
    w.Command1->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("无法创建，用户名ID存在！"));
    // A refused administrator must not leave a set behind that nobody heads.
    EXPECT_EQ(count("server", "select count(*) from shjia"), 0);

    fill(w, QStringLiteral("乙账套"), QStringLiteral("boss2"));
    EXPECT_EQ(w.Text7->text(), QStringLiteral("同主服务器ip"));
    EXPECT_EQ(w.Text9->text(), QStringLiteral("http://main.example:8080"));
    w.Command1->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("创建成功!!!"));
    const int id = count("server", "select shjiaID from shjia where name='乙账套'");
    // Joining with || gives null as soon as one part is null, so logins is wrapped in isnull to
    // show that creation leaves it unset. The address in tel comes from Text12.
    EXPECT_EQ(value("server", "select sign||'|'||msdatapwd||'|'||flag||'|'||tel||'|'||isnull(logins,'null') from shjia").toString(),
              QStringLiteral("账套数据库存在主服务器上/异地远程登录|dbpw'1|1|http://192.168.1.2:8080|null"));
    // isboss holds the shjiaID of the new set, which is why id is read first. zhangtao ties the
    // user to the set by name, so a rename has to update buser as well.
    EXPECT_EQ(value("server", "select isboss||'|'||shopqx||'|'||Status||'|'||Rolename||'|'||bumen||'|'||zhangtao from buser where UserId='boss2'").toString(),
              QStringLiteral("%1|100|审核通过|总裁|老板|乙账套").arg(id));
    EXPECT_TRUE(canSignIn(QStringLiteral("boss2"), QStringLiteral("secret")));

    // the list never shows the database password
    ado::Recordset& rs = w.Adodc1->recordset();
    // The column is looked up by name, so a reordered query does not matter; the ASSERT stops the
    // test before a negative index reaches the grid and the model.
    const int pwdCol = rs.fieldIndex(QStringLiteral("msdatapwd"));
    ASSERT_GE(pwdCol, 0);
    EXPECT_TRUE(w.DataGrid1->isColumnHidden(pwdCol));
    // Hiding the column is not the only guard: the model itself answers the display role with
    // stars, so a view that showed the column would still not reveal the value.
    EXPECT_EQ(w.Adodc1->data(w.Adodc1->index(0, pwdCol), Qt::DisplayRole).toString(), QStringLiteral("******"));
    EXPECT_EQ(w.Text6->echoMode(), QLineEdit::Password);

    // a second set of the same name is refused, and nothing of it stays
    fill(w, QStringLiteral("乙账套"), QStringLiteral("boss3"));
    w.Command1->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("无法创建，账套名存在！"));
    // A leftover boss3 would be tied by zhangtao to the set that already had this name.
    EXPECT_EQ(count("server", "select count(*) from buser where UserId='boss3'"), 0);

    // renaming takes the users along; the row shows its sign split and logins written
    exec("server", "insert into buser (UserId, usertype, zhangtao) values ('clerk', '系统用户', '乙账套')");
    // Command5 loads the current row into the fields. sign is one text with a slash in it, and
    // Combo1 gets the second half back.
    w.Command5->click();
    EXPECT_EQ(w.Text1->text(), QStringLiteral("乙账套"));
    EXPECT_EQ(w.Combo1->currentText(), QStringLiteral("异地远程登录"));
    w.Text1->setText(QStringLiteral("丙账套"));
    w.Check1->setChecked(true);
    w.Command4->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("修改成功！"));
    // The two are boss2, created with the set, and clerk, inserted by hand.
    EXPECT_EQ(count("server", "select count(*) from buser where zhangtao='丙账套'"), 2);
    // The checked Check1 is stored as 1 where creation had left null, and sign is joined again
    // from its two halves without a change.
    EXPECT_EQ(value("server", "select logins||'|'||sign from shjia").toString(), QStringLiteral("1|账套数据库存在主服务器上/异地远程登录"));

    // a rename onto another set's name would merge their users: refused
    exec("server", "insert into shjia (name) values ('戊账套')");
    w.Command5->click();
    w.Text1->setText(QStringLiteral("戊账套"));
    w.Command4->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("无法修改，账套名存在！"));
    EXPECT_EQ(count("server", "select count(*) from buser where zhangtao='丙账套'"), 2);

    // deleting asks first; No keeps the set
    answerNo();
    w.Command3->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("确定操作？"));
    // The count of 2 is 丙账套 plus the 戊账套 row inserted by hand.
    EXPECT_EQ(count("server", "select count(*) from shjia"), 2);
    answerYes();
    w.Command3->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("delete ok"));
    EXPECT_EQ(count("server", "select count(*) from shjia where name='丙账套'"), 0);
    // The other set survives, so the delete is bound to the selected row.
    EXPECT_EQ(count("server", "select count(*) from shjia"), 1);
    EXPECT_EQ(count("server", "select count(*) from buser where zhangtao='丙账套'"), 2);   // users stay
}

// The trigger aborts inserts into buser, so the checks for a taken name or ID pass and the failure
// comes at the write itself. An empty shjia afterwards shows that the two inserts stand or fall
// together.
TEST_F(AdminAccountSetTest, failed_administrator_insert_leaves_no_set) {
    // straight to sqlite: the statement runner splits batches at ';'
    QSqlQuery q(db(QStringLiteral("server")).db());
    ASSERT_TRUE(q.exec(QStringLiteral("create trigger no_users before insert on buser begin select raise(abort, 'refused'); end")));
    auto& w = open();
    fill(w, QStringLiteral("丁账套"), QStringLiteral("boss4"));
    w.Command1->click();
    // The text given to raise() must reach the user; the wording around it is left open, so only a
    // part is compared.
    EXPECT_TRUE(lastMessage().contains(QStringLiteral("refused"))) << lastMessage();
    EXPECT_EQ(count("server", "select count(*) from shjia"), 0);
}

// fill() selects index 0, which fills Text7 and Text9, so finding them empty after the switch
// proves that the handler cleared them.
TEST_F(AdminAccountSetTest, other_location_empties_server_fields) {
    auto& w = open();
    fill(w, QStringLiteral("x"), QStringLiteral("y"));
    w.Combo4->setCurrentIndex(1);
    w.Combo4_Click();
    for (QLineEdit* e : {w.Text7, w.Text8, w.Text9, w.Text13}) EXPECT_TRUE(e->text().isEmpty());
}

class AdminSettingsTest : public AdminTest {
protected:
    void SetUp() override {
        AdminTest::SetUp();
        // The two switches start with different values, so mixing up usertype1 and usertype2 would
        // show at once.
        exec("server", "insert into shopsetup (ID, siteurl, usertype1, usertype2, pei1, pei2, IIS, reg) "
                       "values (8, 'http://old', '关闭', '开启', '9:00:00', '18:00:00', 80, 'r0')");
        addUser(QStringLiteral("boss"), QStringLiteral("pw"), QStringLiteral("rjdate"), QStringLiteral("'2026-03-04'"));
        // This second user has no dates and catches an update that is not limited to the signed-in
        // user.
        addUser(QStringLiteral("someone"), QStringLiteral("pw"));
    }
    // cols is pasted into the select as it stands, so a test can join columns with ||. A null
    // result turns into an empty string.
    QString row8(const char* cols) { return value("server", QStringLiteral("select %1 from shopsetup where ID=8").arg(QString::fromLatin1(cols))).toString(); }
};

// Saves are checked in the database row and in the core::Session copy, which has to follow without
// a new sign-in.
TEST_F(AdminSettingsTest, each_tab_saves_and_refreshes_the_session) {
    auto& w = ui::form<admin::system>();
    // The window opens on the first switch, so qd2 shows usertype1 and not the 开启 of usertype2.
    EXPECT_EQ(w.qd2->currentText(), QStringLiteral("关闭"));
    EXPECT_EQ(w.comurl->text(), QStringLiteral("http://old"));
    EXPECT_EQ(w.workStart->text(), QStringLiteral("9:00:00"));
    EXPECT_EQ(w.rjdate->date(), QDate(2026, 3, 4));
    EXPECT_EQ(w.Text1->text(), QStringLiteral("r0"));
    core::Session& s = core::session();

    // 基本设置: the switch qd1 names, and the address fields as they stand
    w.qd1->setCurrentIndex(1);
    // The handler loads the switch that qd1 now names, usertype2, into qd2. Saving 关闭 then changes
    // usertype2, while usertype1 was 关闭 from the start.
    w.qd1_Click();
    EXPECT_EQ(w.qd2->currentText(), QStringLiteral("开启"));
    w.qd2->setEditText(QStringLiteral("关闭"));
    w.sysurl->setText(QStringLiteral(" http://collect "));
    w.softname->setText(QStringLiteral("软件A"));
    w.softq->setText(QStringLiteral("3.1"));
    w.Command1->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("成功操作！！！"));
    // The address is stored trimmed, unlike the work hours further down, which keep their leading
    // blank.
    EXPECT_EQ(row8("usertype1||'|'||usertype2||'|'||sitekeywords||'|'||sitedescription"), QStringLiteral("关闭|关闭|http://collect|软件A"));
    EXPECT_EQ(s.SiteKeywords, QStringLiteral("http://collect"));
    EXPECT_EQ(s.SiteDescription, QStringLiteral("软件A"));
    EXPECT_EQ(s.AdmAddress, QStringLiteral("3.1"));
    EXPECT_EQ(s.SiteUrl, QStringLiteral("http://old"));

    // 网址设置: a typed switch text leaves both switches; the port must be a whole number
    w.qd1->setEditText(QStringLiteral("别的"));
    w.qd2->setEditText(QStringLiteral("开启"));
    w.picurl->setText(QStringLiteral("http://pics"));
    w.newstitle1->setText(QStringLiteral("editor/"));
    w.Combo1->setCurrentIndex(1);
    w.Combo1_Click();
    // "80a" begins with digits, so a lenient conversion would accept it as 80. The save has to
    // stop before it writes anything, which the still empty remai shows.
    w.IIS->setText(QStringLiteral("80a"));
    w.Command4->click();
    EXPECT_EQ(row8("isnull(remai,'')"), QString());
    w.IIS->setText(QStringLiteral("8081"));
    w.Command4->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("成功操作！！！"));
    // Both switches still hold what the first save left, although qd2 said 开启 at this save.
    EXPECT_EQ(row8("usertype1||'|'||usertype2||'|'||remai||'|'||newstitle1||'|'||yzm_skin||'|'||IIS"),
              QStringLiteral("关闭|关闭|http://pics|editor/|http://serveripurl/ewebeditor/wbewebeditor.asp|8081"));
    EXPECT_EQ(s.SiteRemai, QStringLiteral("http://pics"));
    EXPECT_EQ(s.NewsTitle, QStringLiteral("editor/"));
    EXPECT_EQ(s.SiteSkin, QStringLiteral("http://serveripurl/ewebeditor/wbewebeditor.asp"));
    EXPECT_EQ(s.SiteIisPort, 8081);
    // updatetime was not seeded, so a value there can only come from a save.
    EXPECT_FALSE(row8("updatetime").isEmpty());

    // 常用工具: work hours site-wide, dates only for the signed-in user
    w.workStart->setText(QStringLiteral(" 8:00:00"));
    w.workEnd->setText(QStringLiteral("17:30:00"));
    w.jhdate->setDate(QDate(2026, 5, 6));
    w.Command2->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("成功！！！"));
    EXPECT_EQ(row8("pei1||'|'||pei2"), QStringLiteral(" 8:00:00|17:30:00"));
    EXPECT_EQ(s.WorkStart, QStringLiteral(" 8:00:00"));
    EXPECT_EQ(s.WorkEnd, QStringLiteral("17:30:00"));
    EXPECT_EQ(value("server", "select jhdate from buser where UserId='boss'").toString(), QStringLiteral("2026-05-06"));
    EXPECT_TRUE(value("server", "select jhdate from buser where UserId='someone'").isNull());

    // 业务工具 and 软件升级
    w.sjdate->setDate(QDate(2026, 7, 8));
    w.Command3->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("成功！！！"));
    EXPECT_EQ(value("server", "select sjdate from buser where UserId='boss'").toString(), QStringLiteral("2026-07-08"));
    w.Text1->setText(QStringLiteral(" up "));
    w.Command5->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("ok"));
    EXPECT_EQ(row8("reg"), QStringLiteral("up"));
}

// An SQL update that matches no row is no error, so the window has to notice by itself that
// nothing was changed.
TEST_F(AdminSettingsTest, missing_row_is_reported_not_claimed) {
    exec("server", "delete from shopsetup");
    auto& w = ui::form<admin::system>();
    // A valid port gets Command4 past its number check, so the missing row is what stops it.
    w.IIS->setText(QStringLiteral("80"));
    for (QPushButton* b : {w.Command1, w.Command4, w.Command5}) {
        // The expected text is the same for all three buttons; without clearing, a silent button
        // would pass on the message of the one before.
        shown.clear();
        b->click();
        EXPECT_EQ(lastMessage(), QStringLiteral("没有找到要修改的设置，未作任何修改！"));
    }
    EXPECT_TRUE(core::session().SiteKeywords.isEmpty());
}

} // namespace

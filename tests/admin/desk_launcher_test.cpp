/*
 * Exercises the desktop launcher: the settings file, the two windows that write it, and the
 * tvq_com window whose buttons open pages, start programs or shut the machine down. The file holds
 * one GBK line of fields parted by |, and the values reach the buttons through the LauncherSetting
 * fields of core::session(). Process starts, power actions and desktop openings go to doubles that
 * record them and are unset again before the test ends. The last test checks the splitting of
 * command lines on its own.
 */
#include "admin/csh.h"
#include "admin/launcher_settings.h"
#include "admin/sys90127384650.h"
#include "admin/tvq_com.h"
#include "core/session.h"
#include "platform/browser/browser.h"
#include "platform/power/power.h"
#include "platform/process/process.h"
#include "support/suite_test.h"

#include <QFile>
#include <QStringEncoder>
#include <QTest>

namespace {

// Expected file contents are compared as GBK bytes, since a comparison of decoded text could miss
// a wrong encoding.
QByteArray gbk(const QString& s) { return QStringEncoder("GBK").encode(s); }

// SetUp fills in both server names before a form exists, because the windows show them in Label8
// and the typed one is saved at the end of the line.
class DeskLauncher : public SuiteTest {
protected:
    void SetUp() override {
        SuiteTest::SetUp();
        core::session().TypedServer = QStringLiteral("服务器.example");
        core::session().ServerPublicIp = QStringLiteral("10.0.0.5");
    }
    void writeFile(const QString& text) {
        // QFile creates no folders, so the open below would fail without this.
        QDir().mkpath(QFileInfo(desk::launcherFile()).absolutePath());
        QFile f(desk::launcherFile());
        // A failed ASSERT leaves only this helper; the calling test goes on with the failure
        // recorded.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(gbk(text));
    }
    QByteArray fileBytes() {
        QFile f(desk::launcherFile());
        // A missing file and an empty one give the same result here, so tests check absence with
        // QFile::exists.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(DeskLauncher, reading_the_file_by_its_rule) {
    EXPECT_EQ(desk::ReadLauncherSettings().state, desk::LauncherSettings::Missing);
    // A line with nothing but two quote signs is the placeholder; it counts as a file without
    // settings, which is a different state from no file.
    writeFile(QStringLiteral("\"\"\r\n"));
    EXPECT_EQ(desk::ReadLauncherSettings().state, desk::LauncherSettings::NoSettings);
    // two lines join without a separator, empty lines drop out
    writeFile(QStringLiteral("\r\nwps|ven|wx\r\n\r\nqq|42|办公/页|srv\r\n"));
    desk::LauncherSettings r = desk::ReadLauncherSettings();
    ASSERT_EQ(r.state, desk::LauncherSettings::Fields);
    // The lines hold three and four fields. As nothing is put between them, wx and qq merge into
    // wxqq, which leaves six.
    EXPECT_EQ(r.fields, (QStringList{"wps", "ven", "wxqq", "42", "办公/页", "srv"}));
    // fewer than six fields are padded
    writeFile(QStringLiteral("a|b"));
    // The padding lets a caller read fields 0 to 5 without looking at the length.
    EXPECT_EQ(desk::ReadLauncherSettings().fields, (QStringList{"a", "b", "", "", "", ""}));
}

TEST_F(DeskLauncher, csh_refuses_missing_values_and_writes_one_line_over_the_placeholder) {
    // With the placeholder in place, the test can see that a refusal leaves it alone and that a
    // save replaces it and does not append.
    desk::CreateLauncherPlaceholder();
    csh& w = ui::form<csh>();
    EXPECT_EQ(w.Label8->text(), QStringLiteral("服务器.example"));
    w.Text1->setText(QStringLiteral("  office.exe "));
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    EXPECT_EQ(lastMessage(), QStringLiteral("内容不能为空!!"));
    EXPECT_EQ(fileBytes(), QByteArray("\"\"\r\n"));

    // The trimmed 7 is written with four bars before it, which makes it the fifth part. Dropping
    // the empty parts would shift it and the server name into other fields when the file is read.
    w.Text2->setText(QStringLiteral(" 7 "));
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    EXPECT_EQ(lastMessage(), QStringLiteral("系统设置成功!!! 请重新启动系统!!!"));
    // the optional fields keep their places; field 6 is the typed server
    EXPECT_EQ(fileBytes(), gbk(QStringLiteral("office.exe||||7||服务器.example\r\n")));
    // Nothing of the temporary file may remain after a completed save.
    EXPECT_FALSE(QFile::exists(desk::launcherTempFile()));
    EXPECT_TRUE(core::session().LauncherSetting1.isEmpty());   // the launcher reads the file at its next load
}

// The window opens blank although the session holds a value. A save has to reach the file and the
// session, so that a launcher that is already open works with the new values.
TEST_F(DeskLauncher, settings_window_clears_restores_and_saves_into_the_session) {
    core::session().LauncherSetting4 = QStringLiteral("qq-old");
    sys90127384650& w = ui::form<sys90127384650>();
    EXPECT_EQ(w.Label8->text(), QStringLiteral("10.0.0.5/服务器.example"));
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(w.fieldBox(i)->text().isEmpty());
    // The buttons count from 0 and the session fields from 1, so Command3(3) restores
    // LauncherSetting4 into Text13 and Command2(3) empties it.
    QTest::mouseClick(control<QPushButton>(w, "Command3(3)"), Qt::LeftButton);
    EXPECT_EQ(w.Text13->text(), QStringLiteral("qq-old"));
    QTest::mouseClick(control<QPushButton>(w, "Command2(3)"), Qt::LeftButton);
    EXPECT_TRUE(w.Text13->text().isEmpty());

    // The inner quotes belong to the value, a command line with a blank inside one argument, and
    // must reach the file unchanged.
    w.Text1->setText(QStringLiteral("wps \"a b\""));
    w.Text2->setText(QStringLiteral("9"));
    w.Text5->setText(QStringLiteral(" wechat "));
    answerNo();
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    EXPECT_EQ(lastMessage(), QStringLiteral("是确认保存？"));
    EXPECT_FALSE(QFile::exists(desk::launcherFile()));

    // No new answer is given, so this save relies on the answerNo() above having been used up by
    // the first click.
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    EXPECT_EQ(lastMessage(), QStringLiteral("系统设置成功!!!!!"));
    EXPECT_EQ(fileBytes(), gbk(QStringLiteral("wps \"a b\"||wechat||9||服务器.example\r\n")));
    const core::Session& s = core::session();
    EXPECT_EQ(s.LauncherSetting1, QStringLiteral("wps \"a b\""));
    EXPECT_EQ(s.LauncherSetting3, QStringLiteral("wechat"));
    // The emptied box overwrites qq-old; an empty field is saved as empty and does not keep the
    // earlier value.
    EXPECT_EQ(s.LauncherSetting4, QString());
    EXPECT_EQ(s.LauncherSetting5, QStringLiteral("9"));

    // reopening shows what the file holds
    w.close();
    // Deletion after close() is deferred. Without delivering it here, form() could return the old
    // window and the check would not show that the file is read.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(ui::form<sys90127384650>().Text5->text(), QStringLiteral("wechat"));
}

// Without a file the launcher writes the placeholder and opens csh in place of signing in, so
// LocationURL stays empty and Command9 keeps its built-in caption.
TEST_F(DeskLauncher, first_start_leaves_the_placeholder_and_opens_csh) {
    tvq_com& w = ui::form<tvq_com>();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Vennaro快捷桌面系统 服务器公网IP：10.0.0.5"));
    EXPECT_EQ(fileBytes(), QByteArray("\"\"\r\n"));
    EXPECT_TRUE(ui::formLoaded<csh>());
    EXPECT_TRUE(w.LocationURL.isEmpty());
    EXPECT_EQ(w.Command9->text(), QStringLiteral("Vennaro主页"));
    // without netconn a row button stops with the error's text
    QTest::mouseClick(w.Command11, Qt::LeftButton);
    EXPECT_EQ(shown.back().kind, msg::Kind::Critical);
}

// With a complete file the launcher signs in by itself. LocationURL keeps the last page opened, so
// a refused address is recognised by the old page still standing there.
TEST_F(DeskLauncher, launcher_signs_in_and_its_buttons_follow_the_settings) {
    exec(QStringLiteral("server"), QStringLiteral("create table if not exists Class (Classid integer primary key, ClassName text, LinkUrl text)"));
    // Row 989 gives Command9 its caption; rows 990, 991 and 993 are what Command11, Command12 and
    // Command13 open. Only row 990 starts with a full address, the others with a path.
    for (int id = 989; id <= 995; ++id)
        db(QStringLiteral("server")).Execute(QStringLiteral("insert into Class (Classid, ClassName, LinkUrl) values (?, ?, ?)"),
                                             {id, QStringLiteral("按钮%1").arg(id), id == 990 ? QStringLiteral("https://files.example/x")
                                                                                       : QStringLiteral("down/%1.asp").arg(id)});
    // Counted from 1, the third part is the command line of Command7, the fifth the pid in the
    // page of Command2, and the empty sixth the office page of Command10.
    writeFile(QStringLiteral("office|ven|wechat -x|qq|42||old\r\n"));
    core::Session& s = core::session();
    s.ServerHost = QStringLiteral("127.0.0.1:9");
    s.CurrentUserId = QStringLiteral("u1");
    s.IsNetServer = 1;
    // Both doubles are local objects handed over by address, so they must be unset before the test
    // returns.
    power::RecordingBackend powerDouble;
    power::setBackend(&powerDouble);
    process::RecordingLauncher launcher;
    process::setLauncher(&launcher);

    tvq_com& w = ui::form<tvq_com>();
    EXPECT_FALSE(ui::formLoaded<csh>());
    EXPECT_EQ(w.Command9->text(), QStringLiteral("按钮989"));
    EXPECT_EQ(w.Command17->text(), QStringLiteral("按钮995"));
    // The address comes from ServerPublicIp, not from the "old" at the end of the file.
    EXPECT_EQ(s.LauncherServerIp, QStringLiteral("10.0.0.5"));
    EXPECT_EQ(s.LauncherSetting5, QStringLiteral("42"));
    EXPECT_TRUE(w.LocationURL.startsWith(QStringLiteral("http://127.0.0.1:9/bs_soft_login_submit.asp?isweb=0&ver=2&utypen=&isnet=1&")));
    EXPECT_TRUE(w.LocationURL.contains(QStringLiteral("&UserId=u1&")));

    QTest::mouseClick(w.Command11, Qt::LeftButton);   // a full address opens unchanged
    EXPECT_EQ(w.LocationURL, QStringLiteral("https://files.example/x"));
    QTest::mouseClick(w.Command12, Qt::LeftButton);   // a path opens under the port-801 site
    EXPECT_EQ(w.LocationURL, QStringLiteral("http://10.0.0.5:801/down/991.asp"));
    // an address from data that is no web page is refused
    exec(QStringLiteral("server"), QStringLiteral("update Class set LinkUrl='file:///etc/passwd' where Classid=993"));
    // The click sees the row as it was just updated, so the button reads its address when pressed
    // and not when the window loads.
    QTest::mouseClick(w.Command13, Qt::LeftButton);
    EXPECT_EQ(lastMessage(), QStringLiteral("不支持的地址: file:///etc/passwd"));
    EXPECT_EQ(w.LocationURL, QStringLiteral("http://10.0.0.5:801/down/991.asp"));
    // an ftp folder goes to the desktop through the browser's ftp door; one without a host is told
    QList<QUrl> handed;
    // The opener only records the address and reports success, so no desktop program starts. It
    // holds a reference to the local list and is therefore cleared again below.
    browser::setDesktopOpener([&handed](const QUrl& u) {
        handed << u;
        return true;
    });
    exec(QStringLiteral("server"), QStringLiteral("update Class set LinkUrl='ftp://files.example/pub' where Classid=993"));
    QTest::mouseClick(w.Command13, Qt::LeftButton);
    EXPECT_EQ(handed, QList<QUrl>{QUrl(QStringLiteral("ftp://files.example/pub"))});
    exec(QStringLiteral("server"), QStringLiteral("update Class set LinkUrl='ftp:///pub' where Classid=993"));
    QTest::mouseClick(w.Command13, Qt::LeftButton);
    EXPECT_EQ(lastMessage(), QStringLiteral("“ftp:///pub”没有主机名，无法打开。"));
    // Still one: the address without a host was stopped before it reached the opener.
    EXPECT_EQ(handed.size(), 1);
    browser::setDesktopOpener({});
    EXPECT_EQ(w.LocationURL, QStringLiteral("http://10.0.0.5:801/down/991.asp"));
    QTest::mouseClick(w.Command10, Qt::LeftButton);   // empty office page: the site's root
    EXPECT_EQ(w.LocationURL, QStringLiteral("http://10.0.0.5:801/"));
    QTest::mouseClick(w.Command2, Qt::LeftButton);
    EXPECT_EQ(w.LocationURL, QStringLiteral("http://10.0.0.5:801/admin/v/2/index/index.asp?pid=42"));

    // a save in the settings window changes what the buttons start at once
    QTest::mouseClick(w.Command7, Qt::LeftButton);
    s.LauncherSetting3 = QStringLiteral("/opt/wx/wechat --new");
    QTest::mouseClick(w.Command7, Qt::LeftButton);
    // The first click used the file's "wechat -x", the second the command line put into the
    // session in between, so nothing is cached in the window.
    ASSERT_EQ(launcher.started.size(), 2);
    EXPECT_EQ(launcher.started[0].program, QStringLiteral("wechat"));
    EXPECT_EQ(launcher.started[0].arguments, QStringList{QStringLiteral("-x")});
    EXPECT_EQ(launcher.started[1].program, QStringLiteral("/opt/wx/wechat"));
    // an empty command line stops with an error message
    s.LauncherSetting4.clear();
    QTest::mouseClick(w.Command8, Qt::LeftButton);
    EXPECT_EQ(shown.back().kind, msg::Kind::Critical);
    // The empty command line never reached the launcher, so the count stays at 2.
    EXPECT_EQ(launcher.started.size(), 2);

    QTest::mouseClick(w.Command4, Qt::LeftButton);
    EXPECT_EQ(powerDouble.actions, QList<power::Action>{power::Action::Shutdown});
    // the launcher does not close
    w.close();
    EXPECT_TRUE(ui::formLoaded<tvq_com>());

    // close() did not remove the window, so it is unloaded here, while both doubles are still set.
    ui::unloadAllForms();
    power::setBackend(nullptr);
    process::setLauncher(nullptr);
}

// Quotes group words and are then removed: "/opt/my app/run" is one program and "b c" one
// argument. Blanks outside quotes only separate, so extra ones add no empty arguments.
TEST(DeskProcess, command_lines_split_into_program_and_arguments) {
    process::Command c = process::split(QStringLiteral("  \"/opt/my app/run\" -a \"b c\" d  "));
    EXPECT_EQ(c.program, QStringLiteral("/opt/my app/run"));
    EXPECT_EQ(c.arguments, (QStringList{"-a", "b c", "d"}));
    EXPECT_TRUE(process::split(QStringLiteral("   ")).isEmpty());
    // a ';' or '&&' is an argument, never a second command
    EXPECT_EQ(process::split(QStringLiteral("x; rm -rf /")).program, QStringLiteral("x;"));
}

} // namespace

// A user made and changed in the administration windows is the user the sign-in
// finds next: the embedded default keeps the cloud and the server copy in one store.
#include "admin/usergl_add.h"
#include "admin/usergl_qx.h"
#include "admin/usergluser.h"
#include "admin/userpwd.h"
#include "admin_fixture.h"
#include "core/settings.h"
#include "core/startup/frm_start.h"
#include "core/startup/login1.h"
#include "core/startup/startup.h"
#include "core/ui/form.h"

#include <QTest>

namespace {

// Signs in through the real window with users made by the real administration windows. The
// platform functions and the corvane opener are shared by the whole process, so TearDown puts them
// back for the tests that follow.
class AdminSignInTest : public AdminTest {
protected:
    void SetUp() override {
        AdminTest::SetUp();
        // Fixed answers replace what depends on the machine, such as its addresses and the clock,
        // so a sign-in gives the same result at each run.
        core::startup::setPlatform({[] { return QStringLiteral("AA:BB:CC:DD:EE:02"); },
                                    [] { return QStringLiteral("10.0.0.7"); },
                                    [](const QString& n) { return n; },
                                    [](const QUrl&) { return true; },
                                    [] { return QDateTime(QDate(2026, 12, 14), QTime(9, 0)); }});
        // the start window's next window is another part's business here
        saved = ui::windowOpener(QStringLiteral("corvane"));
        // The empty opener means that a sign-in which gets this far opens nothing further.
        ui::registerWindow(QStringLiteral("corvane"), [] {});
        exec("cloud", "insert into Class (Classid, LinkUrl) values (1382, '127.0.0.1')");
        // The name equals the session's CurrentAccountSet from AdminTest, so the cloud knows the
        // set in which the administrator creates users.
        exec("cloud", "insert into shjia (name, sign, pc, UserLastIP, msdatauser, msdatapwd, msdataname, szshi, ip) values "
                      "('甲账套', '账套数据库存在主服务器上/异地远程登录', 'http://127.0.0.1', 'http://127.0.0.1', 'sa', 'x', 'wdgj31', "
                      "'同主服务器ip', '同主服务器ip')");
    }
    void TearDown() override {
        ui::registerWindow(QStringLiteral("corvane"), saved);
        core::startup::setPlatform({});
        AdminTest::TearDown();
    }

    // The real sign-in window and procedure, in "C/S模式" on the local network.
    bool signIn(const QString& user, const QString& password) {
        // Each attempt starts without windows. A Frm_Start left from an earlier success would make
        // the check at the end report a failed sign-in as a good one.
        ui::unloadAllForms();
        auto& w = ui::form<login1>();
        w.show();
        control<QComboBox>(w, "username")->setEditText(user);
        control<QLineEdit>(w, "userpwd")->setText(password);
        control<QComboBox>(w, "serverip")->setEditText(QStringLiteral("127.0.0.1"));
        control<QComboBox>(w, "Combo1")->setEditText(QStringLiteral("C/S模式"));
        control<QCheckBox>(w, "Check3")->setChecked(true);
        QTest::mouseClick(control<QPushButton>(w, "Command1"), Qt::LeftButton);
        // Success is read from the window that opens; after a refusal the message is left for the
        // caller to check.
        return ui::formLoaded<Frm_Start>();
    }

    std::function<void()> saved;
};

// Follows one user from creation through approval to a password change. The refusals are told
// apart by their messages, since false alone would not separate a locked account from a wrong
// password.
TEST_F(AdminSignInTest, a_user_made_here_signs_in_and_a_new_password_counts_at_once) {
    // No password is typed in the creation window, so the new user gets this default; the later
    // sign-ins use the same digits.
    core::settings().setValue(QStringLiteral("admin/default_password"), QStringLiteral("135790"));
    auto& add = ui::form<admin::usergl_add>();
    add.Text1->setText(QStringLiteral("wang"));
    add.Text3->setText(QStringLiteral("王五"));
    // The ticked shop comes back after the sign-in as "3,0", the shop's ID followed by a 0.
    shop(add.TreeView1, 3)->setCheckState(0, Qt::Checked);
    add.Command1->click();
    ASSERT_EQ(lastMessage(), QStringLiteral("用户创建功！！！！"));

    // not yet approved: the sign-in refuses at the state check
    EXPECT_FALSE(signIn(QStringLiteral("wang"), QStringLiteral("135790")));
    // The password is correct here, so the message must name the account's state.
    EXPECT_EQ(lastMessage(), QStringLiteral(" 登录失败,您的账号被锁定......."));

    ui::unloadAllForms();
    // PickedUserNum tells the rights window which user to edit; it is set while no form is loaded,
    // so the window finds it when it is built.
    core::session().PickedUserNum = QString::number(count("server", "select usernum from buser where UserId='wang'"));
    auto& qx = ui::form<admin::usergl_qx>();
    qx.Combo1->setEditText(QStringLiteral("销售部"));
    qx.Combo5->setEditText(QStringLiteral("审核通过"));
    qx.zt->setEditText(QStringLiteral("开通"));
    qx.neiwang->setEditText(QStringLiteral("开通"));
    qx.waiwnag->setEditText(QStringLiteral("开通"));
    qx.Command1->click();
    ASSERT_EQ(lastMessage(), QStringLiteral("成功操作！！！"));

    // signIn() unloads the forms first, so qx must not be used after this call.
    ASSERT_TRUE(signIn(QStringLiteral("wang"), QStringLiteral("135790"))) << messages().join(QLatin1Char('\n'));
    EXPECT_EQ(core::session().CurrentUserId, QStringLiteral("wang"));
    EXPECT_EQ(core::session().UserShopList, QStringLiteral("3,0"));

    // his own password change, then the old one fails and the new one signs in
    auto& pwd = ui::form<admin::userpwd>();
    // The change applies to the signed-in user, so it depends on the session that the successful
    // sign-in just left.
    pwd.Text1->setText(QStringLiteral("135790"));
    pwd.Text2->setText(QStringLiteral("neu'pw"));
    pwd.Text3->setText(QStringLiteral("neu'pw"));
    pwd.Command1->click();
    ASSERT_EQ(lastMessage(), QStringLiteral("密码在线更新成功！！！"));
    EXPECT_FALSE(signIn(QStringLiteral("wang"), QStringLiteral("135790")));
    // The account is still approved, so the refusal is now about the password and no longer about
    // the lock.
    EXPECT_EQ(lastMessage(), QStringLiteral("密码不正确 !"));
    EXPECT_TRUE(signIn(QStringLiteral("wang"), QStringLiteral("neu'pw"))) << messages().join(QLatin1Char('\n'));
}

} // namespace

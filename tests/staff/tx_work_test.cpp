// Work reminders: numbers only, switched on when added, sounds by address.
#include "platform/ado/datagrid.h"
#include "staff/tx_work.h"
#include "staff_fixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using staff::tx_work;

namespace {

TEST(reminders, sounds_are_stored_and_played_by_their_address) {
    struct Case {
        const char* typed;
        const char* stored;
        const char* played;   // from host "srv:81"; "" plays nothing
    } cases[] = {
        {"ring.mp3", "/VodeUp/ring.mp3", "http://srv:81//VodeUp/ring.mp3"},
        {" http://music.example/a.mp3 ", "http://music.example/a.mp3", "http://music.example/a.mp3"},
        {"HTTPS://music.example/b.mp3", "HTTPS://music.example/b.mp3", "HTTPS://music.example/b.mp3"},
        {"http://", "http://", ""},
        {"file:///etc/passwd", "/VodeUp/file:///etc/passwd", "http://srv:81//VodeUp/file:///etc/passwd"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(staff::storedSound(QString::fromUtf8(c.typed)), QString::fromUtf8(c.stored)) << c.typed;
        EXPECT_EQ(staff::soundAddress(QString::fromUtf8(c.stored), QStringLiteral("srv:81")), QString::fromUtf8(c.played)) << c.stored;
    }
    // an old row with the folder before an address plays nothing
    EXPECT_EQ(staff::soundAddress(QStringLiteral("/VodeUp/http://x/a.mp3"), QStringLiteral("srv:81")), QString());
}

class RemindersTest : public StaffTest {};

// Command1 adds, Command2 switches, Command5 saves the edit, Command6 reads the row back and
// Command3 deletes. Each step works on the single row left by the step before, so their order
// matters.
TEST_F(RemindersTest, add_edit_switch_and_delete) {
    auto& w = ui::form<tx_work>();
    EXPECT_EQ(w.Adodc1->count(), 0);
    w.Text1->setText(QStringLiteral("8"));
    w.Text5->setText(QStringLiteral("05"));
    w.Text2->setText(QStringLiteral(" 开会 "));
    w.Combo1->setCurrentIndex(1);
    // Setting the index in code does not send activated, which Qt keeps for the user's choice, so
    // it is sent by hand.
    emit w.Combo1->activated(1);
    EXPECT_EQ(w.Text3->text(), QStringLiteral("http://"));
    w.Text3->setText(QStringLiteral("http://music.example/a.mp3"));
    w.Text6->setText(QStringLiteral("abc"));
    w.Command1->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("时间必须为数字!"));
    EXPECT_EQ(count("server", "select count(*) from worktx"), 0);
    w.Text6->setText(QStringLiteral("0"));
    w.Command1->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("成功！"));
    // Hour and minute are stored as typed, so "8" and "05" give "8:05" with the zero kept, while
    // the text " 开会 " loses its blanks.
    EXPECT_EQ(value("server", "select txtime || '|' || h || '|' || m || '|' || sj || '|' || userid || '|' || musicurl || '|' || isok from worktx")
                  .toString(),
              QStringLiteral("8:05|8|05|开会|u1|http://music.example/a.mp3|开"));
    ASSERT_EQ(w.Adodc1->count(), 1);
    w.Command2->click();
    EXPECT_EQ(lastMessage(), QStringLiteral(" ok"));
    EXPECT_EQ(value("server", "select isok from worktx").toString(), QStringLiteral("关"));
    // Minus one passes the check for numbers and is joined like other values, giving "-1:-1". The
    // 90 from Text6 ends up in pl.
    w.Text1->setText(QStringLiteral("-1"));
    w.Text5->setText(QStringLiteral("-1"));
    w.Text6->setText(QStringLiteral("90"));
    w.Text3->setText(QStringLiteral("ding.wav"));
    w.Command5->click();
    EXPECT_EQ(value("server", "select txtime || '|' || pl || '|' || musicurl from worktx").toString(), QStringLiteral("-1:-1|90|/VodeUp/ding.wav"));
    w.Command6->click();
    EXPECT_EQ(w.Text3->text(), QStringLiteral("ding.wav"));   // the folder is not shown
    w.Command3->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("delete ok"));
    EXPECT_EQ(count("server", "select count(*) from worktx"), 0);
}

} // namespace

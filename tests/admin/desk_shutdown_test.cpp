/*
 * Tests the timed shutdown window from its storage upwards: the ini functions, the parsing and
 * matching of time points, and then the window with a recording power backend. Three lists run
 * side by side, index 0 for 关机, 1 for 注销 and 2 for 重启, and each has an ini section with the keys
 * 1：, 2： and so on. The window fills the lists from the file when it loads, compares them with its
 * clock at a timer tick and writes them back when it closes.
 */
#include "admin/pc.h"
#include "core/settings.h"
#include "platform/power/power.h"
#include "platform/profile/profile.h"
#include "support/suite_test.h"

#include <QFile>
#include <QStringEncoder>
#include <QTest>

namespace {

QByteArray gbk(const QString& s) { return QStringEncoder("GBK").encode(s); }

QByteArray readBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& b) {
    QFile f(path);
    // WriteOnly truncates, so an existing file is replaced as a whole.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(b);
}

class DeskProfile : public SuiteTest {};

// The file is compared as bytes as well as through readString, because an encoding mistake made in
// both directions would survive a plain round trip.
TEST_F(DeskProfile, ini_round_trip_keeps_code_page_936_and_other_lines) {
    QString file = dataDir() + QStringLiteral("/set.ini");
    // a file kept by hand: a comment, another section, blanks around the key
    writeBytes(file, gbk(QStringLiteral("; 计划\r\n[其他]\r\nx=1\r\n[关机]\r\n 1： = 22:30:00 \r\n")));
    // The line is stored as " 1： = 22:30:00 "; the blanks around key and value are ignored, and
    // the colons inside the value do not end it.
    EXPECT_EQ(profile::readString(file, QStringLiteral("关机"), QStringLiteral("1：")), QStringLiteral("22:30:00"));
    EXPECT_EQ(profile::readString(file, QStringLiteral("关机"), QStringLiteral("2："), QStringLiteral("d")), QStringLiteral("d"));
    // Without a default, a missing section and a missing file both read as an empty string and not
    // as an error.
    EXPECT_EQ(profile::readString(file, QStringLiteral("重启"), QStringLiteral("1：")), QString());
    EXPECT_EQ(profile::readString(dataDir() + QStringLiteral("/none.ini"), QStringLiteral("关机"), QStringLiteral("1：")), QString());

    ASSERT_TRUE(profile::writeString(file, QStringLiteral("关机"), QStringLiteral("1："), QStringLiteral("08:05:00")));
    // An empty value still writes the line "2：=" and does not remove the key.
    ASSERT_TRUE(profile::writeString(file, QStringLiteral("关机"), QStringLiteral("2："), QString()));
    ASSERT_TRUE(profile::writeString(file, QStringLiteral("重启"), QStringLiteral("1："), QStringLiteral("23:00:00")));
    // The known key is rewritten in its place without its blanks, the new key joins its section
    // and the new section goes to the end. The comment and [其他] stay as they were.
    EXPECT_EQ(readBytes(file), gbk(QStringLiteral("; 计划\r\n[其他]\r\nx=1\r\n[关机]\r\n1：=08:05:00\r\n2：=\r\n"
                                                  "[重启]\r\n1：=23:00:00\r\n")));
    EXPECT_EQ(profile::readString(file, QStringLiteral("重启"), QStringLiteral("1：")), QStringLiteral("23:00:00"));
    EXPECT_EQ(profile::readString(file, QStringLiteral("其他"), QStringLiteral("X")), QStringLiteral("1"));   // keys ignore case
    // a new file (and its folder) is created on the first write
    QString fresh = dataDir() + QStringLiteral("/sub/set.ini");
    ASSERT_TRUE(profile::writeString(fresh, QStringLiteral("注销"), QStringLiteral("1："), QStringLiteral("12:00:00")));
    EXPECT_EQ(readBytes(fresh), gbk(QStringLiteral("[注销]\r\n1：=12:00:00\r\n")));
}

TEST(DeskTimePoints, answers_and_matching) {
    struct Case { const char* answer; const char* stored; };
    // Two or three numbers that form a time of day are padded to hh:mm:ss, so 8:5 becomes
    // 08:05:00, and a full-width colon counts as a colon. Other answers, such as abc or 25:00, are
    // kept as typed.
    const Case cases[] = {{"8:5", "08:05:00"}, {"22:30", "22:30:00"}, {"7:05:09", "07:05:09"}, {"abc", "abc"},
                          {"25:00", "25:00"}, {"8：5", "08:05:00"}};
    for (const Case& c : cases)
        EXPECT_EQ(pc::timePoint(QString::fromUtf8(c.answer)), QString::fromUtf8(c.stored)) << c.answer;

    // due is the index of the list to act on, or -1 when no point matches.
    struct Match { QStringList lists[3]; QTime now; int due; };
    // The last case has empty lists at 0:00: an absent point must not be taken for midnight. The
    // 8:5 case shows that matching does not depend on padded text.
    const Match matches[] = {
        {{{QStringLiteral("22:30:00")}, {}, {}}, QTime(22, 30, 1), 0},
        {{{QStringLiteral("22:30:45")}, {}, {}}, QTime(22, 30, 0), 0},     // seconds are ignored
        {{{QStringLiteral("22:30:00")}, {}, {}}, QTime(22, 31, 0), -1},
        {{{}, {QStringLiteral("09:00:00")}, {QStringLiteral("09:00:00")}}, QTime(9, 0, 30), 1},   // lower index wins
        {{{QStringLiteral("10:00:00"), QStringLiteral("09:00:00")}, {QStringLiteral("09:00:00")}, {}}, QTime(9, 0), 0},
        {{{QStringLiteral("abc")}, {}, {QStringLiteral("8:5")}}, QTime(8, 5, 59), 2},   // letters never trigger
        {{{}, {}, {}}, QTime(0, 0), -1},
    };
    for (const Match& m : matches) EXPECT_EQ(pc::dueAction(m.lists, m.now), m.due) << m.now.toString().toStdString();
}

class DeskShutdown : public SuiteTest {
protected:
    void SetUp() override {
        SuiteTest::SetUp();
        power::setBackend(&recorder);
    }
    void TearDown() override {
        // The base class is torn down first, while the recorder is still installed, so a power
        // action at that moment would only be recorded.
        SuiteTest::TearDown();
        power::setBackend(nullptr);
    }
    power::RecordingBackend recorder;
};

// The file is loaded, edited through the window, written back on closing and loaded once more.
TEST_F(DeskShutdown, load_shows_restart_list_and_unload_writes_exactly_the_listed_points) {
    QString file = pc::iniFile();
    profile::writeString(file, QStringLiteral("关机"), QStringLiteral("1："), QStringLiteral("22:30:00"));
    profile::writeString(file, QStringLiteral("关机"), QStringLiteral("2："), QStringLiteral("23:00:00"));
    profile::writeString(file, QStringLiteral("关机"), QStringLiteral("3："), QStringLiteral("23:30:00"));
    // The section has a key 4： but no 1： to 3：, so loading must not stop at the first gap.
    profile::writeString(file, QStringLiteral("重启"), QStringLiteral("4："), QStringLiteral("06:00:00"));

    // Set before the window is built, so that the credit label finds its text.
    core::settings().setValue(QStringLiteral("about/credit"), QStringLiteral("出品：本公司软件部"));
    pc& w = ui::form<pc>();
    w.ShowModal();
    EXPECT_TRUE(w.Label3->isVisible());   // the credit line under the action buttons
    EXPECT_EQ(w.Label3->text(), QStringLiteral("出品：本公司软件部"));
    EXPECT_TRUE(w.Option1[2]->isChecked());
    EXPECT_EQ(w.Label1->text(), QStringLiteral("重启 控制时间："));
    EXPECT_EQ(w.List1[0]->count(), 3);
    EXPECT_EQ(w.List1[2]->count(), 1);
    EXPECT_TRUE(w.Timer1->isActive());

    // delete the last point of 关机, add one to 注销 through the input box
    control<QRadioButton>(w, "Option1(0)")->click();
    EXPECT_EQ(w.Label1->text(), QStringLiteral("关机 控制时间："));
    // Rows count from 0, so this is the third point, 23:30:00.
    w.List1[0]->setCurrentRow(2);
    QTest::mouseClick(control<QPushButton>(w, "Command4"), Qt::LeftButton);
    // The new point goes to the list whose option is checked.
    w.Option1[1]->setChecked(true);
    answerInput(QStringLiteral("8:5"));
    QTest::mouseClick(control<QPushButton>(w, "Command3"), Qt::LeftButton);
    // A cancelled input box must add nothing; the count below stays at 1.
    answerInputCancel();
    QTest::mouseClick(control<QPushButton>(w, "Command3"), Qt::LeftButton);
    EXPECT_EQ(shown.back().text, QStringLiteral("请输入时间：(格式为：“小时：分钟：秒”)"));
    ASSERT_EQ(w.List1[1]->count(), 1);
    EXPECT_EQ(w.List1[1]->item(0)->text(), QStringLiteral("08:05:00"));

    w.close();
    EXPECT_EQ(profile::readString(file, QStringLiteral("关机"), QStringLiteral("2：")), QStringLiteral("23:00:00"));
    // 23:30:00 stood under 3： before. If closing wrote only the two remaining points, the deleted
    // one would come back at the next load.
    EXPECT_EQ(profile::readString(file, QStringLiteral("关机"), QStringLiteral("3：")), QString());
    EXPECT_EQ(profile::readString(file, QStringLiteral("关机"), QStringLiteral("4：")), QString());
    EXPECT_EQ(profile::readString(file, QStringLiteral("注销"), QStringLiteral("1：")), QStringLiteral("08:05:00"));
    // Points are numbered from 1 when written, so the single restart point moves from 4： to 1： and
    // its old key reads as empty.
    EXPECT_EQ(profile::readString(file, QStringLiteral("重启"), QStringLiteral("1：")), QStringLiteral("06:00:00"));
    EXPECT_EQ(profile::readString(file, QStringLiteral("重启"), QStringLiteral("4：")), QString());
    EXPECT_TRUE(recorder.actions.isEmpty());

    // The closed window goes away only when this event is delivered; form() then builds a new one
    // that has to read the file.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    pc& again = ui::form<pc>();
    EXPECT_EQ(again.List1[0]->count(), 2);
}

TEST_F(DeskShutdown, watch_acts_at_the_matching_tick_and_then_stays_stopped) {
    pc& w = ui::form<pc>();
    w.ShowModal();
    w.List1[1]->addItem(QStringLiteral("22:30:00"));
    w.List1[2]->addItem(QStringLiteral("22:30:00"));
    QTime now(22, 29, 58);
    // The lambda refers to the local variable, so assigning to now moves the time without waiting.
    w.clock = [&] { return now; };

    // At 22:29:58 the minute is still 22:29, so nothing is due and the timer keeps running.
    w.Timer1_Timer();
    EXPECT_TRUE(recorder.actions.isEmpty());
    EXPECT_TRUE(w.Timer1->isActive());

    now = QTime(22, 30, 0);
    w.Timer1_Timer();
    // Two lists are due at 22:30, but one tick carries out a single action.
    ASSERT_EQ(recorder.actions.size(), 1);
    EXPECT_EQ(recorder.actions[0], power::Action::Logoff);   // 注销 before 重启
    // Points match for a whole minute, so a timer left running could trigger the same action again
    // at the next tick.
    EXPECT_FALSE(w.Timer1->isActive());
    // The caption still reads 停止 although the timer has stopped, so it takes two clicks to start
    // the watch again.
    EXPECT_EQ(w.Command5->text(), QStringLiteral("停止"));

    // "停止" then "启动" starts the watch again
    QTest::mouseClick(w.Command5, Qt::LeftButton);
    EXPECT_EQ(w.Command5->text(), QStringLiteral("启动"));
    QTest::mouseClick(w.Command5, Qt::LeftButton);
    EXPECT_TRUE(w.Timer1->isActive());

    // the action buttons act at once
    QTest::mouseClick(control<QPushButton>(w, "Command1(0)"), Qt::LeftButton);
    QTest::mouseClick(control<QPushButton>(w, "Command1(2)"), Qt::LeftButton);
    // Logoff comes from the timer above; button 0 adds Shutdown and button 2 Restart, in the same
    // order as the lists.
    EXPECT_EQ(recorder.actions, (QList<power::Action>{power::Action::Logoff, power::Action::Shutdown, power::Action::Restart}));
}

// The test program is not the program: without a double nothing is powered off.
TEST(DeskPower, the_default_outside_the_program_is_inert) {
    // Null selects the default backend. Here it must not be a SystemBackend, so that a test which
    // forgets its recorder cannot switch the machine off.
    power::setBackend(nullptr);
    EXPECT_EQ(dynamic_cast<power::SystemBackend*>(&power::backend()), nullptr);
}

} // namespace


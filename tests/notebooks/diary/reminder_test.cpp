/*
 * Tests two windows, everday, which pages through the flagged diary entries and clears their
 * flags, and erverday, which types out a fixed text by timer. Entries live in the "cloud"
 * database, while the start-up switch is a column of the single shopsetup row in "server". Loading
 * everday with that switch on opens erverday as well. The typing position and the random source
 * belong to the class erverday and not to a window, so they survive a reopen and have to be reset
 * between tests.
 */
#include "core/session.h"
#include "core/ui/calls.h"
#include "core/ui/form.h"
#include "notebooks/diary/maxim_text.h"
#include "notebooks/diary/reminder.h"
#include "support/suite_test.h"

#include <QApplication>

namespace {

using namespace notebooks;

class Reminder : public SuiteTest {
protected:
    void SetUp() override {
        SuiteTest::SetUp();
        connectSession();
        // The start-up test reads and flips this row by ID=1, so it must be there before the
        // window loads. The 0 means the box starts without a tick.
        exec(QStringLiteral("server"), QStringLiteral("insert into shopsetup (ID, qqonline) values (1, 0)"));
    }
    // Flags the entry unless told otherwise, because the reminder lists flagged rows; a test
    // passes 0 for a row that must stay out of the list. A null text is stored as SQL null. Text
    // goes into the statement unescaped, so it must hold no apostrophe.
    void addEntry(const QString& addtime, const QString& text, int flag = 1) {
        exec(QStringLiteral("cloud"), QStringLiteral("insert into Performance (ptype, pcontent, tflag, addtime) values ('日记管理', %1, %2, '%3')")
                                          .arg(text.isNull() ? QStringLiteral("null") : QLatin1Char('\'') + text + QLatin1Char('\''))
                                          .arg(flag)
                                          .arg(addtime));
    }
    int flagged() { return count(QStringLiteral("cloud"), QStringLiteral("select count(*) from Performance where ptype='日记管理' and tflag=1")); }
};

// The one unflagged row makes sure the list is empty because of the flag and not because the table
// is.
TEST_F(Reminder, empty_list_says_so_everywhere) {
    addEntry(QStringLiteral("2026-01-02 08:00:00"), QStringLiteral("未标记"), 0);
    auto& w = ui::form<everday>();
    EXPECT_EQ(w.Text1->toPlainText(), QStringLiteral("无信息！！！"));
    EXPECT_EQ(w.cmdNextTip->text(), QStringLiteral("下一条(共0条)"));
    w.cmdNextTip->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("没有记录"));
    shown.clear();
    // With nothing listed, marking as done shows no message at all, unlike the next button, and
    // leaves the unflagged row alone.
    w.Command1->click();
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(count(QStringLiteral("cloud"), QStringLiteral("select tflag from Performance")), 0);
}

// Three flagged entries and one unflagged are enough to see the count, the paging, the stop at the
// end and the renumbering after entries are marked as done.
TEST_F(Reminder, pages_to_the_last_entry_and_stays_there) {
    addEntry(QStringLiteral("2026-03-07 09:05:00"), QStringLiteral("第一件"));
    addEntry(QStringLiteral("2026-03-08 10:00:00"), QString());
    addEntry(QStringLiteral("2026-03-09 11:00:00"), QStringLiteral("第三件"));
    addEntry(QStringLiteral("2026-03-10 11:00:00"), QStringLiteral("未标记"), 0);
    auto& w = ui::form<everday>();
    EXPECT_EQ(w.cmdNextTip->text(), QStringLiteral("下一条(共3条)"));
    // Month, day and hour lose their leading zero and the minutes keep it: 2026-03-07 09:05:00
    // shows as "2026/3/7 9:05:00".
    EXPECT_EQ(w.Text1->toPlainText(), QStringLiteral("第1条 创建日期：2026/3/7 9:05:00\n\n第一件"));
    EXPECT_EQ(w.tm->text(), QStringLiteral("1"));
    w.cmdNextTip->click();
    // a null text still shows the number and date line and the two breaks
    EXPECT_EQ(w.Text1->toPlainText(), QStringLiteral("第2条 创建日期：2026/3/8 10:00:00\n\n"));
    w.cmdNextTip->click();
    EXPECT_EQ(w.tm->text(), QStringLiteral("3"));
    // Two clicks past the end, as a position that crept on unseen would show up in tm or in the
    // text by the second one.
    for (int i = 0; i < 2; ++i) {
        shown.clear();
        w.cmdNextTip->click();
        // Stops the test when there is no message, since the next line indexes into the list.
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].text, QStringLiteral("已经是最后一条记录！"));
        EXPECT_EQ(shown[0].title, QStringLiteral("提示信息"));
        EXPECT_EQ(w.tm->text(), QStringLiteral("3"));
        EXPECT_TRUE(w.Text1->toPlainText().endsWith(QStringLiteral("第三件")));
    }

    // done on the third: the first remaining shows as number 1, one fewer listed
    w.Command1->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("设置成功！！！"));
    EXPECT_EQ(flagged(), 2);
    EXPECT_EQ(count(QStringLiteral("cloud"), QStringLiteral("select tflag from Performance where pcontent='第三件'")), 0);
    EXPECT_EQ(w.tm->text(), QStringLiteral("1"));
    EXPECT_EQ(w.cmdNextTip->text(), QStringLiteral("下一条(共2条)"));
    EXPECT_TRUE(w.Text1->toPlainText().endsWith(QStringLiteral("第一件")));
    // Each click clears the flag of the entry on show and returns to the first one left, so two
    // clicks take the remaining two rows to none.
    w.Command1->click();
    w.Command1->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("设置成功！！！"));
    EXPECT_EQ(w.Text1->toPlainText(), QStringLiteral("无信息！！！"));
    EXPECT_EQ(w.cmdNextTip->text(), QStringLiteral("下一条(共0条)"));
    EXPECT_EQ(flagged(), 0);
}

// The box is clicked on, off and on again, which leaves 1 stored for the second load to find.
TEST_F(Reminder, start_up_box_writes_the_switch_and_presets_from_it) {
    auto& w = ui::form<everday>();
    EXPECT_FALSE(w.chkLoadTipsAtStartup->isChecked());
    // anyLoaded asks by name and does not create the window. ui::form<erverday>() would create it
    // and spoil the check.
    EXPECT_FALSE(ui::anyLoaded({QStringLiteral("erverday")}));
    w.chkLoadTipsAtStartup->click();
    EXPECT_EQ(count(QStringLiteral("server"), QStringLiteral("select qqonline from shopsetup where ID=1")), 1);
    w.chkLoadTipsAtStartup->click();
    EXPECT_EQ(count(QStringLiteral("server"), QStringLiteral("select qqonline from shopsetup where ID=1")), 0);
    w.chkLoadTipsAtStartup->click();
    EXPECT_TRUE(shown.empty());
    // The window has to be gone before ui::form is asked again, or the second part would look at
    // the old box and not at one preset from the database.
    w.Unload();
    QApplication::processEvents();

    // the stored switch ticks the box at the next load, and the maxim follows
    auto& again = ui::form<everday>();
    EXPECT_TRUE(again.chkLoadTipsAtStartup->isChecked());
    EXPECT_TRUE(ui::anyLoaded({QStringLiteral("erverday")}));
    // Ticking the box at load must leave the stored 1 as it is; a preset that ran through the
    // click path could write the switch anew.
    EXPECT_EQ(count(QStringLiteral("server"), QStringLiteral("select qqonline from shopsetup where ID=1")), 1);
}

TEST_F(Reminder, notice_operation_shows_the_company_notice) {
    auto& w = ui::form<everday>();
    EXPECT_FALSE(ui::anyLoaded({QStringLiteral("gstong")}));
    w.Command2->click();
    EXPECT_TRUE(ui::anyLoaded({QStringLiteral("gstong")}));
}

class Maxim : public SuiteTest {
protected:
    // Both values are static and would leak into the next test: typing would go on in the middle
    // of the text, and the random source of the colour test refers to local variables that end
    // with that test.
    void TearDown() override {
        erverday::setRandomSource({});
        erverday::resetTypedCount();
        SuiteTest::TearDown();
    }
};

TEST_F(Maxim, fixed_text_has_its_shape) {
    const QString text = QString::fromUtf16(kMaximText);
    // The size counts UTF-16 units, so each of the 88 line breaks takes two: 176 of the 895 units
    // are breaks.
    EXPECT_EQ(text.size(), 895);
    EXPECT_EQ(text.count(QStringLiteral("\r\n")), 88);
    EXPECT_TRUE(text.startsWith(QStringLiteral("     \r\n\r\n人生的34个经典好习惯\r\n\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\r\n01. ")) && text.contains(QStringLiteral("\r\n34. ")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n")));
}

// Types ten units, closes the window, reopens it and types one more, then runs to the end. At 120
// ms a tick the 895 units would take about 107 seconds, so the handler is called directly.
TEST_F(Maxim, typing_goes_on_where_it_stood_after_a_reopen) {
    const QString text = QString::fromUtf16(kMaximText);
    auto& w = ui::form<erverday>();
    EXPECT_TRUE(w.trm1->isActive());
    EXPECT_TRUE(w.Timer1->isActive());
    EXPECT_EQ(w.trm1->interval(), 120);
    EXPECT_EQ(w.Timer1->interval(), 300);
    EXPECT_EQ(w.Label2->text(), QStringLiteral("它可能成为你的一部分"));
    // the test ticks by hand: a real tick on a slow machine would type one more
    w.trm1->blockSignals(true);
    w.Timer1->blockSignals(true);
    for (int i = 0; i < 10; ++i) w.trm1_Timer();
    EXPECT_EQ(erverday::typedCount(), 10);
    w.Unload();
    QApplication::processEvents();

    auto& again = ui::form<erverday>();
    again.trm1->blockSignals(true);
    again.Timer1->blockSignals(true);
    again.trm1_Timer();
    // The new window shows all 11 units and not just the newest. Five blanks and two "\r\n" make 9
    // units, so the eleventh is the second character of the heading, and the cut falls inside no
    // line break. The text box holds each break as a single "\n".
    EXPECT_EQ(again.txt2->toPlainText(), text.left(11).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    // the tick that completes the text stops typing and colours it
    erverday::setRandomSource([] { return 0.0; });
    while (erverday::typedCount() < text.size()) again.trm1_Timer();
    EXPECT_FALSE(again.trm1->isActive());
    EXPECT_EQ(again.txt2->palette().color(QPalette::Text), QColor(0, 0, 0));
    EXPECT_EQ(again.txt2->toPlainText(), QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

// Red and blue are the draw times 255, green is the draw times 254, and halves go to the even
// number. A draw of 0.5 therefore gives 128 for red but 127 for green.
TEST_F(Maxim, random_colour_keeps_green_within_254) {
    struct Case { double r1, r2, r3; QColor expected; };
    const Case cases[] = {
        {0.0, 0.0, 0.0, QColor(0, 0, 0)},
        {0.999999, 0.999999, 0.999999, QColor(255, 254, 255)},
        {0.5, 0.5, 0.5, QColor(128, 127, 128)},   // 127.5 to even 128, 127 exactly, 127.5 to 128
        {0.3, 0.998, 0.7, QColor(76, 253, 178)},  // 76.5 to even 76, 253.49 down, 178.5 to even 178
    };
    for (const Case& c : cases) {
        std::vector<double> draws{c.r1, c.r2, c.r3};
        size_t i = 0;
        // The draws are used in the order red, green, blue. The index wraps at 3, so a further
        // draw would repeat the first and not run past the vector.
        erverday::setRandomSource([&] { return draws[i++ % 3]; });
        const QColor got = erverday::randomColour();
        EXPECT_EQ(got, c.expected) << c.r1 << " " << c.r2 << " " << c.r3;
        EXPECT_LE(got.green(), 254);
    }
}

} // namespace

// The chat mailbox: slot table, poll, dialogs and sending.
#include "messenger_fixture.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTest>

using messenger::SlotTable;

// Ids match whole: a prefix, a suffix or an id holding "-" or "[]" never stands
// for another.
TEST(SlotTable, ids_match_whole) {
    struct Case { QStringList take; QString find; int slot; };
    const Case cases[] = {
        {{QStringLiteral("cab")}, QStringLiteral("ab"), 0},
        {{QStringLiteral("ab")}, QStringLiteral("cab"), 0},
        {{QStringLiteral("cab-002")}, QStringLiteral("ab"), 0},
        {{QStringLiteral("x"), QStringLiteral("a-001")}, QStringLiteral("a-001"), 2},
        {{QStringLiteral("[]")}, QStringLiteral("[]"), 1},
        {{QStringLiteral("cab"), QStringLiteral("ab")}, QStringLiteral("ab"), 2},
    };
    for (const Case& c : cases) {
        SlotTable t;
        for (const QString& id : c.take) t.take(t.firstFree(), id);
        EXPECT_EQ(t.find(c.find), c.slot) << c.find;
    }
    SlotTable t;
    t.take(1, QStringLiteral("cab"));
    t.take(2, QStringLiteral("[]"));
    t.release(QStringLiteral("ab"));
    EXPECT_EQ(t.text(), QStringLiteral("cab-001[]-002[]-003[]-004[]-005[]-006"));
    EXPECT_EQ(t.firstFree(), 3);   // a partner named "[]" holds slot 2
    t.release(QStringLiteral("[]"));
    EXPECT_EQ(t.firstFree(), 2);
    EXPECT_EQ(SlotTable::slotNumber(QStringLiteral("006")), 6);
    EXPECT_EQ(SlotTable::slotNumber(QStringLiteral("007")), 0);
    EXPECT_EQ(SlotTable::slotNumber(QStringLiteral("1")), 0);
}

// Waiting rows of three senders: three dialogs in order of arrival, one sender's
// messages in one transcript, every row marked delivered.
TEST_F(MessengerTest, a_tick_delivers_waiting_rows_grouped_by_sender) {
    mail("u2", "一");
    mail("ab", "二");
    mail("u2", "三");
    mail("cab", "四");
    auto& p = panel();
    EXPECT_EQ(p.user001->text(), QStringLiteral("[]-001[]-002[]-003[]-004[]-005[]-006"));
    p.Timer1_Timer();
    EXPECT_EQ(partnerIn(1), QStringLiteral("u2"));
    EXPECT_EQ(partnerIn(2), QStringLiteral("ab"));
    EXPECT_EQ(partnerIn(3), QStringLiteral("cab"));
    EXPECT_EQ(p.user001->text(), QStringLiteral("u2-001ab-002cab-003[]-004[]-005[]-006"));
    messenger::ChatDialog* d1 = messenger::loadedDialog(1);
    EXPECT_EQ(d1->transcript(), QStringLiteral("u2  2026-12-16 10:00:00\r\n一\r\n\r\nu2  2026-12-16 10:00:00\r\n三\r\n\r\n"));
    EXPECT_EQ(d1->windowTitle(), QStringLiteral("与u2对话中。。。"));
    EXPECT_TRUE(d1->isVisible());
    // dialog 1 shows its partner's row, the others the own one
    EXPECT_EQ(d1->Label2->text(), QStringLiteral("姓名: 乙"));
    EXPECT_EQ(d1->Frame3->title(), QStringLiteral("对方信息"));
    EXPECT_EQ(messenger::loadedDialog(2)->Label1->text(), QStringLiteral("昵称: u1"));
    EXPECT_EQ(count("server", "select count(*) from brivelle_online where delf=0"), 0);
    EXPECT_TRUE(messages().isEmpty());

    // closing "ab" frees only its slot; "cab" keeps slot 3
    messenger::loadedDialog(2)->close();
    EXPECT_EQ(p.user001->text(), QStringLiteral("u2-001[]-002cab-003[]-004[]-005[]-006"));
    mail("cab", "五");
    p.Timer1_Timer();
    EXPECT_TRUE(messenger::loadedDialog(3)->transcript().endsWith(QStringLiteral("五\r\n\r\n")));
    EXPECT_EQ(messenger::loadedDialog(2), nullptr);
}

// Six dialogs open and a seventh sender: one box per tick, that row and the rows
// after it stay waiting; after a close they arrive in the freed dialog.
TEST_F(MessengerTest, a_seventh_sender_waits_for_a_free_dialog) {
    for (const char* who : {"a", "b", "c", "d", "e", "f"}) mail(QString::fromLatin1(who), "hi");
    auto& p = panel();
    p.Timer1_Timer();
    mail("g", "第七");
    mail("a", "后来");
    p.Timer1_Timer();
    EXPECT_EQ(messages(), QStringList{messenger::tooManyDialogsText()});
    EXPECT_EQ(count("server", "select count(*) from brivelle_online where delf=0"), 2);
    p.Timer1_Timer();
    EXPECT_EQ(messages().size(), 2);
    messenger::loadedDialog(4)->close();
    p.Timer1_Timer();
    EXPECT_EQ(messages().size(), 2);
    EXPECT_EQ(partnerIn(4), QStringLiteral("g"));
    EXPECT_TRUE(messenger::loadedDialog(4)->transcript().contains(QStringLiteral("第七")));
    EXPECT_TRUE(messenger::loadedDialog(1)->transcript().contains(QStringLiteral("后来")));
    EXPECT_EQ(count("server", "select count(*) from brivelle_online where delf=0"), 0);
}

// A tick that comes while the box of an earlier tick is open stays out: one box.
TEST_F(MessengerTest, no_tick_starts_while_the_previous_box_is_open) {
    for (const char* who : {"a", "b", "c", "d", "e", "f", "g"}) mail(QString::fromLatin1(who), "hi");
    auto& p = panel();
    int boxes = 0;
    msg::setHandler([&](const msg::Shown&) {
        ++boxes;
        p.Timer1_Timer();   // the timer fires while the box waits
        return msg::Answer{};
    });
    p.Timer1_Timer();
    EXPECT_EQ(boxes, 1);
}

// A reload keeps the slots of the dialogs still open, so no partner is routed
// into another's dialog.
TEST_F(MessengerTest, a_reload_keeps_the_slots_of_open_dialogs) {
    mail("a", "1");
    mail("b", "2");
    panel().Timer1_Timer();
    messenger::loadedDialog(1)->close();
    panel().Image1_Click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto& p = panel();
    EXPECT_EQ(p.user001->text(), QStringLiteral("[]-001b-002[]-003[]-004[]-005[]-006"));
    mail("c", "3");
    mail("b", "4");
    p.Timer1_Timer();
    EXPECT_EQ(partnerIn(1), QStringLiteral("c"));
    EXPECT_EQ(partnerIn(2), QStringLiteral("b"));
    EXPECT_FALSE(messenger::loadedDialog(1)->transcript().contains(QStringLiteral("\r\n4\r\n")));
    EXPECT_TRUE(messenger::loadedDialog(2)->transcript().contains(QStringLiteral("\r\n4\r\n")));
    // the reloaded panel still shows the table after the old one is gone
    messenger::loadedDialog(2)->close();
    EXPECT_EQ(p.user001->text(), QStringLiteral("c-001[]-002[]-003[]-004[]-005[]-006"));
}

// The stored message is trimmed, the own transcript shows it as typed; Enter
// sends and leaves the box empty; "关闭" closes and frees the slot.
TEST_F(MessengerTest, sending_stores_a_row_and_appends_the_typed_text) {
    auto& p = panel();
    ASSERT_EQ(messenger::slotFor(QStringLiteral("u2")), 1);
    messenger::RouteChatMessage(QStringLiteral("001"), QStringLiteral("u2"), QStringLiteral("0"), QStringLiteral("0"), 1);
    messenger::ChatDialog* d = messenger::loadedDialog(1);
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->transcript().isEmpty());
    d->send->setPlainText(QStringLiteral("  你好  "));
    QTest::keyClick(d->send, Qt::Key_Return);
    EXPECT_TRUE(d->send->toPlainText().isEmpty());
    EXPECT_EQ(value("server", "select senduser || '>' || accptuser || ':' || message from brivelle_online").toString(),
              QStringLiteral("u1>u2:你好"));
    EXPECT_TRUE(d->transcript().startsWith(QStringLiteral("u1  ")));
    EXPECT_TRUE(d->transcript().endsWith(QStringLiteral("\r\n  你好  \r\n\r\n")));
    // several lines keep their CR LF, in the row and in the transcript
    d->send->setPlainText(QStringLiteral("第一行\r\n第二行"));
    QTest::keyClick(d->send, Qt::Key_Return);
    EXPECT_EQ(value("server", "select message from brivelle_online order by id desc").toString(), QStringLiteral("第一行\r\n第二行"));
    EXPECT_TRUE(d->transcript().endsWith(QStringLiteral("\r\n第一行\r\n第二行\r\n\r\n")));
    QTest::mouseClick(d->Command1, Qt::LeftButton);
    EXPECT_EQ(p.user001->text(), QStringLiteral("[]-001[]-002[]-003[]-004[]-005[]-006"));
    // a slot text out of range does nothing
    messenger::RouteChatMessage(QStringLiteral("7"), QStringLiteral("u2"), QStringLiteral("x"), QStringLiteral("x"), 0);
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(messenger::loadedDialog(i), nullptr);
}

// Two programs on one store: the peer (this test binary run again) sends from
// its dialog, this panel's tick shows the message and marks the row.
TEST_F(MessengerTest, a_message_from_another_instance_arrives) {
    QProcess peer;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("MESSENGER_PEER_DATA"), core::settings().dataDir);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    peer.setProcessEnvironment(env);
    peer.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=MessengerPeer.sends_to_u1")});
    ASSERT_TRUE(peer.waitForFinished(60000));
    ASSERT_EQ(peer.exitCode(), 0) << peer.readAll().toStdString();
    closeTestConnections();
    auto& p = panel();
    p.Timer1_Timer();
    ASSERT_EQ(partnerIn(1), QStringLiteral("u2"));
    EXPECT_TRUE(messenger::loadedDialog(1)->transcript().contains(QStringLiteral("\r\n从另一个程序\r\n")));
    EXPECT_EQ(count("server", "select count(*) from brivelle_online where delf=1 and senduser='u2'"), 1);
}

class MessengerPeer : public SuiteTest {};

// The other instance of the test above: signs in as u2 on the given store and sends.
TEST_F(MessengerPeer, sends_to_u1) {
    const QString data = qEnvironmentVariable("MESSENGER_PEER_DATA");
    if (data.isEmpty()) GTEST_SKIP() << "run by a_message_from_another_instance_arrives only";
    core::settings().dataDir = data;
    core::applyDatabaseSettings();
    connectSession();
    core::session().CurrentUserId = QStringLiteral("u2");
    messenger::RouteChatMessage(QStringLiteral("001"), QStringLiteral("u1"), QStringLiteral("0"), QStringLiteral("0"), 1);
    messenger::ChatDialog* d = messenger::loadedDialog(1);
    ASSERT_TRUE(d);
    d->send->setPlainText(QStringLiteral("从另一个程序"));
    QTest::mouseClick(d->Command2, Qt::LeftButton);
    core::closeSessionConnections();
}

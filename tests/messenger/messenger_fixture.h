// The messenger panel on fresh stores (cloud and server are one): a signed-in u1
// of account set A seeing shops 1 and 2, the panel's timers stopped so each test
// ticks by hand, and a scripted player engine.
#pragma once
#include "core/session.h"
#include "core/settings.h"
#include "core/ui/form.h"
#include "media/media_files.h"
#include "messenger/brivelle_tabs.h"
#include "messenger/chat.h"
#include "messenger/mybrivelle.h"
#include "platform/ado/datagrid.h"
#include "support/suite_test.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

class MessengerTest : public SuiteTest {
protected:
    void SetUp() override {
        SuiteTest::SetUp();
        connectSession();
        core::Session& s = core::session();
        s.CurrentUserId = QStringLiteral("u1");
        s.CurrentAccountSet = QStringLiteral("A");
        s.CurrentProject = QStringLiteral("P");
        s.UserShopList = QStringLiteral("1,2");
        s.ServerHost = QStringLiteral("media.test");
        s.RunMode = QStringLiteral("no主程序");
        exec("server", "insert into buser (UserId, username, id_key, usertype, usernum, addtime) values "
                       "('u1','甲','k-u1','系统用户',1,'2026-01-01 08:00:00'), ('u2','乙','k-u2','系统用户',2,'2026-01-02 08:00:00')");
    }
    void TearDown() override {
        for (int i = 1; i <= messenger::kSlots; ++i) delete messenger::loadedDialog(i);
        messenger::slotTable().clear();
        SuiteTest::TearDown();
    }
    messenger::mybrivelle& panel() {
        auto& p = ui::form<messenger::mybrivelle>();
        p.Timer1->stop();
        p.Timer2->stop();
        return p;
    }
    void mail(const QString& from, const QString& text, const QString& to = QStringLiteral("u1")) {
        exec("server", QStringLiteral("insert into brivelle_online (senduser, accptuser, message, addtime) values ('%1','%2','%3','2026-12-16 10:00:00')")
                           .arg(from, to, text));
    }
    // slot number -> partner, as the dialogs stand
    QString partnerIn(int slot) {
        messenger::ChatDialog* d = messenger::loadedDialog(slot);
        return d ? d->accpter->text() : QString();
    }
    mediatest::ScriptedPlayers players;
};

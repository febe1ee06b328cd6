// Every handler that pauses, waits or lets events through, with its window
// closed at that point (as a user closes it, or the program's exit does): the
// window hides at once, the handler ends, and the window is deleted only after
// it. While the window is closed the probe also lets deletions through, as any
// nested loop (a web wait, a message box) would; the sanitizer build fails on
// any touch of the deleted window, so each row is checked under it in CI.
#include "core/session.h"
#include "core/ui/form.h"
#include "core/ui/msgbox.h"
#include "core/ui/watch.h"
#include "platform/ado/datagrid.h"
#include "support/demo_install.h"

#include <QCheckBox>
#include <QDate>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

struct Case {
    const char* window;
    // what the user does in the open window to start the action (empty: the
    // window's own load is the action)
    std::function<void(ui::FormBase&)> act;
    // the message box the window is closed at, as a user closes it while the box
    // is open (null: at the handler's first pause)
    const char* box = nullptr;
};

QPushButton* button(ui::FormBase& w, const char* name) { return w.findChild<QPushButton*>(QString::fromUtf8(name)); }
void click(ui::FormBase& w, const char* name) {
    QPushButton* b = button(w, name);
    ASSERT_NE(b, nullptr) << name;
    b->click();
}
void tick(ui::FormBase& w, const char* timer) {
    auto* t = w.findChild<QTimer*>(QString::fromUtf8(timer));
    ASSERT_NE(t, nullptr) << timer;
    QMetaObject::invokeMethod(t, "timeout");
}

ui::FormBase* loadedWindow(const QString& name) {
    for (ui::FormBase* f : ui::loadedForms())
        if (f->objectName() == name) return f;
    return nullptr;
}

class ClosedMidActionTest : public DemoInstallTest {};

TEST_F(ClosedMidActionTest, a_window_closed_while_its_handler_waits_goes_only_after_the_handler) {
    useDemoInstall();
    signInDemoBoss();
    const std::vector<Case> cases = {
        // loads that let events through
        {"usergl_add", {}},
        {"usergl_qx", {}},
        {"usergl", {}},
        {"usergluser", {}},
        {"ztgl", {}},
        {"cwgl", {}},
        {"cg_wg8q", {}},
        {"cg_wg_cw", {}},
        {"cwjs_2", {}},
        {"cg_wg_jh", {}},
        {"mrjiz", {}},
        {"rw2024", {}},
        {"server", {}},
        {"taobaofh", {}},
        {"mybrivelle", {}},
        // actions that pause or let events through
        {"server", [](ui::FormBase& w) {
             for (int i = 0; i < 6; ++i) tick(w, "Timer2");   // the sixth tick starts the routing pass
         }},
        {"prodownload", [](ui::FormBase& w) {
             w.findChild<QLineEdit*>(QStringLiteral("Text1"))->setText(QStringLiteral("abc"));
             w.findChild<QPlainTextEdit*>(QStringLiteral("Text2"))->setPlainText(QStringLiteral("x<div class=\"item\">y"));
             click(w, "Command1");
         }},
        {"mydata2", [this](ui::FormBase& w) {
             // log rows of the last days to copy: the copy pauses between rows
             for (int i = 1; i <= 3; ++i)
                 exec(QStringLiteral("server"), QStringLiteral("insert into userip (id_key, userid, logtype, updatetime) values ('ip%1', 'admin', '登录', '%2 08:00:00')")
                                                    .arg(i)
                                                    .arg(QDate::currentDate().addDays(-i).toString(Qt::ISODate)));
             w.findChild<QCheckBox*>(QStringLiteral("rzflag"))->setChecked(true);   // 更新日志: restores its dates on the way out
             click(w, "Command1");
         }},
        {"createxiangmu", [](ui::FormBase& w) { click(w, "Command4"); }},
        {"music2", [](ui::FormBase& w) { click(w, "Command1"); }},   // 读取地址 waits for the page's text
        {"kcphdan", [this](ui::FormBase& w) {
             answerYes();
             click(w, "Command3");
         }},
        {"sd", [this](ui::FormBase& w) {
             answerYes();
             click(w, "Command2");
         }},
        {"dr", [](ui::FormBase& w) { tick(w, "Timer1"); }},
        {"sd", [this](ui::FormBase& w) {
             answerYes();
             click(w, "Command9");   // the clearing lets events through when nothing waits
         }},
        // handlers whose message box is open when the window closes: a timer tick,
        // and a data control's move that a click in its bound grid runs
        {"progl", [this](ui::FormBase& w) {
             // the second product of the list (by stock, above the demo's) is gone
             // when the user clicks it
             for (const char* key : {"kept", "gone"})
                 exec(QStringLiteral("server"), QStringLiteral("insert into bproduc (id_key, pid_key, ProdIdnum, ProdId, ProdName, prod2, Quantity, "
                                                               "PriceOrigin, tejia, online, LarCode, delf) values ('%1', '0', %2, '%2', '%1', 'M', %3, 10, '1', 1, 12, 0)")
                                                    .arg(QLatin1String(key))
                                                    .arg(key[0] == 'k' ? 900 : 901)
                                                    .arg(key[0] == 'k' ? 99999 : 99998));
             w.findChild<ado::DataControl*>(QStringLiteral("Adodc1"))->Refresh();
             exec(QStringLiteral("server"), QStringLiteral("delete from bproduc where id_key='gone'"));
             auto* grid = w.findChild<ado::DataGrid*>(QStringLiteral("DataGrid1"));
             ASSERT_NE(grid, nullptr);
             ASSERT_GE(grid->model()->rowCount(), 2);
             const QModelIndex second = grid->model()->index(1, 0);
             grid->scrollTo(second);
             QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(second).center());
         }, "无数据"},
        {"dr", [](ui::FormBase& w) {
             core::session().ExchangeConn.Close();   // the import cannot run: its tick says so (the last row: it needs no exchange)
             tick(w, "Timer1");
         }, "对象关闭时，不允许操作。"},
    };
    // the fixture's own recording and answers
    const msg::Handler answer = [this](const msg::Shown& s) {
        shown.push_back(s);
        if (answers.empty()) return msg::Answer{true, s.kind == msg::Kind::Input ? std::optional<QString>(s.defaultText) : std::nullopt};
        const msg::Answer a = answers.front();
        answers.pop_front();
        return a;
    };
    for (const Case& c : cases) {
        const QString name = QString::fromUtf8(c.window);
        SCOPED_TRACE(c.window);
        QPointer<ui::FormBase> closed;
        bool hiddenAtOnce = false, keptWhileRunning = false;
        const auto closeNow = [&](ui::FormBase* w) {
            closed = w;
            auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
            QPointer<QWidget> frame = sub ? static_cast<QWidget*>(sub) : w;
            frame->close();
            hiddenAtOnce = !w->isVisible() && !loadedWindow(name);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            keptWhileRunning = !closed.isNull() && !frame.isNull();
        };
        const auto arm = [&] {
            if (c.box) {
                // the box's own loop would let the deletion through: closed there
                msg::setHandler([&](const msg::Shown& s) {
                    if (ui::FormBase* w = loadedWindow(name); w && !closed && s.text == QString::fromUtf8(c.box)) closeNow(w);
                    return answer(s);
                });
                return;
            }
            ui::setPauseProbe([&] {
                ui::FormBase* w = loadedWindow(name);
                if (!w || ui::handlersRunning() == 0) return;
                ui::setPauseProbe({});
                closeNow(w);
            });
        };
        auto open = ui::windowOpener(name);
        ASSERT_TRUE(open) << c.window;
        if (!c.act) arm();
        open();
        if (c.act) {
            ui::FormBase* w = loadedWindow(name);
            ASSERT_NE(w, nullptr);
            arm();
            c.act(*w);
        }
        ui::setPauseProbe({});
        if (c.box) msg::setHandler(answer);
        ASSERT_FALSE(closed.isNull()) << "the action reached no pause or box, or its window went before its handler ended";
        EXPECT_TRUE(hiddenAtOnce);
        EXPECT_TRUE(keptWhileRunning);
        EXPECT_FALSE(closed->isVisible());
        QCoreApplication::processEvents();   // back in the loop: the window goes
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(closed.isNull());
        for (const msg::Shown& s : shown) {
            if (c.box && s.text == QString::fromUtf8(c.box)) continue;   // the box the window closed at
            EXPECT_NE(s.kind, msg::Kind::Critical) << s.text.toStdString();
        }
        shown.clear();
        ui::unloadAllForms();
    }
}

} // namespace

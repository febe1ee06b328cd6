// The callers that used to compose or check a page address themselves now ask
// the gate: with a good setting the exact address reaches the desktop or the new
// browser window; with one not set or refused there is one box naming the
// setting, and nothing is opened.
#include "core/page_urls.h"
#include "core/settings.h"
#include "messenger/brivelle_tabs.h"
#include "messenger/mybrivelle.h"
#include "orders/entry/thcx.h"
#include "orders/order_window/order_window_fixture.h"
#include "platform/browser/browser.h"
#include "shell/browser_windows.h"
#include "shell/corvane_menus.h"
#include "sync_tools/xxjs.h"
#include "titles/bbtg.h"

#include <utility>

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <functional>

namespace {

// Drives real windows with a page-address setting put in first, then compares what was opened and
// what was told. The fixture replaces the two ways out, the desktop opener and the toolie window,
// with recorders that append to one list, so a page opened either way shows up there. The first
// test runs a table of callers against a table of setting values; the second types addresses
// straight into a promotion's box. The message constant begins with the closing quote, so it
// matches only directly after a quoted value.
const QString kNotWeb = QStringLiteral("”不是 http 或 https 网址，无法打开");

class GateCallers : public OrderWindowTest {
protected:
    void SetUp() override {
        OrderWindowTest::SetUp();
        // Answers true, as a desktop that did open the page, so callers follow their success path.
        // The fully encoded form keeps any %XX in the address visible to the comparison.
        browser::setDesktopOpener([this](const QUrl& u) {
            opened << u.toString(QUrl::FullyEncoded);
            return true;
        });
        // the new browser window toolie, recorded: its address and the text above it
        ui::registerWindow(QStringLiteral("toolie"), [this] {
            core::Session& s = core::session();
            // Records address and text as one string joined by "|". The exchange empties the
            // session's text as it is read, so one caller's text cannot turn up in the next
            // caller's record.
            opened << s.BrowserUrl + QLatin1Char('|') + std::exchange(s.BrowserText, QString());
        });
    }
    void TearDown() override {
        // The opener captures this fixture, so it must be dropped before the fixture is destroyed.
        browser::setDesktopOpener({});
        OrderWindowTest::TearDown();
    }
    QStringList opened;

    static void set(const char* key, const char* value) { core::settings().setValue(QString::fromUtf8(key), QString::fromUtf8(value)); }
};

struct Value {
    const char* setting;
    const char* opens;   // nullptr: refused, told once naming the setting
};

TEST_F(GateCallers, every_caller_opens_the_gate_address_or_tells_the_setting_once) {
    order(1, QStringLiteral("postid='SF777'"));
    line(1, 1, 1);
    const char* const parcel = "sites/parcel_tracking";
    const std::vector<Value> parcelValues = {
        {"http://track.example/kuaidi.htm?moduleid=425&k=111", "http://track.example/kuaidi.htm?moduleid=425&k=111"},
        {"", nullptr},
        {"ftp://x/", nullptr},
        {"file:///etc/passwd", nullptr},
        {"javascript:alert(1)", nullptr},
    };
    // Shared by the order window and its twin. The text expected later, "查询单号：圆通：SF777", shows
    // that of "圆通/7" only the part before the slash is used.
    auto orderWindowQuery = [this](order_window::OrderWindow& w) {
        w.Combo4->setEditText(QStringLiteral("圆通/7"));
        w.postid->setText(QStringLiteral("SF777"));
        w.Command12->click();
    };
    const struct Caller {
        const char* name;
        const char* key;
        std::vector<Value> values;
        std::function<void()> act;
        // An empty string differs from nullptr: it still expects the "|" separator, with nothing
        // after it.
        const char* text;   // what toolie shows above the page; nullptr: the desktop opens it
    } callers[] = {
        {"showxy 查", parcel, parcelValues, [&] { orderWindowQuery(open(1)); }, "查询单号：圆通：SF777"},
        {"showxychren 查", parcel, parcelValues, [&] { orderWindowQuery(openTwin(1)); }, "查询单号：圆通：SF777"},
        {"thcx 官网查询", parcel, parcelValues,
         [] {
             auto& w = ui::form<thcx>();
             w.Text1->setText(QStringLiteral("NOPE"));
             w.Command1->click();
             w.Command2->click();
         },
         "查询单号： NOPE"},
        {"mybrivelle 快递", parcel, parcelValues,
         [] {
             auto& p = ui::form<messenger::mybrivelle>();
             // Stopped so that neither timer can fire during the case and add to what is recorded.
             p.Timer1->stop();
             p.Timer2->stop();
             p.Text3->setText(QStringLiteral("SF777"));
             p.orders->Command9_Click();
         },
         "查询单号：SF777"},
        {"快递查询 (main menu)", parcel, parcelValues,
         [this] {
             // Resolves the address without opening a window, so the "|" is added by hand to match
             // the toolie record. A refused address comes back empty and records nothing.
             if (const auto page = shell::resolveAddress(QStringLiteral("parcel:"))) opened << *page + QLatin1Char('|');
         },
         ""},
        {"信息采集", "web/info_gather_site",
         {{"http://info.example/", "http://info.example/admin/photo.asp"},
          {"info.example:8089", "http://info.example:8089/admin/photo.asp"},
          {"", nullptr},
          {"ftp://x/", nullptr},
          {"file:///etc/passwd", nullptr},
          {"javascript:alert(1)", nullptr}},
         [] { ui::form<sync_tools::xxjs>().Command3->click(); }, nullptr},
        {"公司文件库", "web/company_ftp_server",
         {{"files.example", "ftp://files.example"},
          {"ftp://x/", "ftp://x/"},
          {"", nullptr},
          {"file:///etc/passwd", nullptr},
          {"javascript:alert(1)", nullptr}},
         [] {
             auto open = ui::windowOpener(QStringLiteral("ftp"));
             // Inside a lambda this assertion returns from the lambda alone; the loop below still
             // goes on to its checks.
             ASSERT_TRUE(open);
             // A form left loaded by the previous value is unloaded, so the opener starts afresh
             // under the new setting.
             if (ui::formLoaded<shell::ftp>()) ui::form<shell::ftp>().Unload();
             open();
         },
         nullptr},
    };
    for (const Caller& c : callers) {
        for (const Value& v : c.values) {
            SCOPED_TRACE(std::string(c.name) + " / \"" + v.setting + "\"");
            set(c.key, v.setting);
            // Both records are emptied after the setting is stored and just before the action, so
            // the checks see this case alone.
            opened.clear();
            shown.clear();
            c.act();
            if (v.opens) {
                EXPECT_TRUE(shown.empty()) << (shown.empty() ? std::string() : shown.front().text.toStdString());
                const QString want = QString::fromUtf8(v.opens) + (c.text ? QLatin1Char('|') + QString::fromUtf8(c.text) : QString());
                // Comparing the whole list also catches a page opened twice.
                EXPECT_EQ(opened, QStringList{want});
                continue;
            }
            EXPECT_TRUE(opened.isEmpty()) << opened.join(QLatin1Char(' ')).toStdString();
            // Must stop the test on failure, since the next line reads the first message.
            ASSERT_EQ(shown.size(), 1u);
            const QString said = shown.front().text;
            EXPECT_TRUE(said.contains(QString::fromUtf8(c.key))) << said.toStdString();
            // the value as the user wrote it, never a half-built address
            if (*v.setting) {
                EXPECT_TRUE(said.contains(QStringLiteral("“") + QString::fromUtf8(v.setting) + QStringLiteral("”"))) << said.toStdString();
                // The file server's setting takes ftp addresses, so its refusal is not held to the
                // http/https wording.
                if (std::string(c.key) != "web/company_ftp_server") {
                    EXPECT_TRUE(said.contains(kNotWeb)) << said.toStdString();
                }
            }
        }
    }
}

// 打开 beside a promotion's address box: only a web address reaches the desktop;
// an empty box or another scheme is told once.
TEST_F(GateCallers, a_promotion_address_opens_only_as_a_web_address) {
    const struct {
        const char* typed;
        const char* says;   // nullptr: opened
    } cases[] = {
        {" http://shop.example/item?id=7 ", nullptr},
        {"", "没有网址，无法打开网页。"},
        {"ftp://x/", "“ftp://x/”不是 http 或 https 网址，无法打开。"},
        {"file:///etc/passwd", "“file:///etc/passwd”不是 http 或 https 网址，无法打开。"},
        {"javascript:alert(1)", "“javascript:alert(1)”不是 http 或 https 网址，无法打开。"},
    };
    // One editor serves all the cases; each overwrites the address box before clicking.
    auto& ed = ui::form<titles::bbtgadd>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        opened.clear();
        shown.clear();
        ed.Text16->setText(QString::fromUtf8(c.typed));
        ed.Command13->click();
        if (!c.says) {
            EXPECT_TRUE(shown.empty());
            EXPECT_EQ(opened, QStringList{QStringLiteral("http://shop.example/item?id=7")});
            continue;
        }
        EXPECT_TRUE(opened.isEmpty());
        ASSERT_EQ(shown.size(), 1u);
        // Here the full message is compared, since no setting is involved and the wording depends
        // only on what was typed.
        EXPECT_EQ(shown.front().text, QString::fromUtf8(c.says));
    }
    ed.Unload();
}

} // namespace

// "导入订单" on the demo install: the sign-in opens the exchange connection, the
// first tick imports a demo order into the demo shop; a closed connection stops
// the import windows with one message instead of one per tick.
#include "core/embedded_db.h"
#include "core/rows.h"
#include "core/settings.h"
#include "core/startup/login1.h"
#include "core/startup/startup.h"
#include "core/ui/form.h"
#include "orders/import/bobao.h"
#include "orders/import/dr.h"
#include "support/suite_test.h"

#include <QTest>

namespace {

class DemoImportTest : public SuiteTest {
protected:
    void useDemoInstall() {
        core::settings().dataDir = dataDir() + QStringLiteral("/demo");
        core::applyDatabaseSettings();
        core::createEmbeddedDatabases(true);
        core::startup::setPlatform({[] { return QStringLiteral("AA:BB:CC:DD:EE:03"); }, [] { return QStringLiteral("127.0.0.1"); },
                                    [](const QString& n) { return n; }, [](const QUrl&) { return true; }, {}});
    }
    void TearDown() override {
        core::startup::setPlatform({});
        SuiteTest::TearDown();
    }
    QVariant demo(const QString& database, const QString& sql) {
        ado::Connection c;
        c.Open(core::buildConnStr(QStringLiteral("127.0.0.1"), QString(), QString(), database));
        return c.Scalar(sql);
    }
};

TEST_F(DemoImportTest, main_server_sign_in_lets_the_first_tick_import_a_demo_order) {
    useDemoInstall();
    const core::Settings& cfg = core::settings();
    const int pending = demo(cfg.exchangeDatabase, QStringLiteral("select count(*) from shou where dr=0")).toInt();
    ASSERT_GT(pending, 0);

    login1& w = ui::form<login1>();
    w.show();
    w.username->setEditText(QStringLiteral("admin"));
    w.userpwd->setText(QStringLiteral("admin888"));
    w.serverip->setEditText(QStringLiteral("127.0.0.1"));
    w.Combo1->setEditText(QStringLiteral("C/S模式"));
    w.Check3->setChecked(true);   // local network: the account set lives on the main server
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    const core::Session& s = core::session();
    ASSERT_TRUE(s.ShopConn.IsOpen());
    ASSERT_TRUE(s.ExchangeConn.IsOpen());
    // the sign-in's boxes carry no icon
    for (const msg::Shown& m : shown) {
        EXPECT_NE(m.kind, msg::Kind::Critical) << m.text;
        EXPECT_EQ(m.icon, msg::Icon::None) << m.text;
    }

    shown.clear();
    dr& d = ui::form<dr>();
    EXPECT_TRUE(d.Timer1->isActive());
    d.tick();
    EXPECT_TRUE(shown.empty()) << lastMessage();
    EXPECT_EQ(demo(cfg.exchangeDatabase, QStringLiteral("select count(*) from shou where dr=0")).toInt(), pending - 1);
    const QString orderNo = demo(cfg.exchangeDatabase, QStringLiteral("select [物流订单号] from shou where dr<>0")).toString();
    // the demo rows name a shop of the demo shop list
    EXPECT_EQ(demo(cfg.demoShopDatabase, QStringLiteral("select count(*) from G_Trade_TradeList t join G_Cfg_ShopList l on l.ShopID=t.shopid "
                                                         "where l.ShopName='演示旗舰店' and t.TradeNO2='") + orderNo + QStringLiteral("'"))
                  .toInt(),
              1);
    EXPECT_TRUE(d.Timer1->isActive());
}

TEST_F(DemoImportTest, closed_connection_says_so_once_and_stops_the_timers) {
    connectSession();
    core::session().ExchangeConn.Close();
    dr& d = ui::form<dr>();   // its load starts its timer and opens bobao
    bobao& b = ui::form<bobao>();
    ASSERT_TRUE(d.Timer1->isActive());
    ASSERT_TRUE(b.Timer1->isActive());
    QTest::qWait(2600);   // several ticks of each
    EXPECT_EQ(messages(), QStringList{QStringLiteral("对象关闭时，不允许操作。")});
    EXPECT_FALSE(d.Timer1->isActive());
    EXPECT_FALSE(b.Timer1->isActive());
    EXPECT_EQ(d.Text1->toPlainText(), QStringLiteral("对象关闭时，不允许操作。"));
    EXPECT_EQ(b.Text1->toPlainText(), QStringLiteral("对象关闭时，不允许操作。"));
}

} // namespace

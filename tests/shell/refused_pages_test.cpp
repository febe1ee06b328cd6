// Pages the windows open in the desktop's browser, each with an address that is
// refused: the user is told once which address (or which unset setting) and why,
// the desktop gets nothing, and nothing is written for the page.
#include "core/page_urls.h"
#include "core/settings.h"
#include "core/ui/calls.h"
#include "core/ui/form.h"
#include "ledger/cwjsxertb.h"
#include "media/photos.h"
#include "messenger/brivelle_tabs.h"
#include "orders/console/cgother.h"
#include "orders/console/shop_dian.h"
#include "orders/customers/kehugl.h"
#include "platform/browser/browser.h"
#include "shell/launch_panels.h"
#include "store_orders/sales_desk/cx2.h"
#include "support/suite_test.h"
#include "sync_tools/xxjs.h"

#include <QLabel>
#include <QRegularExpression>
#include <QTest>
#include <QTreeWidget>

namespace {

const QString kRefusedNotWeb = QStringLiteral("”不是 http 或 https 网址，无法打开。");
const QString kRefusedNoSite = QStringLiteral("没有设置网站地址（");

class RefusedPages : public SuiteTest {
protected:
    void SetUp() override {
        SuiteTest::SetUp();
        connectSession();
        core::Session& s = core::session();
        s.CurrentUserId = QStringLiteral("u1");
        s.CurrentAccountSet = QStringLiteral("A");
        s.CurrentProject = QStringLiteral("P");
        s.UserRole = QStringLiteral("BOSS");
        s.UserDept = QStringLiteral("老板");
        browser::setDesktopOpener([this](const QUrl& u) {
            desktop << u.toString();
            return true;
        });
    }
    void TearDown() override {
        browser::setDesktopOpener({});
        SuiteTest::TearDown();
    }
    QStringList desktop;

    static void tickRow(QTreeWidget* list, int column, const QString& key) {
        QStringList cells(column + 1);
        cells[column] = key;
        (new QTreeWidgetItem(list, cells))->setCheckState(0, Qt::Checked);
    }
    // Store orders the sales desk lists and ticks (its query of today's orders to ship).
    void listDeskOrder(const QString& key) {
        exec(QStringLiteral("server"), QStringLiteral("insert into Class (Classid, ParentID, ClassName, delf) values (289, 0, '产品', 0), "
                                                      "(12, 289, '女装', 0)"));
        exec(QStringLiteral("server"),
             QStringLiteral("insert into xinyu (id_key, ischild, worktype, atype, atype2, zhangtao, xiangmu, taobaodanhao, pname, SC, "
                            "okmoney, more1, addtime) values ('%1', 0, '今天要发货的客户', '门店客户', '可发货', 'A', 'P', 'N1', 'nick', "
                            "'SC12', 0, 0, '%2')")
                 .arg(key, QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd 10:00:00"))));
        auto& d = ui::form<sales_desk::cx2>();
        d.dx1->setEditText(QStringLiteral("今天要发货的客户"));
        d.dx->setEditText(QStringLiteral("女装 (SC12)"));
        d.da1->setDate(QDate::currentDate());
        d.da2->setDate(QDate::currentDate());
        d.Command38->click();
        auto* list = qobject_cast<QTreeWidget*>(ui::windowControl(QStringLiteral("cg_wg"), QStringLiteral("ListView1"), ui::CallMode::LoadHidden));
        ASSERT_NE(list, nullptr);
        for (int i = 0; i < list->topLevelItemCount(); ++i) list->topLevelItem(i)->setCheckState(0, Qt::Checked);
    }
};

TEST_F(RefusedPages, every_caller_tells_the_refused_address_once_and_writes_nothing) {
    struct Case {
        const char* name;
        std::function<void()> prepare;   // session values, windows loaded, rows ticked
        std::function<void()> act;       // the click
        QString says;                    // a part of the one message
        std::function<void()> after = {};
    };
    core::Session& s = core::session();
    auto siteBase = [&s](const char* base) {
        s.SiteBaseUrl = QString::fromUtf8(base);
        s.SiteHost = s.SiteBaseUrl;   // what the sign-in keeps of an address with another scheme
    };
    auto consoleTicked = [] {
        shop_dian& w = ui::form<shop_dian>();
        w.ListView1->clear();
        tickRow(w.ListView1, 1, QStringLiteral("7"));
    };
    auto listTicked = [] {
        auto* list = qobject_cast<QTreeWidget*>(ui::windowControl(QStringLiteral("cg_wg"), QStringLiteral("ListView1"), ui::CallMode::LoadHidden));
        ASSERT_NE(list, nullptr);
        list->clear();
        tickRow(list, 1, QStringLiteral("12"));
    };
    auto deskTicked = [this](const char* remai) {
        return [this, remai] {
            if (!ui::formLoaded<sales_desk::cx2>()) listDeskOrder(QStringLiteral("101"));
            core::session().SiteRemai = QString::fromUtf8(remai);
        };
    };
    kehugl* customers = nullptr;
    const QString serverSetting = core::serverSite().setting;
    const QString accountSetSetting = core::accountSetSite().setting;
    const QString remaiSetting = core::remaiSite().setting;
    const Case cases[] = {
        // the order console's page buttons and its further pages on the site address of the account set
        {"报货", [&] { siteBase("ftp://x/"); consoleTicked(); }, [] { ui::form<shop_dian>().Command10->click(); },
         QStringLiteral("“ftp://x//softbaohuo.asp?fktype=")},
        {"原网页", [&] { siteBase("file:///etc"); consoleTicked(); }, [] { ui::form<shop_dian>().Command2->click(); },
         QStringLiteral("“file:///etc/ztsystem/Purchase/soft_fk1.asp?")},
        {"新网页", [&] { siteBase(""); consoleTicked(); }, [] { ui::form<shop_dian>().Command3->click(); },
         kRefusedNoSite + accountSetSetting + QStringLiteral("），无法打开网页：/ztsystem/Purchase/soft_fk2.asp?")},
        {"导出账单", [&] { siteBase("ftp://x/"); listTicked(); }, [] { ui::form<cgother>().Command3->click(); },
         QStringLiteral("“ftp://x//ztsystem/Purchase/soft_fk68.asp?")},
        {"导出手机号", [&] { siteBase("file:///etc"); listTicked(); }, [] { ui::form<cgother>().dfdj->click(); },
         QStringLiteral("“file:///etc/ztsystem/Purchase/soft_fk8.asp?")},
        {"按省份统计", [&] { s.ServerHost.clear(); listTicked(); }, [] { ui::form<cgother>().Command1->click(); },
         kRefusedNoSite + serverSetting},
        // the sales desk's pages on the outer site address: the saved list is not written either
        {"Command5 空", deskTicked(""), [] { ui::form<sales_desk::cx2>().Command5->click(); }, kRefusedNoSite + remaiSetting},
        {"Command5 无协议", deskTicked("www.example.com"), [] { ui::form<sales_desk::cx2>().Command5->click(); },
         QStringLiteral("“www.example.com/Purchase/soft_html.asp?") },
        {"Command5 ftp", deskTicked("ftp://127.0.0.1/"), [] { ui::form<sales_desk::cx2>().Command5->click(); },
         QStringLiteral("“ftp://127.0.0.1//Purchase/soft_html.asp?")},
        {"wrpl 空", deskTicked(""), [] { ui::form<sales_desk::cx2>().wrpl->click(); }, kRefusedNoSite + remaiSetting},
        {"wrpl 无协议", deskTicked("www.example.com"), [] { ui::form<sales_desk::cx2>().wrpl->click(); },
         QStringLiteral("“www.example.com/Sales/make_html.asp?")},
        {"wrpl ftp", deskTicked("ftp://127.0.0.1/"), [] { ui::form<sales_desk::cx2>().wrpl->click(); },
         QStringLiteral("“ftp://127.0.0.1//Sales/make_html.asp?")},
        // the customers' phone export keeps its ticks for another try
        {"导出电话",
         [&] {
             siteBase("");
             customers = &ui::form<kehugl>();
             tickRow(customers->ListView1, 1, QStringLiteral("12"));
             customers->Check1->setChecked(true);
         },
         [&] { customers->Command11->click(); }, kRefusedNoSite + accountSetSetting,
         [&] { EXPECT_TRUE(customers->Check1->isChecked()); }},
        // pages on installation settings and on the main server
        {"信息采集", [] { core::settings().setValue(QStringLiteral("web/info_gather_site"), QString()); ui::form<sync_tools::xxjs>(); },
         [] { ui::form<sync_tools::xxjs>().Command3->click(); }, kRefusedNoSite + QStringLiteral("安装设置 web/info_gather_site")},
        {"搜索引擎", [] { core::settings().setValue(QStringLiteral("web/search_engine"), QStringLiteral("file:///etc/passwd"));
                          ui::form<shell::Form1>().Timer1->stop(); },
         [] { QTest::mouseClick(ui::form<shell::Form1>().Command[13], Qt::LeftButton); },
         QStringLiteral("“file:///etc/passwd") + kRefusedNotWeb + QStringLiteral("\n请检查设置：安装设置 web/search_engine")},
        {"财务报表", [&] { s.ServerHost.clear(); ui::form<ledger::cwjsxertb>(); }, [] { ui::form<ledger::cwjsxertb>().Command5_Click(); },
         kRefusedNoSite + serverSetting},
        // the photo upload names no picture for a page that does not open
        {"本地上传",
         [&] {
             s.SiteKeywords.clear();
             ui::form<media::photoadd>().Command3->click();   // 上图: the upload's buttons open
         },
         [] { ui::form<media::photoadd>().Command2->click(); }, kRefusedNoSite + core::keywordsSite().setting,
         [] { EXPECT_EQ(ui::form<media::photoadd>().mypicurl->text(), QStringLiteral("上图")); }},
        {"公司主页", [] { core::settings().setValue(QStringLiteral("messenger/company_home"), QStringLiteral("javascript:alert(1)")); },
         [] { messenger::CompanyPages().companyPage(QStringLiteral("messenger/company_home")); },
         QStringLiteral("“javascript:alert(1)?corvaneuser=")},
        {"老板页", [&] { s.SiteKeywords = QStringLiteral("ftp://x"); }, [] { messenger::CompanyPages().Image10_Click(); },
         QStringLiteral("“ftp://x/boss/")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        QStringList writes;
        onStatement([&writes](const QString& sql) {
            static const QRegularExpression write(QStringLiteral(R"(^\s*(insert|update|delete|merge)\b)"),
                                                  QRegularExpression::CaseInsensitiveOption);
            if (write.match(sql).hasMatch()) writes << sql;
        });
        shown.clear();
        c.act();
        onStatement({});
        ASSERT_EQ(shown.size(), 1u) << messages().join(QStringLiteral(" | "));
        EXPECT_EQ(shown.front().kind, msg::Kind::Warning);
        EXPECT_TRUE(shown.front().text.contains(c.says)) << shown.front().text;
        EXPECT_TRUE(writes.isEmpty()) << writes.join(QStringLiteral(" | "));
        EXPECT_TRUE(desktop.isEmpty()) << desktop.join(QStringLiteral(" | "));
        if (c.after) c.after();
    }
    EXPECT_EQ(count(QStringLiteral("server"), QStringLiteral("select count(*) from ShopList")), 0);
}

// The browser layer's own words: the address and the reason, or the setting to fill in.
TEST_F(RefusedPages, the_refusal_names_the_address_or_the_setting) {
    const browser::Site unset{QStringLiteral("系统设置 › 网址设置 › 网站管理外"), QStringLiteral("  ")};
    const browser::Site set{QStringLiteral("系统设置 › 网址设置 › 网站管理外"), QStringLiteral("ftp://x")};
    EXPECT_EQ(browser::refusal(QStringLiteral("/Purchase/a.asp?x=1"), unset),
              QStringLiteral("没有设置网站地址（系统设置 › 网址设置 › 网站管理外），无法打开网页：/Purchase/a.asp?x=1"));
    EXPECT_EQ(browser::refusal(QStringLiteral("ftp://x/Purchase/a.asp"), set),
              QStringLiteral("“ftp://x/Purchase/a.asp”不是 http 或 https 网址，无法打开。\n请检查设置：系统设置 › 网址设置 › 网站管理外"));
    EXPECT_EQ(browser::refusal(QStringLiteral(" file:///etc/passwd ")), QStringLiteral("“file:///etc/passwd”不是 http 或 https 网址，无法打开。"));
    EXPECT_EQ(browser::refusal(QString()), QStringLiteral("没有网址，无法打开网页。"));
    EXPECT_EQ(browser::refusal(QStringLiteral("HTTPS://x/a.asp"), set), QString());
    // a check before an action tells the same refusal, and opens nothing
    EXPECT_FALSE(browser::checkExternal(QStringLiteral("http:///a.asp")));
    EXPECT_TRUE(browser::checkExternal(QStringLiteral("http://x/a.asp")));
    EXPECT_EQ(messages(), QStringList{QStringLiteral("“http:///a.asp”不是 http 或 https 网址，无法打开。")});
    EXPECT_TRUE(desktop.isEmpty());
}

} // namespace

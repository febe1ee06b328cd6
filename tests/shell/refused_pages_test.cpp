// Pages the windows open, in the desktop's browser or their own: with an address
// that is refused the user is told once which address (or which setting) and why,
// the desktop gets nothing, and nothing is written for the page; a page built on
// a setting takes its base from one gate.
#include "core/page_urls.h"
#include "core/startup/login1.h"
#include "core/startup/startup.h"
#include "core/settings.h"
#include "core/ui/calls.h"
#include "core/ui/form.h"
#include "ledger/cwjsxertb.h"
#include "media/photos.h"
#include "notebooks/diary/articles.h"
#include "orders/order_window/showxy.h"
#include "orders/order_window/showxychren.h"
#include "orders/order_window/shxqing.h"
#include "messenger/brivelle_tabs.h"
#include "orders/console/cgother.h"
#include "orders/console/shop_dian.h"
#include "orders/customers/kehugl.h"
#include "platform/browser/browser.h"
#include "shell/launch_panels.h"
#include "shell/web_shells.h"
#include "stock/bill_form.h"
#include "store_orders/sales_desk/cx2.h"
#include "support/suite_test.h"
#include "sync_tools/xxjs.h"
#include "titles/ranking.h"

#include <QLabel>
#include <QRegularExpression>
#include <QTest>
#include <QTreeWidget>

namespace {

using shell::baohuo;
using shell::kelvo;
using shell::otheragj;
using shell::zhaodan;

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
            desktop << u.toString(QUrl::FullyEncoded);
            return desktopOpens;
        });
    }
    void TearDown() override {
        browser::setDesktopOpener({});
        SuiteTest::TearDown();
    }
    QStringList desktop;
    bool desktopOpens = true;   // false: a desktop without a browser, which opens nothing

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
    auto deskTicked = [this](const char* remai) {
        return [this, remai] {
            if (!ui::formLoaded<sales_desk::cx2>()) listDeskOrder(QStringLiteral("101"));
            core::session().SiteRemai = QString::fromUtf8(remai);
        };
    };
    const QString remaiSetting = core::remaiSite().setting;
    const Case cases[] = {
        // the sales desk's pages on the outer site address: the saved list is not written either
        {"Command5 空", deskTicked(""), [] { ui::form<sales_desk::cx2>().Command5->click(); }, kRefusedNoSite + remaiSetting},
        {"Command5 ftp", deskTicked("ftp://127.0.0.1/"), [] { ui::form<sales_desk::cx2>().Command5->click(); },
         QStringLiteral("网站地址“ftp://127.0.0.1/”不是 http 或 https 网址，无法打开网页。\n请检查设置：") + remaiSetting},
        {"wrpl 空", deskTicked(""), [] { ui::form<sales_desk::cx2>().wrpl->click(); }, kRefusedNoSite + remaiSetting},
        {"wrpl ftp", deskTicked("ftp://127.0.0.1/"), [] { ui::form<sales_desk::cx2>().wrpl->click(); },
         QStringLiteral("网站地址“ftp://127.0.0.1/”不是 http 或 https 网址，无法打开网页。\n请检查设置：") + remaiSetting},
        // pages on installation settings and on the main server
        {"信息采集", [] { core::settings().setValue(QStringLiteral("web/info_gather_site"), QString()); ui::form<sync_tools::xxjs>(); },
         [] { ui::form<sync_tools::xxjs>().Command3->click(); }, kRefusedNoSite + QStringLiteral("安装设置 web/info_gather_site")},
        {"搜索引擎", [] { core::settings().setValue(QStringLiteral("web/search_engine"), QStringLiteral("file:///etc/passwd"));
                          ui::form<shell::Form1>().Timer1->stop(); },
         [] { QTest::mouseClick(ui::form<shell::Form1>().Command[13], Qt::LeftButton); },
         QStringLiteral("“file:///etc/passwd") + kRefusedNotWeb + QStringLiteral("\n请检查设置：安装设置 web/search_engine")},
        // the sign-in's download page is a page of its own: the setting is named
        {"官网下载",
         [] {
             core::settings().setValue(QStringLiteral("signin/download_page"), QStringLiteral("ftp://x/setup.exe"));
             ui::form<login1>().serverip->setEditText(QStringLiteral("1.2.3.4"));
         },
         [] { ui::form<login1>().Label1_Click(); },
         QStringLiteral("“ftp://x/setup.exe") + kRefusedNotWeb + QStringLiteral("\n请检查设置：安装设置 signin/download_page")},
        // the photo upload names no picture for a page that does not open
        {"本地上传",
         [&] {
             s.SiteKeywords.clear();
             ui::form<media::photoadd>().Command3->click();   // 上图: the upload's buttons open
         },
         [] { ui::form<media::photoadd>().Command2->click(); }, kRefusedNoSite + core::keywordsSite().setting,
         [] { EXPECT_EQ(ui::form<media::photoadd>().mypicurl->text(), QStringLiteral("上图")); }},
        // the viewer's large picture with no picture site names the site, not a half-built address
        {"原图",
         [&] {
             s.SiteKeywords.clear();
             exec(QStringLiteral("server"), QStringLiteral("insert into Product (ptype, BigClassName, DefaultPicUrl, title, username, userid, UpdateTime) "
                                                           "values ('图片', '旅行', 'a.jpg', 't', 'u1', 'u1', '2026-01-01 10:00:00')"));
             ui::form<media::myphoto>();
             shown.clear();
         },
         [] { ui::form<media::myphoto>().ImgOrig_Click(); },
         QStringLiteral("没有设置网站地址（") + core::keywordsSite().setting + QStringLiteral("），无法打开网页。")},
        // a refused address is quoted as the user reads it: its query decoded
        {"公司主页", [] { core::settings().setValue(QStringLiteral("messenger/company_home"), QStringLiteral("javascript:alert(1)")); },
         [] { messenger::CompanyPages().companyPage(QStringLiteral("messenger/company_home")); },
         QStringLiteral("“javascript:alert(1)?corvaneuser=A&shjianame=u1&xiangmu=P”")},
        {"老板页", [&] { s.SiteKeywords = QStringLiteral("ftp://x"); }, [] { messenger::CompanyPages().Image10_Click(); },
         QStringLiteral("网站地址“ftp://x”不是 http 或 https 网址，无法打开网页。\n请检查设置：") + core::keywordsSite().setting},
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
    // a bare host is a site: its page opens on http
    desktop.clear();
    core::session().SiteRemai = QStringLiteral("www.example.com");
    ui::form<sales_desk::cx2>().wrpl->click();
    ASSERT_EQ(desktop.size(), 1);
    EXPECT_TRUE(desktop.front().startsWith(QStringLiteral("http://www.example.com/Sales/make_html.asp?corvaneuser=A&xiangmu=P&isadd="))) << desktop.front().toStdString();
}

// Every page built on a site setting, over the forms a setting takes: the page
// on the setting's base (its scheme kept, none meaning http, no trailing "/",
// the page's own port only where the setting names none), or, for a setting
// that is no site, one warning naming the setting and nothing handed to the
// desktop or loaded into the window's browser.
TEST_F(RefusedPages, every_page_on_a_setting_takes_its_base_from_one_gate) {
    core::Session& s = core::session();
    s.WebUserName = QStringLiteral("w1");
    s.IsNetServer = 0;
    s.LedgerCreditKind = QStringLiteral("3");
    s.LedgerRecordId = QStringLiteral("9");
    s.EditTradeId = QStringLiteral("20");
    s.PickedRecordId = 5;
    // the account set's site as the sign-in keeps it: the address, and the host taken from it
    auto accountSet = [&s](const QString& v) {
        s.SiteBaseUrl = v;
        s.SiteHost = core::startup::withoutHttp(v);
    };
    auto server = [&s](const QString& v) { s.ServerHost = v; };
    auto installation = [](const char* key) {
        return [key](const QString& v) { core::settings().setValue(QString::fromLatin1(key), v); };
    };
    const QString accountSetSetting = core::accountSetSite().setting;
    const QString serverSetting = core::serverSite().setting;
    const QString fk = QStringLiteral("?fktype=%C9%FA%B3%C9%CD%F8%D2%B3&zhangtao=A&xiangmu=P&isadd=1&delid=");
    // the session's query of the order-flow pages, naming `user`
    auto flow = [](const QString& user) -> QString {
        return QStringLiteral("utypen=&isnet=0&zhangtao=A&xiangmu=P&username=") + user +
               QStringLiteral("&UserId=u1&utype=&guan=&bumen=%C0%CF%B0%E5&cp=1");
    };
    auto tickedList = [] {
        auto* list = qobject_cast<QTreeWidget*>(ui::windowControl(QStringLiteral("cg_wg"), QStringLiteral("ListView1"), ui::CallMode::LoadHidden));
        ASSERT_NE(list, nullptr);
        list->clear();
        tickRow(list, 1, QStringLiteral("12"));
    };
    exec(QStringLiteral("shop"), QStringLiteral("insert into G_Trade_TradeList (TradeID, TradeNO2, TradeNick, shopid, RegTime, TradeStatus, ptype) "
                                                "values (20, 'N20', 'nick20', 1, '2013-05-03 10:20:30', 11, '正常')"));
    kehugl* customers = nullptr;

    struct Builder {
        const char* name;
        QString setting;                           // as the warning names it
        std::function<void(const QString&)> set;   // where the program reads the setting
        std::function<void()> act;
        QString rest;                              // the page after its base, written out
        int port = 0;                              // the page's own port
        std::function<browser::WebView*()> view = {};   // the window's own browser; none: the desktop
        std::function<void()> prepare = {};        // before the setting is put in
        std::function<void(bool opened)> after = {};
    };
    const Builder builders[] = {
        // the order window's sheet pages on the account set's site; the after-sales twin's on the main server
        {"showxy 原网页", accountSetSetting, accountSet,
         [] {
             core::session().OrderTradeId = QStringLiteral("20");
             ui::form<showxy>().id_key->setText(QStringLiteral("20"));
             ui::form<showxy>().Command2->click();
         },
         QStringLiteral("/ztsystem/Purchase/soft_fk1.asp") + fk + QStringLiteral("20")},
        {"showxy 新网页", accountSetSetting, accountSet,
         [] {
             core::session().OrderTradeId = QStringLiteral("20");
             ui::form<showxy>().id_key->setText(QStringLiteral("20"));
             ui::form<showxy>().Command3->click();
         },
         QStringLiteral("/ztsystem/Purchase/soft_fk2.asp") + fk + QStringLiteral("20")},
        {"showxychren 原网页", serverSetting, server,
         [] {
             core::session().AfterSalesTradeId = QStringLiteral("20");
             ui::form<showxychren>().id_key->setText(QStringLiteral("20"));
             ui::form<showxychren>().Command2->click();
         },
         QStringLiteral("/admin/Purchase/soft_fk1.asp") + fk + QStringLiteral("20")},
        // the order console's pages
        {"报货", accountSetSetting, accountSet,
         [] {
             shop_dian& w = ui::form<shop_dian>();
             w.ListView1->clear();
             tickRow(w.ListView1, 1, QStringLiteral("7"));
             w.Command10->click();
         },
         QStringLiteral("/softbaohuo.asp") + fk + QStringLiteral("7"), 0, {}, [] { ui::form<shop_dian>(); }},
        {"原网页", accountSetSetting, accountSet,
         [] {
             shop_dian& w = ui::form<shop_dian>();
             w.ListView1->clear();
             tickRow(w.ListView1, 1, QStringLiteral("7"));
             w.Command2->click();
         },
         QStringLiteral("/ztsystem/Purchase/soft_fk1.asp") + fk + QStringLiteral("7"), 0, {}, [] { ui::form<shop_dian>(); }},
        {"新网页", accountSetSetting, accountSet,
         [] {
             shop_dian& w = ui::form<shop_dian>();
             w.ListView1->clear();
             tickRow(w.ListView1, 1, QStringLiteral("7"));
             w.Command3->click();
         },
         QStringLiteral("/ztsystem/Purchase/soft_fk2.asp") + fk + QStringLiteral("7"), 0, {}, [] { ui::form<shop_dian>(); }},
        {"导出账单", accountSetSetting, accountSet, [&] { tickedList(); ui::form<cgother>().Command3->click(); },
         QStringLiteral("/ztsystem/Purchase/soft_fk68.asp") + fk + QStringLiteral("12")},
        {"导出手机号", accountSetSetting, accountSet, [&] { tickedList(); ui::form<cgother>().dfdj->click(); },
         QStringLiteral("/ztsystem/Purchase/soft_fk8.asp") + fk + QStringLiteral("12")},
        // off the net server the main server's pages answer on 8086, unless the setting names a port
        {"按省份统计", serverSetting, server, [&] { tickedList(); ui::form<cgother>().Command1->click(); },
         QStringLiteral("/admin/Purchase/soft_fk6.asp") + fk + QStringLiteral("12"), 8086},
        // the customers' phone export clears its ticks only when the page opens
        {"导出电话", accountSetSetting, accountSet,
         [&] {
             customers = &ui::form<kehugl>();
             tickRow(customers->ListView1, 1, QStringLiteral("12"));
             customers->Check1->setChecked(true);
             customers->Command11->click();
         },
         QStringLiteral("/admin/Purchase/soft_fk9.asp") + fk + QStringLiteral("12"), 0, {}, {},
         [&](bool opened) { EXPECT_EQ(customers->Check1->isChecked(), !opened); }},
        {"二次汇总WEB方式 查看", serverSetting, server,
         [] {
             auto& w = ui::form<stock::cg_add>();
             w.TradeID4->setText(QStringLiteral("42"));
             w.Command3->click();
         },
         QStringLiteral("/admin/Purchase/hz.asp?TradeID=42&zhangtao=A")},
        {"财务报表", serverSetting, server, [] { ui::form<ledger::cwjsxertb>().Command5_Click(); },
         QStringLiteral("/admin/Purchase/soft_fk3.asp?yue=1&zfk=1&zhangtao=A&xiangmu=P&Credit=3&pid=9")},
        {"web网页", QStringLiteral("安装设置 notebooks/note_site_host"), installation("notebooks/note_site_host"),
         [] {
             ui::windowOpener(QStringLiteral("cloud2"))();
             core::session().PickedRecordId = 5;
             ui::form<notebooks::cloud2>().Command4->click();
         },
         QStringLiteral("//website/article.asp?iyie_5")},
        {"商城搜索", QStringLiteral("安装设置 market/mall_search_host"), installation("market/mall_search_host"),
         [] {
             auto& w = ui::form<titles::bbtgpm>();
             w.Text1->setText(QStringLiteral("裙"));
             w.Command3->click();
         },
         QStringLiteral("/search_product.htm?q=%C8%B9&user_action=initiative&at_topsearch=1&sort=st&type=p&cat=&style=&xl=ttt_1&from=xl_1_suggest")},
        // pages in the windows' own browsers
        {"售后详情", accountSetSetting, accountSet, [] { ui::form<shxqing>(); },
         QStringLiteral("/admin/tuixq.asp?cp=1&userid=u1&zhangtao=A&bumen=%C0%CF%B0%E5&id=20"), 0,
         [] { return ui::form<shxqing>().WebBrowser1; }},
        {"找单", accountSetSetting, accountSet, [] { ui::form<zhaodan>(); }, QStringLiteral("/zhaodan.asp?") + flow(QStringLiteral("w1")), 0,
         [] { return ui::form<zhaodan>().WebBrowser1; }},
        {"报货系统", accountSetSetting, accountSet, [] { ui::form<baohuo>(); }, QStringLiteral("/baohuo.asp?") + flow(QStringLiteral("u1")), 0,
         [] { return ui::form<baohuo>().WebBrowser1; }},
        {"其他工具", serverSetting, server, [] { ui::form<otheragj>(); }, QStringLiteral("/yhq.asp?") + flow(QStringLiteral("w1")), 0,
         [] { return ui::form<otheragj>().WebBrowser1; }},
        // the panel loads on a good server; the click switches to the server's administration
        {"版本切换", serverSetting, server, [] { ui::form<kelvo>().gongd1->click(); },
         QStringLiteral("/admin/index.asp?ztserveriisurl=127.0.0.1%3A9&isweb=0&ver=2&") + flow(QStringLiteral("w1")) +
             QStringLiteral("&httpsiisurl=127.0.0.1%3A9&httpziisurl="),
         0,
         [] { return ui::form<kelvo>().WebBrowser1; },
         [&s] {
             s.ServerHost = QStringLiteral("127.0.0.1:9");
             kelvo& p = ui::form<kelvo>();
             p.Timer1->stop();
             if (p.Timer2) p.Timer2->stop();
             p.qh->setText(QStringLiteral("0"));
         }},
    };

    // a setting as the user may type it, and the base its pages get (none: refused, for `why`)
    struct Form { const char* value; const char* base; bool hasPort; const char* why = "不是 http 或 https 网址"; };
    const Form forms[] = {
        {"127.0.0.1:8089", "http://127.0.0.1:8089", true},
        {"shop.example", "http://shop.example", false},
        {" http://shop.example ", "http://shop.example", false},
        {"https://shop.example/", "https://shop.example", false},
        {"HTTPS://shop.example:4443/", "https://shop.example:4443", true},
        {"www.example.com", "http://www.example.com", false},
        {"ftp://x/", nullptr, false},
        {"file:///etc", nullptr, false},
        {"javascript:alert(1)", nullptr, false},
        {"http://", nullptr, false, "没有主机名"},
        {"shop.example:0", nullptr, false, "端口超出范围（1-65535）"},
        {"", nullptr, false},
    };
    for (const Builder& b : builders) {
        for (const Form& f : forms) {
            SCOPED_TRACE(std::string(b.name) + " × \"" + f.value + "\"");
            ui::unloadAllForms();
            s.SiteBaseUrl = s.SiteHost = s.ServerHost = QStringLiteral("127.0.0.1:9");
            if (b.prepare) b.prepare();
            const QString value = QString::fromUtf8(f.value);
            b.set(value);
            // a window loaded before the setting changed keeps what it loaded then
            const QString before = b.prepare && b.view ? b.view()->requested() : QString();
            shown.clear();
            desktop.clear();
            b.act();
            browser::WebView* view = b.view ? b.view() : nullptr;
            QStringList loaded;
            if (view && view->requested() != before) loaded << view->requested();
            const QStringList& went = view ? loaded : desktop;
            if (f.base) {
                const QString want = QString::fromUtf8(f.base) + (b.port && !f.hasPort ? QStringLiteral(":%1").arg(b.port) : QString()) + b.rest;
                EXPECT_TRUE(shown.empty()) << messages().join(QStringLiteral(" | ")).toStdString();
                EXPECT_EQ(went.join(QStringLiteral(" | ")).toStdString(), want.toStdString());
                if (view) {
                    EXPECT_TRUE(desktop.isEmpty()) << desktop.join(QStringLiteral(" | ")).toStdString();
                }
            } else {
                const QString says = value.isEmpty()
                                         ? QString(QStringLiteral("没有设置网站地址（") + b.setting + QStringLiteral("），无法打开网页。"))
                                         : QString(QStringLiteral("网站地址“") + value.trimmed() + QStringLiteral("”") + QString::fromUtf8(f.why) +
                                                   QStringLiteral("，无法打开网页。\n请检查设置：") + b.setting);
                ASSERT_EQ(shown.size(), 1u) << messages().join(QStringLiteral(" | ")).toStdString();
                EXPECT_EQ(shown.front().kind, msg::Kind::Warning);
                EXPECT_EQ(shown.front().text.toStdString(), says.toStdString());
                EXPECT_TRUE(went.isEmpty()) << went.join(QStringLiteral(" | ")).toStdString();
                EXPECT_TRUE(desktop.isEmpty()) << desktop.join(QStringLiteral(" | ")).toStdString();
            }
            if (b.after) b.after(f.base != nullptr);
        }
    }
}

// The browser layer's own words: the address as the user reads it and the reason,
// or the setting to fill in.
TEST_F(RefusedPages, the_refusal_names_the_address_or_the_setting) {
    const browser::Site unset{QStringLiteral("系统设置 › 网址设置 › 网站管理外"), QStringLiteral("  ")};
    const browser::Site set{QStringLiteral("系统设置 › 网址设置 › 网站管理外"), QStringLiteral("ftp://x")};
    EXPECT_EQ(browser::refusal(QStringLiteral("/Purchase/a.asp?x=1"), unset),
              QStringLiteral("没有设置网站地址（系统设置 › 网址设置 › 网站管理外），无法打开网页。"));
    EXPECT_EQ(browser::refusal(QStringLiteral("ftp://x/Purchase/a.asp"), set),
              QStringLiteral("“ftp://x/Purchase/a.asp”不是 http 或 https 网址，无法打开。\n请检查设置：系统设置 › 网址设置 › 网站管理外"));
    EXPECT_EQ(browser::refusal(QStringLiteral(" file:///etc/passwd ")), QStringLiteral("“file:///etc/passwd”不是 http 或 https 网址，无法打开。"));
    // query values are the %XX of their code-page-936 bytes: shown as typed
    EXPECT_EQ(browser::refusal(QStringLiteral("ftp://x/soft_fk1.asp?fktype=%C9%FA%B3%C9%CD%F8%D2%B3&zhangtao=a%26b&id=%20")),
              QStringLiteral("“ftp://x/soft_fk1.asp?fktype=生成网页&zhangtao=a&b&id= ”不是 http 或 https 网址，无法打开。"));
    EXPECT_EQ(browser::refusal(QString()), QStringLiteral("没有网址，无法打开网页。"));
    EXPECT_EQ(browser::refusal(QStringLiteral("HTTPS://x/a.asp"), set), QString());
    // a check before an action tells the same refusal, and opens nothing
    EXPECT_FALSE(browser::checkExternal(QStringLiteral("http:///a.asp")));
    EXPECT_TRUE(browser::checkExternal(QStringLiteral("http://x/a.asp")));
    EXPECT_EQ(messages(), QStringList{QStringLiteral("“http:///a.asp”没有主机名，无法打开。")});
    EXPECT_TRUE(desktop.isEmpty());
}

// A setting that is no site is told its real reason, by the gate and by a page
// built on it; a whole address the same where the reason applies to a page
// (which may carry a query).
TEST_F(RefusedPages, a_refusal_gives_its_real_reason) {
    const QString notWeb = QStringLiteral("不是 http 或 https 网址"), noHost = QStringLiteral("没有主机名"),
                  user = QStringLiteral("含有用户名或密码"), query = QStringLiteral("含有查询或片段（?、#）"),
                  range = QStringLiteral("端口超出范围（1-65535）");
    struct Setting { const char* value; QString why; };
    const Setting settings[] = {
        {"http://", noHost},
        {" https:// ", noHost},
        {"http:x", noHost},
        {":8089/shop", noHost},
        {"http://u:p@s.example", user},
        {"u@s.example:81", user},
        {"s.example/?a=1", query},
        {"s.example:81?a=1", query},
        {"https://s.example/shop#top", query},
        {"s.example:99999", range},
        {"shop.example:0", range},
        {"http://s.example:65536/", range},
        {"http://s.example:8o/", QStringLiteral("端口无效")},
        {"shop example", QStringLiteral("含有空格")},
        {"http://-x", QStringLiteral("主机名无效")},
        {"ftp://x/", notWeb},
        {"javascript:alert(1)", notWeb},
        {"host:port", notWeb},
    };
    const QString remai = core::remaiSite().setting;
    listDeskOrder(QStringLiteral("101"));
    for (const Setting& c : settings) {
        SCOPED_TRACE(c.value);
        const QString value = QString::fromUtf8(c.value);
        const QString says = QStringLiteral("网站地址“") + value.trimmed() + QStringLiteral("”") + c.why + QStringLiteral("，无法打开网页。\n请检查设置：") + remai;
        EXPECT_FALSE(browser::siteBaseOf(value));
        EXPECT_EQ(browser::siteRefusal({remai, value}), says);
        // a page built on it: the same words, once, and nothing opened
        core::session().SiteRemai = value;
        shown.clear();
        ui::form<sales_desk::cx2>().wrpl->click();
        EXPECT_EQ(messages(), QStringList{says});
        EXPECT_TRUE(desktop.isEmpty()) << desktop.join(QStringLiteral(" | "));
    }
    // the ends of the port range are ports
    EXPECT_EQ(browser::siteBaseOf(QStringLiteral("shop.example:65535")), QStringLiteral("http://shop.example:65535"));
    EXPECT_EQ(browser::siteBaseOf(QStringLiteral("https://shop.example:1/")), QStringLiteral("https://shop.example:1"));

    struct Whole { const char* address; QString why; };   // why: empty when it opens
    const Whole wholes[] = {
        {"http://", noHost},
        {"https:///a.asp?x=1", noHost},
        {"http://x:0/a.asp", range},
        {"http://x:70000/a.asp?q=1", range},
        {"www.example.com/a.asp", notWeb},
        {"mailto:a@x", notWeb},
        {"http://x:65535/a.asp?q=1#top", QString()},
    };
    browser::WebView view;
    for (const Whole& c : wholes) {
        SCOPED_TRACE(c.address);
        const QString address = QString::fromLatin1(c.address);
        shown.clear();
        desktop.clear();
        EXPECT_EQ(browser::openExternal(address), c.why.isEmpty());
        if (c.why.isEmpty()) {
            EXPECT_TRUE(shown.empty()) << messages().join(QStringLiteral(" | "));
            EXPECT_EQ(desktop, QStringList{address});
            continue;
        }
        EXPECT_EQ(messages(), QStringList{QStringLiteral("“") + address + QStringLiteral("”") + c.why + QStringLiteral("，无法打开。")});
        EXPECT_TRUE(desktop.isEmpty());
        // the same reason where a page's setting is named, in a window's own browser too
        EXPECT_EQ(browser::refusal(address, {QStringLiteral("设置甲"), QStringLiteral("x")}),
                  QStringLiteral("“") + address + QStringLiteral("”") + c.why + QStringLiteral("，无法打开。\n请检查设置：设置甲"));
        shown.clear();
        EXPECT_FALSE(view.Navigate(address));
        EXPECT_EQ(messages(), QStringList{QStringLiteral("“") + address + QStringLiteral("”") + c.why + QStringLiteral("，无法打开。")});
    }
    EXPECT_EQ(browser::ftpRefusal(QStringLiteral("ftp:///pub")), QStringLiteral("“ftp:///pub”没有主机名，无法打开。"));
}

// A desktop without a browser opens nothing: the user is told which page, once,
// the call answers false, and what a caller does only for an opened page is not done.
TEST_F(RefusedPages, a_page_the_desktop_does_not_open_is_told_once) {
    desktopOpens = false;
    const QString noBrowser = QStringLiteral("”桌面没有可用的网页浏览器，无法打开网页。");
    EXPECT_FALSE(browser::openExternal(QStringLiteral("http://x/a.asp?k=%C9%FA%B3%C9")));
    EXPECT_EQ(messages(), QStringList{QStringLiteral("“http://x/a.asp?k=生成") + noBrowser});
    shown.clear();
    EXPECT_FALSE(browser::openFtp(QStringLiteral("ftp://x/pub")));
    EXPECT_EQ(messages(), QStringList{QStringLiteral("“ftp://x/pub”桌面没有能打开 ftp 网址的程序，无法打开。")});
    shown.clear();
    {
        browser::WebView view;   // an ftp folder asked of a window's browser goes the desktop's way
        EXPECT_FALSE(view.Navigate(QStringLiteral("ftp://x/pub")));
        EXPECT_EQ(messages(), QStringList{QStringLiteral("“ftp://x/pub”桌面没有能打开 ftp 网址的程序，无法打开。")});
    }

    core::Session& s = core::session();
    s.SiteBaseUrl = QStringLiteral("http://127.0.0.1:9");
    s.SiteHost = QStringLiteral("127.0.0.1:9");
    kehugl* customers = nullptr;
    struct Caller { const char* name; std::function<void()> act; QString page; std::function<void()> after = {}; };
    const Caller callers[] = {
        {"官网下载",
         [] {
             core::settings().setValue(QStringLiteral("signin/download_page"), QStringLiteral("http://dl.example/setup.exe"));
             ui::form<login1>().serverip->setEditText(QStringLiteral("1.2.3.4"));
             ui::form<login1>().Label1_Click();
         },
         QStringLiteral("http://dl.example/setup.exe")},
        {"原网页",
         [] {
             core::session().OrderTradeId = QStringLiteral("20");
             ui::form<showxy>().id_key->setText(QStringLiteral("20"));
             ui::form<showxy>().Command2->click();
         },
         QStringLiteral("http://127.0.0.1:9/ztsystem/Purchase/soft_fk1.asp?fktype=生成网页&zhangtao=A&xiangmu=P&isadd=1&delid=20")},
        // the customers' phone export keeps its ticks for another try
        {"导出电话",
         [&] {
             customers = &ui::form<kehugl>();
             tickRow(customers->ListView1, 1, QStringLiteral("12"));
             customers->Check1->setChecked(true);
             customers->Command11->click();
         },
         QStringLiteral("http://127.0.0.1:9/admin/Purchase/soft_fk9.asp?fktype=生成网页&zhangtao=A&xiangmu=P&isadd=1&delid=12"),
         [&] { EXPECT_TRUE(customers->Check1->isChecked()); }},
    };
    for (const Caller& c : callers) {
        SCOPED_TRACE(c.name);
        shown.clear();
        desktop.clear();
        c.act();
        EXPECT_EQ(desktop.size(), 1) << desktop.join(QStringLiteral(" | "));
        ASSERT_EQ(shown.size(), 1u) << messages().join(QStringLiteral(" | "));
        EXPECT_EQ(shown.front().kind, msg::Kind::Warning);
        EXPECT_EQ(shown.front().text, QStringLiteral("“") + c.page + noBrowser);
        if (c.after) c.after();
    }
}

// A window's own browser asked for a refused address says so; it never loads it.
TEST_F(RefusedPages, a_browser_asked_for_a_refused_address_tells_it) {
    browser::WebView view;
    for (const char* a : {"javascript:alert(1)", "file:///etc/passwd"}) {
        shown.clear();
        EXPECT_FALSE(view.Navigate(QString::fromLatin1(a))) << a;
        EXPECT_EQ(messages(), QStringList{QStringLiteral("“") + QString::fromLatin1(a) + kRefusedNotWeb}) << a;
    }
    shown.clear();
    EXPECT_FALSE(view.Navigate(std::optional<QString>()));   // refused by its builder, which told
    EXPECT_TRUE(shown.empty());
    EXPECT_TRUE(desktop.isEmpty());
}

// The gate over generated settings: a host (name, address, "localhost"), with or
// without a port, folder and trailing "/", bare or under each scheme.
TEST(SiteGate, keeps_the_scheme_adds_a_port_only_where_none_is_named_and_refuses_the_rest) {
    const QStringList hosts{QStringLiteral("127.0.0.1"), QStringLiteral("localhost"), QStringLiteral("shop.example"), QStringLiteral("Shop-2.example.com")};
    const QStringList ports{QString(), QStringLiteral("8089"), QStringLiteral("1")};
    const QStringList folders{QString(), QStringLiteral("/shop"), QStringLiteral("/a/b")};
    const QStringList tails{QString(), QStringLiteral("/"), QStringLiteral("//")};
    struct Scheme { const char* written; const char* kept; };   // kept: null when refused
    const Scheme schemes[] = {{"", "http"}, {"http://", "http"}, {"HTTP://", "http"}, {"https://", "https"}, {"Https://", "https"},
                              {"ftp://", nullptr}, {"file://", nullptr}, {"javascript://", nullptr}, {"mailto:", nullptr}, {"ws://", nullptr}};
    int cases = 0;
    for (const Scheme& sc : schemes)
        for (const QString& host : hosts)
            for (const QString& port : ports)
                for (const QString& folder : folders)
                    for (const QString& tail : tails)
                        for (int pagePort : {0, 8086}) {
                            const QString value = QStringLiteral(" ") + QString::fromLatin1(sc.written) + host +
                                                  (port.isEmpty() ? QString() : QLatin1Char(':') + port) + folder + tail + QStringLiteral(" ");
                            const auto base = browser::siteBaseOf(value, pagePort);
                            ++cases;
                            if (!sc.kept) {
                                EXPECT_FALSE(base) << value.toStdString();
                                continue;
                            }
                            const QString named = port.isEmpty() ? (pagePort ? QStringLiteral(":8086") : QString()) : QLatin1Char(':') + port;
                            ASSERT_TRUE(base) << value.toStdString();
                            EXPECT_EQ(*base, QString::fromLatin1(sc.kept) + QStringLiteral("://") + host.toLower() + named + folder)
                                << value.toStdString();
                            // a base is a web address, ends in no "/", and passes the gate unchanged
                            EXPECT_TRUE(browser::isWebAddress(browser::toUrl(*base + QStringLiteral("/a.asp")))) << value.toStdString();
                            EXPECT_FALSE(base->endsWith(QLatin1Char('/')));
                            EXPECT_EQ(browser::siteBaseOf(*base, pagePort), base);
                        }
    EXPECT_GT(cases, 1000);
    EXPECT_EQ(browser::siteBaseOf(QStringLiteral("[::1]:8089/")), QStringLiteral("http://[::1]:8089"));
    EXPECT_EQ(browser::siteBaseOf(QStringLiteral("https://[::1]"), 801), QStringLiteral("https://[::1]:801"));
    // no site at all, or more than a site
    for (const char* v : {"", "   ", "http://", "https:///a", "http:x", "javascript:alert(1)", "file:///etc", "ftp://x/", "http://a b",
                          "http://x/?a=1", "http://x/#top", "http://u:p@x", "host:port", "://x", "127.0.0.1:99999"})
        EXPECT_FALSE(browser::siteBaseOf(QString::fromLatin1(v))) << v;
    // the refusal names the setting and quotes the value as written
    EXPECT_EQ(browser::siteRefusal({QStringLiteral("设置甲"), QStringLiteral(" ftp://x/ ")}),
              QStringLiteral("网站地址“ftp://x/”不是 http 或 https 网址，无法打开网页。\n请检查设置：设置甲"));
    EXPECT_EQ(browser::siteRefusal({QStringLiteral("设置甲"), QString()}), QStringLiteral("没有设置网站地址（设置甲），无法打开网页。"));
    EXPECT_EQ(browser::siteRefusal({QStringLiteral("设置甲"), QStringLiteral("shop.example:81")}), QString());
}

// The reason over generated settings with one or more faults in them: the first
// of another scheme, a user part, no host, a port out of range, a query or
// fragment is the one told; a setting with none is a site.
TEST(SiteGate, tells_the_first_fault_of_a_setting) {
    struct Part { const char* text; const char* fault; };   // fault: null for a sound part
    const Part schemes[] = {{"", nullptr}, {"http://", nullptr}, {"HTTPS://", nullptr}, {"ftp://", "不是 http 或 https 网址"}};
    const Part users[] = {{"", nullptr}, {"u@", "含有用户名或密码"}, {"u:p@", "含有用户名或密码"}};
    const Part hosts[] = {{"shop.example", nullptr}, {"127.0.0.1", nullptr}, {"[::1]", nullptr}, {"", "没有主机名"}};
    const Part ports[] = {{"", nullptr}, {":8089", nullptr}, {":65535", nullptr}, {":0", "端口超出范围（1-65535）"},
                          {":65536", "端口超出范围（1-65535）"}, {":123456", "端口超出范围（1-65535）"}};
    const Part tails[] = {{"", nullptr}, {"/a", nullptr}, {"/a/?q=1", "含有查询或片段（?、#）"}, {"?q", "含有查询或片段（?、#）"},
                          {"#f", "含有查询或片段（?、#）"}};
    int cases = 0;
    for (const Part& sc : schemes)
        for (const Part& u : users)
            for (const Part& h : hosts)
                for (const Part& p : ports)
                    for (const Part& t : tails) {
                        const QString value = QString::fromLatin1(sc.text) + QString::fromLatin1(u.text) + QString::fromLatin1(h.text) +
                                              QString::fromLatin1(p.text) + QString::fromLatin1(t.text);
                        // a bare "user:password@" reads as a scheme of its own
                        const bool ownScheme = !*sc.text && QByteArray(u.text).contains(':');
                        const char* fault = ownScheme ? "不是 http 或 https 网址" : nullptr;
                        for (const Part* part : {&sc, &u, &h, &p, &t})
                            if (!fault) fault = part->fault;
                        if (value.isEmpty()) continue;
                        ++cases;
                        SCOPED_TRACE(value.toStdString());
                        const QString why = browser::siteRefusal({QStringLiteral("设置甲"), value});
                        if (!fault) {
                            EXPECT_EQ(why, QString());
                            EXPECT_TRUE(browser::siteBaseOf(value));
                            continue;
                        }
                        EXPECT_FALSE(browser::siteBaseOf(value));
                        EXPECT_EQ(why, QStringLiteral("网站地址“") + value + QStringLiteral("”") + QString::fromUtf8(fault) +
                                           QStringLiteral("，无法打开网页。\n请检查设置：设置甲"));
                    }
    EXPECT_GT(cases, 1000);
}

} // namespace

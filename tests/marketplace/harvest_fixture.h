// The harvest window against a loopback stand-in for the marketplace and the web
// application: a relay login that sets a session cookie for the right shop and
// password, GBK order pages shown in full only to that cookie, item pages, the page
// copy into shopsetup row 9 (on time, late or never) and the picture save.
#pragma once
#include "core/page_urls.h"
#include "core/session.h"
#include "core/settings.h"
#include "core/ui/form.h"
#include "marketplace/taobao.h"
#include "platform/ado/datagrid.h"
#include "support/http_server.h"
#include "support/suite_test.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringEncoder>
#include <QTest>
#include <QTimer>

// The fixture plays both remote sides on one loopback server, while the database is shared with
// the window under test. SetUp points the session and settings at that server, seeds the shop's
// login row and the mailbox row, then registers the handlers. Tests fill the order and article
// tables, add heads and open the window. The handlers read those tables at request time, so a test
// may still change them while the window is open. An item page travels back through the database
// rather than in the reply to the copy request.
struct FixtureLine {
    QString name, itemId, variant;
    int quantity = 1;
};
struct FixtureOrder {
    QString nick = QStringLiteral("小王"), address = QStringLiteral("甲，乙，丙 丁"), memo, message;
    QList<FixtureLine> lines;
};

class HarvestTest : public SuiteTest {
protected:
    enum class Copy { OnTime, Late, Never };
    TestHttpServer server;
    QHash<QString, FixtureOrder> orders;     // by order number
    QHash<QString, QString> articles;        // item id -> article number ("" = none on the page)
    // Read when a copy is requested, so a test may set it any time before the harvest click.
    Copy copy = Copy::OnTime;
    // Counts requests to the login page, including ones with a wrong password that get no cookie.
    int logins = 0;

    void SetUp() override {
        SuiteTest::SetUp();
        connectSession();
        core::Session& s = core::session();
        // Account set A and project P must equal the zhangtao and xiangmu values written by
        // addHead and the ztname and xmname of the xiangmu row below.
        s.CurrentUserId = QStringLiteral("u1");
        s.CurrentAccountSet = QStringLiteral("A");
        s.CurrentProject = QStringLiteral("P");
        s.UserRole = QStringLiteral("BOSS");
        s.SiteUrl = server.base();
        core::Settings& set = core::settings();
        set.setValue(QStringLiteral("market/MarketTradeHost"), QStringLiteral("127.0.0.1:%1").arg(server.port()));
        set.setValue(QStringLiteral("market/MarketItemPrefix"), QStringLiteral("127.0.0.1"));
        set.setValue(QStringLiteral("market/allow_plain_http_login"), QStringLiteral("1"));
        set.setValue(QStringLiteral("market/ShopProductPageUrl"), QStringLiteral("http://shop.test/webserver/viruradu_host/mall/product/pro_show.asp?pro_id="));
        exec(QStringLiteral("server"), QStringLiteral("insert into shopsetup (ID, sitekeywords) values (9, '')"));
        // The title and userid here are the shop name and password the login handler expects. The
        // "&" and "=" in the password would split the query string if they were sent unencoded.
        exec(QStringLiteral("server"), QStringLiteral("insert into xiangmu (ztname, xmname, title, userid, f) values ('A', 'P', '店铺A', 'p&w=1', 68)"));
        serve();
    }

    // Adds a head (ischild 0) in the state that still waits for harvesting. Its shopscr equals the
    // title of the seeded xiangmu row.
    void addHead(const QString& key, const QString& number, const QString& zippy = QString()) {
        exec(QStringLiteral("server"), QStringLiteral("insert into xinyu (id_key, ischild, delf, worktype, zhangtao, xiangmu, taobaodanhao, shopscr, zippy) "
                                                      "values ('%1', 0, 0, '销售开单', 'A', 'P', '%2', '店铺A', '%3')")
                                           .arg(key, number, zippy));
    }

    // A NULL column reads as empty text here, so a test that must tell the two apart reads the
    // QVariant itself.
    QString col(const QString& key, const QString& column) {
        return value(QStringLiteral("server"), QStringLiteral("select %1 from xinyu where id_key='%2'").arg(column, key)).toString();
    }

    static QByteArray gbk(const QString& s) { return QStringEncoder("GBK").encode(s); }

    QString itemUrl(const QString& id) const { return server.base() + QStringLiteral("/item.htm?id=") + id; }

    // An id absent from articles gives the same page as an empty article number: no 货号 line. The
    // id appears in the page text and in the picture name, which ties a copy to its item.
    QString itemPage(const QString& id) const {
        QString article = articles.value(id);
        return QStringLiteral("<html><body>item %1<ul>%2</ul><img id=\"J_ImgBooth\" src=\"%3/img/%1.jpeg\"></body></html>")
            .arg(id, article.isEmpty() ? QString() : QStringLiteral("<li>货号： %1</li>").arg(article), server.base());
    }

    // Each field sits between a label and a closing text, as the window's markers expect. The
    // message and memo paragraphs are left out when empty, so those labels are then missing
    // altogether.
    QString orderPage(const FixtureOrder& o) const {
        QString page = QStringLiteral("<html><body>\r\n<div>昵称：%1 真实姓名：王五</div>\r\n\r\n<div>收货地址：%2 运送方式：快递</div>\r\n")
                           .arg(o.nick, o.address);
        if (!o.message.isEmpty()) page += QStringLiteral("<p>买家留言：%1 我对购买流程有意见或建议</p>\r\n").arg(o.message);
        if (!o.memo.isEmpty()) page += QStringLiteral("<p>备忘：%1 备忘</p>\r\n").arg(o.memo);
        page += QStringLiteral("<table>");
        for (const FixtureLine& l : o.lines)
            page += QStringLiteral("<tr class=\"txt-info\"><td><span class=\"name\">%1</span><a href=\"%2\" title=\"t\">看</a></td>"
                                   "<td class=\"sku\">%3 修改订单属性</td><td class=\"num\">%4</td></tr>")
                        .arg(l.name, itemUrl(l.itemId), l.variant)
                        .arg(l.quantity);
        return page + QStringLiteral("</table></body></html>");
    }

    // The page is bound as a parameter, so quotes in the HTML cannot end the statement. The update
    // relies on row 9 from SetUp.
    void writeMailbox(const QString& html) {
        db(QStringLiteral("server")).Execute(QStringLiteral("update shopsetup set sitekeywords=? where ID=9"), {html});
    }

    void serve() {
        using R = TestHttpServer::Request;
        using P = TestHttpServer::Reply;
        server.handle(QStringLiteral("/login/taobao_login.asp"), [this](const R& r) {
            ++logins;
            P p;
            const QString want = QStringLiteral("vnuser=") + core::queryValue(QStringLiteral("店铺A")) + QStringLiteral("&vnpwd=") +
                                 core::queryValue(QStringLiteral("p&w=1"));
            // The raw target is compared, so order and percent-encoding of both values must match
            // exactly. A wrong login still gets the same "ok" page and lacks just the cookie.
            // Path=/ is needed because the default path would be /login, and the cookie would not
            // reach the order pages.
            if (r.target.endsWith(want)) p.headers << qMakePair(QByteArray("Set-Cookie"), QByteArray("sess=ok; Path=/"));
            p.body = "<html><body>ok</body></html>";
            return p;
        });
        server.handle(QStringLiteral("/trade/detail/trade_item_detail.htm"), [this](const R& r) {
            P p;
            p.contentType = "text/html; charset=gb2312";
            QString number = r.query.queryItemValue(QStringLiteral("bizOrderId"));
            bool signedIn = r.headers.value("cookie").contains("sess=ok");
            // An unknown order and a missing cookie give the same 请登录 page, so the window cannot
            // tell them apart from one answer.
            p.body = gbk(signedIn && orders.contains(number) ? orderPage(orders.value(number)) : QStringLiteral("<html><body>请登录</body></html>"));
            return p;
        });
        server.handle(QStringLiteral("/item.htm"), [this](const R& r) {
            P p;
            p.contentType = "text/html; charset=gb2312";
            p.body = gbk(itemPage(r.query.queryItemValue(QStringLiteral("id"))));
            return p;
        });
        server.handle(QStringLiteral("/make_html.asp"), [this](const R& r) {
            // The item address arrives as one encoded value with its own query inside: a weburl
            // ending in item.htm?id=11 yields 11.
            QString id = QUrlQuery(QUrl(r.query.queryItemValue(QStringLiteral("weburl"), QUrl::FullyDecoded))).queryItemValue(QStringLiteral("id"));
            QString html = itemPage(id);
            // The reply is "ok" in all three modes, so it says nothing about whether the copy has
            // landed. Late writes it ten seconds after the request.
            if (copy == Copy::OnTime) writeMailbox(html);
            else if (copy == Copy::Late) QTimer::singleShot(10000, &server, [this, html] { writeMailbox(html); });
            P p;
            p.body = "ok";
            return p;
        });
        server.handle(QStringLiteral("/admin/fd_upload/saverom.asp"), [](const R&) {
            P p;
            p.body = "ok";
            return p;
        });
    }

    // Seed the rows and settings needed at load before the first call, because the window reads
    // them when it opens.
    taobao& window() {
        taobao& w = ui::form<taobao>();
        w.show();
        return w;
    }
    void click(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
    // Needs at least one listed head whose number is in orders, since an order page proves the
    // sign-in. A failed assertion here leaves this helper but not the calling test.
    void signInWindow(taobao& w) {
        click(w.dl);
        ASSERT_EQ(w.dl->text(), QStringLiteral("已登录")) << messages().join(u'|').toStdString();
    }
    QStringList requestsTo(const QString& path) const {
        QStringList out;
        // Matches the start of the target, query included, and keeps arrival order, so first() is
        // the earliest request.
        for (const QString& t : server.requests)
            if (t.startsWith(path)) out << t;
        return out;
    }
};

// Product download over a pasted three-item listing against loopback GBK item
// pages: mall fallback, the cut values, duplicates and the stored description.
#include "core/session.h"
#include "core/settings.h"
#include "core/ui/form.h"
#include "marketplace/prodownload.h"
#include "support/http_server.h"
#include "support/suite_test.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringEncoder>

using namespace Qt::StringLiterals;

namespace {

// The replies below are declared as gb2312, which GBK extends, so titles and markers must leave
// the server as GBK bytes. UTF-8 bytes would be decoded into other characters.
QByteArray gbk(const QString& s) { return QStringEncoder("GBK").encode(s); }

// SetUp points the settings at a loopback server before the form opens; listing() supplies the
// pasted text, the form follows its links to the item pages, and row() reads back what reached
// bproduc. The three items take different routes: item 1 goes through its mall page, item 2 has no
// article number, and item 3 repeats the article number of item 1.
class ProductDownloadTest : public SuiteTest {
protected:
    TestHttpServer server;
    QString base;
    void SetUp() override {
        SuiteTest::SetUp();
        connectSession();
        base = server.base();
        core::session().SiteUrl = base;
        core::Settings& s = core::settings();
        // These prefixes have to agree with the addresses written by listing(), the item 1 reply
        // and itemPage(), because all of them are built from the same base.
        s.setValue(u"market/MarketItemPrefix"_s, base + u"/item.htm?id="_s);
        s.setValue(u"market/MallItemPrefix"_s, base + u"/mall/item.htm?id="_s);
        s.setValue(u"market/DescHostPrefix"_s, base + u"/desc"_s);
        s.setValue(u"market/ShopProductPageUrl"_s, u"http://shop.test/pro_show.asp?pro_id="_s);
        s.setValue(u"market/ShopHomeUrl"_s, base + u"/shop.htm"_s);
        const char* gb = "text/html; charset=gb2312";
        server.serve(u"/shop.htm"_s, "<html>shop</html>");
        server.serve(u"/admin/fd_upload/saverom.asp"_s, "ok");
        // item 1 has no price marker: its mall page is read instead
        server.handle(u"/item.htm"_s, [this, gb](const TestHttpServer::Request& r) {
            TestHttpServer::Reply p;
            p.contentType = gb;
            QString id = r.query.queryItemValue(u"id"_s);
            if (id == u"1"_s) p.body = gbk(u"<html><title>x</title><a href=\""_s + base + u"/mall/item.htm?id=11\">mall</a></html>"_s);
            else if (id == u"2"_s) p.body = gbk(itemPage(u"裙子-淘宝网"_s, u"30"_s, QString(), u"gif"_s));
            else p.body = gbk(itemPage(u"外套二"_s, u"15"_s, u"<li>货号：AB12</li>"_s, u"jpg"_s));
            return p;
        });
        // Each value needs cutting: the title loses its shop suffix, "12 - 20" is stored as 12,
        // and the article number is split by a line break and a tab that must vanish to give AB12.
        server.serve(u"/mall/item.htm"_s, gbk(itemPage(u"外套-淘宝商城"_s, u"12 - 20"_s, u"<li>货号： AB\r\n\t12</li>"_s, u"jpeg"_s)), gb);
        // The script element and both event attributes must be gone from the stored description,
        // while the paragraph, its text and the image source stay.
        server.serve(u"/desc/d.js"_s, gbk(u"var desc='<p onclick=\"x()\">尺码|颜色</p><script>alert(1)</script><img src=\"a.jpg\" onerror=\"y()\">';"_s), gb);
    }
    // Builds a page with the title, the description address, the price, the article list and the
    // picture. An empty article leaves an empty list, which is how item 2 comes to have no article
    // number.
    QString itemPage(const QString& title, const QString& price, const QString& article, const QString& ext) const {
        return u"<html><head><title>"_s + title + u"</title></head><body><script>var d='"_s + base + u"/desc/d.js';</script>"_s +
               u"<strong id=\"J_StrPrice\" >"_s + price + u"</strong><ul>"_s + article + u"</ul><img id=\"J_ImgBooth\" src=\"http://img.test/p/a."_s +
               ext + u"\" /></body></html>"_s;
    }
    QString listing() const {
        return u"<html>head<div class=\"item\"><a href=\""_s + base + u"/item.htm?id=1\"><img src=1></a></div>"_s +
               u"<div class=\"item\"><a href='"_s + base + u"/item.htm?id=2'><img src=2></a></div>"_s +
               u"<div class=\"item\"><a href=\""_s + base + u"/item.htm?id=3\"><img src=3></a></div>"_s;
    }
    // Values come back in the order of the select, so coat[2] in the test is prod2 and coat[8] is
    // downloadurl. An unknown name gives an empty list; check for that before indexing.
    QVariantList row(const QString& name) {
        ado::Rows r = db(u"server"_s).Select(
            u"select PriceList, ProdId, prod2, ImgPrev, Model, LarCode, haoping, caping, downloadurl, MemoSpec, taobaourl, ProdIdnum from bproduc where ProdName=?"_s,
            {name});
        return r.rows.empty() ? QVariantList{} : r.rows.front();
    }
};

TEST_F(ProductDownloadTest, three_items_become_products_with_their_cut_values) {
    // The seeded row fixes the numbering: with 40 taken, the first new product must get 41. It
    // also counts as one of the three rows expected below.
    exec(u"server"_s, u"insert into bproduc (ProdIdnum, ProdName, prod2, delf, online, pid_key) values (40, '旧', 'X', 1, 1, '0')"_s);
    prodownload& w = ui::form<prodownload>();
    w.Text2->setPlainText(listing());
    w.Command1->click();

    EXPECT_EQ(w.Text7->text(), u"over"_s + QString(32, u'!'));
    EXPECT_EQ(w.Text1->text(), base + u"/shop.htm"_s);   // the shop address is back
    int saves = 0;
    // The prefix stops before the extension, so the jpeg, gif and jpg pictures are all counted.
    for (const QString& t : server.requests) saves += t.startsWith(u"/admin/fd_upload/saverom.asp?picurl=http%3A%2F%2Fimg.test%2Fp%2Fa."_s);
    EXPECT_EQ(saves, 3);   // the duplicate's picture was asked for too
    EXPECT_EQ(value(u"server"_s, u"select count(*) from bproduc"_s).toInt(), 3);

    QVariantList coat = row(u"外套"_s);
    ASSERT_FALSE(coat.isEmpty());
    EXPECT_EQ(coat[0].toString(), u"12"_s);
    EXPECT_EQ(coat[1].toString(), u"41"_s);
    EXPECT_EQ(coat[2].toString(), u"AB12"_s);
    EXPECT_TRUE(coat[3].toString().startsWith(u"pic/digi/"_s));
    EXPECT_TRUE(coat[3].toString().endsWith(u".jpeg"_s));
    EXPECT_EQ(coat[4].toString(), u"SC486"_s);
    // The three columns hold consecutive numbers, and Model above carries the first of them after
    // "SC".
    EXPECT_EQ((QList<int>{coat[5].toInt(), coat[6].toInt(), coat[7].toInt()}), (QList<int>{486, 487, 488}));
    EXPECT_EQ(coat[8].toString(), base + u"/mall/item.htm?id=11"_s);
    EXPECT_EQ(coat[9].toString(), u"<p>尺码|颜色</p><img src=\"a.jpg\">"_s);
    EXPECT_EQ(coat[10].toString(), u"请在本店购买,暂不提供外网购买!!!"_s);

    QVariantList dress = row(u"裙子"_s);   // no article number: its own product number, checked by title
    ASSERT_FALSE(dress.isEmpty());
    EXPECT_EQ(dress[0].toString(), u"30"_s);
    // Without an article number, prod2 falls back to the product's own ProdId.
    EXPECT_EQ(dress[2].toString(), dress[1].toString());
    EXPECT_TRUE(dress[3].toString().endsWith(u".gif"_s));
    EXPECT_TRUE(row(u"外套二"_s).isEmpty());

    // the same listing again: every item is a duplicate now
    w.Command1->click();
    EXPECT_EQ(value(u"server"_s, u"select count(*) from bproduc"_s).toInt(), 3);
    w.Unload();
}

TEST_F(ProductDownloadTest, an_empty_listing_is_refused_and_markers_missing_skip_the_item) {
    prodownload& w = ui::form<prodownload>();
    w.Text2->setPlainText(u"start...."_s);
    w.Command1->click();
    EXPECT_EQ(lastMessage(), u"您还没有要下载的内容!!!"_s);
    // a block without an item link, and one whose page lacks the title
    w.Text2->setPlainText(u"<div class=\"item\">no link<img><div class=\"item\"><a href=\"http://elsewhere.test/x\"><img>"_s);
    // Neither block yields a product, yet the run must still reach its closing text. This test
    // seeds no row, so the expected count is 0.
    w.Command1->click();
    EXPECT_EQ(value(u"server"_s, u"select count(*) from bproduc"_s).toInt(), 0);
    EXPECT_EQ(w.Text7->text(), u"over"_s + QString(32, u'!'));
    w.Unload();
}

} // namespace

/*
 * Checks the goods lookup window, from a typed article number to the picture of the current row.
 * Results land in the record set Adodc1; the tests type into Text1, click Command1 and step
 * through Adodc1 by positions that start at 1. Moving the position also makes the window load a
 * picture, which the last test serves from a local HTTP server. The rule for building picture
 * addresses is checked on records::pictureAddress alone, without opening the window.
 */
#include "orders/console/console_fixture.h"
#include "orders/records/cpcx.h"
#include "support/http_server.h"

#include <QBuffer>
#include <QUrl>
#include <QImage>
#include <QPixmap>

namespace {

using LookupTest = ConsoleTest;

void goods(LookupTest& t, int id, const QString& no) {
    (void)t;
    // The values are bound to the question marks and not joined into the statement, so numbers
    // such as A%1 are stored as written.
    core::session().ShopConn.Execute(QStringLiteral("insert into G_Goods_GoodsList (GoodsID, GoodsNO) values (?, ?)"), {id, no});
}
// Visits positions 1 to count and leaves the window on the last row, so a test that needs a
// certain current row must set it again afterwards.
QStringList numbers(cpcx& w) {
    QStringList out;
    for (int r = 1; r <= w.Adodc1->count(); ++r) {
        w.Adodc1->setAbsolutePosition(r);
        out << w.Adodc1->currentText(QStringLiteral("GoodsNO"));
    }
    return out;
}

TEST_F(LookupTest, finds_at_most_fifty_goods_with_wildcards_taken_literally) {
    // Width 3 with fill 0 gives X001 to X060. All sixty contain X0, ten more than the window may
    // list.
    for (int i = 1; i <= 60; ++i) goods(*this, i, QStringLiteral("X%1").arg(i, 3, 10, QLatin1Char('0')));
    goods(*this, 61, QStringLiteral("A%1"));
    goods(*this, 62, QStringLiteral("AB1"));
    goods(*this, 63, QStringLiteral("A_2"));
    exec(shop, "insert into G_Goods_GoodsList (GoodsID, GoodsNO) values (64, null)");
    cpcx& w = ui::form<cpcx>();
    EXPECT_EQ(w.windowTitle(), "产品查询:请输入货号");
    EXPECT_EQ(w.Adodc1->count(), 50);   // any 50 that have an article number
    EXPECT_EQ(w.Adodc1->headerData(w.Adodc1->recordset().fieldIndex(QStringLiteral("GoodsNO")), Qt::Horizontal, Qt::DisplayRole).toString(),
              "货号");
    w.Text1->setText(QStringLiteral(" X0 "));
    w.Command1->click();
    // The caption keeps the blanks as typed, while the search ignores them and still fills the
    // list.
    EXPECT_EQ(w.windowTitle(), "查询货号为： X0 ");
    EXPECT_TRUE(w.Text1->text().isEmpty());
    EXPECT_EQ(w.Adodc1->count(), 50);
    const struct {
        const char* typed;
        QStringList found;
    } cases[] = {{"%", {"A%1"}}, {"_", {"A_2"}}, {"X060", {"X060"}}, {"nothing", {}}};
    // As SQL wildcards, % would match every number and _ any single character; here each finds
    // only the goods that contain it. The last case finds nothing and leaves the caption that the
    // blank search below must not change.
    for (const auto& c : cases) {
        w.Text1->setText(QString::fromUtf8(c.typed));
        w.Command1->click();
        EXPECT_EQ(numbers(w), c.found) << c.typed;
    }
    // blanks only: nothing happens, the caption stays
    w.Text1->setText(QStringLiteral("  "));
    w.Command1->click();
    EXPECT_EQ(w.windowTitle(), "查询货号为：nothing");
}

TEST_F(LookupTest, takes_the_consoles_typed_text_once) {
    goods(*this, 1, QStringLiteral("K100"));
    goods(*this, 2, QStringLiteral("K200"));
    tree(3);
    shop_dian& c = console();
    c.hhh->setText(QStringLiteral("K2"));
    ASSERT_TRUE(c.Command11->isEnabled());
    c.Command11->click();
    // This check has to come before ui::form, which would load the window itself and make the
    // question pointless.
    ASSERT_TRUE(ui::formLoaded<cpcx>());
    cpcx& w = ui::form<cpcx>();
    EXPECT_EQ(w.windowTitle(), "查询货号为：K2");
    EXPECT_TRUE(w.Text1->text().isEmpty());
    EXPECT_EQ(numbers(w), QStringList{"K200"});
    // The handed-over text must be used up, or the next opening would search for K2 again.
    EXPECT_TRUE(core::session().StartedFromList.isEmpty());
}

TEST_F(LookupTest, picture_addresses_stay_on_the_site) {
    // A good address is the base, /File/ and the trimmed picture name. Names that are empty or
    // hold a slash, backslash or colon give none. A bare host with port gets http, scheme and host
    // become lower case and a closing slash is not doubled. Other schemes, a local path and an
    // empty base are refused.
    const struct {
        const char* base;
        const char* pic;
        const char* address;   // nullptr: nothing loads
    } cases[] = {
        {"http://site", "a.jpg", "http://site/File/a.jpg"},
        {"https://site/shop", " b.png ", "https://site/shop/File/b.png"},
        {"http://site", "../a.jpg", nullptr},
        {"http://site", "sub/a.jpg", nullptr},
        {"http://site", "sub\\a.jpg", nullptr},
        {"http://site", "file:a.jpg", nullptr},
        {"http://site", "", nullptr},
        {"127.0.0.1:18391", "a.jpg", "http://127.0.0.1:18391/File/a.jpg"},
        {"HTTPS://Site/shop/", "a.jpg", "https://site/shop/File/a.jpg"},
        {"ftp://site/", "a.jpg", nullptr},
        {"javascript:alert(1)", "a.jpg", nullptr},
        {"file:///etc", "a.jpg", nullptr},
        {"/var/pics", "a.jpg", nullptr},
        {"", "a.jpg", nullptr},
    };
    for (const auto& c : cases) {
        const auto got = records::pictureAddress(QString::fromUtf8(c.base), QString::fromUtf8(c.pic));
        if (c.address) EXPECT_EQ(got.value_or(QStringLiteral("<none>")), QString::fromUtf8(c.address)) << c.base << c.pic;
        else EXPECT_FALSE(got.has_value()) << c.base << " " << c.pic;
    }
}

TEST_F(LookupTest, shows_the_picture_of_the_current_row) {
    TestHttpServer server;
    QImage img(4, 4, QImage::Format_RGB32);
    img.fill(Qt::red);
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    server.serve(QStringLiteral("/File/p1.png"), png, "image/png");
    // the site as a bare host with its port, as the account set may keep it
    core::session().SiteBaseUrl = QStringLiteral("127.0.0.1:%1").arg(QUrl(server.base()).port());
    goods(*this, 1, QStringLiteral("P1"));
    goods(*this, 2, QStringLiteral("P2"));
    goods(*this, 3, QStringLiteral("P3"));
    exec(shop, "insert into G_Goods_Pic (GoodsID, PicIndex) values (1, 'p1.png'), (3, '../p1.png')");
    cpcx& w = ui::form<cpcx>();
    // Row 1 comes first so that a picture is on display and the next step has something to clear.
    w.Adodc1->setAbsolutePosition(1);
    EXPECT_FALSE(w.Image1->pixmap().isNull());
    w.Adodc1->setAbsolutePosition(2);   // no picture row: emptied
    EXPECT_TRUE(w.Image1->pixmap().isNull());
    w.Adodc1->setAbsolutePosition(3);   // a path in the picture name: nothing loads
    EXPECT_TRUE(w.Image1->pixmap().isNull());
    // An empty request list would let the loop below pass without checking anything. With requests
    // present, each must be for the one plain picture name.
    ASSERT_FALSE(server.requests.isEmpty());
    for (const QString& r : server.requests) EXPECT_EQ(r, "/File/p1.png");
}

} // namespace

/*
 * Exercises picture loading and number parsing in the core helpers. The picture test serves a 4 by
 * 3 red PNG over local HTTP and from disk, and expects a null image wherever loading fails. The
 * number test pairs each text with a value or an empty optional. Both read the fixture's record of
 * shown messages, which loading must leave empty and a refused number must add to.
 */
#include <QUrl>
#include "core/helpers.h"
#include "support/http_server.h"
#include "support/suite_test.h"

#include <QBuffer>
#include <QDir>

namespace {

// Encodes in memory, so the format has to be named: a buffer has no file suffix to take it from.
QByteArray pngBytes(const QImage& img) {
    QByteArray out;
    QBuffer buf(&out);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return out;
}

class PictureTest : public SuiteTest {};

TEST_F(PictureTest, loads_pictures_from_http_and_files_and_null_otherwise) {
    QImage img(4, 3, QImage::Format_RGB32);
    img.fill(Qt::red);
    TestHttpServer http;
    http.serve(QStringLiteral("/p.png"), pngBytes(img), "image/png");
    http.serve(QStringLiteral("/page.html"), "<html>not a picture</html>");

    QImage got = core::LoadPictureFromUrl(http.base() + QStringLiteral("/p.png"));
    ASSERT_FALSE(got.isNull());
    EXPECT_EQ(got.size(), QSize(4, 3));
    EXPECT_EQ(got.pixelColor(1, 1), QColor(Qt::red));
    EXPECT_TRUE(http.requests.contains(QStringLiteral("/p.png")));

    EXPECT_TRUE(core::LoadPictureFromUrl(http.base() + QStringLiteral("/missing.png")).isNull());   // 404
    EXPECT_TRUE(core::LoadPictureFromUrl(http.base() + QStringLiteral("/page.html")).isNull());
    EXPECT_TRUE(core::LoadPictureFromUrl(QStringLiteral("http://127.0.0.1:1/p.png"), 3000).isNull());  // nobody listens
    EXPECT_TRUE(core::LoadPictureFromUrl(QString()).isNull());

    QString file = QDir(dataDir()).filePath(QStringLiteral("p.png"));
    ASSERT_TRUE(img.save(file));
    EXPECT_EQ(core::LoadPictureFromUrl(file).size(), QSize(4, 3));
    EXPECT_EQ(core::LoadPictureFromUrl(QUrl::fromLocalFile(file).toString()).size(), QSize(4, 3));
    EXPECT_TRUE(core::LoadPictureFromUrl(file + QStringLiteral(".none")).isNull());
    EXPECT_TRUE(shown.empty());   // the loader never shows a message
}

class NumberTest : public SuiteTest {};

TEST_F(NumberTest, refuses_what_is_no_number_with_a_message) {
    // An empty want marks a text that must be refused. Blanks around a number pass; a thousands
    // comma, inf and nan do not.
    struct Case { QString text; std::optional<double> want; };
    const std::vector<Case> cases = {
        {QStringLiteral("12"), 12}, {QStringLiteral(" 12.5 "), 12.5}, {QStringLiteral("-3"), -3},
        {QStringLiteral("12a"), std::nullopt}, {QString(), std::nullopt}, {QStringLiteral("1,000"), std::nullopt},
        {QStringLiteral("inf"), std::nullopt}, {QStringLiteral("nan"), std::nullopt},
    };
    for (const auto& c : cases) {
        // Without this reset a message left by an earlier refusal would fail the next accepted
        // case.
        shown.clear();
        auto got = core::parseNumber(c.text, QStringLiteral("数量"));
        EXPECT_EQ(got, c.want) << c.text;
        if (c.want) EXPECT_TRUE(shown.empty()) << c.text;
        else EXPECT_EQ(lastMessage(), QStringLiteral("“数量”必须填写数字！")) << c.text;
    }
    shown.clear();
    EXPECT_EQ(core::parseWholeNumber(QStringLiteral("7"), QStringLiteral("页")), 7);
    // 7.5 is a number but not a whole one, so the message asks for an integer.
    EXPECT_FALSE(core::parseWholeNumber(QStringLiteral("7.5"), QStringLiteral("页")).has_value());
    EXPECT_EQ(lastMessage(), QStringLiteral("“页”必须填写整数！"));
}

} // namespace

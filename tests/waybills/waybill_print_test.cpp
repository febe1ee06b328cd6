// Each waybill window printed to PDF and read back: every field lands within
// 1 mm of the place its template row gives it; the form's picture and the
// set-up controls do not print.
#include "waybills/waybill_fixture.h"
#include "core/ui/form.h"
#include "platform/printing/printing.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

struct Word {
    double x, y;   // twips from the page's top-left
};

QString run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// pdftotext -bbox gives each word's box in points.
QMultiHash<QString, Word> words(const QString& pdf) {
    QMultiHash<QString, Word> out;
    static const QRegularExpression re(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="[\d.]+" yMax="[\d.]+">([^<]*)</word>)re");
    const QString xml = run("pdftotext", {"-bbox", pdf, "-"});
    for (auto m = re.globalMatch(xml); m.hasNext();) {
        const auto hit = m.next();
        out.insert(hit.captured(3), {hit.captured(1).toDouble() * 20, hit.captured(2).toDouble() * 20});
    }
    return out;
}

class WaybillPrintTest : public WaybillTest {};

TEST_F(WaybillPrintTest, every_field_prints_at_its_rows_place_and_nothing_else_prints) {
    if (QStandardPaths::findExecutable("pdftotext").isEmpty() || QStandardPaths::findExecutable("pdfimages").isEmpty())
        GTEST_SKIP() << "pdftotext/pdfimages (poppler-utils) are not installed: printed positions cannot be read back";
    QTemporaryDir dir;
    for (const waybills::Design& d : waybills::designs()) {
        SCOPED_TRACE(d.window.toStdString());
        // short words that fit the narrowest box: "Q" + the field's number, "QP" the brand
        templateRow(d, [](const QString& n) { return n == "pinpai" ? QString("QP") : "Q" + n.mid(4); });
        auto& w = openWaybill(d.window);
        const QString pdf = dir.filePath(d.window + ".pdf");
        printing::PdfFile target(pdf);
        printing::setTarget(&target);
        w.Image2->click();
        printing::setTarget(nullptr);
        EXPECT_TRUE(messages().isEmpty()) << messages().join(" | ");

        const QMultiHash<QString, Word> found = words(pdf);
        for (const waybills::FieldDesign& f : d.fields) {
            const QString word = f.name == "Text24" ? QString("淘宝商城") : f.name == "pinpai" ? QString("QP") : "Q" + f.name.mid(4);
            ASSERT_EQ(found.count(word), 1) << f.name.toStdString();
            const Word at = found.value(word);
            const double mm = 1440 / 25.4;
            EXPECT_NEAR(at.x, 300 + f.left, mm) << f.name.toStdString();
            EXPECT_NEAR(at.y, 600 + f.top, mm) << f.name.toStdString();
        }
        for (const QString& setup : QStringList{"设置确认", "模板选择：", "Text17", "Combo2", d.kdname})
            EXPECT_FALSE(found.contains(setup)) << setup.toStdString();
        // no picture: pdfimages lists a heading and a rule only
        EXPECT_EQ(run("pdfimages", {"-list", pdf}).trimmed().split('\n').size(), 2);
        // the window looks as it did
        EXPECT_TRUE(w.Image1->isVisibleTo(&w));
        EXPECT_TRUE(w.sz->isVisibleTo(&w));
        EXPECT_TRUE(w.pname->isVisibleTo(&w));   // shown again with the set-up controls, under the frame where it covers it
        ui::unloadAllForms();
    }
}

TEST_F(WaybillPrintTest, chinese_text_reads_back_as_the_characters_printed) {
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    // characters that common CJK faces share with look-alike radicals (山 U+2F2D, 西 U+2EC4 ...)
    const QStringList printed{"山西", "广州", "白色", "黑金", "八乙", "人小", "文"};
    QTemporaryDir dir;
    const waybills::Design& d = waybills::designs().front();
    std::vector<waybills::FieldDesign> widest;   // the sender line is set at every load
    std::copy_if(d.fields.begin(), d.fields.end(), std::back_inserter(widest), [](const auto& f) { return f.name != "Text24"; });
    std::sort(widest.begin(), widest.end(), [](const auto& a, const auto& b) { return a.width > b.width; });
    QHash<QString, QString> texts;
    for (int i = 0; i < printed.size(); ++i) texts.insert(widest[size_t(i)].name, printed[i]);
    templateRow(d, [&](const QString& n) { return texts.value(n, QStringLiteral("Q")); });
    auto& w = openWaybill(d.window);
    const QString pdf = dir.filePath(QStringLiteral("cjk.pdf"));
    printing::PdfFile target(pdf);
    printing::setTarget(&target);
    w.Image2->click();
    printing::setTarget(nullptr);
    const QMultiHash<QString, Word> found = words(pdf);
    for (const QString& word : printed) EXPECT_EQ(found.count(word), 1) << word.toStdString();
    for (const QString& word : found.keys())
        for (const QChar c : word) EXPECT_FALSE(c.unicode() >= 0x2E80 && c.unicode() <= 0x2FDF) << word.toStdString();
}

} // namespace

// The text import over code-page-936 files written by the test.
#include "sync_tools/desk_common.h"
#include "sync_tools/zhuanhua.h"
#include "support/suite_test.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringEncoder>
#include <QTest>

using namespace sync_tools;

namespace {

// Drives the text import through its window. A test writes a file into the data directory, puts
// its path in Text3, sets the tick box and clicks Command1; the whole text then stands in Text1
// and the first fields in Text2. The tests cover line ends and bars, files that fail, and the file
// picker.
class TextImport : public SuiteTest {
protected:
    // Opened without text translation, so CR and LF reach the disk exactly as given. The file
    // closes when f goes out of scope, so the bytes are complete before the window reads them.
    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = QDir(dataDir()).filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    static QByteArray gbk(const QString& text) {
        QStringEncoder e("GBK");
        return e.encode(text);
    }
    void read(zhuanhua& w, const QString& path, bool ticked) {
        control<QLineEdit>(w, "Text3")->setText(path);
        control<QCheckBox>(w, "Check1")->setChecked(ticked);
        QTest::mouseClick(control<QPushButton>(w, "Command1"), Qt::LeftButton);
    }
};

// Unticked, lines are joined with nothing between them and first fields with a bar; a line without
// a bar adds no field, so a|1, b|2, c give a|1b|2c and a|b. Ticked, a line feed follows every
// line, the last one too, and a line without a bar leaves an empty line among the fields.
TEST_F(TextImport, reads_whole_text_and_first_fields) {
    struct Case {
        const char* name;
        const char* content;
        bool ticked;
        const char* whole;
        const char* first;
    } const cases[] = {
        {"empty", "", false, "", ""},
        {"empty ticked", "", true, "", ""},
        {"joined", "a|1\r\nb|2\r\nc", false, "a|1b|2c", "a|b"},
        {"joined, last end kept", "a|1\r\nb|2\r\nc|3\r\n", false, "a|1b|2c|3", "a|b|c"},
        {"a lone bar stays", "a|1\r\n|x", false, "a|1|x", "a|"},
        {"lone CR ends a line", "a|1\rb|2", false, "a|1b|2", "a|b"},
        {"lone LF stays in its line", "a|1\nb|2\r\nc|3", false, "a|1\nb|2c|3", "a|c"},
        {"lone LF stays, ticked", "a|1\nb|2\rc|3", true, "a|1\nb|2\nc|3\n", "a\nc\n"},
        {"ticked", "a|1\r\nb|2\r\n", true, "a|1\nb|2\n", "a\nb\n"},
        {"ticked, leading bar", "|x\r\n", true, "|x\n", "\n"},
        {"ticked, no bar goes on", "a|1\r\nnobar\r\n\r\nc|3", true, "a|1\nnobar\n\nc|3\n", "a\n\n\nc\n"},
        {"chinese", "张三|电话\r\n李四|地址", false, "张三|电话李四|地址", "张三|李四"},
    };
    zhuanhua& w = ui::form<zhuanhua>();
    auto* whole = control<QPlainTextEdit>(w, "Text1");
    auto* first = control<QPlainTextEdit>(w, "Text2");
    int n = 0;
    for (const Case& c : cases) {
        const QString path = write(QStringLiteral("case%1.txt").arg(n++), gbk(QString::fromUtf8(c.content)));
        for (int twice = 0; twice < 2; ++twice) {   // a second read gives the same
            // Text added to the boxes instead of replacing their content would show up doubled on
            // the second pass.
            read(w, path, c.ticked);
            EXPECT_EQ(whole->toPlainText(), QString::fromUtf8(c.whole)) << c.name;
            EXPECT_EQ(first->toPlainText(), QString::fromUtf8(c.first)) << c.name;
        }
    }
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(TextImport, a_file_that_cannot_be_read_or_decoded_leaves_both_boxes_empty) {
    zhuanhua& w = ui::form<zhuanhua>();
    auto* whole = control<QPlainTextEdit>(w, "Text1");
    auto* first = control<QPlainTextEdit>(w, "Text2");
    const QString good = write(QStringLiteral("good.txt"), gbk(QStringLiteral("a|1")));
    const QString missing = QDir(dataDir()).filePath(QStringLiteral("missing.txt"));
    // 0x81 opens a two-byte GBK character and 0x20 cannot finish one. The bad pair stands on the
    // second line, so a half-done import would leave the first line visible.
    const QString broken = write(QStringLiteral("broken.txt"), QByteArray("a|1\r\n\x81\x20|2"));
    for (const QString& bad : {missing, broken}) {
        // The good file fills the box first; without it the checks for empty boxes would pass even
        // if a failed read cleared nothing.
        read(w, good, false);
        ASSERT_EQ(whole->toPlainText(), QStringLiteral("a|1"));
        shown.clear();
        read(w, bad, false);
        ASSERT_EQ(shown.size(), 1u) << bad;
        EXPECT_EQ(shown[0].kind, msg::Kind::Critical);
        EXPECT_TRUE(shown[0].text.contains(bad));
        EXPECT_TRUE(whole->toPlainText().isEmpty());
        EXPECT_TRUE(first->toPlainText().isEmpty());
    }
}

TEST_F(TextImport, the_browse_button_puts_the_picked_file_in_the_path_box) {
    zhuanhua& w = ui::form<zhuanhua>();
    auto* path = control<QLineEdit>(w, "Text3");
    EXPECT_TRUE(path->text().endsWith(QStringLiteral("1.txt")));
    QString asked;
    // The picker is handed the path box's present text as its starting point, which asked records.
    setFilePicker([&](const QString& start) {
        asked = start;
        return QStringLiteral("/tmp/picked.txt");
    });
    const QString before = path->text();
    QTest::mouseClick(control<QPushButton>(w, "Command2"), Qt::LeftButton);
    EXPECT_EQ(asked, before);
    EXPECT_EQ(path->text(), QStringLiteral("/tmp/picked.txt"));
    setFilePicker([](const QString&) { return QString(); });   // cancelled: the box stays
    QTest::mouseClick(control<QPushButton>(w, "Command2"), Qt::LeftButton);
    EXPECT_EQ(path->text(), QStringLiteral("/tmp/picked.txt"));
    // An empty function takes the test's picker out again.
    setFilePicker({});
}

} // namespace

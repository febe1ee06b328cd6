// The site gate is the only door of page addresses: outside the browser layer
// no code writes a scheme into an address or tests one itself ("http://",
// "https://", "ftp://" in a text; a scheme compared with "http", "https" or
// "ftp"; a startsWith/contains test for one). It asks the browser layer
// (platform/browser/site.h, address.h). A use is a fault, named by file and line,
// unless it is one of the few listed below that are no page address.
#include "platform/browser/address.h"
#include "support/source_tree.h"
#include "support/suite_test.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <algorithm>

namespace {

// Folders that are a door of their own.
const char* const kLayers[] = {
    "src/platform/browser/",   // the browser layer: the gate and its questions
    "src/platform/net/",       // the network layer fetches http/https only: its own check of what it fetches
};

// Uses that are no page address, each with its reason.
struct NoPageUse {
    // Path from the source root with forward slashes, compared whole.
    const char* file;
    // Searched for, with case, inside the text of a finding.
    const char* holds;   // a text of the line
    // For the reader of the table; the scan does not use it.
    const char* reason;
};
// A row excuses a finding when both its file and its text fit, and it can cover several lines of
// that file. Each row has to excuse at least one finding or the scan test fails, so a row must go
// when its line goes.
const NoPageUse kNoPageUses[] = {
    {"src/core/setting_keys.cpp", "T::Address", "a setting's default value: the gate judges it where a page is built on it"},
    {"src/core/setting_keys.cpp", "s(\"about/contact\")", "the contact line's default text, shown as text"},
    {"src/admin/createxiangmu.cpp", "(格式=http://xx:端口号)", "a label's text, showing the form the user writes the server in"},
    {"src/shell/myie.cpp", "请输入链接 如: http://www.example.com", "a prompt's example text"},
    {"src/messenger/brivelle_tabs.cpp", "例如: http://www.example.com", "a prompt's example text"},
    {"src/admin/system.cpp", "ui::lineEdit(g9, \"Text2\", QStringLiteral(\"http://\"))", "the editor box's initial text, as the window is described"},
    {"src/admin/system.cpp", "QStringLiteral(\"http://serveripurl/ewebeditor/wbewebeditor.asp\")",
     "the text the editor box is filled with for the local server, as the window is described: a stored value, opened nowhere here"},
    {"src/admin/system.cpp", ": QStringLiteral(\"http://\"));", "the editor box's text for any other choice, as the window is described"},
    {"src/ledger/cwjsxertb.cpp", "Text3->setText(QStringLiteral(\"http://\"))", "the note box's initial text, as the window is described"},
    {"src/ledger/cwjsxertb.cpp", "备注不是网址（http:// 或 https://）", "a message's text, naming what the note must be"},
    {"src/staff/tx_work.cpp", "QStringLiteral(\"http://\") : QString()", "the sound box's text for a web sound, as the choice is described"},
    {"src/products/progl.cpp", "Text5->setText(QStringLiteral(\"http://\"))", "the address box's initial text, as the window is described"},
    {"src/core/startup/startup.cpp", "s.remove(QStringLiteral(\"http://\"))",
     "the session's host values are the sign-in's addresses without \"http://\", as the sign-in derives them; pages are built on them through the gate"},
    {"src/core/helpers.cpp", "scheme == QLatin1String(\"http\") || scheme == QLatin1String(\"https\")",
     "a picture is fetched through the network layer (which fetches http/https only) or read as a local file: no page is opened"},
    {"src/media/photos.cpp", "kNewPhotoAddress = QStringLiteral(\"http://\")", "the picture box's initial and 新建 text, as the window is described"},
    {"src/media/datasource.cpp", "自建Vennaropics数据源http://", "a label's caption, showing the form of the address"},
    {"src/media/datasource.cpp", "ui::lineEdit(this, \"Text1\", QStringLiteral(\"http://\"))", "the address box's initial text, as the window is described"},
    {"src/platform/media/player.cpp", "s == QLatin1String(\"http\") || s == QLatin1String(\"https\")",
     "the media layer's own door: a stream plays from http, https, rtsp or mms, which are no pages"},
};

struct Finding {
    QString file;
    // Counted from 1, as editors show it.
    int line;
    // The whole line as written, comments included, with its ends trimmed.
    QString text;
};

// The scheme literals and scheme tests of one source text, a finding a line.
// Comments are skipped; string literals (raw ones too) are read whole.
std::vector<Finding> schemeUses(const QString& file, const QString& text) {
    static const QRegularExpression withScheme(QStringLiteral("(https?|ftp)://"), QRegularExpression::CaseInsensitiveOption);
    // The whole literal must be the scheme name, with or without a colon; shttp and ftps do not
    // fit. Such a word can also be an ordinary name, as in registerWindow("ftp", open), so it
    // counts only together with the next pattern.
    static const QRegularExpression bareScheme(QStringLiteral("^(https?|ftp):?$"), QRegularExpression::CaseInsensitiveOption);
    // Looked for on the line where the literal starts. A single = is no test, so label =
    // QStringLiteral("http") passes.
    static const QRegularExpression test(QStringLiteral(R"(scheme|startsWith|endsWith|contains|compare|indexOf|==|!=)"));
    // The opening of a raw literal. The group captures the delimiter, up to 16 characters as C++
    // allows, from which the closing mark is built.
    static const QRegularExpression rawOpen(QStringLiteral(R"(R"([^()\\\s]{0,16})\()"));
    // the text with its comments blanked (line breaks kept), and its string literals
    QString code = text;
    struct Literal {
        // Index in the unchanged text of the opening quote, or of the R for a raw literal.
        qsizetype at;
        QString text;
    };
    std::vector<Literal> literals;
    const qsizetype n = text.size();
    // Blanking keeps positions and line breaks, so line numbers agree between text and code.
    // Without it a == in a trailing comment would turn a plain "http" on that line into a scheme
    // test.
    auto blank = [&](qsizetype from, qsizetype to) {
        for (qsizetype k = from; k < to && k < n; ++k)
            if (code[k] != QLatin1Char('\n')) code[k] = QLatin1Char(' ');
    };
    for (qsizetype at = 0; at < n;) {
        const QChar c = text[at];
        if (c == QLatin1Char('/') && at + 1 < n && text[at + 1] == QLatin1Char('/')) {
            qsizetype end = text.indexOf(QLatin1Char('\n'), at);
            if (end < 0) end = n;
            blank(at, end);
            at = end;
            continue;
        }
        if (c == QLatin1Char('/') && at + 1 < n && text[at + 1] == QLatin1Char('*')) {
            // The search starts after the two opening characters, so the opening star cannot serve
            // as the closing one. An unclosed comment runs to the end of the text.
            qsizetype end = text.indexOf(QLatin1String("*/"), at + 2);
            end = end < 0 ? n : end + 2;
            blank(at, end);
            at = end;
            continue;
        }
        // An R right after a letter or digit is taken as the tail of a name, except after the last
        // character of the encoding prefixes u, U, L and u8, which may stand before a raw literal.
        if (c == QLatin1Char('R') && (at == 0 || !text[at - 1].isLetterOrNumber() || text[at - 1] == QLatin1Char('u') ||
                                      text[at - 1] == QLatin1Char('U') || text[at - 1] == QLatin1Char('L') || text[at - 1] == QLatin1Char('8'))) {
            // Anchored, so the match must begin at this R and cannot jump ahead to a raw literal
            // further on. When it fails, the R is passed as an ordinary character and a following
            // quote is read by the branch below.
            const QRegularExpressionMatch raw = rawOpen.match(text, at, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
            if (raw.hasMatch()) {
                // R"delim( ... )delim", over lines too
                const QString close = QLatin1Char(')') + raw.captured(1) + QLatin1Char('"');
                const qsizetype from = at + raw.capturedLength();
                qsizetype end = text.indexOf(close, from);
                // An unclosed raw literal takes the rest of the text, and the min below keeps the
                // position from passing the end.
                if (end < 0) end = n;
                literals.push_back({at, text.mid(from, end - from)});
                at = std::min(n, end + close.size());
                continue;
            }
        }
        // Character literals are read too, though not stored: in c = '"'; the quote would
        // otherwise open a string and swallow the code after it.
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            qsizetype end = at + 1;
            QString body;
            while (end < n && text[end] != c && text[end] != QLatin1Char('\n')) {
                // Drops the backslash and takes the next character as it is, so an escaped quote
                // does not end the literal.
                if (text[end] == QLatin1Char('\\') && end + 1 < n) ++end;
                body += text[end++];
            }
            if (c == QLatin1Char('"')) literals.push_back({at, body});
            at = end + 1;
            continue;
        }
        ++at;
    }

    const QStringList lines = text.split(QLatin1Char('\n')), codeLines = code.split(QLatin1Char('\n'));
    std::vector<Finding> out;
    int last = -1;
    for (const Literal& lit : literals) {
        const int line = int(QStringView(text).left(lit.at).count(QLatin1Char('\n')));
        const bool found = withScheme.match(lit.text).hasMatch() || (bareScheme.match(lit.text).hasMatch() && test.match(codeLines[line]).hasMatch());
        // Literals are stored in text order, so comparing with the last reported line is enough to
        // give one finding a line.
        if (!found || line == last) continue;
        last = line;
        out.push_back({file, line + 1, lines[line].trimmed()});
    }
    return out;
}

bool listedNoPage(const Finding& f, std::vector<bool>& used) {
    // The first row that fits takes the finding; a later row that would fit the same line is not
    // marked by it.
    for (size_t i = 0; i < std::size(kNoPageUses); ++i)
        if (f.file == QLatin1String(kNoPageUses[i].file) && f.text.contains(QString::fromUtf8(kNoPageUses[i].holds))) {
            used[i] = true;
            return true;
        }
    return false;
}

class PageAddressScanTest : public SuiteTest {};

// Gathers the faults over the whole walk before checking them, so that one run names them all.
TEST_F(PageAddressScanTest, no_scheme_is_written_or_tested_outside_the_browser_layer) {
    const QString root = support::sourceRoot();
    QStringList faults;
    std::vector<bool> used(std::size(kNoPageUses), false);
    int files = 0;
    QDirIterator it(root + QStringLiteral("/src"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString file = QDir(root).relativeFilePath(path);
        // The layer paths end in a slash, so a folder whose name merely begins the same is still
        // scanned.
        if (std::any_of(std::begin(kLayers), std::end(kLayers), [&](const char* layer) { return file.startsWith(QLatin1String(layer)); })) continue;
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        ++files;
        for (const Finding& u : schemeUses(file, QString::fromUtf8(f.readAll())))
            if (!listedNoPage(u, used)) faults << QStringLiteral("%1:%2: %3").arg(u.file).arg(u.line).arg(u.text);
    }
    // A walk that reads no files would report no faults, so the number of files read is checked
    // first.
    ASSERT_GT(files, 100) << "the sources were not found under " << root.toStdString();
    EXPECT_TRUE(faults.isEmpty()) << "a scheme written or tested outside the browser layer (build pages through browser::siteBase/sitePage, "
                                     "ask platform/browser/address.h):\n"
                                  << faults.join(QLatin1Char('\n')).toStdString();
    for (size_t i = 0; i < used.size(); ++i)
        EXPECT_TRUE(used[i]) << "listed but not found (the list keeps only what is there): " << kNoPageUses[i].file << ": " << kNoPageUses[i].holds;
}

// Runs the scanner on small made-up sources and compares the exact line numbers, in order.
// Adjacent literals are not joined: "x" "http:" "//y" gives nothing, because no single piece holds
// a full scheme and the line has no test.
TEST_F(PageAddressScanTest, the_scan_finds_scheme_literals_and_scheme_tests_and_only_them) {
    const struct {
        const char* text;
        std::vector<int> lines;   // the lines found
    } cases[] = {
        {R"(a = QStringLiteral("http://") + host;)", {1}},
        {R"(x();
if (a.startsWith(u"HTTPS://"_s)) f();)", {2}},
        {R"(open("ftp://files/" + dir);)", {1}},
        {R"(t = "see http://h/p for more";)", {1}},
        {R"(if (url.scheme() == QLatin1String("http")) go();)", {1}},
        {R"(const bool web = s != QStringLiteral("https");)", {1}},
        {R"(if (v.contains(QLatin1String("http"))) keep();)", {1}},
        {R"(ok = scheme.compare(u"ftp"_s, Qt::CaseInsensitive) == 0;)", {1}},
        {R"(ok = url.scheme().toLower() == "http:";)", {1}},
        // no scheme in a text, no test of one
        {R"(ui::registerWindow("ftp", open);)", {}},
        {R"({"ftp", "公司文件库", true, false};)", {}},
        {R"(label = QStringLiteral("http");)", {}},
        {R"(x = "httpd://h"; y = "shttp"; z = "ftps";)", {}},
        {R"(same = a.scheme() == b.scheme();)", {}},
        {R"t(q = QRegularExpression(R"(^\w+:)");)t", {}},
        // comments are no code; a raw text is read whole, over lines too
        {R"(// QStringLiteral("http://") was here)", {}},
        {R"(f(); /* "https://x" */ g();
/* if (s == "http")
   go(); */ h();)", {}},
        {"auto r = R\"(^http://)\";", {1}},
        {"auto r = R\"x(a\n)\" \"http://\n)x\"; f(\"https://\");", {1, 3}},
        {R"(c = '"'; d = "a\"http://b";)", {1}},
        {R"(a = "x" "http:" "//y";)", {}},
        // one finding a line
        {R"(if (s == "http" || s == "https") f("ftp://x");)", {1}},
    };
    for (const auto& c : cases) {
        std::vector<int> got;
        for (const Finding& f : schemeUses(QStringLiteral("x.cpp"), QString::fromUtf8(c.text))) got.push_back(f.line);
        EXPECT_EQ(got, c.lines) << c.text;
    }
}

// The questions the rest of the program asks the browser layer about a scheme.
TEST_F(PageAddressScanTest, the_browser_layer_answers_scheme_questions) {
    const struct {
        const char* text;
        bool web, secure, begins, ftp;
        // A host with a port, such as shop.example:8089/dir, still counts as lacking a scheme and
        // gets one, but javascript: and file: texts come back as they are.
        const char* withScheme;
        const char* asFtp;
    } cases[] = {
        {"http://shop.example/p?a=1", true, false, true, false, "http://shop.example/p?a=1", "http://shop.example/p?a=1"},
        {" HTTPS://Shop.example ", true, true, true, false, "HTTPS://Shop.example", "HTTPS://Shop.example"},
        {"shop.example", false, false, false, false, "http://shop.example", "ftp://shop.example"},
        {"shop.example:8089/dir", false, false, false, false, "http://shop.example:8089/dir", "ftp://shop.example:8089/dir"},
        {"http://", false, false, true, false, "http://", "http://"},
        {"ftp://files.example/", false, false, false, true, "ftp://files.example/", "ftp://files.example/"},
        {"ftp:", false, false, false, true, "ftp:", "ftp:"},
        {"javascript:alert(1)", false, false, false, false, "javascript:alert(1)", "javascript:alert(1)"},
        {"file:///etc/passwd", false, false, false, false, "file:///etc/passwd", "file:///etc/passwd"},
        {"", false, false, false, false, "", ""},
    };
    for (const auto& c : cases) {
        const QString t = QString::fromUtf8(c.text);
        EXPECT_EQ(browser::isWebAddress(t), c.web) << c.text;
        EXPECT_EQ(browser::isSecureAddress(t), c.secure) << c.text;
        EXPECT_EQ(browser::beginsWithWebScheme(t), c.begins) << c.text;
        EXPECT_EQ(browser::namesFtpScheme(t), c.ftp) << c.text;
        // Blanks around the address are removed, while the capitals of an existing scheme and host
        // are kept.
        EXPECT_EQ(browser::withWebScheme(t), QString::fromUtf8(c.withScheme)) << c.text;
        EXPECT_EQ(browser::asFtpAddress(t), QString::fromUtf8(c.asFtp)) << c.text;
    }
    // Changes http in either case to https and leaves an https address as it is.
    EXPECT_EQ(browser::onHttps(QStringLiteral("http://s.example/a")), QStringLiteral("https://s.example/a"));
    EXPECT_EQ(browser::onHttps(QStringLiteral("HTTP://s.example")), QStringLiteral("https://s.example"));
    EXPECT_EQ(browser::onHttps(QStringLiteral("https://s.example")), QStringLiteral("https://s.example"));
    // The scheme is found inside the text too, not just at its start, and case counts unless the
    // caller says otherwise.
    EXPECT_TRUE(browser::mentionsHttp(QStringLiteral("/VodeUp/http://x")));
    EXPECT_FALSE(browser::mentionsHttp(QStringLiteral("/VodeUp/HTTP://x")));   // the stored rule reads it exactly
    EXPECT_TRUE(browser::mentionsHttp(QStringLiteral("/VodeUp/HTTP://x"), Qt::CaseInsensitive));
    EXPECT_FALSE(browser::mentionsHttp(QStringLiteral("song.mp3")));
}

} // namespace

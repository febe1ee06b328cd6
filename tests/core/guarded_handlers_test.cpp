// Every handler of a window runs inside the window layer's guarded scope
// (`ui::on`, `ui::later`), whoever emits its signal: a plain connect(), a
// QTimer::singleShot or a QMetaObject::invokeMethod outside core/ui and the
// platform layer is a fault, named by file and line, unless it is one of the few
// calls listed below that run no window handler.
#include "core/session.h"
#include "core/ui/form.h"
#include "core/ui/guard.h"
#include "core/ui/language.h"
#include "platform/ado/ado.h"
#include "support/source_tree.h"
#include "support/suite_test.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <new>
#include <stdexcept>
#include <system_error>

namespace {

// Plain connections that are not window handlers, each with its reason.
struct Allowed {
    const char* file;
    const char* holds;   // a text of the connect's line
    const char* reason;
};
const Allowed kAllowed[] = {
    {"src/marketplace/harvester.cpp", "&limit, &QTimer::timeout, &loop, &QEventLoop::quit",
     "ends the wait's own nested loop, which runs inside the waiting handler's scope"},
    {"src/marketplace/harvester.cpp", "QObject::connect(sender, signal, &loop,",
     "asks the wait's condition again and ends its nested loop, inside the waiting handler's scope"},
    {"src/marketplace/harvester.cpp", "&QObject::destroyed, &loop, &QEventLoop::quit", "ends the wait's nested loop when its page goes"},
    {"src/marketplace/harvester.cpp", "singleShot(100, &wait, &QEventLoop::quit)",
     "ends the pause's own nested loop, inside the waiting handler's scope"},
    {"src/app/main.cpp", "connect(&poll_, &QTimer::timeout", "the smoke run's own poll: no window's handler"},
    {"src/app/main.cpp", "&QCoreApplication::aboutToQuit", "closes the session's connections at exit: no window's handler"},
    {"src/app/main.cpp", "singleShot(180000, this", "the smoke run's own time limit: no window's handler"},
    {"src/app/main.cpp", "singleShot(1500, this", "the smoke run's own end: no window's handler"},
    {"src/core/report/report.cpp", "&QPrintPreviewDialog::paintRequested",
     "Qt's print preview paints a snapshot taken before it opened: it reads no window"},
    {"src/core/report/report.cpp", "&QDialog::finished",
     "unloads the report layout when its preview closes, looked up by serial: no window's handler"},
    {"src/sync_tools/scientific.cpp", "&QLineEdit::textChanged, Label2, &QLabel::setText",
     "a Qt signal straight to a Qt slot: no handler runs"},
};

struct Fault {
    QString file;
    int line;
    QString text;
};

// The plain connect(), singleShot() and invokeMethod() calls of one source text
// (comments skipped; disconnect(), ui::on and ui::later are not plain calls).
std::vector<Fault> plainConnects(const QString& file, const QString& text) {
    static const QRegularExpression call(QStringLiteral(R"((?<!\w)(connect|singleShot|invokeMethod)\s*\()"));
    std::vector<Fault> out;
    const QStringList lines = text.split(QLatin1Char('\n'));
    bool inBlock = false;
    for (int i = 0; i < lines.size(); ++i) {
        QString code = lines[i];
        // drop comments: block comments across lines, then a line comment
        QString kept;
        for (qsizetype at = 0; at < code.size();) {
            if (inBlock) {
                const qsizetype end = code.indexOf(QLatin1String("*/"), at);
                if (end < 0) { at = code.size(); break; }
                inBlock = false;
                at = end + 2;
                continue;
            }
            const qsizetype block = code.indexOf(QLatin1String("/*"), at), line = code.indexOf(QLatin1String("//"), at);
            if (line >= 0 && (block < 0 || line < block)) { kept += code.mid(at, line - at); break; }
            if (block < 0) { kept += code.mid(at); break; }
            kept += code.mid(at, block - at);
            inBlock = true;
            at = block + 2;
        }
        if (call.match(kept).hasMatch()) out.push_back({file, i + 1, lines[i].trimmed()});
    }
    return out;
}

bool allowed(const Fault& f, std::vector<bool>& used) {
    for (size_t i = 0; i < std::size(kAllowed); ++i)
        if (f.file == QLatin1String(kAllowed[i].file) && f.text.contains(QLatin1String(kAllowed[i].holds))) {
            used[i] = true;
            return true;
        }
    return false;
}

class GuardedHandlersTest : public SuiteTest {};

class handlerwin : public ui::FormBase {
public:
    QLineEdit* Text1 = new QLineEdit(this);
    QTimer* Timer1 = new QTimer(this);
    QStringList seen;
    void Text1_Change(const QString& t) { seen << QStringLiteral("member ") + t; }
    void Timer1_Timer() { seen << QStringLiteral("member tick"); }
};

TEST_F(GuardedHandlersTest, no_window_handler_is_connected_outside_the_guarded_scope) {
    const QString root = support::sourceRoot();
    QStringList faults;
    std::vector<bool> used(std::size(kAllowed), false);
    int files = 0;
    QDirIterator it(root + QStringLiteral("/src"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString file = QDir(root).relativeFilePath(path);
        // the window layer builds the guard on connect(); the platform layer's own
        // wiring reaches windows only through signals they connect with ui::on
        if (file.startsWith(QLatin1String("src/core/ui/")) || file.startsWith(QLatin1String("src/platform/"))) continue;
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        ++files;
        for (const Fault& c : plainConnects(file, QString::fromUtf8(f.readAll())))
            if (!allowed(c, used)) faults << QStringLiteral("%1:%2: %3").arg(c.file).arg(c.line).arg(c.text);
    }
    ASSERT_GT(files, 100) << "the sources were not found under " << root.toStdString();
    EXPECT_TRUE(faults.isEmpty()) << "plain connect(), singleShot() or invokeMethod() of a window handler (use ui::on, ui::later):\n" << faults.join(QLatin1Char('\n')).toStdString();
    for (size_t i = 0; i < used.size(); ++i)
        EXPECT_TRUE(used[i]) << "listed but not found (the list keeps only what is there): " << kAllowed[i].file << ": " << kAllowed[i].holds;
}

TEST_F(GuardedHandlersTest, the_scan_finds_plain_connects_and_only_them) {
    const struct {
        const char* text;
        std::vector<int> lines;   // the lines found
    } cases[] = {
        {"connect(Timer1, &QTimer::timeout, this, &dr::tick);", {1}},
        {"    QObject::connect(a, &A::s, this, [this] { f(); });", {1}},
        {"QObject :: connect (a, &A::s, b, &B::t);", {1}},
        {"x();\n  connect(\n    a, &A::s, this, f);", {2}},
        {"ui::on(Timer1, &QTimer::timeout, this, &dr::tick);", {}},
        {"QObject::disconnect(a, nullptr, this, nullptr);", {}},
        {"reconnect(a); my_connect(b); obj.connected(c); x::connect2(d);", {}},
        {"// connect(Timer1, &QTimer::timeout, this, f);", {}},
        {"f(); // then connect(a, b)", {}},
        {"/* connect(a,\n   b, c) */ g();\nconnect(a, b, c, d); /* connect( */", {3}},
        {"ui::on(a, s, this, f); connect(b, t, this, g);", {1}},
        {"QTimer::singleShot(0, this, [this] { Unload(); });", {1}},
        {"x();\nQMetaObject::invokeMethod(this, [this] { f(); }, Qt::QueuedConnection);", {2}},
        {"ui::later(0, this, [this] { Unload(); }); // not singleShot(", {}},
        {"mySingleShot(a); invokeMethods(b);", {}},
    };
    for (const auto& c : cases) {
        std::vector<int> got;
        for (const Fault& f : plainConnects(QStringLiteral("x.cpp"), QString::fromUtf8(c.text))) got.push_back(f.line);
        EXPECT_EQ(got, c.lines) << c.text;
    }
}

// ui::on hands a handler the leading arguments of the signal it takes (none, some,
// all; a signal's private tag never), runs it under the guard, and runs nothing
// for a receiver inside a closed window.
TEST_F(GuardedHandlersTest, a_handler_takes_the_leading_arguments_it_asks_for_under_the_guard) {
    QPointer<handlerwin> w = new handlerwin;
    QStandardItemModel model;
    ui::on(w->Text1, &QLineEdit::textChanged, w.data(), &handlerwin::Text1_Change);
    ui::on(w->Text1, &QLineEdit::textChanged, w.data(), [&](const QString& t) { w->seen << QStringLiteral("lambda ") + t; });
    ui::on(w->Text1, &QLineEdit::textChanged, w.data(), [&] { w->seen << QStringLiteral("none"); });
    ui::on(w->Timer1, &QTimer::timeout, w.data(), &handlerwin::Timer1_Timer);
    ui::on(w->Timer1, &QTimer::timeout, w.data(), [&] { w->seen << QStringLiteral("tick"); });
    ui::on(&model, &QAbstractItemModel::rowsInserted, w.data(), [&](const QModelIndex& parent, int first, int last) {
        w->seen << QStringLiteral("rows %1-%2 %3").arg(first).arg(last).arg(parent.isValid());
    });
    ui::on(&model, &QAbstractItemModel::rowsInserted, w.data(), [&](const QModelIndex&, int first) {
        if (first == 1) throw ado::Error(QStringLiteral("第二行写不进"));
        w->seen << QStringLiteral("first %1").arg(first);
    });

    w->Text1->setText(QStringLiteral("甲"));
    emit w->Timer1->timeout({});
    model.appendRow(new QStandardItem(QStringLiteral("a")));
    model.appendRow(new QStandardItem(QStringLiteral("b")));   // the second handler fails: told, the others ran
    EXPECT_EQ(w->seen, (QStringList{QStringLiteral("member 甲"), QStringLiteral("lambda 甲"), QStringLiteral("none"), QStringLiteral("member tick"),
                                    QStringLiteral("tick"), QStringLiteral("rows 0-0 0"), QStringLiteral("first 0"), QStringLiteral("rows 1-1 0")}));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].kind, msg::Kind::Critical);
    EXPECT_TRUE(shown[0].text.contains(QStringLiteral("第二行写不进"))) << shown[0].text;

    // closed: nothing runs for it any more, whatever emits
    w->seen.clear();
    w->Show();
    ui::guarded([&] {
        w->close();
        w->Text1->setText(QStringLiteral("乙"));
        emit w->Timer1->timeout({});
        model.appendRow(new QStandardItem(QStringLiteral("c")));
        EXPECT_TRUE(w->seen.isEmpty()) << w->seen.join(QLatin1Char(',')).toStdString();
    });
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(shown.size(), 1u);
}

// A handler run later (ui::later) runs under the guard, and not at all once its
// window is closed.
TEST_F(GuardedHandlersTest, a_handler_run_later_is_guarded_and_skipped_for_a_closed_window) {
    QPointer<handlerwin> open = new handlerwin, closed = new handlerwin;
    closed->Show();
    ui::later(0, open.data(), [&] {
        open->seen << QStringLiteral("ran");
        throw ado::Error(QStringLiteral("写不进"));
    });
    ui::later(0, closed.data(), [&] { closed->seen << QStringLiteral("ran"); });
    ui::guarded([&] { closed->close(); });
    QCoreApplication::processEvents();
    EXPECT_EQ(open->seen, QStringList{QStringLiteral("ran")});
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, QStringLiteral("写不进"));
    if (closed) {
        EXPECT_TRUE(closed->seen.isEmpty());
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete open.data();
}

// The guard tells the database's words by the error's source, so code that
// rewords a caught database error (a password masked out of a driver's text)
// keeps that source: a new ado::Error made of the caught one's words alone,
// without e.source(), would show them as the program's own. A text that starts
// with the program's own sentence is the program's words and is not asked for it.
std::vector<Fault> rewordedWithoutSource(const QString& file, const QString& text) {
    static const QRegularExpression caught(QStringLiteral(R"(catch\s*\(\s*const\s+ado::Error&\s*(\w+)\s*\))"));
    static const QRegularExpression thrown(QStringLiteral(R"(throw\s+ado::Error\s*\(\s*([^;]*)\)\s*;)"));
    std::vector<Fault> out;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        const QRegularExpressionMatch c = caught.match(lines[i]);
        if (!c.hasMatch()) continue;
        const QString e = c.captured(1);
        QStringList words{e + QStringLiteral(".text()")};
        const QRegularExpression assigned(QStringLiteral(R"((\w+)\s*=\s*)") + QRegularExpression::escape(e) + QStringLiteral(R"(\.text\(\))"));
        for (int k = i; k < lines.size() && k < i + 12; ++k) {
            if (const QRegularExpressionMatch a = assigned.match(lines[k]); a.hasMatch()) words << a.captured(1);
            const QRegularExpressionMatch t = thrown.match(lines[k]);
            if (!t.hasMatch()) continue;
            const QString args = t.captured(1).trimmed();
            const bool theirs = std::any_of(words.cbegin(), words.cend(), [&](const QString& w) {
                return args == w || args.startsWith(w + QLatin1Char(',')) || args.startsWith(w + QLatin1Char(' '));
            });
            if (theirs && !args.contains(e + QStringLiteral(".source()"))) out.push_back({file, k + 1, lines[k].trimmed()});
        }
    }
    return out;
}

TEST_F(GuardedHandlersTest, a_reworded_database_error_keeps_its_source) {
    const QString root = support::sourceRoot();
    QStringList faults;
    QDirIterator it(root + QStringLiteral("/src"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        for (const Fault& c : rewordedWithoutSource(QDir(root).relativeFilePath(path), QString::fromUtf8(f.readAll())))
            faults << QStringLiteral("%1:%2: %3").arg(c.file).arg(c.line).arg(c.text);
    }
    EXPECT_TRUE(faults.isEmpty()) << "a caught database error reworded without its source (pass e.source()):\n" << faults.join(QLatin1Char('\n')).toStdString();

    const struct {
        const char* text;
        std::vector<int> lines;
    } cases[] = {
        {"} catch (const ado::Error& e) {\n    QString text = e.text();\n    text.replace(p, m);\n    throw ado::Error(text);\n}", {4}},
        {"} catch (const ado::Error& err) {\n    throw ado::Error(err.text());\n}", {2}},
        {"} catch (const ado::Error& e) {\n    QString text = e.text();\n    throw ado::Error(text, e.source());\n}", {}},
        {"} catch (const ado::Error& e) {\n    throw ado::Error(QStringLiteral(\"桌面数据库无法打开。\\n%1\").arg(e.text()));\n}", {}},
        {"} catch (const ado::Error& e) {\n    if (x) throw;\n    throw ado::Error(trouble);\n}", {}},
    };
    for (const auto& c : cases) {
        std::vector<int> got;
        for (const Fault& f : rewordedWithoutSource(QStringLiteral("x.cpp"), QString::fromUtf8(c.text))) got.push_back(f.line);
        EXPECT_EQ(got, c.lines) << c.text;
    }
}

// An unexpected error shows its own words. Whose words they are decides whether
// a Chinese sentence saying the action failed comes first: the database's words
// (in any language, with a driver's translated suffix or not) and a library's
// always get it; the program's own texts and the known store conditions never.
TEST_F(GuardedHandlersTest, an_error_is_told_by_whose_words_it_carries) {
    const QString db = QStringLiteral("操作没有完成，数据库报告了错误：\n");
    const QString program = QStringLiteral("操作没有完成，程序出现了错误：\n");
    const QString full = QStringLiteral("磁盘已满，数据没有写入，请腾出磁盘空间后再试。（文件“/d/server.sqlite”）\ndatabase or disk is full");
    const struct {
        const char* source;
        std::function<void()> raise;
        QString want;
    } cases[] = {
        {"sqlite's words", [] { throw ado::databaseError(QStringLiteral("UNIQUE constraint failed: buser.UserId Unable to fetch row")); },
         db + QStringLiteral("UNIQUE constraint failed: buser.UserId Unable to fetch row")},
        {"sqlite's words, the driver's suffix translated",
         [] { throw ado::databaseError(QStringLiteral("UNIQUE constraint failed: buser.UserId 无法获取行")); },
         db + QStringLiteral("UNIQUE constraint failed: buser.UserId 无法获取行")},
        {"a driver's words", [] { throw ado::databaseError(QStringLiteral("[FreeTDS][SQL Server]Login failed for user 'sa'.")); },
         db + QStringLiteral("[FreeTDS][SQL Server]Login failed for user 'sa'.")},
        {"a server answering in Chinese",
         [] { throw ado::databaseError(QStringLiteral("[Microsoft][ODBC SQL Server Driver][SQL Server]对象名 'x' 无效。")); },
         db + QStringLiteral("[Microsoft][ODBC SQL Server Driver][SQL Server]对象名 'x' 无效。")},
        {"the database saying nothing", [] { throw ado::databaseError(QString()); }, QStringLiteral("操作没有完成，数据库报告了错误。")},
        {"a known store condition", [&] { throw ado::Error(full); }, full},
        {"the program's refusal", [] { throw ado::Error(QStringLiteral("列表中的编号不是数字，没有删除。")); },
         QStringLiteral("列表中的编号不是数字，没有删除。")},
        {"the program's words in a library error kind", [] { throw std::runtime_error("没有找到默认打印机，无法打印。"); },
         QStringLiteral("没有找到默认打印机，无法打印。")},
        {"a system call's failure",
         [] { throw std::system_error(std::make_error_code(std::errc::no_space_on_device), "write"); },
         program + QString::fromStdString(std::system_error(std::make_error_code(std::errc::no_space_on_device), "write").what())},
        {"a library's logic error", [] { throw std::out_of_range("vector::_M_range_check"); }, program + QStringLiteral("vector::_M_range_check")},
        {"a library's error saying nothing", [] { throw std::bad_alloc(); }, program + QStringLiteral("std::bad_alloc")},
        {"no exception type at all", [] { throw 7; }, QStringLiteral("未知错误")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        shown.clear();
        EXPECT_FALSE(ui::guarded(c.raise));
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].kind, msg::Kind::Critical);
        EXPECT_EQ(shown[0].text, c.want);
    }

    // statements the store refuses, with Qt's Chinese translations loaded as the
    // program loads them: the sentence and the store's words, never the statement
    ASSERT_TRUE(ui::useChinese()) << "qt6-translations-l10n is missing";
    connectSession();
    const struct {
        const char* statement;
        QString words;
    } refused[] = {
        {"insert into buser (UserId, nosuchcolumn) values ('zz9', 1)", QStringLiteral("table buser has no column named nosuchcolumn 无法执行语句")},
        {"select * from nosuchtable", QStringLiteral("no such table: nosuchtable 无法执行语句")},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.statement);
        shown.clear();
        ui::guarded([&] { core::session().ServerConn.Execute(QString::fromLatin1(r.statement)); });
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].text, db + r.words);
    }
}

} // namespace

// docs/windows.md, the table of every registered window with its caption, the
// source file that registers it and the note of its part of the system, is made
// from the window registry here and must match it. After adding, moving or
// renaming a window, write it again:
//   cd build && WINDOW_TABLE_WRITE=1 ./suite_tests --test_file=tests/core/window_table_test.cpp
#include "core/settings.h"
#include "core/ui/form.h"
#include "support/demo_install.h"
#include "support/source_tree.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QPointer>
#include <QRegularExpression>
#include <map>

namespace {

// The notes of a folder's windows, first the folder's main note: a window goes
// to the first that names it (`name`), else to the first.
const std::map<QString, QStringList> kNotes{
    {QStringLiteral("src/accounts"), {QStringLiteral("accounts")}},
    {QStringLiteral("src/admin"), {QStringLiteral("admin"), QStringLiteral("desk")}},
    {QStringLiteral("src/category_ledgers"), {QStringLiteral("category_ledgers")}},
    {QStringLiteral("src/core/startup"), {QStringLiteral("signin")}},
    {QStringLiteral("src/ledger"), {QStringLiteral("ledger")}},
    {QStringLiteral("src/marketplace"), {QStringLiteral("marketplace")}},
    {QStringLiteral("src/media"), {QStringLiteral("media")}},
    {QStringLiteral("src/messenger"), {QStringLiteral("messenger")}},
    {QStringLiteral("src/notebooks/diary"), {QStringLiteral("diary")}},
    {QStringLiteral("src/notebooks/trees"), {QStringLiteral("notebooks")}},
    {QStringLiteral("src/orders/console"), {QStringLiteral("console")}},
    {QStringLiteral("src/orders/customers"), {QStringLiteral("customers")}},
    {QStringLiteral("src/orders/editing"), {QStringLiteral("editing")}},
    {QStringLiteral("src/orders/entry"), {QStringLiteral("entry")}},
    {QStringLiteral("src/orders/import"), {QStringLiteral("exchange"), QStringLiteral("routing")}},
    {QStringLiteral("src/orders/order_window"), {QStringLiteral("order_window")}},
    {QStringLiteral("src/orders/records"), {QStringLiteral("customers")}},
    {QStringLiteral("src/plans"), {QStringLiteral("plans")}},
    {QStringLiteral("src/pricing"), {QStringLiteral("pricing")}},
    {QStringLiteral("src/products"), {QStringLiteral("products")}},
    {QStringLiteral("src/records"), {QStringLiteral("records")}},
    {QStringLiteral("src/shell"), {QStringLiteral("mainwin"), QStringLiteral("web")}},
    {QStringLiteral("src/staff"), {QStringLiteral("staff")}},
    {QStringLiteral("src/stock"), {QStringLiteral("stock")}},
    {QStringLiteral("src/store_orders/sales_desk"), {QStringLiteral("sales_desk")}},
    {QStringLiteral("src/store_orders/settlement"), {QStringLiteral("settlement")}},
    {QStringLiteral("src/sync_tools"), {QStringLiteral("desktools"), QStringLiteral("sync")}},
    {QStringLiteral("src/titles"), {QStringLiteral("titles")}},
    {QStringLiteral("src/waybills"), {QStringLiteral("waybills")}},
};

// Registered names that are no window to load: the name and what stands in its caption cell.
const std::map<QString, QString> kNoWindow{
    {QStringLiteral("Main"), QStringLiteral("(the start-up road, no window of its own)")},
};

// A file that can't be opened reads the same as an empty one, and the table test takes empty text
// as its sign that a note is missing.
QString readText(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Registered name -> the files that register it (UI_REGISTER_FORM,
// UI_REGISTER_MODAL_FORM or a WindowRegistration of its own).
std::map<QString, QStringList> registrations(const QString& root) {
    // The first group catches the macro's argument, the second the quoted name given to a
    // registration object. The raw text is searched, so a registration inside a comment counts as
    // well.
    static const QRegularExpression reg(
        QStringLiteral(R"re(\bUI_REGISTER_(?:MODAL_)?FORM\s*\(\s*(\w+)\s*\)|\bWindowRegistration\s+\w+\s*[({]\s*"(\w+)")re"));
    std::map<QString, QStringList> out;
    // Just .cpp files are searched: a name registered in a header ends up with no file and is
    // reported as registered in 0 files.
    QDirIterator it(root + QStringLiteral("/src"), {QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString file = QDir(root).relativeFilePath(path);
        if (file.startsWith(QLatin1String("src/core/ui/form."))) continue;
        for (auto m = reg.globalMatch(readText(path)); m.hasNext();) {
            const QRegularExpressionMatch at = m.next();
            // One of the two groups is filled per match. The file is added per match too, so a
            // name registered twice in one file lists that file twice and fails the table test's
            // check for exactly one.
            out[at.captured(1).isEmpty() ? at.captured(2) : at.captured(1)] << file;
        }
    }
    return out;
}

// Makes text fit one cell of a Markdown row, where a bare | would end the cell and a line break
// the row: "a|b", a line break and "c " become "a\|b c".
QString cell(QString text) {
    // a caption that shows the clock (a sign-in time) reads the same on every run
    static const QRegularExpression time(QStringLiteral(R"(\d{4}-\d{1,2}-\d{1,2} \d{1,2}:\d{2}(:\d{2})?)"));
    // The seconds are optional, so both "2026-01-05 9:03" and "2026-01-05 9:03:07" become <time>;
    // a date without a time stays as it is.
    text.replace(time, QStringLiteral("<time>"));
    text.replace(QLatin1Char('|'), QStringLiteral("\\|"));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text.trimmed();
}

class WindowTableTest : public DemoInstallTest {
protected:
    // The caption of a registered window, loaded unshown (or opened by its command
    // when it is registered without its class), then put away again.
    QString caption(const QString& name) {
        signInDemoBoss();
        // Taken before anything is opened: the forms missing from this list afterwards are the
        // ones this call loaded, and just those are deleted below.
        const QList<ui::FormBase*> before = ui::loadedForms();
        QString text;
        if (const ui::FormAccess access = ui::formClass(name)) {
            // A form that does not load leaves the caption empty; the row is still made.
            if (ui::FormBase* f = access(true)) text = f->windowTitle();
        } else {
            ui::windowOpener(name)();
            // Lets work queued by the opening command run before the new forms are looked for.
            QApplication::processEvents();
            // The first new form with a title supplies the caption, but one whose objectName is
            // the registered name overrides it. If the command loads "a" and then "x" for the name
            // "x", the title of "x" is the one returned.
            for (ui::FormBase* f : ui::loadedForms())
                if (!before.contains(f) && (text.isEmpty() || f->objectName() == name)) text = f->windowTitle();
        }
        // one window may own another: each goes only while it still exists
        QList<QPointer<ui::FormBase>> opened;
        // Collected in a list of its own first, since the loop below takes forms out of the
        // registry while it runs.
        for (ui::FormBase* f : ui::loadedForms())
            if (!before.contains(f)) opened << f;
        for (const QPointer<ui::FormBase>& f : opened) {
            if (!f) continue;
            ui::removeForm(f);
            // A form inside an MDI frame is its child, so deleting the frame deletes both;
            // deleting the form alone would leave an empty frame behind.
            if (auto* sub = qobject_cast<QMdiSubWindow*>(f->parentWidget())) delete sub;
            else delete f.data();
        }
        // Other visible top-level widgets, such as a dialog the command brought up, are closed
        // too, so that they don't stay open while the next window is loaded.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && !w->inherits("QMenu")) w->close();
        QApplication::processEvents();
        return text;
    }
};

TEST_F(WindowTableTest, the_window_table_in_the_docs_matches_the_registry) {
    useDemoInstall();
    const QString root = support::sourceRoot();
    const std::map<QString, QStringList> files = registrations(root);
    // Keeps each note's text after its first reading, as many windows share a note.
    std::map<QString, QString> noteText;
    QStringList faults;
    QString table = QStringLiteral(
        "# Windows\n\n"
        "Every registered window: the name menus and calls open it by, its caption, the\n"
        "file that registers it and the note of its part of the system. Made from the\n"
        "window registry by tests/core/window_table_test.cpp, which fails when this\n"
        "table no longer matches; to write it again:\n"
        "`cd build && WINDOW_TABLE_WRITE=1 ./suite_tests --test_file=tests/core/window_table_test.cpp`\n\n"
        "| Window | Caption | File | Note |\n"
        "|---|---|---|---|\n");
    // The registry's order is the order of the rows, and the comparison at the end depends on it.
    for (const QString& name : ui::registeredWindows()) {
        const QStringList where = files.count(name) ? files.at(name) : QStringList();
        // A window without exactly one registering file gets a fault and no row, so the table
        // differs from the docs as well.
        if (where.size() != 1) {
            faults << QStringLiteral("%1 is registered in %2 files: %3").arg(name).arg(where.size()).arg(where.join(QStringLiteral(", ")));
            continue;
        }
        const QString file = where.front();
        // The folder must match a key of kNotes exactly; a parent's entry does not cover its
        // subfolders. "src/orders/editing/showxy1.cpp" needs "src/orders/editing".
        const QString folder = QFileInfo(file).path();
        QString note;
        if (!kNotes.count(folder)) faults << QStringLiteral("no note is listed for the folder %1 (of %2)").arg(folder, name);
        else {
            // Goes on after a note is found, so that a later note of the folder that is missing is
            // still reported.
            for (const QString& candidate : kNotes.at(folder)) {
                // A reference into the map: filling it here is what stores the text for the next
                // window.
                QString& text = noteText[candidate];
                if (text.isEmpty()) text = readText(root + QStringLiteral("/docs/arch/") + candidate + QStringLiteral(".md"));
                if (text.isEmpty()) faults << QStringLiteral("docs/arch/%1.md is missing").arg(candidate);
                // The backquotes make it a whole-name match, so a name that is merely part of a
                // longer one does not count.
                if (note.isEmpty() && text.contains(QLatin1Char('`') + name + QLatin1Char('`'))) note = candidate;
            }
            if (note.isEmpty()) note = kNotes.at(folder).front();
        }
        const QString shown = kNoWindow.count(name) ? kNoWindow.at(name) : caption(name);
        // All four values go in with one arg() call, so a caption that happens to hold "%3" is not
        // taken for a placeholder.
        table += QStringLiteral("| `%1` | %2 | %3 | [%4](arch/%4.md) |\n").arg(name, cell(shown), file, note);
    }
    // Not an ASSERT: the table is still written or compared after a fault.
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();

    const QString doc = root + QStringLiteral("/docs/windows.md");
    // Being set is enough, whatever the value: WINDOW_TABLE_WRITE=0 writes as well.
    if (qEnvironmentVariableIsSet("WINDOW_TABLE_WRITE")) {
        // Lives only in this block, so the file is flushed and closed before it is read back
        // below.
        QFile f(doc);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << doc.toStdString();
        f.write(table.toUtf8());
    }
    const QStringList written = readText(doc).split(QLatin1Char('\n')), made = table.split(QLatin1Char('\n'));
    // Holds lines found on one side only. Rows that merely changed places fail the comparison with
    // nothing listed here.
    QStringList differ;
    for (const QString& line : written)
        if (!made.contains(line)) differ << QStringLiteral("- ") + line;
    for (const QString& line : made)
        if (!written.contains(line)) differ << QStringLiteral("+ ") + line;
    EXPECT_TRUE(written == made) << "docs/windows.md no longer matches the window registry (- in the file, + made now):\n"
                                 << differ.join(QLatin1Char('\n')).toStdString()
                                 << "\nto write it again: cd build && WINDOW_TABLE_WRITE=1 ./suite_tests "
                                    "--test_file=tests/core/window_table_test.cpp";
}

} // namespace

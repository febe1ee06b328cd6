// Every call the code makes to another window by name (ui::callWindow) resolves:
// the window is registered and loads (on the demo install), and its class has a
// public Q_INVOKABLE member of that name taking that many arguments. The calls are read
// from the sources, so a call added, renamed or misspelt is checked without a
// test of its own; a call whose window or member is chosen at run time is listed
// below with every pair it can make.
#include "core/settings.h"
#include "core/ui/form.h"
#include "support/demo_install.h"
#include "support/source_tree.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMetaMethod>
#include <QRegularExpression>
#include <map>

namespace {

struct Call {
    QString window, member;
    int args;
};

// Calls whose names are not literals at the call: the file, how many such calls it
// holds, and the pairs they make.
struct RunTimeCalls {
    const char* file;
    int calls;
    std::vector<Call> pairs;
};
const RunTimeCalls kRunTimeCalls[] = {
    // refreshOrderWindows: the order window and its after-sales twin, din and addXX in either order
    {"src/orders/editing/showxy1.cpp", 2, {{"showxy", "din", 0}, {"showxy", "addXX", 0}, {"showxychren", "din", 0}, {"showxychren", "addXX", 0}}},
    {"src/orders/editing/showxy2.cpp", 2, {{"showxy", "din", 0}, {"showxy", "addXX", 0}, {"showxychren", "din", 0}, {"showxychren", "addXX", 0}}},
    // kListWindow is the record browser
    {"src/store_orders/sales_desk/cx2.cpp", 1, {{"cg_wg", "tree2", 0}}},
};

// The number of arguments in a braced list written at a call ("{}" none).
int argumentCount(const QString& braced) {
    const QString inner = braced.mid(1, braced.size() - 2).trimmed();
    if (inner.isEmpty()) return 0;
    int depth = 0, n = 1;
    for (QChar c : inner) {
        if (c == u'(' || c == u'{' || c == u'[') ++depth;
        else if (c == u')' || c == u'}' || c == u']') --depth;
        else if (c == u',' && depth == 0) ++n;
    }
    return n;
}

// Why a call does not resolve (empty: it does). The window is loaded unshown, as
// LoadHidden loads it: its class is known only from an instance.
QString unresolved(const Call& c) {
    const ui::FormAccess access = ui::formClass(c.window);
    if (!access) return QStringLiteral("no window %1 is registered").arg(c.window);
    const ui::FormBase* f = access(true);
    if (!f) return QStringLiteral("%1 did not load").arg(c.window);
    const QMetaObject* mo = f->metaObject();
    for (int i = 0; i < mo->methodCount(); ++i) {
        const QMetaMethod m = mo->method(i);
        if (m.methodType() == QMetaMethod::Method && m.access() == QMetaMethod::Public && m.name() == c.member.toUtf8() &&
            m.parameterCount() == c.args)
            return {};
    }
    return QStringLiteral("%1 has no public Q_INVOKABLE %2 taking %3 argument(s)").arg(c.window, c.member).arg(c.args);
}

class WindowCallsTest : public DemoInstallTest {
protected:
    void SetUp() override {
        DemoInstallTest::SetUp();
        useDemoInstall();
        signInDemoBoss();
    }
};

TEST_F(WindowCallsTest, every_call_by_window_name_in_the_code_resolves) {
    static const QRegularExpression call(QStringLiteral(R"(\bui::callWindow\s*\()"));
    static const QRegularExpression literal(
        QStringLiteral(R"re(^\s*QStringLiteral\("(\w+)"\)\s*,\s*QStringLiteral\("(\w+)"\)\s*(,\s*(\{[^;]*?\})\s*)?(,[^;]*)?\))re"));
    std::vector<std::pair<QString, Call>> found;   // file, call
    std::map<QString, int> runTime;                // file, calls with names chosen at run time
    const QString root = support::sourceRoot();
    QDirIterator it(root + QStringLiteral("/src"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString file = QDir(root).relativeFilePath(path);
        if (file.startsWith(QLatin1String("src/core/ui/calls."))) continue;   // the function itself
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        const QString text = QString::fromUtf8(f.readAll());
        for (auto m = call.globalMatch(text); m.hasNext();) {
            const QRegularExpressionMatch at = m.next();
            const QRegularExpressionMatch lit = literal.match(text.mid(at.capturedEnd(), 400));
            if (lit.hasMatch())
                found.push_back({file, {lit.captured(1), lit.captured(2), lit.captured(4).isEmpty() ? 0 : argumentCount(lit.captured(4))}});
            else
                ++runTime[file];
        }
    }
    ASSERT_GT(found.size(), 10u) << "the calls were not found under " << root.toStdString();

    QStringList faults;
    for (const auto& [file, c] : found)
        if (const QString why = unresolved(c); !why.isEmpty()) faults << file + QStringLiteral(": ") + why;
    std::map<QString, int> listed;
    for (const RunTimeCalls& r : kRunTimeCalls) {
        listed[QString::fromUtf8(r.file)] = r.calls;
        for (const Call& c : r.pairs)
            if (const QString why = unresolved(c); !why.isEmpty()) faults << QString::fromUtf8(r.file) + QStringLiteral(": ") + why;
    }
    EXPECT_EQ(runTime, listed) << "a call whose names are chosen at run time is listed in kRunTimeCalls with its pairs";
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

TEST_F(WindowCallsTest, the_checker_refuses_what_call_window_refuses) {
    // the window exists with members addXX(int) and tree2(); the check must not pass
    // a pair that callWindow would not run
    const struct {
        Call call;
        bool resolves;
    } cases[] = {
        {{"cg_wg", "tree2", 0}, true},
        {{"cg_wg", "tree2", 1}, false},
        {{"cg_wg", "Tree2", 0}, false},
        {{"cg_wg", "close", 0}, false},      // the widget's own slots are not members to call
        {{"cg_wg", "Form_Load", 0}, false},  // nor is what is not Q_INVOKABLE
        {{"nosuch", "tree2", 0}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(unresolved(c.call).isEmpty(), c.resolves) << c.call.window.toStdString() << "." << c.call.member.toStdString();
    EXPECT_EQ(argumentCount(QStringLiteral("{}")), 0);
    EXPECT_EQ(argumentCount(QStringLiteral("{1}")), 1);
    EXPECT_EQ(argumentCount(QStringLiteral("{f(a, b), {c, d}, e}")), 3);
}

} // namespace

// Resident memory of the program on the demo install: the program and all its
// child processes (the web engine's helpers), summed from /proc, with the main
// window idle after the sign-in, and again with one web window open. Goal: under
// 120 MB in all, and no web-engine process, before a web window opens.
// The program runs as scripts/run --smoke runs it (offscreen, fresh demo stores in
// a temporary folder), started with --smoke-idle / --smoke-web so it stays up.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>

namespace {

constexpr double kGoalMb = 120.0;

struct Footprint {
    double rssMb = 0;
    int processes = 0;
    int webEngineProcesses = 0;
    bool ok = false;
    QString error;
};
std::map<int, Footprint> g_results;   // by mode: 0 idle, 1 with a web window

// The process and its descendants, from the parent ids in /proc/<pid>/stat.
QList<qint64> processTree(qint64 root) {
    std::multimap<qint64, qint64> children;
    for (const QString& name : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool isPid = false;
        const qint64 pid = name.toLongLong(&isPid);
        if (!isPid) continue;
        QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!f.open(QIODevice::ReadOnly)) continue;
        const QByteArray stat = f.readAll();
        const int close = stat.lastIndexOf(')');   // the name may hold blanks
        const QList<QByteArray> fields = stat.mid(close + 2).split(' ');
        if (fields.size() > 1) children.emplace(fields[1].toLongLong(), pid);
    }
    QList<qint64> tree{root};
    for (int i = 0; i < tree.size(); ++i) {
        auto [from, to] = children.equal_range(tree[i]);
        for (auto it = from; it != to; ++it) tree << it->second;
    }
    return tree;
}

Footprint measure(qint64 root) {
    Footprint out;
    for (qint64 pid : processTree(root)) {
        QFile status(QStringLiteral("/proc/%1/status").arg(pid));
        if (!status.open(QIODevice::ReadOnly)) continue;
        ++out.processes;
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("VmRSS:")) out.rssMb += line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
        QFile cmd(QStringLiteral("/proc/%1/cmdline").arg(pid));
        if (cmd.open(QIODevice::ReadOnly) && cmd.readAll().contains("QtWebEngineProcess")) ++out.webEngineProcesses;
    }
    out.ok = true;
    return out;
}

Footprint run(bool withWeb) {
    Footprint fail;
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/../shopsuite");
    if (!QFile::exists(program)) {
        fail.error = QStringLiteral("no program at ") + program;
        return fail;
    }
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("shopsuite.ini"));
    QFile f(ini);
    f.open(QIODevice::WriteOnly);
    f.write(QStringLiteral("[database]\ndata_dir=%1\n[files]\nlocal_dir=%2\npicture_dir=%3\n")
                .arg(dir.filePath(QStringLiteral("stores")), dir.filePath(QStringLiteral("local")), dir.filePath(QStringLiteral("pictures")))
                .toUtf8());
    f.close();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    for (const char* v : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        env.insert(QString::fromLatin1(v), dir.filePath(QString::fromLatin1(v)));
    if (!env.contains(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS")))
        env.insert(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"), QStringLiteral("--disable-gpu"));
    // the settings file is written above, so this is no first start: ask for the demo stores
    {
        QProcess init;
        init.setProcessEnvironment(env);
        init.start(program, {QStringLiteral("--config"), ini, QStringLiteral("--init-only")});
        if (!init.waitForFinished(120000) || init.exitCode() != 0) {
            fail.error = QStringLiteral("the demo stores could not be created");
            return fail;
        }
    }
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.setReadChannel(QProcess::StandardOutput);
    p.start(program, {QStringLiteral("--config"), ini, withWeb ? QStringLiteral("--smoke-web") : QStringLiteral("--smoke-idle")});
    QByteArray out;
    QElapsedTimer clock;
    clock.start();
    while (!out.contains("ready") && p.state() != QProcess::NotRunning && clock.elapsed() < 240000)
        if (p.waitForReadyRead(1000)) out += p.readAllStandardOutput();
    if (!out.contains("ready")) {
        fail.error = QStringLiteral("the program did not reach the idle main window");
    } else {
        QThread::msleep(3000);   // let start-up allocations settle
        fail = measure(p.processId());
    }
    p.terminate();
    if (!p.waitForFinished(10000)) {
        p.kill();
        p.waitForFinished(5000);
    }
    return fail;
}

void BM_Footprint(benchmark::State& state) {
    const bool withWeb = state.range(0) != 0;
    Footprint r;
    for (auto _ : state) r = run(withWeb);
    if (!r.ok) {
        state.SkipWithError(r.error.toStdString().c_str());
        return;
    }
    g_results[int(withWeb)] = r;
    state.counters["RSS_MB"] = r.rssMb;
    state.counters["processes"] = r.processes;
    state.counters["web_engine_processes"] = r.webEngineProcesses;
    state.SetLabel(withWeb ? "one web window open" : "main window idle");
}
BENCHMARK(BM_Footprint)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    auto line = [](const char* what, const Footprint& r, bool met) {
        std::printf("%s: %.1f MB in %d processes (%d web-engine) - goal %s\n", what, r.rssMb, r.processes,
                    r.webEngineProcesses, met ? "met" : "not met");
    };
    if (auto it = g_results.find(0); it != g_results.end())
        line("main window idle (goal: under 120 MB, no web-engine process)", it->second,
             it->second.rssMb < kGoalMb && it->second.webEngineProcesses == 0);
    if (auto it = g_results.find(1); it != g_results.end())
        std::printf("one web window open (figure only): %.1f MB in %d processes (%d web-engine)\n", it->second.rssMb,
                    it->second.processes, it->second.webEngineProcesses);
    return 0;
}

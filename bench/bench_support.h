// What a benchmark program of the suite needs around its figures: embedded
// stores in a temporary folder with the session connected, and a reporter that
// keeps each benchmark's fastest time so the ratio to the bare statement prints.
#pragma once
#include "core/embedded_db.h"
#include "core/rows.h"
#include "core/session.h"
#include "core/settings.h"
#include "core/ui/form.h"
#include "core/ui/msgbox.h"
#include "core/ui/pause.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>
#include <string>
#include <vector>

namespace bench {

class Reporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> best;   // ms
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Iteration) continue;
            const double ms = r.GetAdjustedRealTime();
            auto it = best.find(r.run_name.function_name);
            if (it == best.end() || ms < it->second) best[r.run_name.function_name] = ms;
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

inline QString connFor(const QString& role) {
    return core::buildConnStr(QStringLiteral("127.0.0.1"), QStringLiteral("sa"), QStringLiteral("x"), core::databaseForRole(role));
}

// Settings and empty stores under dir, messages answered, pauses off, the cloud
// and server connections of the session open. False when the settings cannot be written.
inline bool openStores(const QTemporaryDir& dir) {
    const QString ini = dir.filePath(QStringLiteral("bench.ini"));
    QFile f(ini);
    if (!f.open(QIODevice::WriteOnly)) return false;
    f.write(QStringLiteral("[database]\ndata_dir=%1\n[run]\npause_scale=0\n").arg(dir.filePath(QStringLiteral("data"))).toUtf8());
    f.close();
    core::loadSettings(ini);
    ui::setPauseScale(0);
    ui::setModalBlocking(false);
    msg::setHandler([](const msg::Shown&) { return msg::Answer{}; });
    core::createEmbeddedDatabases(false);
    auto& s = core::session();
    s.MainConn.Open(connFor(QStringLiteral("cloud")));
    s.ServerConn.Open(connFor(QStringLiteral("server")));
    return true;
}

} // namespace bench

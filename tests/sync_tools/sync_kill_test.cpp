// The log-driven update writes the local database (rows, its cursor) and the
// server's log (marks): killed after any of its commits in a child process, the
// next run copies nothing twice and leaves every copied entry marked.
#include "core/embedded_db.h"
#include "core/helpers.h"
#include "core/rows.h"
#include "core/session.h"
#include "support/kill_harness.h"
#include "support/suite_test.h"
#include "sync_tools/sync_log.h"

namespace {

using kill_harness::End;

void openLocal() {
    core::Session& s = core::session();
    if (!s.LocalConn.IsOpen())
        s.LocalConn.Open(core::buildConnStr(QStringLiteral("127.0.0.1"), QStringLiteral("sa"), QStringLiteral("x"), core::databaseForRole(QStringLiteral("local"))));
}

const bool g_action = kill_harness::registerAction(QStringLiteral("sync.update"), [](const auto& arm) {
    openLocal();
    arm();
    sync_tools::runLogUpdate(core::session().ServerConn, core::session().LocalConn, {});
});

class SyncKillTest : public kill_harness::Fixture<SuiteTest> {};

TEST_F(SyncKillTest, an_update_killed_after_any_commit_is_completed_and_marked_by_the_next_run) {
    signIn({});
    for (const char* key : {"k1", "k2", "k3"}) {
        exec(QStringLiteral("server"), QStringLiteral("insert into softworker (id_key, userid, userqx, pname, updatetime) values ('%1', 'u1', '', 'p-%1', "
                                                      "'2026-01-01 00:00:00')")
                                           .arg(QString::fromLatin1(key)));
        exec(QStringLiteral("server"), QStringLiteral("insert into log_netupdate (tablename, id_key, upf) values ('softworker', '%1', 0)")
                                           .arg(QString::fromLatin1(key)));
    }
    closeAll();
    const kill_harness::StoreSnapshot snap(data());
    auto local = [this](const char* sql) { return count(QStringLiteral("local"), QString::fromLatin1(sql)); };
    auto server = [this](const char* sql) { return count(QStringLiteral("server"), QString::fromLatin1(sql)); };
    int n = 1;
    for (;; ++n) {
        SCOPED_TRACE(testing::Message() << "killed after commit " << n);
        snap.restore();
        const kill_harness::ChildRun run = kill_harness::runChild(QStringLiteral("sync.update"), ini(), n);
        ASSERT_NE(run.end, End::Failed) << run.output.toStdString();
        signIn({});
        // what the kill left: a cursor past an entry only once the entry is marked
        const int cursor = local("select isnull(max(tree_num), 0) from shopsetup where ID = 9");
        EXPECT_EQ(count(QStringLiteral("server"), QStringLiteral("select count(*) from log_netupdate where upf = 0 and id <= %1").arg(cursor)), 0);
        if (run.end == End::Stopped) {
            openLocal();
            sync_tools::runLogUpdate(core::session().ServerConn, core::session().LocalConn, {});
        }
        EXPECT_EQ(local("select count(*) from softworker"), 3);
        EXPECT_EQ(local("select count(distinct id_key) from softworker"), 3);
        EXPECT_EQ(local("select tree_num from shopsetup where ID = 9"), 3);
        EXPECT_EQ(server("select count(*) from log_netupdate where upf = 1"), 3);
        if (run.end == End::Finished) {
            EXPECT_GE(n, 3);   // the rows, the marks, the cursor
            break;
        }
        closeAll();
    }
}

} // namespace

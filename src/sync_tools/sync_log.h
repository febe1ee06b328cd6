// The log-driven copies and the upgrade copy, without the windows: each reads its
// entries, copies the rows they name in batches (one transaction on the target
// each) and moves its cursor or marks only after a batch committed.
#pragma once
#include "sync_tools/sync_engine.h"

#include <functional>

namespace sync_tools {

using Tick = std::function<void()>;

// "开始更新": server log entries above the local SQL Server database's own cursor
// (shopsetup row 9 tree_num) into that database; copied entries get upf = 1.
CopyCounts runLogUpdate(ado::Connection& server, ado::Connection& local, const Tick& tick);
// "开始同步": the desktop database's pending log entries, then the server log above
// the desktop's own cursor, copied from the server into the desktop database.
CopyCounts runLogSync(ado::Connection& server, ado::Connection& desktop, const Tick& tick);
// The upgrade: rows named by other users' user_netupdate entries that the user has
// not applied, added to the desktop database when it lacks them; the user's mark
// ("user|") is appended to each entry handled.
CopyCounts runUpgrade(ado::Connection& server, ado::Connection& desktop, const QString& userId, const Tick& tick);

// "软件升级成功。。。。" and a line for what was kept, missing or skipped.
QString endMessage(const CopyCounts& c);

} // namespace sync_tools

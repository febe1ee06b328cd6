// The two local databases of the synchronisation.
#pragma once
#include "platform/ado/ado.h"

namespace sync_tools {

// The desktop database file of the settings (sync/desktop_file; empty:
// sync_desktop.sqlite in the data folder).
QString desktopFile();
// SyncLogConn, opened on the desktop database file on first use; a missing file is
// made with the local databases' tables first, an older one converted to the
// desktop layout (docs/arch/sync.md).
ado::Connection& openSyncLogConn();
// The same for a run of the log-driven sync or the upgrade: when it is open with
// tables still in an earlier layout, their conversion is tried again first.
ado::Connection& syncLogConnForRun();
// What the user must change before a desk table left in an earlier layout can be
// converted; empty when no such reason is known.
QString heldDeskTable(const QString& table);
// Opens `conn` on the local SQL Server database at a typed address, with the local
// database's own login from the settings and only at a host sync/local_hosts lists.
void openLocalConnection(ado::Connection& conn, const QString& address);

} // namespace sync_tools

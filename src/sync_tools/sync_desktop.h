// The two local databases of the synchronisation.
#pragma once
#include "platform/ado/ado.h"

namespace sync_tools {

// The desktop database file of the settings (sync/desktop_file; empty:
// sync_desktop.sqlite in the data folder).
QString desktopFile();
// SyncLogConn, opened on the desktop database file on first use; a missing file is
// made with the local databases' tables first.
ado::Connection& openSyncLogConn();
// Opens `conn` on the local SQL Server database at a typed address, with the local
// database's own login from the settings and only at a host sync/local_hosts lists.
void openLocalConnection(ado::Connection& conn, const QString& address);

} // namespace sync_tools

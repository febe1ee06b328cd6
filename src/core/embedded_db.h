// Creating the embedded stores from db/schema (and db/demo for the demo install),
// and bringing stores made by an earlier build up to the schema at start.
#pragma once
#include <QString>
#include <QStringList>
#include <functional>

namespace core {

// Roles of the databases: each has a folder under db/schema and db/demo.
// "shared" holds the tables that the cloud and the server database both have.
QStringList databaseRoles();                 // cloud server shop exchange local
QString databaseForRole(const QString& role);
// The schema (and optionally demo) statements for a set of roles, in order.
QStringList schemaStatements(const QStringList& roles, bool demo);
// Creates every store that is missing. Returns the store files created.
QStringList createEmbeddedDatabases(bool demo);
// After the first start every store must be there: a missing or empty one is an
// error naming its file (ado::Error), never silently a new demo store.
void checkEmbeddedDatabases();
// Creates one store file from the roles given (replacing nothing that exists).
// The store is built in "<file>.part" (0600) and renamed into place when complete;
// it records the schema version (SQLite's user_version).
void createStore(const QString& file, const QStringList& roles, bool demo);
// The program's schema version: the number of tables, columns and indexes that
// db/schema defines, summed over the roles. The schema only ever grows (nothing is
// dropped or renamed), so a later schema has a larger number.
int schemaVersion();
// At every start on the embedded back end, before sign-in: the data folder and its
// store files lose the rights of group and others (the owner's stay), a folder that
// refuses writing is named ("数据文件夹不可写…"), then every store the session will use
// (each role's store, the order console's, the account sets' shop stores) checked
// (header and schema, no full scan; a damaged file is named) and upgraded
// (upgradeStore). Returns one line per store upgraded, also written to the log.
QStringList prepareEmbeddedDatabases();
// Checks one store and brings it to the schema of its roles: a store of an older
// version is copied beside itself ("<file>.v<old>-<yyyyMMdd-HHmmss>", built as a
// ".part" after the parts of unfinished copies are removed, and replacing an
// earlier attempt's copy of that version once complete; a store whose copy meets a
// damaged page is named damaged), then the
// tables, columns and indexes of db/schema that it lacks are added in one
// transaction, and it records the program's version. Rows keep their values. A
// newer store is refused. A failed upgrade puts the store back as it was before it
// says so (a transaction SQLite could not roll back on its connection, as on a
// full disk, is rolled back from its journal on a new one); where even that
// cannot be done now (the store held elsewhere) it says so, naming the journal
// that must stay beside the store until the next start rolls it back. A WAL
// store's committed upgrade that cannot be written back from its "-wal" (a nearly
// full disk) is told naming that file, which the store needs until the next
// start writes it back. All throw
// ado::Error naming the file; a full disk or a lock is said in the words the
// rest of the program uses. Returns the log line of an upgrade, else empty.
QString upgradeStore(const QString& file, const QStringList& roles);
// A store file with its journal, WAL and shared-memory files removed.
void removeWithJournals(const QString& file);
// Renames a store built beside its place ("part") into place; when another start
// made the file meanwhile, that one stays and the part goes.
void moveStoreIntoPlace(const QString& part, const QString& file);
// Tests: called after each step of a store creation (each statement, the commit,
// the close) or upgrade (each table, table's columns and index, the commit; after a
// failed one whose journal SQLite left, its close), so a test can end either at
// any of them.
void setStoreCreationStep(std::function<void()> step);
// Role groups sharing one store under the current settings: store name -> roles.
QList<QPair<QString, QStringList>> storeRoles();

} // namespace core

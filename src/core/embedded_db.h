// Creating the embedded stores from db/schema (and db/demo for the demo install).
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
// The store is built in "<file>.part" and renamed into place when complete.
void createStore(const QString& file, const QStringList& roles, bool demo);
// A store file with its journal, WAL and shared-memory files removed.
void removeWithJournals(const QString& file);
// Renames a store built beside its place ("part") into place; when another start
// made the file meanwhile, that one stays and the part goes.
void moveStoreIntoPlace(const QString& part, const QString& file);
// Tests: called after each step of a store creation (each statement, the commit,
// the close), so a test can end the creation at any of them.
void setStoreCreationStep(std::function<void()> step);
// Role groups sharing one store under the current settings: store name -> roles.
QList<QPair<QString, QStringList>> storeRoles();

} // namespace core

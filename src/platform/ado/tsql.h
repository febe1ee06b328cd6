// T-SQL to SQLite: the one place that knows the embedded back end speaks another
// dialect. Rewrites the syntax SQLite cannot parse; the functions it lacks are
// registered on each SQLite handle by registerTsqlFunctions.
#pragma once
#include <QString>
#include <QStringList>

struct sqlite3;

namespace ado::tsql {

// One T-SQL statement or batch into SQLite statements (a batch splits on ';').
QStringList translate(const QString& sql);
QString translateOne(const QString& sql);
void registerFunctions(sqlite3* db);

} // namespace ado::tsql

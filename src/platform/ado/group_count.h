// Rows counted by their values: `select <columns>, count(*) as n from (<from>) g
// group by <columns>`. The embedded store has no hash grouping: its GROUP BY sorts
// every row first, which over a million orders costs seconds; here its rows are
// counted in one pass instead. A server groups them itself.
#pragma once
#include "platform/ado/ado.h"

namespace ado {

// Each distinct row of `from`'s columns once, followed by the number of rows it
// stands for (column `n`), in no set order. Rows are equal as GROUP BY finds them:
// NULLs together, texts and blobs byte by byte, 1 and 1.0 alike, '1' apart from 1.
// Throws ado::Error with the driver's text when the statement fails.
Rows groupCount(Connection& conn, const QString& from, const QStringList& columns);

} // namespace ado

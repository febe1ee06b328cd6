// Statements with bound values, and texts that cannot reach a store as they are.
#pragma once
#include "platform/ado/ado.h"

#include <QString>
#include <QStringView>
#include <QVariant>

namespace ado {

inline int execute(Connection& c, const Bound& q) { return c.Execute(q.text, q.values); }
inline QVariant scalar(Connection& c, const Bound& q) { return c.Scalar(q.text, q.values); }
inline Rows select(Connection& c, const Bound& q) { return c.Select(q.text, q.values); }

// A typed text that cannot reach a store as typed: a NUL ends a pasted statement
// (and cuts the text wherever a C string carries it), and a lone UTF-16 surrogate
// has no UTF-8 form (the conversion swallows the character after it). Such a
// text is refused (Error, in Chinese), never cut. Binding refuses a lone
// surrogate in any value; a NUL only where typed text enters (core/sql_bound.h,
// sql::esc), as a bound value keeps it whole.
bool isStorableText(QStringView s);
void requireStorableText(QStringView s);

// The store itself could not be read or written (in use by another program, a
// full disk, a folder or file that refuses writing), as opposed to a fault of the
// statement: its text then starts by saying so and naming the file.
bool storeUnavailable(const Error& e);

} // namespace ado

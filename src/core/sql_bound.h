// Typed values as bound pieces of a statement (see platform/ado/bound.h).
#pragma once
#include "platform/ado/bound.h"

#include <QString>
#include <QVariant>

namespace sql {

// The longest search text: its pattern must stay within what a LIKE takes. A
// longer one is refused with a message, by contains and by the pasted patterns
// (likeContains, likeEscape) alike.
inline constexpr int kMaxSearchText = 4000;

// A value bound in place of one '?':  "where name=" + sql::value(x)
// A text with a NUL or a lone surrogate is refused (ado::isStorableText).
ado::Bound value(const QVariant& v);
// The values bound in place of "?,?,...":  "insert into t (a,b) values (" + sql::values({a, b}) + ")"
ado::Bound values(const QVariantList& vs);
// A bound LIKE pattern that finds the text anywhere, wildcards in it taken
// literally:  "col like " + sql::contains(x)  reads  col like ? escape '\'
ado::Bound contains(const QString& v);

} // namespace sql

// Large selects read once and forward, a row at a time.
#pragma once
#include "platform/ado/ado.h"

#include <functional>

namespace ado {

// Hands each row of a select to `row` as it is read, values bound by position;
// the list is reused from row to row. For results too large to hold as Rows
// (a search over every goods), where a list of values a row would be built and
// freed for nothing.
void eachRow(Connection& c, const QString& sql, const QVariantList& params, const std::function<void(const QVariantList& row)>& row);

} // namespace ado

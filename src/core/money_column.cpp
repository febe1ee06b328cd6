/*
 * Builds and runs one update statement in which the database itself does the sum.
 */
#include "core/money_column.h"

#include "platform/ado/ado.h"

namespace core {

int addToMoneyColumn(ado::Connection& conn, const QString& table, const QString& column, Amount delta, const QString& where,
                     const QVariantList& whereValues) {
    // The delta comes first because its mark stands in the set clause, ahead of those in `where`.
    QVariantList values{delta.toSql()};
    values += whereValues;
    return conn.Execute(QStringLiteral("update ") + table + QStringLiteral(" set ") + column + QStringLiteral("=round(isnull(") + column +
                            QStringLiteral(", 0)+?, 4) where ") + where,
                        values);
}

} // namespace core

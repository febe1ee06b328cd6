// Printing a list of ledger rows through the shared grid report DataReport1.
#pragma once
#include "platform/ado/ado.h"

#include <QString>
#include <QStringList>

namespace ledger {

// Seven headings and data fields (label2..label8, Text1..Text7); `hidden` boxes
// are not printed and `wide` is made 3000 twips wide. Shows the report modally.
void printRows(ado::Recordset& rs, const QString& title, const QStringList& headings, const QStringList& fields,
               const QStringList& hidden, const QString& wide);

} // namespace ledger

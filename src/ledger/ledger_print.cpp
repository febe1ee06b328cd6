/*
 * Fills the shared DataReport1 with a title, seven headings and fields and a recordset, then shows
 * it modally.
 */
#include "ledger/ledger_print.h"

#include "core/report/report.h"

namespace ledger {

void printRows(ado::Recordset& rs, const QString& title, const QStringList& headings, const QStringList& fields,
               const QStringList& hidden, const QString& wide) {
    auto& r = report::DataReport1::instance();
    r.Sections(QStringLiteral("Section4")).Controls(QStringLiteral("label1")).Caption = title;
    // For i = 0 the heading goes to label2 and the field to Text1. value(i) gives an empty string
    // past the end, so a shorter list leaves its last columns blank.
    for (int i = 0; i < 7; ++i) {
        r.Sections(QStringLiteral("Section2")).Controls(QStringLiteral("label%1").arg(i + 2)).Caption = headings.value(i);
        r.Sections(QStringLiteral("Section1")).Controls(QStringLiteral("Text%1").arg(i + 1)).DataField = fields.value(i);
    }
    r.Sections(QStringLiteral("Section1")).Controls(wide).Width = 3000;
    for (const QString& box : hidden) r.Sections(QStringLiteral("Section1")).Controls(box).Visible = false;
    r.Sections(QStringLiteral("Section4")).Height = 10;
    r.Sections(QStringLiteral("Section1")).Height = 10;
    r.DataSource = &rs;
    r.Show(true);
}

} // namespace ledger

/*
 * Converts line ends between Qt's text boxes, imported files and the CR LF texts kept elsewhere.
 */
#include "core/ui/textlines.h"

#include <QPlainTextEdit>
#include <QTextEdit>

namespace ui {

namespace {
QString withCrLf(QString text) { return text.replace(QLatin1Char('\n'), QStringLiteral("\r\n")); }
} // namespace

QString boxText(const QPlainTextEdit* box) { return withCrLf(box->toPlainText()); }
QString boxText(const QTextEdit* box) { return withCrLf(box->toPlainText()); }

QStringList importLines(const QString& text) {
    QStringList out;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) != QLatin1Char('\r')) continue;
        out << text.mid(start, i - start);
        // An LF right after the CR belongs to the same end: "a\r\nb" gives two lines, "a\nb" stays
        // one.
        if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n')) ++i;
        start = i + 1;
    }
    if (start < text.size()) out << text.mid(start);
    return out;
}

} // namespace ui

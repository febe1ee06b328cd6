#pragma once
// Line ends as the system's texts have them. Its texts keep CR LF between lines;
// Qt's text boxes give LF (and show CR LF, a lone CR and LF alike as a break),
// so a multi-line box's text is read through boxText. Imported text files end a
// line at CR LF or a lone CR, never at a lone LF, which stays inside its line.
#include <QString>
#include <QStringList>

class QPlainTextEdit;
class QTextEdit;

namespace ui {

// The box's text with its lines joined by CR LF.
QString boxText(const QPlainTextEdit* box);
QString boxText(const QTextEdit* box);

// The lines of an imported text: each ends at CR LF or a lone CR, which is not
// part of it; a last line without an end counts, and an end at the very end of
// the text starts no further line ("" has no lines, "\r\n" one empty line).
QStringList importLines(const QString& text);

} // namespace ui

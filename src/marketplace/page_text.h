// Cutting fields out of marketplace pages: tags to blanks, empty lines collapsed,
// the text between two markers. Pure text work: no state, no control, no database.
#pragma once
#include <QString>
#include <QStringList>

namespace market {

// Every tag replaced by one blank (two passes, as the page parser always did:
// "<" + any character + the longest run without "<" ending in ">", then closing tags).
QString nohtml(const QString& text);
// CR LF CR LF collapsed to CR LF until none is left; lone CR or LF stay.
QString TrimBlank(const QString& text);
// The text strictly between the first `start` and the first `end` after it;
// empty when either marker is missing (a page without a field gives an empty field).
QString betwenn(const QString& text, const QString& start, const QString& end);
// Without any blank, CR, LF or TAB.
QString cleaned(QString text);
// The values of a variant text ("颜色分类：红色 尺码：XL" -> 红色, XL): parts split at
// blanks and list separators, each taken after its last colon.
QStringList attributeValues(const QString& variantText);
// The picture file's extension: the last four characters of the address without
// dots, when that is jpg, jpeg, png or gif; jpg otherwise.
QString pictureExtension(const QString& pictureAddress);

} // namespace market

// Private profile (INI) files in code page 936, read and written the way the
// Windows profile functions do: sections and keys match without regard to
// case, blanks around keys and values are dropped, a write replaces the key's
// line in place (or appends the key to its section, or the section to the file)
// and keeps every other line as it was. Lines end with CR LF.
#pragma once
#include <QString>

namespace profile {

// The value, or `def` when the file, the section or the key is missing.
QString readString(const QString& file, const QString& section, const QString& key, const QString& def = QString());
// Creates the file (and its folder) when missing; false when it cannot be written.
bool writeString(const QString& file, const QString& section, const QString& key, const QString& value);

} // namespace profile

// The one way a typed or read value enters a statement's text.
#pragma once
#include <QString>
#include <QStringList>
#include <optional>

namespace sql {

// 'text' with each single quote doubled.
QString quote(const QString& v);
// The text with each single quote doubled, for statements that write the quotes.
QString esc(const QString& v);
// A LIKE pattern that finds the text anywhere, wildcards in it taken literally:
// "like " + sql::likeContains(x) yields  like '%...%' escape '\'
QString likeContains(const QString& v);
QString likeEscape(const QString& v);   // the pattern body alone, escaped with '\'
// "1,2,3" -> the same list when every entry is a whole number, else nullopt.
std::optional<QString> idList(const QString& commaList);
std::optional<QString> idList(const QStringList& ids);

} // namespace sql

// The sales desk's rules apart from any widget or connection: the day key, the
// category code and its whole-code match, the batch id of a picked entry, the
// key lists kept in txt5, the five query kinds and their statement, the files
// the desk writes and the page addresses it opens.
#pragma once
#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

#include "core/amount.h"

namespace sales_desk {

// 2024/4/9 for 9 April 2024: no leading zeros.
QString dayKey(const QDate& d);

// The code of a category entry "女装 (SC12)": the text after the first "(", every
// ")" removed; a text without "(" whole, every ")" removed.
QString categoryCode(const QString& entry);
// A condition matching `code` as a whole code of SC, whose codes are joined by "-"
// (SC12 does not select SC123); an empty code selects every row whose SC is set.
QString categoryCondition(const QString& code, QVariantList& params);

// The batch id of a typed or picked entry "source-batch": the text after the last
// "-", trimmed; a text without "-" is the id. nullopt for "ID设定", which asks for
// a new key.
std::optional<QString> batchIdOf(const QString& text);
inline const QString kNewBatch = QStringLiteral("ID设定");

// Comma lists of keys (txt5, ddan), taken entry by entry.
namespace keys {
bool contains(const QString& list, const QString& key);
QString appended(const QString& list, const QString& key);
// The list without any entry equal to `key`; the others keep their order.
QString removed(const QString& list, const QString& key);
// A condition finding `column` holding `key` as a whole entry.
QString containsCondition(const QString& column, const QString& key, QVariantList& params);
}

// ---- the query of "开始查询" ----
QStringList queryKinds();   // the five items of dx1
struct Query {
    QString kind;          // text of dx1
    QString category;      // text of dx
    QDate from, to, today;
    QString accountSet, project;
};
struct Statement {
    QString sql;
    QVariantList params;
};
// nullopt for a kind outside the five items.
std::optional<Statement> queryStatement(const Query& q);
// The period part: addtime from the first day on; up to the end of `to` unless
// `from` is today.
QString periodCondition(const QDate& from, const QDate& to, const QDate& today, QVariantList& params);

// ---- files ----
struct ProfitRow {
    QString number;               // taobaodanhao
    QVariant received, cost, profit;   // js_sd, js_js1, js_js2
};
// The profit list: one line per order, a closing line; code page 936, CR LF.
QByteArray profitFile(const QList<ProfitRow>& rows, const QString& searchText);
// The file name of a profit list made at `at`.
QString profitFileName(const QDateTime& at);
struct PayRow {
    QString number;
    std::optional<core::Amount> pieces;   // nullopt: the order has no counted lines
};
QByteArray paySheetFile(const QList<PayRow>& rows, const QString& name);
// A pay-sheet name a file may carry: not empty, no path separator, no "..";
// otherwise the message to show.
std::optional<QString> paySheetNameRefusal(const QString& name);
// The folder the desk's files go to (the user's documents folder by default).
QString exportsDir();

// ---- page addresses ----
QString checkedPageUrl(const QString& siteRemai, const QString& account, const QString& project, bool withAddress,
                       const QString& listKey);
QString criteriaPageUrl(const QString& siteRemai, const QString& account, const QString& project, bool withAddress,
                        const QString& from, const QString& to, const QString& code, const QString& kind,
                        const QString& pictures);

// A key as NewRecordKey makes it: digits only, not empty.
bool isRecordKey(const QString& key);

} // namespace sales_desk

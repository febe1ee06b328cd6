// Prepared statements of one sqlite handle, kept by their translated text, so a
// statement run again (the import's per-order statements, a pass's fixed steps,
// a transaction's begin and commit) compiles once. They run on the bare SQLite
// API: binding and reading go the way Qt's QSQLITE driver goes (same values,
// same types, same error texts), without its per-run bookkeeping. Internal to
// platform/ado.
#pragma once
#include "platform/ado/ado.h"

#include <QHash>
#include <QVarLengthArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

struct sqlite3;
class QSqlError;
struct sqlite3_stmt;

namespace ado {

class Connection;

class StatementCache {
    struct Statement;   // owns one sqlite3_stmt; finalises it when the last holder lets go

public:
    // One run of a statement. Ending it resets the statement and clears its
    // values, so a kept statement holds no lock and no value of the run.
    class Use {
    public:
        Use(Use&&) noexcept = default;
        Use& operator=(Use&&) = delete;
        ~Use();
        sqlite3_stmt* stmt() const;
        // The columns' names as the driver gives them, read once for the kept
        // statement (again after the store recompiled it for a changed schema).
        const QStringList& names() const;

    private:
        friend class StatementCache;
        explicit Use(std::shared_ptr<Statement> s) : s_(std::move(s)) {}
        std::shared_ptr<Statement> s_;
    };

    StatementCache() = default;
    StatementCache(const StatementCache&) = delete;
    StatementCache& operator=(const StatementCache&) = delete;
    ~StatementCache() { clear(); }

    // A prepared, idle statement for the text: the kept one, or one of its own
    // when the kept one is still in use further up the stack. Throws ado::Error
    // (the driver's text) when the text does not compile or holds two statements.
    Use get(sqlite3* db, const QString& translated);
    // Forgets the text's statement (after an error), so the next use compiles anew.
    void drop(const QString& translated);
    // Before the handle closes.
    void clear() { entries_.clear(); }

private:
    struct Entry {
        std::shared_ptr<Statement> statement;
        quint64 lastUse = 0;
    };
    static constexpr int kMaxEntries = 64;
    static constexpr qsizetype kMaxText = 4096;   // longer texts are built one-offs
    QHash<QString, Entry> entries_;
    quint64 clock_ = 0;
};

// Hands a statement, as the code wrote it, to the recorder tests install (connection.cpp).
void recordStatement(const QString& sql);

// The value handed to a Qt driver (the ODBC back end, the recordset's edits there) in
// place of v: a null QString that is not ado::Null as the empty text, since the
// driver would bind it as NULL (ado.h, `Null`).
QVariant driverValue(const QVariant& v);
// No text among the values holds a lone surrogate (it has no UTF-8 form), else
// Error; a NUL inside a bound text is stored whole.
void requireStorableValues(const QVariantList& values);
// A driver's error on the connection as the statements' errors are: a store in
// use, a full disk or a folder that refuses writing said first (sqlite::storeError).
Error storeError(const Connection& c, const QSqlError& e);

// The driver's texts and conversions, shared with the connection.
namespace sqlite {
// "<sqlite's message> <what failed>", as QSqlError::text() reads for the QSQLITE
// driver (its suffix translated as the driver's is), as storeError makes it.
Error error(sqlite3* db, const char* what);
// The database's words on `file`: a store in use, a full disk or a folder that
// refuses writing (storeTrouble) said first, which makes them the program's
// words with the database's on the next line; else the database's words.
Error storeError(int code, const QString& file, const QString& words);
// What a failure of the store means for the user, in Chinese and naming the file;
// empty for failures of the statement itself (its words say it all).
QString storeTrouble(int code, const QString& file);
// storeTrouble's text, a line break and the database's text; the text alone when
// the failure is the statement's own.
QString withTrouble(int code, const QString& file, const QString& text);
// The texts of one run's values as UTF-8, the stores' encoding, in one buffer
// sized for all of them up front: bound as UTF-16, each text made SQLite convert
// it in a slow loop into a copy of its own. The buffer must outlive the run
// (until the statement is reset).
class TextBuffer {
public:
    explicit TextBuffer(const QVariantList& values);
    // s as UTF-8 in the buffer; a null pointer when it would not fit.
    const char* put(QStringView s, int& bytes);
private:
    QVarLengthArray<char, 1024> bytes_;
    qsizetype used_ = 0;
};
// Binds one value at position i (from 1) as the QSQLITE driver binds it; texts
// go through `texts` when given.
int bind(sqlite3_stmt* st, int i, const QVariant& v, TextBuffer* texts = nullptr);
// Column i of the current row as the QSQLITE driver reads it.
QVariant column(sqlite3_stmt* st, int i);
// Column i's name as the QSQLITE driver gives it (double quotes removed).
QString columnName(sqlite3_stmt* st, int i);
} // namespace sqlite

} // namespace ado

// A connection of its own on one store file (or ":memory:"), gone however the
// work ends: for building, upgrading and rearranging stores below the data layer.
#pragma once
#include "platform/ado/ado.h"

#include <QList>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

namespace core {

// A failed statement of a store: the database's own words, and its result code,
// by which a failure of the store itself (in use, a full disk) is told apart
// (ado::sqlite::storeTrouble).
struct StoreError : ado::Error {
    int code;
    StoreError(const QString& text, int code) : ado::Error(text), code(code) {}
};

// A failure of the store itself (a StoreError in use, on a full disk, refused
// writing) in the words the program uses for it everywhere, naming the file, the
// database's own words on the next line; empty for any other error.
QString storeTroubleWords(const ado::Error& e, const QString& file);

struct StoreFile {
    QString name;
    QSqlDatabase db;
    // An opening that fails leaves db closed; requireOpen says why.
    StoreFile(const QString& file, const QString& connection, int busyMs = 0);
    ~StoreFile();
    StoreFile(const StoreFile&) = delete;
    StoreFile& operator=(const StoreFile&) = delete;
    void requireOpen() const;
    void exec(const QString& sql, const QVariantList& values = {});
    // what the statement read, row by row
    QList<QVariantList> rows(const QString& sql, const QVariantList& values = {});
    void rollback();
    // the whole store as it stands, written to a new file
    void copyInto(const QString& path);
};

// A copy of the whole store as it stands, beside it, one kept: the unfinished
// parts of earlier copies (names matching `leftovers`) go first, as on a tight
// disk they leave no room; the copy is built as "<copy>.part", the owner's alone,
// and renamed when complete; then every other file whose name starts with
// `replaces` goes. On failure nothing of the copy is left, and `why` holds the
// reason (the database's words, and its result code in `code` when the copy
// itself failed); `why` is empty on success.
struct CopyResult {
    QString why;
    int code = 0;
};
CopyResult copyBeside(StoreFile& s, const QString& copy, const QRegularExpression& leftovers, const QString& replaces);

} // namespace core

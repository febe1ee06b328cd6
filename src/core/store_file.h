// A connection of its own on one store file (or ":memory:"), gone however the
// work ends: for building, upgrading and rearranging stores below the data layer.
#pragma once
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

namespace core {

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

} // namespace core

// Prepared statements of one sqlite handle, kept by their translated text, so a
// statement run again (the import's per-order statements, a pass's fixed steps)
// compiles once. Internal to platform/ado.
#pragma once
#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <memory>

namespace ado {

class StatementCache {
public:
    // A prepared, idle, forward-only query for the text; an uncached one when the
    // cached query is still in use further up the stack. Throws ado::Error when
    // the text does not compile. Hold it only while using it, and finish() it.
    std::shared_ptr<QSqlQuery> get(const QSqlDatabase& db, const QString& translated);
    // Forgets the text's query (after an error), so the next use compiles anew.
    void drop(const QString& translated);
    void clear() { entries_.clear(); }

private:
    struct Entry {
        std::shared_ptr<QSqlQuery> query;
        quint64 lastUse = 0;
    };
    static constexpr int kMaxEntries = 64;
    static constexpr qsizetype kMaxText = 4096;   // longer texts are built one-offs
    QHash<QString, Entry> entries_;
    quint64 clock_ = 0;
};

} // namespace ado

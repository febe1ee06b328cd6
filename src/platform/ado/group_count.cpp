/*
 * Counts how often each combination of the given columns occurs in a select. On SQLite, when the
 * driver yields its raw handle, the plain rows are read one by one and grouped here in a hash map;
 * otherwise the database runs the GROUP BY. Either way n comes last, but the grouping here lists
 * groups in the order they first turn up.
 */
#include "platform/ado/group_count.h"
#include "platform/ado/statement_cache.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <memory>
#include <sqlite3.h>
#include <string>
#include <unordered_map>

namespace ado {

namespace {
// Column i of the current row as part of a grouping key: the storage class and
// the bytes, an integral real taken as the integer GROUP BY finds it equal to.
void appendKey(std::string& key, sqlite3_stmt* st, int i) {
    // Tag and length keep neighbouring columns apart: "ab", "c" and "a", "bc" would otherwise give
    // the same bytes.
    auto append = [&](char tag, const void* p, int n) {
        key += tag;
        key.append(reinterpret_cast<const char*>(&n), sizeof n);
        if (n > 0) key.append(static_cast<const char*>(p), size_t(n));
    };
    switch (sqlite3_column_type(st, i)) {
    case SQLITE_NULL: key += 'n'; return;
    case SQLITE_INTEGER: {
        const sqlite3_int64 v = sqlite3_column_int64(st, i);
        append('i', &v, sizeof v);
        return;
    }
    case SQLITE_FLOAT: {
        const double d = sqlite3_column_double(st, i);
        // The range test comes first because casting a double beyond the integer's range is
        // undefined. 3.0 gets the key of integer 3, while 3.5 keeps its own bytes.
        if (d >= -9.2e18 && d <= 9.2e18 && double(sqlite3_int64(d)) == d) {
            const sqlite3_int64 v = sqlite3_int64(d);
            append('i', &v, sizeof v);
        } else {
            append('f', &d, sizeof d);
        }
        return;
    }
    case SQLITE_TEXT: {
        // Fetched before its length, since this call may convert the value and so change the byte
        // count.
        const unsigned char* t = sqlite3_column_text(st, i);
        append('t', t, sqlite3_column_bytes(st, i));
        return;
    }
    default: {
        const void* b = sqlite3_column_blob(st, i);
        append('b', b, sqlite3_column_bytes(st, i));
        return;
    }
    }
}

sqlite3* rawHandle(const Connection& conn) {
    const QVariant v = conn.db().driver()->handle();
    // The type name is checked before the cast; null sends groupCount to the database's own GROUP
    // BY.
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0) return nullptr;
    return *static_cast<sqlite3* const*>(v.constData());
}
} // namespace

Rows groupCount(Connection& conn, const QString& from, const QStringList& columns) {
    const QString list = columns.join(QStringLiteral(", "));
    const QString grouped =
        QStringLiteral("select ") + list + QStringLiteral(", count(*) as n from (") + from + QStringLiteral(") g group by ") + list;
    sqlite3* db = conn.backend() == Backend::Sqlite ? rawHandle(conn) : nullptr;
    if (!db) return conn.Select(grouped);
    recordStatement(grouped);
    const QByteArray text = conn.translate(QStringLiteral("select ") + list + QStringLiteral(" from (") + from + QStringLiteral(") g")).toUtf8();
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &raw, nullptr) != SQLITE_OK) {
        sqlite3_finalize(raw);
        throw sqlite::error(db, "Unable to execute statement");
    }
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> st(raw, sqlite3_finalize);
    Rows out;
    const int n = sqlite3_column_count(raw);
    for (int i = 0; i < n; ++i) out.names << sqlite::columnName(raw, i);
    out.names << QStringLiteral("n");
    std::unordered_map<std::string, size_t> seen;
    std::vector<qlonglong> counts;
    std::string key;
    int rc;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        key.clear();
        for (int i = 0; i < n; ++i) appendKey(key, raw, i);
        // The map holds each group's index in out.rows, and counts runs parallel to it. For a, b,
        // a: a gets 0, b gets 1, and the third row finds 0 and raises counts[0] to 2.
        const auto [it, added] = seen.try_emplace(key, out.rows.size());
        if (!added) {
            ++counts[it->second];
            continue;
        }
        QVariantList row;
        row.reserve(n + 1);
        for (int i = 0; i < n; ++i) row.push_back(sqlite::column(raw, i));
        out.rows.push_back(std::move(row));
        counts.push_back(1);
    }
    // Any end but SQLITE_DONE means rows were not read, so the partial counts are dropped.
    if (rc != SQLITE_DONE) throw sqlite::error(db, "Unable to fetch row");
    for (size_t i = 0; i < out.rows.size(); ++i) out.rows[i].push_back(counts[i]);
    return out;
}

} // namespace ado

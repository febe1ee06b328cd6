// Copying rows of the synchronised tables between two databases by id_key: the
// lists of tables, the check that a table can be copied, the row writer and the
// batches (at most kBatchRows rows, each one transaction on the target).
#pragma once
#include "platform/ado/ado.h"
#include "sync_tools/desk_common.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <map>
#include <optional>

namespace sync_tools {

inline constexpr int kBatchRows = 500;

// The automatic commands' lists, in their order.
const QStringList& desktopTables();   // 10 tables
const QStringList& serverTables();    // 21 tables
// The manual table box's lists: desktop mode (10) and SQL Server mode (18).
const QStringList& manualDesktopTables();
const QStringList& manualServerTables();
// The synchronised tables: the SQL Server list and the log table userip. A typed or
// logged name is one of them (blanks at its end and case ignored) or nothing.
QString syncTableName(const QString& name);
// Tables the log-driven sync never copies (shopsetup, xiangmu, buser, userquanxian).
bool excludedFromLogSync(const QString& tablename);

// A value as it travels: its text without edge blanks; a null stays null.
QVariant travelling(const QVariant& v);
// A change time read from either database; nullopt for null or no date.
std::optional<QDateTime> stamp(const QVariant& v);

// The columns of a table in a database, nullopt when the database lacks it.
std::optional<QStringList> tableColumns(ado::Connection& c, const QString& table);

// How one table is copied from source to target. `problem` names what stops it
// (a table missing on one side, a column of the four the copy needs, a source
// column the target lacks); empty when it can be copied.
struct TablePlan {
    QString table;          // as the list writes it
    QStringList columns;    // source columns from position 1 on, all in the target
    QString targetKey;      // the target's position-0 column (its own numbering)
    int keyAt = -1;         // index of id_key in columns
    int stampAt = -1;       // index of updatetime in columns
    QString problem;
    bool ok() const { return problem.isEmpty(); }
    QString selectList() const;   // [c1], [c2], ...
};
TablePlan planTable(ado::Connection& source, ado::Connection& target, const QString& name);

// Plans of one run, made once per table.
class Plans {
public:
    Plans(ado::Connection& source, ado::Connection& target) : src_(source), dst_(target) {}
    const TablePlan& of(const QString& name);
private:
    ado::Connection& src_;
    ado::Connection& dst_;
    std::map<QString, TablePlan> plans_;   // references stay valid as plans are added
};

struct CopyCounts {
    int added = 0, overwritten = 0, keptNewer = 0, unchanged = 0;
    int noKey = 0;            // source rows without id_key, not copied
    int missingSource = 0;    // entries whose source row is gone
    int skipped = 0;          // tasks or entries skipped (table or column problem)
    int batches = 0;          // batches committed
    QStringList notes;        // one line per skipped task or table
    void add(const CopyCounts& o);
};

enum class WriteRule {
    NewerOnly,   // add a missing row; overwrite only when the source is later
    AddOnly      // add a missing row; leave an existing one
};

// Writes source rows (values in plan.columns order) into the target table.
class RowWriter {
public:
    RowWriter(ado::Connection& target, const TablePlan& plan, WriteRule rule);
    void write(const QVariantList& row, CopyCounts& counts);
    bool targetHas(const QString& key);
    // Looks the keys of a batch up in one statement per 500 keys, so each row of the
    // batch costs only its write; a key written once goes back to the single lookup.
    void prefetch(const QStringList& keys);
private:
    struct Found {
        QVariant key, stamp;
    };
    std::optional<Found> lookup(const QString& key);
    ado::Connection& dst_;
    const TablePlan& plan_;
    WriteRule rule_;
    QString lookup_, insert_, update_;
    QHash<QString, std::optional<Found>> known_;   // by key folded as the databases compare
};

// The source rows of many keys, one statement per 500 keys; first row per key.
QHash<QString, QVariantList> sourceRows(ado::Connection& source, const TablePlan& plan, const QStringList& keys);
// A key as the databases compare it (case and trailing blanks ignored).
QString foldedKey(const QString& key);

// The source row of a key (values in plan.columns order), nullopt when none.
std::optional<QVariantList> sourceRow(ado::Connection& source, const TablePlan& plan, const QString& key);

// A failed batch: its transaction was rolled back; the text says how many batches
// were done before it, and the database's words.
[[noreturn]] void batchFailed(const QString& what, int batchesDone, const QString& error);

// The cursors of one local database: shopsetup row 9 (made with 0 when missing).
qint64 readCursor(ado::Connection& c, const QString& column);
void writeCursor(ado::Connection& c, const QString& column, qint64 id);

} // namespace sync_tools

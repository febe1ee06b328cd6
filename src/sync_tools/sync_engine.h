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

// The four copy members: direction and kind of local database. Every copy (the
// table copy, the log-driven copies, the upgrade) plans its columns by one of them.
enum class Member {
    DownAccess,   // server -> desktop database
    DownSql,      // server -> local SQL Server database
    UpAccess,     // desktop database -> server
    UpSql         // local SQL Server database -> server
};
// The first source column position a member copies: 0 into the desktop database
// (every server column, the server's numbering included, lands in the desktop
// column of its name), 2 out of it (its own numbering and its copy of the server's
// never go back), 1 both ways with a SQL Server database (each keeps its own).
int firstColumn(Member m);
bool intoDesktop(Member m);
bool fromDesktop(Member m);

// The desktop database's own numbering: the first column of each of its
// synchronised tables, followed by the server table's columns (docs/arch/sync.md).
inline constexpr char kDeskNumbering[] = "desk_id";

// How one table is copied from source to target by a member. `problem` names what
// stops it (a table missing on one side, a column of the four the copy needs, a
// source column the target lacks, a column that would overwrite the target's own
// numbering); empty when it can be copied, else it says what to put right.
// `lasting`: no run can ever copy the table (the name is no synchronised table), so
// a log entry naming it is passed; every other problem (a table, a column or a
// layout the user can mend) holds its entries for the run after the mend.
struct TablePlan {
    QString table;          // as the list writes it
    QStringList columns;    // source columns from the member's first position, all in the target
    QString targetKey;      // the target's position-0 column (its own numbering, never written)
    int keyAt = -1;         // index of id_key in columns
    int stampAt = -1;       // index of updatetime in columns
    QString problem;
    bool lasting = false;
    bool ok() const { return problem.isEmpty(); }
    QString selectList() const;   // [c1], [c2], ...
};
TablePlan planTable(ado::Connection& source, ado::Connection& target, const QString& name, Member m);

// Plans of one run, made once per table.
class Plans {
public:
    Plans(ado::Connection& source, ado::Connection& target, Member m) : src_(source), dst_(target), member_(m) {}
    const TablePlan& of(const QString& name);
private:
    ado::Connection& src_;
    ado::Connection& dst_;
    Member member_;
    std::map<QString, TablePlan> plans_;   // references stay valid as plans are added
};

struct CopyCounts {
    int added = 0, overwritten = 0, keptNewer = 0, unchanged = 0;
    int noKey = 0;            // source rows without id_key, not copied
    int missingSource = 0;    // entries whose source row is gone
    int skipped = 0;          // tasks or entries skipped (table or column problem)
    int passed = 0;           // log entries of tables no run can copy (no synchronised table)
    int held = 0;             // log entries a cursor stays before, done again by the next run
    int batches = 0;          // batches committed
    QStringList notes;        // one line per skipped task or table
    QStringList passedNotes;  // one line per table whose entries were passed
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
// A key as SQL Server compares it in `=` (trailing blanks and case ignored; leading
// blanks count). Both stores are searched by this rule (rowsByKeys).
QString foldedKey(const QString& key);
// Runs `select` (a select ending in "from [table]") for the rows whose id_key equals
// one of `keys` by that rule, handing each row on with its folded key; `keyAt` is
// the index of id_key in the select list. Rows come in the store's order.
void rowsByKeys(ado::Connection& c, const QString& select, int keyAt, const QStringList& keys,
                const std::function<void(const QString& folded, const QVariantList& row)>& each);

// The source row of a key (values in plan.columns order), nullopt when none.
std::optional<QVariantList> sourceRow(ado::Connection& source, const TablePlan& plan, const QString& key);

// A failed batch: its transaction was rolled back; the text says how many batches
// were done before it, and the database's words.
[[noreturn]] void batchFailed(const QString& what, int batchesDone, const QString& error);

// The cursors of one local database: shopsetup row 9 (made with 0 when missing).
qint64 readCursor(ado::Connection& c, const QString& column);
void writeCursor(ado::Connection& c, const QString& column, qint64 id);

} // namespace sync_tools

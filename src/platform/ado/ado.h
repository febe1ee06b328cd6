// ADO-like data access over QtSql: a Connection opened by an ODBC-style connection
// string and a Recordset with cursor movement, paging and single-table edits.
// Two back ends: `odbc` passes statements unchanged to a real ODBC driver;
// `sqlite` maps each database name to a local file and translates T-SQL.
// "Driver={SQLite3};Database=<file>" opens that SQLite file (translated) on either.
#pragma once
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

class QSqlDatabase;

namespace ado {

// An error of the data layer, knowing whose words it carries: the program's own
// (a refusal, a condition of a store told in the program's words, with the
// database's after them or not), shown as they are; or the database's (SQLite's,
// a driver's, a server's, in whatever language, a driver's translated suffix
// included), which the window layer shows after a sentence saying what failed.
class Error : public std::runtime_error {
public:
    enum class Source { Program, Database };
    explicit Error(const QString& text, Source source = Source::Program)
        : std::runtime_error(text.toStdString()), text_(text), source_(source) {}
    const QString& text() const { return text_; }
    Source source() const { return source_; }
    bool databaseWords() const { return source_ == Source::Database; }
private:
    QString text_;
    Source source_;
};
// The database's own words as an error.
inline Error databaseError(const QString& words) { return Error(words, Error::Source::Database); }

enum class Backend { Sqlite, Odbc };

struct BackendConfig {
    Backend backend = Backend::Sqlite;
    QString dataDir;                  // sqlite: folder of <store>.sqlite files
    QHash<QString, QString> stores;   // database name (lower case) -> store name
    QString odbcDriver = QStringLiteral("FreeTDS");
    // A store another program holds is waited for briefly, then reported in use:
    // the wait blocks the window whose statement waits.
    int busyTimeoutMs = 800;
    int openBusyTimeoutMs = 800;      // sqlite: the one wait for a store locked at opening
};
void configure(const BackendConfig& cfg);
const BackendConfig& config();
// The store file that the sqlite back end opens for a database name.
QString storeFile(const QString& database);
QString storeName(const QString& database);

// Called with every statement as the code wrote it, before translation.
// Empty by default; only tests install one.
using StatementRecorder = std::function<void(const QString& sql)>;
void setStatementRecorder(StatementRecorder r);

// Parsed attribute list of an ODBC connection string (keys lower case).
QHash<QString, QString> parseConnectionString(const QString& s);
// One attribute value, quoted in braces when it holds ; { } or edge blanks.
QString quoteConnValue(const QString& v);

// A statement's text with the values its '?' marks take, in order. Typed values
// reach a statement this way and are bound at each run, never pasted into the
// text; a statement kept and run again keeps its values beside it. Joined with +
// to fixed texts and other bound pieces, as statement texts are:
//   "select ... where name like " + sql::contains(x) + " order by id"
// Assigning a plain text sets the text and drops any values.
struct Bound {
    QString text;
    QVariantList values;
    Bound() = default;
    explicit Bound(QString t, QVariantList v = {}) : text(std::move(t)), values(std::move(v)) {}
    Bound& operator=(const QString& t) {
        text = t;
        values.clear();
        return *this;
    }
    Bound& operator+=(const Bound& o) {
        text += o.text;
        values += o.values;
        return *this;
    }
    Bound& operator+=(const QString& t) {
        text += t;
        return *this;
    }
    bool isEmpty() const { return text.isEmpty(); }
};
inline Bound operator+(Bound a, const Bound& b) { return a += b; }
inline Bound operator+(Bound a, const QString& b) { return a += b; }
inline Bound operator+(const QString& a, const Bound& b) { return Bound(a) += b; }
inline Bound operator+(Bound a, QChar c) { return a += QString(c); }

class Recordset;

// Empty text and NULL. A text the program writes is stored as text: a null QString
// binds as '' like any empty text (statements and recordset edits, both back ends),
// so no handler stores NULL by leaving a text unset. NULL is stored only through
// `Null`, where the system writes no value at all; a NULL read from a store is such a
// value too (QVariant::isNull()), so a row copied as read keeps its NULLs. Invalid
// dates and times still bind as NULL.
inline const QVariant Null;

// The rows of a select read at once, for small results (one order and its lines).
struct Rows {
    QStringList names;
    std::vector<QVariantList> rows;
    int column(const QString& name) const;   // without regard to case; -1 when absent
};

class Connection {
public:
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    QString ConnectionString;
    int ConnectionTimeout = 15;

    void Open(const QString& connStr = QString());
    void Close();
    bool IsOpen() const;
    QString database() const { return database_; }

    // Runs one statement (or a batch separated by ';'); returns rows affected.
    int Execute(const QString& sql);
    int Execute(const QString& sql, const QVariantList& params);
    // First column of the first row, or an invalid QVariant when there is none.
    QVariant Scalar(const QString& sql);
    QVariant Scalar(const QString& sql, const QVariantList& params);
    // Every row of a select, values bound by position.
    Rows Select(const QString& sql, const QVariantList& params = {});

    void BeginTrans();
    void CommitTrans();
    void RollbackTrans();
    int transactionDepth() const;

    // For the layers below the windows (recordset, grid, tests).
    QSqlDatabase db() const;
    Backend backend() const { return backend_; }
    QString translate(const QString& sql) const;
    // Name of the shared handle under this connection; empty when closed.
    QString handleName() const;

    struct Handle;
private:
    Handle* h_ = nullptr;
    Backend backend_ = Backend::Sqlite;
    QString database_;
    int ownDepth_ = 0;
    void requireOpen() const;
    // A statement already in the store's own words (the recordset's edits), run on
    // sqlite through the kept statements; the rowid of the row last inserted.
    QVariant runOwn(const QString& sql, const QVariantList& params);
    friend class Recordset;
    friend class BatchCheckpoint;
    friend class IndexSetAside;
};

// A batch job of several transactions (the routing pass) on the embedded store:
// while it lives, commits leave their pages in the write-ahead log, and when it
// ends they are copied into the store once. The automatic checkpoint would copy
// them after nearly every large commit, so a page that each step rewrites was
// copied once a step. The copy is passive: a reader elsewhere never waits for it.
// Nothing on SQL Server.
class BatchCheckpoint {
public:
    explicit BatchCheckpoint(Connection& c);
    ~BatchCheckpoint();
    BatchCheckpoint(const BatchCheckpoint&) = delete;
    BatchCheckpoint& operator=(const BatchCheckpoint&) = delete;
private:
    Connection& c_;
    int autoPages_ = -1;   // the setting to restore; -1: nothing was changed
};

// Inside a transaction on the embedded store, for a step that moves most entries
// of an index (the routing pass turns most new orders' status at once): the index
// is dropped when the guard is made and built again by done(), or when the guard
// ends without an exception. Sorting all entries once costs less than moving each
// at the position its other columns scatter it to. Both are the transaction's own:
// readers elsewhere keep the index, and a rollback brings it back. Nothing outside
// a transaction, nor on SQL Server; where the store will not drop it now (another
// statement of the connection still reading), the index stays and is moved as usual.
class IndexSetAside {
public:
    IndexSetAside(Connection& c, const QString& index);
    ~IndexSetAside();
    IndexSetAside(const IndexSetAside&) = delete;
    IndexSetAside& operator=(const IndexSetAside&) = delete;
    void done();            // builds the index again; call it before the commit
    bool active() const { return !definition_.isEmpty(); }
private:
    Connection& c_;
    QString definition_;    // the index's own create statement; empty: nothing dropped
    int exceptions_ = 0;    // exceptions in flight when made
};

// Commits only when told; rolls back whatever is left when it goes out of scope.
class Transaction {
public:
    explicit Transaction(Connection& c) : c_(c) { c_.BeginTrans(); }
    ~Transaction() { if (!done_) { try { c_.RollbackTrans(); } catch (...) {} } }
    void commit() { c_.CommitTrans(); done_ = true; }
private:
    Connection& c_;
    bool done_ = false;
};

class Field {
public:
    Field(Recordset* rs, int index) : rs_(rs), i_(index) {}
    QVariant Value() const;
    QString Name() const;
    bool isNull() const;
    QString toString() const;   // NULL reads as the empty text
    int toInt() const;
    qint64 toLongLong() const;
    double toDouble() const;
    operator QVariant() const { return Value(); }
    Field& operator=(const QVariant& v);
    Field& operator=(const QString& v) { return *this = QVariant(v); }
    Field& operator=(const char* v) { return *this = QVariant(QString::fromUtf8(v)); }
    Field& operator=(int v) { return *this = QVariant(v); }
    Field& operator=(double v) { return *this = QVariant(v); }
private:
    Recordset* rs_;
    int i_;
};

class Recordset {
public:
    Recordset();
    Recordset(const QString& sql, Connection& conn);
    Recordset(const Bound& q, Connection& conn);
    ~Recordset();
    Recordset(Recordset&&) noexcept;
    Recordset& operator=(Recordset&&) noexcept;

    void Open(const QString& sql, Connection& conn);
    // The statement with its values bound at every read (pages, counts, re-reads).
    void Open(const Bound& q, Connection& conn);
    void Close();
    bool IsOpen() const;

    bool eof();
    bool bof();
    void MoveFirst();
    void MoveNext();
    void MovePrevious();
    void MoveLast();
    int RecordCount();

    int FieldCount() const;
    QString FieldName(int i) const;
    int fieldIndex(const QString& name) const;   // -1 when absent
    Field operator[](const QString& name);
    Field operator[](int i);
    Field field(const QString& name) { return (*this)[name]; }
    QVariant value(const QString& name) { return (*this)[name].Value(); }
    QString text(const QString& name) { return (*this)[name].toString(); }

    void AddNew();
    void Update();
    void CancelUpdate();
    void Delete();

    int PageSize = 10;
    int PageCount();
    int AbsolutePage();
    void setAbsolutePage(int page);
    int AbsolutePosition();            // 1-based; 0 at BOF/EOF
    void setAbsolutePosition(int pos);

    // Every row from the current position to the end, for lists and tests.
    std::vector<QVariantList> rows();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
    friend class Field;
    QVariant valueAt(int i);
    void setValueAt(int i, const QVariant& v);
    void requireOpen() const;
    void leaveRow();
};

} // namespace ado

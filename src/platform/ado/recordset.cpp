/*
 * Presents the result of a statement as a scrollable, editable set of rows. Opening a select on
 * SQLite reads only the column names; rows then arrive in blocks through ensureRow() as the
 * position reaches them, while other results are read whole into the same block at once. Moving
 * mostly just changes an index, which is resolved to a row when something reads it. Assigned
 * values gather in an edit buffer until Update() writes them, and a move calls Update() first.
 * After an insert or delete a lazy result drops its block and count to read them afresh, whereas a
 * materialised one is patched in place.
 */
#include "platform/ado/ado.h"
#include "platform/ado/no_current.h"
#include "platform/ado/statement_cache.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlIndex>
#include <QSqlQuery>
#include <QSqlRecord>

namespace ado {

void recordStatement(const QString& sql);

QString noCurrentRecordText() {
    return QStringLiteral("BOF 或 EOF 中有一个是“真”，或者当前的记录已被删除，所需的操作要求一个当前的记录。");
}

namespace {
// Alias under which Open() prepends the rowid to a select. takeNames() knows the column by it and
// keeps it out of the visible fields.
const QString kRowid = QStringLiteral("__rowid__");
QString notFoundText() { return QStringLiteral("在对应所需名称或序数的集合中，未找到项目。"); }
QString notUpdatableText() {
    return QStringLiteral("当前记录集不支持更新。这可能是提供程序的限制，也可能是选定锁定类型的限制。");
}

// The single table a plain select reads, or empty when it joins, groups or unions.
QString sourceTable(const QString& sql) {
    // Group 1 is the column list up to the first "from", group 2 the table name, group 3 all that
    // follows. An empty result from this function makes the recordset read-only, since the edit
    // methods refuse to work without a table.
    static const QRegularExpression re(
        QStringLiteral(R"(^\s*select\s+(.*?)\s+from\s+([\w\.\[\]]+)\s*(.*)$)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    auto m = re.match(sql);
    if (!m.hasMatch()) return {};
    QString cols = m.captured(1).toLower(), rest = m.captured(3).toLower();
    if (cols.startsWith(QLatin1String("distinct"))) return {};
    // The last two alternatives catch joins written with commas: "from a, b" leaves ", b" as the
    // rest, and "from a x, b" leaves "x, b".
    static const QRegularExpression bad(QStringLiteral(R"(\bjoin\b|\bunion\b|\bgroup\s+by\b|^\s*,|^\s*\w+\s*,)"));
    if (bad.match(rest).hasMatch()) return {};
    static const QRegularExpression agg(QStringLiteral(R"(\b(count|sum|max|min|avg)\s*\()"));
    if (agg.match(cols).hasMatch()) return {};
    // Brackets go first, then the qualifier: "dbo.[Orders]" becomes "dbo.Orders" and then
    // "Orders".
    QString t = m.captured(2);
    t.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
    if (t.contains(QLatin1Char('.'))) t = t.section(QLatin1Char('.'), -1);
    return t;
}

QVariant normalise(const QVariant& v) {
    // dates read back from a server arrive as QDateTime; the system reads them as text
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return v;
}
} // namespace

// All state of one opened statement. Row p of the result is block[p - blockStart], and blockRowid
// runs parallel to block, so whatever adds or removes a row must do so in both. Open() and Close()
// replace the whole object, so nothing carries over from one statement to the next.
struct Recordset::Impl {
    Connection* conn = nullptr;
    QString sql, base;           // as written; as run (translated, rowid added)
    QVariantList values;         // bound to base's '?' marks at every read
    // lazy means rows are read on demand with limit and offset; otherwise block holds the entire
    // result and known is set from the start. wrapForLimit makes pageQuery() put base in a
    // subquery.
    bool open = false, lazy = false, wrapForLimit = false;
    QString table;
    QStringList keyCols;
    bool keysRead = false;       // the primary key is looked up when an edit first needs it
    QStringList names;
    int rowidCol = -1;           // position of the hidden rowid in a fetched record
    int blockStart = 0;
    std::vector<QVariantList> block;
    std::vector<QVariant> blockRowid;
    // Length of the last block asked for. It doubles before each sequential read, so the first
    // block has 128 rows, the next 256, and so on up to 65536.
    int nextLen = 64;
    int known = -1;              // row count once known
    int pos = 0;                 // current row, -1 before the first
    // Set by Delete(): pos then already names the row that followed the deleted one, but no row
    // counts as current until a move.
    bool deletedCurrent = false;
    enum class Edit { None, Change, Add } edit = Edit::None;
    // editRow holds the values to be written, origRow the row as it was read. The WHERE clause is
    // built from origRow, so that a changed key still finds its row.
    QVariantList editRow, origRow;
    QVariant editRowid;
    std::vector<bool> changed;
    bool detached = false;       // current row is one just added
    QVariantList detachedRow;
    QVariant detachedRowid;

    QSqlDatabase db() const { return conn->db(); }

    // Runs a read of base (paged, counted or whole) with the statement's values.
    bool read(QSqlQuery& q, const QString& text) const {
        if (values.isEmpty()) return q.exec(text);
        if (!q.prepare(text)) return false;
        for (int i = 0; i < values.size(); ++i) q.bindValue(i, driverValue(values[i]));
        return q.exec();
    }

    // Looks up the primary key once. keysRead is set even when nothing was found, so a table
    // without a key is not asked about again.
    const QStringList& keys() {
        if (!keysRead && !table.isEmpty()) {
            QSqlIndex pk = db().primaryIndex(table);
            for (int i = 0; i < pk.count(); ++i) keyCols << pk.fieldName(i);
        }
        keysRead = true;
        return keyCols;
    }

    // Prepared edit statements, kept per statement text so a run of AddNew/Update
    // compiles its insert once. Dropped when the connection's handle changes.
    QHash<QString, std::shared_ptr<QSqlQuery>> stmts;
    QString stmtsHandle;
    QHash<QByteArray, QString> insertSql;   // by the mask of columns set
    // The returned reference lasts only until a later call clears the map, which happens when the
    // handle name changes or more than 16 statements are kept.
    QSqlQuery& prepared(const QString& sql, const QString& handle) {
        if (handle != stmtsHandle || stmts.size() > 16) {
            stmts.clear();
            stmtsHandle = handle;
        }
        auto& q = stmts[sql];
        if (!q) {
            auto fresh = std::make_shared<QSqlQuery>(db());
            if (!fresh->prepare(sql)) {
                // The lookup above has already put an empty entry in the map; it is taken out
                // again so that failed texts do not count towards the limit.
                const Error err = databaseError(fresh->lastError().text());
                stmts.remove(sql);
                throw err;
            }
            q = fresh;
        }
        return *q;
    }

    // An edit statement with its values bound by position; after an insert, the new
    // row's id. On sqlite the connection's kept statements run it: the bare API,
    // none of the driver's bookkeeping.
    QVariant runEdit(const QString& sql, const QVariantList& values) {
        requireStorableValues(values);
        if (conn->backend() == Backend::Sqlite) return conn->runOwn(sql, values);
        QSqlQuery& q = prepared(sql, conn->handleName());
        for (int i = 0; i < values.size(); ++i) q.bindValue(i, driverValue(values[i]));
        if (!q.exec()) throw databaseError(q.lastError().text());
        // The id is read while the statement is still active; finish() then frees it for its next
        // run.
        QVariant id = q.lastInsertId();
        q.finish();
        return id;
    }

    QString pageQuery(int start, int len) const {
        // joined, not arg()ed one by one: a later arg() would take a "%1" of a
        // pasted value (like '%1%') for its own place
        const QString tail = QStringLiteral(" limit ") + QString::number(len) + QStringLiteral(" offset ") + QString::number(start);
        // A statement with its own limit cannot take a second one, so it becomes a subquery and
        // the page is cut from its result.
        if (wrapForLimit) return QStringLiteral("select * from (") + base + QLatin1Char(')') + tail;
        return base + tail;
    }

    // Appends rows to the block; a negative maxRows reads to the end. The limit is compared with
    // the size of the whole block, so a caller that wants maxRows new rows must clear the block
    // first.
    void readInto(QSqlQuery& q, int maxRows) {
        QSqlRecord rec = q.record();
        int n = rec.count();
        while ((maxRows < 0 || int(block.size()) < maxRows) && q.next()) {
            QVariantList row;
            row.reserve(n - (rowidCol >= 0 ? 1 : 0));
            for (int i = 0; i < n; ++i) {
                if (i == rowidCol) blockRowid.push_back(q.value(i));
                else row.push_back(normalise(q.value(i)));
            }
            // A null rowid stands in where none was selected, keeping both vectors the same
            // length.
            if (rowidCol < 0) blockRowid.push_back(QVariant());
            block.push_back(std::move(row));
        }
    }

    // Must run before readInto(), which relies on rowidCol. Both leave out that column, so index i
    // means the same field in names and in a row.
    void takeNames(const QSqlRecord& rec) {
        names.clear();
        rowidCol = -1;
        for (int i = 0; i < rec.count(); ++i) {
            if (rec.fieldName(i) == kRowid) { rowidCol = i; continue; }
            names << rec.fieldName(i);
        }
    }

    bool fetch(int start, int len) {
        QSqlQuery q(db());
        q.setForwardOnly(true);
        // Thrown before the block is cleared, so a failed read leaves the rows already held in
        // place.
        if (!read(q, pageQuery(start, len))) throw storeError(*conn, q.lastError());
        block.clear();
        blockRowid.clear();
        blockStart = start;
        readInto(q, len);
        int got = int(block.size());
        // A short block reveals the end: asked for 256 rows from 128 and given 40, the result has
        // 168. An empty block past the start proves only that the end lies somewhere before it, so
        // the count stays unknown.
        if (got < len && (got > 0 || start == 0)) known = start + got;
        return got > 0;
    }

    // Makes row p available in the block and tells whether it exists. Reading may replace the
    // block, which ends any reference into it.
    bool ensureRow(int p) {
        if (p < 0) return false;
        if (p >= blockStart && p < blockStart + int(block.size())) return true;
        if (known >= 0 && p >= known) return false;
        if (!lazy) return false;
        // reading on grows the block; a jump (a page) reads about one page
        bool sequential = p == blockStart + int(block.size());
        // With rows 0 to 127 held, asking for row 128 is sequential and doubles the length; asking
        // for row 500 is a jump and falls back to 32, or to the page size if that is larger.
        nextLen = sequential ? qMin(nextLen * 2, 65536) : 32;
        int len = qMax(nextLen, pageSize);
        // stepping back (MovePrevious, a grid scrolled up) reads the rows before p
        int start = p < blockStart && !block.empty() ? qMax(0, p - len + 1) : p;
        // Stepping back to row 99 with a length of 32 starts at 68, so the block ends with row 99
        // and further steps back need no query.
        fetch(start, len);
        return p >= blockStart && p < blockStart + int(block.size());
    }

    int pageSize = 10;

    // The statement without its last ORDER BY, for counting: the order never
    // changes how many rows there are, and SQLite cannot flatten an ordered
    // subquery under count(*), so it would read every row of the result.
    // Kept whole when a LIMIT follows (the order then picks the rows).
    static QString withoutFinalOrder(const QString& text) {
        // Scans the text once, skipping quoted and bracketed parts and anything inside
        // parentheses, so an ORDER BY in a subquery or a window clause is not taken for the final
        // one. A doubled quote closes and reopens the string, which comes to the same thing.
        int depth = 0, orderAt = -1;
        QChar quote;
        for (int i = 0; i < text.size(); ++i) {
            const QChar c = text[i];
            if (!quote.isNull()) {
                if (c == quote) quote = QChar();
                continue;
            }
            if (c == QLatin1Char('\'') || c == QLatin1Char('"')) quote = c;
            else if (c == QLatin1Char('[')) quote = QLatin1Char(']');
            else if (c == QLatin1Char('(')) ++depth;
            else if (c == QLatin1Char(')')) --depth;
            else if (depth == 0 && (i == 0 || !text[i - 1].isLetterOrNumber()) &&
                     text.mid(i, 5).compare(QLatin1String("order"), Qt::CaseInsensitive) == 0) {
                int j = i + 5;
                while (j < text.size() && text[j].isSpace()) ++j;
                if (j > i + 5 && text.mid(j, 2).compare(QLatin1String("by"), Qt::CaseInsensitive) == 0 &&
                    (j + 2 >= text.size() || text[j + 2].isSpace()))
                    orderAt = i;
            } else if (depth == 0 && orderAt >= 0 && (i == 0 || !text[i - 1].isLetterOrNumber()) &&
                       text.mid(i, 5).compare(QLatin1String("limit"), Qt::CaseInsensitive) == 0 &&
                       (i + 5 >= text.size() || !text[i + 5].isLetterOrNumber())) {
                return text;
            }
        }
        return orderAt > 0 ? text.left(orderAt) : text;
    }

    // Reading the first block can settle the count: a result of 100 rows does not fill the 128
    // asked for, so known becomes 100. A materialised result has known set already, so only a lazy
    // one gets as far as the count query.
    int count() {
        if (known >= 0) return known;
        // a small result is known once its first block is read: no count query
        if (lazy && block.empty() && blockStart == 0 && (ensureRow(0), known >= 0)) return known;
        QSqlQuery q(db());
        q.setForwardOnly(true);
        if (!read(q, QStringLiteral("select count(*) from (") + withoutFinalOrder(base) + QLatin1Char(')'))) throw storeError(*conn, q.lastError());
        known = q.next() ? q.value(0).toInt() : 0;
        return known;
    }

    // Forgets the rows and the count but not pos, so the next access reads again at the same
    // position.
    void invalidate() {
        if (!lazy) return;      // a materialised result cannot be read again
        block.clear();
        blockRowid.clear();
        blockStart = 0;
        known = -1;
        nextLen = 64;
    }

    // The reference points into the block, or at the row just added, and dies with the next fetch
    // or invalidate(). Code that goes on to change the set must copy the row first.
    QVariantList& currentRow() {
        if (detached) return detachedRow;
        if (deletedCurrent || !ensureRow(pos)) throw Error(noCurrentRecordText());
        return block[pos - blockStart];
    }
    QVariant currentRowid() {
        if (detached) return detachedRowid;
        // Called for its effect: it loads the block that holds pos, or throws, before the rowid is
        // indexed.
        currentRow();
        return blockRowid[pos - blockStart];
    }

    // WHERE clause naming the current row, with its bound values.
    QString whereFor(const QVariant& rowid, const QVariantList& orig, QVariantList& binds) const {
        // The rowid is used when there is one, else the primary key, else every column that was
        // read.
        if (rowid.isValid() && !rowid.isNull()) {
            binds << rowid;
            return QStringLiteral("rowid=?");
        }
        QStringList conds;
        QStringList keys = const_cast<Impl*>(this)->keys();
        bool haveKeys = !keys.isEmpty();
        // A key counts only if all its columns were selected; with part of it missing the clause
        // would match other rows too.
        for (const QString& k : keys)
            if (!names.contains(k, Qt::CaseInsensitive)) haveKeys = false;
        QStringList cols = haveKeys ? keys : names;
        for (const QString& c : cols) {
            int i = -1;
            for (int j = 0; j < names.size(); ++j)
                if (names[j].compare(c, Qt::CaseInsensitive) == 0) { i = j; break; }
            if (i < 0) continue;
            // In SQL "= NULL" matches nothing, so nulls need their own form. Values a=1 and b=null
            // give "a=? and b is null" with the single bind 1.
            if (orig[i].isNull()) conds << c + QStringLiteral(" is null");
            else { conds << c + QStringLiteral("=?"); binds << orig[i]; }
        }
        if (conds.isEmpty()) throw Error(notUpdatableText());
        return conds.join(QStringLiteral(" and "));
    }
};

Recordset::Recordset() : d(std::make_unique<Impl>()) {}
Recordset::Recordset(const QString& sql, Connection& conn) : Recordset() { Open(sql, conn); }
Recordset::Recordset(const Bound& q, Connection& conn) : Recordset() { Open(q, conn); }
Recordset::~Recordset() = default;
Recordset::Recordset(Recordset&&) noexcept = default;
Recordset& Recordset::operator=(Recordset&&) noexcept = default;

void Recordset::Open(const QString& sql, Connection& conn) { Open(Bound(sql), conn); }

void Recordset::Open(const Bound& query, Connection& conn) {
    const QString& sql = query.text;
    // Closes the old result first and discards a pending edit. open is set only at the very end,
    // so a failure anywhere below leaves the recordset closed.
    Close();
    conn.requireOpen();
    requireStorableValues(query.values);
    recordStatement(sql);
    d = std::make_unique<Impl>();
    d->conn = &conn;
    d->values = query.values;
    d->sql = sql;
    d->pageSize = PageSize;
    // Trailing semicolons have to go because pageQuery() appends to this text or puts it in
    // parentheses.
    QString t = conn.translate(sql).trimmed();
    while (t.endsWith(QLatin1Char(';'))) t.chop(1);
    static const QRegularExpression selectRe(QStringLiteral(R"(^\s*(select|with)\b)"), QRegularExpression::CaseInsensitiveOption);
    bool isSelect = selectRe.match(t).hasMatch();
    d->table = isSelect ? sourceTable(t) : QString();
    if (conn.backend() == Backend::Sqlite && isSelect) {
        static const QRegularExpression limitEnd(QStringLiteral(R"(\blimit\s+[^()]+$)"), QRegularExpression::CaseInsensitiveOption);
        // Only a limit with no parenthesis after it counts as the statement's own; "(select a from
        // t limit 5) x" does not match.
        d->wrapForLimit = limitEnd.match(t).hasMatch() || t.startsWith(QLatin1String("with"), Qt::CaseInsensitive);
        d->lazy = true;
        if (!d->table.isEmpty()) {
            static const QRegularExpression selHead(QStringLiteral(R"(^\s*select\s+)"), QRegularExpression::CaseInsensitiveOption);
            QString withRowid = t;
            // "select a from t" becomes "select rowid as __rowid__, a from t". The rowid lets a
            // later update or delete name its row without a key lookup.
            withRowid.replace(selHead, QStringLiteral("select rowid as ") + kRowid + QStringLiteral(", "));
            d->base = withRowid;
        } else {
            d->base = t;
        }
        // Compiles the statement and reads its columns; rows come on first access.
        QSqlQuery q(conn.db());
        q.setForwardOnly(true);
        if (!d->read(q, d->pageQuery(0, 0))) {
            if (d->base == t) throw storeError(conn, q.lastError());
            // With the plain text there is no rowid column, so rowidCol stays -1 and edits find
            // their row by key or by column values.
            d->base = t;                 // a view has no rowid
            if (!d->read(q, d->pageQuery(0, 0))) throw storeError(conn, q.lastError());
        }
        d->takeNames(q.record());
    } else {
        QSqlQuery q(conn.db());
        q.setForwardOnly(true);
        if (!d->read(q, t)) throw storeError(conn, q.lastError());
        d->takeNames(q.record());
        d->readInto(q, -1);
        d->known = int(d->block.size());
        d->base = t;
    }
    d->open = true;
    d->pos = 0;
}

void Recordset::Close() {
    // A pending edit is dropped, not written. d is null in a recordset that has been moved from.
    if (d) d = std::make_unique<Impl>();
}

bool Recordset::IsOpen() const { return d && d->open; }

void Recordset::requireOpen() const {
    if (!d || !d->open) throw Error(QStringLiteral("对象关闭时，不允许操作。"));
}

bool Recordset::eof() {
    requireOpen();
    if (d->detached) return false;
    // Before the first row, the end is reported only for an empty result, where eof() and bof()
    // are both true.
    if (d->pos < 0) return d->ensureRow(0) == false;
    return !d->ensureRow(d->pos);
}

bool Recordset::bof() {
    requireOpen();
    if (d->detached) return false;
    return d->pos < 0 || !d->ensureRow(0);
}

// The order matters: Update() may itself turn a pending AddNew into a detached row, which the
// second test then has to release.
void Recordset::leaveRow() {
    if (d->edit != Impl::Edit::None) Update();
    if (d->detached) {
        d->detached = false;
        d->invalidate();
    }
}

void Recordset::MoveFirst() {
    requireOpen();
    leaveRow();
    d->deletedCurrent = false;
    d->pos = 0;
}

void Recordset::MoveNext() {
    requireOpen();
    if (d->detached) {          // a row just added sits after the last one
        leaveRow();
        // Counted after leaveRow(), so the new row is included and pos lands just past the last
        // one, where eof() is true.
        d->pos = d->count();
        return;
    }
    leaveRow();
    // Delete() has already brought the next row to this position: once row 4 is gone, the old row
    // 5 is row 4. Advancing as well would skip it.
    if (d->deletedCurrent) { d->deletedCurrent = false; return; }
    if (!d->ensureRow(d->pos)) throw Error(noCurrentRecordText());
    ++d->pos;
}

void Recordset::MovePrevious() {
    requireOpen();
    leaveRow();
    d->deletedCurrent = false;
    if (d->pos < 0) throw Error(noCurrentRecordText());
    // From the first row this gives -1, where bof() is true; one more step back throws.
    --d->pos;
}

void Recordset::MoveLast() {
    requireOpen();
    leaveRow();
    d->deletedCurrent = false;
    d->pos = d->count() - 1;
}

int Recordset::RecordCount() {
    requireOpen();
    return d->count();
}

int Recordset::FieldCount() const { return d ? int(d->names.size()) : 0; }
QString Recordset::FieldName(int i) const {
    if (!d || i < 0 || i >= d->names.size()) throw Error(notFoundText());
    return d->names[i];
}
// Names match without regard to case. When a result has two columns of one name the first is
// found, so the other can be reached only by index.
int Recordset::fieldIndex(const QString& name) const {
    if (!d) return -1;
    for (int i = 0; i < d->names.size(); ++i)
        if (d->names[i].compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}
Field Recordset::operator[](const QString& name) {
    requireOpen();
    int i = fieldIndex(name);
    if (i < 0) throw Error(notFoundText() + QStringLiteral(" (") + name + QLatin1Char(')'));
    // A Field remembers the column, not the row: it reads whichever row is current when it is
    // used.
    return Field(this, i);
}
Field Recordset::operator[](int i) {
    requireOpen();
    if (i < 0 || i >= d->names.size()) throw Error(notFoundText());
    return Field(this, i);
}

QVariant Recordset::valueAt(int i) {
    requireOpen();
    // During an edit the buffer answers, so a field reads back what was just assigned, and after
    // AddNew() the fields not yet set read as null.
    if (d->edit != Impl::Edit::None) return d->editRow[i];
    return d->currentRow()[i];
}

void Recordset::setValueAt(int i, const QVariant& v) {
    requireOpen();
    if (d->table.isEmpty()) throw Error(notUpdatableText());
    if (d->edit == Impl::Edit::None) {
        // The first assignment copies the current row into the buffer. edit is set last, so if
        // there is no current row the throw leaves no edit begun.
        d->origRow = d->currentRow();
        d->editRow = d->origRow;
        d->editRowid = d->currentRowid();
        d->changed.assign(d->names.size(), false);
        d->edit = Impl::Edit::Change;
    }
    d->editRow[i] = v;
    d->changed[i] = true;
}

void Recordset::AddNew() {
    requireOpen();
    if (d->table.isEmpty()) throw Error(notUpdatableText());
    if (d->edit != Impl::Edit::None) Update();
    d->edit = Impl::Edit::Add;
    d->editRow = QVariantList(d->names.size());
    d->changed.assign(d->names.size(), false);
}

void Recordset::CancelUpdate() {
    if (d) d->edit = Impl::Edit::None;
}

void Recordset::Update() {
    requireOpen();
    if (d->edit == Impl::Edit::None) return;
    if (d->edit == Impl::Edit::Add) {
        // the insert text depends only on which columns were set
        QByteArray mask(d->names.size(), '0');
        for (int i = 0; i < d->names.size(); ++i)
            if (d->changed[i]) mask[i] = '1';
        QString& sql = d->insertSql[mask];
        if (sql.isEmpty()) {
            QStringList cols;
            for (int i = 0; i < d->names.size(); ++i)
                if (d->changed[i]) cols << d->names[i];
            if (cols.isEmpty()) sql = QStringLiteral("insert into %1 default values").arg(d->table);
            else sql = QStringLiteral("insert into %1 (%2) values (%3)").arg(d->table, cols.join(QLatin1Char(',')),
                           QStringList(cols.size(), QStringLiteral("?")).join(QLatin1Char(',')));
        }
        recordStatement(sql);
        QVariantList binds;
        for (int i = 0; i < d->names.size(); ++i)
            if (d->changed[i]) binds << d->editRow[i];
        // If this throws, the edit stays pending with its values, so the caller can change them
        // and call Update() again, or give up with CancelUpdate().
        const QVariant id = d->runEdit(sql, binds);
        d->detachedRow = d->editRow;
        d->detachedRowid = d->conn->backend() == Backend::Sqlite ? id : QVariant();
        const QStringList& keys = d->keys();
        // A single key column left null takes the id the store assigned. The new row can then be
        // read with its key, and edited by it on a backend where no rowid is kept.
        if (keys.size() == 1 && id.isValid()) {
            int k = fieldIndex(keys[0]);
            if (k >= 0 && d->detachedRow[k].isNull()) d->detachedRow[k] = id;
        }
        d->detached = true;
        d->edit = Impl::Edit::None;
        // A materialised result cannot be read again, so the row is appended here, with an empty
        // rowid to match. pos does not move in either case.
        if (!d->lazy) {
            d->block.push_back(d->detachedRow);
            d->blockRowid.push_back(QVariant());
            d->known = int(d->block.size());
        }
        d->invalidate();
        return;
    }
    QStringList cols;
    QVariantList binds;
    for (int i = 0; i < d->names.size(); ++i)
        if (d->changed[i]) { cols << d->names[i]; binds << d->editRow[i]; }
    if (cols.isEmpty()) { d->edit = Impl::Edit::None; return; }
    QStringList sets;
    for (const QString& c : cols) sets << c + QStringLiteral("=?");
    QVariantList where;
    // Built from the values as read: changing id from 5 to 6 gives "update t set id=? where id=?"
    // with binds 6 and 5. The SET values must come first, as their marks do.
    QString cond = d->whereFor(d->editRowid, d->origRow, where);
    QString sql = QStringLiteral("update %1 set %2 where %3").arg(d->table, sets.join(QLatin1Char(',')), cond);
    recordStatement(sql);
    d->runEdit(sql, binds + where);
    if (d->detached) d->detachedRow = d->editRow;
    else d->block[d->pos - d->blockStart] = d->editRow;
    d->edit = Impl::Edit::None;
}

void Recordset::Delete() {
    requireOpen();
    if (d->table.isEmpty()) throw Error(notUpdatableText());
    // Deleting discards a pending edit instead of writing it.
    d->edit = Impl::Edit::None;
    QVariantList row = d->currentRow();
    QVariant rowid = d->currentRowid();
    QVariantList where;
    QString cond = d->whereFor(rowid, row, where);
    QString sql = QStringLiteral("delete from %1 where %2").arg(d->table, cond);
    recordStatement(sql);
    d->runEdit(sql, where);
    // pos still names the row that was current before AddNew(), so that row becomes current again
    // and deletedCurrent stays unset.
    if (d->detached) { d->detached = false; d->invalidate(); return; }
    if (!d->lazy) {
        d->block.erase(d->block.begin() + (d->pos - d->blockStart));
        d->blockRowid.erase(d->blockRowid.begin() + (d->pos - d->blockStart));
        d->known = int(d->block.size());
    }
    d->invalidate();
    d->deletedCurrent = true;
}

int Recordset::PageCount() {
    requireOpen();
    int n = d->count();
    int ps = qMax(1, PageSize);
    // Rounds up: 25 rows at 10 a page give (25 + 9) / 10 = 3. The page size is held to at least 1
    // so the division cannot be by zero.
    return (n + ps - 1) / ps;
}

int Recordset::AbsolutePage() {
    requireOpen();
    if (d->pos < 0 || eof()) return -3;   // adPosEOF, as ADO answers there
    return d->pos / qMax(1, PageSize) + 1;
}

void Recordset::setAbsolutePage(int page) {
    requireOpen();
    leaveRow();
    d->deletedCurrent = false;
    // Passed on so that the jump reads at least one whole page in a single query.
    d->pageSize = PageSize;
    // Page 3 at 10 rows starts at index 20. A page past the end is accepted and shows up as eof().
    d->pos = (qMax(1, page) - 1) * qMax(1, PageSize);
}

int Recordset::AbsolutePosition() {
    requireOpen();
    if (d->pos < 0 || eof()) return 0;
    return d->pos + 1;
}

void Recordset::setAbsolutePosition(int pos) {
    requireOpen();
    leaveRow();
    d->deletedCurrent = false;
    d->pos = qMax(1, pos) - 1;
}

// Collects from the current row, not the first, and leaves the recordset at its end. Call
// MoveFirst() before it to get everything after some rows were read.
std::vector<QVariantList> Recordset::rows() {
    std::vector<QVariantList> out;
    while (!eof()) {
        out.push_back(d->currentRow());
        MoveNext();
    }
    return out;
}

// ---- Field ----
QVariant Field::Value() const { return rs_->valueAt(i_); }
QString Field::Name() const { return rs_->FieldName(i_); }
bool Field::isNull() const { return Value().isNull(); }
QString Field::toString() const {
    QVariant v = Value();
    if (v.isNull()) return QString();
    if (v.typeId() == QMetaType::Double) {
        double x = v.toDouble();
        // Fifteen significant digits hide binary rounding: 0.1 + 0.2 comes out as "0.3", and 3.0
        // as "3".
        return QString::number(x, 'g', 15);
    }
    return v.toString();
}
int Field::toInt() const { return int(toDouble()); }
// Does not go through double, which holds whole numbers exactly only up to 2^53.
qint64 Field::toLongLong() const { return Value().toLongLong(); }
double Field::toDouble() const {
    QVariant v = Value();
    if (v.isNull()) return 0;
    bool ok = false;
    double x = v.toDouble(&ok);
    if (!ok) x = v.toString().trimmed().toDouble(&ok);
    // Null and text that is not a number both give 0; use isNull() to tell a missing value from a
    // real zero.
    return ok ? x : 0;
}
Field& Field::operator=(const QVariant& v) {
    // Changes only the edit buffer. The store sees the value at the next Update(), or at a move,
    // which calls it.
    rs_->setValueAt(i_, v);
    return *this;
}

} // namespace ado

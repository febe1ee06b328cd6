/*
 * Hands out compiled SQLite statements by text, moves values into and out of them, and turns
 * SQLite's failures into ado::Error. A run takes a Use from get, binds its values, steps the
 * statement and reads its columns; the end of the Use makes the statement ready for the next run.
 * Reference counts on the shared statement tell whether a kept one is busy. Errors go through
 * storeTrouble, which puts a sentence about the file or disk first when the store itself is at
 * fault, and storeUnavailable later recognises that sentence by its opening words.
 */
#include "platform/ado/statement_cache.h"
#include "platform/ado/ado.h"
#include "platform/ado/bound.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <QStorageInfo>
#include <QTime>
#include <QStringEncoder>
#include <QUuid>
#include <sqlite3.h>

namespace ado {

struct StatementCache::Statement {
    sqlite3_stmt* stmt = nullptr;
    QStringList names;
    int namesRead = -1;   // the statement's recompile count when the names were read
    explicit Statement(sqlite3_stmt* s) : stmt(s) {}
    // Not copyable: two copies would finalise the same handle twice.
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(stmt); }
};

StatementCache::Use::~Use() {
    if (!s_) return;   // moved from
    // The reset comes first because the run may still be reading the bound memory; only a
    // statement that has ended can let its values go.
    sqlite3_reset(s_->stmt);
    sqlite3_clear_bindings(s_->stmt);   // bound texts point into the caller's values
}

sqlite3_stmt* StatementCache::Use::stmt() const { return s_->stmt; }

const QStringList& StatementCache::Use::names() const {
    Statement& s = *s_;
    const int recompiled = sqlite3_stmt_status(s.stmt, SQLITE_STMTSTATUS_REPREPARE, 0);
    // namesRead starts at -1 and SQLite's count at 0, so the first call reads the names;
    // afterwards they are read again only when the count has moved. The returned reference belongs
    // to the kept statement, and a later refill changes the list behind it.
    if (s.namesRead != recompiled) {
        s.names.clear();
        const int n = sqlite3_column_count(s.stmt);
        for (int i = 0; i < n; ++i) s.names << sqlite::columnName(s.stmt, i);
        s.namesRead = recompiled;
    }
    return s.names;
}

StatementCache::Use StatementCache::get(sqlite3* db, const QString& translated) {
    auto fresh = [&] {
        sqlite3_stmt* st = nullptr;
        const void* tail = nullptr;
        // The length is in bytes and includes the closing NUL that utf16() supplies: a text of 10
        // characters passes (10 + 1) * 2 = 22.
        const int rc = sqlite3_prepare16_v2(db, translated.utf16(), int((translated.size() + 1) * sizeof(QChar)), &st, &tail);
        if (rc != SQLITE_OK) {
            // The message is taken before the finalise, since a further call on the handle may
            // replace it.
            const Error err = sqlite::error(db, "Unable to execute statement");
            sqlite3_finalize(st);
            throw err;
        }
        // SQLite compiles one statement and points tail just past it. For "a; " only a blank is
        // left, which is accepted; for "a; b" the rest is " b", and the call throws.
        if (tail && !QString(reinterpret_cast<const QChar*>(tail)).trimmed().isEmpty()) {
            const Error err = sqlite::error(db, "Unable to execute multiple statements at a time");
            sqlite3_finalize(st);
            throw err;
        }
        return std::make_shared<Statement>(st);
    };
    // The statement of a long text belongs to this Use alone and is finalised with it. A text of
    // 4096 characters is still kept, one of 4097 is not.
    if (translated.size() > kMaxText) return Use(fresh());
    auto it = entries_.find(translated);
    if (it != entries_.end()) {
        // The entry holds one reference and a live Use another, so a count of 2 means a run is in
        // progress. Sharing the statement would reset that run, so the inner one gets a statement
        // the cache does not store.
        if (it->statement.use_count() > 1) return Use(fresh());   // a nested use of the same text
        // A counter, not a time: a larger lastUse means a more recent use, which is what the
        // eviction below compares.
        it->lastUse = ++clock_;
        return Use(it->statement);
    }
    // Compiled before an entry is evicted, so a text that fails to compile throws and leaves the
    // cache as it was.
    auto s = fresh();
    // With 64 entries kept, the one with the smallest lastUse makes room. The scan is linear, but
    // it runs only when a new text meets a full cache.
    if (entries_.size() >= kMaxEntries) {
        auto oldest = entries_.begin();
        for (auto e = entries_.begin(); e != entries_.end(); ++e)
            if (e->lastUse < oldest->lastUse) oldest = e;
        entries_.erase(oldest);   // a run still holding it keeps it until the run ends
    }
    entries_.insert(translated, {s, ++clock_});
    return Use(s);
}

// Dropping a text whose run is still going removes only the cache's reference; that run's Use
// finalises the statement when it ends.
void StatementCache::drop(const QString& translated) { entries_.remove(translated); }

namespace {
// The first words of each text storeTrouble gives, by which its errors are known.
const QString kInUse = QStringLiteral("数据库正被其他程序使用");
const QString kDiskFull = QStringLiteral("磁盘已满");
const QString kDiskError = QStringLiteral("读写数据库文件时出错");
const QString kFolderReadOnly = QStringLiteral("数据文件夹不可写");
const QString kFileReadOnly = QStringLiteral("数据库文件不可写");
} // namespace

// Works on the text alone, so it depends on storeError putting the trouble in front. An error
// whose text gets a prefix is no longer recognised, and a new kind of trouble needs its opening
// words in this list.
bool storeUnavailable(const Error& e) {
    for (const QString* t : {&kInUse, &kDiskFull, &kDiskError, &kFolderReadOnly, &kFileReadOnly})
        if (e.text().startsWith(*t)) return true;
    return false;
}

namespace {
// A lone surrogate (no UTF-8 form); a NUL too when nulAllowed is false.
bool clean(QStringView s, bool nulAllowed) {
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char16_t c = s[i].unicode();
        // A low surrogate met here has no partner, because the second half of a valid pair is
        // skipped below. D83D DE00 passes, while DE00 alone, or D83D as the last unit, fails.
        if ((c == 0 && !nulAllowed) || QChar::isLowSurrogate(c)) return false;
        if (QChar::isHighSurrogate(c)) {
            if (i + 1 == s.size() || !QChar::isLowSurrogate(s[i + 1].unicode())) return false;
            ++i;
        }
    }
    return true;
}
Error unstorable() { return Error(QStringLiteral("文字中含有无法保存的字符（空字符或不成对的代理字符），请删除后再试。")); }
} // namespace

bool isStorableText(QStringView s) { return clean(s, false); }

void requireStorableText(QStringView s) {
    if (!clean(s, false)) throw unstorable();
}

// Only values whose type is QString are examined; other types pass unchecked.
void requireStorableValues(const QVariantList& values) {
    for (const QVariant& v : values)
        if (v.typeId() == QMetaType::QString && !clean(*static_cast<const QString*>(v.constData()), true)) throw unstorable();
}

QVariant driverValue(const QVariant& v) {
    // In Qt 6 a variant holding a null QString is not itself null, so the two tests together tell
    // a null text from a variant without a value, which is returned unchanged.
    if (v.typeId() == QMetaType::QString && !v.isNull() && static_cast<const QString*>(v.constData())->isNull())
        return QVariant(QStringLiteral(""));
    return v;
}

namespace sqlite {

// Call it directly after the failing call: message, code and file name are all read from the
// handle's current state.
Error error(sqlite3* db, const char* what) {
    QString text = QString(reinterpret_cast<const QChar*>(sqlite3_errmsg16(db)));
    const QString driver = QCoreApplication::translate("QSQLiteResult", what);
    if (!text.isEmpty() && !driver.isEmpty() && !text.endsWith(QLatin1Char('\n'))) text += QLatin1Char(' ');
    // An in-memory or temporary database has an empty file name, and storeError then skips the
    // file and disk checks.
    const char* file = sqlite3_db_filename(db, "main");
    return storeError(sqlite3_extended_errcode(db), QString::fromUtf8(file ? file : ""), text + driver);
}

Error storeError(int code, const QString& file, const QString& words) {
    const QString trouble = file.isEmpty() ? QString() : storeTrouble(code, file);
    if (trouble.isEmpty()) return databaseError(words);
    return Error(trouble + QLatin1Char('\n') + words);
}

QString storeTrouble(int code, const QString& file) {
    const QFileInfo info(file);
    const QString folder = info.absolutePath();
    // The low byte of an extended code is its primary code: SQLITE_IOERR_WRITE, 778, gives 778 &
    // 0xff = 10, which is SQLITE_IOERR.
    switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return kInUse + QStringLiteral("，请稍后再试。（文件“%1”）").arg(file);
    case SQLITE_FULL:
        return kDiskFull + QStringLiteral("，数据没有写入，请腾出磁盘空间后再试。（文件“%1”）").arg(file);
    case SQLITE_IOERR: {
        // a full disk often reaches the store as a failed write of its log
        const QStorageInfo disk(folder);
        // The limit is 4 MiB: a failed write with 3 MiB free is reported as a full disk, one with
        // 10 MiB free as a disk error. A negative count means the size is unknown and falls
        // through to the disk error.
        if (disk.isValid() && disk.bytesAvailable() >= 0 && disk.bytesAvailable() < 4 * 1024 * 1024)
            return kDiskFull + QStringLiteral("，数据没有写入，请腾出磁盘空间后再试。（文件“%1”）").arg(file);
        return kDiskError + QStringLiteral("，请检查磁盘。（文件“%1”）").arg(file);
    }
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH:
        // the store's log and index files are made beside it: the folder must take them
        if (!folder.isEmpty() && !QFileInfo(folder).isWritable())
            return kFolderReadOnly + QStringLiteral("，数据没有写入，请检查文件夹的权限。（文件夹“%1”）").arg(folder);
        // A file that does not exist also counts as not writable, so existence is tested first.
        if (info.exists() && !info.isWritable())
            return kFileReadOnly + QStringLiteral("，数据没有写入，请检查文件的权限。（文件“%1”）").arg(file);
        return {};
    default:
        return {};
    }
}

QString withTrouble(int code, const QString& file, const QString& text) {
    const QString trouble = file.isEmpty() ? QString() : storeTrouble(code, file);
    return trouble.isEmpty() ? text : trouble + QLatin1Char('\n') + text;
}

namespace {
// The values bound as NULL: no value (ado::Null, a NULL read), and the null or
// invalid forms of bytes, dates and times. A null text is the empty text (ado.h).
bool isNullValue(const QVariant& v) {
    if (v.isNull()) return true;
    switch (v.typeId()) {
    case QMetaType::QString: return false;
    // An empty array that is not null does not count as NULL; it is bound as a blob of length 0.
    case QMetaType::QByteArray: return static_cast<const QByteArray*>(v.constData())->isNull();
    case QMetaType::QDateTime: return !static_cast<const QDateTime*>(v.constData())->isValid();
    case QMetaType::QDate: return static_cast<const QDate*>(v.constData())->isNull();
    case QMetaType::QTime: return !static_cast<const QTime*>(v.constData())->isValid();
    case QMetaType::QUuid: return static_cast<const QUuid*>(v.constData())->isNull();
    default: return false;
    }
}

int bindText(sqlite3_stmt* st, int i, const QString& s) {
    // SQLite copies the text here, because the callers pass temporaries that are gone when bind
    // returns.
    return sqlite3_bind_text16(st, i, s.utf16(), int(s.size() * sizeof(QChar)), SQLITE_TRANSIENT);
}
} // namespace

TextBuffer::TextBuffer(const QVariantList& values) {
    qsizetype need = 0;
    for (const QVariant& v : values)
        if (v.typeId() == QMetaType::QString) need += 3 * static_cast<const QString*>(v.constData())->size();   // UTF-8: at most 3 bytes a unit
    // Sized once and not grown afterwards: put hands out pointers into this memory, and a
    // reallocation would leave earlier bound texts dangling.
    bytes_.resize(need);
}

const char* TextBuffer::put(QStringView s, int& bytes) {
    // Tests the worst case before writing, since the encoder does not check for room. Ten units
    // need 30 free bytes even if they turn out to be ASCII and use 10.
    if (3 * s.size() > bytes_.size() - used_) return nullptr;
    char* start = bytes_.data() + used_;
    QStringEncoder utf8(QStringEncoder::Utf8, QStringConverter::Flag::Stateless);
    char* end = utf8.appendToBuffer(start, s);
    bytes = int(end - start);
    used_ += bytes;
    return start;
}

int bind(sqlite3_stmt* st, int i, const QVariant& v, TextBuffer* texts) {
    if (isNullValue(v)) return sqlite3_bind_null(st, i);
    switch (v.typeId()) {
    case QMetaType::QByteArray: {
        const auto* ba = static_cast<const QByteArray*>(v.constData());
        // The blob is bound without a copy, so the value must stay alive and unchanged until the
        // statement is reset.
        return sqlite3_bind_blob(st, i, ba->constData(), int(ba->size()), SQLITE_STATIC);
    }
    case QMetaType::Int:
    case QMetaType::Bool: return sqlite3_bind_int(st, i, v.toInt());
    case QMetaType::Double: return sqlite3_bind_double(st, i, v.toDouble());
    // An unsigned 32-bit value can exceed the range of int, for example 4294967295, so it is bound
    // as 64 bits.
    case QMetaType::UInt:
    case QMetaType::LongLong: return sqlite3_bind_int64(st, i, v.toLongLong());
    case QMetaType::QDateTime: return bindText(st, i, v.toDateTime().toString(Qt::ISODateWithMs));
    case QMetaType::QTime: return bindText(st, i, v.toTime().toString(u"hh:mm:ss.zzz"));
    case QMetaType::QString: {
        // the value outlives the run, and the run ends by clearing its values
        const auto* s = static_cast<const QString*>(v.constData());
        if (s->isEmpty()) return sqlite3_bind_text(st, i, "", 0, SQLITE_STATIC);   // a null text too: never NULL
        int bytes = 0;
        // When there is no buffer, or the text would not fit in it, the text is bound as UTF-16
        // straight from the value instead.
        if (const char* utf8 = texts ? texts->put(*s, bytes) : nullptr) return sqlite3_bind_text(st, i, utf8, bytes, SQLITE_STATIC);
        return sqlite3_bind_text16(st, i, s->utf16(), int(s->size() * sizeof(QChar)), SQLITE_STATIC);
    }
    // Types not named above are stored as their text, among them QDate ("2024-03-05") and unsigned
    // 64-bit integers.
    default: return bindText(st, i, v.toString());
    }
}

QVariant column(sqlite3_stmt* st, int i) {
    switch (sqlite3_column_type(st, i)) {
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char*>(sqlite3_column_blob(st, i)), sqlite3_column_bytes(st, i));
    case SQLITE_INTEGER: return QVariant(qint64(sqlite3_column_int64(st, i)));
    case SQLITE_FLOAT: return sqlite3_column_double(st, i);
    // A variant typed as text but null: isNull() is true, while toString() gives an empty text.
    case SQLITE_NULL: return QVariant(QMetaType::fromType<QString>());
    default: {
        // the stored UTF-8 decoded by Qt: SQLite's own conversion to UTF-16 is
        // slower and copies each value once more
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
        // The length comes from SQLite and not from the closing NUL, so a text with a NUL inside
        // is read whole. It is asked for after the text, because it counts the bytes of the form
        // fetched last.
        return QString::fromUtf8(text, sqlite3_column_bytes(st, i));
    }
    }
}

QString columnName(sqlite3_stmt* st, int i) {
    return QString(reinterpret_cast<const QChar*>(sqlite3_column_name16(st, i))).remove(QLatin1Char('"'));
}

} // namespace sqlite

} // namespace ado

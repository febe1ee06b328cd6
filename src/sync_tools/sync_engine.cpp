/*
 * Copies rows of the listed tables between two databases, matching them by id_key and never
 * writing the target's own first column. planTable turns a table name and a direction into a
 * TablePlan; sourceRows reads in that plan's column order and RowWriter builds its statements from
 * the same list, so one index serves the row, the placeholders, keyAt and stampAt. Reads on both
 * sides go through rowsByKeys, which reports rows under their folded key. RowWriter remembers
 * lookups between prefetch and write, and drops a key once it has written it. No function here
 * opens a transaction: the caller wraps each batch in one.
 */
#include "sync_tools/sync_engine.h"

#include "sync_tools/sync_desktop.h"

#include <QSet>

namespace sync_tools {

namespace {
QString bracket(const QString& name) { return QLatin1Char('[') + name + QLatin1Char(']'); }

// Only spaces at the end go; leading ones stay and still count when keys are compared, so " A1 "
// becomes " A1".
QString rightTrimmed(const QString& s) {
    qsizetype n = s.size();
    while (n > 0 && s[n - 1] == QLatin1Char(' ')) --n;
    return s.left(n);
}

// Case is ignored because the lists and the databases may spell a name differently ("class",
// "Class"). The result is the first match, or -1.
int indexOf(const QStringList& list, const QString& name) {
    for (int i = 0; i < list.size(); ++i)
        if (list[i].compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}
} // namespace

const QStringList& desktopTables() {
    static const QStringList t{QStringLiteral("softworker"), QStringLiteral("Performance"), QStringLiteral("usermusic"),
                               QStringLiteral("xinyu"),      QStringLiteral("gdtable"),     QStringLiteral("bproduc"),
                               QStringLiteral("pricetable"), QStringLiteral("pstable"),     QStringLiteral("news"),
                               QStringLiteral("class")};
    return t;
}

// The spelling here is the one syncTableName returns, so it ends up in TablePlan::table and in the
// statements. A name added here also becomes acceptable to planTable.
const QStringList& serverTables() {
    static const QStringList t = [] {
        QStringList l{QStringLiteral("buser"),        QStringLiteral("hangye"),   QStringLiteral("Product"),
                      QStringLiteral("SmallClass"),   QStringLiteral("userquanxian"), QStringLiteral("usertype"),
                      QStringLiteral("BigClass"),     QStringLiteral("xiangmu")};
        l += desktopTables();
        l << QStringLiteral("user_netupdate") << QStringLiteral("log_netupdate") << QStringLiteral("brivelle_online");
        return l;
    }();
    return t;
}

// The same ten names as desktopTables in another order; "Class" differs only in case, which
// syncTableName levels out.
const QStringList& manualDesktopTables() {
    static const QStringList t{QStringLiteral("bproduc"),    QStringLiteral("Class"),   QStringLiteral("gdtable"),
                               QStringLiteral("news"),       QStringLiteral("Performance"), QStringLiteral("pricetable"),
                               QStringLiteral("pstable"),    QStringLiteral("softworker"), QStringLiteral("usermusic"),
                               QStringLiteral("xinyu")};
    return t;
}

// Ten desktop names and eight more make 18; user_netupdate, log_netupdate and brivelle_online of
// serverTables are left out.
const QStringList& manualServerTables() {
    static const QStringList t = [] {
        QStringList l = manualDesktopTables();
        l << QStringLiteral("buser") << QStringLiteral("hangye") << QStringLiteral("Product") << QStringLiteral("SmallClass")
          << QStringLiteral("userquanxian") << QStringLiteral("usertype") << QStringLiteral("xiangmu") << QStringLiteral("BigClass");
        return l;
    }();
    return t;
}

// An empty result means "not a synchronised table" and makes planTable mark the plan lasting.
// userip is answered separately because it is not in serverTables.
QString syncTableName(const QString& name) {
    const QString n = trimBlanks(name);
    if (n.compare(QLatin1String("userip"), Qt::CaseInsensitive) == 0) return QStringLiteral("userip");
    const int i = indexOf(serverTables(), n);
    return i < 0 ? QString() : serverTables()[i];
}

// syncPass asks this before it plans a table: xiangmu, buser and userquanxian are in serverTables
// and would otherwise be copied, while shopsetup would be counted and noted as a table no run can
// copy.
bool excludedFromLogSync(const QString& tablename) {
    const QString n = rightTrimmed(tablename);
    for (const char* t : {"shopsetup", "xiangmu", "buser", "userquanxian"})
        if (n.compare(QLatin1String(t), Qt::CaseInsensitive) == 0) return true;
    return false;
}

QVariant travelling(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return QVariant();
    switch (v.typeId()) {
    case QMetaType::QString: return trimBlanks(v.toString());
    // A fixed text form that stamp can parse, so the time can still be compared if a column hands
    // it back as text.
    case QMetaType::QDateTime: return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case QMetaType::QByteArray: return v;
    default: return v.toString();   // numbers as text; the target column converts them
    }
}

// RowWriter::write treats nullopt on either side as "unchanged", so a row whose time cannot be
// read never overwrites anything.
std::optional<QDateTime> stamp(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return std::nullopt;
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime();
    const QString s = v.toString().trimmed();
    if (s.isEmpty()) return std::nullopt;
    QDateTime d = QDateTime::fromString(s, Qt::ISODate);
    if (d.isValid()) return d;
    // Each format must fit the whole text, so the order runs from full times to bare dates:
    // "2024-3-5" fails those with a time and is read by "yyyy-M-d" as midnight of that day.
    for (const char* f : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm:ss.zzz", "yyyy-M-d H:m:s", "yyyy/M/d H:m:s", "yyyy-M-d",
                          "yyyy/M/d"}) {
        d = QDateTime::fromString(s, QString::fromLatin1(f));
        if (d.isValid()) return d;
    }
    return std::nullopt;
}

std::optional<QStringList> tableColumns(ado::Connection& c, const QString& table) {
    // Checked outside the try: inside it, the error of a closed connection would be caught and
    // reported as a missing table.
    if (!c.IsOpen()) throw ado::Error(QStringLiteral("对象关闭时，不允许操作。"));
    try {
        // The condition is false for every row, so the select returns the column names in table
        // order and no data.
        return c.Select(QStringLiteral("select * from ") + bracket(table) + QStringLiteral(" where 1 = 0")).names;
    } catch (const ado::Error&) {
        return std::nullopt;
    }
}

QString TablePlan::selectList() const {
    QStringList l;
    for (const QString& c : columns) l << bracket(c);
    return l.join(QStringLiteral(", "));
}

// The switch has no default, so a compiler can warn when a Member is added without a case here.
int firstColumn(Member m) {
    switch (m) {
    case Member::DownAccess: return 0;
    case Member::UpAccess: return 2;
    case Member::DownSql:
    case Member::UpSql: break;
    }
    return 1;
}

bool intoDesktop(Member m) { return m == Member::DownAccess; }
bool fromDesktop(Member m) { return m == Member::UpAccess; }

// Problems are returned in the plan, not thrown, and the first one found ends the check. The order
// matters: the four required columns must be found before the code reads the first column of
// either side, since that proves neither list is empty. Only an unknown name sets lasting.
TablePlan planTable(ado::Connection& source, ado::Connection& target, const QString& name, Member m) {
    TablePlan p;
    p.table = syncTableName(name);
    if (p.table.isEmpty()) {
        p.table = trimBlanks(name);
        p.problem = QStringLiteral("“%1”不是同步的表").arg(p.table);
        p.lasting = true;
        return p;
    }
    const auto src = tableColumns(source, p.table);
    if (!src) return p.problem = QStringLiteral("表 %1 在源数据库中不存在").arg(p.table), p;
    const auto dst = tableColumns(target, p.table);
    if (!dst) return p.problem = QStringLiteral("表 %1 在目标数据库中不存在").arg(p.table), p;
    // RowWriter's lookup names id_key and updatetime directly, so they must exist on both sides,
    // even where the target has further columns.
    for (const char* c : {"id_key", "userid", "userqx", "updatetime"}) {
        const QString col = QString::fromLatin1(c);
        if (indexOf(*src, col) < 0 || indexOf(*dst, col) < 0)
            return p.problem = QStringLiteral("表 %1 缺少字段 %2").arg(p.table, col), p;
    }
    // The desktop table holds its own numbering first and the server's columns
    // after it, the server's numbering first among them: only then do positions 0
    // (down) and 2 (up) copy every server column and never a numbering.
    if (intoDesktop(m) || fromDesktop(m)) {
        // The desktop is the target on the way down and the source on the way up; naming the two
        // lists by role lets one layout check serve both directions.
        const QStringList& desk = intoDesktop(m) ? *dst : *src;
        const QStringList& server = intoDesktop(m) ? *src : *dst;
        const QString deskNumbering = QString::fromLatin1(kDeskNumbering);
        // the user can put the table right: its entries wait for that (held)
        if (desk.size() < 2 || desk[0].compare(deskNumbering, Qt::CaseInsensitive) != 0 ||
            desk[1].compare(server[0], Qt::CaseInsensitive) != 0) {
            // a table the conversion had to leave says why
            p.problem = heldDeskTable(p.table);
            if (!p.problem.isEmpty()) return p;
            p.problem = QStringLiteral("表 %1 在桌面数据库中不是同步的排列（第一列 %2，第二列 %3），现为 %4；"
                                       "请把桌面数据库的这个表改为第一列 %2（桌面自己的编号）、第二列 %3（服务器的编号），"
                                       "改正后再运行即复制它的记录")
                            .arg(p.table, deskNumbering, server[0], desk.mid(0, 2).join(QStringLiteral("、")));
            return p;
        }
    }
    p.targetKey = dst->first();
    // With a desktop table desk_id, id, id_key, updatetime and a server table id, id_key,
    // updatetime, the way down starts at 0 and copies id, id_key, updatetime into a target keyed
    // by desk_id. The way up starts at 2 and copies id_key, updatetime into a target keyed by id.
    for (qsizetype i = firstColumn(m); i < src->size(); ++i) {
        const QString& c = (*src)[i];
        // a store's numbering is its own: no copy writes it. The desk's is named
        // desk_id by the program, so a server column of that name stays out of
        // the desk (a renamed numbering would be converted back at the next run).
        if (intoDesktop(m) && c.compare(QLatin1String(kDeskNumbering), Qt::CaseInsensitive) == 0) continue;
        // Cannot happen on the way into the desktop, where the target key is desk_id and the line
        // above has already left that name out. It guards the other members against a later source
        // column named like the target's first.
        if (c.compare(p.targetKey, Qt::CaseInsensitive) == 0) {
            p.problem = QStringLiteral("表 %1 的字段 %2 是目标数据库自己的编号，不能写入；请给目标数据库这个表的第一列"
                                       "（它自己的编号）另取一个源数据库没有的名字，改正后再运行即复制它的记录")
                            .arg(p.table, c);
            return p;
        }
        // The check runs one way only: a source column the target lacks stops the table, while an
        // extra target column is simply not named in the insert or update.
        if (indexOf(*dst, c) < 0) return p.problem = QStringLiteral("表 %1 的字段 %2 在目标数据库中不存在").arg(p.table, c), p;
        p.columns << c;
    }
    // Looked up in columns, not in the source table, because the starting offset and a left-out
    // desk_id shift the positions.
    p.keyAt = indexOf(p.columns, QStringLiteral("id_key"));
    p.stampAt = indexOf(p.columns, QStringLiteral("updatetime"));
    // a source whose own first column is id_key or updatetime keeps it at position 0
    if (p.keyAt < 0 || p.stampAt < 0) p.problem = QStringLiteral("表 %1 的第一列不能是 id_key 或 updatetime").arg(p.table);
    return p;
}

// Lower-casing lets "News" and "news" share one plan. A plan with a problem is kept too, so a
// table mended during a run is seen only through a new Plans object.
const TablePlan& Plans::of(const QString& name) {
    const QString key = trimBlanks(name).toLower();
    auto it = plans_.find(key);
    if (it == plans_.end()) it = plans_.emplace(key, planTable(src_, dst_, name, member_)).first;
    return it->second;
}

// A counter added to CopyCounts is lost from the totals until it is summed here as well. Note
// lists are joined without removing equal lines.
void CopyCounts::add(const CopyCounts& o) {
    added += o.added;
    overwritten += o.overwritten;
    keptNewer += o.keptNewer;
    unchanged += o.unchanged;
    noKey += o.noKey;
    missingSource += o.missingSource;
    skipped += o.skipped;
    batches += o.batches;
    passed += o.passed;
    held += o.held;
    notes += o.notes;
    passedNotes += o.passedNotes;
}

// The writer keeps references to the connection and the plan, so both must outlive it; plans held
// by Plans do so for as long as that object lives.
RowWriter::RowWriter(ado::Connection& target, const TablePlan& plan, WriteRule rule) : dst_(target), plan_(plan), rule_(rule) {
    const QString t = bracket(plan.table);
    // The order is relied on elsewhere: positions 0 and 1 fill Found, and position 2 is the keyAt
    // passed to rowsByKeys.
    lookup_ = QStringLiteral("select ") + bracket(plan.targetKey) + QStringLiteral(", [updatetime], [id_key] from ") + t;
    QStringList marks, sets;
    for (const QString& c : plan.columns) {
        marks << QStringLiteral("?");
        sets << bracket(c) + QStringLiteral(" = ?");
    }
    insert_ = QStringLiteral("insert into ") + t + QStringLiteral(" (") + plan.selectList() + QStringLiteral(") values (") +
              marks.join(QStringLiteral(", ")) + QLatin1Char(')');
    // For the columns id_key and name and the target key desk_id this gives "set [id_key] = ?,
    // [name] = ? where [desk_id] = ?": the column values come first and the key last, the order
    // write binds them in.
    update_ = QStringLiteral("update ") + t + QStringLiteral(" set ") + sets.join(QStringLiteral(", ")) + QStringLiteral(" where ") +
              bracket(plan.targetKey) + QStringLiteral(" = ?");
}

QString foldedKey(const QString& key) { return rightTrimmed(key).toLower(); }

namespace {
// "?, ?, ..." for n values
QString marks(qsizetype n) {
    QString m;
    m.reserve(n * 3);
    for (qsizetype i = 0; i < n; ++i) m += i ? QStringLiteral(", ?") : QStringLiteral("?");
    return m;
}

// Keys above this text are found by the range search below: every key with
// trailing blanks sorts between the key and the key followed by "!".
const QString kAboveBlanks = QStringLiteral("!");
// short enough for the translator to keep the text (4,096 characters)
constexpr qsizetype kRangesPerStatement = 100;
} // namespace

// Works in two passes: an exact match for all keys, then a range search for those without a row.
// No keys means no statement. `each` can get several rows for one key, and even the same row
// twice: with "A1" and "A1 B" wanted and only "A1 B" stored, the range of "A1" meets it again.
// Callers therefore keep the first.
void rowsByKeys(ado::Connection& c, const QString& select, int keyAt, const QStringList& keys,
                const std::function<void(const QString& folded, const QVariantList& row)>& each) {
    QSet<QString> wantedFolded;
    QStringList wanted;
    for (const QString& k : keys) {
        const QString f = foldedKey(k);
        // Empty keys would match unrelated rows, and spellings that fold alike need only one
        // parameter; the first spelling is the one searched for.
        if (f.isEmpty() || wantedFolded.contains(f)) continue;
        wantedFolded.insert(f);
        wanted << rightTrimmed(k);
    }
    QSet<QString> found;
    const auto hand = [&](const QVariantList& row) {
        const QString f = foldedKey(row.value(keyAt).toString());
        // The range above "A1" also holds "A1 B", since a blank sorts before "!"; its folded key
        // is not wanted, so it is dropped here.
        if (!wantedFolded.contains(f)) return;
        found.insert(f);
        each(f, row);
    };
    // 1,200 keys run as statements of 500, 500 and 200, which bounds the parameters of each.
    for (qsizetype from = 0; from < wanted.size(); from += kBatchRows) {
        const QStringList part = wanted.mid(from, kBatchRows);
        QVariantList params;
        params.reserve(part.size());
        for (const QString& k : part) params << k;
        const ado::Rows r = c.Select(select + QStringLiteral(" where id_key in (") + marks(part.size()) + QLatin1Char(')'), params);
        for (const auto& row : r.rows) hand(row);
    }
    // SQL Server's "=" ignores trailing blanks, the embedded store's does not: a key
    // stored with them is searched for in the range just above the key (an index
    // range on either store; what else lies there is left out by its folded key).
    QStringList rest;
    for (const QString& k : wanted)
        if (!found.contains(foldedKey(k))) rest << k;
    for (qsizetype from = 0; from < rest.size(); from += kRangesPerStatement) {
        const QStringList part = rest.mid(from, kRangesPerStatement);
        QStringList terms;
        QVariantList params;
        params.reserve(part.size() * 2);
        for (const QString& k : part) {
            terms << QStringLiteral("(id_key > ? and id_key < ?)");
            // Both bounds are exclusive: the key itself was already tried in the first pass.
            params << k << QString(k + kAboveBlanks);
        }
        const ado::Rows r = c.Select(select + QStringLiteral(" where ") + terms.join(QStringLiteral(" or ")), params);
        for (const auto& row : r.rows) hand(row);
    }
}

// Replaces whatever an earlier batch left. Keys are trimmed as write trims them, otherwise its
// lookups would miss the stored answers.
void RowWriter::prefetch(const QStringList& keys) {
    known_.clear();
    for (const QString& k : keys) {
        const QString f = foldedKey(trimBlanks(k));
        // nullopt stored in known_ means "looked up, not in the target"; a key not in known_ at
        // all has not been looked up.
        if (!f.isEmpty()) known_.insert(f, std::nullopt);
    }
    QStringList travelled;
    travelled.reserve(keys.size());
    for (const QString& k : keys) travelled << trimBlanks(k);
    rowsByKeys(dst_, lookup_, 2, travelled, [this](const QString& folded, const QVariantList& row) {
        auto& slot = known_[folded];
        if (!slot) slot = Found{row.value(0), row.value(1)};
    });
}

std::optional<RowWriter::Found> RowWriter::lookup(const QString& key) {
    const auto it = known_.constFind(foldedKey(key));
    // A remembered nullopt is returned as the answer too, so a new row costs no further select.
    if (it != known_.constEnd()) return *it;
    std::optional<Found> first;
    // The single lookup is not remembered, so it always shows the target as it is now, including
    // rows this batch has written.
    rowsByKeys(dst_, lookup_, 2, {key}, [&](const QString&, const QVariantList& row) {
        if (!first) first = Found{row.value(0), row.value(1)};
    });
    return first;
}

void RowWriter::write(const QVariantList& row, CopyCounts& counts) {
    // the key as it travels (and as the target holds what this copy wrote)
    const QString key = trimBlanks(row.value(plan_.keyAt).toString());
    // a row without a key cannot be matched: copying it would merge unrelated rows
    if (key.isEmpty()) {
        ++counts.noKey;
        return;
    }
    const auto found = lookup(key);
    QVariantList values;
    values.reserve(row.size() + 1);
    if (!found) {
        for (const QVariant& v : row) values << travelling(v);
        dst_.Execute(insert_, values);
        // The remembered answer "absent" no longer holds; if it stayed, a second source row of the
        // key would be inserted as a duplicate.
        known_.remove(foldedKey(key));   // a second row of the key looks it up again
        ++counts.added;
        return;
    }
    if (rule_ == WriteRule::AddOnly) {
        ++counts.unchanged;
        return;
    }
    // A source time of 10:05 against 10:00 on the target overwrites; 10:00 against 10:05 keeps the
    // target's row; equal or unreadable times change nothing.
    const auto from = stamp(row.value(plan_.stampAt));
    const auto to = stamp(found->stamp);
    if (!from || !to || *from == *to) {
        ++counts.unchanged;
        return;
    }
    if (*from < *to) {   // edited on the target since: the target's row stays
        ++counts.keptNewer;
        return;
    }
    for (const QVariant& v : row) values << travelling(v);
    // Bound to the last placeholder, the where clause. It is the target's own first-column value,
    // so exactly the row whose time was compared is addressed.
    values << found->key;
    dst_.Execute(update_, values);
    // The remembered time is out of date now: with 10:00 remembered and 10:10 just written, a
    // further row of 10:05 would wrongly count as later.
    known_.remove(foldedKey(key));
    ++counts.overwritten;
}

// Answers from the prefetched keys when it can. runUpgrade uses it to tell a row the desktop
// already holds from one that is missing on both sides.
bool RowWriter::targetHas(const QString& key) { return lookup(trimBlanks(key)).has_value(); }

// The result is keyed by foldedKey, so callers must fold a key before looking it up; a key without
// a source row is simply absent.
QHash<QString, QVariantList> sourceRows(ado::Connection& source, const TablePlan& plan, const QStringList& keys) {
    QHash<QString, QVariantList> out;
    rowsByKeys(source, QStringLiteral("select ") + plan.selectList() + QStringLiteral(" from ") + bracket(plan.table), plan.keyAt, keys,
               [&](const QString& folded, const QVariantList& row) {
                   if (!out.contains(folded)) out.insert(folded, row);
               });
    return out;
}

// One key gives at most one entry, so the first is the only one. An empty key gives nullopt
// without a query.
std::optional<QVariantList> sourceRow(ado::Connection& source, const TablePlan& plan, const QString& key) {
    const QHash<QString, QVariantList> r = sourceRows(source, plan, {key});
    if (r.isEmpty()) return std::nullopt;
    return r.constBegin().value();
}

// With 2 batches done the text names batch 3 as the failed one. The database's words are filled in
// last, so a "%1" inside them is not taken for a placeholder.
void batchFailed(const QString& what, int batchesDone, const QString& error) {
    throw ado::Error(QStringLiteral("数据同步中断：%1的第 %2 批出错，这一批已全部撤销；已完成 %3 批（每批最多 %4 条），"
                                    "下次运行会重做未完成的部分。\n%5")
                         .arg(what)
                         .arg(batchesDone + 1)
                         .arg(batchesDone)
                         .arg(kBatchRows)
                         .arg(error));
}

qint64 readCursor(ado::Connection& c, const QString& column) {
    const ado::Rows r = c.Select(QStringLiteral("select tree_num, per_page_num from shopsetup where ID = 9"));
    if (r.rows.empty()) {
        // The row must exist for writeCursor, whose update would otherwise change nothing; both
        // cursors start at 0.
        c.Execute(QStringLiteral("insert into shopsetup (ID, tree_num, per_page_num) values (9, 0, 0)"));
        return 0;
    }
    const QVariant v = r.rows.front().value(r.column(column));
    return v.isNull() ? 0 : v.toLongLong();   // a null cursor takes every entry
}

// A column name cannot be bound as a parameter, so it is picked from two fixed names; anything
// other than tree_num moves per_page_num. Called inside the desktop's transaction, as syncPass
// does, the cursor is rolled back together with the rows.
void writeCursor(ado::Connection& c, const QString& column, qint64 id) {
    const QString col = column.compare(QLatin1String("tree_num"), Qt::CaseInsensitive) == 0 ? QStringLiteral("tree_num")
                                                                                               : QStringLiteral("per_page_num");
    c.Execute(QStringLiteral("update shopsetup set ") + col + QStringLiteral(" = ? where ID = 9"), {id});
}

} // namespace sync_tools

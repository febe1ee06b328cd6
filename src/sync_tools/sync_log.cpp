#include "sync_tools/sync_log.h"

#include "core/rows.h"
#include "core/sql_bound.h"

#include <QSet>
#include <map>
#include <memory>

namespace sync_tools {

namespace {

// One writer per table of a run, made with the table's plan.
class Writers {
public:
    Writers(Plans& plans, ado::Connection& target, WriteRule rule) : plans_(plans), dst_(target), rule_(rule) {}
    // The plan of a logged table name; a table that cannot be copied gives nullptr
    // and is counted (one note per table): as skipped when a later run may copy
    // it, as passed when none can (lasting).
    const TablePlan* plan(const QString& name, CopyCounts& counts) {
        const TablePlan& p = plans_.of(name);
        if (p.ok()) return &p;
        ++(p.lasting ? counts.passed : counts.skipped);
        if (!noted_.contains(p.table.toLower())) {
            noted_.insert(p.table.toLower());
            (p.lasting ? counts.passedNotes : counts.notes) << p.problem;
        }
        return nullptr;
    }
    bool lasting(const QString& name) { return plans_.of(name).lasting; }
    RowWriter& of(const TablePlan& p) {
        auto& w = writers_[p.table];
        if (!w) w = std::make_unique<RowWriter>(dst_, p, rule_);
        return *w;
    }
    // Reads the source rows and the target lookups of a page's entries, one
    // statement per table and 500 keys (inside the page's transaction).
    template <class Entries>
    void preparePage(ado::Connection& server, const Entries& page) {
        sources_.clear();
        std::map<QString, QStringList> keys;
        for (const auto& e : page) {
            const TablePlan& p = plans_.of(e.table);
            if (p.ok() && !foldedKey(e.key).isEmpty()) keys[p.table] << e.key;
        }
        for (const auto& [table, list] : keys) {
            const TablePlan& p = plans_.of(table);
            sources_[table] = sourceRows(server, p, list);
            of(p).prefetch(list);
        }
    }
    // The source row of a key: from the page read, else looked up.
    std::optional<QVariantList> source(ado::Connection& server, const TablePlan& p, const QString& key) {
        const auto t = sources_.find(p.table);
        if (t == sources_.end()) return sourceRow(server, p, key);
        const auto r = t->second.constFind(foldedKey(key));
        if (r == t->second.constEnd()) return std::nullopt;
        return *r;
    }

private:
    Plans& plans_;
    ado::Connection& dst_;
    WriteRule rule_;
    std::map<QString, std::unique_ptr<RowWriter>> writers_;
    std::map<QString, QHash<QString, QVariantList>> sources_;
    QSet<QString> noted_;
};

struct Entry {
    qint64 id = 0;
    QString table, key;
};

std::vector<Entry> entries(ado::Connection& c, const QString& sql, const QVariantList& params) {
    std::vector<Entry> out;
    const ado::Rows r = c.Select(sql, params);
    out.reserve(r.rows.size());
    // the key as logged: it is compared as SQL Server compares it (foldedKey)
    for (const auto& row : r.rows) out.push_back({row.value(0).toLongLong(), row.value(1).toString(), row.value(2).toString()});
    return out;
}

// What became of a log entry: its row copied (or found as the target has it), or
// not copied; a cursor passes the first two and stops before the third.
enum class Outcome {
    Copied,
    Passed,   // no run can copy it: no key, or a table no run can copy
    Held      // a later run may: a table, a column or a layout to mend, or the source row
};

// Copies the row an entry names from server to target. A source row that is gone
// counts as `missing` says: held (the update) or passed (the sync).
Outcome copyEntry(ado::Connection& server, Writers& w, const Entry& e, CopyCounts& counts, Outcome missing) {
    if (foldedKey(e.key).isEmpty()) {
        ++counts.noKey;
        return Outcome::Passed;
    }
    const TablePlan* p = w.plan(e.table, counts);
    if (!p) return w.lasting(e.table) ? Outcome::Passed : Outcome::Held;
    const auto row = w.source(server, *p, e.key);
    if (!row) {
        ++counts.missingSource;
        return missing;
    }
    w.of(*p).write(*row, counts);
    return Outcome::Copied;
}

// A log's cursor over one page: it moves over entries copied or passed and stops
// before the first entry held, for this run and the runs after it.
struct Cursor {
    qint64 at;
    bool holding = false;
    void handled(const Entry& e, Outcome o, CopyCounts& counts) {
        if (o == Outcome::Held) {
            ++counts.held;
            holding = true;
        }
        if (!holding) at = e.id;
    }
};

// upf = 1 on the server's entries of the copied keys, whatever the table. Each key
// is named as logged and folded, so the embedded store (whose "=" counts trailing
// blanks) marks the page's entries of the key as SQL Server's "=" does.
void markCopied(ado::Connection& server, const QStringList& keys) {
    QSet<QString> forms;
    for (const QString& k : keys) {
        forms.insert(k);
        forms.insert(foldedKey(k));
    }
    ado::Transaction m(server);
    for (const QString& k : forms) server.Execute(QStringLiteral("update log_netupdate set upf = 1 where id_key = ?"), {k});
    m.commit();
}

const QString kPageOfServerLog =
    QStringLiteral("select top 500 id, tablename, id_key from log_netupdate where id > ? order by id");

} // namespace

CopyCounts runLogUpdate(ado::Connection& server, ado::Connection& local, const Tick& tick) {
    CopyCounts counts;
    Plans plans(server, local, Member::DownSql);
    Writers w(plans, local, WriteRule::NewerOnly);
    Cursor cursor{readCursor(local, QStringLiteral("tree_num"))};
    qint64 readPos = cursor.at;
    for (;;) {
        const std::vector<Entry> page = entries(server, kPageOfServerLog, {readPos});
        if (page.empty()) break;
        QStringList copied;
        const Cursor before = cursor;
        try {
            ado::Transaction t(local);
            w.preparePage(server, page);
            for (const Entry& e : page) {
                // a row gone from the server stays pending: the next run meets it again
                const Outcome o = copyEntry(server, w, e, counts, Outcome::Held);
                if (o == Outcome::Copied) {
                    copied << e.key;
                    if (tick) tick();
                }
                cursor.handled(e, o, counts);
            }
            t.commit();
        } catch (const ado::Error& e) {
            batchFailed(QStringLiteral("服务器更新"), counts.batches, e.text());
        }
        ++counts.batches;
        // the rows, the server's marks, then the cursor: a stop before the cursor
        // moves meets the page again, copies nothing new and marks it all
        if (!copied.isEmpty()) markCopied(server, copied);
        if (cursor.at != before.at) writeCursor(local, QStringLiteral("tree_num"), cursor.at);
        readPos = page.back().id;
        if (int(page.size()) < kBatchRows) break;
    }
    return counts;
}

namespace {
// One pass of the sync over a log (the desktop's own, or the server's): the pages of
// entries above the pass's cursor, each page one transaction on the desktop with the
// cursor (and the desktop's own marks) inside it.
void syncPass(ado::Connection& server, ado::Connection& desktop, ado::Connection& log, const QString& page,
              const QString& cursorColumn, bool markDone, const QString& what, Writers& w, CopyCounts& counts, const Tick& tick) {
    Cursor cursor{readCursor(desktop, cursorColumn)};
    qint64 readPos = cursor.at;
    for (;;) {
        const std::vector<Entry> entriesOfPage = entries(log, page, {readPos});
        if (entriesOfPage.empty()) break;
        const Cursor before = cursor;
        try {
            ado::Transaction t(desktop);
            w.preparePage(server, entriesOfPage);
            for (const Entry& e : entriesOfPage) {
                if (excludedFromLogSync(e.table)) {
                    cursor.handled(e, Outcome::Passed, counts);
                    continue;
                }
                // a row gone from the server is passed (a local entry marked done all the same)
                const Outcome o = copyEntry(server, w, e, counts, Outcome::Passed);
                if (o == Outcome::Copied && tick) tick();
                if (markDone && o != Outcome::Held) {
                    desktop.Execute(QStringLiteral("update log_netupdate set upf = 1 where id = ?"), {e.id});
                    core::LogChange2(e.table, e.key, QStringLiteral("用户上传记录"));
                }
                cursor.handled(e, o, counts);
            }
            if (cursor.at != before.at) writeCursor(desktop, cursorColumn, cursor.at);
            t.commit();
        } catch (const ado::Error& e) {
            batchFailed(what, counts.batches, e.text());
        }
        ++counts.batches;
        readPos = entriesOfPage.back().id;
        if (int(entriesOfPage.size()) < kBatchRows) break;
    }
}
} // namespace

CopyCounts runLogSync(ado::Connection& server, ado::Connection& desktop, const Tick& tick) {
    CopyCounts counts;
    Plans plans(server, desktop, Member::DownAccess);
    Writers w(plans, desktop, WriteRule::NewerOnly);
    // the desktop's own log only names rows: they come from the server as well
    syncPass(server, desktop, desktop,
             QStringLiteral("select top 500 id, tablename, id_key from log_netupdate where upf = 0 and id > ? order by id"),
             QStringLiteral("per_page_num"), true, QStringLiteral("本地日志同步"), w, counts, tick);
    syncPass(server, desktop, server, kPageOfServerLog, QStringLiteral("tree_num"), false, QStringLiteral("服务器日志同步"), w, counts,
             tick);
    return counts;
}

CopyCounts runUpgrade(ado::Connection& server, ado::Connection& desktop, const QString& userId, const Tick& tick) {
    CopyCounts counts;
    Plans plans(server, desktop, Member::DownAccess);
    Writers w(plans, desktop, WriteRule::AddOnly);
    // the entries this user has not taken yet: upfusername lists takers as |id|
    const ado::Bound notTaken = QStringLiteral(" and isnull(upfusername, '') not like ") + sql::contains(QStringLiteral("|") + userId + QStringLiteral("|"));
    const ado::Bound q =
        ado::Bound(QStringLiteral("select id, tablename, id_key from user_netupdate where isnull(userid, '') <> ?"), {userId}) + notTaken;
    const std::vector<Entry> all = entries(server, q.text, q.values);
    for (size_t from = 0; from < all.size(); from += kBatchRows) {
        const size_t to = std::min(all.size(), from + kBatchRows);
        QStringList applied;
        QVariantList passed;   // ids of entries no run can apply: marked as handled
        try {
            ado::Transaction t(desktop);
            w.preparePage(server, std::vector<Entry>(all.begin() + long(from), all.begin() + long(to)));
            for (size_t i = from; i < to; ++i) {
                const Entry& e = all[i];
                if (foldedKey(e.key).isEmpty()) {
                    ++counts.noKey;
                    passed << e.id;
                    continue;
                }
                const TablePlan* p = w.plan(e.table, counts);
                if (!p) {
                    if (w.lasting(e.table))
                        passed << e.id;
                    else
                        ++counts.held;
                    continue;
                }
                // a row the desktop already holds keeps its local values
                if (const auto row = w.source(server, *p, e.key)) {
                    w.of(*p).write(*row, counts);
                } else if (!w.of(*p).targetHas(e.key)) {
                    ++counts.missingSource;   // met again by the next run
                    ++counts.held;
                    continue;
                } else {
                    ++counts.unchanged;
                }
                if (tick) tick();
                applied << e.key;
            }
            t.commit();
        } catch (const ado::Error& e) {
            batchFailed(QStringLiteral("系统升级"), counts.batches, e.text());
        }
        ++counts.batches;
        if (applied.isEmpty() && passed.isEmpty()) continue;
        // the mark is appended where it is missing; others' marks stay as they are
        const QString mark = QStringLiteral("update user_netupdate set upfusername = rtrim(isnull(nullif(upfusername, ''), '|')) + ? where ");
        ado::Transaction m(server);
        for (const QString& key : applied)
            ado::execute(server, ado::Bound(mark + QStringLiteral("id_key = ?"), {QString(userId + QLatin1Char('|')), key}) + notTaken);
        for (const QVariant& id : passed)
            ado::execute(server, ado::Bound(mark + QStringLiteral("id = ?"), {QString(userId + QLatin1Char('|')), id}) + notTaken);
        m.commit();
    }
    return counts;
}

QString endMessage(const CopyCounts& c) {
    QString t = QStringLiteral("软件升级成功。。。。");
    if (c.added + c.overwritten == 0) t += QStringLiteral("\n没有复制任何记录。");
    if (c.keptNewer > 0) t += QStringLiteral("\n目标中较新而保留的记录：%1 条").arg(c.keptNewer);
    if (c.missingSource > 0) t += QStringLiteral("\n源记录已不存在、未复制：%1 条").arg(c.missingSource);
    if (c.noKey > 0) t += QStringLiteral("\n没有 id_key、未复制：%1 条").arg(c.noKey);
    if (c.passed > 0) t += QStringLiteral("\n不能复制、已越过：%1 条（%2）").arg(c.passed).arg(c.passedNotes.join(QStringLiteral("；")));
    if (c.skipped > 0) t += QStringLiteral("\n跳过：%1 条（%2）").arg(c.skipped).arg(c.notes.join(QStringLiteral("；")));
    if (c.held > 0) t += QStringLiteral("\n留待下次运行重做：%1 条").arg(c.held);
    return t;
}

} // namespace sync_tools

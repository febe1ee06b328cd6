#include "sync_tools/sync_log.h"

#include "core/rows.h"
#include "core/sql.h"

#include <QSet>
#include <map>
#include <memory>

namespace sync_tools {

namespace {

// One writer per table of a run, made with the table's plan.
class Writers {
public:
    Writers(Plans& plans, ado::Connection& target, WriteRule rule) : plans_(plans), dst_(target), rule_(rule) {}
    // The plan of a logged table name; a table that cannot be copied counts as
    // skipped (one note per table) and gives nullptr.
    const TablePlan* plan(const QString& name, CopyCounts& counts) {
        const TablePlan& p = plans_.of(name);
        if (p.ok()) return &p;
        ++counts.skipped;
        if (!noted_.contains(p.table.toLower())) {
            noted_.insert(p.table.toLower());
            counts.notes << p.problem;
        }
        return nullptr;
    }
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
            if (p.ok() && !e.key.isEmpty()) keys[p.table] << e.key;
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
    for (const auto& row : r.rows) out.push_back({row.value(0).toLongLong(), row.value(1).toString(), trimBlanks(row.value(2).toString())});
    return out;
}

// Copies the row an entry names from server to target. False when the entry
// names no row that can be copied (skipped table, no key, or source row gone).
bool copyEntry(ado::Connection& server, Writers& w, const Entry& e, CopyCounts& counts, bool* missing = nullptr) {
    const TablePlan* p = w.plan(e.table, counts);
    if (!p) return false;
    if (e.key.isEmpty()) {
        ++counts.noKey;
        return false;
    }
    const auto row = w.source(server, *p, e.key);
    if (!row) {
        ++counts.missingSource;
        if (missing) *missing = true;
        return false;
    }
    w.of(*p).write(*row, counts);
    return true;
}

const QString kPageOfServerLog =
    QStringLiteral("select top 500 id, tablename, id_key from log_netupdate where id > ? order by id");

} // namespace

CopyCounts runLogUpdate(ado::Connection& server, ado::Connection& local, const Tick& tick) {
    CopyCounts counts;
    Plans plans(server, local);
    Writers w(plans, local, WriteRule::NewerOnly);
    qint64 cursor = readCursor(local, QStringLiteral("tree_num"));
    qint64 readPos = cursor;
    bool hold = false;   // the cursor stops before the first entry whose row is gone
    for (;;) {
        const std::vector<Entry> page = entries(server, kPageOfServerLog, {readPos});
        if (page.empty()) break;
        QStringList copied;
        qint64 next = cursor;
        try {
            ado::Transaction t(local);
            w.preparePage(server, page);
            for (const Entry& e : page) {
                bool missing = false;
                if (copyEntry(server, w, e, counts, &missing)) {
                    copied << e.key;
                    if (tick) tick();
                }
                if (missing) hold = true;
                if (!hold) next = e.id;
            }
            if (next != cursor) writeCursor(local, QStringLiteral("tree_num"), next);
            t.commit();
        } catch (const ado::Error& e) {
            batchFailed(QStringLiteral("服务器更新"), counts.batches, e.text());
        }
        ++counts.batches;
        cursor = next;
        if (!copied.isEmpty()) {
            ado::Transaction m(server);
            for (const QString& key : copied) server.Execute(QStringLiteral("update log_netupdate set upf = 1 where id_key = ?"), {key});
            m.commit();
        }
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
    qint64 readPos = readCursor(desktop, cursorColumn);
    for (;;) {
        const std::vector<Entry> entriesOfPage = entries(log, page, {readPos});
        if (entriesOfPage.empty()) break;
        try {
            ado::Transaction t(desktop);
            w.preparePage(server, entriesOfPage);
            qint64 last = -1;
            for (const Entry& e : entriesOfPage) {
                if (excludedFromLogSync(e.table)) continue;
                if (copyEntry(server, w, e, counts) && tick) tick();
                if (markDone) {
                    desktop.Execute(QStringLiteral("update log_netupdate set upf = 1 where id = ?"), {e.id});
                    core::LogChange2(e.table, e.key, QStringLiteral("用户上传记录"));
                }
                last = e.id;
            }
            if (last >= 0) writeCursor(desktop, cursorColumn, last);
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
    Plans plans(server, desktop);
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
    Plans plans(server, desktop);
    Writers w(plans, desktop, WriteRule::AddOnly);
    const QString pattern = QStringLiteral("%|") + sql::likeEscape(userId) + QStringLiteral("|%");
    const std::vector<Entry> all = entries(server,
                                           QStringLiteral("select id, tablename, id_key from user_netupdate where isnull(userid, '') <> ? "
                                                          "and isnull(upfusername, '') not like ? escape '\\'"),
                                           {userId, pattern});
    for (size_t from = 0; from < all.size(); from += kBatchRows) {
        const size_t to = std::min(all.size(), from + kBatchRows);
        QStringList applied;
        try {
            ado::Transaction t(desktop);
            w.preparePage(server, std::vector<Entry>(all.begin() + long(from), all.begin() + long(to)));
            for (size_t i = from; i < to; ++i) {
                const Entry& e = all[i];
                const TablePlan* p = w.plan(e.table, counts);
                if (!p) continue;
                if (e.key.isEmpty()) {
                    ++counts.noKey;
                    continue;
                }
                // a row the desktop already holds keeps its local values
                if (const auto row = w.source(server, *p, e.key)) {
                    w.of(*p).write(*row, counts);
                } else if (!w.of(*p).targetHas(e.key)) {
                    ++counts.missingSource;   // met again by the next run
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
        if (applied.isEmpty()) continue;
        // the mark is appended where it is missing; others' marks stay as they are
        ado::Transaction m(server);
        for (const QString& key : applied)
            server.Execute(QStringLiteral("update user_netupdate set upfusername = rtrim(isnull(nullif(upfusername, ''), '|')) + ? "
                                          "where id_key = ? and isnull(upfusername, '') not like ? escape '\\'"),
                           {QString(userId + QLatin1Char('|')), key, pattern});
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
    if (c.skipped > 0) t += QStringLiteral("\n跳过：%1 条（%2）").arg(c.skipped).arg(c.notes.join(QStringLiteral("；")));
    return t;
}

} // namespace sync_tools

#include "platform/ado/statement_cache.h"
#include "platform/ado/ado.h"

#include <QSqlError>

namespace ado {

std::shared_ptr<QSqlQuery> StatementCache::get(const QSqlDatabase& db, const QString& translated) {
    auto fresh = [&] {
        auto q = std::make_shared<QSqlQuery>(db);
        q->setForwardOnly(true);
        if (!q->prepare(translated)) throw Error(q->lastError().text());
        return q;
    };
    if (translated.size() > kMaxText) return fresh();
    auto it = entries_.find(translated);
    if (it != entries_.end()) {
        if (it->query.use_count() > 1) return fresh();   // a nested use of the same text
        it->lastUse = ++clock_;
        return it->query;
    }
    auto q = fresh();
    if (entries_.size() >= kMaxEntries) {
        auto oldest = entries_.begin();
        for (auto e = entries_.begin(); e != entries_.end(); ++e)
            if (e->lastUse < oldest->lastUse) oldest = e;
        entries_.erase(oldest);   // a caller still holding it keeps it alive
    }
    entries_.insert(translated, {q, ++clock_});
    return q;
}

void StatementCache::drop(const QString& translated) { entries_.remove(translated); }

} // namespace ado

/*
 * Holds the process's one session record behind a static pointer, with the set of notice keys
 * already given. Both are made at first use and renewed together by resetSession(). Closing the
 * connections leaves the record itself in place.
 */
#include "core/session.h"
#include "core/session_notes.h"
#include "core/ui/calls.h"

#include <QSet>
#include <memory>

namespace core {

namespace {
std::unique_ptr<Session>& holder() {
    static std::unique_ptr<Session> s = std::make_unique<Session>();
    return s;
}
QSet<QString>& noticesGiven() {
    static QSet<QString> given;
    return given;
}
} // namespace

Session& session() { return *holder(); }
void resetSession() {
    // The new record is built before the old one is destroyed. A Session& taken earlier then
    // refers to a dead object, so callers must ask session() again.
    holder() = std::make_unique<Session>();
    noticesGiven().clear();
}

bool firstTimeThisSession(const QString& key) {
    if (noticesGiven().contains(key)) return false;
    noticesGiven().insert(key);
    return true;
}

QString orderListOpen() {
    return ui::anyLoaded({QStringLiteral("shop_dian"), QStringLiteral("cg_wg"), QStringLiteral("cg_js")}) ? QStringLiteral("1")
                                                                                                           : QStringLiteral("0");
}
QString orderWindowState() {
    return ui::anyLoaded({QStringLiteral("showxy"), QStringLiteral("showxy2"), QStringLiteral("server")}) ? QStringLiteral("show1")
                                                                                                          : QStringLiteral("noshow1");
}

void closeSessionConnections() {
    Session& s = session();
    // A connection added to Session must be added to this list too, or the call leaves it open.
    for (ado::Connection* c : {&s.MainConn, &s.ServerConn, &s.ServerConn2, &s.ShopConn, &s.ExchangeConn, &s.ExchangeConn2,
                               &s.LocalConn, &s.SyncLogConn})
        c->Close();
}

} // namespace core

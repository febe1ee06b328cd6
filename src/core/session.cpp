#include "core/session.h"

#include <memory>

namespace core {

namespace {
std::unique_ptr<Session>& holder() {
    static std::unique_ptr<Session> s = std::make_unique<Session>();
    return s;
}
} // namespace

Session& session() { return *holder(); }
void resetSession() { holder() = std::make_unique<Session>(); }

void closeSessionConnections() {
    Session& s = session();
    for (ado::Connection* c : {&s.MainConn, &s.ServerConn, &s.ServerConn2, &s.ShopConn, &s.ExchangeConn, &s.ExchangeConn2,
                               &s.LocalConn, &s.SyncLogConn})
        c->Close();
}

} // namespace core

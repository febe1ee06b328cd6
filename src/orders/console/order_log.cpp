/*
 * Builds the text of an order log entry and inserts it into gdtxt. The insert runs on the caller's
 * connection, so the entry is committed or rolled back together with a transaction open there.
 */
#include "orders/console/order_log.h"
#include "core/helpers.h"
#include "core/session.h"

namespace orders {

void gd(ado::Connection& conn, const QVariant& tradeId, const QString& note) {
    const core::Session& s = core::session();
    const QString text = QLatin1Char('[') + s.UserDept + QLatin1Char(':') + s.CurrentUserId + QStringLiteral("]    操作原因：") + note +
                         QStringLiteral(" 操作完成");
    logRow(conn, tradeId, text, s.CurrentUserId);
}

void logRow(ado::Connection& conn, const QVariant& tradeId, const QString& text, const QString& douser) {
    conn.Execute(QStringLiteral("insert into gdtxt (pid, ptxt0, ptxt, pdate, douser) values (?, ?, ?, ?, ?)"),
                 {tradeId.toString(), text, text, core::nowStamp(), douser});
}

} // namespace orders

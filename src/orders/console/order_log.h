// The order log `gdtxt`: one row per operation on an order, written by the
// order windows on the connection they work on.
#pragma once
#include "platform/ado/ado.h"

#include <QString>
#include <QVariant>

namespace orders {

// Adds the row: pid the order key, ptxt0 and ptxt "[" UserDept ":" CurrentUserId
// "]    操作原因：" note " 操作完成", pdate now, douser CurrentUserId.
void gd(ado::Connection& conn, const QVariant& tradeId, const QString& note);
// Adds a row of the window's own texts: ptxt0 and ptxt `text`, pdate now.
void logRow(ado::Connection& conn, const QVariant& tradeId, const QString& text, const QString& douser);

} // namespace orders

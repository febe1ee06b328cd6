// The sales desk's batch actions on the store orders, apart from the window:
// marks and payments, the purchase reset, the two merged purchases, the batch
// money and the rows of the profit list and the pay sheet. Each action keeps to
// the signed-in user's account set and project, runs as one transaction on the
// server connection (follow-up notes included) and returns how many orders it
// changed; a failure leaves nothing behind. The actions on checked orders also
// name, in `gone`, the checked keys whose order no longer exists for the user
// (deleted since it was listed): those are not processed.
#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "core/amount.h"
#include "store_orders/sales_desk/desk_rules.h"

namespace sales_desk {

// ---- marks of the checked orders ----
struct Mark {
    QString column;     // more, p23, p31, more1
    QVariant value;
    QString note;       // the follow-up note of each order
};
int markOrders(const QStringList& keys, const Mark& mark, QStringList* gone = nullptr);

// ---- purchase reset ----
// Command1: the orders of the period and category; Command2: the checked orders.
int resetByPeriod(const QString& categoryEntry, const QDate& from, const QDate& to, const QDate& today);
int resetChecked(const QStringList& keys, QStringList* gone = nullptr);

// ---- merged purchases ----
enum class Way { None, Stock, DropShip };   // none chosen, 现货现发, 网货代发
struct MergeInput {
    QString source;      // hbhy, trimmed
    QString buyer;       // hbcgy, trimmed
    Way way = Way::None;
    QString batchText;   // Text3 as it stands
};
// Command3: the checked orders still waiting for purchase; `skipped` names, in
// their order, the checked keys whose order exists but waits no longer.
int mergeChecked(const QStringList& keys, const MergeInput& in, QStringList* gone = nullptr, QStringList* skipped = nullptr);
// hbcg: the orders of the period and category waiting for purchase.
int mergeByPeriod(const QString& categoryEntry, const QDate& from, const QDate& to, const QDate& today, const MergeInput& in);

// ---- batch money ("设置") ----
// Spreads `total` over the live store orders of the batch; the orders changed.
int setBatchMoney(const QString& batchId, const core::Amount& total, const QString& proof);

// ---- rows of the files ----
// The audited orders to ship among the keys.
QList<ProfitRow> profitRows(const QStringList& keys);
// The checked orders with the pieces of their counted lines.
QList<PayRow> payRows(const QStringList& keys);

// The key list of a checked-orders statement: "'k1','k2'" with each quoted.
QString quotedKeys(const QStringList& keys);

} // namespace sales_desk

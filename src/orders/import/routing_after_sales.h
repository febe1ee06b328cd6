// The after-sales steps of a routing pass: exchange orders ("[4]"), freight
// top-up ("[5]") and return re-check ("[6]"). They plug into the pass through
// routing::setLaterStep; the .cpp installs them when the program starts, so
// every program that links the library runs them. Each exchanged, parked or
// returned order is handled in one transaction; pauses run outside it.
#pragma once
#include "core/amount.h"
#include "orders/import/routing_job.h"

#include <QString>
#include <QVariant>

namespace routing {

void exchangeStep(Pass& p);       // rule 21
void freightTopUpStep(Pass& p);   // rule 20
void returnRecheckStep(Pass& p);  // rule 26 (day window of rule 21)

// Installs the three steps as the pass's later steps (done at start-up; tests
// that replaced a hook call it to put the steps back).
void installAfterSalesSteps();

namespace after_sales {
// A stored date and time as "yyyy-MM-dd HH:mm:ss" (the order time the steps compare with).
QString timeText(const QVariant& v);
// Freight of a top-up counts when it is more than 4.90, compared in whole cents.
bool freightPaid(const core::Amount& sum);

inline const QString kExchangeWaiting = QStringLiteral("换货中,等待客户退货");
inline const QString kReturnedWithNote = QStringLiteral("退货已收到(有纸条)");
inline const QString kReturnWaiting = QStringLiteral("退货中,等待客户退货");
inline const QString kNoFreight = QStringLiteral("换货失败！无运费");
inline const QString kServerMarker = QStringLiteral("[Morrigen服务器反检测]");
} // namespace after_sales

} // namespace routing

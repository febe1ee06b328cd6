// The shop order record as every order window writes it: the status and marker
// vocabulary, the next key, the system order number of manual orders and stock
// bills, and how a downloaded marketplace order becomes a shop order.
#pragma once
#include "core/helpers.h"
#include "platform/ado/ado.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

namespace orders {

// TradeStatus: 0 void or pre-order, 2 new, 5 print area, 11 shipped or ended.
constexpr int kStatusPreOrVoid = 0;
constexpr int kStatusNew = 2;
constexpr int kStatusPrintArea = 5;
constexpr int kStatusShipped = 11;

inline const QString kManualOrder = QStringLiteral("手工建单");       // ptype/issd of a published manual order, TradeNO2's default
inline const QString kManualPreOrder = QStringLiteral("预手工建单");  // the same stored unpublished; publishing strips "预"
inline const QString kPreMarker = QStringLiteral("预");
inline const QString kVoidMarker = QStringLiteral("废");
inline const QString kRetail = QStringLiteral("零售业务");
inline const QString kChargeType = QStringLiteral("担保交易");
constexpr int kAccountId = 1013;
constexpr int kWareHouseId = 1002;
// The outside ERP's codes written on a downloaded order when it is taken over.
constexpr int kTakenOverCurStatus = 4;
constexpr int kTakenOverSynStatus = 0;

// The largest TradeID plus one; 1 on an empty table. Run it inside the
// transaction that stores the row when the key is taken for a store.
qint64 nextTradeId(ado::Connection& shop);
qint64 nextCustomerId(ado::Connection& shop);

// Clock and random source of the order number, apart from NewRecordKey's; tests
// replace them (an empty member restores the default).
void setTradeNoSource(core::KeySource src);
// "JY120613" + minute + second + second × random as single-precision text, read
// from the clock at each call. Not unique: the key is TradeID.
QString newTradeNo();
// A single-precision number as the system writes it into an order number.
QString singleText(float v);

// One downloaded marketplace order (G_API_TradeList) and what it becomes.
struct DownloadedOrder {
    QString tradeNo, nick, name, phone, province, city, town, adr, buyerNote, sellerNote;
    QVariant shopId, tradeTime;
    qint64 linkedTradeId = 0;   // the existing shop order it is linked to, 0 when none

    // customerremark of the shop order: the source note, the buyer's message and
    // the seller's remark.
    QString orderRemark() const;
    // What the entry window shows of the remarks.
    QString shownRemark() const;
};
// The first downloaded row with this marketplace number (exact), nullopt when none.
// linkedTradeId names an existing shop order that some row of the number is
// linked to: taking it over again would ship the order twice.
std::optional<DownloadedOrder> findDownloaded(ado::Connection& shop, const QString& tradeNo);
// Links every downloaded row of the number to the shop order.
void linkDownloaded(ado::Connection& shop, const QString& tradeNo, qint64 tradeId);

// The user's shop list ("1,2,0") as ids; entries that are not whole numbers are
// left out, so the list never makes an invalid "in ()".
QList<qint64> shopIds(const QString& userShopList);

} // namespace orders

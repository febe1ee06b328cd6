// Stock bills and the stock movement log. A bill is a header row of the server
// database's G_Trade_TradeList (TradeType "采购管理", kind in ptype) with its
// lines in the server's G_Trade_GoodsList; goods, variants and the log kcfh_log
// live in the shop database. No transaction spans the two databases: the shop
// records its side of a booking in kc_booking, keyed by the bill, and a booking
// that a stop left without the server's side is finished (or taken back) when
// the bill or the program opens again (finishBooking, finishBookings).
#pragma once
#include "platform/ado/ado.h"

#include <QList>
#include <QString>
#include <optional>

namespace ui {
class GoodsLinePanel;
}

namespace stock {

inline const QString kBillType = QStringLiteral("采购管理");
inline const QString kPurchaseReport = QStringLiteral("采购报货单开单");
inline const QString kPurchaseReportItem = QStringLiteral("采购报货单开单 ");   // the box item: submits without log rows
inline const QString kPurchaseIn = QStringLiteral("采购入库开单");
inline const QString kReturnIn = QStringLiteral("退货入库开单");
inline const QString kAdjustment = QStringLiteral("库存调整开单");
inline const QString kQualityOut = QStringLiteral("质量件出库开单");
inline const QString kPurchaseOrder = QStringLiteral("采购单开单");
inline const QString kPurchaseOrderDone = QStringLiteral("采购单开单->已入库");
inline const QString kChooseKind = QStringLiteral("请选择操作类型");

// A bill counts as confirmed once its kind holds ">".
inline bool confirmedKind(const QString& kind) { return kind.contains(QLatin1Char('>')); }

// The bill number a bill window takes when it opens: 1 on an empty table, else
// the largest TradeID plus one (read, not reserved).
qint64 nextBillId(ado::Connection& server);
// A new system order number, "JY120613" + minute + second + second × random.
QString newTradeNo();

struct BillHeader {
    QString kind;   // ly's text, trimmed
    QString orderNo, supplier, contact, tel, province, city, town, adr;   // trimmed by storeBill
};

// "提交": the shop records the intent with the panel's lines (kc_booking,
// kc_booking_line), then one server transaction stores the header under the
// panel's key (given up for a free one when another bill or window holds it
// meanwhile; the lines move along), then, with `withLog`, one log row per line
// in one shop transaction that ends the intent. A stop in between leaves what the
// next opening finishes: the log (header stored) or the removal of the lines the
// intent carried (none). A failing log write removes the header again, so the
// bill stays open. Returns the key stored.
qint64 storeBill(ado::Connection& server, ado::Connection& shop, ui::GoodsLinePanel& lines, const BillHeader& h, bool withLog,
                 const QString& user);

// Who books the bill: the warehouse confirmation (cg_show) by the kind table,
// or the purchase order view (re), which only adds stock.
enum class Booker { Warehouse, PurchaseView };
enum class Outcome { Booked, NoBill, AlreadyConfirmed, UnknownKind, StockOut };

struct Confirmation {
    Outcome outcome = Outcome::NoBill;
    QString doneKind;   // the kind written when booked
    int lines = 0;
};

// Books a bill: in one shop transaction it claims the bill (its kc_booking row),
// moves the variants' stock and writes one log row per line; then, in one server
// transaction, the bill's kind goes from the kind it was booked in to the done
// kind with the lines' received quantities. A bill taken meanwhile, or a server
// that cannot be written, has the shop side taken back. A booking of the bill left
// unfinished is finished first (and counts as this booking). `kindText` and
// `orderNo` are the window's kind and order number boxes, as the log rows show them.
Confirmation confirmBill(ado::Connection& server, ado::Connection& shop, qint64 bill, Booker booker, const QString& kindText,
                         const QString& orderNo, const QString& user);
// Finishes what a stop left of a booking of the bill: the server's mark of a
// confirmation (taken back when the bill is no longer in the kind it was booked
// in), the log of a stored bill (with no header stored, the intent goes with the
// lines it carried).
void finishBooking(ado::Connection& server, ado::Connection& shop, qint64 bill);
// The same for every unfinished booking of the shop (at sign-in).
void finishBookings(ado::Connection& server, ado::Connection& shop);
// The message for a refused confirmation.
QString refusalText(Outcome o);

// A bill number handed over as text (SelectedRecordId); nullopt for anything
// but a whole number.
std::optional<qint64> billKey(const QString& text);

// The pick list: rebuilds kcphd in one shop transaction from one grouped
// statement. `zeroStock` compares with 0, else with the planned stock. Returns
// the rows listed; `skipped` gets the SpecIDs of short variants without goods row;
// `pace` the number of listed variants whose place among all variants read (in
// SpecID order, from 1) is a multiple of 500, where a walk variant by variant
// would stop for breath.
int buildPickList(ado::Connection& shop, bool zeroStock, QList<qint64>* skipped = nullptr, int* pace = nullptr);

// Article number and variant name for log rows and lists; nullopt when the row is gone.
std::optional<QString> goodsNo(ado::Connection& shop, qint64 goods);
std::optional<QString> variantName(ado::Connection& shop, qint64 variantKey);

// What the bill windows show for a goods or variant row that is gone.
inline const QString kNoData = QStringLiteral("无数据");

// A line's article number and variant name as the bill lists show them: a gone
// goods row shows kNoData with the variant blank, a gone variant row kNoData.
struct LineNames {
    QString goodsNo, variantKey;
};
LineNames lineNames(ado::Connection& shop, qint64 goods, qint64 variantKey);

// A bill's lines (columns RecID, GoodsID, SpecID, SellCount, ...) summed up:
// per goods, in list order, "#" + article number, then its variants by SpecID
// descending as name and count; `count` is the sum of all counts.
struct LineSummary {
    QString text;
    qint64 count = 0;
};
LineSummary summariseLines(ado::Connection& shop, const ado::Rows& lines);
// "总计： 12件" (no space before a negative sum).
QString totalText(qint64 count);

} // namespace stock

// The settlement desk's rules apart from any widget: the settlement states and
// their steps, the list statements of the desk (state lists, searches, today's
// and the last 30 days' orders), the share amount, the rights and marks of the
// handling-marks window, the question heads' day stamp and the list page address.
#pragma once
#include "core/amount.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

namespace settlement {

struct Statement {
    QString sql;
    QVariantList params;
};

// ---- settlement states ----
inline const QString kUnpaid = QStringLiteral("未到款");
inline const QString kPaid = QStringLiteral("已到款");
inline const QString kSettling = QStringLiteral("结算中");
inline const QString kSettled = QStringLiteral("已结清");
QStringList states();
// The state a stored js_wd stands for: an empty or NULL value is the first state.
QString stateOf(const QString& stored);
// The state one step back; nullopt from the first state or a value outside the four.
std::optional<QString> stepBack(const QString& state);
// A condition selecting rows in `state` (the first state takes empty and NULL too).
QString stateCondition(const QString& state, QVariantList& params);

// share amount = ratio × (received − purchase price), four places
core::Amount shareAmount(core::Amount received, core::Amount price, core::Amount ratio);

// ---- list statements of the desk (the nine columns in their order) ----
struct Scope {
    QString accountSet, project;
};
// Today's orders to ship (the load).
Statement todaysOrders(const Scope& s, const QDate& today);
// The newest 20 orders to ship of the last 30 days ("还原刷新").
Statement recentOrders(const Scope& s, const QDate& today);
// The rows of one settlement state (a state node).
Statement stateList(const Scope& s, const QString& state);
// The count of one state in the tree.
Statement stateCount(const Scope& s, const QString& state);
// The kinds and fields of the search boxes.
QStringList searchKinds();
QStringList searchFields();
// The search of `text` in `field` among `kind`; nullopt when the field is none of the eight.
std::optional<Statement> searchStatement(const Scope& s, const QString& kind, const QString& field, const QString& text);

// The list page of toolbar button 10 on the base of the site (browser::siteBase):
// the firm and group names percent-encoded.
QString listPageUrl(const QString& siteBase, const QString& firm, const QString& group);

// ---- handling marks ----
struct Who {
    QString userId, role;
};
bool afterSalesRight(const Who& w);
bool dispatchRight(const Who& w);
bool waybillRight(const Who& w);
bool financeRight(const Who& w);
bool closingRight(const Who& w);
bool managerRight(const Who& w);

enum class Right { None, AfterSales, Dispatch, Waybill, Finance, Closing, Manager };
bool hasRight(Right r, const Who& w);

// One mark: a column with its set and cleared value.
struct Mark {
    const char* column;
    const char* setValue;
    const char* clearValue;
};
// A button that writes one mark value.
struct MarkButton {
    const char* name;          // Command1 ...
    const char* caption;
    Mark mark;
    bool sets;                 // writes the set value (else the cleared one)
    const char* note;
    Right right;
};
const QList<MarkButton>& plainMarkButtons();
// True when `stored` is the mark's set value (NULL, empty and any other text are not).
inline bool isSet(const Mark& m, const QString& stored) { return stored == QString::fromUtf8(m.setValue); }

// The waybill part of a typed box: trimmed, without a leading "carrier:" that the
// reload put there from the stored value or that names the chosen carrier.
QString waybillOf(const QString& box, const QString& stored, const QString& carrier);
// The carrier part of a stored "carrier:waybill"; empty for "无数据", NULL or a value without ":".
QString carrierOf(const QString& stored);

// Which report-to-stock refusal applies (the first test wins); empty when none.
QString reportRefusal(const QString& worktype, const QString& thdh, const QString& txt2);

// ---- questions and answers ----
// year, month and day run together without leading zeros: 2024-11-01 -> "2024111".
QString dayStamp(const QDate& d);

} // namespace settlement

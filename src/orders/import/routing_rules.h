// The routing rule table `kd`: rule rows by fixed id, express rule rows
// (ptype 0, one per courier). Every value read here is data: callers pass it
// to statements quoted or, for shop lists, as whole numbers only.
#pragma once
#include "platform/ado/ado.h"

#include <QString>
#include <QStringList>
#include <QVariant>

namespace routing {

inline const QString kYes = QStringLiteral("是");
inline const QString kNo = QStringLiteral("否");
constexpr int kPostCourier = 1015;

// One column of a rule row; a missing row stops the caller with a clear error.
QVariant ruleValue(ado::Connection& shop, int id, const char* column);
QString ruleText(ado::Connection& shop, int id, const char* column);
// A switch is on only when it reads "是".
bool isOn(const QString& isdo);
bool ruleOn(ado::Connection& shop, int id);

// Words joined by "|"; the list that is exactly "|" is empty. Empty words are
// dropped: an empty word would be contained in every remark.
QStringList words(const QString& list);
// A shop list as whole numbers for "in (...)"; an empty or non-numeric list
// stops the caller with an error naming the rule.
QString shopIds(const QString& list, const QString& owner);

// The print reminder flag (rule 17).
void raisePrintReminder(ado::Connection& shop);
void clearPrintReminder(ado::Connection& shop);
// Adds a buyer nick to rule 40's list unless it is already an item of it.
// Returns false when the nick was there (or is empty) and nothing changed.
bool appendAutoSendNick(ado::Connection& shop, const QString& nick);

// The courier of the first G_Cfg_LogisticList row marked for automatic sending,
// or 0 when no courier is so marked.
int autoSendCourier(ado::Connection& shop);

} // namespace routing

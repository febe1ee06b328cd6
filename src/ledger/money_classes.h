// The money-account class pick lists: big classes ("存储设置大类") and their
// small classes ("存储设置小类") that a user may pay from. Written once here for
// the ledger's entries, the money accounts and the plans' actual expenses.
#pragma once
#include "platform/ado/ado.h"

#include <QString>
#include <QStringList>

namespace ledger {

inline const QString kBigClassKind = QStringLiteral("存储设置大类");
inline const QString kSmallClassKind = QStringLiteral("存储设置小类");
// The class that pays from the advance, and its one small class.
inline const QString kUseAdvance = QStringLiteral("使用预支款");
inline const QString kAdvance = QStringLiteral("预支款");
// A big class without small classes: it names itself as both.
inline const QString kWallet = QStringLiteral("钱包支付");
// Classes every user is offered, whoever owns them.
QStringList sharedBigClasses();     // "使用预支款", "虚拟账户", "信用卡"
QStringList sharedSmallClasses();   // "预支款", "虚拟账户"

// Titles of the big classes the signed-in user may pick, oldest first: the
// user's account set or id card (title6), or a shared title; never "无数据" ones.
QStringList bigClasses(ado::Connection& conn);
// Titles of the small classes of one big class, the same way; for "钱包支付"
// no rows are read and the list is that one title.
QStringList smallClasses(ado::Connection& conn, const QString& bigClass);
// The payment path stored in title8: big + "/" + small, or "预支款" when the
// big class is "使用预支款".
QString accountPath(const QString& bigClass, const QString& smallClass);

} // namespace ledger

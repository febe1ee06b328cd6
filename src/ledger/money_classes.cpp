/*
 * Builds the pick lists of money-account classes from Performance and the payment path made from a
 * choice. Both lists go through one query builder, titles(), which differs by row kind, shared
 * titles and whether the big class in title8 limits the rows.
 */
#include "ledger/money_classes.h"

#include "core/session.h"

namespace ledger {

QStringList sharedBigClasses() {
    return {kUseAdvance, QStringLiteral("虚拟账户"), QStringLiteral("信用卡")};
}
QStringList sharedSmallClasses() {
    return {kAdvance, QStringLiteral("虚拟账户")};
}

namespace {

QStringList titles(ado::Connection& conn, const QString& kind, const QStringList& shared, const QString& bigClass, bool byBig) {
    const core::Session& s = core::session();
    QString q = QStringLiteral("select title from Performance where ptype=? and isnull(title6,'')<>'无数据' and (zhangtao=? or title6=?");
    QVariantList params{kind, s.CurrentAccountSet, s.UserIdCard};
    for (const QString& t : shared) {
        q += QStringLiteral(" or title=?");
        params << t;
    }
    // The bracket closes the owner-or-shared group. Without it the title8 condition added next
    // would bind to the last "or" alone.
    q += QLatin1Char(')');
    if (byBig) {
        // Placeholders are positional, so this value is appended last, as its condition is.
        q += QStringLiteral(" and title8=?");
        params << bigClass;
    }
    q += QStringLiteral(" order by addtime, id");
    QStringList out;
    for (const QVariantList& r : conn.Select(q, params).rows) out << r[0].toString();
    return out;
}

} // namespace

QStringList bigClasses(ado::Connection& conn) {
    return titles(conn, kBigClassKind, sharedBigClasses(), QString(), false);
}

QStringList smallClasses(ado::Connection& conn, const QString& bigClass) {
    if (bigClass == kWallet) return {kWallet};
    return titles(conn, kSmallClassKind, sharedSmallClasses(), bigClass, true);
}

QString accountPath(const QString& bigClass, const QString& smallClass) {
    return bigClass == kUseAdvance ? kAdvance : bigClass + QLatin1Char('/') + smallClass;
}

} // namespace ledger

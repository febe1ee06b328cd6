/*
 * Reads and changes rows of the rule table kd by fixed id and turns their stored text into
 * switches, word lists and shop id lists. The text and switch readers go through ruleValue, so a
 * missing row raises the same error in each. No value is kept between calls: each read queries the
 * connection it is given.
 */
#include "orders/import/routing_rules.h"
#include "core/sql.h"

namespace routing {

QVariant ruleValue(ado::Connection& shop, int id, const char* column) {
    ado::Recordset rs(QStringLiteral("select %1 from kd where id=%2").arg(QString::fromLatin1(column)).arg(id), shop);
    if (rs.eof()) throw ado::Error(QStringLiteral("发货规则表 kd 缺少第 %1 行。").arg(id));
    return rs[0].Value();
}

QString ruleText(ado::Connection& shop, int id, const char* column) {
    QVariant v = ruleValue(shop, id, column);
    return v.isNull() ? QString() : v.toString();
}

bool isOn(const QString& isdo) { return isdo == kYes; }
bool ruleOn(ado::Connection& shop, int id) { return isOn(ruleText(shop, id, "isdo")); }

QStringList words(const QString& list) {
    QStringList out;
    if (list == QLatin1String("|")) return out;
    // "a||b|" splits into a, an empty word, b and another empty word, and gives a and b.
    for (const QString& w : list.split(QLatin1Char('|')))
        if (!w.isEmpty()) out << w;
    return out;
}

QString shopIds(const QString& list, const QString& owner) {
    auto ids = sql::idList(list);
    if (!ids) throw ado::Error(owner + QStringLiteral(" 的店铺列表不是数字列表：") + list);
    if (ids->isEmpty()) throw ado::Error(owner + QStringLiteral(" 已开启，但店铺列表为空。"));
    return *ids;
}

void raisePrintReminder(ado::Connection& shop) {
    shop.Execute(QStringLiteral("update kd set isdo=? where id=17"), {kYes});
}
void clearPrintReminder(ado::Connection& shop) {
    shop.Execute(QStringLiteral("update kd set isdo=? where id=17"), {kNo});
}

bool appendAutoSendNick(ado::Connection& shop, const QString& nick) {
    if (nick.trimmed().isEmpty()) return false;
    // The list is read and written inside one transaction, since the new value is built from the
    // old one. Leaving early for a nick already listed skips the commit, and nothing has been
    // written by then.
    ado::Transaction tx(shop);
    QString nr = ruleText(shop, 40, "nr");
    for (const QString& w : nr.split(QLatin1Char('|')))
        if (w.trimmed().compare(nick.trimmed(), Qt::CaseInsensitive) == 0) return false;   // nicks compare as the database does
    QString next = nr.isEmpty() ? nick : nr + QLatin1Char('|') + nick;
    shop.Execute(QStringLiteral("update kd set nr=? where id=40"), {next});
    tx.commit();
    return true;
}

int autoSendCourier(ado::Connection& shop) {
    QVariant v = shop.Scalar(QStringLiteral("select top 1 LogisticID from G_Cfg_LogisticList where bAutoSendType<>0 order by LogisticID"));
    return v.isValid() && !v.isNull() ? v.toInt() : 0;
}

} // namespace routing

// What the waybill windows and the hang tags read of the store orders (`xinyu`)
// and the product catalogue (`bproduc`). Every value goes in bound; a column
// without a value reads as empty text, so a half-filled row never stops a print.
#pragma once
#include "platform/ado/ado.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace waybills {

struct StoreOrder {
    QString customer;   // kehurealname
    QString address;    // pcontent
    QString buyer;      // pname
    QString number;     // taobaodanhao
    QString kind;       // worktype
};

// The live order row with the key, if any.
std::optional<StoreOrder> readOrder(ado::Connection& c, const QString& key);

// The goods field and the count of an order: one line per live line of the
// user's account set and project that is neither removed ("删除" in txt1) nor
// out of stock ("无货"); own-stock products without their code in brackets.
struct Goods {
    QString text;    // lines ending in CR LF
    QString count;   // the total of the counts
};
Goods readGoods(ado::Connection& c, const QString& number, const QString& accountSet, const QString& project);

// One goods line: "[" txt1 "]" (not for own stock), the attributes on one line,
// the count with its sign position, " 件", CR LF.
QString goodsLine(bool ownStock, const QString& code, const QString& attributes, const QVariant& count);
// A count as the system writes a number: a blank before a count of zero or
// more, "-" before a negative one; empty when the count has no value.
QString countText(const QVariant& count);

// The hang tags of the chosen orders: at most `limit` orders, newest first,
// each tag the customer's name, the goods and the brands with the total.
QStringList readTags(ado::Connection& c, const QStringList& keys, int limit);

} // namespace waybills

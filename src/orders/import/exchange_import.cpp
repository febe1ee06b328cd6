#include "orders/import/exchange_import.h"
#include "core/helpers.h"
#include "core/settings.h"
#include "core/sql.h"
#include "orders/import/routing_rules.h"
#include "platform/net/http.h"
#include "platform/browser/address.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace exchange {

namespace {

const QString kCrLf = QStringLiteral("\n");

// A code kept in a number column, as text without a decimal part (12, not 12.0).
QString codeText(const QVariant& v) {
    bool ok = false;
    double d = v.toDouble(&ok);
    if (ok && d == static_cast<double>(static_cast<qint64>(d))) return QString::number(static_cast<qint64>(d));
    return v.toString();
}

qint64 nextKey(ado::Connection& c, const QString& column, const QString& table) {
    return c.Scalar(QStringLiteral("select isnull(max(%1),0)+1 from %2").arg(column, table)).toLongLong();
}

// A value as a recordset field reads as text (NULL as the empty text).
QString fieldText(const QVariant& v) {
    if (v.isNull()) return QString();
    if (v.typeId() == QMetaType::Double) return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}

} // namespace

QString goodsCode(const QString& carried, const Line& line, const QString& colourCode, const QString& sizeCode) {
    QString code;
    if (carried.isEmpty()) {
        code = line.goodsId;
    } else if (line.variantText.size() > 2) {
        code = line.variantText;
        code.remove(colourCode, Qt::CaseSensitive);
        code.remove(sizeCode, Qt::CaseSensitive);
    } else {
        code = line.goodsId;
    }
    if (!line.articleNo.isEmpty()) code = line.articleNo;
    return code;
}

QString pictureFileName(const QString& goodsCode, const QString& key) {
    QString name = goodsCode + QStringLiteral("_") + key + QStringLiteral(".jpg");
    for (QChar& c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c.unicode() < 0x20) c = QLatin1Char('_');
    while (name.contains(QLatin1String(".."))) name.replace(QLatin1String(".."), QLatin1String("_"));
    return name;
}

QString pictureAddress(const QString& picture) {
    QString a = picture;
    a.remove(QStringLiteral("_sum.jpg"));
    return a;
}

int pendingCount(ado::Connection& exchange) {
    return exchange.Scalar(QStringLiteral("select count(id) from shou where dr=0")).toInt();
}

bool sameStore(ado::Connection& a, ado::Connection& b) {
    if (a.backend() != ado::Backend::Sqlite || b.backend() != ado::Backend::Sqlite) return false;
    return ado::storeName(a.database()).compare(ado::storeName(b.database()), Qt::CaseInsensitive) == 0;
}

ImportTick::Positions::Positions(std::initializer_list<const char*> wanted, Qt::CaseSensitivity cs) : cs_(cs) {
    for (const char* w : wanted) wanted_ << QString::fromUtf8(w);
}

const std::vector<int>& ImportTick::Positions::in(const QStringList& names) {
    if (found_ && names == seen_) return at_;   // a kept statement hands out the same list: no compare
    at_.clear();
    for (const QString& w : std::as_const(wanted_)) {
        int at = -1;
        for (int i = 0; i < names.size(); ++i)
            if (names[i].compare(w, cs_) == 0 && (at < 0 || cs_ == Qt::CaseSensitive)) at = i;   // case-sensitive: the last, as a hash keeps it
        at_.push_back(at);
    }
    seen_ = names;
    found_ = true;
    return at_;
}

namespace {
// The pending row's columns the import reads, in this order.
enum RowColumn { kId, kShop, kOrderNo, kNick, kFlag, kMobile, kPhone, kTotal, kName, kProvince, kCity, kDistrict, kStreet,
                 kAddress, kBuyerNote, kOrderNote };
// The lines' columns, in the order of `Line`.
const char* const kLineColumns[] = {"货品ID", "货号", "规格", "货品名称", "颜色", "尺码", "数量", "图片"};
} // namespace

ImportTick::ImportTick(ado::Connection& exchange, ado::Connection& shop)
    : exchange_(exchange), shop_(shop),
      rowColumns_({"id", "店铺ID", "物流订单号", "昵称", "旗标", "手机", "电话", "总金额", "姓名", "省", "城市", "区", "地址", "收货地址",
                   "备注", "订单备注"},
                  Qt::CaseSensitive),
      lineColumns_({kLineColumns[0], kLineColumns[1], kLineColumns[2], kLineColumns[3], kLineColumns[4], kLineColumns[5],
                    kLineColumns[6], kLineColumns[7]},
                   Qt::CaseInsensitive) {}

// Counting the pending rows reads every one of them, so a tick object run in a
// loop (the benchmark, a catch-up) counts at most once a second; in between it
// takes off the rows it marked and adds the rows newer than the count, which the
// statement reading the pending row sums (with the count fresh, none).
void ImportTick::recountIfDue() {
    if (countClock_.isValid() && countClock_.elapsed() < 1000) return;
    countedUpTo_ = exchange_.Scalar(QStringLiteral("select isnull(max(id),0) from shou")).toLongLong();
    counted_ = exchange_.Scalar(QStringLiteral("select count(id) from shou where dr=0 and id<=?"), {countedUpTo_}).toInt();
    countClock_.start();
}

QString ImportTick::variantCode(int type, const QString& name) {
    QVariant code = shop_.Scalar(QStringLiteral("select top 1 SpecCode from G_Cfg_SpecList where SpecType=? and SpecName=?"), {type, name});
    if (code.isValid()) return codeText(code);
    const qint64 pos = nextKey(shop_, QStringLiteral("OrderPos"), QStringLiteral("G_Cfg_SpecList"));
    shop_.Execute(QStringLiteral("insert into G_Cfg_SpecList (SpecName, OrderPos, SpecCode, SpecType) values (?, ?, ?, ?)"),
                  {name, pos, pos, type});
    return QString::number(pos);
}

qint64 ImportTick::goodsFor(const QString& code, const Line& line) {
    QVariant id = shop_.Scalar(QStringLiteral("select top 1 GoodsID from G_Goods_GoodsList where GoodsNO=?"), {code});
    if (id.isValid()) return id.toLongLong();
    const qint64 goodsId = nextKey(shop_, QStringLiteral("GoodsID"), QStringLiteral("G_Goods_GoodsList"));
    shop_.Execute(QStringLiteral("insert into G_Goods_GoodsList (GoodsID, GoodsNO, GoodsName, CommisionPara, bMultiSpec, PyCode, "
                                 "bNegativeStock, NewTime) values (?, ?, ?, -1, 1, ?, 1, ?)"),
                  {goodsId, code, line.name, code, core::nowStamp()});
    const QString name = pictureFileName(code, core::NewRecordKey());
    pictures_.push_back({pictureAddress(line.picture), name});
    shop_.Execute(QStringLiteral("insert into G_Goods_Pic (PicIndex, PicName, GoodsID) values (?, ?, ?)"), {name, name, goodsId});
    return goodsId;
}

qint64 ImportTick::variantFor(qint64 goodsId, const QString& code, const QString& name) {
    QVariant id = shop_.Scalar(QStringLiteral("select top 1 SpecID from G_Goods_GoodsSpec where SpecCode=? and GoodsID=?"), {code, goodsId});
    if (id.isValid()) return id.toLongLong();
    const qint64 variantId = nextKey(shop_, QStringLiteral("SpecID"), QStringLiteral("G_Goods_GoodsSpec"));
    shop_.Execute(QStringLiteral("insert into G_Goods_GoodsSpec (GoodsID, SpecID, SpecCode, SpecName) values (?, ?, ?, ?)"),
                  {goodsId, variantId, code, name});
    return variantId;
}

namespace {
// The single look-up `one` (columns per key, each a one-value select) for every
// key of an order in one statement: the store compares as in the single one. The
// text depends only on the number of keys, so a tick keeps it (by line count).
QString lookUpText(const QStringList& one, int keys) {
    QString sql = QStringLiteral("select ");
    for (int k = 0; k < keys; ++k)
        for (const QString& column : one) sql += (sql.size() > 7 ? QStringLiteral(", (") : QStringLiteral("(")) + column + QLatin1Char(')');
    return sql;
}
QVariantList lookUpAll(ado::Connection& c, const QString& sql, const QVariantList& params) {
    const ado::Rows rs = c.Select(sql, params);
    if (rs.rows.empty()) throw ado::Error(QStringLiteral("查询没有返回行。"));
    return rs.rows.front();
}
} // namespace

namespace {
// Colour and size names of the lines as the look-ups use them (empty ones named
// unknown), and the look-up of their codes: one one-value select a name. A name
// it finds without a code takes the single step, as a name it does not find.
struct SpecNames {
    QStringList colours, sizes;
    QStringList columns;
    QVariantList values;
    explicit SpecNames(const std::vector<Line>& lines) {
        const QString code = QStringLiteral("select top 1 SpecCode from G_Cfg_SpecList where SpecType=? and SpecName=?");
        const qsizetype n = qsizetype(lines.size());
        colours.reserve(n);
        sizes.reserve(n);
        columns.reserve(2 * n);
        values.reserve(4 * n);
        for (const Line& l : lines) {
            colours << (l.colour.isEmpty() ? text::unknownColour : l.colour);
            sizes << (l.size.isEmpty() ? text::unknownSize : l.size);
            columns << code << code;
            values << 2 << colours.back() << 1 << sizes.back();
        }
    }
};
} // namespace

// The lines in their order, each as the single steps would add it: colour and
// size codes, goods code (carried from line to line), goods, variant, line. The
// look-ups of all lines run in two statements (the colour and size codes came
// with the duplicate test; goods and variants, the variant looked up under the
// goods the same statement finds); a key a statement did not find takes the
// single step, which looks again (an earlier line of the order may have added
// it, or the goods was added just now) and adds it. Found rows stay the answer:
// additions get higher keys than any row a look-up finds.
void ImportTick::addLines(const std::vector<Line>& lines, const QStringList& colours, const QStringList& sizes,
                          const QVariantList& variantKeys) {
    const int n = int(lines.size());
    if (n == 0) return;
    QStringList colourCodes, sizeCodes, goodsCodes;
    QVariantList keys;
    QString carried;
    for (int i = 0; i < n; ++i) {
        auto code = [&](int k, int type, const QString& name) { return variantKeys[k].isNull() ? variantCode(type, name) : codeText(variantKeys[k]); };
        colourCodes << code(2 * i, 2, colours[i]);
        sizeCodes << code(2 * i + 1, 1, sizes[i]);
        carried = goodsCode(carried, lines[i], colourCodes[i], sizeCodes[i]);
        goodsCodes << carried;
        keys << carried << QString(colourCodes[i] + sizeCodes[i]) << carried;
    }
    QString& sql = goodsLookUps_[n];
    if (sql.isEmpty())
        sql = lookUpText({QStringLiteral("select top 1 GoodsID from G_Goods_GoodsList where GoodsNO=?"),
                          QStringLiteral("select top 1 SpecID from G_Goods_GoodsSpec where SpecCode=? and "
                                         "GoodsID=(select top 1 GoodsID from G_Goods_GoodsList where GoodsNO=?)")},
                         n);
    const QVariantList found = lookUpAll(shop_, sql, keys);
    std::vector<qint64> goodsIds;
    for (int i = 0; i < n; ++i) goodsIds.push_back(found[2 * i].isNull() ? goodsFor(goodsCodes[i], lines[i]) : found[2 * i].toLongLong());
    // The lines in their order, up to 100 a statement (SQL Server binds at most
    // 2,100 values a statement).
    const QString head = QStringLiteral("insert into G_Trade_GoodsList (TradeID, SellCount, GoodsID, SpecID) values ");
    QString insert = head;
    QVariantList values;
    for (int i = 0; i < n; ++i) {
        const QVariant& variant = found[2 * i + 1];
        const qint64 variantId = variant.isNull() ? variantFor(goodsIds[i], colourCodes[i] + sizeCodes[i], colours[i] + sizes[i])
                                               : variant.toLongLong();
        insert += values.isEmpty() ? QStringLiteral("(?, ?, ?, ?)") : QStringLiteral(", (?, ?, ?, ?)");
        values << tradeId << (lines[i].quantity.isNull() ? QVariant(0) : lines[i].quantity) << goodsIds[i] << variantId;
        if (values.size() == 400 || i == n - 1) {
            shop_.Execute(insert, values);
            insert = head;
            values.clear();
        }
    }
}

Outcome ImportTick::run() {
    pictures_.clear();
    recountIfDue();
    // The oldest pending row, and in its last column the pending rows newer than the count.
    const ado::Rows pending = exchange_.Select(
        QStringLiteral("select top 1 *, (select isnull(sum(case when dr=0 then 1 else 0 end),0) from shou where id>?) as [newer__] "
                       "from shou where dr=0 order by [订单修改时间], id"),
        {countedUpTo_});
    if (pending.rows.empty()) {
        runEvents();
        show(text::nothingPending);
        return Outcome::NothingPending;
    }
    const int own = int(pending.names.size()) - 1;
    const QVariantList& values = pending.rows.front();
    const std::vector<int>& at = rowColumns_.in(pending.names);
    static const QVariant none;
    // a column missing from the table reads as nothing, as it always has
    auto field = [&](RowColumn c) -> const QVariant& { return at[c] >= 0 && at[c] < own ? values[at[c]] : none; };
    auto str = [&](RowColumn c) { return field(c).toString(); };
    const int pendingShown = counted_ + values[own].toInt();
    const QString shopName = str(kShop);
    const QString orderNo = str(kOrderNo);
    const QString nick = str(kNick);

    runEvents();
    show(kCrLf + QStringLiteral("店铺：") + shopName + kCrLf + kCrLf + text::pendingHead + QString::number(pendingShown) +
         text::pendingTail + kCrLf + kCrLf + QStringLiteral("正在下载：:") + nick + QStringLiteral(" 下载中..."));
    runEvents();

    const qint64 rowKey = field(kId).toLongLong();
    auto markHandled = [&] {
        exchange_.Execute(QStringLiteral("update shou set dr=1 where id=?"), {rowKey});
        if (countClock_.isValid() && rowKey <= countedUpTo_) --counted_;
    };
    const bool oneStore = sameStore(exchange_, shop_);

    // Lines are read before the shop transaction opens.
    std::vector<Line> lines;
    {
        const ado::Rows rs = exchange_.Select(QStringLiteral("select * from Item where conno=?"), {rowKey});
        const std::vector<int>& col = lineColumns_.in(rs.names);
        for (int i = 0; i < 8; ++i)
            if (col[i] < 0)
                throw ado::Error(QStringLiteral("在对应所需名称或序数的集合中，未找到项目。 (") + QString::fromUtf8(kLineColumns[i]) + QLatin1Char(')'));
        for (const QVariantList& r : rs.rows)
            lines.push_back({fieldText(r[col[0]]), fieldText(r[col[1]]), fieldText(r[col[2]]), fieldText(r[col[3]]),
                             fieldText(r[col[4]]), fieldText(r[col[5]]), r[col[6]], fieldText(r[col[7]])});
    }
    const SpecNames variantNames(lines);

    ado::Transaction tx(shop_);
    // The duplicate test runs inside the transaction, so the order number
    // cannot be taken between the test and the insert. With it, in the same
    // statement, the shop, the next keys (the green flag below writes only the
    // rule table) and the colour and size codes of the lines.
    const int firstColumns = 4;
    QString& firstSql = firstLookUps_[int(lines.size())];
    if (firstSql.isEmpty())
        firstSql = lookUpText(QStringList{QStringLiteral("select count(*) from G_Trade_TradeList where TradeNO2=?"),
                                          QStringLiteral("select top 1 ShopID from G_Cfg_ShopList where ShopName=?"),
                                          QStringLiteral("select isnull(max(TradeID),0)+1 from G_Trade_TradeList"),
                                          QStringLiteral("select isnull(max(CustomerID),0)+1 from G_Customer_CustomerList")} +
                                  variantNames.columns,
                              1);
    const QVariantList first = lookUpAll(shop_, firstSql, QVariantList{orderNo, shopName} + variantNames.values);
    const int existing = first[0].toInt();
    if (existing > 0) {
        markHandled();
        tx.commit();
        append(kCrLf + text::duplicate);
        return Outcome::Duplicate;
    }

    QVariant shopId = first[1];
    shopFound = !shopId.isNull();
    if (!shopFound) shopId = 0;

    // a missing rule row 40 stops the order; a nick already listed is not added again
    if (str(kFlag) == text::greenFlag) routing::appendAutoSendNick(shop_, nick);

    const QString tel = str(kMobile) + QStringLiteral(" ") + str(kPhone);
    tradeId = first[2].toLongLong();
    customerId = first[3].toLongLong();
    QString columns = QStringLiteral(
        "TradeID, TradeNO, TradeNO2, TradeNick, shopid, alltotal, tel, sndto, Province, City, Town, adr, TradeStatus, chargetype, "
        "accountid, WareHouseID, TradeType, PostID, PrintExpress, ptype, issd, CustomerID, RegTime, ispeihuo");
    QString marks = QStringLiteral("?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 2, '担保交易', 1013, 1002, '零售业务', '', 0, '正常', '未发货', ?, ?, 0");
    QVariantList orderValues{tradeId, QString(QStringLiteral(" ") + QString::number(tradeId)), orderNo, nick, shopId,
                             field(kTotal).isNull() ? QVariant(0) : field(kTotal), tel, str(kName), str(kProvince), str(kCity),
                             str(kDistrict), str(kStreet), customerId, core::nowStamp()};
    // Null remarks leave the table's defaults.
    for (auto [from, to] : {std::pair{kBuyerNote, "customerremark"}, std::pair{kOrderNote, "remark"}}) {
        const QVariant& v = field(from);
        if (v.isNull()) continue;
        columns += QStringLiteral(", ") + QString::fromUtf8(to);
        marks += QStringLiteral(", ?");
        orderValues << v.toString();
    }
    shop_.Execute(QStringLiteral("insert into G_Trade_TradeList (") + columns + QStringLiteral(") values (") + marks + QStringLiteral(")"),
                  orderValues);

    addLines(lines, variantNames.colours, variantNames.sizes, first.mid(firstColumns));

    shop_.Execute(QStringLiteral("insert into G_Customer_CustomerList (CustomerID, tel, CustomerName, NickName, Province, City, Town, adr) "
                                 "values (?, ?, ?, ?, ?, ?, ?, ?)"),
                  {customerId, tel, str(kName), nick, str(kProvince), str(kCity), str(kDistrict), str(kAddress)});

    if (oneStore) markHandled();
    tx.commit();
    if (!oneStore) markHandled();
    if (!shopFound) append(kCrLf + QStringLiteral("未找到店铺：") + shopName);
    runEvents();

    if (downloadPictures) {
        const QString dir = pictureDir.isEmpty() ? core::settings().pictureDir : pictureDir;
        for (const Picture& p : pictures_) {
            if (!browser::isWebAddress(p.address)) continue;
            const QUrl url(p.address);
            QDir().mkpath(dir);
            const QString target = QDir(dir).filePath(p.file);
            // the name was made safe; the check keeps any other case out
            if (QFileInfo(target).absolutePath() != QFileInfo(dir).absoluteFilePath()) continue;
            net::download(url, target, downloadTimeoutMs);   // a failed download leaves the row without its file
            runEvents();
        }
    }
    return Outcome::Imported;
}

} // namespace exchange

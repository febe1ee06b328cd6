#include "orders/import/exchange_import.h"
#include "core/helpers.h"
#include "core/settings.h"
#include "core/sql.h"
#include "orders/import/routing_rules.h"
#include "platform/net/http.h"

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

// The first row of a statement as name -> value.
QVariantHash firstRow(ado::Connection& c, const QString& sql) {
    QVariantHash row;
    ado::Recordset rs(sql, c);
    if (rs.eof()) return row;
    for (int i = 0; i < rs.FieldCount(); ++i) row.insert(rs.FieldName(i), rs[i].Value());
    return row;
}

QString str(const QVariantHash& row, const char* column) { return row.value(QString::fromUtf8(column)).toString(); }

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

QString ImportTick::specCode(int type, const QString& name) {
    QVariant code = shop_.Scalar(QStringLiteral("select top 1 SpecCode from G_Cfg_SpecList where SpecType=%1 and SpecName=").arg(type) +
                                 sql::quote(name));
    if (code.isValid()) return codeText(code);
    const qint64 pos = nextKey(shop_, QStringLiteral("OrderPos"), QStringLiteral("G_Cfg_SpecList"));
    shop_.Execute(QStringLiteral("insert into G_Cfg_SpecList (SpecName, OrderPos, SpecCode, SpecType) values (?, ?, ?, ?)"),
                  {name, pos, pos, type});
    return QString::number(pos);
}

qint64 ImportTick::goodsFor(const QString& code, const Line& line) {
    QVariant id = shop_.Scalar(QStringLiteral("select top 1 GoodsID from G_Goods_GoodsList where GoodsNO=") + sql::quote(code));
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
    QVariant id = shop_.Scalar(QStringLiteral("select top 1 SpecID from G_Goods_GoodsSpec where SpecCode=") + sql::quote(code) +
                               QStringLiteral(" and GoodsID=") + QString::number(goodsId));
    if (id.isValid()) return id.toLongLong();
    const qint64 specId = nextKey(shop_, QStringLiteral("SpecID"), QStringLiteral("G_Goods_GoodsSpec"));
    shop_.Execute(QStringLiteral("insert into G_Goods_GoodsSpec (GoodsID, SpecID, SpecCode, SpecName) values (?, ?, ?, ?)"),
                  {goodsId, specId, code, name});
    return specId;
}

void ImportTick::addLine(const Line& line, QString& carried) {
    const QString colour = line.colour.isEmpty() ? text::unknownColour : line.colour;
    const QString size = line.size.isEmpty() ? text::unknownSize : line.size;
    const QString colourCode = specCode(2, colour);
    const QString sizeCode = specCode(1, size);
    carried = goodsCode(carried, line, colourCode, sizeCode);
    const qint64 goodsId = goodsFor(carried, line);
    const qint64 specId = variantFor(goodsId, colourCode + sizeCode, colour + size);
    shop_.Execute(QStringLiteral("insert into G_Trade_GoodsList (TradeID, SellCount, GoodsID, SpecID) values (?, ?, ?, ?)"),
                  {tradeId, line.quantity.isNull() ? QVariant(0) : line.quantity, goodsId, specId});
}

Outcome ImportTick::run() {
    pictures_.clear();
    const QVariantHash row =
        firstRow(exchange_, QStringLiteral("select top 1 * from shou where dr=0 order by [订单修改时间], id"));
    if (row.isEmpty()) {
        runEvents();
        show(text::nothingPending);
        return Outcome::NothingPending;
    }
    const QString rowId = QString::number(row.value(QStringLiteral("id")).toLongLong());
    const QString shopName = str(row, "店铺ID");
    const QString orderNo = str(row, "物流订单号");
    const QString nick = str(row, "昵称");

    runEvents();
    show(kCrLf + QStringLiteral("店铺：") + shopName + kCrLf + kCrLf + text::pendingHead + QString::number(pendingCount(exchange_)) +
         text::pendingTail + kCrLf + kCrLf + QStringLiteral("正在下载：:") + nick + QStringLiteral(" 下载中..."));
    runEvents();

    const QString markHandled = QStringLiteral("update shou set dr=1 where id=") + rowId;
    const bool oneStore = sameStore(exchange_, shop_);

    // Lines are read before the shop transaction opens.
    std::vector<Line> lines;
    {
        ado::Recordset rs(QStringLiteral("select * from Item where conno=") + rowId, exchange_);
        for (; !rs.eof(); rs.MoveNext())
            lines.push_back({rs.text(QStringLiteral("货品ID")), rs.text(QStringLiteral("货号")), rs.text(QStringLiteral("规格")),
                             rs.text(QStringLiteral("货品名称")), rs.text(QStringLiteral("颜色")), rs.text(QStringLiteral("尺码")),
                             rs.value(QStringLiteral("数量")), rs.text(QStringLiteral("图片"))});
    }

    ado::Transaction tx(shop_);
    // The duplicate test runs inside the transaction, so the order number
    // cannot be taken between the test and the insert.
    const int existing = shop_.Scalar(QStringLiteral("select count(*) from G_Trade_TradeList where TradeNO2=") + sql::quote(orderNo)).toInt();
    if (existing > 0) {
        exchange_.Execute(markHandled);
        tx.commit();
        append(kCrLf + text::duplicate);
        return Outcome::Duplicate;
    }

    QVariant shopId = shop_.Scalar(QStringLiteral("select top 1 ShopID from G_Cfg_ShopList where ShopName=") + sql::quote(shopName));
    shopFound = shopId.isValid();
    if (!shopFound) shopId = 0;

    // a missing rule row 40 stops the order; a nick already listed is not added again
    if (str(row, "旗标") == text::greenFlag) routing::appendAutoSendNick(shop_, nick);

    const QString tel = str(row, "手机") + QStringLiteral(" ") + str(row, "电话");
    tradeId = nextKey(shop_, QStringLiteral("TradeID"), QStringLiteral("G_Trade_TradeList"));
    customerId = nextKey(shop_, QStringLiteral("CustomerID"), QStringLiteral("G_Customer_CustomerList"));
    QString columns = QStringLiteral(
        "TradeID, TradeNO, TradeNO2, TradeNick, shopid, alltotal, tel, sndto, Province, City, Town, adr, TradeStatus, chargetype, "
        "accountid, WareHouseID, TradeType, PostID, PrintExpress, ptype, issd, CustomerID, RegTime, ispeihuo");
    QString marks = QStringLiteral("?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 2, '担保交易', 1013, 1002, '零售业务', '', 0, '正常', '未发货', ?, ?, 0");
    QVariantList values{tradeId, QString(QStringLiteral(" ") + QString::number(tradeId)), orderNo, nick, shopId,
                        row.value(QStringLiteral("总金额")).isNull() ? QVariant(0) : row.value(QStringLiteral("总金额")),
                        tel, str(row, "姓名"), str(row, "省"), str(row, "城市"), str(row, "区"), str(row, "地址"), customerId, core::nowStamp()};
    // Null remarks leave the table's defaults.
    for (auto [from, to] : {std::pair{"备注", "customerremark"}, std::pair{"订单备注", "remark"}}) {
        const QVariant v = row.value(QString::fromUtf8(from));
        if (v.isNull()) continue;
        columns += QStringLiteral(", ") + QString::fromUtf8(to);
        marks += QStringLiteral(", ?");
        values << v.toString();
    }
    shop_.Execute(QStringLiteral("insert into G_Trade_TradeList (") + columns + QStringLiteral(") values (") + marks + QStringLiteral(")"),
                  values);

    QString carried;
    for (const Line& l : lines) addLine(l, carried);

    shop_.Execute(QStringLiteral("insert into G_Customer_CustomerList (CustomerID, tel, CustomerName, NickName, Province, City, Town, adr) "
                                 "values (?, ?, ?, ?, ?, ?, ?, ?)"),
                  {customerId, tel, str(row, "姓名"), nick, str(row, "省"), str(row, "城市"), str(row, "区"), str(row, "收货地址")});

    if (oneStore) exchange_.Execute(markHandled);
    tx.commit();
    if (!oneStore) exchange_.Execute(markHandled);
    if (!shopFound) append(kCrLf + QStringLiteral("未找到店铺：") + shopName);
    runEvents();

    if (downloadPictures) {
        const QString dir = pictureDir.isEmpty() ? core::settings().pictureDir : pictureDir;
        for (const Picture& p : pictures_) {
            const QUrl url(p.address);
            const QString scheme = url.scheme().toLower();
            if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) continue;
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

/*
 * Saves a product form as a parent row in bproduc and, for own stock, as one variant row per
 * colour and size under it. Each save parses the form first, then opens a transaction, writes, and
 * commits at the end. Variants are built from the parent as stored, not from the form, so the
 * parent must be written before them. A product change replaces the variant rows and carries
 * stock, price and picture over by colour and size. The parent's Quantity is a sum that has to be
 * worked out again after its variants change.
 */
#include "products/product_save.h"

#include "core/amount.h"
#include "core/helpers.h"
#include "core/ui/msgbox.h"
#include "products/catalogue.h"

#include <QHash>

namespace products {

namespace {

// The form's checked values. model keeps the prefix and category drops it: "Toys (SC12)" gives
// model "SC12" and category 12.
struct Values {
    core::Amount price;
    QString model, tejia;
    int category = 0, subCategory = 0;
};

// The boxes as numbers; a box that holds none is refused before anything is written.
std::optional<Values> parseValues(const ProductForm& f) {
    Values v;
    // The checks stop at the first box refused, so the user gets one message at a time.
    const auto price = core::Amount::parse(f.price.trimmed());
    if (!price) {
        msg::info(QStringLiteral("“产品进价”必须填写数字！"));
        return std::nullopt;
    }
    v.price = *price;
    const auto cat = pickNumber(f.category, true);
    if (!cat) {
        msg::info(QStringLiteral("SC编号中的类目编号不是整数，请从列表中选择类目！"));
        return std::nullopt;
    }
    const auto sub = pickNumber(f.subCategory, false);
    if (!sub) {
        msg::info(QStringLiteral("SC编号中的小类编号不是整数，请从列表中选择小类！"));
        return std::nullopt;
    }
    v.category = *cat;
    v.subCategory = *sub;
    v.model = pickModel(f.category);
    v.tejia = f.ownStock() ? QStringLiteral("1") : QStringLiteral("0");
    return v;
}

// What a colour/size pair that is still listed keeps through a product change.
struct Carried {
    // quantity and price go over as they were read; picture only under the condition in
    // makeVariantsCarrying.
    QVariant quantity, price, picture;
};
using CarryMap = QMultiHash<QString, Carried>;
// The control character keeps the two parts apart: without it "a" with "bc" and "ab" with "c"
// would share a key.
QString pairKey(const QString& colour, const QString& size) { return colour + QChar(0x1f) + size; }

// With a null carry the new rows get neither Quantity nor PriceOrigin. Returns the number of rows
// made, 0 when the parent is absent or marked deleted.
int makeVariantsCarrying(ado::Connection& c, const QString& parentKey, CarryMap* carry, const QString& oldPicture) {
    const ado::Rows parent = c.Select(
        QStringLiteral("select ys,cm,Model,prod2,ProdId,showurl,LarCode,haoping,ImgPrev,downloadurl from bproduc where delf=0 and id_key=?"),
        {parentKey});
    if (parent.rows.empty()) return 0;
    const QVariantList& p = parent.rows.front();
    auto col = [&](const char* name) { return p.at(parent.column(QString::fromUtf8(name))); };
    const QString prod2 = col("prod2").toString(), prodId = col("ProdId").toString(), picture = col("ImgPrev").toString();
    int made = 0;
    // Colours "red,blue" and sizes "S,M" make four rows. An empty list still splits into one empty
    // item, so it does not stop the loops.
    for (const QString& colour : splitList(col("ys").toString())) {
        for (const QString& size : splitList(col("cm").toString())) {
            // Asked anew for each row, because the insert at the end of the previous round raised
            // the maximum.
            const qint64 n = nextProductNumber(c);
            // The order must match the column list below. With prod2 "K7", ProdId "105", colour
            // "red" and size "M", ProdName becomes "K7redM" and pichh "105red".
            QVariantList values{n, QString::number(n), QString(prod2 + colour + size), colour, size, col("Model"), prod2, parentKey,
                                QString(prodId + colour), QStringLiteral("1"), core::NewRecordKey(), col("showurl"), col("LarCode"),
                                col("haoping"), picture, col("downloadurl"), 0, 1};
            QString columns = QStringLiteral("ProdIdnum,ProdId,ProdName,ys,cm,Model,prod2,pid_key,pichh,tejia,id_key,showurl,LarCode,"
                                             "haoping,ImgPrev,downloadurl,rk,rk2");
            QString marks = QStringLiteral("?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?");
            const auto found = carry ? carry->find(pairKey(colour, size)) : CarryMap::iterator();
            if (carry && found != carry->end()) {
                // the pair's stock, price and own picture go over to its new row
                const Carried kept = found.value();
                // Taken out so that a pair listed twice does not receive the same stock twice. The
                // copy above is needed because erasing ends the iterator's life.
                carry->erase(found);
                columns += QStringLiteral(",Quantity,PriceOrigin");
                marks += QStringLiteral(",?,?");
                values << kept.quantity << kept.price;
                // Index 14 is ImgPrev. A variant that showed the product's old picture, or none,
                // takes the new one; only a picture of its own is kept.
                if (!kept.picture.toString().isEmpty() && kept.picture.toString() != oldPicture) values[14] = kept.picture;
            }
            c.Execute(QStringLiteral("insert into bproduc (") + columns + QStringLiteral(") values (") + marks + QStringLiteral(")"), values);
            ++made;
        }
    }
    return made;
}

// The parent's total: the live own-stock rows under it, floored; none gives 0.
void setParentTotal(ado::Connection& c, const QString& parentKey) {
    const QVariant sum = c.Scalar(QStringLiteral("select sum(Quantity) from bproduc where delf=0 and tejia='1' and pid_key=?"), {parentKey});
    // the store's binary sum back to four places before the floor (0.7 + 0.2 + 0.1 adds up to just below 1 there)
    const qint64 units = core::amountOrZero(sum).units();
    // Units are ten-thousandths, and integer division cuts towards zero, so negatives are rounded
    // by hand: 25000 gives 2, while -25000 gives -(34999 / 10000) = -3.
    const qint64 total = units >= 0 ? units / 10000 : -((-units + 9999) / 10000);
    c.Execute(QStringLiteral("update bproduc set Quantity=? where id_key=?"), {total, parentKey});
}

} // namespace

// Every source but direct delivery by the maker counts as own stock, even the placeholder "货品来源",
// which complete() refuses.
bool ProductForm::ownStock() const { return goodsSource != QStringLiteral("厂家代发"); }

bool ProductForm::complete(bool adding, const QString& siteKeywords) const {
    // When adding, the no-picture image is recognised anywhere in the address; when changing, only
    // the exact address under siteKeywords counts.
    const bool noPicture = adding ? picture.contains(QStringLiteral("images/no.jpg"))
                                  : picture == siteKeywords + QStringLiteral("images/no.jpg");
    if (noPicture || goodsSource == QStringLiteral("货品来源") || source == QStringLiteral("htt://") || sizes.isEmpty()
        || colours.isEmpty() || maker.isEmpty() || name.isEmpty()) {
        msg::info(QStringLiteral("信息不完整或者没有取图片地址!!!"));
        return false;
    }
    return true;
}

int makeVariants(ado::Connection& c, const QString& parentKey) { return makeVariantsCarrying(c, parentKey, nullptr, QString()); }

std::optional<SavedProduct> saveNewProduct(ado::Connection& c, const ProductForm& f) {
    const auto v = parseValues(f);
    if (!v) return std::nullopt;
    SavedProduct out;
    out.ownStock = f.ownStock();
    // Made before the insert because the product page address stored in showurl contains it.
    out.key = core::NewRecordKey();
    ado::Transaction t(c);
    // the number shown at "新建" reserved nothing: another computer may have taken it
    bool ok = false;
    qint64 n = f.number.trimmed().toLongLong(&ok);
    // The shown number is kept only if it is positive and still free. If 105 is taken and the
    // largest is 107, the product gets 108.
    if (!ok || n <= 0 || c.Scalar(QStringLiteral("select count(*) from bproduc where ProdIdnum=?"), {n}).toInt() > 0)
        n = nextProductNumber(c);
    out.number = n;
    c.Execute(QStringLiteral("insert into bproduc (PriceOrigin,id_key,ProdIdnum,ProdId,ProdName,showurl,cm,ys,prod2,ImgPrev,tejia,Model,"
                             "LarCode,haoping,downloadurl) values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
              {v->price.toSql(), out.key, n, QString::number(n), f.name.trimmed(), productPageUrl(out.key), f.sizes.trimmed(),
               f.colours.trimmed(), f.maker.trimmed(), f.picture, v->tejia, v->model, v->category, v->subCategory, f.source.trimmed()});
    // Runs after the insert, since it reads the parent back by key and only with delf 0, a column
    // the insert leaves to the database.
    if (out.ownStock) makeVariants(c, out.key);
    t.commit();
    return out;
}

std::optional<SavedProduct> saveProductChange(ado::Connection& c, const QString& key, const ProductForm& f) {
    const auto v = parseValues(f);
    if (!v) return std::nullopt;
    SavedProduct out;
    out.key = key;
    out.ownStock = f.ownStock();
    ado::Transaction t(c);
    // Read before the update overwrites it; the carrying needs it to tell a variant's own picture
    // from the product's.
    const QString oldPicture = c.Scalar(QStringLiteral("select ImgPrev from bproduc where id_key=?"), {key}).toString();
    const int changed = c.Execute(QStringLiteral("update bproduc set PriceOrigin=?,Model=?,prod2=?,ProdName=?,ys=?,cm=?,ImgPrev=?,"
                                                 "downloadurl=?,LarCode=?,haoping=?,tejia=? where id_key=?"),
                                  {v->price.toSql(), v->model, f.maker.trimmed(), f.name.trimmed(), f.colours.trimmed(),
                                   f.sizes.trimmed(), f.picture, f.source.trimmed(), v->category, v->subCategory, v->tejia, key});
    if (changed < 1) {
        msg::info(QStringLiteral("产品已不存在，没有保存。"));
        return std::nullopt;
    }
    if (out.ownStock) {
        CarryMap carry;
        // Must run before the rows are marked deleted below. If rows 101 and 102 share a pair, 102
        // goes in first and 101 last, so find() returns 101.
        const ado::Rows live = c.Select(
            QStringLiteral("select ys,cm,Quantity,PriceOrigin,ImgPrev from bproduc where pid_key=? and delf=0 and tejia='1' order by ProdIdnum"),
            {key});
        // the first row of a pair wins; insert() keeps later ones behind it
        for (auto it = live.rows.rbegin(); it != live.rows.rend(); ++it)
            carry.insert(pairKey(it->at(0).toString(), it->at(1).toString()), Carried{it->at(2), it->at(3), it->at(4)});
        // Old rows stay in the table, so their numbers still count in nextProductNumber and are
        // not given out again. A pair no longer listed drops out of the parent's total with its
        // stock.
        c.Execute(QStringLiteral("update bproduc set delf=1 where pid_key=?"), {key});
        makeVariantsCarrying(c, key, &carry, oldPicture);
        setParentTotal(c, key);
    }
    t.commit();
    return out;
}

bool saveStockChange(ado::Connection& c, const QString& parentKey, const QString& variantKey, const ProductForm& f) {
    const auto v = parseValues(f);
    if (!v) return false;
    // Parsed before the transaction starts, so a refused stock figure leaves the row as it was.
    const auto stock = core::parseNumber(f.stock.trimmed(), QStringLiteral("产品库存"));
    if (!stock) return false;
    ado::Transaction t(c);
    const int changed = c.Execute(QStringLiteral("update bproduc set Quantity=?,PriceOrigin=?,Model=?,prod2=?,ProdName=?,ys=?,cm=?,"
                                                 "ImgPrev=?,downloadurl=?,LarCode=?,haoping=?,tejia=? where id_key=?"),
                                  {*stock, v->price.toSql(), v->model, f.maker.trimmed(), f.name.trimmed(), f.colours.trimmed(),
                                   f.sizes.trimmed(), f.picture, f.source.trimmed(), v->category, v->subCategory, v->tejia, variantKey});
    if (changed < 1) {
        msg::info(QStringLiteral("库存行已不存在，没有保存。"));
        return false;
    }
    // Follows the update so that the sum includes the new quantity. A row whose tejia has just
    // become "0" no longer counts in it.
    setParentTotal(c, parentKey);
    t.commit();
    return true;
}

} // namespace products

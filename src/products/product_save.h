// The product save: a new product with its variants, a changed product with its
// variants made anew, a changed variant with its parent's total. Each save is one
// transaction: a failure half-way leaves nothing behind.
#pragma once
#include "platform/ado/ado.h"

#include <QString>
#include <optional>

namespace products {

// The detail area's values as the save reads them.
struct ProductForm {
    QString name, maker, colours, sizes, source, price, stock;
    QString category, subCategory, goodsSource, picture, number;

    bool ownStock() const;   // any goods source but "厂家代发"
    // The completeness test; shows its message and returns false when the
    // product is incomplete. `adding` picks the picture test of "新建".
    bool complete(bool adding, const QString& siteKeywords) const;
};

struct SavedProduct {
    QString key;
    qint64 number = 0;
    bool ownStock = false;
};

// Adds the product (and, for own stock, its variants). The number drawn at "新建"
// is drawn anew when another row holds it by now. nullopt after a refusal message.
std::optional<SavedProduct> saveNewProduct(ado::Connection& c, const ProductForm& f);
// Changes the product `key`; for own stock its variants are retired and made anew
// from the colour and size lists, a pair still listed keeping its stock, price
// and own picture, and the product's total is recomputed from them.
std::optional<SavedProduct> saveProductChange(ado::Connection& c, const QString& key, const ProductForm& f);
// Changes the variant `variantKey` with its stock and sets the total of `parentKey`.
bool saveStockChange(ado::Connection& c, const QString& parentKey, const QString& variantKey, const ProductForm& f);

// The variant rows of parent `parentKey` from its stored lists (inside the
// caller's transaction); returns how many were made.
int makeVariants(ado::Connection& c, const QString& parentKey);

} // namespace products

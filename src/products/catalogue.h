// The product catalogue's shared pieces: the category root, picker entries and
// their ids, colour and size lists, product numbering and the catalogue's page
// addresses. Later subsystems (waybills, store-order desk, marketplace harvest)
// reach `bproduc` and the category tree through these.
#pragma once
#include "platform/ado/ado.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace products {

// Root of the product category tree in `Class`.
inline constexpr int kCategoryRoot = 289;
// Categories whose own-stock products the stock totals count apart.
inline constexpr int kPackagingCategory = 447;
inline constexpr int kOtherCategory = 449;
// Where the marketplace tools file the products they add.
inline constexpr int kHarvestCategory = 486;
inline constexpr int kHarvestSubCategory = 487;

// Picker entries: "name (SC12)" for a category, "name (15)" for a sub-category;
// a stored product is shown without the blank ("name(SC12)", "name(15)").
QString categoryEntry(const QString& name, const QString& id, bool blank = true);
QString subCategoryEntry(const QString& name, const QString& id, bool blank = true);
// The text after the first "(" (the whole text without one), every ")" removed.
QString pickModel(const QString& entry);
// The id of a picker entry: pickModel, and for a category every "SC" removed too.
QString pickId(const QString& entry, bool category);
// The id as a whole number; nullopt when it is none.
std::optional<int> pickNumber(const QString& entry, bool category);

// A colour or size list split at every ASCII ",", empty items kept (a full-width
// "，" belongs to the item).
QStringList splitList(const QString& list);

// The next product number: the largest ProdIdnum of the whole table plus one.
qint64 nextProductNumber(ado::Connection& c);

// The product site's base address (installation setting products/product_site)
// from the site gate, without a trailing "/" (as written when the gate refuses it).
QString productSite();
// The product page of a product key, as stored in `showurl`.
QString productPageUrl(const QString& key);
// The picture upload page for a picture name, under SiteRemai. This and the pages
// below take their base from the site gate: nullopt when it refuses (told, naming it).
std::optional<QString> uploadPageUrl(const QString& pictureName);
// The toolbar page of the catalogue (opened in the plain browser window), on the
// product site through the site gate: nullopt when it refuses (told, naming it).
std::optional<QString> toolbarPageUrl();
// The category page, the collection page and a product's content page.
std::optional<QString> categoryPageUrl();
std::optional<QString> collectionPageUrl();
std::optional<QString> contentPageUrl(const QString& productKey);

} // namespace products

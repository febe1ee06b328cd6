/*
 * Runs the selects, inserts and deletes behind the item lists, and holds the rules for title
 * lines, score cutting and marketplace addresses. A RowList keeps a select and the rows it last
 * returned; each grid item carries the index of its row, and field lookups go through that index.
 * The add and delete helpers change softworker over the session's server connection and leave the
 * refresh to their caller, except for addOwnRow and deleteCurrent, which refresh and report as
 * well. Page builders return an empty address when the host setting yields no site, and
 * openMarketPage turns that into a message.
 */
#include "titles/titles_common.h"

#include "core/page_urls.h"
#include "core/session.h"
#include "core/settings.h"
#include "core/sql.h"
#include "core/sql_bound.h"
#include "core/ui/guard.h"
#include "core/ui/msgbox.h"
#include "platform/browser/browser.h"

#include <QComboBox>
#include <QHeaderView>
#include <QTreeWidget>
#include <cmath>

namespace titles {

// The grid becomes the parent, so the list is destroyed together with it and callers don't delete
// it.
RowList::RowList(QTreeWidget* grid, const QList<QPair<QString, QString>>& columns, const QString& name)
    : QObject(grid), grid_(grid), columns_(columns) {
    setObjectName(name);
    // Asked for at each refresh, so a replacement set after construction takes effect on the next
    // read.
    connection = []() -> ado::Connection& { return core::session().ServerConn; };
    grid_->setRootIsDecorated(false);
    grid_->setUniformRowHeights(true);
    grid_->setAllColumnsShowFocus(true);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setColumnCount(int(columns_.size()));
    QStringList heads;
    for (const auto& c : columns_) heads << c.second;
    grid_->setHeaderLabels(heads);
    if (columns_.size() == 1) grid_->header()->setStretchLastSection(true);
    // The current item is null when the grid loses its last one; picked is held back then, as
    // there would be no row to read.
    ui::on(grid_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* now, QTreeWidgetItem*) {
        if (now) Q_EMIT picked();
    });
}

// Only stores the select; the grid keeps its old rows until refresh runs. The values must be in
// the order of the placeholders.
void RowList::setQuery(const QString& sql, const QVariantList& params) {
    sql_ = sql;
    params_ = params;
}

// Reads first and touches the grid afterwards, so a select that throws leaves the old rows and
// items in place. An empty result clears the grid without raising picked, and boxes filled from an
// earlier row keep their text.
void RowList::refresh() {
    ado::Rows rows = connection().Select(sql_, params_);
    std::vector<int> idx;
    // Positions are looked up by name because the select may order its fields differently or carry
    // extra ones. A heading whose field is not in the result gets a negative index and its cells
    // stay blank.
    for (const auto& c : columns_) idx.push_back(rows.column(c.first));
    // Keeps listeners quiet while items and rows_ are being replaced and an item's index could
    // point into the wrong set of rows.
    QSignalBlocker block(grid_);
    grid_->clear();
    rows_ = std::move(rows);
    QList<QTreeWidgetItem*> items;
    items.reserve(int(rows_.rows.size()));
    for (int r = 0; r < int(rows_.rows.size()); ++r) {
        auto* item = new QTreeWidgetItem;
        for (int c = 0; c < int(idx.size()); ++c)
            if (idx[c] >= 0) item->setText(c, rows_.rows[r][idx[c]].toString());
        // current() finds the row by this index, not by the item's place in the grid.
        item->setData(0, Qt::UserRole, r);
        items << item;
    }
    grid_->addTopLevelItems(items);
    // Must come before the current item is set, or listeners would miss the change. With the
    // explicit signal below, picked can run twice in one refresh, so its handlers have to bear
    // repetition.
    block.unblock();
    if (!items.isEmpty()) {
        grid_->setCurrentItem(items.first());
        Q_EMIT picked();   // the first row is current again, even when it was before
    }
}

bool RowList::hasRow() const {
    QTreeWidgetItem* it = grid_->currentItem();
    return it && it->data(0, Qt::UserRole).toInt() < int(rows_.rows.size());
}

// A field name missing from the select gives the same nullopt as a null value or no current row,
// so a misspelled name shows up only as missing data.
std::optional<QVariant> RowList::current(const QString& field) const {
    if (!hasRow()) return std::nullopt;
    const int c = rows_.column(field);
    if (c < 0) return std::nullopt;
    const QVariant v = rows_.rows[grid_->currentItem()->data(0, Qt::UserRole).toInt()][c];
    if (v.isNull()) return std::nullopt;
    return v;
}

QString RowList::currentText(const QString& field) const {
    auto v = current(field);
    return v ? v->toString() : QString();
}

QStringList userEntries(const QString& kind) {
    QStringList out;
    const ado::Rows rows = core::session().ServerConn.Select(
        QStringLiteral("select pname from softworker where atype=? and userid=? order by addtime desc, pid desc"),
        {kind, core::session().CurrentUserId});
    for (const auto& r : rows.rows) out << r[0].toString();
    return out;
}

// The box must be editable for the prompt to show. The prompt is set last because choosing index
// -1 clears the edit text. It then counts as the box's current text, so code that reads the box
// has to tell it from a real entry.
void fillPickList(QComboBox* box, const QStringList& entries, const QString& prompt) {
    box->clear();
    box->addItems(entries);
    box->setCurrentIndex(-1);
    box->setEditText(prompt);
}

// Builds one placeholder per column: atype and pname give "insert into softworker (atype,pname)
// values (?,?)". Column names go into the statement as they are, so they must come from the code
// and not from typed text.
void addItem(const QList<QPair<QString, QVariant>>& fields) {
    QStringList cols, marks;
    QVariantList values;
    for (const auto& [c, v] : fields) {
        cols << c;
        marks << QStringLiteral("?");
        values << v;
    }
    core::session().ServerConn.Execute(QStringLiteral("insert into softworker (") + cols.join(QLatin1Char(',')) +
                                           QStringLiteral(") values (") + marks.join(QLatin1Char(',')) + QLatin1Char(')'),
                                       values);
}

void deleteItem(const QVariant& pid) {
    core::session().ServerConn.Execute(QStringLiteral("delete from softworker where pid=?"), {pid});
}

// The list of fields is a copy, so the prepends don't reach the caller. Callers must leave out
// userid and atype, or the insert would name a column twice.
void addOwnRow(RowList* list, const QString& kind, QList<QPair<QString, QVariant>> fields) {
    fields.prepend({QStringLiteral("atype"), kind});
    fields.prepend({QStringLiteral("userid"), core::session().CurrentUserId.trimmed()});
    addItem(fields);
    list->refresh();
    msg::info(QStringLiteral("add ok"));
}

// The key is copied out before the refresh replaces the rows. The list's select has to include
// pid; without it nothing is deleted and no message appears.
void deleteCurrent(RowList* list) {
    auto pid = list->current(QStringLiteral("pid"));
    if (!pid) return;
    deleteItem(*pid);
    list->refresh();
    msg::info(QStringLiteral("delete ok"));
}

namespace {
// The column the field searches ("" for any other field); nullopt, after the
// message, for an empty text.
std::optional<QString> searchColumn(const QString& text, const QString& field) {
    if (text.isEmpty()) {
        msg::info(QStringLiteral("搜索不能为空！"));
        return std::nullopt;
    }
    if (field == QStringLiteral("货号")) return QStringLiteral("title");
    if (field == QStringLiteral("产品名称")) return QStringLiteral("State");
    if (field == QStringLiteral("投放平台")) return QStringLiteral("shijian");
    return QString();
}
} // namespace

// Callers must keep two results apart: nullopt means the search was refused and the user already
// told, while an empty condition means search without this filter.
std::optional<ado::Bound> searchBound(const QString& typed, const QString& field) {
    const QString text = typed.trimmed();
    const std::optional<QString> column = searchColumn(text, field);
    if (!column) return std::nullopt;
    if (column->isEmpty()) return ado::Bound();
    return *column + QStringLiteral(" like ") + sql::contains(text);
}

QString joinLine(const QStringList& words) { return words.join(QLatin1Char(' ')); }

// Counts UTF-16 units, so "ab c/d" gives 4 and a character outside the basic plane counts as 2.
int lineLength(const QString& text) {
    int n = 0;
    for (QChar c : text)
        if (c != QLatin1Char(' ') && c != QLatin1Char('/')) ++n;
    return n;
}

// Pieces are compared with the fine-tuning line only, as substrings and not as whole words. With
// "red dress red" and "dress" the result is "dress red red", since a repeated piece is not checked
// against what was just added. Empty pieces from doubled blanks are dropped unless the fine-tuning
// line is empty; then every piece is kept and the result begins with a blank.
QString mergeTitle(const QString& combined, const QString& fineTuning) {
    QString out = fineTuning;
    for (const QString& piece : combined.split(QLatin1Char(' ')))
        if (!fineTuning.contains(piece) || (fineTuning.isEmpty())) out += QLatin1Char(' ') + piece;
    return out;
}

// For 1.239 the product settles at 123.9, floor gives 123 and the result is 1.23. Floor goes
// downwards, so -1.239 becomes -1.24.
double trunc2(double x) {
    const double settled = std::round(x * 100.0 * 1e9) / 1e9;
    return std::floor(settled) / 100.0;
}

namespace {
// The page on the host a setting names, its base from the site gate; empty when
// the setting is empty or refused (openMarketPage says which).
QString page(QStringView hostKey, const QString& pathAndQuery) {
    const auto base = browser::siteBaseOf(core::setting(hostKey));
    return base ? *base + pathAndQuery : QString();
}
} // namespace

QString trendIndexHome() { return page(u"market/trend_host", QStringLiteral("/")); }

// Only the word is encoded here; the type part is already written in encoded form and must not be
// encoded again.
QString trendIndexPage(const QString& word, bool queryAndTrade) {
    return page(u"market/trend_host", QStringLiteral("/trendindex?query=") + core::queryValue(word) +
                                         (queryAndTrade ? QStringLiteral("&type=query%2Ctrade") : QString()));
}

// The fragment is added as the setting has it, without encoding, and a blank setting leaves out
// the "#" too.
QString dataCubePage() {
    const QString fragment = core::setting(u"market/data_cube_fragment").trimmed();
    return page(u"market/data_cube_host",
                QStringLiteral("/p/app") + (fragment.isEmpty() ? QString() : QLatin1Char('#') + fragment));
}

QString marketSearchPage(const QString& keyword) {
    return page(u"market/search_host", QStringLiteral("/search?q=") + core::queryValue(keyword));
}

QString mallSearchPage(const QString& keyword) {
    return page(u"market/mall_search_host",
                QStringLiteral("/search_product.htm?q=") + core::queryValue(keyword) +
                    QStringLiteral("&user_action=initiative&at_topsearch=1&sort=st&type=p&cat=&style=&xl=ttt_1&from=xl_1_suggest"));
}

void openMarketPage(const QString& address, const QString& settingKey) {
    if (address.isEmpty()) {
        browser::tellRefusal(browser::siteRefusal(core::settingSite(settingKey)));   // names the setting
        return;
    }
    browser::openExternal(address);   // the page is only opened; nothing comes back
}

} // namespace titles

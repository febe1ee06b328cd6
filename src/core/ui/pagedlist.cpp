/*
 * Shows a long result one page at a time in a tree list. Pager keeps the page numbers and brings
 * them into range only when a page is shown; PagedList ties it to the list, the buttons and the
 * footer. A click changes pageno and calls the window's refill, which is where fill() is meant to
 * be called again to clear the list, add the page's rows and rewrite the footer. pageCount dates
 * from the last showing, so next() and last() do nothing before the first one.
 */
#include "core/ui/pagedlist.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"

#include <QHeaderView>
#include <algorithm>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

namespace ui {

// PageSize has to be set before PageCount is read, since the count depends on it, and pageno is
// clamped before the jump. addRow must leave the cursor alone, because the loop itself moves on.
// The last page may end early at eof.
int Pager::showPage(ado::Recordset& rs, const std::function<void(ado::Recordset&)>& addRow) {
    if (rs.eof() && rs.bof()) {
        recordCount = 0;
        return 0;
    }
    rs.PageSize = qMax(1, PageSize);
    pageCount = rs.PageCount();
    if (pageno < 1) pageno = 1;
    if (pageno > pageCount) pageno = pageCount;
    recordCount = rs.RecordCount();
    rs.setAbsolutePage(pageno);
    int shown = 0;
    while (shown < rs.PageSize && !rs.eof()) {
        addRow(rs);
        ++shown;
        rs.MoveNext();
    }
    return shown;
}

std::pair<int, int> Pager::pageRange(int rows) {
    if (rows <= 0) {
        recordCount = 0;
        return {0, 0};
    }
    const int size = qMax(1, PageSize);
    // Rounds up: 55 rows at 27 a page give (55 + 26) / 27 = 3 pages, and page 3 is the range 54 to
    // 55, a single row.
    pageCount = (rows + size - 1) / size;
    if (pageno < 1) pageno = 1;
    if (pageno > pageCount) pageno = pageCount;
    recordCount = rows;
    const int from = (pageno - 1) * size;
    return {from, std::min(rows, from + size)};
}

QString Pager::footer() const {
    return QStringLiteral("共") + QString::number(recordCount) + QStringLiteral("条记录 当前页:") + QString::number(pageno) +
           QStringLiteral(" / ") + QString::number(pageCount);
}

bool Pager::first() {
    if (pageno <= 1) return false;
    pageno = 1;
    return true;
}
bool Pager::previous() {
    if (pageno <= 1) return false;
    --pageno;
    return true;
}
// Also false while pageCount is still 0, before anything has been shown.
bool Pager::next() {
    if (pageno >= pageCount) return false;
    ++pageno;
    return true;
}
bool Pager::last() {
    if (pageno >= pageCount) return false;
    pageno = pageCount;
    return true;
}

bool Pager::step(int which) {
    switch (which) {
    case 0:
        return first();
    case 1:
        return previous();
    case 2:
        return next();
    default:
        return last();
    }
}

// Adding 7 rounds to the nearest pixel: 1440 twips give 1447 / 15 = 96, and 100 give 107 / 15 = 7.
int twipsToPixels(int twips) { return (twips + 7) / 15; }   // 15 twips a pixel at 96 dpi

void setColumnWidthShowingHeading(QTreeWidget* list, int column, int pixels) {
    // a width set in twips for another font may be narrower than the heading here
    list->setColumnWidth(column, std::max(pixels, list->header()->sectionSizeHint(column)));
}

void setupReportList(QTreeWidget* list, const QList<ListColumn>& columns) {
    list->clear();
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setAllColumnsShowFocus(true);
    list->setColumnCount(int(columns.size()));
    QStringList heads;
    for (const auto& c : columns) heads << c.heading;
    list->setHeaderLabels(heads);
    // Runs after the headings are set, because the least width is measured from them. A hidden
    // column gets no width.
    for (int i = 0; i < columns.size(); ++i) {
        list->setColumnHidden(i, columns[i].widthTwips <= 0);
        if (columns[i].widthTwips > 0) setColumnWidthShowingHeading(list, i, twipsToPixels(columns[i].widthTwips));
    }
}

PageButtons makePageButtons(QWidget* parent, const QString& firstName, const QString& previousName,
                            const QString& nextName, const QString& lastName) {
    return {button(parent, firstName, QStringLiteral("首页")), button(parent, previousName, QStringLiteral("上一页")),
            button(parent, nextName, QStringLiteral("下一页")), button(parent, lastName, QStringLiteral("末页"))};
}

// Without a parent the object belongs to the list and is deleted with it.
PagedList::PagedList(QTreeWidget* list, QObject* parent) : QObject(parent ? parent : list), list_(list) {}

void PagedList::setButtons(const PageButtons& b) {
    // A null button is skipped, so a window may have fewer than four. Connections add up: a second
    // call with the same buttons would make each click move twice.
    auto wire = [this](QAbstractButton* button, bool (Pager::*step)()) {
        if (button) on(button, &QAbstractButton::clicked, this, [this, step] { move(step); });
    };
    wire(b.first, &Pager::first);
    wire(b.previous, &Pager::previous);
    wire(b.next, &Pager::next);
    wire(b.last, &Pager::last);
}

void PagedList::move(bool (Pager::*step)()) {
    (pager.*step)();
    if (refill_) refill_();
}

void PagedList::setFooter(QLabel* label) { footerLabel_ = label; }
void PagedList::setFooter(QAbstractButton* button) { footerButton_ = button; }

void PagedList::showFooter() {
    QString t = pager.footer();
    if (footerLabel_) footerLabel_->setText(t);
    if (footerButton_) footerButton_->setText(t);
}

// Column names are resolved once, before the rows are read, with -1 marking a column left empty.
// This comes before the list is cleared, so an error over a missing column leaves the old rows
// showing.
int PagedList::fill(ado::Recordset& rs, const QStringList& fields) {
    std::vector<int> idx;
    for (const QString& f : fields) {
        if (f.isEmpty()) { idx.push_back(-1); continue; }
        int i = rs.fieldIndex(f);
        if (i < 0) rs[f];                 // the recordset's own error for a missing column
        idx.push_back(i);
    }
    return fill(rs, [&idx](ado::Recordset& r, QTreeWidgetItem* item) {
        for (int c = 0; c < int(idx.size()); ++c)
            if (idx[c] >= 0) item->setText(c, r[idx[c]].toString());
    });
}

int PagedList::fill(ado::Recordset& rs, const std::function<void(ado::Recordset&, QTreeWidgetItem*)>& setRow) {
    list_->clear();
    // The new item is already in the list, which owns it, when setRow gets it.
    int n = pager.showPage(rs, [&](ado::Recordset& r) { setRow(r, new QTreeWidgetItem(list_)); });
    showFooter();
    return n;
}

} // namespace ui

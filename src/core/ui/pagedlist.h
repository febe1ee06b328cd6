// The paged list every list window shows: a QTreeWidget in report mode holding
// one page (27 rows unless a window says otherwise) of a recordset, the buttons
// "首页", "上一页", "下一页", "末页", and the footer
// "共" + count + "条记录 当前页:" + page + " / " + pages.
// Windows keep their own named controls and hand them to a PagedList.
#pragma once
#include "platform/ado/ado.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <utility>

class QAbstractButton;
class QLabel;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace ui {

// The paging arithmetic, apart from any widget.
struct Pager {
    int PageSize = 27;
    int pageno = 1;        // current page
    int pageCount = 0;
    int recordCount = 0;

    // Moves rs to the current page and calls addRow once per row of it (at most
    // PageSize). A page of 0 becomes 1, one above the page count the last page.
    // An empty result sets the count to 0 and keeps the page numbers.
    int showPage(ado::Recordset& rs, const std::function<void(ado::Recordset&)>& addRow);
    // The same over rows already read: the range [first, end) of the current
    // page among `rows` rows, with the same clamping; no rows give an empty
    // range, a count of 0 and the page numbers kept.
    std::pair<int, int> pageRange(int rows);
    QString footer() const;

    // The buttons' moves; each reports whether the page changed. A window
    // refills its list after every click, moved or not.
    bool first();
    bool previous();
    bool next();
    bool last();
    // Windows that number their four buttons: 0 first, 1 previous, 2 next,
    // any other last.
    bool step(int which);
};

// List columns: heading and width in twips (0 hides the column).
struct ListColumn {
    QString heading;
    int widthTwips = 1440;
};
// Report mode: headings, widths, whole-row selection, no tree decoration.
void setupReportList(QTreeWidget* list, const QList<ListColumn>& columns);
// A column at the given width, or wider where its heading needs more.
void setColumnWidthShowingHeading(QTreeWidget* list, int column, int pixels);
int twipsToPixels(int twips);

struct PageButtons {
    QAbstractButton *first = nullptr, *previous = nullptr, *next = nullptr, *last = nullptr;
};
// The four buttons with their captions, named as the window names them.
PageButtons makePageButtons(QWidget* parent, const QString& firstName, const QString& previousName,
                            const QString& nextName, const QString& lastName);

class PagedList : public QObject {
    Q_OBJECT
public:
    explicit PagedList(QTreeWidget* list, QObject* parent = nullptr);

    Pager pager;
    QTreeWidget* list() const { return list_; }

    // The buttons move the page, then call the refill (under the error guard).
    void setButtons(const PageButtons& b);
    void setRefill(std::function<void()> refill) { refill_ = std::move(refill); }
    // Where the footer text goes: a label or a button caption.
    void setFooter(QLabel* label);
    void setFooter(QAbstractButton* button);

    // Empties the list and adds the current page of rs: one item per row, its
    // columns the texts of `fields` (an empty name leaves the column empty).
    int fill(ado::Recordset& rs, const QStringList& fields);
    // The same with the window filling each new item itself.
    int fill(ado::Recordset& rs, const std::function<void(ado::Recordset&, QTreeWidgetItem*)>& setRow);

private:
    QTreeWidget* list_;
    std::function<void()> refill_;
    QPointer<QLabel> footerLabel_;
    QPointer<QAbstractButton> footerButton_;
    void showFooter();
    void move(bool (Pager::*step)());
};

} // namespace ui

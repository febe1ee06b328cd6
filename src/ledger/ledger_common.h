// What the company ledger's windows share: the row kinds and tree keys of the
// ledger in Performance, the owner filter, the figures summed exactly as
// core::Amount, and the one tree builder of cg_wg_cw and cw3.
#pragma once
#include "core/amount.h"
#include "platform/ado/ado.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStyle>
#include <functional>
#include <optional>

class QGroupBox;
class QLabel;
class QToolBar;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
namespace ui {
class PagedList;
struct PageButtons;
}

namespace ledger {

// Row kinds (ptype) of the ledger.
inline const QString kRootKind = QStringLiteral("公司财务结算根目录");
inline const QString kLedgerKind = QStringLiteral("公司财务结算");
inline const QString kCategoryKind = QStringLiteral("财务分类");
inline const QString kExpenseKind = QStringLiteral("实际经费");

// Tree keys: prefix + row id (a category branch: month id + its word).
inline const QString kRootKey = QStringLiteral("xxtree_K_");
inline const QString kYearKey = QStringLiteral("xxtree_dK_");
inline const QString kMonthKey = QStringLiteral("xxtree_treepid_K_");
inline const QString kBranchKey = QStringLiteral("xxtree_treepid_K2_");

enum Code { Sales = 20, Cost = 21, Loss = 22, Advance = 23 };

enum class NodeKind { None, Root, Year, Month, Branch };
// The kind a key names: "K2_" is tested before "K_", which it contains.
NodeKind nodeKind(const QString& key);
// The row id a root, year or month key carries; 0 for anything else.
int nodeId(const QString& key);
// The category code of a branch key by its word (a later match wins:
// 销售 20, 成本 21, 损耗 22, 预支款 23); 0 when none is in it.
int branchCode(const QString& key);
// The word a branch shows for a code: "销售额", "成本", "损耗", "预支款".
QString branchWord(int code);

// The owner filter the ledger window appends to its queries of roots, years and
// months: the account set, or the account set or the user's id card.
enum class OwnerMode { AccountSet, AccountSetOrIdCard };
ado::Bound ownerFilter(OwnerMode mode);

// A sum of money as the database gives it: nullopt when no row was summed.
std::optional<core::Amount> sumOf(ado::Connection& conn, const QString& sql, const QVariantList& params = {});
std::optional<core::Amount> sumOf(ado::Connection& conn, const ado::Bound& q);
core::Amount sumOr0(ado::Connection& conn, const QString& sql, const QVariantList& params = {});
// The plain text of an amount: "12.5", "-30"; an empty sum stays empty.
QString plain(const std::optional<core::Amount>& a);
// An entry's amount in a list cell: its plain text; an absent (NULL) amount shows empty.
QString entryAmount(const QVariant& money);
// The plain number-to-text form of captions and tree texts: a blank before a
// value of zero or more, the minus sign before a negative one.
QString signedText(core::Amount a);

// The figures of a month or year node (sums over no rows are 0).
struct Figures {
    core::Amount sales, cost, loss, advance, advanceSpending;
    core::Amount profit() const { return sales - cost - loss; }
};
Figures monthFigures(ado::Connection& conn, int monthId);
Figures yearFigures(ado::Connection& conn, int yearId);
// One figure of a month (code 20..23), for the tree.
core::Amount monthFigure(ado::Connection& conn, int monthId, int code);
// The entries' total of one category node.
core::Amount nodeTotal(ado::Connection& conn, int nodeId, int code);

// The ledger tree: roots, their year nodes, their month nodes, and under each
// month the branches named by `codes`.
struct TreeSetup {
    ado::Bound rootCondition;   // appended to the roots' query
    ado::Bound yearCondition;   // appended to the year nodes' query
    QList<int> codes{Sales, Cost, Loss, Advance};
    bool figures = false;    // month profit and branch figures in brackets
};
void buildTree(QTreeWidget* tree, ado::Connection& conn, const TreeSetup& shape);

// The entry lists' pages: the four buttons move the page and refill the list,
// the footer shows "共n条记录 当前页:p / n".
ui::PagedList* ledgerPages(QTreeWidget* list, int pageSize, const ui::PageButtons& buttons, QLabel* footer,
                           std::function<void()> refill);
// Fills the current page, each row numbered in the whole list from 1; an empty
// result shows page 0 of 0.
void fillLedgerPage(ui::PagedList& pages, ado::Recordset& rs,
                    const std::function<void(ado::Recordset&, QTreeWidgetItem*, int number)>& setRow);

// The frame the ledger windows share (cg_wg_cw and the category ledgers).
// A toolbar button: the index it has among the bar's places, its caption (""
// for an icon alone), its tip and its face.
struct ToolDef {
    int index;
    const char* caption;
    const char* tip;
    QStyle::StandardPixmap pic;
};
// Places 1..last of the bar: a button "Button<index>" where a def names the
// index, else a separator "Toolbar1_Button<index>". A click passes the index on.
QHash<int, QToolButton*> ledgerToolbar(QWidget* window, QToolBar* bar, int last, const QList<ToolDef>& defs,
                                       const std::function<void(int)>& click);
// A drop-down item: the text shown, the key a choice passes on, the window the
// key opens ("" for none; the item's data). An item whose window is not built
// yet starts disabled.
struct MenuDef {
    const char* text;
    const char* key;
    const char* window;
};
void ledgerMenu(QWidget* window, QToolButton* button, const QString& name, const QList<MenuDef>& items,
                const std::function<void(const QString&)>& choose);
// The picture strip above the upper frame, and the list of single rows.
QLabel* ledgerPicture(QWidget* window);
QTreeWidget* ledgerList(QWidget* window);
// Lays the window out: the toolbar over the navigation frame, its pane toggle,
// and on the right the picture, the upper frame and the list.
void layLedgerWindow(QWidget* window, QToolBar* bar, QGroupBox* nav, QWidget* toggle, QLabel* picture, QGroupBox* upper,
                     QTreeWidget* list);

// The year a date-time value names ("2026-03-01 10:00:00" -> 2026).
int yearOf(const QVariant& v);
// A date-time column as the lists show it.
QString timeText(const QVariant& v);
// A whole-number id typed or held in a list; 0 when it is not one.
int toId(const QString& text);

} // namespace ledger

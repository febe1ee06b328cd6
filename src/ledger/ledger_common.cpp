/*
 * Shared ground of the ledger windows: tree keys, sums over the Performance table, the year and
 * month tree, paged lists, toolbars and layout. Performance holds the ledger hierarchy in one
 * table, linked by pid: year nodes have Credit=1, month nodes Credit=2, and category nodes and
 * their entries carry the category code there. buildTree writes that hierarchy into tree keys, and
 * nodeKind, nodeId and branchCode read them back, so both sides must agree on the key format. The
 * sums run through sumOf, which keeps "no rows" apart from zero until sumOr0 merges them.
 */
#include "ledger/ledger_common.h"

#include "core/session.h"
#include "core/sql_bound.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "core/ui/pagedlist.h"
#include "core/ui/treekeys.h"
#include "core/ui/form.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace ledger {

// The tests run from Branch up to Root and the first hit wins, so a key that holds several of the
// marks counts as the deepest level.
NodeKind nodeKind(const QString& key) {
    if (key.contains(kBranchKey)) return NodeKind::Branch;
    if (key.contains(kMonthKey)) return NodeKind::Month;
    if (key.contains(kYearKey)) return NodeKind::Year;
    if (key.contains(kRootKey)) return NodeKind::Root;
    return NodeKind::None;
}

// Surrounding blanks are accepted, but the rest must be a whole number that fits an int: " 42 "
// gives 42, while "", "42a" and an overflowing number give 0. Callers can therefore treat 0 as "no
// id".
int toId(const QString& text) {
    bool ok = false;
    const int id = text.trimmed().toInt(&ok);
    return ok ? id : 0;
}

// Takes everything after the mark as the number, so kMonthKey followed by 17 gives 17. A branch
// key gives 0 even though it contains the month id, because a category word follows the digits
// there.
int nodeId(const QString& key) {
    switch (nodeKind(key)) {
    case NodeKind::Root: return toId(key.mid(key.indexOf(kRootKey) + kRootKey.size()));
    case NodeKind::Year: return toId(key.mid(key.indexOf(kYearKey) + kYearKey.size()));
    case NodeKind::Month: return toId(key.mid(key.indexOf(kMonthKey) + kMonthKey.size()));
    default: return 0;
    }
}

// The tests are not exclusive and a later hit overrides an earlier one: a key with both "成本" and
// "预支款" gives Advance. Without a known word the result is 0.
int branchCode(const QString& key) {
    int code = 0;
    if (key.contains(QStringLiteral("销售"))) code = Sales;
    if (key.contains(QStringLiteral("成本"))) code = Cost;
    if (key.contains(QStringLiteral("损耗"))) code = Loss;
    if (key.contains(QStringLiteral("预支款"))) code = Advance;
    return code;
}

// buildTree puts these words into the branch keys, so each must go on containing the fragment
// branchCode searches for, as "销售额" contains "销售". An unknown code gives an empty string.
QString branchWord(int code) {
    switch (code) {
    case Sales: return QStringLiteral("销售额");
    case Cost: return QStringLiteral("成本");
    case Loss: return QStringLiteral("损耗");
    case Advance: return QStringLiteral("预支款");
    default: return QString();
    }
}

// The result is a fragment starting with "and", to be appended to an existing where clause. The
// parentheses keep the "or" from loosening the conditions in front of it.
ado::Bound ownerFilter(OwnerMode mode) {
    const core::Session& s = core::session();
    if (mode == OwnerMode::AccountSet) return ado::Bound(QStringLiteral(" and  zhangtao=? "), {s.CurrentAccountSet});
    return ado::Bound(QStringLiteral(" and (zhangtao=? or  title10=?) "), {s.CurrentAccountSet, s.UserIdCard});
}

std::optional<core::Amount> sumOf(ado::Connection& conn, const ado::Bound& q) { return sumOf(conn, q.text, q.values); }

// SQL sum over no rows, or over nulls only, is null and comes back as nullopt, not as zero. A
// value that is no amount throws instead of passing as an empty total.
std::optional<core::Amount> sumOf(ado::Connection& conn, const QString& sql, const QVariantList& params) {
    const QVariant v = conn.Scalar(sql, params);
    if (!v.isValid() || v.isNull()) return std::nullopt;
    const auto a = core::Amount::fromDb(v);
    if (!a) throw ado::Error(QStringLiteral("金额不是数字: ") + v.toString());
    return *a;
}

// Only a missing sum becomes zero; the error sumOf throws for an unreadable value still reaches
// the caller.
core::Amount sumOr0(ado::Connection& conn, const QString& sql, const QVariantList& params) {
    return sumOf(conn, sql, params).value_or(core::Amount());
}

QString plain(const std::optional<core::Amount>& a) {
    return a ? a->toPlain() : QString();
}

// Null stays blank in the list, so it can be told from a zero amount. Unlike sumOf, an unreadable
// value does not throw here but is shown as zero.
QString entryAmount(const QVariant& money) {
    if (money.isNull() || !money.isValid()) return QString();
    return core::Amount::fromDb(money).value_or(core::Amount()).toPlain();
}

// Zero and positive amounts get a leading space; a negative one is left as toPlain writes it.
QString signedText(core::Amount a) {
    return a.units() < 0 ? a.toPlain() : QString(QLatin1Char(' ') + a.toPlain());
}

namespace {

// Entries of code c under the category nodes of code c of one month.
const QString kMonthSum = QStringLiteral(
    "select sum(money) from Performance where ptype=? and Credit=? and pid in "
    "(select id from Performance where ptype=? and Credit=? and pid=?)");
// The same one level up: under the month nodes of one year node.
const QString kYearSum = QStringLiteral(
    "select sum(money) from Performance where ptype=? and Credit=? and pid in "
    "(select id from Performance where ptype=? and Credit=? and pid in "
    "(select id from Performance where ptype=? and Credit=2 and pid=?))");
// Appended after the closing parentheses of kMonthSum and kYearSum, so it narrows the entries and
// not the category nodes. Its value must come last in the parameter list.
const QString kAdvanceSpent = QStringLiteral(" and title8=?");

} // namespace

// The values follow the placeholders from the outside in: kind and code of the entries, kind and
// code of the category nodes, then the month.
core::Amount monthFigure(ado::Connection& conn, int monthId, int code) {
    return sumOr0(conn, kMonthSum, {kLedgerKind, code, kLedgerKind, code, monthId});
}

// advanceSpending sums the cost entries whose title8 is "预支款". They are already part of cost, so
// adding or subtracting both would count them twice. advance is separate: it comes from the
// entries under the Advance code.
Figures monthFigures(ado::Connection& conn, int monthId) {
    Figures f;
    f.sales = monthFigure(conn, monthId, Sales);
    f.cost = monthFigure(conn, monthId, Cost);
    f.loss = monthFigure(conn, monthId, Loss);
    f.advanceSpending = sumOr0(conn, kMonthSum + kAdvanceSpent,
                               {kLedgerKind, int(Cost), kLedgerKind, int(Cost), monthId, QStringLiteral("预支款")});
    f.advance = monthFigure(conn, monthId, Advance);
    return f;
}

// Gives the same figures as monthFigures, but each sum covers all months of the year in one query,
// hence the third kLedgerKind before yearId.
Figures yearFigures(ado::Connection& conn, int yearId) {
    auto figure = [&](int code) { return sumOr0(conn, kYearSum, {kLedgerKind, code, kLedgerKind, code, kLedgerKind, yearId}); };
    Figures f;
    f.sales = figure(Sales);
    f.cost = figure(Cost);
    f.loss = figure(Loss);
    f.advanceSpending = sumOr0(conn, kYearSum + kAdvanceSpent,
                               {kLedgerKind, int(Cost), kLedgerKind, int(Cost), kLedgerKind, yearId, QStringLiteral("预支款")});
    f.advance = figure(Advance);
    return f;
}

// Sums the entries directly under nodeId, so it wants the id of a category node; monthFigure is
// the one that starts from a month and looks up the category nodes itself.
core::Amount nodeTotal(ado::Connection& conn, int nodeId, int code) {
    return sumOr0(conn, QStringLiteral("select sum(money) from Performance where ptype=? and pid=? and Credit=?"),
                  {kLedgerKind, nodeId, code});
}

// Text is expected to begin with a four-digit year: "2023-05-01" gives 2023. A null value or other
// text gives 0.
int yearOf(const QVariant& v) {
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date().year();
    if (v.typeId() == QMetaType::QDate) return v.toDate().year();
    return v.toString().left(4).toInt();
}

// Only date-time values are formatted; text from the database passes unchanged and null gives an
// empty string.
QString timeText(const QVariant& v) {
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return v.toString();
}

// Clears the tree and rebuilds it from the database, so item pointers held from before the call
// are invalid afterwards. The conditions in shape are appended behind an existing where clause and
// must start with "and". With figures on, every month costs one sum query per code: 12 months and
// 4 codes make 48.
void buildTree(QTreeWidget* tree, ado::Connection& conn, const TreeSetup& shape) {
    tree->clear();
    QStyle* st = QApplication::style();
    const QIcon rootIcon = st->standardIcon(QStyle::SP_DriveHDIcon);
    const QIcon yearIcon = st->standardIcon(QStyle::SP_DirIcon);
    const QIcon monthIcon = st->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon branchIcon = st->standardIcon(QStyle::SP_FileIcon);
    const ado::Rows roots = ado::select(conn, ado::Bound(QStringLiteral("select id, addtime from Performance where ptype=?"), {kRootKind}) +
                                                  shape.rootCondition + QStringLiteral(" order by addtime"));
    for (const QVariantList& root : roots.rows) {
        const int rootId = root[0].toInt();
        QTreeWidgetItem* rootNode = ui::addNode(tree, nullptr, kRootKey + QString::number(rootId), QString::number(yearOf(root[1])));
        rootNode->setIcon(0, rootIcon);
        const ado::Rows years = ado::select(conn, ado::Bound(QStringLiteral("select id, title from Performance where Credit=1 and ptype=?"), {kLedgerKind}) +
                                                      shape.yearCondition + QStringLiteral(" and pid=") + sql::value(rootId) +
                                                      QStringLiteral(" order by addtime"));
        for (const QVariantList& year : years.rows) {
            const int yearId = year[0].toInt();
            QTreeWidgetItem* yearNode = ui::addNode(tree, rootNode, kYearKey + QString::number(yearId), year[1].toString());
            yearNode->setIcon(0, yearIcon);
            const ado::Rows months = conn.Select(
                QStringLiteral("select id, title from Performance where Credit=2 and ptype=? and pid=? order by addtime"), {kLedgerKind, yearId});
            for (const QVariantList& month : months.rows) {
                const int monthId = month[0].toInt();
                QString text = month[1].toString();
                QList<core::Amount> figures;
                if (shape.figures) {
                    // Filled in the order of shape.codes, so figures[i] belongs to shape.codes[i];
                    // the branch captions below rely on that.
                    for (int code : shape.codes) figures << monthFigure(conn, monthId, code);
                    // A category that shape.codes does not list stays zero in the balance, and
                    // Advance never enters it. Sales 100, cost 30 and loss 5 give 65, whatever the
                    // advance figure is.
                    core::Amount sales, cost, loss;
                    for (int i = 0; i < shape.codes.size(); ++i) {
                        if (shape.codes[i] == Sales) sales = figures[i];
                        if (shape.codes[i] == Cost) cost = figures[i];
                        if (shape.codes[i] == Loss) loss = figures[i];
                    }
                    text += QLatin1Char('[') + signedText(sales - cost - loss) + QLatin1Char(']');
                }
                QTreeWidgetItem* monthNode = ui::addNode(tree, yearNode, kMonthKey + QString::number(monthId), text);
                monthNode->setIcon(0, monthIcon);
                for (int i = 0; i < shape.codes.size(); ++i) {
                    const QString word = branchWord(shape.codes[i]);
                    QString branchText = word;
                    if (shape.figures) branchText += QLatin1Char('[') + signedText(figures[i]) + QLatin1Char(']');
                    // The month id keeps the keys of the same category apart between months, and
                    // the bare word without its figure lets branchCode recognise the category.
                    ui::addNode(tree, monthNode, kBranchKey + QString::number(monthId) + word, branchText)->setIcon(0, branchIcon);
                }
            }
        }
        rootNode->setExpanded(true);
    }
}

// pageno starts at 0, the value fillLedgerPage also sets for an empty result.
ui::PagedList* ledgerPages(QTreeWidget* list, int pageSize, const ui::PageButtons& buttons, QLabel* footer,
                           std::function<void()> refill) {
    auto* pages = new ui::PagedList(list, list);
    pages->pager.PageSize = pageSize;
    pages->pager.pageno = 0;
    pages->setButtons(buttons);
    pages->setRefill(std::move(refill));
    pages->setFooter(footer);
    return pages;
}

void fillLedgerPage(ui::PagedList& pages, ado::Recordset& rs,
                    const std::function<void(ado::Recordset&, QTreeWidgetItem*, int)>& setRow) {
    ui::Pager& p = pages.pager;
    // Both flags are set together only when the recordset has no rows. The page numbers are zeroed
    // before fill, so an old position does not survive a query that found nothing.
    if (rs.eof() && rs.bof()) p.pageno = p.pageCount = 0;
    int n = 0;
    // The row number runs on across pages: with 36 rows a page, the first row of page 3 gets (3 -
    // 1) * 36 + 1 = 73.
    pages.fill(rs, [&](ado::Recordset& r, QTreeWidgetItem* item) { setRow(r, item, (p.pageno - 1) * p.PageSize + ++n); });
}

// Indexes run from 1 to last, and an index without a definition becomes a separator: last 5 with
// definitions 1, 2 and 4 puts separators at 3 and 5. Should two definitions share an index, the
// later one is used. The returned hash holds buttons only, so looking up a separator gives a null
// pointer.
QHash<int, QToolButton*> ledgerToolbar(QWidget* window, QToolBar* bar, int last, const QList<ToolDef>& defs,
                                       const std::function<void(int)>& click) {
    QHash<int, QToolButton*> buttons;
    for (int index = 1; index <= last; ++index) {
        const ToolDef* def = nullptr;
        for (const ToolDef& d : defs)
            if (d.index == index) def = &d;
        if (!def) {
            bar->addSeparator()->setObjectName(QStringLiteral("Toolbar1_Button%1").arg(index));
            continue;
        }
        auto* b = ui::make<QToolButton>(bar, QStringLiteral("Button%1").arg(index));
        const QString caption = QString::fromUtf8(def->caption);
        if (!caption.isEmpty()) b->setText(caption);
        b->setToolTip(QString::fromUtf8(def->tip));
        b->setIcon(window->style()->standardIcon(def->pic));
        if (!caption.isEmpty()) b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        // click and index are captured by value because the connection outlives this call and its
        // reference parameter.
        ui::on(b, &QToolButton::clicked, window, [click, index] { click(index); });
        bar->addWidget(b);
        buttons.insert(index, b);
    }
    return buttons;
}

// choose receives the key of the item, while the window name stays in the action's data. With
// MenuButtonPopup only the arrow opens the menu, so a click on the button itself still runs its
// own handler.
void ledgerMenu(QWidget* window, QToolButton* button, const QString& name, const QList<MenuDef>& items,
                const std::function<void(const QString&)>& choose) {
    auto* menu = ui::make<QMenu>(button, name);
    for (const MenuDef& it : items) {
        const QString key = QString::fromUtf8(it.key);
        const QString target = QString::fromUtf8(it.window);
        QAction* a = menu->addAction(QString::fromUtf8(it.text));
        a->setObjectName(key);
        a->setData(target);
        // An item without a target window stays enabled; one that names a window is enabled only
        // if windowBuilt accepts that name.
        a->setEnabled(target.isEmpty() || ui::windowBuilt(target));
        ui::on(a, &QAction::triggered, window, [choose, key] { choose(key); });
    }
    button->setMenu(menu);
    button->setPopupMode(QToolButton::MenuButtonPopup);
}

QLabel* ledgerPicture(QWidget* window) {
    QLabel* picture = ui::label(window, "Picture1");
    picture->setFixedHeight(ui::twipsToPixels(855));
    picture->setPixmap(window->style()->standardIcon(QStyle::SP_FileDialogInfoView).pixmap(32, 32));
    return picture;
}

QTreeWidget* ledgerList(QWidget* window) {
    QTreeWidget* list = ui::reportList(window, "ListView1");
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setAllColumnsShowFocus(true);
    return list;
}

// The window must not have a layout yet, since the outer one installs itself on it. The stretch
// factors give spare height to the list and spare width to the right-hand column.
void layLedgerWindow(QWidget* window, QToolBar* bar, QGroupBox* nav, QWidget* toggle, QLabel* picture, QGroupBox* upper,
                     QTreeWidget* list) {
    auto* right = new QVBoxLayout;
    right->addWidget(picture);
    right->addWidget(upper);
    right->addWidget(list, 1);
    auto* body = new QHBoxLayout;
    body->addWidget(nav);
    body->addWidget(toggle);
    body->addLayout(right, 1);
    auto* main = new QVBoxLayout(window);
    main->addWidget(bar);
    main->addLayout(body, 1);
}

} // namespace ledger

/*
 * Keeps a small item store inside a tree notebook. Tree entries serve as categories, and items are
 * Performance rows with the category's id in pid, the quantity in money and the state in title: 入库
 * for stocked, 出库 for issued. A tree click sets stockQuery_ and issuedQuery_, from which addXX and
 * addXX2 fill the two paged lists. A row click fills the operation boxes and ticks the row, and
 * the issue, return and delete buttons then act on that one row. A partly issued quantity becomes
 * a new row whose Credit names its stock row, so it can be merged back later.
 */
#include "notebooks/trees/cwgl.h"

#include "core/money_column.h"
#include "core/session.h"
#include "core/sql_bound.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "core/ui/msgbox.h"
#include "core/ui/pagedlist.h"
#include "core/ui/watch.h"
#include "notebooks/trees/notebook_prints.h"
#include "platform/browser/browser.h"

#include <QGridLayout>
#include <algorithm>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace notebooks {

namespace {
constexpr int kPageSize = 18;
// These indexes must follow the column lists set in the constructor and the cell order in
// fillItemPage. The issued list has a reason column before the category, which moves its id from 5
// to 6.
constexpr int kStockIdColumn = 5;
constexpr int kIssuedIdColumn = 6;
const QString kItemKind = QStringLiteral("物品存放");
const QString kAllIssued = QStringLiteral("select * from Performance where ptype='物品存放' and title='出库'");

QHBoxLayout* row(std::initializer_list<QWidget*> widgets, bool stretchFirst = false) {
    auto* h = new QHBoxLayout;
    if (stretchFirst) h->addStretch(1);
    for (QWidget* w : widgets) h->addWidget(w);
    return h;
}

// found tells a missing row from one whose quantity is zero. credit is the id of the stock row an
// issued part was taken from, or 0 when there is none.
struct ItemRow {
    bool found = false;
    core::Amount money;
    int credit = 0;
};
ItemRow readItem(int id) {
    const ado::Rows r = core::session().ServerConn.Select(QStringLiteral("select money, Credit from Performance where id=?"), {id});
    ItemRow out;
    if (r.rows.empty()) return out;
    out.found = true;
    // A null or unreadable quantity counts as zero, and a null Credit reads as 0 on the next line,
    // the value for no stock row.
    out.money = core::Amount::fromDb(r.rows[0][0]).value_or(core::Amount());
    out.credit = r.rows[0][1].toInt();
    return out;
}
} // namespace

cwgl::cwgl()
    : GridNotebook({QStringLiteral("网络存储-账号"), QStringLiteral("账户管理中心"), Style::Plain, false},
                   {QStringLiteral("银行账号管理"), QStringLiteral("数据区"), QStringLiteral("显示区"), true}, "Command16",
                   "Command17") {
    // The base class makes these two buttons under the names passed to it above; here they only
    // get this window's member names.
    Command16 = printListButton;
    Command17 = printContentButton;

    // page 物品入库
    auto* stockPage = new QWidget(SSTab1);
    ListView1 = ui::reportList(stockPage, "ListView1");
    Command5 = ui::button(stockPage, "Command5", QStringLiteral("首页"));
    Command6 = ui::button(stockPage, "Command6", QStringLiteral("上一页"));
    Command7 = ui::button(stockPage, "Command7", QStringLiteral("下一页"));
    Command8 = ui::button(stockPage, "Command8", QStringLiteral("末页"));
    Text2 = ui::lineEdit(stockPage, "Text2");
    Command4 = ui::button(stockPage, "Command4", QStringLiteral("搜索"));
    Command81 = ui::button(stockPage, "Command81", QStringLiteral("打印"));
    Frame3 = ui::make<QGroupBox>(stockPage, "Frame3", QStringLiteral("操作区"));
    Text3 = ui::lineEdit(Frame3, "Text3");
    Text4 = ui::lineEdit(Frame3, "Text4", QStringLiteral("0"));
    Command2 = ui::button(Frame3, "Command2", QStringLiteral("增加入库"));
    Command3 = ui::button(Frame3, "Command3", QStringLiteral("出库"));
    auto* f3 = new QHBoxLayout(Frame3);
    f3->addWidget(ui::label(Frame3, "Label3", QStringLiteral("名称")));
    f3->addWidget(Text3, 2);
    f3->addWidget(ui::label(Frame3, "Label4", QStringLiteral("数量")));
    f3->addWidget(Text4, 1);
    f3->addWidget(Command2);
    f3->addWidget(Command3);
    auto* sv = new QVBoxLayout(stockPage);
    sv->addLayout(row({Command5, Command6, Command7, Command8, Text2, Command4, Command81}));
    sv->addWidget(ListView1, 1);
    sv->addWidget(Frame3);
    SSTab1->addTab(stockPage, QStringLiteral("物品入库"));

    // page 物品出库
    auto* issuedPage = new QWidget(SSTab1);
    ListView2 = ui::reportList(issuedPage, "ListView2");
    Command13 = ui::button(issuedPage, "Command13", QStringLiteral("首页"));
    Command12 = ui::button(issuedPage, "Command12", QStringLiteral("上一页"));
    Command11 = ui::button(issuedPage, "Command11", QStringLiteral("下一页"));
    Command10 = ui::button(issuedPage, "Command10", QStringLiteral("末页"));
    Text5 = ui::lineEdit(issuedPage, "Text5");
    Command9 = ui::button(issuedPage, "Command9", QStringLiteral("搜索"));
    Command1 = ui::button(issuedPage, "Command1", QStringLiteral("打印"));
    Frame4 = ui::make<QGroupBox>(issuedPage, "Frame4", QStringLiteral("操作区"));
    Text6 = ui::lineEdit(Frame4, "Text6");
    Text7 = ui::lineEdit(Frame4, "Text7", QStringLiteral("0"));
    Command14 = ui::button(Frame4, "Command14", QStringLiteral("归还入库"));
    Command15 = ui::button(Frame4, "Command15", QStringLiteral("删除"));
    auto* f4 = new QHBoxLayout(Frame4);
    f4->addWidget(ui::label(Frame4, "Label6", QStringLiteral("名称")));
    f4->addWidget(Text6, 2);
    f4->addWidget(ui::label(Frame4, "Label7", QStringLiteral("数量")));
    f4->addWidget(Text7, 1);
    f4->addWidget(Command14);
    f4->addWidget(Command15);
    auto* iv = new QVBoxLayout(issuedPage);
    iv->addLayout(row({Command13, Command12, Command11, Command10, Text5, Command9, Command1}));
    iv->addWidget(ListView2, 1);
    iv->addWidget(Frame4);
    SSTab1->addTab(issuedPage, QStringLiteral("物品出库"));

    WebBrowser1 = ui::make<browser::WebView>(SSTab1, "WebBrowser1");
    SSTab1->addTab(WebBrowser1, QStringLiteral("附件1"));

    using C = ui::ListColumn;
    // The id column has width 0: the user does not see it, but the click and button handlers read
    // the row's id from its text.
    ui::setupReportList(ListView1, {C{QStringLiteral("序号"), 1000}, C{QStringLiteral("名称"), 2300}, C{QStringLiteral("数量"), 1000},
                                    C{QStringLiteral("状态"), 1000}, C{QStringLiteral("分类"), 2000}, C{QStringLiteral("id"), 0},
                                    C{QStringLiteral("时间"), 2000}});
    ui::setupReportList(ListView2, {C{QStringLiteral("序号"), 1000}, C{QStringLiteral("名称"), 2300}, C{QStringLiteral("数量"), 1000},
                                    C{QStringLiteral("状态"), 1000}, C{QStringLiteral("原因"), 2000}, C{QStringLiteral("分类"), 2000},
                                    C{QStringLiteral("id"), 0}, C{QStringLiteral("时间"), 2000}});
    stock_ = new ui::PagedList(ListView1, this);
    issued_ = new ui::PagedList(ListView2, this);
    for (ui::PagedList* p : {stock_, issued_}) {
        // The page size must stay equal to kPageSize, which fillItemPage uses again to number the
        // rows.
        p->pager.PageSize = kPageSize;
        p->pager.pageno = 0;
    }
    // The order is first, previous, next, last page. On the issued page the control numbers run
    // the other way, from Command13 down to Command10.
    stock_->setButtons({Command5, Command6, Command7, Command8});
    // Paging runs the current query again through the refill callback, so a query has to be stored
    // in its member before a list is filled.
    stock_->setRefill([this] { addXX(); });
    issued_->setButtons({Command13, Command12, Command11, Command10});
    issued_->setRefill([this] { addXX2(); });

    // an entry still holding items is not deleted: its items would be reachable no more
    tree_.entryDependents = [](int entryId) {
        // The title is not tested, so stocked and issued items both keep their category from being
        // deleted.
        return core::session()
            .ServerConn.Scalar(QStringLiteral("select count(*) from Performance where ptype=? and pid=?"), {kItemKind, entryId})
            .toInt();
    };
    tree_.entryDependentsText = [](int n) { return QStringLiteral("此分类下还有%1条物品记录，不能删除！").arg(n); };

    resize(1150, 660);
    ui::on(ListView1, &QTreeWidget::itemClicked, this, &cwgl::ListView1_Click);
    ui::on(ListView2, &QTreeWidget::itemClicked, this, &cwgl::ListView2_Click);
    ui::on(Command2, &QPushButton::clicked, this, &cwgl::Command2_Click);
    ui::on(Command3, &QPushButton::clicked, this, &cwgl::Command3_Click);
    ui::on(Command14, &QPushButton::clicked, this, &cwgl::Command14_Click);
    ui::on(Command15, &QPushButton::clicked, this, &cwgl::Command15_Click);
    ui::on(Command4, &QPushButton::clicked, this, &cwgl::Command4_Click);
    ui::on(Command9, &QPushButton::clicked, this, &cwgl::Command9_Click);
    ui::on(Command81, &QPushButton::clicked, this, &cwgl::Command81_Click);
    ui::on(Command1, &QPushButton::clicked, this, &cwgl::Command1_Click);
}

// Until a category is chosen, the issued list shows issued items of all categories, and the stock
// side is disabled because there is no category to put items in. nodeFlag_ and issuedQuery_ are
// set first since addXX2 reads both.
void cwgl::Form_Load() {
    nodeFlag_ = 0;
    issuedQuery_ = kAllIssued;
    ui::WindowWatch watch{this};
    ui::letEvents();
    addXX2();
    enableStockSide(false);
    move(20, 20);   // 300 twips from the screen's corner
    writeStatusWhileMainRuns();
    notetree();
    connectGrid();
}

void cwgl::enableStockSide(bool on) {
    // Disabling Frame3 also disables the boxes and the add and issue buttons inside it, as Qt
    // passes the state on to child widgets. The issued side is not touched.
    for (QWidget* w : std::initializer_list<QWidget*>{Frame3, Command5, Command6, Command7, Command8, Command4, Command81})
        w->setEnabled(on);
}

QString cwgl::nodeTitle(int id) const {
    return core::session().MainConn.Scalar(QStringLiteral("select title from Performance where id=?"), {id}).toString();
}

// Fills one page of either list from a query. The issued flag adds the reason cell, and the cells
// must come in the order of the columns set up for that list.
int fillItemPage(ui::PagedList& list, const ado::Bound& query, bool issued) {
    ado::Recordset rs(query, core::session().ServerConn);
    int n = 0;
    list.fill(rs, [&](ado::Recordset& r, QTreeWidgetItem* item) {
        ++n;
        // Numbering runs on across pages: the first row of page 2 gets (2 - 1) * 18 + 1 = 19.
        QStringList cells{QString::number((list.pager.pageno - 1) * kPageSize + n), r.text(QStringLiteral("pname")),
                          r.text(QStringLiteral("money")), r.text(QStringLiteral("title"))};
        if (issued) cells << r.text(QStringLiteral("title3"));
        cells << r.text(QStringLiteral("title8")) << r.text(QStringLiteral("id")) << dateTimeText(r.value(QStringLiteral("addtime")));
        for (int c = 0; c < cells.size(); ++c) item->setText(c, cells[c]);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Rows start unticked after each refill, so an earlier choice does not carry over to a
        // button click.
        item->setCheckState(0, Qt::Unchecked);
    });
    // With no records both page numbers go to 0, and the footer text is built only after this.
    if (list.pager.recordCount == 0) list.pager.pageno = list.pager.pageCount = 0;
    return list.pager.recordCount;
}

int cwgl::refill(ui::PagedList* list, const ado::Bound& query, QGroupBox* frame, const QString& name, bool issued) {
    // The frame's title is left as it was in this case.
    if (query.isEmpty()) {   // no category chosen yet: nothing to list
        list->list()->clear();
        return 0;
    }
    const int count = fillItemPage(*list, query, issued);
    frame->setTitle(QStringLiteral("[") + name + QStringLiteral("]   ") + list->pager.footer());
    return count;
}

int cwgl::addXX() { return refill(stock_, stockQuery_, Frame3, nodeTitle(chosenNode_), false); }

// nodeFlag_ is 1 only while an entry is selected in the tree; otherwise the frame is titled as
// showing all issued items.
int cwgl::addXX2() {
    return refill(issued_, issuedQuery_, Frame4, nodeFlag_ == 1 ? nodeTitle(chosenNode_) : QStringLiteral("所有出库"), true);
}

// Only an entry node is a category. A click on any other level disables the stock side and leaves
// both item lists and their queries as they are; a folder also shows its entries in the grid.
void cwgl::TreeView1_Click() {
    const QString key = tree_.selectedKey();
    if (key.isEmpty()) return;
    Text3->clear();
    Text4->setText(QStringLiteral("0"));
    const NodeLevel level = levelOf(key);
    const int id = rowIdOf(key);
    if (level != NodeLevel::Entry) {
        enableStockSide(false);
        nodeFlag_ = 0;
        if (level == NodeLevel::Folder) showFolderEntries(id, QStringLiteral("*"));
        return;
    }
    nodeFlag_ = 1;
    // chosenNode_ has to be set before the lists are filled, because addXX and addXX2 take the
    // frame titles from it.
    chosenNode_ = id;
    enableStockSide(true);
    const ado::Rows r = core::session().MainConn.Select(
        QStringLiteral("select addtime, delf, pcontent from Performance where id=?"), {id});
    const bool found = !r.rows.empty();
    Frame1->setTitle(QStringLiteral("创建时间：") + (found ? dateTimeText(r.rows[0][0]) : QString()));
    // The content is shown only when delf is present and 0; a null delf gives an empty box, just
    // like a deleted entry.
    const bool live = found && !r.rows[0][1].isNull() && r.rows[0][1].toInt() == 0;
    Text1->setPlainText(live ? showBreaks(r.rows[0][2].toString()) : QString());
    stockQuery_ = QStringLiteral("select * from Performance where title='入库' and pid=") + sql::value(id);
    addXX();
    issuedQuery_ = QStringLiteral("select * from Performance where title='出库' and pid=") + sql::value(id);
    addXX2();
    WebBrowser1->Navigate(attachmentPageUrl(id));
}

namespace {
// Fills the operation boxes from the clicked row and leaves it the one row ticked.
void pickRow(QTreeWidget* list, int idColumn, QLineEdit* name, QLineEdit* quantity) {
    QTreeWidgetItem* cur = list->currentItem();
    if (!cur) return;
    // The boxes are filled from the database row rather than from the list's cells. If the row no
    // longer exists, they keep their former text, but the ticks are still moved.
    const ado::Rows r = core::session().ServerConn.Select(QStringLiteral("select pname, money from Performance where id=?"),
                                                          {cur->text(idColumn).toInt()});
    if (!r.rows.empty()) {
        name->setText(r.rows[0][0].toString());
        quantity->setText(r.rows[0][1].toString());
    }
    // Clearing all ticks before setting one makes tick and selection agree, which pickedRow
    // demands.
    for (int i = 0; i < list->topLevelItemCount(); ++i) list->topLevelItem(i)->setCheckState(0, Qt::Unchecked);
    cur->setCheckState(0, Qt::Checked);
}
} // namespace

void cwgl::ListView1_Click() { pickRow(ListView1, kStockIdColumn, Text3, Text4); }
void cwgl::ListView2_Click() { pickRow(ListView2, kIssuedIdColumn, Text6, Text7); }

// Returns the id of the one row to work on, or 0 after telling the user why not; callers must stop
// on 0. Ticks can also be set by hand, so they are checked against the selected row.
int cwgl::pickedRow(QTreeWidget* list) {
    const int idColumn = list == ListView1 ? kStockIdColumn : kIssuedIdColumn;
    QStringList ids;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->checkState(0) == Qt::Checked) ids << list->topLevelItem(i)->text(idColumn);
    if (ids.isEmpty()) {
        msg::info(QStringLiteral("您什么也没有选择 无法操作！！！  "));
        return 0;
    }
    QTreeWidgetItem* cur = list->currentItem();
    // One comparison covers both rules: ticks on rows 12 and 15 join to "12,15", which cannot
    // equal the current row's "12", and a single tick on another row differs as well.
    if (!cur || !cur->isSelected() || ids.join(QLatin1Char(',')) != cur->text(idColumn)) {
        msg::info(QStringLiteral("出库只能单条记录操作，且保证选择和选中一致！！！  "));
        return 0;
    }
    return ids.front().toInt();
}

// Accepts a number above zero and up to rowQuantity, so moving the whole row is allowed. Otherwise
// the user has already been warned, and callers simply return.
std::optional<core::Amount> cwgl::quantity(QLineEdit* box, core::Amount rowQuantity) {
    const auto q = core::Amount::parse(box->text().trimmed());
    if (!q) {
        msg::warn(QStringLiteral("数量必须是数字！"));
        return std::nullopt;
    }
    if (*q <= core::Amount()) {
        msg::warn(QStringLiteral("数量必须大于0！"));
        return std::nullopt;
    }
    if (*q > rowQuantity) {
        msg::warn(QStringLiteral("数量不能大于该记录的数量（%1）！").arg(rowQuantity.toPlain()));
        return std::nullopt;
    }
    return q;
}

// Reads the tree's selection at this moment, not chosenNode_, and gives 0 unless an entry is
// selected.
int cwgl::selectedCategory() const {
    const QString key = tree_.selectedKey();
    return levelOf(key) == NodeLevel::Entry ? rowIdOf(key) : 0;
}

// Duplicates a row inside the database with some columns replaced. The column names are read from
// the table, so columns not named in replaced are carried over unchanged. Both callers run it in a
// transaction together with the change to the source row.
void cwgl::copyRow(int from, const std::vector<std::pair<QString, QVariant>>& replaced) {
    ado::Connection& c = core::session().ServerConn;
    const ado::Rows cols = c.Select(QStringLiteral("select * from Performance where id=?"), {from});
    QStringList names, values;
    QVariantList params;
    for (const QString& n : cols.names) {
        // The id is left out so that the copy does not take over the source row's key.
        if (n.compare(QStringLiteral("id"), Qt::CaseInsensitive) == 0) continue;
        names << QStringLiteral("[") + n + QStringLiteral("]");
        auto it = std::find_if(replaced.begin(), replaced.end(),
                               [&n](const auto& p) { return p.first.compare(n, Qt::CaseInsensitive) == 0; });
        if (it == replaced.end()) values << QStringLiteral("[") + n + QStringLiteral("]");
        else {
            // Placeholders and parameters grow in the same pass and so stay in column order. With
            // columns id, title, pid, money and replacements for title and money, the statement
            // selects ?, [pid], ? and takes the two values in that order, whatever their order in
            // replaced.
            values << QStringLiteral("?");
            params << it->second;
        }
    }
    // The source id comes last because its placeholder stands in the where clause, after those of
    // the select list.
    params << from;
    c.Execute(QStringLiteral("insert into Performance (") + names.join(QStringLiteral(", ")) + QStringLiteral(") select ") +
                  values.join(QStringLiteral(", ")) + QStringLiteral(" from Performance where id=?"),
              params);
}

void cwgl::Command2_Click() {
    const int node = selectedCategory();
    if (node == 0) {
        msg::info(QStringLiteral("您未选择左侧入库分类"));
        return;
    }
    const auto q = core::Amount::parse(Text4->text().trimmed());
    if (!q) {
        msg::warn(QStringLiteral("数量必须是数字！"));
        return;
    }
    // Zero is accepted for a new stock row, unlike in quantity, which issue and return use.
    if (*q < core::Amount()) {
        msg::warn(QStringLiteral("数量不能小于0！"));
        return;
    }
    core::Session& s = core::session();
    // The category is stored twice: its id in pid, by which a tree click finds the items, and its
    // present title in title8, which the lists show without looking it up again.
    s.ServerConn.Execute(QStringLiteral("insert into Performance (title10, title8, title, zhangtao, pid, userid, pname, ptype, money) "
                                        "values (?, ?, '入库', ?, ?, ?, ?, ?, ?)"),
                         {s.UserIdCard, nodeTitle(node), s.CurrentAccountSet, node, s.CurrentUserId, Text3->text().trimmed(),
                          kItemKind, q->toSql()});
    addXX();
    msg::info(QStringLiteral("记录增加成功！"));
    Text3->setFocus();
    Text3->clear();
    Text4->setText(QStringLiteral("0"));
}

// Issues the picked stock row in full or in part. A full issue only changes the row's state; a
// part becomes a new row, and the stock row keeps the rest.
void cwgl::Command3_Click() {
    const QString reason = msg::input(QStringLiteral("出库原因"), QStringLiteral("格式 -"), QString()).value_or(QString());
    const int id = pickedRow(ListView1);
    if (id == 0) return;
    // The quantity is read from the database again, so the limit does not rest on the figure shown
    // in the list.
    const ItemRow item = readItem(id);
    if (!item.found) {
        msg::warn(nothingChangedText());
        return;
    }
    const auto q = quantity(Text4, item.money);
    if (!q) return;
    ado::Connection& c = core::session().ServerConn;
    if (*q == item.money) {
        // The row keeps its id and its Credit, so a later full return can simply turn the title
        // back.
        c.Execute(QStringLiteral("update Performance set title='出库', title3=? where id=?"), {reason, id});
    } else {
        const int node = selectedCategory();
        if (node == 0) {
            msg::info(QStringLiteral("您未选择左侧入库分类"));
            return;
        }
        // Copy and reduction are committed together; the copy alone would count the issued
        // quantity twice.
        ado::Transaction t(c);
        // Issuing 4 out of 10 adds an issued row of 4 with this row's id in Credit and leaves 6 in
        // stock. The new row is filed under the category now selected in the tree.
        copyRow(id, {{QStringLiteral("pid"), node}, {QStringLiteral("Credit"), id}, {QStringLiteral("money"), q->toSql()},
                     {QStringLiteral("title3"), reason}, {QStringLiteral("title"), QStringLiteral("出库")}});
        core::addToMoneyColumn(c, QStringLiteral("Performance"), QStringLiteral("money"), -*q, QStringLiteral("id=?"), {id});
        t.commit();
    }
    addXX();
    addXX2();
    msg::info(QStringLiteral("ok"));
}

// Returns the picked issued row to stock in full or in part. The branches depend on whether the
// whole quantity comes back and whether the stock row named in Credit still exists; quantities are
// either moved between two rows or the row itself changes state.
void cwgl::Command14_Click() {
    const int id = pickedRow(ListView2);
    if (id == 0) return;
    const ItemRow item = readItem(id);
    if (!item.found) {
        msg::warn(nothingChangedText());
        return;
    }
    const auto q = quantity(Text7, item.money);
    if (!q) return;
    ado::Connection& c = core::session().ServerConn;
    // a part whose stock row is gone goes back to stock as a row of its own
    int stockRow = item.credit;
    if (stockRow != 0 && !readItem(stockRow).found) stockRow = 0;
    const bool whole = *q == item.money;
    if (!whole && stockRow == 0 && selectedCategory() == 0) {
        msg::info(QStringLiteral("您未选择左侧入库分类"));
        return;
    }
    ado::Transaction t(c);
    if (whole && stockRow == 0) {
        // With no stock row to merge into, the issued row itself becomes the stock row, and Credit
        // is cleared because it no longer stems from another one.
        c.Execute(QStringLiteral("update Performance set title='入库', Credit=0 where id=?"), {id});
    } else if (whole) {
        c.Execute(QStringLiteral("update Performance set title='入库' where id=?"), {stockRow});
        // The quantity moves into the stock row and the issued row is deleted, so the total stays
        // the same: 6 in stock and 4 returned make one row of 10.
        core::addToMoneyColumn(c, QStringLiteral("Performance"), QStringLiteral("money"), *q, QStringLiteral("id=?"), {stockRow});
        c.Execute(QStringLiteral("delete from Performance where id=?"), {id});
    } else if (stockRow == 0) {
        // Returning 4 of 10 creates an issued row for the remaining 6, and the picked row becomes
        // the stock row of 4. The new row's Credit names the picked row, so the remainder can be
        // merged into it later.
        copyRow(id, {{QStringLiteral("money"), (item.money - *q).toSql()}, {QStringLiteral("Credit"), id},
                     {QStringLiteral("title"), QStringLiteral("出库")}});
        c.Execute(QStringLiteral("update Performance set title='入库', money=?, Credit=0 where id=?"), {q->toSql(), id});
    } else {
        // The same amount leaves one row and enters the other: with 4 issued and 6 in stock,
        // returning 1 gives 3 and 7.
        core::addToMoneyColumn(c, QStringLiteral("Performance"), QStringLiteral("money"), -*q, QStringLiteral("id=?"), {id});
        core::addToMoneyColumn(c, QStringLiteral("Performance"), QStringLiteral("money"), *q, QStringLiteral("id=?"), {stockRow});
    }
    t.commit();
    addXX();
    addXX2();
    msg::info(QStringLiteral("ok"));
}

void cwgl::Command15_Click() {
    if (!msg::yesNo(QStringLiteral("确定删除？   是   否"))) return;
    const int id = pickedRow(ListView2);
    if (id == 0) return;
    // The number of affected rows shows whether the row still existed. The list is refilled in
    // either case, so a row that was already gone disappears from view.
    const int n = core::session().ServerConn.Execute(QStringLiteral("delete from Performance where id=?"), {id});
    addXX2();
    if (n == 0) {
        msg::warn(nothingChangedText());
        return;
    }
    msg::info(QStringLiteral("ok"));
}

void cwgl::Command4_Click() {
    const QString text = Text2->text().trimmed();
    if (text.isEmpty()) {
        msg::info(QStringLiteral("不能为空"));
        return;
    }
    // The search replaces the category query and covers all categories. Paging, refills and
    // printing follow it until an entry is clicked in the tree.
    stockQuery_ = QStringLiteral("select * from Performance where ptype='物品存放' and pname like ") + sql::contains(text);
    addXX();
}

void cwgl::Command9_Click() {
    const QString text = Text5->text().trimmed();
    if (text.isEmpty()) {
        msg::info(QStringLiteral("不能为空"));
        return;
    }
    // Here the search is limited to issued items, and it likewise stays in force for paging and
    // printing.
    issuedQuery_ = QStringLiteral("select * from Performance where ptype='物品存放' and title='出库' and pname like ") +
                   sql::contains(text);
    addXX2();
}

void cwgl::Command81_Click() {
    if (stockQuery_.isEmpty()) {   // no category chosen yet
        msg::info(QStringLiteral("无数据可打！"));
        return;
    }
    printItemList(stockQuery_, Frame3->title(), false);
}

// No check for an empty query is needed: Form_Load sets issuedQuery_, and later changes only
// replace it with another full statement.
void cwgl::Command1_Click() { printItemList(issuedQuery_, Frame4->title(), true); }

UI_REGISTER_MODAL_FORM(cwgl);

} // namespace notebooks

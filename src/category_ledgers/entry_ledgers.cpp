/*
 * Lists Performance rows of one ptype as ledger entries and inserts new ones, with the setup from
 * the constructors at the end choosing the SQL, the columns and what the buttons do. A click in
 * the tree goes to addXX, which turns the node key into a category name, while addXX2 makes the
 * list shown at load. Both end in fill, which works out the sums of each row and hands text cells
 * to showRows. Each action opens its own connection and lends it to fill, so fill must not outlive
 * its caller's PrivateCloud.
 */
#include "category_ledgers/entry_ledgers.h"

#include "category_ledgers/category_data.h"
#include "core/cloud.h"
#include "core/sql_bound.h"
#include "core/ui/guard.h"
#include "core/ui/msgbox.h"
#include "core/ui/treekeys.h"
#include "ledger/ledger_common.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>

namespace category_ledgers {

namespace {

// The enum below reads these columns by position, so the two must change together: cDj is 3
// because dj is the fourth name here.
const QString kEntryColumns = QStringLiteral("id, id_key, lj, dj, title8, pname, addtime, money3, money, title5");
enum { cId, cName, cLj, cDj, cState, cRemark, cTime, cBalance, cPerDay, cDue };

// Nine headers for the eight cells that fill makes: showRows puts the row number in front. The id
// column has width 0 but must stay second, since a double click reads the entry id from column 1.
QList<ui::ListColumn> columnsFor(const EntryLedgerSetup& s) {
    if (s.incomeExpense)
        return {{QStringLiteral("单号"), 1800}, {QStringLiteral("id"), 0},       {QStringLiteral("事件名字"), 2500},
                {QStringLiteral("分类"), 2000}, {QStringLiteral("收入"), 2000},  {QStringLiteral("支出"), 2000},
                {QStringLiteral("开单时间"), 3000}, {QStringLiteral("可用余额"), 2000}, {QStringLiteral("到期时间"), 2000}};
    return {{QStringLiteral("单号"), 1800}, {QStringLiteral("id"), 0},         {QStringLiteral("事件名字"), 2500},
            {QStringLiteral("分类"), 2000}, {QStringLiteral("总资金"), 2000},  {QStringLiteral("备注"), 2000},
            {QStringLiteral("开单时间"), 3000}, {QStringLiteral("可用余额"), 2000}, {QStringLiteral("到期时间"), 2000}};
}

} // namespace

// The base class is built before setup_, so the caption is read before setup is moved from. The
// body must use setup_, as setup is empty or unspecified by then.
EntryLedger::EntryLedger(EntryLedgerSetup setup) : LedgerFrame(setup.caption, QStringLiteral("zb2")), setup_(std::move(setup)) {
    buildEntryFrame(setup_.buttonText, setup_.categories, setup_.categoryText);
    // Button 8 lists entries in these windows instead of opening one, so it must not depend on a
    // window being built.
    if (!setup_.incomeExpense) setOwnButtons();
    ui::on(TreeView1, &QTreeWidget::itemClicked, this, &EntryLedger::TreeView1_NodeClick);
    ui::on(Command1, &QPushButton::clicked, this, &EntryLedger::Command1_Click);
    ui::on(search, &QLineEdit::returnPressed, this, &EntryLedger::search_KeyPress);
}

void EntryLedger::Form_Load() {
    da1->setDate(today());
    loadFrame(columnsFor(setup_));
    // Runs after loadFrame because the columns must exist before rows are added. A failure here
    // leaves the window open with an empty list.
    step([this] { addXX2(); });
}

// With two levels, the tops are the Class rows under root, each with its own children; otherwise
// the root row itself is the single top. Tops get keys such as "n0 1" and children "m" + Classid,
// which is how a click tells them apart.
void EntryLedger::tree2() {
    core::PrivateCloud net;
    TreeView1->clear();
    const QIcon topIcon = QApplication::style()->standardIcon(QStyle::SP_DirIcon);
    const QIcon subIcon = QApplication::style()->standardIcon(QStyle::SP_FileIcon);
    const QString subs = QStringLiteral("select Classid, ClassName from Class where ParentID=? order by ") +
                         (setup_.twoLevelTree ? QStringLiteral("RootID desc, Classid") : QStringLiteral("Classid"));
    const ado::Rows tops =
        setup_.twoLevelTree ? net->Select(QStringLiteral("select Classid, ClassName from Class where ParentID=? order by Classid"), {setup_.root})
                           : net->Select(QStringLiteral("select Classid, ClassName from Class where Classid=? order by Classid"), {setup_.root});
    QStringList picks;
    int i = 0;
    for (const QVariantList& t : tops.rows) {
        const QString topName = t.value(1).toString();
        QTreeWidgetItem* node = ui::addNode(TreeView1, nullptr, QStringLiteral("n0 ") + QString::number(++i), topName);
        node->setIcon(0, topIcon);
        node->setExpanded(true);
        // The loop binds to the rows member of the temporary result, which keeps that result alive
        // until the loop ends.
        for (const QVariantList& s : net->Select(subs, {t.value(0).toInt()}).rows) {
            ui::addNode(TreeView1, node, QStringLiteral("m") + QString::number(s.value(0).toInt()), s.value(1).toString())->setIcon(0, subIcon);
            picks << topName + QStringLiteral(">>") + s.value(1).toString();
        }
    }
    if (setup_.twoLevelTree) {
        // the pick list is rebuilt; the box keeps the text it shows
        const QString text = searchlb->currentText();
        // Adding items to an emptied combo box makes the first one current and replaces the text,
        // so the text is put back last.
        searchlb->clear();
        searchlb->addItems(setup_.categories + picks);
        searchlb->setEditText(text);
    }
    TreeView1->setCurrentItem(nullptr);
}

void EntryLedger::TreeView1_NodeClick() {
    // The key of a top node holds no "m", so clicking one lists nothing.
    const QString key = ui::nodeKey(TreeView1->currentItem());
    if (key.contains(QLatin1Char('m'))) addXX(key, 0);
}

// The kind fills the first placeholder, so params must follow the order of the question marks in
// where. Both where and order are joined into the statement as they stand; typed text belongs in
// params.
void EntryLedger::fill(ado::Connection& conn, const QString& where, const QVariantList& params, const QString& order, bool categoryList) {
    const ado::Rows rows = conn.Select(QStringLiteral("select ") + kEntryColumns + QStringLiteral(" from Performance where ptype=? and ") + where +
                                           QStringLiteral(" order by ") + order,
                                       QVariantList{setup_.kind} + params);
    QList<QStringList> list;
    list.reserve(static_cast<qsizetype>(rows.rows.size()));
    for (const QVariantList& r : rows.rows) {
        const int id = r.value(cId).toInt();
        const core::Amount dj = amountOf(r.value(cDj));
        const QString time = ledger::timeText(r.value(cTime));
        if (setup_.incomeExpense) {
            // With dj 100, income lines of 50 and expense lines of 30, the row shows 150, 30 and
            // 120 available.
            const LineSums s = lineSums(conn, id);
            list.append({QString::number(id), r.value(cName).toString(), r.value(cLj).toString(), (dj + s.income).toPlain(),
                        s.expense.toPlain(), time, (dj + s.income - s.expense).toPlain(), r.value(cDue).toString()});
            continue;
        }
        // The balance is used up by a daily amount: 1000 at 20 a day shows 900 after 5 days. There
        // is no floor at zero.
        const core::Amount available =
            amountOf(r.value(cBalance)) - amountOf(r.value(cPerDay)) * core::Amount::fromInt(daysSince(r.value(cTime)));
        // In a category list the state joins the name and the remark takes its column; in the list
        // of addXX2 the name stands alone and the state fills that column.
        const bool withState = categoryList && setup_.stateInName;
        list.append({QString::number(id),
                    withState ? r.value(cName).toString() + QLatin1Char('-') + r.value(cState).toString() : r.value(cName).toString(),
                    r.value(cLj).toString(), (dj + incomeSum(conn, id)).toPlain(),
                    withState ? r.value(cRemark).toString() : r.value(cState).toString(), time, available.toPlain(),
                    r.value(cDue).toString()});
    }
    showRows(list);
}

// Returns the number of rows listed, so 0 means either an unknown class or a category without
// entries. The list is cleared first, so no old rows stay in either case.
int EntryLedger::addXX(const QString& key, int mode) {
    core::PrivateCloud net;
    ListView1->clear();
    QString category = key;
    if (mode == 0) {
        const std::optional<QString> name = className(net.conn(), classIdOfKey(key));
        if (!name) return 0;
        category = *name;
        // addEntry stores the text of this box as lj, so a new entry goes under the category just
        // clicked.
        searchlb->setEditText(category);
    }
    // Matching by content lets an entry stored under the pick "A>>B" be found by "B" alone; an
    // exact match would miss it.
    if (setup_.exactCategory)
        fill(net.conn(), QStringLiteral("lj=?"), {category}, QStringLiteral("addtime, id"), true);
    else {   // typed wildcards are taken literally
        const ado::Bound like = QStringLiteral("lj like ") + sql::contains(category);
        fill(net.conn(), like.text, like.values, QStringLiteral("addtime, id"), true);
    }
    return ListView1->topLevelItemCount();
}

int EntryLedger::addXX2() {
    core::PrivateCloud net;
    ListView1->clear();
    // The open list counts calendar years, so an entry of 31 December drops out on 1 January. A
    // title8 of "ok", set by zb2, leaves the row out, and so does a null one, because SQL does not
    // count null <> 'ok' as true.
    if (setup_.incomeExpense)
        fill(net.conn(), QStringLiteral("lj in (?, ?, ?)"), {QStringLiteral("【会员卡】"), QStringLiteral("消费系统"), QStringLiteral("投资系统")},
             QStringLiteral("orders, id"), false);
    else
        fill(net.conn(), QStringLiteral("datediff(year, addtime, getdate())=0 and title8<>'ok'"), {}, QStringLiteral("addtime, id"), false);
    return ListView1->topLevelItemCount();
}

// An open entry gets its state in title8, one in progress in title. The list shown afterwards
// follows the same choice: the open entries, or those of the category text.
void EntryLedger::addEntry(bool openState) {
    {
        // The block closes this connection before the message box waits for the user and before
        // the new listing opens its own.
        core::PrivateCloud net;
        net->Execute(QStringLiteral("insert into Performance (title5, id_key, lj, ptype, ") +
                         (openState ? QStringLiteral("title8") : QStringLiteral("title")) + QStringLiteral(") values (?, ?, ?, ?, ?)"),
                     {shortDate(da1->date()), search->text(), searchlb->currentText(), setup_.kind, openState ? kOpen : kInProgress});
    }
    search->clear();
    msg::info(QStringLiteral("ok\""));
    if (openState) addXX2();
    else addXX(searchlb->currentText(), 1);
}

void EntryLedger::Command1_Click() { addEntry(setup_.buttonAddsOpenEntry); }

// Enter adds an entry in progress, even in windows whose button adds an open one.
void EntryLedger::search_KeyPress() { addEntry(false); }

void EntryLedger::Toolbar1_ButtonClick(int index) {
    if (setup_.incomeExpense) {
        LedgerFrame::Toolbar1_ButtonClick(index);
        return;
    }
    if (index == 2) tree2();
    else if (index == 8) addXX2();
}

// The values follow the field order of EntryLedgerSetup. A field put in the middle there would
// shift the flags here without a compile error, as they are all bool.
rw2024::rw2024()
    : EntryLedger({QStringLiteral("Quorvel资本-任务"), kTaskKind, QStringLiteral("新建任务"), QStringLiteral("请选择类目"), {}, 970, true, false,
                   false, true, true}) {}

// Besides the texts, kind and root, this differs from rw2024 in stateInName, which is false here.
gh::gh()
    : EntryLedger({QStringLiteral("Quorvel资本-规划-公开"), kPlanKind, QStringLiteral("新建"), QStringLiteral("请选择类目"), {}, 930, true, false,
                   false, false, true}) {}

// The flags give a tree with one top, income and expense columns, exact category match, and a
// button that adds entries in progress.
cg_wg_jh2::cg_wg_jh2()
    : EntryLedger({QStringLiteral("Quorvel资本进账系统（公开）"), kIncomeKind, QStringLiteral("新建"), QStringLiteral("进货单号"),
                   {QStringLiteral("进货单号"), QStringLiteral("旺旺号"), QStringLiteral("电话或其他"), QStringLiteral("采购订单号"),
                    QStringLiteral("进货快递单号"), QStringLiteral("产品货号"), QStringLiteral("厂家"), QStringLiteral("供货商")},
                   1233, false, true, true, false, false}) {}

UI_REGISTER_FORM(rw2024);
UI_REGISTER_FORM(gh);
UI_REGISTER_FORM(cg_wg_jh2);

} // namespace category_ledgers

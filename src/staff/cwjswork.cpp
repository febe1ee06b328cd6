/*
 * Lists work reports from the Performance table and lets the reviewer narrow them through a date
 * tree. The text in query_ is the shared state: Form_Load sets it to the default selection, a
 * click on a day replaces it, and addXX runs whatever it holds to fill the paged list. Each list
 * row carries its record key in a hidden column, which the report sheet reads when a double click
 * opens it. The sheet also calls addXX after changing a report, so the list follows the change.
 */
#include "staff/cwjswork.h"

#include "core/session.h"
#include "core/sql_bound.h"
#include "core/ui/controls.h"
#include "core/ui/datetree.h"
#include "core/ui/guard.h"
#include "core/ui/msgbox.h"
#include "core/ui/pagedlist.h"
#include "core/ui/treekeys.h"
#include "core/ui/treewidget.h"
#include "staff/staff_common.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QSplitter>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace staff {

namespace {
// These prefixes start the node keys of the two branches and are how a clicked node is told to be
// monthly or daily. They must stay distinct, and neither may begin with the other.
const QString kMonthly = QStringLiteral("ybtree");
const QString kDaily = QStringLiteral("ydtree");
// Index of the id_key column, the eighth in the list setup, given width 0 so that the user does
// not see it. Moving columns means changing this number too.
constexpr int kKeyColumn = 7;

// Builds the suffix of a day node: tflag 1 and Credit 1 give "[报]-审", tflag 1 alone gives "[报]",
// and null or other values add nothing.
QString dayMarks(const QVariant& tflag, const QVariant& credit) {
    QString m;
    if (tflag.toInt() == 1) m += QStringLiteral("[报]");
    if (credit.toInt() == 1) m += QStringLiteral("-审");
    return m;
}
} // namespace

// Selects both kinds of report that are submitted (tflag=1) but not yet approved (Credit=0).
// Sorting by ok first keeps the kinds together, with 189573, the monthly one, ahead of 189576.
QString cwjswork::defaultQuery() {
    return QStringLiteral("select   *    from Performance where  delf=0 and   ( ok=189576 or ok=189573 ) and tflag=1  and Credit=0  "
                          "order by ok,addtime asc");
}

cwjswork::cwjswork() {
    setWindowTitle(QStringLiteral("工作上报"));
    setMdiChild(true);
    resize(1100, 640);
    Toolbar1 = ui::make<QToolBar>(this, "Toolbar1");
    // Created without a caption because it is handed to the pager as its footer further down.
    Command2 = ui::button(Toolbar1, "Command2");
    const ui::PageButtons pb = ui::makePageButtons(Toolbar1, QStringLiteral("Command5"), QStringLiteral("Command6"),
                                                   QStringLiteral("Command7"), QStringLiteral("Command1"));
    Command5 = qobject_cast<QPushButton*>(pb.first);
    Command6 = qobject_cast<QPushButton*>(pb.previous);
    Command7 = qobject_cast<QPushButton*>(pb.next);
    Command1 = qobject_cast<QPushButton*>(pb.last);
    Toolbar1->addWidget(Command2);
    for (QAbstractButton* b : {pb.first, pb.previous, pb.next, pb.last}) Toolbar1->addWidget(b);
    ListView1 = ui::reportList(this, "ListView1");
    ui::setupReportList(ListView1, {{QStringLiteral("会员ID"), 2000}, {QStringLiteral("上报类型"), 1600}, {QStringLiteral("是否上报"), 2000},
                                    {QStringLiteral("是否审核"), 2000}, {QStringLiteral("上报状态"), 2000}, {QStringLiteral("上报日期"), 2000},
                                    {QStringLiteral("其他"), 2000}, {QStringLiteral("id_key"), 0}});
    TreeView1 = ui::treeView(this, "TreeView1");
    paged_ = new ui::PagedList(ListView1, this);
    paged_->setButtons(pb);
    paged_->setFooter(Command2);
    // A refill goes through addXX and so reruns the current query_, which keeps paging within the
    // day or default selection being shown.
    paged_->setRefill([this] { addXX(); });
    auto* split = new QSplitter(this);
    split->addWidget(TreeView1);
    split->addWidget(ListView1);
    split->setStretchFactor(1, 1);
    split->setSizes({240, 840});
    auto* main = new QVBoxLayout(this);
    main->addWidget(Toolbar1);
    main->addWidget(split, 1);
    ui::on(TreeView1, &QTreeWidget::itemClicked, this, &cwjswork::TreeView1_Click);
    ui::onDoubleClick(ListView1, this, &cwjswork::ListView1_DblClick);
}

void cwjswork::Form_Load() {
    tree();
    // query_ has to be set before addXX, which reads it.
    query_ = defaultQuery();
    addXX();
}

// Runs query_ afresh and lets the pager turn records into rows with the callback; the result is
// whatever the pager's fill returns.
int cwjswork::addXX() {
    ado::Recordset rs(query_, core::session().ServerConn);
    return paged_->fill(rs, [](ado::Recordset& r, QTreeWidgetItem* it) {
        it->setText(0, r.text(QStringLiteral("userid")));
        // Anything other than the daily kind is shown as monthly, so a query for this list should
        // select just these two kinds.
        it->setText(1, r.value(QStringLiteral("ok")).toInt() == kDailyReport ? QStringLiteral("日上报") : QStringLiteral("月上报"));
        it->setText(2, r.value(QStringLiteral("tflag")).toInt() == 1 ? QStringLiteral("[已报]") : QStringLiteral("[未报]"));
        it->setText(3, r.value(QStringLiteral("Credit")).toInt() == 1 ? QStringLiteral("已审") : QStringLiteral("未审"));
        it->setText(4, QStringLiteral("无数据"));
        it->setText(5, r.text(QStringLiteral("addtime")));
        it->setText(6, QStringLiteral("无数据"));
        it->setText(kKeyColumn, r.text(QStringLiteral("id_key")));
    });
}

// Rebuilds both branches from nothing, one day node for each date that has a report.
void cwjswork::tree() {
    TreeView1->clear();
    ado::Connection& conn = core::session().ServerConn;
    auto branch = [&](const QString& prefix, const QString& rootText, const QString& q) {
        ui::DateTreeBuilder b(TreeView1, prefix, rootText);
        const ado::Rows rows = conn.Select(q);
        for (const QVariantList& r : rows.rows) {
            const QDate d = ui::DateTreeBuilder::dateOf(r.value(0));
            // Only the first record of a day creates its node. As rows come in addtime order, the
            // marks are those of the day's earliest report: if a day has reports at 09:00 and
            // 15:00, the 09:00 one decides.
            if (!b.hasDay(d)) b.addDay(d, ui::DateTreeBuilder::dateName(d), dayMarks(r.value(1), r.value(2)));
        }
        b.root()->setExpanded(true);
    };
    // pid_key='0' limits this branch to top-level reports. The daily branch has no such condition,
    // so day rows that the report sheet stores under a monthly report appear there as well.
    branch(kMonthly, QStringLiteral("每月计划上报目录"),
           QStringLiteral("select addtime, tflag, Credit from Performance where  delf=0   and ok=189573     and pid_key='0'   order by addtime asc "));
    branch(kDaily, QStringLiteral("每日工作上报目录"),
           QStringLiteral("select addtime, tflag, Credit from Performance where  delf=0   and ok=189576        order by addtime asc "));
}

void cwjswork::TreeView1_Click() {
    QTreeWidgetItem* n = TreeView1->currentItem();
    if (!n) {
        msg::info(QStringLiteral("您没有选择对像。无法保存"));
        return;
    }
    const QString key = ui::nodeKey(n);
    const bool monthly = key.startsWith(kMonthly);
    // The key is decoded with the prefix of its own branch; a node that is not a day yields an
    // invalid date and leaves the list unchanged.
    const QDate d = ui::DateTreeBuilder::dateOfDayKey(monthly ? kMonthly : kDaily, key);
    if (!d.isValid()) return;   // roots, years and months
    // The day is a half-open range: a click on 2024-05-31 selects from 2024-05-31 00:00:00 up to
    // but not including 2024-06-01 00:00:00. Unlike the default query it does not filter on tflag
    // or Credit, but it stops at 20 records.
    query_ = QStringLiteral("select top 20 * from Performance where delf=0 and ok=") +
             QString::number(monthly ? kMonthlyReport : kDailyReport) + (monthly ? QStringLiteral(" and pid_key='0'") : QString()) +
             QStringLiteral(" and addtime>=") + sql::value(QString(d.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00"))) +
             QStringLiteral(" and addtime<") + sql::value(QString(d.addDays(1).toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00"))) +
             QStringLiteral(" order by addtime asc");
    addXX();
}

// A current item need not be selected in Qt, so both are checked; without a selected row the
// result is empty, which callers take as no report.
QString cwjswork::selectedReportKey() const {
    QTreeWidgetItem* row = ListView1->currentItem();
    return row && row->isSelected() ? row->text(kKeyColumn) : QString();
}

void cwjswork::ListView1_DblClick() {
    if (ListView1->topLevelItemCount() == 0 || selectedReportKey().isEmpty()) return;
    // The sheet is given no argument: it asks this window for selectedReportKey while loading, so
    // the selection must still stand at that point.
    if (auto open = ui::windowOpener(QStringLiteral("cwjswork2"))) open();
}

void cwjswork::expandDailyMonth(const QDate& d) { ui::DateTreeBuilder::expandMonth(TreeView1, kDaily, d); }

QTreeWidgetItem* cwjswork::findNode(const QString& key) const { return ui::findNode(TreeView1, key); }

UI_REGISTER_FORM(cwjswork);

} // namespace staff

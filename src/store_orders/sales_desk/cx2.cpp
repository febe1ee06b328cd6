/*
 * Runs order queries and batch changes from a dialog whose results appear in another window, the
 * list ListView1 of cg_wg. A query fills that list, the user ticks orders there, and the buttons
 * here collect the ticked keys and pass them to the functions that change the orders. A second
 * group of buttons ignores the ticks and works from the category and the dates. After a change the
 * last query is run again and a message sums up the result. The dialog remembers that query and
 * the keys it listed; exports and web pages are made from the same selection.
 */
#include "store_orders/sales_desk/cx2.h"
#include "core/helpers.h"
#include "core/page_urls.h"
#include "core/session.h"
#include "core/ui/busy.h"
#include "core/ui/calls.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "core/ui/msgbox.h"
#include "core/ui/pagedlist.h"
#include "core/ui/pause.h"
#include "core/ui/watch.h"
#include "platform/ado/ado.h"
#include "platform/browser/browser.h"
#include "store_orders/sales_desk/desk_ops.h"

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QSaveFile>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace sales_desk {

namespace {
// The selection message and the permission message are shared by the handlers below, so equal
// refusals read alike.
const QString kNoOrder = QStringLiteral("您没有选择订单！！！");
const QString kNoRight = QStringLiteral("您没有操作权限！！！");
// The list, the search box and the tree2 call are all reached through this window name, with the
// control names given as strings.
const QString kListWindow = QStringLiteral("cg_wg");

// The result is null when the control is not found or is not a QTreeWidget. The callers test for
// that: checkedKeys then returns no keys, and runQuery returns false.
QTreeWidget* salesList(ui::CallMode mode) {
    return qobject_cast<QTreeWidget*>(ui::windowControl(kListWindow, QStringLiteral("ListView1"), mode));
}

// Thirteen columns: the running number, then the twelve values a query selects. Column 9, id_key,
// is the one the code depends on, as checkedKeys and runQuery both read the order key from it, so
// a column inserted before it shifts both. The list is static, so the returned reference stays
// valid.
const QList<ui::ListColumn>& listColumns() {
    static const QList<ui::ListColumn> cols{
        {QStringLiteral("序号"), 700},   {QStringLiteral("订单号"), 1800}, {QStringLiteral("收货人"), 1000}, {QStringLiteral("快递"), 1000},
        {QStringLiteral("订单来源"), 1200}, {QStringLiteral("时间"), 1900},  {QStringLiteral("地址电话"), 3000}, {QStringLiteral("编号"), 700},
        {QStringLiteral("旺旺号"), 1200}, {QStringLiteral("id_key"), 1800}, {QStringLiteral("类型"), 1500},  {QStringLiteral("状态"), 1800},
        {QStringLiteral("货源"), 1200},
    };
    return cols;
}

// Writes a file into the exports folder or throws, so a caller reaches its success message only
// when the file is in place.
void writeFile(const QString& name, const QByteArray& bytes) {
    const QString dir = exportsDir();
    QDir().mkpath(dir);
    const QString path = QDir(dir).filePath(name);
    // QSaveFile writes to a temporary file and puts it under the real name on commit. If a step
    // fails, an earlier file of that name stays as it was.
    QSaveFile f(path);
    // The three steps stop at the first failure, and errorString then tells the reason. The result
    // of mkpath is not looked at, because a folder that could not be made shows up here as a
    // failed open.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        throw std::runtime_error(QString(QStringLiteral("文件写入失败：") + path + QStringLiteral("\n") + f.errorString()).toStdString());
}
} // namespace

cx2::cx2() {
    setWindowTitle(QStringLiteral("多重查询"));

    da1 = ui::dateEdit(this, "da1");
    da2 = ui::dateEdit(this, "da2");
    dx = ui::editableCombo(this, "dx");
    dx->setEditText(QStringLiteral("dx"));
    dx->setMinimumWidth(180);
    // The kinds come from queryKinds, but the box can be typed in. Command38_Click therefore has
    // to deal with a text that queryStatement does not know.
    dx1 = ui::editableCombo(this, "dx1", queryKinds());
    dx1->setEditText(QStringLiteral("今天要采购的客户"));
    dx2 = ui::combo(this, "dx2", {QStringLiteral("带图"), QStringLiteral("无图")});
    Command38 = ui::button(this, "Command38", QStringLiteral("开始查询"));
    Label1 = ui::label(this, "Label1", QStringLiteral("查询结果："));
    Label2 = ui::label(this, "Label2", QStringLiteral("暂时无查询结果！！！"));

    auto* query = new QGridLayout;
    query->addWidget(new QLabel(QStringLiteral("时间类别："), this), 0, 0);
    query->addWidget(da1, 0, 1);
    query->addWidget(new QLabel(QStringLiteral("-"), this), 0, 2);
    query->addWidget(da2, 0, 3);
    query->addWidget(dx, 0, 4);
    query->addWidget(new QLabel(QStringLiteral("操作项目："), this), 1, 0);
    query->addWidget(dx1, 1, 1);
    query->addWidget(new QLabel(QStringLiteral("-"), this), 1, 2);
    query->addWidget(dx2, 1, 3);
    query->addWidget(Command38, 1, 4);
    query->addWidget(Label1, 2, 0);
    query->addWidget(Label2, 2, 1, 1, 4);
    query->setColumnStretch(4, 1);

    Frame13 = ui::make<QGroupBox>(this, "Frame13", QStringLiteral("批量操作区"));
    Text3 = ui::editableCombo(Frame13, "Text3");
    // kNewBatch is the text that mergeInput passes on when the user picks no batch.
    Text3->setEditText(kNewBatch);
    Text3->setMinimumWidth(200);

    Frame1 = ui::make<QGroupBox>(Frame13, "Frame1", QStringLiteral("批量采购价设置"));
    // This text and the one put into hbid below also mean "not filled in": Command11_Click
    // compares with both literally, so a new wording has to be changed there too.
    Text1 = ui::lineEdit(Frame1, "Text1", QStringLiteral("证明"));
    hbid = ui::editableCombo(Frame1, "hbid");
    hbid->setEditText(QStringLiteral("请转入采购ID"));
    hbid->setMinimumWidth(200);
    Text2 = ui::lineEdit(Frame1, "Text2", QStringLiteral("0"));
    Command11 = ui::button(Frame1, "Command11", QStringLiteral("设置"));
    auto* price = new QHBoxLayout(Frame1);
    price->addWidget(Text1, 2);
    price->addWidget(new QLabel(QStringLiteral("ID:"), Frame1));
    price->addWidget(hbid, 2);
    price->addWidget(new QLabel(QStringLiteral("总额:"), Frame1));
    price->addWidget(Text2, 1);
    price->addWidget(Command11);

    isadd = ui::check(Frame13, "isadd", QStringLiteral("带地址"));
    Command10 = ui::button(Frame13, "Command10", QStringLiteral("利润"));
    Command9 = ui::button(Frame13, "Command9", QStringLiteral("清"));
    Command7 = ui::button(Frame13, "Command7", QStringLiteral("取消退货"));
    Command6 = ui::button(Frame13, "Command6", QStringLiteral("取消换货"));
    Command4 = ui::button(Frame13, "Command4", QStringLiteral("合并付款"));
    Command8 = ui::button(Frame13, "Command8", QStringLiteral("工资单"));
    Command5 = ui::button(Frame13, "Command5", QStringLiteral("生成网页"));
    wrpl = ui::button(Frame13, "wrpl", QStringLiteral("生成网页"));
    Command3 = ui::button(Frame13, "Command3", QStringLiteral("合并采购"));
    Command2 = ui::button(Frame13, "Command2", QStringLiteral("采购重置"));
    Command1 = ui::button(Frame13, "Command1", QStringLiteral("采购重置"));
    hbfk = ui::button(Frame13, "hbfk", QStringLiteral("合并付款"));
    // hbf1 and hbf2 share the parent Frame13, which makes them exclusive in Qt. Neither is set at
    // the start, and mergeInput reports that as Way::None.
    hbf1 = ui::make<QRadioButton>(Frame13, "hbf1", QStringLiteral("现货现发"));
    hbf2 = ui::make<QRadioButton>(Frame13, "hbf2", QStringLiteral("网货代发"));
    hbhy = ui::editableCombo(Frame13, "hbhy");
    hbhy->setEditText(QStringLiteral("hbhy"));
    hbhy->setMinimumWidth(160);
    hbcgy = ui::editableCombo(Frame13, "hbcgy");
    hbcgy->setEditText(QStringLiteral("hbcgy"));
    hbcgy->setMinimumWidth(120);
    hbcg = ui::button(Frame13, "hbcg", QStringLiteral("合并采购"));

    auto* batch = new QGridLayout(Frame13);
    // row 0: the ticked orders' actions
    batch->addWidget(new QLabel(QStringLiteral("选择操作："), Frame13), 0, 0);
    auto* picked = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{Command4, Command6, Command7, Command9, Command10, Command8, Command5, isadd, Command2})
        picked->addWidget(w);
    picked->addStretch(1);
    batch->addLayout(picked, 0, 1);
    // row 1: the merge of the ticked orders
    batch->addWidget(new QLabel(QStringLiteral("ID:"), Frame13), 1, 0);
    auto* merge = new QHBoxLayout;
    merge->addWidget(Text3);
    merge->addWidget(Command3);
    merge->addWidget(hbfk);
    merge->addStretch(1);
    batch->addLayout(merge, 1, 1);
    // row 2: the batch money
    batch->addWidget(Frame1, 2, 0, 1, 2);
    // rows 3 and 4: the criteria's actions and the merge by criteria
    batch->addWidget(new QLabel(QStringLiteral("批量操作："), Frame13), 3, 0);
    auto* criteria = new QHBoxLayout;
    criteria->addWidget(wrpl);
    criteria->addWidget(Command1);
    criteria->addStretch(1);
    batch->addLayout(criteria, 3, 1);
    auto* byQuery = new QHBoxLayout;
    byQuery->addWidget(new QLabel(QStringLiteral("采购方式："), Frame13));
    byQuery->addWidget(hbf1);
    byQuery->addWidget(hbf2);
    byQuery->addWidget(new QLabel(QStringLiteral("采购货源："), Frame13));
    byQuery->addWidget(hbhy);
    byQuery->addWidget(new QLabel(QStringLiteral("采购人员："), Frame13));
    byQuery->addWidget(hbcgy);
    byQuery->addWidget(hbcg);
    byQuery->addStretch(1);
    batch->addLayout(byQuery, 4, 1);
    batch->setColumnStretch(1, 1);

    auto* root = new QVBoxLayout(this);
    root->addLayout(query);
    root->addWidget(Frame13);
    root->addStretch(1);

    ui::on(Command38, &QPushButton::clicked, this, &cx2::Command38_Click);
    ui::on(Command4, &QPushButton::clicked, this, &cx2::Command4_Click);
    ui::on(Command6, &QPushButton::clicked, this, &cx2::Command6_Click);
    ui::on(Command7, &QPushButton::clicked, this, &cx2::Command7_Click);
    ui::on(Command9, &QPushButton::clicked, this, &cx2::Command9_Click);
    ui::on(Command1, &QPushButton::clicked, this, &cx2::Command1_Click);
    ui::on(Command2, &QPushButton::clicked, this, &cx2::Command2_Click);
    ui::on(Command3, &QPushButton::clicked, this, &cx2::Command3_Click);
    ui::on(hbcg, &QPushButton::clicked, this, &cx2::hbcg_Click);
    ui::on(Command11, &QPushButton::clicked, this, &cx2::Command11_Click);
    ui::on(Command10, &QPushButton::clicked, this, &cx2::Command10_Click);
    ui::on(Command5, &QPushButton::clicked, this, &cx2::Command5_Click);
    ui::on(wrpl, &QPushButton::clicked, this, &cx2::wrpl_Click);
    ui::on(Command8, &QPushButton::clicked, this, &cx2::Command8_Click);
}

void cx2::Form_Load() {
    writeStatus();
    // Both dates start at today, so a query or a batch action without further input covers a
    // single day.
    da1->setDate(QDate::currentDate());
    da2->setDate(QDate::currentDate());
    core::Session& s = core::session();
    ado::Connection& c = s.ServerConn;
    // The account set and the project, in the order of the two question marks that the source,
    // buyer and batch queries end with. The categories are read without them.
    const QVariantList scope{s.CurrentAccountSet, s.CurrentProject};
    // the category entries; a box whose table holds no rows keeps its design text
    const ado::Rows cats = c.Select(QStringLiteral("select Classid, ClassName from Class where ParentID=289"));
    for (const QVariantList& r : cats.rows) {
        // The id travels inside the visible text: class 12 with the name X becomes "X (SC12)". The
        // handlers pass this text on as it stands, so its form matters beyond the display.
        const QString entry = r.value(1).toString() + QStringLiteral(" (SC") + r.value(0).toString().remove(QLatin1Char(' ')) + QLatin1Char(')');
        if (dx->count() == 0) dx->setEditText(entry);
        dx->addItem(entry);
    }
    if (dx->count() > 0) dx->setCurrentIndex(0);
    const ado::Rows sources = c.Select(QStringLiteral("select pscr from pstable where delf=0 and psid='合并采购' and atype='货源' and zip='进货货源' "
                                                      "and zhangtao=? and xiangmu=?"),
                                       scope);
    for (const QVariantList& r : sources.rows) hbhy->addItem(r.value(0).toString());
    if (hbhy->count() > 0) hbhy->setCurrentIndex(0);
    const ado::Rows buyers = c.Select(QStringLiteral("select pricename from pricetable where delf=0 and f=8 and zhangtao=? and xiangmu=?"), scope);
    for (const QVariantList& r : buyers.rows) hbcgy->addItem(r.value(0).toString());
    if (hbcgy->count() > 0) hbcgy->setCurrentIndex(0);
    // DATEDIFF by day counts changes of date and not hours, so 0 means added today by the server's
    // clock. A batch from 23:50 is gone from the list at 00:10.
    const ado::Rows batches = c.Select(QStringLiteral("select hy, moneyuser from pricetable where delf=0 and f=113 and "
                                                      "DATEDIFF(day,addtime,getdate())=0 and zhangtao=? and xiangmu=?"),
                                       scope);
    for (const QVariantList& r : batches.rows) {
        // hy comes first, then a hyphen and moneyuser: A1 and B2 give "A1-B2". Command11_Click
        // gets the batch id back from such a text through batchIdOf.
        const QString entry = r.value(0).toString() + QLatin1Char('-') + r.value(1).toString();
        hbid->addItem(entry);
        Text3->addItem(entry);
    }
    // the boxes keep their design texts until the user picks an entry
    hbid->setEditText(QStringLiteral("请转入采购ID"));
    Text3->setEditText(kNewBatch);
}

// Collects the keys of the ticked rows from top to bottom. It takes the rows the list holds at
// this moment; whether they came from this dialog's query is checked in Command5_Click alone.
QStringList cx2::checkedKeys() const {
    QStringList keys;
    QTreeWidget* list = salesList(ui::CallMode::LoadHidden);
    if (!list) return keys;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* it = list->topLevelItem(i);
        if (it->checkState(0) == Qt::Checked) keys << it->text(9);
    }
    return keys;
}

// Runs a statement and puts its rows into the sales list, all unticked. Handlers must therefore
// read checkedKeys before they refresh. The return value is false only when the list cannot be
// reached; a query without rows still counts as a success.
bool cx2::runQuery(const Statement& st) {
    QTreeWidget* list = salesList(ui::CallMode::LoadHidden);
    if (!list) return false;
    // The select runs before anything is cleared, so if it throws, the old rows, listed_ and
    // lastQuery_ still belong together.
    const ado::Rows rows = core::session().ServerConn.Select(st.sql, st.params);
    ui::setupReportList(list, listColumns());
    list->clear();
    listed_.clear();
    QList<QTreeWidgetItem*> items;
    int n = 0;
    for (const QVariantList& r : rows.rows) {
        // Cell 0 is the running number, which moves each selected value one place to the right:
        // id_key has to be the ninth column of the statement to land in cell 9.
        QStringList cells{QString::number(++n)};
        for (const QVariant& v : r) cells << v.toString();
        auto* it = new QTreeWidgetItem(cells);
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        // A tree item shows a check box only once it has a check state, so the unticked state has
        // to be set explicitly.
        it->setCheckState(0, Qt::Unchecked);
        items << it;
        listed_.insert(cells.value(9));
    }
    list->addTopLevelItems(items);
    listedCount_ = n;
    // When refreshList calls, st refers to the value inside lastQuery_ itself. lastQuery_ must not
    // be reset or overwritten before st has been used.
    lastQuery_ = st;
    return true;
}

// Repeats the stored statement, not what the boxes say now, so the user sees the same selection
// after the change. Without an earlier query the list is left alone, and tree2 is called in either
// case.
void cx2::refreshList() {
    if (lastQuery_) runQuery(*lastQuery_);
    ui::callWindow(kListWindow, QStringLiteral("tree2"));
}

// Sums up a batch action. With 3 ticked, 2 changed and 1 gone, it gives the success text, the
// count 2 and the missing key. With 3 ticked and all 3 gone it says only that nothing was done.
// The actions by period pass just the text and the count.
void cx2::report(const QString& success, int changed, const QStringList& gone, qsizetype ticked, const QStringList& skipped) {
    const QString goneList = gone.join(QLatin1Char(','));
    // The isEmpty test keeps actions without any missing order out of this branch; a result of 0
    // there means that nothing matched.
    if (changed == 0 && !gone.isEmpty() && gone.size() == ticked) {
        msg::info(QStringLiteral("所选订单已不存在，未作任何操作：") + goneList);
        return;
    }
    // A count of 0 replaces the success text altogether, but the gone and skipped orders are still
    // added below.
    QString text = changed == 0 ? QStringLiteral("没有符合条件的订单，没有任何修改。")
                                : success + QStringLiteral("\n共处理 ") + QString::number(changed) + QStringLiteral(" 个订单。");
    if (!gone.isEmpty()) text += QStringLiteral("\n以下订单已不存在，未作处理：") + goneList;
    if (!skipped.isEmpty()) text += QStringLiteral("\n以下订单已不在等待采购，未作处理：") + skipped.join(QLatin1Char(','));
    msg::info(text);
}

// Turns the boxes into a statement and runs it. A kind that is not in the list yields no
// statement, and the message then names the valid ones. If the sales list cannot be reached, the
// labels keep their old text.
void cx2::Command38_Click() {
    core::Session& s = core::session();
    Query q{dx1->currentText(), dx->currentText(), da1->date(), da2->date(), QDate::currentDate(), s.CurrentAccountSet, s.CurrentProject};
    const std::optional<Statement> st = queryStatement(q);
    if (!st) {
        msg::info(QStringLiteral("操作项目只能从列表中选择：") + queryKinds().join(QStringLiteral("、")));
        return;
    }
    if (!runQuery(*st)) return;
    // the orders are ticked in the sales list: show it
    if (auto open = ui::windowOpener(kListWindow)) open();
    Label2->setText(QStringLiteral("共查询到： ") + QString::number(listedCount_) +
                    QStringLiteral(" 条记录！！！\n查询时间：") + core::nowStamp());
}

// Common path of the actions that set one column on the ticked orders: collect the keys, write,
// refresh, report. The keys are held in a local list because the refresh removes the ticks, and
// their number is still needed for the report.
void cx2::mark(const QString& column, const QVariant& value, const QString& note, const QString& success) {
    const QStringList keys = checkedKeys();
    if (keys.isEmpty()) {
        msg::info(kNoOrder);
        return;
    }
    QStringList gone;
    const int n = markOrders(keys, {column, value, note}, &gone);
    refreshList();
    report(success, n, gone, keys.size());
}

void cx2::Command4_Click() {
    const QString& role = core::session().UserRole;
    // The finance role is matched as a part of the role name, so 财务主管 passes too, while BOSS has
    // to match exactly.
    if (!role.contains(QStringLiteral("财务")) && role != QStringLiteral("BOSS")) {
        msg::info(kNoRight);
        return;
    }
    mark(QStringLiteral("more"), 2, QStringLiteral("合并付款 成功！！！"), QStringLiteral("操作成功!!!"));
}

void cx2::Command6_Click() {
    // The state is stored as text in p23. The third argument is the note that goes with the
    // change, the fourth is what the user sees.
    mark(QStringLiteral("p23"), QStringLiteral("取消换货的客户"), QStringLiteral("  特殊售后：换货的订单 取消成功 ！！！"), QStringLiteral("操作成功！！！"));
}

void cx2::Command7_Click() {
    mark(QStringLiteral("p31"), QStringLiteral("取消退货的客户"), QStringLiteral("  特殊售后：取消退货的客户 取消成功 ！！！"),
         QStringLiteral("操作成功！！！"));
}

void cx2::Command9_Click() {
    // Stricter than Command4_Click: a finance role is not enough here.
    if (core::session().UserRole != QStringLiteral("BOSS")) {
        msg::info(kNoRight);
        return;
    }
    mark(QStringLiteral("more1"), 3, QStringLiteral("  利润审核结算成功，已经清除。。。！！！"), QStringLiteral("操作成功！！！"));
}

// Resets by category and dates, whether or not anything is ticked. The kind in dx1 plays no part,
// so the orders affected need not be the ones listed.
void cx2::Command1_Click() {
    const int n = resetByPeriod(dx->currentText(), da1->date(), da2->date(), QDate::currentDate());
    refreshList();
    report(QStringLiteral("操作成功!!!"), n);
}

void cx2::Command2_Click() {
    const QStringList keys = checkedKeys();
    if (keys.isEmpty()) {
        msg::info(kNoOrder);
        return;
    }
    QStringList gone;
    // The orders that no longer exist come back in gone; the report sets their number against that
    // of the ticked keys.
    const int n = resetChecked(keys, &gone);
    refreshList();
    report(QStringLiteral("操作成功!!!"), n, gone, keys.size());
}

// Gathers the merge settings for both merge buttons, so ticked orders and a period are merged
// under the same source, buyer, way and batch text. If neither way is chosen, it stays Way::None
// and is left to the merge functions to judge.
MergeInput cx2::mergeInput() {
    MergeInput in{hbhy->currentText().trimmed(), hbcgy->currentText().trimmed(), Way::None, Text3->currentText()};
    if (hbf1->isChecked()) {
        hbf2->setChecked(false);
        in.way = Way::Stock;
    } else if (hbf2->isChecked()) {
        hbf1->setChecked(false);
        in.way = Way::DropShip;
    }
    return in;
}

void cx2::Command3_Click() {
    const QStringList keys = checkedKeys();
    if (keys.isEmpty()) {
        msg::info(kNoOrder);
        return;
    }
    QStringList gone, skipped;
    // Two kinds of leftovers come back: gone for orders that no longer exist, and skipped for
    // those no longer waiting to be purchased. The report lists them separately.
    const int n = mergeChecked(keys, mergeInput(), &gone, &skipped);
    refreshList();
    report(QStringLiteral("ok!!!!!!!!!!"), n, gone, keys.size(), skipped);
}

void cx2::hbcg_Click() {
    // The period merge takes the same settings but gets its orders from the category and the
    // dates, so no ticks are needed and there are no gone or skipped lists.
    const int n = mergeByPeriod(dx->currentText(), da1->date(), da2->date(), QDate::currentDate(), mergeInput());
    refreshList();
    report(QStringLiteral("ok!!!!!!!!!!"), n);
}

void cx2::Command11_Click() {
    // A text without a batch id becomes an empty string, so one isEmpty test covers it in the
    // condition below.
    const QString id = batchIdOf(hbid->currentText()).value_or(QString());
    if (hbid->currentText() == QStringLiteral("请转入采购ID") || Text1->text() == QStringLiteral("证明") || id.isEmpty()) {
        msg::info(QStringLiteral("请转入采购ID 或者.证明.发货单"));
        return;
    }
    // The total is parsed before anything is written, so a text that is not a number ends here and
    // leaves the batch unchanged.
    const std::optional<core::Amount> total = core::Amount::parse(Text2->text().trimmed());
    if (!total) {
        msg::info(QStringLiteral("“总额”必须填写数字！"));
        return;
    }
    const int n = setBatchMoney(id, *total, Text1->text());
    refreshList();
    report(QStringLiteral("操作成功!!!"), n);
}

void cx2::Command10_Click() {
    const QStringList keys = checkedKeys();
    if (keys.isEmpty()) {
        msg::info(kNoOrder);
        return;
    }
    // Ticked orders can drop out here. When no row is left, the user is told to choose audited
    // orders and no file is written.
    const QList<ProfitRow> rows = profitRows(keys);
    if (rows.isEmpty()) {
        msg::info(QStringLiteral("您应该选择已经审核的订单！！！"));
        return;
    }
    // The search text of the sales window goes into the file. If the box cannot be found, an empty
    // text is used and the export still runs.
    auto* search = qobject_cast<QLineEdit*>(ui::windowControl(kListWindow, QStringLiteral("search"), ui::CallMode::LoadHidden));
    writeFile(profitFileName(QDateTime::currentDateTime()), profitFile(rows, search ? search->text() : QString()));
    msg::info(QStringLiteral("操作成功！！！"));
}

void cx2::Command5_Click() {
    // The pause further down lets clicks through, so without this test a second click could save
    // another list and open another page while the first is still waiting.
    if (pageBusy_) {
        msg::info(QStringLiteral("您已经操作过了,正在生成信息.销等........."));
        return;
    }
    ui::BusyMark busy{pageBusy_};
    ui::WindowWatch watch{this};
    // only keys the desk listed, each a record key
    QStringList keys;
    for (const QString& k : checkedKeys())
        if (listed_.contains(k) && isRecordKey(k)) keys << k;
    if (keys.isEmpty()) {
        msg::info(kNoOrder);
        return;
    }
    const core::Session& s = core::session();
    // Links the two halves: the same new key goes into the page address and into the ShopList row
    // that holds the chosen orders.
    const QString listKey = core::NewRecordKey();
    const auto site = browser::siteBase(core::remaiSite());
    if (!site) return;
    const QString address = checkedPageUrl(*site, s.CurrentAccountSet, s.CurrentProject, isadd->isChecked(), listKey);
    // a page that will not open saves no list for it
    if (!browser::checkExternal(address, core::remaiSite())) return;
    msg::info(QStringLiteral("共  ") + QString::number(keys.size()) + QStringLiteral("单,正在生成信息.销等........."));
    // The row is written before the page is opened, because the address carries only listKey and
    // not the orders themselves.
    core::session().ServerConn.Execute(QStringLiteral("insert into ShopList (id_key, htmlid) values (?, ?)"), {listKey, quotedKeys(keys)});
    ui::pause(3000);
    browser::openExternal(address, core::remaiSite());
}

// Opens a page for the criteria. Unlike Command5_Click it saves no list and needs no ticks, as the
// dates, category, kind and picture choice all go into the address. The dates use a fixed
// year-month-day pattern, so they do not depend on the local date format.
void cx2::wrpl_Click() {
    const core::Session& s = core::session();
    const auto site = browser::siteBase(core::remaiSite());
    if (!site) return;
    browser::openExternal(criteriaPageUrl(*site, s.CurrentAccountSet, s.CurrentProject, isadd->isChecked(),
                                          da1->date().toString(QStringLiteral("yyyy-MM-dd")), da2->date().toString(QStringLiteral("yyyy-MM-dd")),
                                          categoryCode(dx->currentText()), dx1->currentText(), dx2->currentText()),
                          core::remaiSite());
}

void cx2::Command8_Click() {
    auto* search = qobject_cast<QLineEdit*>(ui::windowControl(kListWindow, QStringLiteral("search"), ui::CallMode::LoadHidden));
    const QString name = search ? search->text() : QString();
    // The search text becomes a file name, so it is checked before the ticks are read. A missing
    // search box gives an empty name, which goes through the same check.
    if (const std::optional<QString> refusal = paySheetNameRefusal(name)) {
        msg::warn(*refusal);
        return;
    }
    const QStringList keys = checkedKeys();
    if (keys.isEmpty()) {
        msg::info(kNoOrder);
        return;
    }
    // The name is used both for the file and inside it. A second pay sheet under the same name
    // replaces the first.
    writeFile(name + QStringLiteral(".txt"), paySheetFile(payRows(keys), name));
    msg::info(QStringLiteral("操作成功！！！"));
}

} // namespace sales_desk

using sales_desk::cx2;
// The macro stands outside the namespace and takes the bare class name, which is why the using
// line above is needed.
UI_REGISTER_MODAL_FORM(cx2);

/*
 * Books one waiting expense by rewriting its own row, which becomes a child of the chosen ledger
 * node; no copy is made. Loading fixes the expense id, builds the tree and shows the expense. A
 * click on a cost or loss branch then sets the code and fills the combo with that month's nodes,
 * and the button checks the combo's node and runs one conditional update. The expense id and the
 * code are the state these steps share, while the status is read from the database again when it
 * is needed.
 */
#include "ledger/cw3.h"

#include "core/amount.h"
#include "core/session.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "core/ui/msgbox.h"
#include "core/ui/pagedlist.h"
#include "core/ui/treekeys.h"
#include "ledger/cwsjd.h"
#include "ledger/ledger_common.h"

#include <QComboBox>
#include <QDateTime>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace ledger {

namespace {
core::Session& S() { return core::session(); }
// These texts are data: pbank is compared with them and kPosted is written back, so changing one
// here cuts the link to the rows already stored.
const QString kWaiting = QStringLiteral("审批中");
const QString kPosted = QStringLiteral("已入账");
const QString kChooseBranch = QStringLiteral("请选择成本或者损耗进行归类入账操作！");
} // namespace

cw3::cw3() {
    setWindowTitle(QStringLiteral("入账操作"));
    resize(940, 560);
    Frame11 = ui::make<QGroupBox>(this, "Frame11", QStringLiteral("第一步：请选择入账类目(只显示本年类目)"));
    TreeView1 = ui::treeView(Frame11, "TreeView1");
    auto* fl = new QVBoxLayout(Frame11);
    fl->addWidget(TreeView1);
    Frame11->setMinimumWidth(ui::twipsToPixels(5000));

    Frame1 = ui::make<QGroupBox>(this, "Frame1", QStringLiteral("第二步：确认入账"));
    Label1 = ui::label(Frame1, "Label1");
    Label1->setWordWrap(true);
    Label1->setMinimumHeight(60);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Combo1 = ui::editableCombo(Frame1, "Combo1");
    Label2 = ui::label(Frame1, "Label2");
    Label3 = ui::label(Frame1, "Label3");
    Label4 = ui::label(Frame1, "Label4");
    Label5 = ui::label(Frame1, "Label5");
    Label6 = ui::label(Frame1, "Label6");
    Label7 = ui::label(Frame1, "Label7");
    Label8 = ui::label(Frame1, "Label8");
    Command1 = ui::button(Frame1, "Command1", QStringLiteral("入账操作"));
    Command1->setMinimumHeight(48);
    auto* r = new QVBoxLayout(Frame1);
    r->addWidget(Label1);
    r->addWidget(Combo1);
    // A minimum height of one text line keeps a label's place in the layout while it is empty;
    // longer values wrap.
    for (QLabel* l : {Label2, Label3, Label4, Label5, Label6, Label7, Label8}) {
        l->setWordWrap(true);
        l->setMinimumHeight(l->fontMetrics().height());
        r->addWidget(l);
    }
    r->addStretch(1);
    r->addWidget(Command1);

    auto* main = new QHBoxLayout(this);
    main->addWidget(Frame11);
    main->addWidget(Frame1, 1);
    ui::on(TreeView1, &QTreeWidget::itemClicked, this, &cw3::TreeView1_Click);
    ui::on(Command1, &QPushButton::clicked, this, &cw3::Command1_Click);
}

void cw3::Form_Load() {
    // the expense is the waiting list's current row when the window opens
    expenseId_ = ui::formLoaded<cwsjd>() ? ui::form<cwsjd>().currentExpenseId() : 0;
    tree2();
    // Disabled before the expense is read, so the early return below also leaves the posting
    // controls locked. Only a branch click on a waiting expense enables them.
    Frame1->setEnabled(false);
    const ado::Rows row = S().MainConn.Select(
        QStringLiteral("select pname, title12, addtime, lj, title8, money, pbank, pid, Credit, addtime2 from Performance where id=?"), {expenseId_});
    if (row.rows.empty()) {
        Label1->setText(QStringLiteral("没有选择要入账的费用。"));
        return;
    }
    const QVariantList& v = row.rows[0];
    Label2->setText(QStringLiteral("名称：") + v[0].toString());
    Label3->setText(QStringLiteral("原任务名称：") + v[1].toString());
    Label4->setText(QStringLiteral("申请时间：") + timeText(v[2]));
    Label5->setText(QStringLiteral("入账类型：") + v[3].toString());
    Label6->setText(QStringLiteral("入账账户：") + v[4].toString());
    // NULL shows no amount at all; a value Amount cannot read falls back to a default Amount.
    Label7->setText(QStringLiteral("入账金额：") + (v[5].isNull() ? QString() : core::Amount::fromDb(v[5]).value_or(core::Amount()).toPlain()));
    Label8->setText(QStringLiteral("审批状态：") + v[6].toString());
    // Once posted, the row's own pid and Credit name its place in the ledger, so the path is
    // rebuilt from them instead of from a tree click.
    if (v[6].toString() == kPosted) {
        const int node = v[7].toInt();
        Label1->setText(postingPath(node, v[8].toInt()) + QStringLiteral("    入账时间:") + v[9].toString());
        Combo1->setEditText(titleOf(node));
    }
}

void cw3::tree2() {
    TreeSetup shape;
    // roots made in this calendar year; no owner condition, as the posting list
    // already holds only the account set's expenses
    shape.rootCondition = ado::Bound(QStringLiteral(" and DATEDIFF(year, addtime, getdate()) =0"));
    // Limited to the two codes that Command1_Click accepts as a target.
    shape.codes = {Cost, Loss};
    buildTree(TreeView1, S().MainConn, shape);
}

// Queries on each call, so a posting made from another workstation shows up at the next click;
// empty when the row is gone.
QString cw3::state() const {
    const ado::Rows r = S().MainConn.Select(QStringLiteral("select pbank from Performance where id=?"), {expenseId_});
    return r.rows.empty() ? QString() : r.rows[0][0].toString();
}

QString cw3::titleOf(int id) const {
    const ado::Rows r = S().MainConn.Select(QStringLiteral("select title from Performance where id=?"), {id});
    return r.rows.empty() ? QString() : r.rows[0][0].toString();
}

// "入账路径：" root > year > month > word > node; a part whose row is gone stays empty.
QString cw3::postingPath(int nodeId, int credit) const {
    ado::Connection& conn = S().MainConn;
    // Gives a row's parent id and title. An id of 0 or less, a deleted row or an unknown one gives
    // parent 0, so the lookups further up the chain end without a query.
    auto row = [&](int id) -> std::pair<int, QString> {
        if (id <= 0) return {0, QString()};
        const ado::Rows r = conn.Select(QStringLiteral("select pid, title from Performance where delf=0 and id=?"), {id});
        if (r.rows.empty()) return {0, QString()};
        return {r.rows[0][0].toInt(), r.rows[0][1].toString()};
    };
    // Four lookups climb the tree, each taking the parent id found by the one before. If the month
    // is deleted, its parent is 0 and year and root stay empty as well. The cost or loss word has
    // no row of its own; it comes from the code.
    const auto node = row(nodeId);
    const auto month = row(node.first);
    const auto year = row(month.first);
    const auto root = row(year.first);
    return QStringLiteral("入账路径：") + root.second + QLatin1Char('>') + year.second + QLatin1Char('>') + month.second + QLatin1Char('>') +
           (credit == Cost ? QStringLiteral("成本") : QStringLiteral("损耗")) + QLatin1Char('>') + node.second;
}

void cw3::TreeView1_Click() {
    QTreeWidgetItem* node = TreeView1->currentItem();
    const QString key = ui::nodeKey(node);
    // The key alone tells a branch from other tree nodes, and the word inside it picks the code.
    const bool branch = key.contains(kBranchKey);
    if (state() == kWaiting && branch) {
        if (key.contains(QStringLiteral("成本"))) {
            Label1->setText(QStringLiteral("类型选择正确：您选择类目是  成本"));
            credit_ = Cost;
        }
        if (key.contains(QStringLiteral("损耗"))) {
            Label1->setText(QStringLiteral("类型选择正确：您选择类目是  损耗"));
            credit_ = Loss;
        }
        // A branch hangs under its month, so the nodes offered are the children of that month row
        // with the chosen code.
        const int monthId = nodeId(ui::nodeKey(node->parent()));
        Combo1->clear();
        const ado::Rows rows = S().ServerConn.Select(
            QStringLiteral("select title, id from Performance where ptype=? and pid=? and Credit=? order by addtime, id"), {kLedgerKind, monthId, credit_});
        // Items read title/id, for example "房租/57"; Command1_Click takes the id back out of this
        // text.
        for (const QVariantList& r : rows.rows) Combo1->addItem(r[0].toString() + QLatin1Char('/') + r[1].toString());
        Combo1->setEditText(rows.rows.empty() ? QString() : Combo1->itemText(0));
        Frame1->setEnabled(true);
        return;
    }
    // Reached by a click beside the branches or when the expense is no longer waiting; both ways
    // end with the posting controls disabled.
    if (state() == kPosted) {
        const ado::Rows r = S().MainConn.Select(QStringLiteral("select pid from Performance where id=?"), {expenseId_});
        Combo1->setEditText(r.rows.empty() ? QString() : titleOf(r.rows[0][0].toInt()));
        Label1->setText(QStringLiteral("本交易成功入账！！！"));
    } else {
        Label1->setText(kChooseBranch);
    }
    Frame1->setEnabled(false);
}

void cw3::Command1_Click() {
    const core::Session& s = S();
    // the node id follows the last "/" (a title may hold one itself)
    const QString text = Combo1->currentText();
    // For "A/B/57" the last slash is at 3, so mid(4) gives "57". Without a slash lastIndexOf gives
    // -1 and mid(0) takes the whole text, so a bare id works too.
    const int target = toId(text.mid(text.lastIndexOf(QLatin1Char('/')) + 1));
    // The combo is editable, so the id is checked against the database: it must be a ledger node
    // of the code last chosen in the tree.
    const bool isNode = target > 0 && S().ServerConn.Select(QStringLiteral("select id from Performance where id=? and ptype=? and Credit=?"),
                                                             {target, kLedgerKind, credit_})
                                              .rows.size() == 1;
    if (!isNode || (credit_ != Cost && credit_ != Loss)) {
        msg::info(QStringLiteral("请选择要入账的成本或者损耗类目！"));
        return;
    }
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // only a row still waiting is posted: a second posting changes nothing
    const int posted = S().ServerConn.Execute(
        QStringLiteral("update Performance set Credit=?, pid=?, title10=?, addtime2=?, ptype=?, pbank=? "
                       "where id in (?,0) and ptype=? and pbank=?"),
        {credit_, target, s.UserIdCard, stamp, kLedgerKind, kPosted, expenseId_, kExpenseKind, kWaiting});
    Frame1->setEnabled(false);
    if (posted == 0) {
        // The status is read again here because it is no longer the one shown when the window
        // loaded.
        Label8->setText(QStringLiteral("审批状态：") + state());
        msg::info(QStringLiteral("这笔费用已经入账或者不再等待入账，没有再次入账。"));
        return;
    }
    Label8->setText(QStringLiteral("审批状态：已入账"));
    Label1->setText(postingPath(target, credit_) + QStringLiteral("     入账时间:") + stamp);
    if (ui::formLoaded<cwsjd>()) ui::form<cwsjd>().refreshList();
    msg::info(QStringLiteral("入账成功！"));
}

UI_REGISTER_MODAL_FORM(cw3);

} // namespace ledger

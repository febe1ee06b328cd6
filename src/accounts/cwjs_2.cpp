/*
 * Shows the movements of the money accounts by group and account, totals them, and books deposits
 * and transfers. A click in the tree stores the account's and group's keys in two hidden labels,
 * from which the other handlers look up the titles. Each view builds listQuery_ from the owner,
 * date and scope conditions, sets the caption of cz from the sums, and calls addXX to fill the
 * list. view_ remembers which view is showing, so that a new date condition can be applied by
 * running that view's handler again. Printing uses the same listQuery_ and caption.
 */
#include "accounts/cwjs_2.h"

#include "accounts/accounts_common.h"
#include "core/helpers.h"
#include "core/session.h"
#include "core/sql_bound.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "core/ui/msgbox.h"
#include "core/ui/treekeys.h"
#include "core/ui/watch.h"
#include "ledger/ledger_common.h"
#include "ledger/ledger_print.h"
#include "ledger/money_classes.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace accounts {

namespace {

// Used for the pager and for the row numbers in addXX; both must use the same size or the
// numbering would jump between pages.
constexpr int kPageSize = 18;
const QString kDeposit = QStringLiteral("外部存款");
const QString kTransfer = QStringLiteral("内部转款");
const QString kRefuseAdvance = QStringLiteral("预支款 请从相应入口存入!");

core::Session& S() { return core::session(); }

} // namespace

cwjs_2::cwjs_2() {
    setWindowTitle(QStringLiteral("财务管理"));

    Toolbar1 = ui::make<QToolBar>(this, "Toolbar1");
    da1 = ui::dateEdit(Toolbar1, "da1");
    Label28 = ui::label(Toolbar1, "Label28", QStringLiteral("-"));
    da2 = ui::dateEdit(Toolbar1, "da2");
    asdad = ui::button(Toolbar1, "asdad", QStringLiteral("打印"));
    Command10 = ui::button(Toolbar1, "Command10", QStringLiteral("查询"));
    Command9 = ui::button(Toolbar1, "Command9", QStringLiteral("全部数据"));
    asdad->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    Command10->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    Command9->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    for (QWidget* w : std::initializer_list<QWidget*>{da1, Label28, da2, asdad, Command10, Command9}) Toolbar1->addWidget(w);

    Frame1 = ui::make<QGroupBox>(this, "Frame1", QStringLiteral("管理导航"));
    TreeView1 = ui::treeView(Frame1, "TreeView1");
    auto* fl = new QVBoxLayout(Frame1);
    fl->addWidget(TreeView1);
    Frame1->setFixedWidth(260);

    cz = ui::make<QGroupBox>(this, "cz", QStringLiteral("数据显示区"));
    SSTab1 = ui::make<QTabWidget>(cz, "SSTab1");
    auto* page = new QWidget(SSTab1);
    SSTab1->addTab(page, QStringLiteral("财务数据"));
    ListView1 = ui::reportList(page, "ListView1");
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    Label5 = ui::label(page, "Label5");
    const ui::PageButtons pb = ui::makePageButtons(page, QStringLiteral("Command5"), QStringLiteral("Command6"), QStringLiteral("Command7"),
                                                   QStringLiteral("Command8"));
    Command5 = static_cast<QPushButton*>(pb.first);
    Command6 = static_cast<QPushButton*>(pb.previous);
    Command7 = static_cast<QPushButton*>(pb.next);
    Command8 = static_cast<QPushButton*>(pb.last);
    Text4 = ui::lineEdit(page, "Text4");
    Text4->setReadOnly(true);
    Text4->setPlaceholderText(QStringLiteral("账户备注"));
    // The two hidden labels are state, not display: id_key holds the key of the chosen account and
    // pid_key that of its group. "0" stands for nothing chosen.
    id_key = ui::label(page, "id_key", QStringLiteral("0"));
    pid_key = ui::label(page, "pid_key", QStringLiteral("0"));
    id_key->hide();
    pid_key->hide();

    cz2 = ui::make<QGroupBox>(page, "cz2", QStringLiteral("存款操作"));
    auto* lblSource = ui::label(cz2, "lblSource", QStringLiteral("存款来源："));
    // Editable, so the text can be something other than the two entries; Command2_Click checks it
    // before booking.
    Combo1 = ui::editableCombo(cz2, "Combo1", {kDeposit, kTransfer});
    do1 = ui::combo(cz2, "do1");
    do2 = ui::combo(cz2, "do2");
    do1->setMinimumWidth(120);
    do2->setMinimumWidth(120);
    auto* lblName = ui::label(cz2, "lblName", QStringLiteral("名称："));
    Text1 = ui::lineEdit(cz2, "Text1");
    auto* lblAmount = ui::label(cz2, "lblAmount", QStringLiteral("本次操作金额："));
    Text2 = ui::lineEdit(cz2, "Text2");
    Command2 = ui::button(cz2, "Command2", QStringLiteral("存入"));
    Command1 = ui::button(cz2, "Command1", QStringLiteral("支出"));
    Command3 = ui::button(cz2, "Command3", QStringLiteral("存入"));
    Command4 = ui::button(cz2, "Command4", QStringLiteral("损耗"));
    auto* g = new QGridLayout(cz2);
    g->addWidget(lblSource, 0, 0);
    g->addWidget(Combo1, 0, 1);
    g->addWidget(do1, 0, 2);
    g->addWidget(do2, 0, 3);
    g->addWidget(lblName, 1, 0);
    g->addWidget(Text1, 1, 1);
    g->addWidget(lblAmount, 1, 2);
    g->addWidget(Text2, 1, 3);
    g->addWidget(Command2, 1, 4);
    auto* views = new QHBoxLayout;
    views->addWidget(ui::label(cz2, "lblViews", QStringLiteral("查看：")));
    views->addWidget(Command1);
    views->addWidget(Command3);
    views->addWidget(Command4);
    views->addStretch(1);
    g->addLayout(views, 2, 0, 1, 5);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);

    auto* paging = new QHBoxLayout;
    paging->addWidget(Label5, 1);
    for (QPushButton* b : {Command5, Command6, Command7, Command8}) paging->addWidget(b);
    auto* bottom = new QHBoxLayout;
    auto* note = new QVBoxLayout;
    note->addWidget(ui::label(page, "lblNote", QStringLiteral("账户备注：")));
    note->addWidget(Text4);
    note->addStretch(1);
    bottom->addLayout(note, 1);
    bottom->addWidget(cz2, 2);
    auto* pl = new QVBoxLayout(page);
    pl->addWidget(ListView1, 1);
    pl->addLayout(paging);
    pl->addLayout(bottom);
    pl->addWidget(id_key);
    pl->addWidget(pid_key);
    auto* cl = new QVBoxLayout(cz);
    cl->addWidget(SSTab1);

    auto* body = new QHBoxLayout;
    body->addWidget(Frame1);
    body->addWidget(cz, 1);
    auto* main = new QVBoxLayout(this);
    main->addWidget(Toolbar1);
    main->addLayout(body, 1);
    resize(1180, 660);

    list_ = new ui::PagedList(ListView1, this);
    list_->pager.PageSize = kPageSize;
    list_->setButtons(pb);
    // The refill reads listQuery_ at the moment it runs, so paging follows whichever view set the
    // query last.
    list_->setRefill([this] { addXX(); });

    ui::on(TreeView1, &QTreeWidget::itemClicked, this, &cwjs_2::TreeView1_Click);
    ui::on(ListView1, &QTreeWidget::itemClicked, this, &cwjs_2::ListView1_Click);
    ui::on(Command2, &QPushButton::clicked, this, &cwjs_2::Command2_Click);
    // Enter in the amount box books at once, through the same checks as the button.
    ui::on(Text2, &QLineEdit::returnPressed, this, &cwjs_2::Command2_Click);
    ui::on(Command1, &QPushButton::clicked, this, &cwjs_2::Command1_Click);
    ui::on(Command3, &QPushButton::clicked, this, &cwjs_2::Command3_Click);
    ui::on(Command4, &QPushButton::clicked, this, &cwjs_2::Command4_Click);
    ui::on(Command10, &QPushButton::clicked, this, &cwjs_2::Command10_Click);
    ui::on(Command9, &QPushButton::clicked, this, &cwjs_2::Command9_Click);
    ui::on(asdad, &QPushButton::clicked, this, &cwjs_2::asdad_Click);
    ui::on(Combo1, &QComboBox::activated, this, &cwjs_2::Combo1_Click);
    // a kind typed in full acts as the kind picked: the source pickers follow it
    ui::on(Combo1, &QComboBox::editTextChanged, this, &cwjs_2::Combo1_Click);
    // activated comes only from a user's pick. Code that changes do1 itself has to call do1_Click
    // to keep do2 in step.
    ui::on(do1, &QComboBox::activated, this, &cwjs_2::do1_Click);
}

void cwjs_2::Form_Load() {
    list_->pager.pageno = 1;
    // An empty condition means all dates. The two date boxes show today but take effect only when
    // Command10 is clicked.
    dateCondition_ = ado::Bound();
    da1->setDate(QDate::currentDate());
    da2->setDate(QDate::currentDate());
    view_ = 0;
    writeStatus();
    ui::letEvents();
    ui::setupReportList(ListView1, {{QStringLiteral("序号"), 800},
                                    {QStringLiteral("时间"), 2300},
                                    {QStringLiteral("名称"), 2300},
                                    {QStringLiteral("金额"), 1000},
                                    {QStringLiteral("类别"), 1000},
                                    {QStringLiteral("付款方式"), 2000},
                                    {QStringLiteral("操作员"), 1000},
                                    {QStringLiteral("id"), 0}});
    ListView1->headerItem()->setIcon(0, style()->standardIcon(QStyle::SP_FileDialogListView));
    // room for the row's check mark and picture beside its number
    ListView1->setColumnWidth(0, ListView1->columnWidth(0) + 40);
    // Booking needs a target account, so the box stays disabled until an account node is clicked.
    cz2->setEnabled(false);
    do1->hide();
    do2->hide();
    Combo1->setCurrentText(kDeposit);
    tree();
    const ado::Bound where = movementWhere(dateCondition_, rootScope());
    listQuery_ = movementList(where);
    const Sums s = sums(S().MainConn, where);
    // Over all groups, ordinary and advance money are added together. With 500 paid in, 100
    // advance in, 200 cost, 50 advance out and 10 loss, the caption shows 600 in, 250 out, 10 loss
    // and a balance of 340.
    cz->setTitle(totalsCaption(QStringLiteral("数据显示总计: 存入:"), s.paidIn + s.advanceIn, s.cost + s.advanceOut, s.loss));
    addXX();
    id_key->setText(QStringLiteral("0"));
    // Oldest group first, and the account box is filled along with it.
    fillSources(false);
}

// ---- tree and totals ----

void cwjs_2::tree() {
    // Builds root, groups and accounts from the class rows, newest first. The node keys carry the
    // id_key behind a prefix, which is how TreeView1_Click tells the levels apart and gets the key
    // back.
    TreeView1->clear();
    ado::Connection& conn = S().MainConn;
    QTreeWidgetItem* root = ui::addNode(TreeView1, nullptr, kRootKey, QStringLiteral("财产管理"));
    root->setExpanded(true);
    // The keys already placed in the tree; a row whose key is present is skipped, so the first one
    // read, the newest, wins.
    QSet<QString> keys{kRootKey};
    const ado::Rows groups = ado::select(conn, ado::Bound(QStringLiteral("select id_key, title, bz from Performance where ptype=?"), {ledger::kBigClassKind}) +
                                                   classOwnerCondition(true) + QStringLiteral(" order by addtime desc, id desc"));
    for (const QVariantList& g : groups.rows) {
        const QString key = kGroupKey + g[0].toString();
        if (keys.contains(key)) continue;   // a second group of one name would list the same accounts again
        keys.insert(key);
        QTreeWidgetItem* groupNode = ui::addNode(TreeView1, root, key, classText(g[1].toString(), g[2].toString()));
        // Accounts are matched by the group's title. Two groups with different keys but the same
        // title would both find the same accounts, and the check on akey leaves those under the
        // first group only.
        const ado::Rows accounts =
            ado::select(conn, ado::Bound(QStringLiteral("select id_key, title, bz from Performance where ptype=? and title8=?"), {ledger::kSmallClassKind, g[1]}) +
                                  classOwnerCondition(false) + QStringLiteral(" order by addtime desc, id desc"));
        for (const QVariantList& a : accounts.rows) {
            const QString akey = kAccountKey + a[0].toString();
            if (keys.contains(akey)) continue;
            keys.insert(akey);
            ui::addNode(TreeView1, groupNode, akey, classText(a[1].toString(), a[2].toString()));
        }
        groupNode->setExpanded(true);
    }
}

// The title is looked up by key on each call, so it follows a rename made since the tree was
// built. It is empty when no row has that key.
QString cwjs_2::groupName() { return titleOf(S().MainConn, pid_key->text()); }
QString cwjs_2::accountName() { return titleOf(S().MainConn, id_key->text()); }

// Runs for a click and also from rerun when view_ is 1, so it works from the tree's current node
// and applies the date condition in force. Each branch sets the query before addXX, which reads
// it.
void cwjs_2::TreeView1_Click() {
    view_ = 1;
    QTreeWidgetItem* node = TreeView1->currentItem();
    if (!node) return;
    const QString key = ui::nodeKey(node);
    ado::Connection& conn = S().MainConn;
    if (key.startsWith(kAccountKey)) {
        cz2->setEnabled(true);
        id_key->setText(key.mid(kAccountKey.size()));
        // An account node is added under a group node only, so the parent's key carries the group
        // prefix that is cut off here.
        pid_key->setText(ui::nodeKey(node->parent()).mid(kGroupKey.size()));
        const QString group = groupName();
        const QString account = accountName();
        const ado::Bound scope = accountScope(group, account);
        // The sums cover the account's whole scope; the advance branch below narrows only the
        // list.
        const Sums s = sums(conn, movementWhere(dateCondition_, scope));
        const QString head = QLatin1Char('[') + account + QStringLiteral("]总计: 存入:");
        // An advance account is measured by advances in and out alone. Its list keeps just the
        // rows with those two title8 values, and nullopt leaves the loss out of both the caption
        // and the balance.
        if (isAdvanceAccount(account)) {
            listQuery_ = movementList(movementWhere(dateCondition_, scope + QStringLiteral(" and title8 in (") + sql::values({kAdvanceOut, kAdvanceIn}) +
                                                                      QStringLiteral(")")));
            cz->setTitle(totalsCaption(head, s.advanceIn, s.advanceOut, std::nullopt));
        } else {
            listQuery_ = movementList(movementWhere(dateCondition_, scope));
            // For example, 500 paid in, 200 cost and 10 loss give a balance of 290.
            cz->setTitle(totalsCaption(head, s.paidIn, s.cost, s.loss));
        }
        addXX();
        // The account's remark is the pcontent of the first live row with this key, lowest id
        // first.
        Text4->setText(conn.Scalar(QStringLiteral("select top 1 pcontent from Performance where delf=0 and id_key=? order by id"), {id_key->text()})
                           .toString());
        return;
    }
    // Groups and the root are no booking targets, so the deposit box is closed before either is
    // shown.
    cz2->setEnabled(false);
    if (key.startsWith(kGroupKey)) {
        const QString group = titleOf(conn, key.mid(kGroupKey.size()));
        const ado::Bound where = movementWhere(dateCondition_, groupScope(group));
        listQuery_ = movementList(where);
        addXX();
        const Sums s = sums(conn, where);
        if (isAdvanceGroup(group))
            cz->setTitle(totalsCaption(QLatin1Char('[') + accountName() + QStringLiteral("]总计: 存入:"), s.advanceIn, s.advanceOut, std::nullopt));
        else
            cz->setTitle(totalsCaption(QStringLiteral("数据显示总计: 存入:"), s.paidIn, s.cost, s.loss));
    } else if (key == kRootKey) {
        const ado::Bound where = movementWhere(dateCondition_, rootScope());
        listQuery_ = movementList(where);
        const Sums s = sums(conn, where);
        cz->setTitle(totalsCaption(QLatin1Char('[') + accountName() + QStringLiteral("]显示总计: 存入:"), s.paidIn + s.advanceIn,
                                   s.cost + s.advanceOut, s.loss));
        addXX();
        id_key->setText(QStringLiteral("0"));
    }
}

// ---- the list ----

int cwjs_2::addXX() {
    // Fills one page from listQuery_ and returns the record count held by the pager. It builds no
    // conditions itself, so a caller that changes the scope or dates must set listQuery_ first.
    ListView1->clear();
    ado::Recordset rs(listQuery_, S().ServerConn);
    ui::Pager& p = list_->pager;
    // Both flags together mean an empty recordset. The pager is zeroed by hand because fill, which
    // would handle the page, is not called in this case.
    if (rs.eof() && rs.bof()) {
        p.pageno = 0;
        p.pageCount = 0;
        p.recordCount = 0;
    } else {
        const QIcon icon = style()->standardIcon(QStyle::SP_FileIcon);
        int position = 0;
        // The column positions are looked up once rather than again for each row.
        const int fTime = rs.fieldIndex(QStringLiteral("addtime")), fName = rs.fieldIndex(QStringLiteral("pname")),
                  fMoney = rs.fieldIndex(QStringLiteral("money")), fLj = rs.fieldIndex(QStringLiteral("lj")),
                  fPath = rs.fieldIndex(QStringLiteral("title8")), fUser = rs.fieldIndex(QStringLiteral("userid")),
                  fId = rs.fieldIndex(QStringLiteral("id"));
        list_->fill(rs, [&](ado::Recordset& r, QTreeWidgetItem* item) {
            ++position;
            const QString pname = r[fName].toString();
            // Numbers run on across pages: the first row of page 3 gets 1 + 2 * 18 = 37.
            item->setText(0, QString::number(position + (p.pageno - 1) * kPageSize));
            item->setText(1, ledger::timeText(r[fTime].Value()));
            item->setText(2, pname);
            // Costs are stored as positive amounts and shown negated, so 50 appears as -50.
            // Deposits and transfers are recognised by the mark in pname and keep their stored
            // sign.
            item->setText(3, signedAmount(pname, r[fMoney].Value()).toPlain());
            item->setText(4, r[fLj].toString());
            item->setText(5, r[fPath].toString());
            item->setText(6, r[fUser].toString());
            // The row's id travels in the last column, which is set up with width 0.
            item->setText(7, r[fId].toString());
            item->setIcon(0, icon);
            item->setCheckState(0, Qt::Unchecked);
        });
    }
    Label5->setText(p.footer());
    return p.recordCount;
}

// Makes the check marks act as a single choice: all are cleared, then the current row alone is
// checked.
void cwjs_2::ListView1_Click() {
    if (ListView1->topLevelItemCount() == 0) return;
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i) ListView1->topLevelItem(i)->setCheckState(0, Qt::Unchecked);
    if (QTreeWidgetItem* it = ListView1->currentItem()) it->setCheckState(0, Qt::Checked);
}

// ---- deposits and transfers ----

void cwjs_2::fillSources(bool newestFirst) {
    do1->clear();
    do1->addItems(groupTitles(S().MainConn, newestFirst ? Order::Newest : Order::Oldest));
    // Setting the index in code does not emit activated, so the oldest-first fill calls do1_Click
    // itself to load the accounts.
    if (do1->count() > 0) do1->setCurrentIndex(0);
    if (!newestFirst) do1_Click();
}

// The source boxes matter for transfers only. The text must match in full, so they appear while
// typing only once the whole word is there.
void cwjs_2::Combo1_Click() {
    const bool transfer = Combo1->currentText() == kTransfer;
    do1->setVisible(transfer);
    do2->setVisible(transfer);
}

// The old accounts are cleared first, so none from another group can stay selectable. The wallet
// is its own single account and needs no query.
void cwjs_2::do1_Click() {
    do2->clear();
    if (do1->currentText() == ledger::kWallet) {
        do2->addItem(ledger::kWallet);
        return;
    }
    do2->addItems(accountTitles(S().MainConn, do1->currentText(), Order::Oldest));
    if (do2->count() > 0) do2->setCurrentIndex(0);
}

// Books a deposit as one row or a transfer as two. The input checks come before the first insert,
// so a refused entry leaves the database as it was.
void cwjs_2::Command2_Click() {
    core::Session& s = S();
    const QString amountText = Text2->text();
    if (amountText.isEmpty()) {
        msg::info(QStringLiteral("金额不能为空！"));
        return;
    }
    // the amount is parsed before anything is written and reaches SQL as that number
    const std::optional<core::Amount> amount = core::Amount::parse(amountText);
    if (!amount) {
        msg::warn(QStringLiteral("金额必须是数字！"));
        return;
    }
    if (amount->isZero()) {
        msg::info(QStringLiteral("金额不能为0！"));
        return;
    }
    const QString kind = Combo1->currentText();
    // The kind becomes part of pname, and signedAmount later reads the sign rule from that mark,
    // so free text is not accepted here.
    if (kind != kDeposit && kind != kTransfer) {
        msg::warn(QStringLiteral("存款来源只能是“外部存款”或“内部转款”，请从列表中选择！"));
        return;
    }
    // a transfer takes its money from a chosen account, never from an empty one
    if (kind == kTransfer && (do1->currentText().isEmpty() || do2->currentText().isEmpty())) {
        msg::warn(QStringLiteral("请选择转出的账户分类和账户！"));
        return;
    }
    // Set for the time of the booking and put back to 1 at the end. When the booking stops at the
    // refusal below, 5 remains, and a later date query goes to bookingViewAgain.
    view_ = 5;
    const QString group = groupName();
    const QString account = accountName();
    const QString key = core::NewRecordKey();
    // Advance money is counted by its title8 value, while the rows written here put a path in
    // title8 and would not enter the advance sums.
    if (isAdvanceAccount(account)) {
        msg::info(kRefuseAdvance);
        return;
    }
    const QString name = Text1->text().trimmed();
    ado::Connection& conn = s.MainConn;
    // The ten columns must stay in the order in which the row lambda binds its values.
    const QString insert = QStringLiteral("insert into Performance (bigclass,smallclass,id_key,pname,money,zhangtao,title,userid,title8,ptype)"
                                          " values (?,?,?,?,?,?,?,?,?,?)");
    // Writes one movement; both rows of a transfer share the same id_key. Each row is titled
    // "存入款", the outgoing one too, so its negative amount lowers the paid-in sum of the source
    // account. title8 is the path "group/account", the form that a class rename looks for.
    auto row = [&](const QString& big, const QString& small, const QString& pname, core::Amount m) {
        conn.Execute(insert, {big, small, key, pname, m.toSql(), s.CurrentAccountSet, kPaidIn, s.CurrentUserId,
                              QString(big + QLatin1Char('/') + small), kMovementKind});
    };
    if (kind == kDeposit) {
        // The leading "{外部存款}" is what makes signedAmount show the amount as stored.
        row(group, account, QStringLiteral("{") + kDeposit + QStringLiteral("}") + name, *amount);
    } else {
        // both rows of a transfer or neither: no money is made or lost
        const QString fromGroup = do1->currentText();
        const QString fromAccount = do2->currentText();
        ado::Transaction t(conn);
        // Moving 100 from A/x to B/y writes +100 for B/y here and -100 for A/x below. Both names
        // begin with "{内部转款", so the list shows both amounts with their stored signs.
        row(group, account, QLatin1Char('{') + kind + QStringLiteral(":转入 <-") + fromGroup + QLatin1Char('/') + fromAccount + QLatin1Char('}') + name,
            *amount);
        row(fromGroup, fromAccount, QStringLiteral("{内部转款:转出->") + group + QLatin1Char('/') + account + QStringLiteral("}：") + name, -*amount);
        t.commit();
    }
    // Read after the inserts, so the caption includes the new movement if it lies within the date
    // condition.
    const Sums sm = sums(conn, movementWhere(dateCondition_, accountScope(group, account)));
    cz->setTitle(totalsCaption(QLatin1Char('[') + account + QStringLiteral("]显示总计: 存入:"), sm.paidIn, sm.cost, sm.loss));
    // listQuery_ is unchanged; running it again is enough to bring in a new row that falls within
    // it.
    addXX();
    Text1->clear();
    Text2->clear();
    // Back to the account view, so a following date query repeats the tree click for the selected
    // account.
    view_ = 1;
    msg::info(QStringLiteral("ok"));
}

// ---- views and date queries ----

void cwjs_2::Command1_Click() { costView(2, 21, QStringLiteral("支出"), &Sums::cost); }
// Losses are the rows with Credit 22, costs those with 21. The member pointer picks the matching
// sum for the caption.
void cwjs_2::Command4_Click() { costView(3, 22, QStringLiteral("损耗"), &Sums::loss); }

// Views 2 and 3: the account's costs or losses (a missing title counts as not
// paid in) and their total.
void cwjs_2::costView(int view, int credit, const QString& word, core::Amount Sums::*total) {
    view_ = view;
    const QString group = groupName();
    const QString account = accountName();
    const ado::Bound scope = accountScope(group, account);
    // In SQL a null compared with <> is not true, so without isnull the rows lacking a title would
    // drop out of the list while the sum still counted them.
    listQuery_ = movementList(movementWhere(dateCondition_, scope + QStringLiteral(" and isnull(title,'')<>") + sql::value(kPaidIn) +
                                                                 QStringLiteral(" and Credit=") + sql::value(credit)));
    addXX();
    // The sums run over the whole account scope, because sums applies the title and Credit tests
    // for each total itself.
    const Sums s = sums(S().MainConn, movementWhere(dateCondition_, scope));
    cz->setTitle(QLatin1Char('[') + account + QStringLiteral("]显示:") + word + QStringLiteral("费用总计为") + money(s.*total) + QStringLiteral("元"));
}

// Lists only the money paid in, yet totals the whole account, so the caption still gives expenses
// and balance beside a list without them.
void cwjs_2::Command3_Click() {
    view_ = 4;
    const QString group = groupName();
    const QString account = accountName();
    const ado::Bound scope = accountScope(group, account);
    const Sums s = sums(S().MainConn, movementWhere(dateCondition_, scope));
    const QString head = QLatin1Char('[') + account + QStringLiteral("]显示总计: 存入:");
    // Advance deposits are marked in title8, ordinary ones in title, so each kind needs its own
    // filter.
    if (isAdvanceAccount(account)) {
        listQuery_ = movementList(movementWhere(dateCondition_, scope + QStringLiteral(" and title8=") + sql::value(kAdvanceIn)));
        cz->setTitle(totalsCaption(head, s.advanceIn, s.advanceOut, std::nullopt));
    } else {
        listQuery_ = movementList(movementWhere(dateCondition_, scope + QStringLiteral(" and title=") + sql::value(kPaidIn)));
        cz->setTitle(totalsCaption(head, s.paidIn, s.cost, s.loss));
    }
    addXX();
}

// Sets the date condition for all views, not just the one showing. From the 5th to the 7th becomes
// addtime on or after the 5th and before the 8th, which keeps the whole of the 7th whatever the
// time of day.
void cwjs_2::Command10_Click() {
    const QDate from = da1->date();
    const QString dayFormat = QStringLiteral("yyyy-MM-dd");
    dateCondition_ = QStringLiteral(" and addtime>=") + sql::value(from.toString(dayFormat));
    // from today on there is no upper bound; else both days count whole
    if (from != QDate::currentDate()) dateCondition_ += QStringLiteral(" and addtime<") + sql::value(da2->date().addDays(1).toString(dayFormat));
    // The condition is built into listQuery_ when a view makes it, so the view has to be run again
    // for the new dates to count.
    rerun(false);
}

// Drops the date limits but keeps the view. The true flag matters only for view 5, where it
// decides what the amount box shows.
void cwjs_2::Command9_Click() {
    dateCondition_ = ado::Bound();
    rerun(true);
}

// Maps view_ to its handler: 0 all accounts, 1 tree selection, 2 costs, 3 losses, 4 deposits, 5 a
// booking that did not finish. The handlers take the account from the hidden labels or the tree,
// so the selection is kept.
void cwjs_2::rerun(bool allData) {
    switch (view_) {
    case 0: allAccountsView(); break;
    case 1: TreeView1_Click(); break;
    case 2: Command1_Click(); break;
    case 3: Command4_Click(); break;
    case 4: Command3_Click(); break;
    case 5: bookingViewAgain(allData); break;
    default: break;
    }
}

// The same query and totals as at load, with the current date condition. Ordinary and advance
// money are summed together because the root scope spans both kinds of group.
void cwjs_2::allAccountsView() {
    const ado::Bound where = movementWhere(dateCondition_, rootScope());
    listQuery_ = movementList(where);
    const Sums s = sums(S().MainConn, where);
    cz->setTitle(totalsCaption(QStringLiteral("数据显示总计: 存入:"), s.paidIn + s.advanceIn, s.cost + s.advanceOut, s.loss));
    addXX();
    id_key->setText(QStringLiteral("0"));
    fillSources(true);
}

// Runs while view_ is still 5. For an advance account it repeats the refusal and leaves list,
// caption and input boxes alone.
void cwjs_2::bookingViewAgain(bool allData) {
    if (isAdvanceAccount(accountName())) {
        msg::info(kRefuseAdvance);
        return;
    }
    const Sums s = sums(S().MainConn, movementWhere(dateCondition_, ado::Bound()));
    cz->setTitle(totalsCaption(QStringLiteral("数据显示总计: 存入:"), s.paidIn, s.cost, s.loss));
    addXX();
    Text1->clear();
    // A "0" left in the amount box cannot be booked by accident, since Command2_Click refuses a
    // zero amount.
    if (allData) Text2->setText(QStringLiteral("0"));
    else Text2->clear();
}

// ---- printing ----

void cwjs_2::asdad_Click() {
    // Opens the list's query anew and without the pager, so the recordset is not limited to the
    // page on screen.
    ado::Recordset rs(listQuery_, S().MainConn);
    const QString key = ui::nodeKey(TreeView1->currentItem());
    // The general name stays for view 0 even if a tree node is current, because that view covers
    // all groups. Otherwise a group node gives its own title and an account node the title behind
    // id_key.
    QString name = QStringLiteral("全部财务");
    if (view_ != 0 && key.startsWith(kGroupKey)) name = titleOf(S().MainConn, key.mid(kGroupKey.size()));
    else if (view_ != 0 && key.startsWith(kAccountKey)) name = accountName();
    // The caption of cz is included, so the printed heading carries the totals of the view as last
    // shown.
    const QString title = QLatin1Char('[') + name + QStringLiteral("] 事项共 ") + QString::number(rowCount()) + QStringLiteral("条   ") + cz->title() +
                          QLatin1Char(' ') + QStringLiteral("打印时间：") +
                          QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // Headings and field names are paired by position: "id" stands under "序号", "title8" under
    // "付款方式". A column added to one list needs its partner in the other.
    ledger::printRows(rs, title,
                      {QStringLiteral("序号"), QStringLiteral("时间"), QStringLiteral("名称"), QStringLiteral("金额"), QStringLiteral("类别"),
                       QStringLiteral("付款方式"), QStringLiteral("操作员")},
                      {QStringLiteral("id"), QStringLiteral("addtime"), QStringLiteral("pname"), QStringLiteral("money"), QStringLiteral("lj"),
                       QStringLiteral("title8"), QStringLiteral("userid")},
                      {}, QStringLiteral("Text3"));
}

UI_REGISTER_MODAL_FORM(cwjs_2);

} // namespace accounts

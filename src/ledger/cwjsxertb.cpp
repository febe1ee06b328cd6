/*
 * Keeps the entries of one ledger node: adding, editing, deleting, listing with totals and
 * printing, plus opening a report page in the browser. Loading takes the node and its code from
 * the session, and the code then decides which categories are offered, whether payment fields are
 * visible and which totals the title shows. Edit and delete get their row from chosenEntry, which
 * relies on the ticks that a click in the list sets. After a change addXX reloads the page and the
 * totals, and sx brings the list in the ledger window up to date.
 */
#include "ledger/cwjsxertb.h"

#include "core/amount.h"
#include "core/page_urls.h"
#include "core/rows.h"
#include "core/session.h"
#include "core/sql_bound.h"
#include "core/ui/calls.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "core/ui/msgbox.h"
#include "core/ui/pagedlist.h"
#include "ledger/cg_wg_cw.h"
#include "ledger/ledger_common.h"
#include "ledger/ledger_print.h"
#include "ledger/money_classes.h"
#include "platform/browser/browser.h"
#include "platform/browser/address.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace ledger {

namespace {
constexpr int kPageSize = 22;
core::Session& S() { return core::session(); }
const QString kNotNumber = QStringLiteral("金额必须是数字！");
const QString kPayEmpty = QStringLiteral("付款类型不能为空！请先补充分类");
} // namespace

cwjsxertb::cwjsxertb() {
    setWindowTitle(QStringLiteral("结算清单表"));
    resize(1100, 660);

    Frame1 = ui::make<QGroupBox>(this, "Frame1", QStringLiteral("结算清单表"));
    Label1 = ui::label(Frame1, "Label1", QStringLiteral("分类："));
    Combo1 = ui::editableCombo(Frame1, "Combo1");
    Label2 = ui::label(Frame1, "Label2", QStringLiteral("名称:"));
    Text1 = ui::lineEdit(Frame1, "Text1");
    Label3 = ui::label(Frame1, "Label3", QStringLiteral("金额："));
    Text2 = ui::lineEdit(Frame1, "Text2");
    Label4 = ui::label(Frame1, "Label4", QStringLiteral("支付："));
    do1 = ui::editableCombo(Frame1, "do1");
    do2 = ui::editableCombo(Frame1, "do2");
    Label6 = ui::label(Frame1, "Label6", QStringLiteral("时间："));
    DTPicker1 = ui::dateEdit(Frame1, "DTPicker1");
    // A flat button instead of a label, so that a click on the caption can open the address held
    // in Text3.
    Label8 = ui::button(Frame1, "Label8", QStringLiteral("备注："));
    Label8->setFlat(true);
    Label8->setCursor(Qt::PointingHandCursor);
    Text3 = ui::lineEdit(Frame1, "Text3");
    Check1 = ui::check(Frame1, "Check1", QStringLiteral("增加确认？"));
    Command1 = ui::button(Frame1, "Command1", QStringLiteral("提交"));
    Command4 = ui::button(Frame1, "Command4", QStringLiteral("编辑保存"));
    Command2 = ui::button(Frame1, "Command2", QStringLiteral("删除"));
    Command6 = ui::button(Frame1, "Command6", QStringLiteral("新增"));
    auto* g = new QGridLayout(Frame1);
    g->addWidget(Label1, 0, 0);
    g->addWidget(Combo1, 0, 1);
    g->addWidget(Label2, 0, 2);
    g->addWidget(Text1, 0, 3, 1, 2);
    g->addWidget(Label3, 1, 0);
    g->addWidget(Text2, 1, 1);
    g->addWidget(Label4, 1, 2);
    g->addWidget(do1, 1, 3);
    g->addWidget(do2, 1, 4);
    g->addWidget(Label6, 2, 0);
    g->addWidget(DTPicker1, 2, 1);
    g->addWidget(Label8, 2, 2);
    g->addWidget(Text3, 2, 3, 1, 2);
    auto* buttons = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{Check1, Command1, Command4, Command2, Command6}) buttons->addWidget(w);
    buttons->addStretch(1);
    g->addLayout(buttons, 3, 0, 1, 5);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    g->setColumnStretch(4, 1);

    Label7 = ui::label(this, "Label7");
    Label7->setMinimumHeight(Label7->fontMetrics().height());
    ListView1 = ui::reportList(this, "ListView1");
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->setAllColumnsShowFocus(true);

    da1 = ui::dateEdit(this, "da1");
    Label28 = ui::label(this, "Label28", QStringLiteral("-"));
    Label28->setMinimumWidth(10);
    da2 = ui::dateEdit(this, "da2");
    Command8 = ui::button(this, "Command8", QStringLiteral("查询"));
    Command9 = ui::button(this, "Command9", QStringLiteral("全部数据"));
    Command7 = ui::button(this, "Command7", QStringLiteral("打印"));
    Command10 = ui::button(this, "Command10", QStringLiteral("首页"));
    Command11 = ui::button(this, "Command11", QStringLiteral("上一页"));
    Command12 = ui::button(this, "Command12", QStringLiteral("下一页"));
    Command13 = ui::button(this, "Command13", QStringLiteral("末页"));
    Label5 = ui::label(this, "Label5");
    auto* query = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{da1, Label28, da2, Command8, Command9, Command7, Command10, Command11, Command12,
                                                      Command13, Label5})
        query->addWidget(w);
    query->addStretch(1);

    Frame2 = ui::make<QGroupBox>(this, "Frame2", QStringLiteral("生成html"));
    Combo2 = ui::editableCombo(Frame2, "Combo2", {QStringLiteral("本月份"), QStringLiteral("本月度")});
    Combo3 = ui::editableCombo(Frame2, "Combo3", {QStringLiteral("预支款支付"), QStringLiteral("其他支付"), QStringLiteral("全部")});
    // This starting text is not among the items; Command5_Click treats it like the first one.
    Combo3->setEditText(QStringLiteral("使用预支款支付"));
    Combo3->setMinimumContentsLength(8);
    Command5 = ui::button(Frame2, "Command5", QStringLiteral("生成"));
    auto* f2 = new QHBoxLayout(Frame2);
    f2->addWidget(Combo2);
    f2->addWidget(Combo3);
    f2->addWidget(Command5);
    f2->addStretch(1);

    auto* main = new QVBoxLayout(this);
    main->addWidget(Frame1);
    main->addWidget(Label7);
    main->addWidget(ListView1, 1);
    main->addLayout(query);
    main->addWidget(Frame2);

    ui::on(Command1, &QPushButton::clicked, this, &cwjsxertb::Command1_Click);
    // Enter in the amount field submits too. Command1_Click puts the focus back there afterwards,
    // so several amounts can be entered in a row.
    ui::on(Text2, &QLineEdit::returnPressed, this, &cwjsxertb::Command1_Click);
    ui::on(Command4, &QPushButton::clicked, this, &cwjsxertb::Command4_Click);
    ui::on(Command2, &QPushButton::clicked, this, &cwjsxertb::Command2_Click);
    ui::on(Command6, &QPushButton::clicked, this, &cwjsxertb::Command6_Click);
    ui::on(ListView1, &QTreeWidget::itemClicked, this, &cwjsxertb::ListView1_Click);
    ui::on(Label8, &QPushButton::clicked, this, &cwjsxertb::Label8_Click);
    // activated is sent for a choice made by the user, not for setEditText. Code that sets do1
    // therefore leaves do2 alone, and Form_Load has to call do1_Click itself.
    ui::on(do1, qOverload<int>(&QComboBox::activated), this, &cwjsxertb::do1_Click);
    ui::on(Command8, &QPushButton::clicked, this, &cwjsxertb::Command8_Click);
    ui::on(Command9, &QPushButton::clicked, this, &cwjsxertb::Command9_Click);
    ui::on(Command7, &QPushButton::clicked, this, &cwjsxertb::Command7_Click);
    ui::on(Command5, &QPushButton::clicked, this, &cwjsxertb::Command5_Click);
    pages = ledgerPages(ListView1, kPageSize, {Command10, Command11, Command12, Command13}, Label5, [this] { addXX(); });
}

void cwjsxertb::Form_Load() {
    const core::Session& s = S();
    // Copied once, so the list and new entries stay with this node while the window is open.
    nodeId_ = toId(s.LedgerRecordId);
    // toInt gives 0 for text that is not a number.
    code_ = s.LedgerCreditKind.trimmed().toInt();
    const ado::Rows node = S().ServerConn.Select(QStringLiteral("select title from Performance where id=?"), {nodeId_});
    Label7->setText(node.rows.empty() ? QString() : node.rows[0][0].toString());
    pages->pager.pageno = 1;
    DTPicker1->setDate(QDate::currentDate());
    da1->setDate(QDate::currentDate());
    da2->setDate(QDate::currentDate());
    queryMode = 0;
    Text3->setText(QStringLiteral("http://"));
    Check1->setChecked(true);
    // An advance is paid in, not out of an account, so its payment fields are hidden. They are
    // still filled below, because saving refuses an empty do2 before it puts in the fixed advance
    // values.
    const bool pays = code_ != Advance;
    Label4->setVisible(pays);
    do1->setVisible(pays);
    do2->setVisible(pays);

    Combo1->clear();
    Combo1->setEditText(QStringLiteral("其他"));
    // Text and parameters grow together: each branch must append its values in the order of its
    // question marks, after the kind that is already in the list.
    QString q = QStringLiteral("select pname from Performance where ptype=? and isnull(title,'')<>'无数据' and ");
    QVariantList params{kCategoryKind};
    if (code_ == Sales) {
        // The sales ledger offers only categories with "销售额" in the name; the other branch leaves
        // exactly those out and adds the shared "其他支出".
        q += QStringLiteral("pname like ? and (zhangtao=? or title=?)");
        params << QStringLiteral("%销售额%") << s.CurrentAccountSet << s.UserIdCard;
    } else {
        // isnull matters here: a NULL name would make "not like" unknown, and the row would be
        // dropped.
        q += QStringLiteral("isnull(pname,'') not like ? and (zhangtao=? or title=? or pname=?)");
        params << QStringLiteral("%销售额%") << s.CurrentAccountSet << s.UserIdCard << QStringLiteral("其他支出");
    }
    q += QStringLiteral(" order by strdate desc, id desc");
    // Advances have a single fixed category, so the query built above is not run for them.
    if (code_ == Advance) {
        Combo1->setEditText(QStringLiteral("预支款"));
    } else {
        const ado::Rows cats = S().ServerConn.Select(q, params);
        for (const QVariantList& r : cats.rows) Combo1->addItem(r[0].toString());
        if (!cats.rows.empty()) Combo1->setEditText(cats.rows[0][0].toString());
        else Combo1->setEditText(QStringLiteral("其他"));
    }

    do1->clear();
    const QStringList big = bigClasses(S().MainConn);
    do1->addItems(big);
    // value(0) gives an empty string for an empty list, where indexing would be out of range.
    do1->setEditText(big.value(0));
    // Must follow the line that sets do1's text, since the subclasses are looked up by it.
    do1_Click();
    // Comes last because it reads the node, the code, the query mode and the page number set
    // above.
    addXX();
}

// Refills the subclasses for the class now in do1. The wallet has none, so its own name is used
// for both fields and the check for an empty do2 still passes.
void cwjsxertb::do1_Click() {
    do2->clear();
    do2->setEditText(QString());
    const QString big = do1->currentText();
    if (big == kWallet) {
        do2->setEditText(kWallet);
        return;
    }
    const QStringList small = smallClasses(S().MainConn, big);
    do2->addItems(small);
    do2->setEditText(small.value(0));
}

// Empty unless the date query is on, so it can be appended to a where clause in either mode.
ado::Bound cwjsxertb::rangeCondition() const {
    if (queryMode != 1) return ado::Bound();
    const QDate from = da1->date();
    ado::Bound c = QStringLiteral(" and addtime>=") + sql::value(from.toString(QStringLiteral("yyyy-MM-dd")));
    // a range that starts today stays open towards later days
    if (from != QDate::currentDate()) c += QStringLiteral(" and addtime<") + sql::value(da2->date().addDays(1).toString(QStringLiteral("yyyy-MM-dd")));
    return c;
}

// Shared by the list, its total and the printout. It ends in a plain "and" chain, so further
// conditions can be appended, as addXX does for the payment type.
ado::Bound cwjsxertb::entriesCondition() const {
    return ado::Bound(QStringLiteral(" where Credit=? and ptype=? and zhangtao=? and pid=?"), {int(code_), kLedgerKind, S().CurrentAccountSet, nodeId_}) +
           rangeCondition();
}

// Reloads the current page, then the totals in the window and frame title, and returns the pager's
// record count.
int cwjsxertb::addXX() {
    // The cells below follow this order. chosenEntry and ListView1_Click read the id from column
    // 5, so moving a column means changing them too.
    ui::setupReportList(ListView1, {{QStringLiteral("序号"), 1000}, {QStringLiteral("名称"), 1600}, {QStringLiteral("分类"), 1000},
                                    {QStringLiteral("金额"), 800}, {QStringLiteral("时间"), 2000}, {QStringLiteral("id"), 0},
                                    {QStringLiteral("付款方式"), 1800}});
    ListView1->clear();
    const ado::Bound where = entriesCondition();
    ado::Recordset rs(QStringLiteral("select id, pname, lj, money, addtime, title8 from Performance") + where +
                          (queryMode == 1 ? QStringLiteral(" order by addtime desc, id desc") : QStringLiteral(" order by strdate desc, id desc")),
                      S().ServerConn);
    QString listTotal = QStringLiteral("0");
    const QIcon icon = style()->standardIcon(QStyle::SP_FileIcon);
    // Runs once for a row of the page. An entry with no payment type stored shows "其他".
    fillLedgerPage(*pages, rs, [&](ado::Recordset& r, QTreeWidgetItem* item, int number) {
        const QVariant title8 = r.value(QStringLiteral("title8"));
        const QStringList cells{QString::number(number), r.text(QStringLiteral("pname")), r.text(QStringLiteral("lj")),
                                entryAmount(r.value(QStringLiteral("money"))),
                                timeText(r.value(QStringLiteral("addtime"))), r.text(QStringLiteral("id")),
                                title8.isNull() ? QStringLiteral("其他") : title8.toString()};
        for (int c = 0; c < cells.size(); ++c) item->setText(c, cells[c]);
        item->setIcon(0, icon);
        // Each reload builds new items without a tick, so a row must be chosen again before it can
        // be edited or deleted.
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Unchecked);
    });
    const int count = pages->pager.recordCount;
    // Summed by the database over the whole condition, so the total does not depend on the page.
    // With no rows the text "0" stays, as SQL's sum would be NULL.
    if (count > 0) listTotal = plain(sumOf(S().MainConn, QStringLiteral("select sum(money) from Performance") + where));
    rs.Close();
    // The node's parent is its month. The comparison totals below need it because they reach
    // across other nodes of that month.
    const ado::Rows node = S().ServerConn.Select(QStringLiteral("select pid from Performance where id=?"), {nodeId_});
    const int monthId = node.rows.empty() ? 0 : node.rows[0][0].toInt();
    ado::Connection& main = S().MainConn;
    const ado::Bound range = rangeCondition();
    QString line;
    if (code_ == Sales) {
        line = QStringLiteral("本月份总计：") + listTotal + QStringLiteral("元  ");
    } else if (code_ == Cost || code_ == Loss) {
        // Narrows the list's own condition to entries paid from the advance, so this figure is a
        // part of listTotal.
        const auto spent = sumOf(main, QStringLiteral("select sum(money) from Performance") + where + QStringLiteral(" and title8=") +
                                           sql::value(QStringLiteral("预支款")));
        // The inner select collects the month's nodes of code 23, the outer one sums the entries
        // beneath them. If month 12 has such nodes 30 and 31, entries with pid 30 or 31 are added
        // up. The date range is appended after the closing bracket, so it limits the entries and
        // not the nodes.
        const auto advance = sumOf(main, ado::Bound(QStringLiteral("select sum(money) from Performance where ptype=? and Credit=23 and zhangtao=? and pid in "
                                                                   "(select id from Performance where ptype=? and pid=? and Credit=23)"),
                                                    {kLedgerKind, S().CurrentAccountSet, kLedgerKind, monthId}) +
                                             range);
        line = QStringLiteral("本月份总计：") + listTotal + QStringLiteral("元    本月预支款支出:") + plain(spent) +
               QStringLiteral("元    总月度预支款:") + plain(advance) + QStringLiteral("元");
    } else if (code_ == Advance) {
        // The counterpart for an advance node: entries marked as paid from the advance, below the
        // month's nodes of code 21. The range again applies to the entries.
        const auto spent = sumOf(main, ado::Bound(QStringLiteral("select sum(money) from Performance where title8=? and ptype=? and Credit=21 and pid in "
                                                                 "(select id from Performance where ptype=? and pid=? and Credit=21)"),
                                                  {QStringLiteral("预支款"), kLedgerKind, kLedgerKind, monthId}) +
                                           range);
        line = QStringLiteral("本月份总计：") + listTotal + QStringLiteral("元     总月度预支款支出:") + plain(spent) + QStringLiteral("元  ");
    }
    // A code outside the four handled above leaves the line empty, and both titles keep their
    // text.
    if (!line.isEmpty()) {
        setWindowTitle(line);
        Frame1->setTitle(line);
    }
    return count;
}

// The mode outlasts this click: page turns and the reloads after a change keep the date range
// until Command9_Click resets it.
void cwjsxertb::Command8_Click() {
    queryMode = 1;
    addXX();
}

void cwjsxertb::Command9_Click() {
    queryMode = 0;
    addXX();
}

// Adds an entry under this node. All checks come before the first field is altered, so a refused
// entry leaves the input as typed.
void cwjsxertb::Command1_Click() {
    const core::Session& s = S();
    if (Text1->text().isEmpty() || Text2->text().isEmpty()) {
        msg::info(QStringLiteral("名称或者金额不能为 空！"));
        return;
    }
    // Text that does not parse gives no value, which is told apart from a parsed zero so that each
    // gets its own message.
    const auto amount = core::Amount::parse(Text2->text());
    if (!amount) {
        msg::warn(kNotNumber);
        return;
    }
    if (amount->isZero()) {
        msg::info(QStringLiteral("金额不能为 0！"));
        return;
    }
    if (do2->currentText().isEmpty()) {
        msg::info(kPayEmpty);
        return;
    }
    QString title, kind;
    // Sales entries are marked in title, and their name gets a prefix in the field itself before
    // it is stored.
    if (code_ == Sales) {
        title = QStringLiteral("存入款");
        Text1->setText(QStringLiteral("销售额:") + Text1->text());
    }
    // The hidden payment fields are overwritten here because the insert reads the classes from
    // them. Other codes store the path made of class and subclass.
    if (code_ == Advance) {
        kind = QStringLiteral("存入预支款");
        do1->setEditText(kUseAdvance);
        do2->setEditText(kAdvance);
    } else {
        kind = accountPath(do1->currentText(), do2->currentText());
    }
    // Fifteen columns and fifteen values pair up by position. ptype, zhangtao, Credit and pid are
    // the four values entriesCondition looks for; with another value in one of them the new entry
    // would not appear in this list.
    core::InsertRow(QStringLiteral("Performance"),
                    QStringLiteral("bzurl,addtime,bigclass,smallclass,title10,title,title8,zhangtao,Credit,userid,money,pname,lj,ptype,pid"),
                    sql::values({Text3->text().trimmed(), DTPicker1->date().toString(QStringLiteral("yyyy-MM-dd")), do1->currentText(),
                                 do2->currentText(), s.UserIdCard, title, kind, s.CurrentAccountSet, int(code_), s.CurrentUserId, amount->toSql(),
                                 Text1->text().trimmed(), Combo1->currentText(), kLedgerKind, nodeId_}));
    addXX();
    sx();
    if (Check1->isChecked()) msg::info(QStringLiteral("记录增加成功！"));
    // Only the amount is cleared; name, category and payment stay for a similar next entry.
    Text2->setFocus();
    Text2->clear();
}

// Returns the id of the one entry to work on, or 0 after telling the user why there is none, so
// callers simply stop on 0.
int cwjsxertb::chosenEntry() {
    QStringList ticked;
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = ListView1->topLevelItem(i);
        if (item->checkState(0) == Qt::Checked) ticked << item->text(5);
    }
    if (ticked.isEmpty()) {
        msg::info(QStringLiteral("您什么也没有选择 无法操作！！！  "));
        return 0;
    }
    QTreeWidgetItem* current = ListView1->currentItem();
    const QString joined = ticked.join(QLatin1Char(','));
    // One comparison covers two cases. Ticks on 12 and 15 join to "12,15", which equals no single
    // id, and one tick on a row other than the current one differs as well.
    if (!current || joined != current->text(5)) {
        msg::info(QStringLiteral("出库只能单条记录操作，且保证选择和选中一致！！！  "));
        return 0;
    }
    return toId(joined);
}

// Overwrites the chosen entry with the contents of the fields. The question comes first, then the
// checks, and nothing is written until all of them pass.
void cwjsxertb::Command4_Click() {
    const core::Session& s = S();
    if (!msg::yesNo(QStringLiteral("确定操作？"))) {
        msg::info(QStringLiteral("取消成功！"));
        return;
    }
    if (do2->currentText().isEmpty()) {
        msg::info(kPayEmpty);
        return;
    }
    const int id = chosenEntry();
    if (!id) return;
    const auto amount = core::Amount::parse(Text2->text());
    if (!amount) {
        msg::warn(kNotNumber);
        return;
    }
    if (amount->isZero()) {
        msg::info(QStringLiteral("金额不能为 0！"));
        return;
    }
    QString kind;
    // As when adding, an advance gets fixed payment values whatever the hidden fields hold.
    if (code_ == Advance) {
        do1->setEditText(kUseAdvance);
        do2->setEditText(kAdvance);
        kind = QStringLiteral("存入预支款");
    } else if (code_ == Sales) {
        kind = QStringLiteral("销售额");
    } else {
        kind = accountPath(do1->currentText(), do2->currentText());
    }
    // pid, Credit and zhangtao are not in the set list, so an edited entry stays under its node
    // and in its account set.
    const int changed = S().ServerConn.Execute(
        QStringLiteral("update Performance set money=?, addtime=?, title10=?, bigclass=?, smallclass=?, lj=?, title8=?, pname=? where id=?"),
        {amount->toSql(), DTPicker1->date().toString(QStringLiteral("yyyy-MM-dd")), s.UserIdCard, do1->currentText(), do2->currentText(),
         Combo1->currentText(), kind, Text1->text(), id});
    addXX();
    sx();
    // A count of 0 means the id matched no row, for instance because another user deleted the
    // entry. The list has been reloaded by then and no longer shows it.
    if (changed == 0) msg::info(QStringLiteral("没有修改任何记录：该记录已不存在！"));
    else msg::info(QStringLiteral("ok"));
}

void cwjsxertb::Command2_Click() {
    // Both questions are always asked and both need a yes. A no to the second is reported as
    // cancelled; a no to the first alone ends without a message.
    const bool sure = msg::yesNo(QStringLiteral("确定删除？   是   否"));
    if (!msg::yesNo(QStringLiteral("确定操作？"))) {
        msg::info(QStringLiteral("取消成功！"));
        return;
    }
    if (!sure) return;
    const int id = chosenEntry();
    if (!id) return;
    // The count tells whether the row still existed; both lists are reloaded in either case.
    const int removed = S().ServerConn.Execute(QStringLiteral("delete from Performance where id=?"), {id});
    addXX();
    sx();
    if (removed == 0) msg::info(QStringLiteral("没有删除任何记录：该记录已不存在！"));
    else msg::info(QStringLiteral("ok"));
}

// Empties name and amount only, so category, payment, date and note carry over to the next entry.
void cwjsxertb::Command6_Click() {
    Text1->clear();
    Text2->clear();
    Text2->setFocus();
}

// Makes the tick follow the current row: all ticks are removed, then this one is set. That is the
// state chosenEntry demands, so after a plain click edit and delete can go ahead.
void cwjsxertb::ListView1_Click() {
    if (ListView1->topLevelItemCount() == 0) return;
    QTreeWidgetItem* current = ListView1->currentItem();
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i) ListView1->topLevelItem(i)->setCheckState(0, Qt::Unchecked);
    if (!current) return;
    current->setCheckState(0, Qt::Checked);
    // Read from the database because the list has no columns for the note and the two payment
    // classes.
    const ado::Rows r = S().ServerConn.Select(
        QStringLiteral("select bzurl, pname, lj, money, bigclass, smallclass, addtime from Performance where id=?"), {toId(current->text(5))});
    if (r.rows.empty()) return;
    const QVariantList& v = r.rows[0];
    Text3->setText(v[0].toString());
    Text1->setText(v[1].toString());
    Combo1->setEditText(v[2].toString());
    Text2->setText(v[3].isNull() ? QString() : core::Amount::fromDb(v[3]).value_or(core::Amount()).toPlain());
    // Setting the text does not run do1_Click, so the stored subclass on the next line is not
    // replaced by the first one of the class.
    do1->setEditText(v[4].toString());
    do2->setEditText(v[5].toString());
    // The first ten characters are the date part, with or without a time behind it. A value that
    // does not parse leaves the picker as it was.
    const QDate d = QDate::fromString(v[6].toString().left(10), QStringLiteral("yyyy-MM-dd"));
    if (d.isValid()) DTPicker1->setDate(d);
}

void cwjsxertb::Label8_Click() {
    // only web addresses are opened from a stored note
    const QUrl url(Text3->text().trimmed());
    if (!browser::isWebAddress(Text3->text())) {
        msg::info(QStringLiteral("备注不是网址（http:// 或 https://），无法打开！"));
        return;
    }
    browser::openExternal(url.toString());
}

// Refreshes the ledger window's category list so that its totals include the change just made. The
// control is looked up by window and control name; when it is not found, nothing happens.
void cwjsxertb::sx() {
    auto* list = qobject_cast<QTreeWidget*>(ui::windowControl(QStringLiteral("cg_wg_cw"), QStringLiteral("ListView1")));
    if (!list) return;
    // Cleared before the parent is looked up, so the list ends up empty if the node has been
    // deleted.
    list->clear();
    const ado::Rows node = S().ServerConn.Select(QStringLiteral("select pid from Performance where id=?"), {nodeId_});
    if (node.rows.empty()) return;
    // Passes the node's month and code, keeps this node selected, and with width 0 leaves the
    // headings alone.
    fillCategoryList(list, node.rows[0][0].toInt(), code_, nodeId_, 0);
}

// Prints by the list's condition but without the pager, oldest entry first, whereas the list shows
// the newest first. Headings and fields pair up by position, seven of each, with id in the slot
// that has no heading.
void cwjsxertb::Command7_Click() {
    ado::Recordset rs(QStringLiteral("select id, pname, lj, money, title8, addtime from Performance") + entriesCondition() +
                          QStringLiteral(" order by addtime, id"),
                      S().MainConn);
    printRows(rs, windowTitle(),
              {QStringLiteral("序号"), QStringLiteral("任务名称"), QStringLiteral("分类"), QStringLiteral("金额"), QStringLiteral("付款方式"),
               QStringLiteral("时间"), QString()},
              {QStringLiteral("id"), QStringLiteral("pname"), QStringLiteral("lj"), QStringLiteral("money"), QStringLiteral("title8"),
               QStringLiteral("addtime"), QStringLiteral("id")},
              {QStringLiteral("Text7")}, QStringLiteral("Text6"));
}

// Turns the two combo texts into the codes of the report address: "本月度" with "全部" gives yue 2 and
// zfk 3. Both combos are editable; a month text that is not recognised leaves both codes empty, an
// unknown payment text only zfk.
void cwjsxertb::Command5_Click() {
    QString yue, zfk;
    const QString month = Combo2->currentText();
    if (month == QStringLiteral("本月份") || month == QStringLiteral("本月度")) {
        yue = month == QStringLiteral("本月份") ? QStringLiteral("1") : QStringLiteral("2");
        const QString pay = Combo3->currentText();
        if (pay == QStringLiteral("预支款支付") || pay == QStringLiteral("使用预支款支付")) zfk = QStringLiteral("1");
        else if (pay == QStringLiteral("其他支付")) zfk = QStringLiteral("2");
        else if (pay == QStringLiteral("全部")) zfk = QStringLiteral("3");
    }
    const core::Session& s = S();
    // The browser is started only when LedgerReportUrl returns an address for these values.
    if (const auto page = core::LedgerReportUrl(yue, zfk, s.LedgerCreditKind, s.LedgerRecordId)) browser::openExternal(*page, core::serverSite());
}

UI_REGISTER_MODAL_FORM(cwjsxertb);

} // namespace ledger

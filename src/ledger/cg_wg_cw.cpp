/*
 * Runs the ledger window: a tree of years, months and branches, one report list, and three labels
 * of totals. The data are rows of the Performance table, where ptype is the kind of record, Credit
 * its level or branch, and pid its parent. Tree clicks and toolbar buttons refill the same list
 * with different rows, so a double click looks up the record's kind in the database. Each list
 * layout keeps the id in column 1 for that purpose. Because tree2 builds the tree anew, nodes to
 * be expanded afterwards are remembered by key and not by pointer.
 */
#include "ledger/cg_wg_cw.h"

#include "core/rows.h"
#include "core/session.h"
#include "core/sql_bound.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "core/ui/msgbox.h"
#include "core/ui/pagedlist.h"
#include "core/ui/pause.h"
#include "core/ui/treekeys.h"
#include "core/ui/treewidget.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace ledger {

namespace {

const QString kOk0 = QStringLiteral("0k!!!");

// The year and month lists differ only in the third heading and in the width of the name column.
// The id column has width 0, so it is not seen, but ListView1_DblClick reads it. The order here
// must match the cells of addFigureRow.
QList<ui::ListColumn> yearMonthColumns(bool year) {
    return {{QStringLiteral("序号"), 1000},         {QStringLiteral("id"), 0},
            {year ? QStringLiteral("年度") : QStringLiteral("月度"), 1300},
            {QStringLiteral("名称"), year ? 3000 : 1500},
            {QStringLiteral("销售额"), 1500},       {QStringLiteral("成本"), 1500},
            {QStringLiteral("损耗"), 1500},         {QStringLiteral("利润"), 1500},
            {QStringLiteral("时间"), 2000},         {QStringLiteral("预支款"), 1500},
            {QStringLiteral("预支款支出"), 1500}};
}

QTreeWidgetItem* addRow(QTreeWidget* list, int number, const QStringList& cells) {
    // The running number goes in front, so the first cell lands in column 1: number 3 with cells
    // "41", "x" gives the columns "3", "41", "x". Callers therefore pass the id first. The list
    // becomes the item's owner.
    auto* item = new QTreeWidgetItem(list, QStringList{QString::number(number)} + cells);
    item->setIcon(0, QApplication::style()->standardIcon(QStyle::SP_FileIcon));
    return item;
}

// One row of the year or month list: the node's own columns and its figures.
void addFigureRow(QTreeWidget* list, int number, const QVariantList& r, const Figures& f) {
    // r must hold id, pname, title and addtime in this order, as strs, yearList and monthList
    // select them. The ten cells fill columns 1 to 10 of yearMonthColumns.
    addRow(list, number,
           {r[0].toString(), r[1].toString(), r[2].toString(), f.sales.toPlain(), f.cost.toPlain(), f.loss.toPlain(),
            f.profit().toPlain(), timeText(r[3]), f.advance.toPlain(), f.advanceSpending.toPlain()});
}

// Category lists and the year list read ServerConn; figures as each list says.
core::Session& S() { return core::session(); }

} // namespace

// Lists the records of one branch (code) below one month, newest first. A positive timeTwips also
// sets up the columns, with that width for the time; with 0 the list must already have its five
// columns. The row whose id equals selectId becomes the chosen one.
void fillCategoryList(QTreeWidget* list, int monthId, int code, int selectId, int timeTwips) {
    if (timeTwips > 0)
        ui::setupReportList(list, {{QStringLiteral("序号"), 1000}, {QStringLiteral("id"), 0}, {QStringLiteral("名称"), 2300},
                                   {QStringLiteral("金额"), 1500}, {QStringLiteral("时间"), timeTwips}});
    list->clear();
    ado::Connection& conn = S().ServerConn;
    const ado::Rows rows = conn.Select(QStringLiteral("select id, title, addtime from Performance where ptype=? and pid=? and Credit=? "
                                                      "order by addtime desc, id desc"),
                                       {kLedgerKind, monthId, code});
    int n = 0;
    for (const QVariantList& r : rows.rows) {
        const int id = r[0].toInt();
        QTreeWidgetItem* item = addRow(list, ++n, {QString::number(id), r[1].toString(), nodeTotal(conn, id, code).toPlain(), timeText(r[2])});
        if (id == selectId) {
            // The current item is what ListView1_DblClick acts on; selecting it as well makes the
            // choice visible.
            list->setCurrentItem(item);
            item->setSelected(true);
        }
    }
}

cg_wg_cw::cg_wg_cw() {
    setWindowTitle(QStringLiteral("财务系统"));
    setMdiChild(true);
    keepMaximized();

    Toolbar1 = ui::make<QToolBar>(this, "Toolbar1");
    Toolbar1->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // The numbers are those Toolbar1_ButtonClick switches on. Buttons 8 and 10 are fetched again
    // by number below to receive their menus, so renumbering touches all three places.
    buttons_ = ledgerToolbar(this, Toolbar1, 11,
                             {
                                 {2, "新建年份", "", QStyle::SP_FileDialogNewFolder},
                                 {4, "1 增加 年度名称/ 2 增加月度及月度名称", "增加 年度/月度 类目", QStyle::SP_FileDialogNewFolder},
                                 {6, "增加月份及月份名称", "增加月度报表", QStyle::SP_FileIcon},
                                 {8, "数据统计", "数据统计", QStyle::SP_FileDialogDetailedView},
                                 {10, "查看方式", "", QStyle::SP_FileDialogListView},
                             },
                             [this](int index) { Toolbar1_ButtonClick(index); });
    const auto choose = [this](const QString& key) { Toolbar1_ButtonMenuClick(key); };
    // Toolbar1_ButtonMenuClick compares with the second string of each entry: the entry shown as
    // 消费类目 is looked up there as 类目设置 and opens cwbl3.
    ledgerMenu(this, buttons_.value(8), QStringLiteral("ButtonMenu8"),
               {
                   {"消费类目", "类目设置", "cwbl3"},
                   {"银行账号", "储存设置", "cwbl8"},
                   {"财产管理", "财产管理", "cwjs_2"},
                   {"计划执行入账单", "计划执行入账单", "cwsjd"},
               },
               choose);
    ledgerMenu(this, buttons_.value(10), QStringLiteral("ButtonMenu10"), {{"账套方式", "账套方式", ""}, {"身份证方式", "身份证方式", ""}},
               choose);

    Frame11 = ui::make<QGroupBox>(this, "Frame11", QStringLiteral("导航区"));
    Check1 = ui::check(Frame11, "Check1", QStringLiteral("显示数据（导航区）"));
    TreeView1 = ui::treeView(Frame11, "TreeView1");
    auto* fl = new QVBoxLayout(Frame11);
    fl->addWidget(Check1);
    fl->addWidget(TreeView1, 1);
    Frame11->setFixedWidth(ui::twipsToPixels(4335));

    Image1 = ui::paneToggle(this, "Image1", Qt::LeftArrow);

    Picture1 = ledgerPicture(this);
    Frame8 = ui::make<QGroupBox>(this, "Frame8", QStringLiteral("统计区"));
    Label1 = ui::label(Frame8, "Label1");
    Label2 = ui::label(Frame8, "Label2");
    Label3 = ui::label(Frame8, "Label3");
    auto* sl = new QVBoxLayout(Frame8);
    for (QLabel* l : {Label1, Label2, Label3}) {
        l->setWordWrap(true);
        // One line of height is kept even for an empty label, so clearing Label2 and Label3 does
        // not make them collapse.
        l->setMinimumHeight(l->fontMetrics().height());
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        sl->addWidget(l);
    }
    Frame8->setMinimumHeight(ui::twipsToPixels(1455));
    ListView1 = ledgerList(this);
    layLedgerWindow(this, Toolbar1, Frame11, Image1, Picture1, Frame8, ListView1);

    ui::on(Check1, &QCheckBox::clicked, this, &cg_wg_cw::Check1_Click);
    ui::on(Image1, &QPushButton::clicked, this, &cg_wg_cw::Image1_Click);
    // TreeView1_Click takes no item and reads currentItem(). That works because ui::TreeWidget
    // connects its own handler first and makes the clicked line current, even for a click on a
    // check box.
    ui::on(TreeView1, &QTreeWidget::itemClicked, this, &cg_wg_cw::TreeView1_Click);
    ui::onDoubleClick(ListView1, this, &cg_wg_cw::ListView1_DblClick);
}

void cg_wg_cw::Form_Load() {
    owner_ = OwnerMode::AccountSet;
    // the window opens even when a database cannot be reached: each step that
    // fails is left out and the next one runs
    auto step = [](const std::function<void()>& f) {
        try {
            f();
        } catch (const std::exception&) {
        }
    };
    step([this] { writeStatus(); });
    // Gives the window a chance to paint before the two fills. If letEvents throws
    // ui::WindowClosed, step does not catch it, as it is not a std::exception; the load then ends
    // and nothing is filled in a closed window.
    step([] { ui::letEvents(); });
    step([this] { tree2(); });
    step([this] { strs(); });
}

// Rebuilds the whole tree with the same owner condition for roots and years. The check box is read
// anew on each call, so every rebuild follows its present state. Item pointers taken before the
// call must not be used after it.
void cg_wg_cw::tree2() {
    TreeSetup shape;
    shape.rootCondition = filter();
    shape.yearCondition = filter();
    shape.figures = Check1->isChecked();
    buildTree(TreeView1, S().MainConn, shape);
}

// Lists year records without a test on pid, so years of different roots stand together; yearList
// gives the same columns for a single root.
void cg_wg_cw::strs() {
    ui::setupReportList(ListView1, yearMonthColumns(true));
    ListView1->clear();
    ado::Connection& conn = S().ServerConn;
    const ado::Rows rows = ado::select(conn, ado::Bound(QStringLiteral("select id, pname, title, addtime from Performance where Credit=1 and ptype=?"), {kLedgerKind}) +
                                                 filter() + QStringLiteral(" order by addtime desc, id desc"));
    int n = 0;
    for (const QVariantList& r : rows.rows) addFigureRow(ListView1, ++n, r, yearFigures(conn, r[0].toInt()));
}

void cg_wg_cw::Check1_Click() {
    // The notice about the long calculation comes before the rebuild, and appears both when the
    // box is ticked and when it is unticked.
    msg::info(QStringLiteral("数量较多，计算时间长一些，请销等。。。"));
    tree2();
}

void cg_wg_cw::Image1_Click() {
    // navState_ is 0 while the navigation frame is shown and 1 while it is hidden; frame, arrow
    // and state have to change together.
    if (navState_ == 0) {
        Frame11->hide();
        ui::setPaneToggle(Image1, Qt::RightArrow);
        navState_ = 1;
    } else {
        Frame11->show();
        ui::setPaneToggle(Image1, Qt::LeftArrow);
        navState_ = 0;
    }
}

// ---- toolbar ----

void cg_wg_cw::Toolbar1_ButtonClick(int index) {
    // These two labels hold figures of grandTotals, which would otherwise stay beside a list they
    // do not describe. Button 8 fills them again.
    Label2->clear();
    Label3->clear();
    switch (index) {
    case 2: newRoot(); break;
    case 4: addYearOrMonth(); break;
    case 6: addCategoryNode(); break;
    case 8: grandTotals(); break;
    // Button 10 ends here: it acts only through its menu entries, which go to
    // Toolbar1_ButtonMenuClick.
    default: break;
    }
}

void cg_wg_cw::newRoot() {
    const core::Session& s = S();
    const int year = QDate::currentDate().year();
    const QString y = QString::number(year);
    ado::Connection& conn = S().MainConn;
    // the test and the insert in one transaction: two clicks cannot make two roots
    ado::Transaction t(conn);
    // The count uses filter(), the condition tree2 also sets for roots, so a root of this year
    // outside that condition does not block a new one.
    const int existing =
        ado::scalar(conn, ado::Bound(QStringLiteral("select count(*) from Performance where ptype=? and title=?"), {kRootKind, y}) + filter()).toInt();
    if (existing != 0) {
        msg::info(QStringLiteral("存在年份  ") + y + QStringLiteral(" 。无需建设！"));
        return;
    }
    core::InsertRow(QStringLiteral("Performance"), QStringLiteral("title,ptype,UserId,zhangtao,title10"),
                    sql::values({y, kRootKind, s.CurrentUserId, s.CurrentAccountSet, s.UserIdCard}));
    t.commit();
    tree2();
    msg::info(kOk0);
}

void cg_wg_cw::addYearOrMonth() {
    const core::Session& s = S();
    QTreeWidgetItem* node = TreeView1->currentItem();
    const QString key = ui::nodeKey(node);
    const NodeKind kind = nodeKind(key);
    // A new year goes below a root and a new month below a year, so other nodes are refused. With
    // no current node the key is empty.
    if (kind != NodeKind::Root && kind != NodeKind::Year) {
        msg::info(QStringLiteral("请选中年份（增加年度）或者年度（增加月度）！"));
        return;
    }
    // Keys of the nodes to open again after the rebuild. They are collected before tree2 runs,
    // since the parent can only be read from the old node.
    QString expandRoot, expandYear;
    const QString cols = QStringLiteral("ptype,Credit,UserId,pname,title,pid,zhangtao,title10");
    if (kind == NodeKind::Root) {
        const auto name = msg::input(QStringLiteral("增加年度名称ddd:最终显示：[2014-2015年度]ddd 例：[2014-2015年度]家庭"), QStringLiteral("名称"));
        if (!name) return;
        const int y = QDate::currentDate().year();
        // In 2024 the span is "2024-2025", and the name " 家庭 " gives the title "[2024-2025年度]家庭".
        // The bare span goes into pname, the id of the root into pid, and Credit 1 marks the
        // record as a year.
        const QString span = QString::number(y) + QLatin1Char('-') + QString::number(y + 1);
        core::InsertRow(QStringLiteral("Performance"), cols,
                        sql::values({kLedgerKind, 1, s.CurrentUserId, span, QString(QLatin1Char('[') + span + QStringLiteral("年度]") + name->trimmed()),
                                     nodeId(key), s.CurrentAccountSet, s.UserIdCard}));
        expandRoot = key;
    } else {
        const auto span = msg::input(QStringLiteral("第一步：增加月度x-y  最终显示：[x-y月度]xxxx 例：[1-12月度]家里"), QStringLiteral("格式 x-y"));
        if (!span) return;
        const auto name = msg::input(QStringLiteral("第二步：增加月度名称ddd 最终显示：[") + *span + QStringLiteral("月度]ddd 例：[1-12月度]家里"));
        if (!name) return;
        // The inputs "1-12" and "家里" give pname "1-12" and the title "[1-12月度]家里". Credit 2 marks
        // a month, and pid holds the id of its year. Leaving either input without a value returns
        // before anything is written.
        const QString x = span->trimmed();
        core::InsertRow(QStringLiteral("Performance"), cols,
                        sql::values({kLedgerKind, 2, s.CurrentUserId, x, QString(QLatin1Char('[') + x + QStringLiteral("月度]") + name->trimmed()),
                                     nodeId(key), s.CurrentAccountSet, s.UserIdCard}));
        expandYear = key;
        expandRoot = ui::nodeKey(node->parent());
    }
    tree2();
    // A new month needs both levels opened: an expanded year remains out of sight while its root
    // is collapsed.
    if (!expandRoot.isEmpty()) expandKey(expandRoot);
    if (!expandYear.isEmpty()) expandKey(expandYear);
    msg::info(kOk0);
}

void cg_wg_cw::expandKey(const QString& key) {
    // A key that the rebuilt tree does not hold is passed over without a message.
    if (QTreeWidgetItem* n = ui::findNode(TreeView1, key)) n->setExpanded(true);
}

void cg_wg_cw::addCategoryNode() {
    const core::Session& s = S();
    QTreeWidgetItem* node = TreeView1->currentItem();
    const QString key = ui::nodeKey(node);
    // The test also covers a missing selection, because nodeKey gives an empty text for a null
    // node. Past this point node can be used without another check.
    if (!key.contains(kBranchKey)) {
        msg::info(QStringLiteral("请选中，月度报表类目增加：销量。成本。损耗 /预支款？"));
        return;
    }
    const auto month = msg::input(QStringLiteral("第一步：增加月份ddd  最终显示[ddd月份]xxxx  例：[2月份]过年"), QStringLiteral("格式 y"));
    if (!month) return;
    const auto name = msg::input(QStringLiteral("第二步：增加月份名称xxxx   最终显示[") + *month + QStringLiteral("月份]xxxx例：[2月份]过年"));
    if (!name) return;
    const int code = branchCode(key);
    // A branch node stands for a code and not for a record, so the month it belongs to is taken
    // from its parent. The new record gets that month as pid and the code as Credit.
    const int monthId = nodeId(ui::nodeKey(node->parent()));
    const QString m = month->trimmed();
    core::InsertRow(QStringLiteral("Performance"), QStringLiteral("ptype,Credit,UserId,pname,title,pid,zhangtao,title10"),
                    sql::values({kLedgerKind, code, s.CurrentUserId, m, QString(QLatin1Char('[') + m + QStringLiteral("月份]") + name->trimmed()), monthId,
                                 s.CurrentAccountSet, s.UserIdCard}));
    // The same month and code as in the insert, so the list shows the branch the record was added
    // to; the tree is not rebuilt.
    fillCategoryList(ListView1, monthId, code, 0, 3500);
    msg::info(QStringLiteral("ok"));
}

void cg_wg_cw::grandTotals() {
    ado::Connection& server = S().ServerConn;
    ui::setupReportList(ListView1, {{QStringLiteral("序号"), 1000}, {QStringLiteral("id"), 0}, {QStringLiteral("名称"), 1300},
                                    {QStringLiteral("金额"), 1500}, {QStringLiteral("时间"), 3500}});
    ListView1->clear();
    const ado::Rows cats = server.Select(QStringLiteral("select id, pname, addtime from Performance where ptype=? order by addtime desc, id desc"),
                                         {kCategoryKind});
    int n = 0;
    for (const QVariantList& r : cats.rows) {
        // Sums ledger records whose lj equals the category's name, without filter(). The labels
        // below do apply filter(), so the list and the labels need not add up to the same amounts.
        const core::Amount booked =
            sumOr0(server, QStringLiteral("select sum(money) from Performance where ptype=? and lj=?"), {kLedgerKind, r[1].toString()});
        addRow(ListView1, ++n, {r[0].toString(), r[1].toString(), booked.toPlain(), timeText(r[2])});
    }

    ado::Connection& conn = S().MainConn;
    // The text ends in " and ", so each condition given to total must be a complete one and never
    // empty.
    const ado::Bound base = ado::Bound(QStringLiteral("select sum(money) from Performance where ptype=?"), {kLedgerKind}) + filter() + QStringLiteral(" and ");
    auto total = [&](const QString& condition, const QVariantList& params) { return sumOf(conn, base + ado::Bound(condition, params)); };
    auto inList = [](const QStringList& names) -> QString {
        QStringList marks;
        // One mark per name: two names give "lj in (?,?)". params must be called with the same
        // list, so that the values match the marks in number and order.
        for (int i = 0; i < names.size(); ++i) marks << QStringLiteral("?");
        return QStringLiteral("lj in (") + marks.join(QLatin1Char(',')) + QLatin1Char(')');
    };
    auto params = [](const QStringList& names) {
        QVariantList p;
        for (const QString& s : names) p << s;
        return p;
    };
    // A difference over no rows on either side stays empty; one missing side counts 0.
    auto diff = [](const std::optional<core::Amount>& a, const std::optional<core::Amount>& b) -> std::optional<core::Amount> {
        // Income 500 with no cost gives 500, no income with cost 30 gives -30, and neither gives
        // no value instead of 0.
        if (!a && !b) return std::nullopt;
        return a.value_or(core::Amount()) - b.value_or(core::Amount());
    };
    const QStringList incomeNames{QStringLiteral("工作销售额"), QStringLiteral("外快销售额")};
    const QStringList costNames{QStringLiteral("工作投资"), QStringLiteral("外快投资")};
    const QStringList living{QStringLiteral("生活开销"), QStringLiteral("娱乐休闲"), QStringLiteral("买衣置装"), QStringLiteral("交通出行"),
                             QStringLiteral("求医问药"), QStringLiteral("人情往来"), QStringLiteral("扶养孩子"), QStringLiteral("日常杂费"),
                             QStringLiteral("弟弟"),     QStringLiteral("娱乐休闲")};
    const auto income = total(inList(incomeNames), params(incomeNames));
    const auto cost = total(inList(costNames), params(costNames));
    const auto lent = total(QStringLiteral("lj=?"), {QStringLiteral("被借款")});
    const auto livingCost = total(inList(living), params(living));
    const auto loans = total(QStringLiteral("lj=?"), {QStringLiteral("借款借贷")});
    // Card turnover is deposits less other movements, both on records whose title8 contains
    // "信用卡/": 1000 paid in and 400 otherwise give 600.
    const auto cardIn = total(QStringLiteral("title=? and title8 like ?"), {QStringLiteral("存入款"), QStringLiteral("%信用卡/%")});
    // a movement without a title (NULL) is neither a deposit nor another movement, as on the server
    const auto cardOther = total(QStringLiteral("title<>? and title8 like ?"), {QStringLiteral("存入款"), QStringLiteral("%信用卡/%")});
    const auto other = total(QStringLiteral("lj=?"), {QStringLiteral("其他")});
    // The brackets are needed: "and" binds tighter than "or", so without them any record with a
    // matching lj would count, whatever its ptype and owner.
    const auto advance = total(QStringLiteral("(title8=? or lj=?)"), {QStringLiteral("存入预支款"), QStringLiteral("预支款")});
    const auto advanceSpent = total(QStringLiteral("title8=?"), {QStringLiteral("预支款")});
    // The sign is turned for display, so a sum of -300 is shown as 300; no sum stays no value.
    const std::optional<core::Amount> owed = loans ? std::optional<core::Amount>(-*loans) : std::nullopt;

    Label1->setText(QStringLiteral("总收入：") + plain(income) + QStringLiteral(" 总成本： ") + plain(cost) + QStringLiteral("总利润：") +
                    plain(diff(income, cost)) + QStringLiteral(" (总收入：工作销售额+外快销售额) 总被借款：") + plain(lent));
    Label2->setText(QStringLiteral("总生活消费：") + plain(livingCost) + QStringLiteral(" (") + living.join(QLatin1Char(' ')) + QLatin1Char(')'));
    Label3->setText(QStringLiteral("总借款借贷：") + plain(owed) + QStringLiteral("总信用卡周转金额：") + plain(diff(cardIn, cardOther)) +
                    QStringLiteral("  其他：") + plain(other) + QStringLiteral("   总预支款：") + plain(advance) +
                    QStringLiteral("   总预支款支出：") + plain(advanceSpent));
}

void cg_wg_cw::Toolbar1_ButtonMenuClick(const QString& key) {
    static const QHash<QString, QString> windows{{QStringLiteral("计划执行入账单"), QStringLiteral("cwsjd")},
                                                 {QStringLiteral("类目设置"), QStringLiteral("cwbl3")},
                                                 {QStringLiteral("储存设置"), QStringLiteral("cwbl8")},
                                                 {QStringLiteral("财产管理"), QStringLiteral("cwjs_2")}};
    // Entries that open a window end here, also when no opener is registered for the name, and
    // leave tree and list as they are.
    if (windows.contains(key)) {
        if (auto open = ui::windowOpener(windows.value(key))) open();
        return;
    }
    if (key == QStringLiteral("账套方式")) owner_ = OwnerMode::AccountSet;
    else if (key == QStringLiteral("身份证方式")) owner_ = OwnerMode::AccountSetOrIdCard;
    else return;
    // Both fills use filter(), so a change of owner mode has to renew the tree and the list
    // together. The list returns to all years, whatever it showed before.
    tree2();
    strs();
}

// ---- node lists ----

void cg_wg_cw::TreeView1_Click() {
    Label2->clear();
    Label3->clear();
    QTreeWidgetItem* node = TreeView1->currentItem();
    const QString key = ui::nodeKey(node);
    switch (nodeKind(key)) {
    case NodeKind::Root: yearList(nodeId(key)); break;
    case NodeKind::Year:
        node->setExpanded(true);
        monthList(nodeId(key), true);
        break;
    case NodeKind::Month:
        // A month node lists only itself, as one row with its figures, whereas a year node lists
        // the months below it.
        node->setExpanded(true);
        monthList(nodeId(key), false);
        break;
    case NodeKind::Branch: fillCategoryList(ListView1, nodeId(ui::nodeKey(node->parent())), branchCode(key), 0, 2300); break;
    case NodeKind::None: break;
    }
}

void cg_wg_cw::yearList(int rootId) {
    ui::setupReportList(ListView1, yearMonthColumns(true));
    ListView1->clear();
    ado::Connection& conn = S().ServerConn;
    const ado::Rows rows = ado::select(conn, ado::Bound(QStringLiteral("select id, pname, title, addtime from Performance where Credit=1 and ptype=?"), {kLedgerKind}) +
                                                 filter() + QStringLiteral(" and pid=") + sql::value(rootId) + QStringLiteral(" order by addtime desc, id desc"));
    int n = 0;
    for (const QVariantList& r : rows.rows) addFigureRow(ListView1, ++n, r, yearFigures(conn, r[0].toInt()));
}

// With byYear, id is a year and the rows are its months (pid = id); otherwise id is a month and at
// most its own row appears (id = id).
void cg_wg_cw::monthList(int id, bool byYear) {
    ui::setupReportList(ListView1, yearMonthColumns(false));
    ListView1->clear();
    const ado::Rows rows = ado::select(
        S().ServerConn, ado::Bound(QStringLiteral("select id, pname, title, addtime from Performance where Credit=2 and ptype=?"), {kLedgerKind}) + filter() +
                            (byYear ? QStringLiteral(" and pid=") : QStringLiteral(" and id=")) + sql::value(id) +
                            QStringLiteral(" order by addtime desc, id desc"));
    int n = 0;
    for (const QVariantList& r : rows.rows) addFigureRow(ListView1, ++n, r, monthFigures(S().MainConn, r[0].toInt()));
}

// ---- drill-down ----

void cg_wg_cw::ListView1_DblClick() {
    if (ListView1->topLevelItemCount() == 0) {
        msg::info(QStringLiteral("没有选择任何数据!"), QStringLiteral("操作提示"));
        return;
    }
    // The handler ignores which line lies under the mouse: a double click on an empty area acts on
    // the current row, if there is one.
    QTreeWidgetItem* row = ListView1->currentItem();
    if (!row) {
        msg::info(QStringLiteral("没有选择任何数据!"), QStringLiteral("操作提示"));
        return;
    }
    // The id is copied out here because monthList below clears the list and thereby deletes row.
    const int picked = toId(row->text(1));
    ado::Connection& server = S().ServerConn;
    // The list may hold years, months, branch records or categories, and may be older than the
    // data, so the record is read again before deciding what to do.
    const ado::Rows rec = server.Select(QStringLiteral("select Credit, ptype from Performance where id=?"), {picked});
    if (rec.rows.empty()) {
        msg::info(QStringLiteral("该记录已不存在！"), QStringLiteral("操作提示"));
        return;
    }
    const int credit = rec.rows[0][0].toInt();
    if (credit == 1) {
        // Refilling leaves the list without a current line. The currentItem() tests further down
        // then fail, so a year or month row only drills down and opens no window.
        monthList(picked, true);
        expandKey(kYearKey + QString::number(picked));
    } else if (credit == 2) {
        monthList(picked, false);
        expandKey(kMonthKey + QString::number(picked));
    }
    auto ptypeOf = [&] {
        const ado::Rows r = server.Select(QStringLiteral("select ptype from Performance where id=?"), {picked});
        return r.rows.empty() ? QString() : r.rows[0][0].toString();
    };
    const QString selectedKey = ui::nodeKey(TreeView1->currentItem());
    QString ptype = ptypeOf();
    // Inside a branch the rows are single ledger records, to be opened in cwjsxertb; categories
    // are left to the last test.
    if (selectedKey.contains(kBranchKey) && !ptype.isEmpty() && ptype != kCategoryKind) {
        if (QTreeWidgetItem* now = ListView1->currentItem()) {
            core::Session& s = S();
            // The opener takes no arguments, so the record and its kind are handed over through
            // the session and must be set before the call. A branch code of 0 leaves the earlier
            // kind in place.
            s.LedgerRecordId = now->text(1);
            if (const int code = branchCode(selectedKey)) s.LedgerCreditKind = QString::number(code);
            if (auto open = ui::windowOpener(QStringLiteral("cwjsxertb"))) open();
        }
    }
    // Read once more because the window opened above may have changed or removed the record; a
    // missing one gives an empty text and opens nothing. Category rows, as grandTotals lists them,
    // lead to cwbl2.
    ptype = ptypeOf();
    if (ptype == kCategoryKind) {
        if (QTreeWidgetItem* now = ListView1->currentItem()) {
            S().LedgerRecordId = now->text(1);
            if (auto open = ui::windowOpener(QStringLiteral("cwbl2"))) open();
        }
    }
}

UI_REGISTER_FORM(cg_wg_cw);

} // namespace ledger

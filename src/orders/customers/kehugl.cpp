/*
 * Runs the customer list window. A mark node or a search puts a customers::ListQuery into listsql,
 * and addXX fetches the pager's page of it and refills the rows. The paging buttons move the pager
 * and then call addXX, which takes the clamped page number back. Marks are written straight to the
 * shop database, so an addXX follows each write to show its effect. The last search is also kept
 * in searchCondition, apart from listsql, so a later node click does not change which customers
 * the mass mark reaches.
 */
#include "orders/customers/kehugl.h"
#include "core/amount.h"
#include "core/helpers.h"
#include "core/page_urls.h"
#include "core/session.h"
#include "core/sql.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "core/ui/msgbox.h"
#include "core/ui/treekeys.h"
#include "core/ui/treewidget.h"
#include "orders/customers/kehuglshow.h"
#include "orders/customers/kehuupdate.h"
#include "platform/browser/browser.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QStyle>
#include <QVBoxLayout>

namespace {
const QString kNothingChecked = QStringLiteral("您什么也没有选择或者产品不存在！！！  ");
// Form_Load builds the all-shops item from this prefix and Command1_Click recognises the item by
// the same text, so both must go on using it.
const QString kAllShops = QStringLiteral("全部店铺/");
const QString kByTotal = QStringLiteral("按总消费金额");
const QString kBySingle = QStringLiteral("按单件最高金额");

// The order here must match the cells built in addXX. CustomerID has to stay at index 1:
// checkedIds and kehuglshow::Form_Load read it from there, though its width is 0.
const QList<ui::ListColumn>& customerColumns() {
    static const QList<ui::ListColumn> cols{
        {QStringLiteral("旺旺号"), 2000},   {QStringLiteral("CustomerID"), 0}, {QStringLiteral("会员姓名"), 1000},
        {QStringLiteral("电话"), 1200},     {QStringLiteral("省份"), 1000},     {QStringLiteral("状态"), 1000},
        {QStringLiteral("注册日期"), 2000}, {QStringLiteral("客户等级"), 1000}, {QStringLiteral("店铺"), 1000},
        {QStringLiteral("最后交易"), 2000}, {QStringLiteral("总交易次数"), 1000}, {QStringLiteral("总交易金额"), 1000},
        {QStringLiteral("最高单件产品金额(消费能力)"), 1000}, {QStringLiteral("最高金额单件产品"), 1000},
    };
    return cols;
}

// A null or missing figure gives an empty cell, which keeps a customer without statistics apart
// from one whose figure is 0.
QString money(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return {};
    return core::basicNumberText(core::amountOrZero(v));
}

// "多店" for -1, "无数据" for 0 or none, else the shop's name (its number when
// the shop table has no such row)
QString shopCell(const QVariant& shopid, const QVariant& shopName) {
    if (!shopid.isValid() || shopid.isNull() || shopid.toString().trimmed().isEmpty()) return QStringLiteral("无数据");
    // toInt gives 0 for text that is not a number, so such a shopid ends as "无数据" too.
    const int id = shopid.toInt();
    if (id == -1) return QStringLiteral("多店");
    if (id == 0) return QStringLiteral("无数据");
    if (shopName.isNull() || !shopName.isValid()) return shopid.toString();
    return shopName.toString();
}
} // namespace

// Builds the widgets and connects them, but reads no data. The lists, the dates and the shops are
// filled in Form_Load.
kehugl::kehugl() {
    setWindowTitle(QStringLiteral("客户管理"));
    setMdiChild(true);
    keepMaximized();
    // fetchPage takes no page size, so the pager gets its size from the same constant to keep its
    // footer in step with the pages fetched.
    pager.PageSize = customers::kPageSize;
    // Page 0 does not exist in the 1-based count. The first addXX sends it to fetchPage, which
    // clamps it, and stores the page it gets back.
    pager.pageno = 0;

    // the search and paging bar
    Toolbar1 = ui::make<QWidget>(this, "Toolbar1");
    Combo1 = ui::combo(Toolbar1, "Combo1", {QStringLiteral("消费能力选择"), kByTotal, kBySingle});
    Text1 = ui::lineEdit(Toolbar1, "Text1");
    Text2 = ui::lineEdit(Toolbar1, "Text2");
    for (QLineEdit* e : {Text1, Text2}) e->setMaximumWidth(80);
    da1 = ui::dateEdit(Toolbar1, "da1");
    da2 = ui::dateEdit(Toolbar1, "da2");
    Combo2 = ui::combo(Toolbar1, "Combo2");
    Combo2->setMinimumWidth(160);
    Command1 = ui::button(Toolbar1, "Command1", QStringLiteral("搜索"));
    Command9 = ui::button(Toolbar1, "Command9", QStringLiteral("搜索：设为待电话客户"));
    const auto pages = ui::makePageButtons(Toolbar1, QStringLiteral("Command5"), QStringLiteral("Command6"), QStringLiteral("Command7"),
                                           QStringLiteral("Command2"));
    // static_cast makes no check at run time, so ui::makePageButtons must really create
    // QPushButton objects for these four.
    Command5 = static_cast<QPushButton*>(pages.first);
    Command6 = static_cast<QPushButton*>(pages.previous);
    Command7 = static_cast<QPushButton*>(pages.next);
    Command2 = static_cast<QPushButton*>(pages.last);
    // Command3 has no click handler. It is a flat button used as a text field for the pager's
    // footer, which addXX renews after each fill.
    Command3 = ui::button(Toolbar1, "Command3", pager.footer());
    Command3->setFlat(true);
    Command3->setMinimumWidth(240);
    tbUpdate = ui::make<QToolButton>(Toolbar1, "tbUpdate");
    tbUpdate->setText(QStringLiteral("数据更新"));
    tbUpdate->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    tbUpdate->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    auto* bar = new QGridLayout(Toolbar1);
    bar->setContentsMargins(0, 0, 0, 0);
    auto* row1 = new QHBoxLayout;
    // The element type is spelled out because a braced list of different widget pointer types
    // gives the loop no single type to deduce.
    for (QWidget* w : std::initializer_list<QWidget*>{Combo1, Text1, ui::label(Toolbar1, "Label1", QStringLiteral("-")), Text2,
                                                      ui::label(Toolbar1, "Label2", QStringLiteral("注册日期：")), da1,
                                                      ui::label(Toolbar1, "Label3", QStringLiteral("-")), da2, Combo2, Command1, Command9})
        row1->addWidget(w);
    row1->addStretch(1);
    auto* row2 = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{tbUpdate, Command5, Command6, Command7, Command2, Command3}) row2->addWidget(w);
    row2->addStretch(1);
    bar->addLayout(row1, 0, 0);
    bar->addLayout(row2, 1, 0);

    Frame1 = ui::make<QGroupBox>(this, "Frame1", QStringLiteral("用户类别"));
    TreeView1 = ui::treeView(Frame1, "TreeView1");
    auto* fl = new QVBoxLayout(Frame1);
    fl->addWidget(TreeView1);
    Frame1->setFixedWidth(180);
    Image2 = ui::paneToggle(this, "Image2", Qt::LeftArrow);

    ListView1 = ui::reportList(this, "ListView1");
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1->setAllColumnsShowFocus(true);
    ListView1->setUniformRowHeights(true);
    Check1 = ui::check(this, "Check1", QStringLiteral("全选"));
    Command13 = ui::button(this, "Command13", QStringLiteral("设为待电话"));
    Command12 = ui::button(this, "Command12", QStringLiteral("设为已短信"));
    Command11 = ui::button(this, "Command11", QStringLiteral("导出电话"));
    Command10 = ui::button(this, "Command10", QStringLiteral("刷新"));
    auto* ops = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{Check1, Command13, Command12, Command11, Command10}) ops->addWidget(w);
    ops->addStretch(1);

    auto* right = new QVBoxLayout;
    right->addWidget(ListView1, 1);
    right->addLayout(ops);
    auto* body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->addWidget(Frame1);
    body->addWidget(Image2);
    body->addLayout(right, 1);
    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(4, 2, 4, 4);
    top->addWidget(Toolbar1);
    top->addLayout(body, 1);
    resize(1300, 640);

    ui::on(TreeView1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* n, int) { TreeView1_NodeClick(n); });
    ui::on(Command1, &QPushButton::clicked, this, &kehugl::Command1_Click);
    ui::on(Command9, &QPushButton::clicked, this, &kehugl::Command9_Click);
    // The pager has to move before addXX runs, because addXX reads the page to fetch from
    // pager.pageno.
    ui::on(Command5, &QPushButton::clicked, this, [this] { pager.first(); addXX(); });
    ui::on(Command6, &QPushButton::clicked, this, [this] { pager.previous(); addXX(); });
    ui::on(Command7, &QPushButton::clicked, this, [this] { pager.next(); addXX(); });
    ui::on(Command2, &QPushButton::clicked, this, [this] { pager.last(); addXX(); });
    ui::on(tbUpdate, &QToolButton::clicked, this, &kehugl::tbUpdate_Click);
    // clicked is emitted for the user's click but not for setChecked, so markChecked can clear the
    // box without running Check1_Click.
    ui::on(Check1, &QCheckBox::clicked, this, &kehugl::Check1_Click);
    ui::on(Command13, &QPushButton::clicked, this, [this] { markChecked(QStringLiteral("待电话")); });
    ui::on(Command12, &QPushButton::clicked, this, [this] { markChecked(QStringLiteral("已短信")); });
    ui::on(Command11, &QPushButton::clicked, this, &kehugl::Command11_Click);
    // Refresh reloads the mark tree alone; the customer rows and listsql stay as they are.
    ui::on(Command10, &QPushButton::clicked, this, &kehugl::usertype);
    ui::on(Image2, &QPushButton::clicked, this, &kehugl::Image2_Click);
    ui::onDoubleClick(ListView1, this, [this] { ListView1_DblClick(); });
}

// Fills the tree, dates and shops, then shows the newest customers. The columns are set up before
// addXX puts rows under them.
void kehugl::Form_Load() {
    core::Session& s = core::session();
    writeStatus();
    usertype();
    ui::writeStatusText(QStringLiteral("用户管理系统 "));   // "当前运行状态: 用户管理系统 运行中...  "
    // With both dates on today, a search has no upper limit on the registration day, since
    // byRegistration drops it when the start is today.
    da1->setDate(QDate::currentDate());
    da2->setDate(QDate::currentDate());
    Combo2->clear();
    Combo2->addItem(kAllShops + s.UserShopList);
    // The shop query runs only for a list that sql::idList accepts and that is not blank, so no
    // empty "in ()" reaches the database.
    if (const auto ids = sql::idList(s.UserShopList); ids && !s.UserShopList.trimmed().isEmpty()) {
        const ado::Rows shops = s.ShopConn.Select(QStringLiteral("select ShopID, ShopName from G_Cfg_ShopList where ShopID in (") + *ids +
                                                  QStringLiteral(")"));
        // Each item reads name/number, such as "A店/12", and Command1_Click takes the number back
        // out of this text.
        for (const QVariantList& r : shops.rows) Combo2->addItem(r.value(1).toString() + QLatin1Char('/') + r.value(0).toString());
    }
    Combo2->setCurrentIndex(0);
    listsql = customers::newest();
    ui::setupReportList(ListView1, customerColumns());
    addXX();
}

// Rebuilds the tree from the usertype table. The root's key lacks "treepid_", so
// TreeView1_NodeClick ignores it. A child's key carries the value untrimmed, as byMark receives
// it, while its label is trimmed.
void kehugl::usertype() {
    TreeView1->clear();
    QTreeWidgetItem* root = ui::addNode(TreeView1, nullptr, QStringLiteral("bktree_boot"), QStringLiteral("用户管理"));
    root->setIcon(0, style()->standardIcon(QStyle::SP_DirIcon));
    const ado::Rows marks = core::session().ServerConn.Select(QStringLiteral("select usertype from usertype where f=2"));
    for (const QVariantList& r : marks.rows) {
        const QString value = r.value(0).toString();
        QTreeWidgetItem* n = ui::addNode(TreeView1, root, QStringLiteral("bktree_treepid_K_") + value, value.trimmed() + QStringLiteral("[]"));
        n->setIcon(0, style()->standardIcon(QStyle::SP_FileIcon));
    }
    root->setExpanded(true);
}

// Refills the list with the pager's page of listsql. All items are made anew, so ticks are lost on
// each call and pointers to old items become invalid.
int kehugl::addXX() {
    ListView1->clear();
    // `shown` still describes the page that was on screen, so it must be passed before the lines
    // below overwrite it. Its keys are what let a neighbouring page be reached without an offset.
    const customers::Page p = customers::fetchPage(core::session().ShopConn, listsql, pager.pageno, &shown);
    // The query, page number and keys are enough for the next fetch, so the rows are not kept
    // here.
    shown.query = p.query;
    shown.page = p.page;
    shown.keys = p.keys;
    if (p.count == 0) {
        pager.recordCount = 0;
    } else {
        pager.recordCount = p.count;
        // The page number comes back clamped. For example, the 100 newest customers at 39 to a
        // page fill 3 pages (39, 39 and 22), so a request for page 5 returns as 3.
        pager.pageno = p.page;
        pager.pageCount = p.pages;
    }
    const ado::Rows& r = p.rows;
    // Columns are looked up by name once, before the row loop, so the order of the columns in the
    // select does not matter here.
    const auto col = [&r](const char* name) { return r.column(QString::fromLatin1(name)); };
    const int cNick = col("NickName"), cId = col("CustomerID"), cName = col("CustomerName"), cTel = col("tel"), cProv = col("Province"),
              cReg = col("regtime"), cGrade = col("ptype"), cShop = col("shopid"), cShopName = col("ShopName"), cLast = col("lasttradedate"),
              cCount = col("tradecount"), cTotal = col("profittotal"), cJg = col("projg"), cHh = col("prohh");
    const QString picked = core::session().PickedUserNum.trimmed();
    QList<QTreeWidgetItem*> items;
    QTreeWidgetItem* pick = nullptr;
    for (const QVariantList& row : r.rows) {
        // The cells follow customerColumns one for one; a column added there needs its cell at the
        // same position here.
        auto* it = new QTreeWidgetItem(QStringList{
            row.value(cNick).toString(), row.value(cId).toString(), row.value(cName).toString(), row.value(cTel).toString(),
            row.value(cProv).toString(), QString(), row.value(cReg).toString(), row.value(cGrade).toString(),
            shopCell(row.value(cShop), row.value(cShopName)), row.value(cLast).toString(), row.value(cCount).toString(),
            money(row.value(cTotal)), money(row.value(cJg)), row.value(cHh).toString()});
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        // A tree item shows a check box only once it has a check state, so the unchecked state
        // must be set explicitly.
        it->setCheckState(0, Qt::Unchecked);
        if (!picked.isEmpty() && row.value(cId).toString() == picked) pick = it;
        items << it;
    }
    ListView1->addTopLevelItems(items);
    // An item can become the current one only after it is in the widget, so the match found in the
    // loop is selected here.
    if (pick) ListView1->setCurrentItem(pick);
    Command3->setText(pager.footer());
    return p.count;
}

// A key containing "全部" shows the newest customers; another mark goes to byMark, so
// "bktree_treepid_K_已短信" lists the customers whose stat is "已短信". searchCondition is left alone.
void kehugl::TreeView1_NodeClick(QTreeWidgetItem* node) {
    const QString key = ui::nodeKey(node);
    if (!key.contains(QStringLiteral("treepid_"))) return;
    listsql = key.contains(QStringLiteral("全部")) ? customers::newest() : customers::byMark(key);
    addXX();
}

// Reads the whole form before changing anything: a figure or shop number that cannot be read
// returns early, with the old list and the old search condition intact.
void kehugl::Command1_Click() {
    QString figure;
    double low = 0, high = 0;
    // With another choice in Combo1 the figure stays empty and the two amount fields are not even
    // parsed.
    if (Combo1->currentText() == kByTotal || Combo1->currentText() == kBySingle) {
        figure = Combo1->currentText() == kByTotal ? QStringLiteral("profittotal") : QStringLiteral("projg");
        const auto a = core::parseNumber(Text1->text(), QStringLiteral("最低金额"));
        if (!a) return;
        const auto b = core::parseNumber(Text2->text(), QStringLiteral("最高金额"));
        if (!b) return;
        low = *a;
        high = *b;
    }
    std::optional<int> shop;
    const QString shopText = Combo2->currentText();
    // Any text but the all-shops item must end in a shop number: "A/B店/12" gives the section "12"
    // and so shop 12.
    if (shopText != kAllShops + core::session().UserShopList) {
        // the id stands after the last "/": a shop's name may hold one too
        const auto id = core::parseWholeNumber(shopText.section(QLatin1Char('/'), -1), QStringLiteral("店铺"));
        if (!id) return;
        shop = *id;
    }
    const customers::ListQuery q = customers::search(da1->date(), da2->date(), QDate::currentDate(), figure, low, high, shop);
    searchCondition = q;
    listsql = q;
    // The mark reaches every customer who meets the condition, not just the page on screen, and is
    // written before addXX so that the refill reads the new state.
    customers::markAll(core::session().ShopConn, q, QStringLiteral("stat2"), QStringLiteral("已搜索"));
    addXX();
    msg::info(QStringLiteral("ok"));
}

// Marks by searchCondition, not listsql, so it works on the last search even when a mark node is
// on screen. The condition is evaluated again, so customers who have come to meet it since the
// search are marked as well.
void kehugl::Command9_Click() {
    // before any search there is no condition: it would have marked every customer
    if (!searchCondition) {
        msg::info(QStringLiteral("请先搜索客户，再把搜索到的客户设为待电话客户！"));
        return;
    }
    customers::markAll(core::session().ShopConn, *searchCondition, QStringLiteral("stat"), QStringLiteral("待电话"));
    addXX();
    msg::info(QStringLiteral("ok"));
}

// Only the rows of the current page exist as items, so ticks never reach across pages.
QStringList kehugl::checkedIds() const {
    QStringList ids;
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
        QTreeWidgetItem* it = ListView1->topLevelItem(i);
        if (it->checkState(0) != Qt::Checked) continue;
        QString id = it->text(1);
        // Quotes and spaces are taken out before the callers pass the ids through sql::idList,
        // whose result goes on to the statement or the address.
        id.remove(QLatin1Char('\'')).remove(QLatin1Char(' '));
        ids << id;
    }
    return ids;
}

// No ticks and an id list refused by sql::idList end with the same message, before anything is
// written.
void kehugl::markChecked(const QString& mark) {
    const QStringList ids = checkedIds();
    const auto list = sql::idList(ids);
    if (ids.isEmpty() || !list) {
        msg::info(kNothingChecked);
        return;
    }
    customers::markIds(core::session().ShopConn, *list, mark);
    Check1->setChecked(false);
    addXX();
    msg::info(QStringLiteral("ok"));
}

// Hands the ticked ids to a web page as the delid value and writes nothing to the database itself.
void kehugl::Command11_Click() {
    const QStringList ids = checkedIds();
    const auto list = sql::idList(ids);
    if (ids.isEmpty() || !list) {
        msg::info(kNothingChecked);
        return;
    }
    const core::Session& s = core::session();
    const auto base = browser::siteBase(core::accountSetSite());
    if (!base) return;   // the ticks stay for another try
    const QString address = *base + QStringLiteral("/admin/Purchase/soft_fk9.asp?fktype=") +
                            core::queryValue(QStringLiteral("生成网页")) + QStringLiteral("&zhangtao=") + core::queryValue(s.CurrentAccountSet) +
                            QStringLiteral("&xiangmu=") + core::queryValue(s.CurrentProject) + QStringLiteral("&isadd=1&delid=") +
                            core::queryValue(*list);
    // the ticks stay for another try when the page is not opened
    if (!browser::openExternal(address, core::accountSetSite())) return;
    Check1->setChecked(false);
}

// Copies the box's state to the rows of the current page; rows filled in later start unticked
// again.
void kehugl::Check1_Click() {
    const Qt::CheckState st = Check1->isChecked() ? Qt::Checked : Qt::Unchecked;
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i) ListView1->topLevelItem(i)->setCheckState(0, st);
}

void kehugl::Image2_Click() {
    treeHidden = !treeHidden;
    Frame1->setVisible(!treeHidden);
    // The arrow shows where the next click moves the pane: right to bring it back, left to hide
    // it.
    ui::setPaneToggle(Image2, treeHidden ? Qt::RightArrow : Qt::LeftArrow);
}

// The window gets no argument: kehuglshow reads the customer from this list's current row when it
// loads.
void kehugl::ListView1_DblClick() {
    if (ListView1->topLevelItemCount() == 0) return;
    ui::form<kehuglshow>().ShowModal();
}

// No refill is needed here, because kehuupdate calls this window's addXX itself after a rebuild.
void kehugl::tbUpdate_Click() { ui::form<kehuupdate>().ShowModal(); }

UI_REGISTER_FORM(kehugl);

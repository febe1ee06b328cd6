/*
 * Builds the stock area's windows in code and fills them from the database. In the warehouse
 * window, a move to another warehouse rewrites and refreshes the shelf query, and a move among the
 * shelves does the same for the positions. The category tree keeps each Class id inside its node
 * key, and a click on a leaf takes the id out again to find the records. The pick list lives in
 * the table kcphd: a build fills it, and both the paged list and the printout read it back in id
 * order. Constructors lay out and connect the controls; loading waits for Form_Load.
 */
#include "stock/stock_windows.h"
#include "core/report/report.h"
#include "core/session.h"
#include "core/ui/busy.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "core/ui/msgbox.h"
#include "core/ui/pagedlist.h"
#include "core/ui/pause.h"
#include "core/ui/treekeys.h"
#include "core/ui/watch.h"
#include "stock/stock_record.h"

#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

namespace stock {

namespace {
// Carries the statements that ghs and kcphdan run themselves. The data controls behind the grids
// do not use it: they are given ShopConnStr and run their own RecordSource.
ado::Connection& shop() { return core::session().ShopConn; }
// Used twice, as the frame caption in kcgl2 and inside the refusal in openBossWindow, so it must
// read well alone and in the middle of a sentence.
const QString kBossOnly = QStringLiteral("只有管理员可以操作");
const QString kNotStored = QStringLiteral("库存全局设置暂未开通，没有保存任何数据！");
} // namespace

// ---- suppliers ----

ghs::ghs() {
    setWindowTitle(QStringLiteral("供货商"));
    Adodc1 = ui::make<ado::DataControl>(this, "Adodc1");
    DataGrid1 = ui::make<ado::DataGrid>(this, "DataGrid1");
    // The grid only displays. New rows come in through the boxes below it, because Command1_Click
    // has to work out the providerid.
    DataGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Text1 = ui::lineEdit(this, "Text1");
    Text4 = ui::lineEdit(this, "Text4");
    Text2 = ui::lineEdit(this, "Text2");
    Text3 = ui::lineEdit(this, "Text3");
    Command1 = ui::button(this, "Command1", QStringLiteral("增加"));
    auto* grid = new QGridLayout;
    grid->addWidget(ui::label(this, "Label1", QStringLiteral("供货商名字")), 0, 0);
    grid->addWidget(Text1, 0, 1);
    grid->addWidget(ui::label(this, "Label2", QStringLiteral("联系人")), 0, 2);
    grid->addWidget(Text4, 0, 3);
    grid->addWidget(ui::label(this, "Label3", QStringLiteral("联系电话")), 0, 4);
    grid->addWidget(Text2, 0, 5);
    grid->addWidget(ui::label(this, "Label4", QStringLiteral("联系地址")), 1, 0);
    grid->addWidget(Text3, 1, 1, 1, 4);
    grid->addWidget(Command1, 1, 5);
    auto* v = new QVBoxLayout(this);
    v->addWidget(DataGrid1, 1);
    v->addLayout(grid);
    resize(760, 440);
    ui::on(Command1, &QPushButton::clicked, this, &ghs::Command1_Click);
}

void ghs::Form_Load() {
    Adodc1->ConnectionString = core::session().ShopConnStr;
    // The headings below are set by column index, so they must follow the order of this select:
    // index 1 is linkman and index 2 is providername, although the boxes ask for the name first.
    Adodc1->RecordSource = QStringLiteral("select providerid, linkman, providername, tel, adr from G_Cfg_providerlist");
    const QStringList headings{QStringLiteral("序号"), QStringLiteral("联系人"), QStringLiteral("供货商名称"), QStringLiteral("联系电话"),
                               QStringLiteral("联系地址")};
    for (int i = 0; i < headings.size(); ++i) Adodc1->setHeading(i, headings[i]);
    DataGrid1->setDataSource(Adodc1);
    Adodc1->Refresh();
}

// The inner block ends the transaction object before the grid is refreshed, so Refresh runs after
// the commit and can read the new row. The boxes are cleared last: if a database call throws, the
// typed text is still there for another try.
void ghs::Command1_Click() {
    {
        // the key is the largest plus one (1 for the first), read and used in one transaction
        ado::Transaction tx(shop());
        // max over an empty table is null, and null + 1 would stay null, hence the isnull. Gaps
        // are not filled: with ids 1, 2 and 7 the new supplier gets 8.
        const qint64 key = shop().Scalar(QStringLiteral("select isnull(max(providerid), 0) + 1 from G_Cfg_providerlist")).toLongLong();
        // The values are bound by position, and the box numbers do not follow the columns: Text2
        // is tel, Text3 is adr and Text4 is linkman.
        shop().Execute(QStringLiteral("insert into G_Cfg_providerlist (providerid, providername, tel, adr, linkman) values (?, ?, ?, ?, ?)"),
                       {key, Text1->text().trimmed(), Text2->text().trimmed(), Text3->text().trimmed(), Text4->text().trimmed()});
        tx.commit();
    }
    Adodc1->Refresh();
    for (QLineEdit* e : {Text1, Text2, Text3, Text4}) e->clear();
    msg::info(QStringLiteral("操作成功!!!"));
}

// ---- warehouse lists ----

kcgl2::kcgl2() {
    setWindowTitle(QStringLiteral("仓库列表"));
    Frame1 = ui::make<QGroupBox>(this, "Frame1", kBossOnly);
    Adodc1 = ui::make<ado::DataControl>(this, "Adodc1");
    Adodc2 = ui::make<ado::DataControl>(this, "Adodc2");
    Adodc3 = ui::make<ado::DataControl>(this, "Adodc3");
    auto* h = new QHBoxLayout(Frame1);
    int n = 0;
    // Builds one captioned grid and returns it. The order of the three calls below fixes both the
    // place from left to right and the label name, since n is raised before use: Label1, Label2,
    // Label3.
    auto column = [&](const char* name, const QString& caption) {
        auto* g = ui::make<ado::DataGrid>(Frame1, name);
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        auto* c = ui::label(Frame1, QStringLiteral("Label%1").arg(++n), caption);
        c->setWordWrap(true);
        auto* v = new QVBoxLayout;
        v->addWidget(c);
        v->addWidget(g, 1);
        h->addLayout(v, 1);
        return g;
    };
    DataGrid1 = column("DataGrid1", QStringLiteral("库存"));
    DataGrid2 = column("DataGrid2", QStringLiteral("货架 位置：房间第n排货架 n排的第M列"));
    DataGrid3 = column("DataGrid3", QStringLiteral("库位列表（A货架：第一层一位：a101 第二层第一位 a201）"));
    auto* v = new QVBoxLayout(this);
    v->addWidget(Frame1);
    resize(1000, 460);
    // These two connections form the chain from warehouse to shelf to position. Adodc3 needs no
    // handler because nothing hangs below a position. They are made in the constructor so that
    // they are in place before Form_Load refreshes Adodc1.
    ui::on(Adodc1, &ado::DataControl::MoveComplete, static_cast<QObject*>(this), [this] { warehouseMoved(); });
    ui::on(Adodc2, &ado::DataControl::MoveComplete, static_cast<QObject*>(this), [this] { shelfMoved(); });
}

void kcgl2::Form_Load() {
    const QString conn = core::session().ShopConnStr;
    for (ado::DataControl* d : {Adodc1, Adodc2, Adodc3}) d->ConnectionString = conn;
    Adodc1->RecordSource = QStringLiteral("select WarehouseID, WarehouseName from G_Cfg_WareHouseList");
    Adodc1->setHeading(0, QStringLiteral("WarehouseID"));
    Adodc1->setHeading(1, QStringLiteral("仓库"));
    // The condition 1=0 matches no row but still names the columns, so the grid has a valid source
    // before any warehouse is current. Adodc3 starts the same way. Form_Load refreshes Adodc1
    // alone; the real queries of the other two come from the move handlers.
    Adodc2->RecordSource = QStringLiteral("select ShelfName, nX, nY, nZ, ShelfID from G_Cfg_ShelfList where 1=0");
    const QStringList shelf{QStringLiteral("货架名称"), QStringLiteral("房间位置：排"), QStringLiteral("房间位置：列"), QStringLiteral("每层库位数(列数)")};
    // Four headings for five columns: ShelfID, the last one, gets none because it is hidden below.
    for (int i = 0; i < shelf.size(); ++i) Adodc2->setHeading(i, shelf[i]);
    Adodc3->RecordSource = QStringLiteral("select PositionsName from G_Cfg_PositionsList where 1=0");
    Adodc3->setHeading(0, QStringLiteral("库位名"));
    DataGrid1->setDataSource(Adodc1);
    DataGrid2->setDataSource(Adodc2);
    DataGrid3->setDataSource(Adodc3);
    // Column 4 is ShelfID. It has to stay in the select because shelfMoved reads it from the
    // current row; hiding it only takes it off the screen.
    DataGrid2->setColumnHidden(4, true);
    Adodc1->Refresh();
}

// Loads the shelves of the current warehouse. At eof there is no current row to take an id from,
// so the shelf query is left as it is.
void kcgl2::warehouseMoved() {
    if (Adodc1->eof()) return;
    bool ok = false;
    const qint64 id = Adodc1->current(QStringLiteral("WarehouseID")).toLongLong(&ok);
    // The id becomes part of the SQL text, so it passes through qint64 first, and a value that
    // does not convert is replaced by 0. The five columns must keep the order used in Form_Load,
    // where the headings and the hidden column 4 are set by position.
    Adodc2->RecordSource = QStringLiteral("select ShelfName, nX, nY, nZ, ShelfID from G_Cfg_ShelfList where WarehouseID=") + QString::number(ok ? id : 0);
    Adodc2->Refresh();
    DataGrid2->setColumnHidden(4, true);
}

// The same step one level down: the ShelfID of the current shelf selects its positions. The id is
// read by column name, so it does not matter that the grid hides it.
void kcgl2::shelfMoved() {
    if (Adodc2->eof()) return;
    bool ok = false;
    const qint64 id = Adodc2->current(QStringLiteral("ShelfID")).toLongLong(&ok);
    Adodc3->RecordSource = QStringLiteral("select PositionsName from G_Cfg_PositionsList where ShelfID=") + QString::number(ok ? id : 0);
    Adodc3->Refresh();
}

// ---- stock overview ----

kcgl::kcgl() {
    setWindowTitle(QStringLiteral("库存管理"));
    setMdiChild(true);
    Frame1 = ui::make<QGroupBox>(this, "Frame1", QStringLiteral("库存分类"));
    TreeView1 = ui::treeView(Frame1, "TreeView1");
    auto* fv = new QVBoxLayout(Frame1);
    fv->addWidget(TreeView1);
    Frame1->setMinimumWidth(200);
    Frame1->setMaximumWidth(260);
    Text1 = ui::lineEdit(this, "Text1");
    Text1->setMinimumWidth(120);
    Combo1 = ui::editableCombo(this, "Combo1");
    Combo1->setEditText(QStringLiteral("货号"));
    Command1 = ui::button(this, "Command1", QStringLiteral("搜索"));
    Command5 = ui::button(this, "Command5", QStringLiteral("首页"));
    Command6 = ui::button(this, "Command6", QStringLiteral("上一页"));
    Command7 = ui::button(this, "Command7", QStringLiteral("下一页"));
    Command2 = ui::button(this, "Command2", QStringLiteral("末页"));
    Command8 = ui::button(this, "Command8", QStringLiteral("仓库列表"));
    Command4 = ui::button(this, "Command4", QStringLiteral("库存全局设置"));
    Command3 = ui::button(this, "Command3", QStringLiteral("库存查看"));
    ListView2 = ui::reportList(this, "ListView2");
    auto* bar = new QHBoxLayout;
    bar->addWidget(Text1, 1);
    bar->addWidget(Combo1);
    for (QPushButton* b : {Command1, Command5, Command6, Command7, Command2, Command8, Command4, Command3}) bar->addWidget(b);
    auto* right = new QVBoxLayout;
    right->addLayout(bar);
    right->addWidget(ListView2, 1);
    auto* h = new QHBoxLayout(this);
    h->addWidget(Frame1);
    h->addLayout(right, 1);
    resize(1100, 560);
    ui::on(TreeView1, &QTreeWidget::itemClicked, this, &kcgl::TreeView1_Click);
    // The warehouse list and the global settings go through the IsBoss check in openBossWindow.
    // Command3 opens kcck directly, without that check.
    ui::on(Command8, &QPushButton::clicked, this, [this] { openBossWindow(QStringLiteral("kcgl2")); });
    ui::on(Command4, &QPushButton::clicked, this, [this] { openBossWindow(QStringLiteral("kcgl1")); });
    ui::on(Command3, &QPushButton::clicked, this, [] { ui::form<kcck>().Show(); });
}

void kcgl::Form_Load() {
    writeStatus();
    usertype();
    // The order here fixes the order of the cells that addXX builds. There are fourteen columns;
    // GoodsID, the second, is given width 0, so it still takes a cell in each row.
    ui::setupReportList(ListView2, {{QStringLiteral("货号"), 2000},
                                    {QStringLiteral("GoodsID"), 0},
                                    {QStringLiteral("计划库存"), 1000},
                                    {QStringLiteral("实际库存"), 1000},
                                    {QStringLiteral("需配销售量"), 1200},
                                    {QStringLiteral("可配库存量"), 1200},
                                    {QStringLiteral("需补库存量"), 1200},
                                    {QStringLiteral("今日出库量"), 1200},
                                    {QStringLiteral("总计出库量"), 1200},
                                    {QStringLiteral("采购价"), 1000},
                                    {QStringLiteral("代理价"), 1000},
                                    {QStringLiteral("销量价"), 1000},
                                    {QStringLiteral("仓库"), 1000},
                                    {QStringLiteral("货架"), 1000}});
}

// Builds two levels under the root: one query for the children of class 931, then one more for
// each class found. Classes below the second level are not loaded. The tree is cleared first, so a
// repeated call rebuilds it instead of adding the nodes twice.
void kcgl::usertype() {
    TreeView1->clear();
    QTreeWidgetItem* root = ui::addNode(TreeView1, nullptr, QStringLiteral("bktree_boot"), QStringLiteral("产品列表"));
    ado::Connection& server = core::session().ServerConn;
    const ado::Rows first = server.Select(QStringLiteral("select Classid, ClassName from Class where ParentID=931"));
    for (const QVariantList& r : first.rows) {
        // The two levels get different key prefixes, bktree_K_ here and bktree_treepid_K_ for the
        // children. TreeView1_Click tells a leaf from its parent by that prefix alone.
        QTreeWidgetItem* node =
            ui::addNode(TreeView1, root, QStringLiteral("bktree_K_") + r.value(0).toString(), r.value(1).toString().trimmed());
        for (const QVariantList& c : server.Select(QStringLiteral("select Classid, ClassName from Class where ParentID=?"), {r.value(0)}).rows)
            ui::addNode(TreeView1, node, QStringLiteral("bktree_treepid_K_") + c.value(0).toString(), c.value(1).toString());
        node->setExpanded(true);
    }
    root->setExpanded(true);
}

// Lists the records of one leaf and returns their number. The list is emptied first, so a key
// without a number and an unknown class both leave it empty and return 0, just as a class without
// records does.
int kcgl::addXX(const QString& key) {
    ListView2->clear();
    bool ok = false;
    // 17 is the length of bktree_treepid_K_, so mid starts right behind the prefix:
    // bktree_treepid_K_945 gives 945. A change of the prefix in usertype has to be repeated here,
    // in the number 17 and in TreeView1_Click.
    const qint64 classId = key.mid(key.indexOf(QStringLiteral("bktree_treepid_K_")) + 17).toLongLong(&ok);
    if (!ok) return 0;
    const core::Session& s = core::session();
    // Performance is matched on the class name in lj and not on the id, so the id is turned into
    // its ClassName first. A null means there is no name to search by.
    const QVariant name = core::session().MainConn.Scalar(QStringLiteral("select ClassName from Class where Classid=?"), {classId});
    if (name.isNull()) return 0;
    const ado::Rows rows = core::session().ServerConn.Select(
        QStringLiteral("select id, zhangtao, title2, title, pname, addtime, pdate from Performance where lj=? order by addtime"), {name});
    (void)s;
    for (const QVariantList& r : rows.rows) {
        // Each row needs one cell per column: the fixed 1, six values from id to addtime, a blank,
        // pdate and five blanks, which makes 1 + 6 + 1 + 1 + 5 = 14.
        QStringList cells{QStringLiteral("1")};
        for (int i = 0; i < 6; ++i) cells << r.value(i).toString();
        cells << QString() << r.value(6).toString();
        for (int i = 0; i < 5; ++i) cells << QString();
        ListView2->addTopLevelItem(new QTreeWidgetItem(cells));
    }
    return int(rows.rows.size());
}

// Takes the current item of the tree rather than the one the signal carries. Clicks on the root or
// on a first-level class fail the prefix test and leave the list unchanged.
void kcgl::TreeView1_Click() {
    QTreeWidgetItem* node = TreeView1->currentItem();
    if (!node) return;
    const QString key = ui::nodeKey(node);
    if (key.contains(QStringLiteral("bktree_treepid_K_"))) addXX(key);
}

void kcgl::openBossWindow(const QString& name) {
    // both windows say they are for administrators only
    if (core::session().IsBoss == 0) {
        msg::info(QStringLiteral("您没有权限，") + kBossOnly + QStringLiteral("！"));
        return;
    }
    // The name has to be that of a form registered at the foot of the file, as kcgl2 and kcgl1
    // are, because the returned opener is called at once without a test.
    ui::windowOpener(name)();
}

kcgl1::kcgl1() {
    setWindowTitle(QStringLiteral("库存全局设置"));
    Frame1 = ui::make<QGroupBox>(this, "Frame1", QStringLiteral("只有管理员可操作"));
    Text1 = ui::lineEdit(Frame1, "Text1");
    Text2 = ui::lineEdit(Frame1, "Text2");
    Command1 = ui::button(Frame1, "Command1", QStringLiteral("设定"));
    Command2 = ui::button(Frame1, "Command2", QStringLiteral("设定"));
    auto* g = new QGridLayout(Frame1);
    g->addWidget(ui::label(Frame1, "Label1", QStringLiteral("计划库存:")), 0, 0);
    g->addWidget(Text1, 0, 1);
    g->addWidget(Command1, 0, 2);
    g->addWidget(ui::label(Frame1, "Label2", QStringLiteral("实际库存:")), 1, 0);
    g->addWidget(Text2, 1, 1);
    g->addWidget(Command2, 1, 2);
    auto* v = new QVBoxLayout(this);
    v->addWidget(Frame1);
    resize(380, 140);
    ui::on(Command1, &QPushButton::clicked, this, [] { msg::info(kNotStored); });
    ui::on(Command2, &QPushButton::clicked, this, [] { msg::info(kNotStored); });
}

kcck::kcck() {
    setWindowTitle(QStringLiteral("库存查看"));
    DataGrid1 = ui::reportList(this, "DataGrid1");
    DataGrid2 = ui::reportList(this, "DataGrid2");
    for (QTreeWidget* g : {DataGrid1, DataGrid2}) ui::setupReportList(g, {{QString(), 1200}, {QString(), 1200}});
    Text1 = ui::lineEdit(this, "Text1");
    Command1 = ui::button(this, "Command1", QStringLiteral("Command1"));
    auto* grids = new QHBoxLayout;
    grids->addWidget(DataGrid1);
    grids->addWidget(DataGrid2);
    auto* row = new QHBoxLayout;
    row->addWidget(Text1, 1);
    row->addWidget(Command1);
    auto* v = new QVBoxLayout(this);
    v->addLayout(grids, 1);
    v->addLayout(row);
    resize(560, 360);
}

// ---- pick list ----

namespace {
// One constant for the combo entry, the default in Form_Load and the comparison in Command3_Click,
// which only works while all three are the same to the letter.
const QString kZeroStock = QStringLiteral("按0库存配货");
} // namespace

kcphdan::kcphdan() {
    setWindowTitle(QStringLiteral("生成配货单"));
    setMdiChild(true);
    // The box can be typed in. Command3_Click looks for an exact match with kZeroStock, so all
    // other text, chosen or typed, means a build by planned stock.
    Combo1 = ui::editableCombo(this, "Combo1", {QStringLiteral("按计划库存配"), kZeroStock});
    Combo1->setMinimumWidth(150);
    Command3 = ui::button(this, "Command3", QStringLiteral("开始生成"));
    Command1 = ui::button(this, "Command1", QStringLiteral("打印配货单"));
    Command5 = ui::button(this, "Command5", QStringLiteral("首页"));
    Command6 = ui::button(this, "Command6", QStringLiteral("上一页"));
    Command7 = ui::button(this, "Command7", QStringLiteral("下一页"));
    Command2 = ui::button(this, "Command2", QStringLiteral("末页"));
    Text1 = ui::make<QPlainTextEdit>(this, "Text1");
    Text1->setReadOnly(true);
    Text1->setMaximumHeight(110);
    ListView1 = ui::reportList(this, "ListView1");
    auto* top = new QHBoxLayout;
    top->addWidget(Combo1);
    top->addWidget(Command3);
    top->addWidget(Command1);
    top->addStretch(1);
    for (QPushButton* b : {Command5, Command6, Command7, Command2}) top->addWidget(b);
    auto* v = new QVBoxLayout(this);
    v->addLayout(top);
    v->addWidget(Text1);
    v->addWidget(ListView1, 1);
    resize(620, 520);
    ui::on(Command3, &QPushButton::clicked, this, &kcphdan::Command3_Click);
    ui::on(Command1, &QPushButton::clicked, this, &kcphdan::Command1_Click);
    // The numbers are the step codes handed on to the pager, by button: 0 first, 1 previous, 2
    // next, 3 last.
    ui::on(Command5, &QPushButton::clicked, this, [this] { page(0); });
    ui::on(Command6, &QPushButton::clicked, this, [this] { page(1); });
    ui::on(Command7, &QPushButton::clicked, this, [this] { page(2); });
    ui::on(Command2, &QPushButton::clicked, this, [this] { page(3); });
}

void kcphdan::Form_Load() {
    Combo1->setEditText(kZeroStock);
    Text1->setPlainText(QStringLiteral("等待操作中。。\r\n"));
    ui::setupReportList(ListView1, {{QStringLiteral("货号"), 1000}, {QStringLiteral("规格"), 2000}, {QStringLiteral("数量"), 1000}});
    // Shows what an earlier build left in kcphd, so the list can be paged and printed without
    // building it again.
    addXX();
}

// Reads the whole table on each call and adds only the rows of the current page to the list. The
// return value counts all rows in kcphd, not those on the page.
int kcphdan::addXX() {
    ListView1->clear();
    const ado::Rows rows = shop().Select(QStringLiteral("select hh, cm, ssum from kcphd order by id"));
    const int n = int(rows.rows.size());
    // The pager gets the fresh total before it is asked for anything else, so the range and the
    // footer in the title both belong to the rows just read. from is included in the page, to is
    // not.
    const auto [from, to] = pager_.pageRange(n);
    for (int i = from; i < to; ++i) {
        const QVariantList& r = rows.rows[size_t(i)];
        ListView1->addTopLevelItem(new QTreeWidgetItem(QStringList{r.value(0).toString(), r.value(1).toString(), r.value(2).toString()}));
    }
    setWindowTitle(QStringLiteral("配货单  ") + pager_.footer());
    return n;
}

// The step comes first because addXX asks the pager for the range of the page it is to show.
void kcphdan::page(int which) {
    pager_.step(which);
    addXX();
}

void kcphdan::log(const QString& line) {
    // insertPlainText writes at the cursor, and a click in the box can have moved it. Going to the
    // end first keeps the log lines in order.
    Text1->moveCursor(QTextCursor::End);
    Text1->insertPlainText(line + QStringLiteral("\r\n"));
}

// Asks for confirmation, marks the build as running, fills kcphd, writes the log and reloads the
// list. If the question is answered with no, neither the table nor the log is touched.
void kcphdan::Command3_Click() {
    // a second build from a pause would empty kcphd under the running one
    if (building_) return;
    if (!msg::yesNo(QStringLiteral("提醒：先确认数据库的库存是不是已经补过货并录入系统了保持与时间一致,以免造成重复报货。带来库存负担！，？  "
                                   "已经录入数据:是   :否"))) {
        msg::info(QStringLiteral("见意：请先将补的货录入系统进行库存更新，再重生成报货单，这样的不会重复报货！"));
        return;
    }
    ui::BusyMark busy{building_};
    ui::WindowWatch watch{this};
    Command3->setEnabled(false);
    // The mode is read once, ahead of the pauses, so a change in Combo1 while they run does not
    // alter this build or its log line.
    const bool zero = Combo1->currentText() == kZeroStock;
    Text1->clear();
    log(QStringLiteral("[!]等1秒操作,数据库初始化.. "));
    ui::pause(1000);
    log(zero ? QStringLiteral("[!]等1秒操作,开始进行  按0库存生成配货单 .. ") : QStringLiteral("[!]等1秒操作,开始进行  按按计划库存生成配货单 .. "));
    ui::pause(1000);
    QList<qint64> skipped;
    int pace = 0;
    // The destructor switches Command3 on again when the function is left, also when an exception
    // from buildPickList unwinds it. On the normal path that is after the closing message, so the
    // button stays disabled while the message is up.
    struct Enable {
        QPushButton* b;
        ~Enable() { b->setEnabled(true); }
    } enable{Command3};
    // Besides filling kcphd the call hands back two things for the log: the keys of variants that
    // have no product, and the number of pacing lines to write.
    buildPickList(shop(), zero, &skipped, &pace);
    // the list is written at once; the log still tells each 500th variant listed
    for (int i = 0; i < pace; ++i) {
        log(QStringLiteral("[!]等1秒操作,数据量大 按500间隔操作。。。.. "));
        ui::pause(1000);
    }
    for (qint64 variantKey : skipped) log(QStringLiteral("[!]规格%1没有对应的产品，已跳过.. ").arg(variantKey));
    log(QStringLiteral("[!]操作成功。。。.. "));
    addXX();
    msg::info(QStringLiteral("操作成功！"));
}

void kcphdan::Command1_Click() {
    // The printout takes all of kcphd in the order of the list, whatever page is on screen.
    ado::Recordset rs(QStringLiteral("select hh, cm, ssum from kcphd order by id"), shop());
    auto& r = report::DataReport1::instance();
    r.Sections(QStringLiteral("Section4")).Controls(QStringLiteral("label1")).Caption =
        Combo1->currentText() + QStringLiteral("生成配货单：") + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    const QStringList headings{QStringLiteral("货号"), QStringLiteral("规格"), QStringLiteral("数量")};
    // Seven heading labels are set, label2 to label8, but only three have a text. value(i) gives
    // an empty string past the end of the list, so label5 to label8 are blanked.
    for (int i = 0; i < 7; ++i) r.Sections(QStringLiteral("Section2")).Controls(QStringLiteral("label%1").arg(i + 2)).Caption = headings.value(i);
    report::Section& detail = r.Sections(QStringLiteral("Section1"));
    const QStringList fields{QStringLiteral("hh"), QStringLiteral("cm"), QStringLiteral("ssum")};
    for (int i = 0; i < 7; ++i) {
        report::ReportControl& c = detail.Controls(QStringLiteral("Text%1").arg(i + 1));
        // Text1 to Text3 get hh, cm and ssum. Text4 to Text7 fall back to ssum, a column the
        // recordset does have, and are made invisible on the next line.
        c.DataField = fields.value(i, QStringLiteral("ssum"));
        c.Visible = i < 3;
    }
    detail.Controls(QStringLiteral("Text1")).Width = 3000;
    r.Sections(QStringLiteral("Section4")).Height = 10;
    detail.Height = 10;
    // The report gets the address of a local object, so rs must stay alive for as long as the
    // report reads from it; it ends with this function.
    r.DataSource = &rs;
    r.Show(true);
}

// openBossWindow names kcgl2 and kcgl1 as strings, so renaming either class means changing its
// string there as well.
UI_REGISTER_MODAL_FORM(ghs);
UI_REGISTER_FORM(kcgl2);
UI_REGISTER_FORM(kcgl);
UI_REGISTER_FORM(kcgl1);
UI_REGISTER_FORM(kcck);
UI_REGISTER_FORM(kcphdan);

} // namespace stock

/*
 * Fetches marketplace order pages, has market::Harvester cut the buyer's details and goods lines
 * out of them, and lets the user review, complete or delete the resulting rows of xinyu. Form_Load
 * binds five data controls to grids, and a row move in one drives others: Adodc1 selects the lines
 * in Adodc5, Adodc3 the stock in Adodc4, while Adodc1 and Adodc2 also steer the browser.
 * Harvesting runs by hand from Command5_Click or step by step on Timer1, and both need dl_Click to
 * have signed in first. The state of an automatic run lives in the hidden labels wzbj and cjstart,
 * and busy_ keeps a login, a manual harvest and an automatic step from overlapping.
 */
#include "marketplace/taobao.h"

#include "core/helpers.h"
#include "core/session.h"
#include "core/settings.h"
#include "core/sql_bound.h"
#include "core/ui/busy.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "core/page_urls.h"
#include "core/ui/msgbox.h"
#include "core/ui/watch.h"
#include "marketplace/harvester.h"
#include "marketplace/page_text.h"
#include "marketplace/web_pages.h"
#include "platform/ado/datagrid.h"
#include "platform/browser/browser.h"
#include "platform/net/http.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEngineProfile>

using namespace Qt::StringLiterals;

namespace {

// These two are worktype values in xinyu, and decide which of the two head lists shows a row.
const QString kToHarvest = u"销售开单"_s;
const QString kHarvested = u"销售开单-已采集"_s;
// Caption and state in one: dl showing this text is what the harvest code tests for being signed
// in, so rewording the button elsewhere would sign the window out.
const QString kSignedIn = u"已登录"_s;
// Written to Text2 when a page shows no buyer, and read back from there: harvestCurrent stops with
// this message while Text2 still holds it.
const QString kNoOrder = u"单号不存在,无法采集!!!"_s;
const QString kHarvestIdle = u" 开始手工 采集 "_s;

ado::Connection& conn() { return core::session().ServerConn; }

// Limits a query to the session's account set and project. The fragment starts with "and", so it
// must follow a where clause that already has a condition.
ado::Bound scope() {
    const core::Session& s = core::session();
    return u" and zhangtao="_s + sql::value(s.CurrentAccountSet) + u" and xiangmu="_s + sql::value(s.CurrentProject);
}

// First column of the first row, or a null QVariant when there is none; the picture lookups turn
// that into an empty path.
QVariant first(const QString& sql, const QVariantList& params) {
    ado::Rows r = conn().Select(sql, params);
    if (r.rows.empty() || r.rows.front().isEmpty()) return {};
    return r.rows.front().front();
}

} // namespace

// Builds the widgets and connects the signals, but runs no query: the data controls get their
// connection and sources in Form_Load. Many boxes double as state or as input for the harvester,
// so their starting texts matter to the code below.
taobao::taobao() {
    setWindowTitle(u"Form1"_s);
    resize(1360, 740);

    Adodc1 = new ado::DataControl(this);
    Adodc2 = new ado::DataControl(this);
    Adodc3 = new ado::DataControl(this);
    Adodc4 = new ado::DataControl(this);
    Adodc5 = new ado::DataControl(this);
    Adodc1->setObjectName(u"Adodc1"_s);
    Adodc2->setObjectName(u"Adodc2"_s);
    Adodc3->setObjectName(u"Adodc3"_s);
    Adodc4->setObjectName(u"Adodc4"_s);
    Adodc5->setObjectName(u"Adodc5"_s);
    DataGrid1 = ui::make<ado::DataGrid>(this, u"DataGrid1"_s);
    DataGrid2 = ui::make<ado::DataGrid>(this, u"DataGrid2"_s);
    DataGrid3 = ui::make<ado::DataGrid>(this, u"DataGrid3"_s);
    DataGrid4 = ui::make<ado::DataGrid>(this, u"DataGrid4"_s);
    DataGrid5 = ui::make<ado::DataGrid>(this, u"DataGrid5"_s);
    WebBrowser1 = ui::make<browser::WebView>(this, u"WebBrowser1"_s);

    // left: the two head lists, the harvest's buttons and what it cut
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(u"待采集订单"_s, this));
    left->addWidget(DataGrid2, 1);
    left->addWidget(new QLabel(u"已采集订单"_s, this));
    left->addWidget(DataGrid1, 1);
    auto* search = new QHBoxLayout;
    Combo1 = ui::editableCombo(this, u"Combo1"_s);
    Combo1->setEditText(u"订单号"_s);
    tda = ui::lineEdit(this, u"tda"_s);
    Command9 = ui::button(this, u"Command9"_s, u"搜索"_s);
    search->addWidget(Combo1);
    search->addWidget(tda, 1);
    search->addWidget(Command9);
    left->addLayout(search);
    auto* buttons = new QGridLayout;
    dl = ui::button(this, u"dl"_s, u"采集 登录"_s);
    Command5 = ui::button(this, u"Command5"_s, kHarvestIdle);
    Command4 = ui::button(this, u"Command4"_s, u"开始自动 采集"_s);
    Commadnd10 = ui::button(this, u"Commadnd10"_s, u"del"_s);
    dc = ui::button(this, u"dc"_s, u"删除"_s);
    zd = ui::check(this, u"zd"_s, u"一步到位"_s);
    mm = ui::lineEdit(this, u"mm"_s, u"6"_s);
    mm->setMaximumWidth(50);
    buttons->addWidget(dl, 0, 0);
    buttons->addWidget(Command5, 0, 1);
    buttons->addWidget(Command4, 0, 2);
    buttons->addWidget(Commadnd10, 1, 0);
    buttons->addWidget(dc, 1, 1);
    buttons->addWidget(zd, 1, 2);
    auto* interval = new QHBoxLayout;
    interval->addWidget(mm);
    interval->addWidget(new QLabel(u"秒"_s, this));
    ProgressBar1 = ui::make<QProgressBar>(this, u"ProgressBar1"_s);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    interval->addWidget(ProgressBar1, 1);
    buttons->addLayout(interval, 2, 0, 1, 3);
    left->addLayout(buttons);
    auto* cuts = new QGridLayout;
    Text2 = ui::lineEdit(this, u"Text2"_s);
    Text1 = ui::lineEdit(this, u"Text1"_s);
    // These four boxes hold page markers that the user can edit; engine() reads them anew at each
    // call, so a change takes effect in the next cut.
    t1 = ui::lineEdit(this, u"t1"_s, u"昵称："_s);
    t2 = ui::lineEdit(this, u"t2"_s, u"真实姓名："_s);
    t3 = ui::lineEdit(this, u"t3"_s, u"收货地址："_s);
    t4 = ui::lineEdit(this, u"t4"_s, u"运送方式："_s);
    for (QLineEdit* m : {t1, t2, t3, t4}) m->setMaximumWidth(80);
    cuts->addWidget(Text2, 0, 0);
    cuts->addWidget(t1, 0, 1);
    cuts->addWidget(t2, 0, 2);
    cuts->addWidget(Text1, 1, 0);
    cuts->addWidget(t3, 1, 1);
    cuts->addWidget(t4, 1, 2);
    left->addLayout(cuts);

    // right: products and the current order's lines
    Frame2 = ui::make<QGroupBox>(this, u"Frame2"_s, u"产品信息"_s);
    auto* f2 = new QVBoxLayout(Frame2);
    SSTab1 = ui::make<QTabWidget>(Frame2, u"SSTab1"_s);
    SSTab1->addTab(DataGrid3, u"产品"_s);
    SSTab1->addTab(DataGrid4, u"库存"_s);
    f2->addWidget(SSTab1, 1);
    auto* ps = new QHBoxLayout;
    cp2 = ui::editableCombo(Frame2, u"cp2"_s, {u"名称"_s, u"货号"_s, u"厂家货号"_s});
    cp1 = ui::lineEdit(Frame2, u"cp1"_s);
    sc = ui::button(Frame2, u"sc"_s, u"搜索"_s);
    Image1 = ui::label(Frame2, u"Image1"_s);
    Image1->setFixedSize(60, 60);
    Image1->setScaledContents(true);
    ps->addWidget(cp2);
    ps->addWidget(cp1, 1);
    ps->addWidget(sc);
    ps->addWidget(Image1);
    f2->addLayout(ps);

    Frame1 = ui::make<QGroupBox>(this, u"Frame1"_s, u"订单信息"_s);
    auto* f1 = new QGridLayout(Frame1);
    Image2 = ui::label(Frame1, u"Image2"_s);
    Image2->setFixedSize(60, 60);
    Image2->setScaledContents(true);
    f1->addWidget(DataGrid5, 0, 0, 1, 5);
    f1->addWidget(Image2, 0, 5);
    ProdName = ui::lineEdit(Frame1, u"ProdName"_s, u"产品"_s);
    // The starting text also means "nothing chosen": Command7_Click compares against it, and
    // restores it after adding a line.
    hh = ui::lineEdit(Frame1, u"hh"_s, u"货号"_s);
    sx = ui::lineEdit(Frame1, u"sx"_s);
    js = ui::editableCombo(Frame1, u"js"_s, {u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s});
    ss = ui::lineEdit(Frame1, u"ss"_s, u"0"_s);
    // The brand list is the comma-separated setting with a catch-all entry at the end. Empty parts
    // are dropped, so "A,,B" offers A, B and the catch-all.
    pinpai = ui::editableCombo(Frame1, u"pinpai"_s,
                               core::setting(u"market/brands").split(u","_s, Qt::SkipEmptyParts) << u"其他"_s);
    pinpai->setEditText(u"品牌"_s);
    f1->addWidget(ProdName, 1, 0, 1, 2);
    f1->addWidget(hh, 1, 2, 1, 2);
    f1->addWidget(pinpai, 1, 4, 1, 2);
    f1->addWidget(new QLabel(u"属性:"_s, Frame1), 2, 0);
    f1->addWidget(sx, 2, 1, 1, 5);
    f1->addWidget(new QLabel(u"数量:"_s, Frame1), 3, 0);
    f1->addWidget(js, 3, 1);
    f1->addWidget(new QLabel(u"实收:"_s, Frame1), 3, 2);
    f1->addWidget(ss, 3, 3);
    Command7 = ui::button(Frame1, u"Command7"_s, u"增"_s);
    Command8 = ui::button(Frame1, u"Command8"_s, u"删"_s);
    f1->addWidget(Command7, 4, 3, 1, 3);
    f1->addWidget(Command8, 5, 3, 1, 3);
    pkd = ui::editableCombo(Frame1, u"pkd"_s, {u"申通快递"_s, u"圆通快递"_s, u"韵达快递"_s, u"顺丰快递"_s, u"中通快递"_s, u"EMS"_s, u"宅急送"_s});
    // Command6_Click refuses to update while this exact text is still showing.
    pkd->setEditText(u"请快递选择"_s);
    jiajijian = ui::editableCombo(Frame1, u"jiajijian"_s, {u"需要加急/问题"_s, u"加急件"_s, u"问题件"_s});
    jiajijian->setEditText(u"不需要加急/问题"_s);
    f1->addWidget(new QLabel(u"快递选择："_s, Frame1), 4, 0);
    f1->addWidget(pkd, 4, 1, 1, 2);
    f1->addWidget(new QLabel(u"加急/问题："_s, Frame1), 5, 0);
    f1->addWidget(jiajijian, 5, 1, 1, 2);
    Text6 = ui::make<QPlainTextEdit>(Frame1, u"Text6"_s);
    Text6->setFixedHeight(50);
    f1->addWidget(Text6, 6, 0, 1, 6);
    Text9 = ui::lineEdit(Frame1, u"Text9"_s);
    f1->addWidget(new QLabel(u"收货地址："_s, Frame1), 7, 0);
    f1->addWidget(Text9, 7, 1, 1, 5);
    Command6 = ui::button(Frame1, u"Command6"_s, u"更新"_s);
    f1->addWidget(Command6, 8, 3, 1, 3);
    f1->setRowStretch(0, 1);

    auto* right = new QVBoxLayout;
    right->addWidget(Frame2, 2);
    right->addWidget(Frame1, 3);

    auto* main = new QHBoxLayout(this);
    auto* leftBox = new QWidget(this);
    leftBox->setLayout(left);
    leftBox->setFixedWidth(330);
    auto* rightBox = new QWidget(this);
    rightBox->setLayout(right);
    rightBox->setFixedWidth(420);
    main->addWidget(leftBox);
    main->addWidget(WebBrowser1, 1);
    main->addWidget(rightBox);

    // hidden work boxes, flags, markers and diagnostics
    auto hidden = [this](QWidget* w) { w->setParent(this); w->hide(); return w; };
    Text8 = ui::lineEdit(this, u"Text8"_s);
    myurl = ui::lineEdit(this, u"myurl"_s);
    Text3 = ui::lineEdit(this, u"Text3"_s);
    webhtml = ui::make<QPlainTextEdit>(this, u"webhtml"_s);
    zss = ui::label(this, u"zss"_s);
    // "1" while an automatic run is on; with another value Timer1_Timer does nothing.
    wzbj = ui::label(this, u"wzbj"_s, u"0"_s);
    // Step of the automatic run: "0" is stopped, "1" means the current row is to be harvested, and
    // "2" means it is finished or given up on, so the next tick may move on.
    cjstart = ui::label(this, u"cjstart"_s, u"0"_s);
    Command1 = ui::button(this, u"Command1"_s, u"Command1"_s);
    Command2 = ui::button(this, u"Command2"_s, u"Command2"_s);
    Command3 = ui::button(this, u"Command3"_s, u"Command3"_s);
    // Starting texts of the remaining markers, laid out in pairs with the opening text first and
    // the closing text second.
    bb1 = ui::lineEdit(this, u"bb1"_s, u"<span class=\"name\">"_s);
    bb2 = ui::lineEdit(this, u"bb2"_s, u"</span>"_s);
    wurl1 = ui::lineEdit(this, u"wurl1"_s, u"<a href=\""_s);
    wurl2 = ui::lineEdit(this, u"wurl2"_s, u"\" title=\""_s);
    sx1 = ui::lineEdit(this, u"sx1"_s, u"<td class=\"sku\">"_s);
    sx2 = ui::lineEdit(this, u"sx2"_s, u"</td>"_s);
    sl1 = ui::lineEdit(this, u"sl1"_s, u"<td class=\"num\">"_s);
    sl2 = ui::lineEdit(this, u"sl2"_s, u"</td>"_s);
    hh1 = ui::lineEdit(this, u"hh1"_s, u"<li>货号"_s);
    hh2 = ui::lineEdit(this, u"hh2"_s, u"</li>"_s);
    tp1 = ui::lineEdit(this, u"tp1"_s, u"<img id=\"J_ImgBooth\" src=\""_s);
    tp2 = ui::lineEdit(this, u"tp2"_s, u"\""_s);
    for (QWidget* w : std::initializer_list<QWidget*>{Text8, myurl, Text3, webhtml, zss, wzbj, cjstart, Command1, Command2, Command3, bb1, bb2,
                                                      wurl1, wurl2, sx1, sx2, sl1, sl2, hh1, hh2, tp1, tp2})
        hidden(w);

    Timer1 = ui::make<QTimer>(this, u"Timer1"_s);
    // The timer ticks at this rate from load on, but to no effect until Command4_Click starts a
    // run and sets the user's own interval.
    Timer1->setInterval(1000);

    harvester_ = new market::Harvester(WebBrowser1, this);
    ui::on(harvester_, &market::Harvester::waiting, this, [this] { Text1->setText(u"Timer begin"_s); });

    ui::on(Adodc1, &ado::DataControl::MoveComplete, this, &taobao::Adodc1_MoveComplete);
    ui::on(Adodc2, &ado::DataControl::MoveComplete, this, &taobao::Adodc2_MoveComplete);
    ui::on(Adodc3, &ado::DataControl::MoveComplete, this, &taobao::Adodc3_MoveComplete);
    ui::on(Adodc4, &ado::DataControl::MoveComplete, this, &taobao::Adodc4_MoveComplete);
    ui::on(Adodc5, &ado::DataControl::MoveComplete, this, &taobao::Adodc5_MoveComplete);
    ui::on(Command1, &QPushButton::clicked, this, &taobao::Command1_Click);
    ui::on(Command2, &QPushButton::clicked, this, &taobao::Command2_Click);
    ui::on(Command3, &QPushButton::clicked, this, &taobao::Command3_Click);
    ui::on(Command4, &QPushButton::clicked, this, &taobao::Command4_Click);
    ui::on(Command5, &QPushButton::clicked, this, &taobao::Command5_Click);
    ui::on(Command6, &QPushButton::clicked, this, &taobao::Command6_Click);
    ui::on(Command7, &QPushButton::clicked, this, &taobao::Command7_Click);
    ui::on(Command8, &QPushButton::clicked, this, &taobao::Command8_Click);
    ui::on(Command9, &QPushButton::clicked, this, &taobao::Command9_Click);
    ui::on(Commadnd10, &QPushButton::clicked, this, &taobao::Commadnd10_Click);
    ui::on(dc, &QPushButton::clicked, this, &taobao::dc_Click);
    ui::on(dl, &QPushButton::clicked, this, &taobao::dl_Click);
    ui::on(sc, &QPushButton::clicked, this, &taobao::sc_Click);
    ui::on(Timer1, &QTimer::timeout, this, &taobao::Timer1_Timer);
}

// Prepares the browser first, then the queries. A source that another list's row move replaces is
// set before that list is refreshed; otherwise the default would overwrite what the move had just
// chosen.
void taobao::Form_Load() {
    const core::Session& s = core::session();
    cjstart->setText(u"0"_s);
    bool may = s.UserRole == u"BOSS"_s && s.NetLoggedIn == 1;
    Commadnd10->setVisible(may);
    dc->setVisible(may);

    // the browser keeps new windows inside, shows no dialogs of its own, and its
    // cookies sign the page fetches in
    WebBrowser1->setSilent(true);
    WebBrowser1->setNewWindow(browser::WebView::NewWindow::Inside);
    net::followBrowserCookies(WebBrowser1->page()->profile()->cookieStore());
    QString home = market::marketplaceHomeUrl();
    // homePending_ stays true from a Navigate that returned true until the view settles;
    // homeShown() relies on it while the address is not yet the home page's.
    ui::on(WebBrowser1, &browser::WebView::settled, this, [this] { homePending_ = false; });
    if (!home.isEmpty()) homePending_ = WebBrowser1->Navigate(home);

    for (ado::DataControl* d : {Adodc1, Adodc2, Adodc3, Adodc4, Adodc5}) d->ConnectionString = s.ServerConnStr2;
    // Kept without an order by, because Command9_Click appends a further condition to it.
    harvestedSource_ = u"select taobaodanhao, shopscr, id_key, pcontent, kehurealname, zippy from xinyu where ischild=0 and delf=0 and worktype="_s +
                       sql::value(kHarvested) + scope();
    // A text stands in for the order number here, to leave the lines empty until
    // Adodc1_MoveComplete puts in the number of a real order.
    Adodc5->RecordSource = u"select txt1, email, jss, Prodsx, pinpai, pscr, id_key, prodname, Prodyf, pro1 from xinyu where ischild=1 and delf=0"_s +
                           scope() + u" and taobaodanhao="_s + sql::value(u"没有信息"_s) + u" order by addtime desc"_s;
    Adodc1->RecordSource = harvestedSource_;
    DataGrid1->setDataSource(Adodc1);
    Adodc1->Refresh();
    // taobaodanhao must stay the first column: signedInOnSomeOrder reads it by index, and the
    // headings and the two visible columns are set by position too.
    Adodc2->RecordSource = u"select taobaodanhao, shopscr, id_key, zippy, pcontent, pname from xinyu where ischild=0 and delf=0 and worktype="_s +
                           sql::value(kToHarvest) + scope();
    DataGrid2->setDataSource(Adodc2);
    Adodc2->Refresh();
    productSource_ = u"select ProdId, prod2, id_key, ProdName, tejia, Model, ImgPrev, Quantity from bproduc where delf=0 and online=1 "
                     u"and pid_key='0' and Quantity>0 order by Quantity desc"_s;
    // The condition 1=0 yields the columns without rows, so the grid has its shape before a
    // product is chosen.
    Adodc4->RecordSource = u"select ProdName, Quantity, id_key, ProdId from bproduc where 1=0"_s;
    DataGrid4->setDataSource(Adodc4);
    Adodc3->RecordSource = productSource_;
    DataGrid3->setDataSource(Adodc3);
    Adodc3->Refresh();
    DataGrid5->setDataSource(Adodc5);
    // The row move of Adodc1 may already have loaded the lines; this covers the case where it did
    // not.
    if (Adodc5->count() == 0) Adodc5->Refresh();
    for (ado::DataControl* d : {Adodc1, Adodc2, Adodc3, Adodc4, Adodc5}) d->AllowUpdate = false;
    const QStringList heads1{u"订单号"_s, u"订单来源"_s};
    for (ado::DataControl* d : {Adodc1, Adodc2})
        for (int i = 0; i < 2; ++i) d->setHeading(i, heads1[i]);
    Adodc3->setHeading(0, u"货号"_s);
    Adodc3->setHeading(1, u"厂家货号"_s);
    Adodc4->setHeading(0, u"名称"_s);
    Adodc4->setHeading(1, u"库存"_s);
    const QStringList heads5{u"厂家"_s, u"货号"_s, u"数量"_s, u"属性"_s, u"品牌"_s, u"实收"_s};
    for (int i = 0; i < heads5.size(); ++i) Adodc5->setHeading(i, heads5[i]);
    // Hides the columns from index shown on, now and again after each refresh. They stay in the
    // model because the code reads them by name: DataGrid1 shows the number and the source, while
    // id_key, pcontent and zippy travel along hidden.
    auto keepColumns = [](ado::DataGrid* g, int shown) {
        ui::on(g->dataSource(), &ado::DataControl::refreshed, g, [g, shown] {
            for (int c = 0; c < g->model()->columnCount(); ++c) g->setColumnHidden(c, c >= shown);
        });
        for (int c = 0; c < g->model()->columnCount(); ++c) g->setColumnHidden(c, c >= shown);
    };
    keepColumns(DataGrid1, 2);
    keepColumns(DataGrid2, 2);
    keepColumns(DataGrid3, 2);
    keepColumns(DataGrid4, 2);
    keepColumns(DataGrid5, 6);
    Timer1->start();
}

void taobao::Form_Resize() {}

// ---- the engine

// The marker boxes as they read now: the harvest cuts with what they hold.
market::Harvester& taobao::engine() {
    market::HarvestMarkers& m = harvester_->markers;
    // The values are assigned by position, so their order has to match the fields of
    // HarvestMarkers; two swapped strings would still compile and cut the wrong text.
    m = {t1->text(), t2->text(), t3->text(), t4->text(), bb1->text(), bb2->text(), wurl1->text(), wurl2->text(),
         sx1->text(), sx2->text(), sl1->text(), sl2->text(), hh1->text(), hh2->text(), tp1->text(), tp2->text()};
    return *harvester_;
}

// True means the caller must stop, and the user has been told. The timer tests busy_ itself
// instead, so that a tick during a harvest passes without a message.
bool taobao::refuseWhileBusy() {
    if (!busy_) return false;
    msg::info(u"采集正在进行中,请稍候!!!"_s);
    return true;
}

// ---- relay login

bool taobao::relayLogin() {
    // The shop name comes from the current to-harvest row, so callers make sure there is one. The
    // engine answers with a message when it refuses and with nothing when the login went through.
    if (auto refused = engine().relayLogin(Adodc2->currentText(u"shopscr"_s))) {
        msg::info(*refused);
        return false;
    }
    return true;
}

// Signing in takes two stages: the relay login for the current row's shop, then proof that an
// order page really shows its buyer. The caption changes only after the second, so a login without
// visible orders does not open the way to harvesting.
void taobao::dl_Click() {
    if (refuseWhileBusy()) return;
    ui::WindowWatch watch{this};
    ui::BusyMark busy{busy_};
    if (Adodc2->eof()) {
        msg::info(u"无记录,无法采集登录!!!"_s);
        return;
    }
    if (!relayLogin()) return;
    Adodc2->Refresh();
    // The list can come back empty from the refresh; there is then no order to test with, and the
    // window stays signed out.
    if (Adodc2->eof()) return;
    WebBrowser1->Navigate(market::orderPageUrl(Adodc2->currentText(u"taobaodanhao"_s)));
    if (!signedInOnSomeOrder()) {
        msg::info(u"采集登录没有成功,请检查店铺名称和密码!!!"_s);
        return;
    }
    dl->setText(kSignedIn);
}

// Signed in when an order page of the list shows its buyer, tried in list
// order; the list stays on its first row.
bool taobao::signedInOnSomeOrder() {
    const int numberColumn = 0;   // taobaodanhao, first in the to-harvest source
    QStringList numbers;
    // Reads the numbers from the model without moving the current row, since a move would send the
    // browser to each order through Adodc2_MoveComplete.
    for (int row = 0; row < Adodc2->count(); ++row) numbers << Adodc2->data(Adodc2->index(row, numberColumn), Qt::EditRole).toString();
    return engine().signedInOnSomeOrder(numbers);
}

// ---- manual harvest

void taobao::Command5_Click() {
    if (refuseWhileBusy()) return;
    ui::BusyMark busy{busy_};
    harvestCurrent();
}

// Harvests the current to-harvest row, for the button and for the last row of an automatic run. It
// does not set busy_ itself, so the caller must hold it. Failures end in a message and leave the
// row in the list, which is how Timer1_Timer recognises them.
void taobao::harvestCurrent() {
    ui::WindowWatch watch{this};
    if (dl->text() != kSignedIn) {
        msg::info(u"请先登录采集....."_s);
        return;
    }
    if (Text2->text() == kNoOrder) {
        msg::info(kNoOrder);
        return;
    }
    if (Adodc2->eof()) {
        msg::info(u"无记录,无法采集登录!!!"_s);
        return;
    }
    // Restores the button's caption on whichever return is taken below, and also when an exception
    // passes through.
    struct Caption {
        QPushButton* b;
        ~Caption() { b->setText(kHarvestIdle); }
    } caption{Command5};
    Command5->setText(u"程序运行中...."_s);
    // Copied before the wait, so the fetch and the write concern the same order even if the
    // current row changes meanwhile.
    QString key = Adodc2->currentText(u"id_key"_s), number = Adodc2->currentText(u"taobaodanhao"_s);
    QString zippy = Adodc2->currentText(u"zippy"_s);
    myurl->setText(market::orderPageUrl(number).value_or(QString()));
    engine().pause(3000);
    QString page = engine().fetchPageText(myurl->text());
    webhtml->setPlainText(page);
    // A page without the buyer marker is not an order page that can be cut, so nothing is written.
    if (!engine().showsBuyer(page)) {
        Text2->setText(kNoOrder);
        msg::info(u"因您系统问题,采集失败!!!"_s);
        return;
    }
    QList<market::GoodsLine> lines;
    // One-step mode reads the goods lines before the head is written: if one cannot be read, the
    // order stays in the list as a whole.
    if (zd->isChecked()) {
        auto read = readGoodsLines(myurl->text());
        if (!read) return;
        lines = *read;
    }
    writeHead(key, page, zippy, zd->isChecked(), number, lines);
    // A written head changes lists, so both are read again.
    Adodc2->Refresh();
    Adodc1->Refresh();
    // Clearing the flags also ends an automatic run. When the timer made the call, it goes on to
    // endRun in the same tick if the list is now empty.
    wzbj->setText(u"0"_s);
    cjstart->setText(u"0"_s);
    msg::info(u"采集成功!!!"_s);
}

// Cuts the page, shows what was cut and writes the head (with one-step mode its
// lines and products too).
void taobao::writeHead(const QString& key, const QString& page, const QString& zippy, bool oneStep, const QString& number,
                       const QList<market::GoodsLine>& lines) {
    market::Harvester& h = engine();
    // The cut also takes the row's present zippy text, which is why callers read it together with
    // the key.
    const market::HeadCut c = h.cutHead(page, zippy);
    Text2->setText(c.nick);
    Text1->setText(c.address);
    if (c.shownNote) Text8->setText(*c.shownNote);
    h.writeHead(key, c, oneStep, number, lines);
}

// The goods lines of the order page; nullopt (with the message shown) when one
// cannot be read whole.
std::optional<QList<market::GoodsLine>> taobao::readGoodsLines(const QString& orderPageAddress) {
    market::Harvester& h = engine();
    Text1->clear();
    market::GoodsRead read = h.readGoodsLines(orderPageAddress);
    // Lines read before the refusal are dropped, so callers get the full set or none.
    if (read.refusal) {
        msg::info(*read.refusal);
        return std::nullopt;
    }
    return read.lines;
}

// ---- automatic harvest

void taobao::zdcj() {
    // For callers that do not hold busy_ yet. Command4_Click and Timer1_Timer already hold it and
    // call zdcjRun directly, because this method would return at once for them.
    if (busy_) return;
    ui::BusyMark busy{busy_};
    zdcjRun();
}

// Stands on the first row from the current one on that the run has not given up
// on; false when there is none.
bool taobao::moveToUnskipped() {
    // Positions count from 1, and a lower one, meaning no current row, ends the loop at once. With
    // three rows, standing on 2 and only row 2 given up on, it moves to 3 and answers true. If 3
    // is given up on as well, it still ends on 3 but answers false, so the next tick finds the end
    // of the list.
    for (int pos = Adodc2->AbsolutePosition(); pos >= 1 && pos <= Adodc2->count(); ++pos) {
        if (pos != Adodc2->AbsolutePosition()) Adodc2->setAbsolutePosition(pos);
        if (!skipped_.contains(Adodc2->currentText(u"id_key"_s))) return true;
    }
    return false;
}

// Handles one order per call and leaves "2" in cjstart when that order is done or given up on. The
// loop goes round a second time only after a fresh sign-in. The caller must hold busy_.
void taobao::zdcjRun() {
    ui::WindowWatch watch{this};
    bool reloggedIn = false;
    for (;;) {
        if (cjstart->text().toDouble() <= 0 || dl->text() != kSignedIn || Adodc2->eof()) return;
        QString key = Adodc2->currentText(u"id_key"_s), number = Adodc2->currentText(u"taobaodanhao"_s);
        QString zippy = Adodc2->currentText(u"zippy"_s);
        myurl->setText(market::orderPageUrl(number).value_or(QString()));
        engine().pause(2000);
        QString page = engine().fetchPageText(myurl->text());
        webhtml->setPlainText(page);
        if (!engine().showsBuyer(page)) {
            if (reloggedIn) {
                // still no buyer after a fresh sign-in: an unknown number; leave it and go on
                skipped_.insert(key);
                Text2->setText(kNoOrder);
                cjstart->setText(u"2"_s);
                return;
            }
            // A missing buyer can also mean that the sign-in has lapsed, so the first failure
            // leads to a new login and only a second one in the same call gives the order up.
            reloggedIn = true;
            Text2->setText(u"单号不存在,无法采集 或者您没有登录,系统自动登录中....!!!"_s);
            engine().pause(3000);
            if (!relayLogin()) {
                // Marking the key keeps later passes from returning to this order, and "2" lets
                // the next tick move on.
                skipped_.insert(key);
                cjstart->setText(u"2"_s);
                return;
            }
            Adodc2->Refresh();
            if (!moveToUnskipped()) return;
            wzbj->setText(u"0"_s);
            cjstart->setText(u"0"_s);
            engine().pause(3000);
            wzbj->setText(u"1"_s);
            cjstart->setText(u"1"_s);
            // The refresh may have made another order current, so the next round reads key, number
            // and address again. reloggedIn stays true, so there is one new login per call at
            // most.
            continue;
        }
        // Without a current row there is no position to go on from, so the step ends before
        // anything is written.
        int position = Adodc2->AbsolutePosition();
        if (position < 1) return;
        QList<market::GoodsLine> lines;
        if (zd->isChecked()) {
            auto read = readGoodsLines(myurl->text());
            if (!read) {
                skipped_.insert(key);
                cjstart->setText(u"2"_s);
                return;
            }
            lines = *read;
        }
        // The lists are not refreshed after this, unlike in harvestCurrent. The harvested row
        // keeps its place, so position + 1 in Timer1_Timer is the next untried order; a refresh
        // would move the rows up and make the run jump over one.
        writeHead(key, page, zippy, zd->isChecked(), number, lines);
        engine().pause(3000);
        cjstart->setText(u"2"_s);
        double total = zss->text().toDouble();
        double p = total > 0 ? position / total * 100 + ProgressBar1->value() : 0;
        ProgressBar1->setValue(p > 100 ? 0 : int(p));
        return;
    }
}

// Checks the interval and the sign-in, then starts a run with its first order at once instead of
// waiting for a tick. Later orders come from Timer1_Timer.
void taobao::Command4_Click() {
    if (refuseWhileBusy()) return;
    ui::BusyMark busy{busy_};
    bool ok = false;
    double seconds = mm->text().trimmed().toDouble(&ok);
    // Text that is no number is treated like one that is too small: the box goes back to 6 and
    // nothing starts.
    if (!ok || seconds < 6) {
        msg::info(u"不能小于6秒!!!"_s);
        mm->setText(u"6"_s);
        return;
    }
    if (dl->text() != kSignedIn) {
        msg::info(u"请点采集登录!!!"_s);
        return;
    }
    Command4->setText(u"运行中.."_s);
    // Orders given up on in an earlier run get another chance in this one.
    skipped_.clear();
    Adodc2->Refresh();
    if (Adodc2->eof()) {
        msg::info(u"无记录,无法采集登录!!!"_s);
        return;
    }
    // The count at the start is kept as the total for the progress bar.
    zss->setText(QString::number(Adodc2->count()));
    // The box holds seconds and fractions count: 7.5 gives 7500 milliseconds.
    Timer1->setInterval(int(seconds * 1000));
    wzbj->setText(u"1"_s);
    cjstart->setText(u"1"_s);
    zdcjRun();
}

// Called from Timer1_Timer while it holds busy_, so a tick that arrives before the flags are
// cleared does nothing. The timer itself keeps running; the cleared wzbj makes its ticks idle.
void taobao::endRun() {
    QString text = u"采集完成!!!!"_s;
    if (!skipped_.isEmpty()) text += u"\n有 "_s + QString::number(skipped_.size()) + u" 个订单没有采集。"_s;
    msg::info(text);
    cjstart->setText(u"0"_s);
    wzbj->setText(u"0"_s);
    Command4->setText(u"开始自动"_s);
}

// One tick moves an automatic run on by at most one order. It harvests a lone remaining row
// through harvestCurrent, ends the run when the list is empty, and otherwise steps to the next row
// once cjstart says that the current one is finished.
void taobao::Timer1_Timer() {
    if (wzbj->text() != u"1"_s || busy_) return;
    ui::BusyMark busy{busy_};
    if (Adodc2->count() == 1 && !Adodc2->eof() && !skipped_.contains(Adodc2->currentText(u"id_key"_s))) {
        // Compared after the call: the same key on a lone row means that the head was not
        // harvested.
        const QString key = Adodc2->currentText(u"id_key"_s);
        harvestCurrent();
        // a last order that would not harvest is not tried again on every tick
        if (Adodc2->count() == 1 && !Adodc2->eof() && Adodc2->currentText(u"id_key"_s) == key) {
            skipped_.insert(key);
            // Falls through to the stepping below. With one row, next is 2 and above the count of
            // 1, so the list is read again, no untried row is found, and the run ends with one
            // order reported as not harvested.
            cjstart->setText(u"2"_s);
        }
    }
    if (Adodc2->count() == 0) {
        endRun();
        return;
    }
    // With "1" still standing, the current row has not been finished, so the run does not step
    // past it.
    if (cjstart->text() != u"2"_s) return;
    int next = Adodc2->AbsolutePosition() + 1;
    if (next > Adodc2->count()) {
        // past the last row: harvested heads have left the list; what is left was given up on
        Adodc2->Refresh();
        Adodc1->Refresh();
        // The fresh list may also hold orders that came in during the pass. The run goes on with
        // those and ends once only given-up rows are left.
        if (Adodc2->eof() || !moveToUnskipped()) {
            endRun();
            return;
        }
    } else {
        Adodc2->setAbsolutePosition(next);
        if (!moveToUnskipped()) return;   // the next tick finds the end
    }
    // zdcjRun returns at once unless this is above zero, so it is set before the call.
    cjstart->setText(u"1"_s);
    zdcjRun();
}

// ---- review and confirm

void taobao::Command6_Click() {
    if (pkd->currentText() == u"请快递选择"_s) {
        msg::warn(u"物流信息没有选择"_s);
        return;
    }
    if (Adodc1->eof()) {
        msg::info(u"没有记录"_s);
        return;
    }
    // Number, key and carrier go together with the address as it stands in Text9, including what
    // the user changed there after the row was loaded.
    harvester_->confirm(Adodc1->currentText(u"taobaodanhao"_s), Adodc1->currentText(u"id_key"_s), pkd->currentText(), jiajijian->currentText(),
                        Text9->text());
    msg::info(u"更新成功!!!!"_s);
    Adodc1->Refresh();
}

// Adds a goods line by hand to the current harvested order. The checks run from the product to the
// order to the numbers, and each one returns with the boxes untouched, so the user can correct the
// entry and press again.
void taobao::Command7_Click() {
    if (pinpai->currentText().trimmed() == u"品牌"_s || hh->text().trimmed() == u"货号"_s) {
        msg::warn(u"请选择产品 或者产品品牌"_s);
        pinpai->setFocus();
        return;
    }
    QString number = hh->text().trimmed();
    // The product number is looked up before anything is added; no model means that there is no
    // such product.
    std::optional<QString> model = harvester_->productModel(number);
    if (!model) {
        msg::info(u"不存在此货号"_s);
        return;
    }
    if (sx->text().trimmed().isEmpty()) {
        msg::warn(u"请手工增加属性"_s);
        sx->setFocus();
        return;
    }
    if (Adodc1->eof()) {
        msg::info(u"没有记录"_s);
        return;
    }
    // Quantity and received amount are parsed apart: the first must be a whole number, the second
    // may have decimals. A failed parse ends the add.
    auto quantity = core::parseWholeNumber(js->currentText().trimmed(), u"数量"_s);
    if (!quantity) return;
    auto received = core::parseNumber(ss->text().trimmed(), u"实收"_s);
    if (!received) return;
    // The line is put together from several places: the brand, number, name and attribute from the
    // boxes, prod2 from the product row, the order number from Adodc1 and ProdId from the stock
    // row. The values go by position.
    harvester_->addLine({pinpai->currentText().trimmed(), Adodc3->currentText(u"prod2"_s), number, *model, Adodc1->currentText(u"taobaodanhao"_s),
                         Adodc4->currentText(u"ProdId"_s).trimmed(), ProdName->text().trimmed(), sx->text().trimmed(), *quantity, *received});
    Adodc5->Refresh();
    // Back to the starting texts, so a second press without choosing a product is refused by the
    // first check.
    pinpai->setEditText(u"品牌"_s);
    hh->setText(u"货号"_s);
    ProdName->setText(u"产品"_s);
    sx->clear();
    js->setEditText(u"1"_s);
    ss->setText(u"0"_s);
    msg::info(u"增加产品成功！"_s);
}

void taobao::Command8_Click() {
    if (Adodc5->eof()) {
        msg::info(u"暂无信息！！！"_s);
        return;
    }
    // Removes the row itself instead of setting delf, and touches this one line only; the head
    // stays.
    conn().Execute(u"delete from xinyu where id_key=?"_s, {Adodc5->currentText(u"id_key"_s)});
    Adodc5->Refresh();
    msg::info(u"删除产品成功！！！"_s);
}

// A deleted head goes with its lines.
void taobao::deleteHead(ado::DataControl* list) {
    if (list->eof()) {
        msg::info(u"没有记录"_s);
        return;
    }
    // Number and key are read while the row is still current, before the refresh replaces the
    // list.
    harvester_->deleteHead(list->currentText(u"taobaodanhao"_s), list->currentText(u"id_key"_s));
    list->Refresh();
    msg::info(u"删除成功!!!"_s);
}

void taobao::Commadnd10_Click() {
    deleteHead(Adodc1);
    Adodc5->Refresh();   // the lines of a deleted head are gone with it
}
// Adodc5 is not refreshed here because it shows the lines of the order chosen in Adodc1.
void taobao::dc_Click() { deleteHead(Adodc2); }

void taobao::Command9_Click() {
    if (tda->text().isEmpty()) {
        msg::info(u"搜索内容不能为空!!!"_s);
        return;
    }
    // Built from the full source each time, so a new search replaces the previous one instead of
    // narrowing it.
    Adodc1->RecordSource = harvestedSource_ + u" and taobaodanhao like "_s + sql::contains(tda->text().trimmed());
    Adodc1->Refresh();
}

// Searches products by name in part, or by either number exactly. Unlike the list shown at load,
// the search has no stock condition, so sold-out products turn up as well. An empty box, or a kind
// typed into cp2 that matches none of the three, runs the previous source again.
void taobao::sc_Click() {
    if (cp1->text().trimmed().isEmpty()) {
        msg::info(u"搜索信息不能为空！！！"_s);
    } else {
        cp1->setText(core::StripLineBreaks(cp1->text()));
        QString text = cp1->text().trimmed();
        const QString base = u"select ProdId, prod2, id_key, ProdName, tejia, Model, ImgPrev, Quantity from bproduc where delf=0 and online=1 "
                             u"and pid_key='0'"_s;
        const QString kind = cp2->currentText();
        if (kind == u"名称"_s)
            Adodc3->RecordSource = base + u" and ProdName like "_s + sql::contains(text) + u" order by adddate desc"_s;
        else if (kind == u"货号"_s)
            Adodc3->RecordSource = base + u" and ProdId="_s + sql::value(text) + u" order by adddate desc"_s;
        else if (kind == u"厂家货号"_s)
            Adodc3->RecordSource = base + u" and prod2="_s + sql::value(text) + u" order by adddate desc"_s;
    }
    Adodc3->Refresh();
    if (Adodc3->eof()) msg::info(u"没有信息！！！"_s);
}

// ---- rows moved

// The home page shows from the moment it is asked for: a row move made while it
// loads (the first row's, at load) must not replace it either.
bool taobao::homeShown() const {
    const QString home = market::marketplaceHomeUrl();
    const QString host = QUrl(home).host();
    // Needed for the last line: each address contains an empty string, so without a configured
    // home the method would answer true for whatever page is open.
    if (host.isEmpty()) return false;
    if (homePending_ && WebBrowser1->requested() == home) return true;
    // A page counts as home when its address contains the home's host, so other pages on that host
    // match too.
    return WebBrowser1->url().toString().contains(host);
}

// Shows the chosen harvested order: its page, note, address and lines. While the home page is up,
// the method leaves the review boxes and the lines alone along with the browser.
void taobao::Adodc1_MoveComplete() {
    if (Adodc1->eof() || homeShown()) return;
    QString number = Adodc1->currentText(u"taobaodanhao"_s);
    WebBrowser1->Navigate(market::orderPageUrl(number));
    Text6->setPlainText(Adodc1->currentText(u"zippy"_s));
    Text9->setText(Adodc1->currentText(u"pcontent"_s));
    // The select list repeats the one in Form_Load and has to stay in step with it, since the
    // headings and the six visible columns go by position.
    Adodc5->RecordSource = u"select txt1, email, jss, Prodsx, pinpai, pscr, id_key, prodname, Prodyf, pro1 from xinyu where ischild=1 and delf=0"_s +
                           scope() + u" and taobaodanhao="_s + sql::value(number.trimmed()) + u" order by addtime desc"_s;
    Adodc5->Refresh();
}

void taobao::Adodc2_MoveComplete() {
    if (Adodc2->eof()) return;
    const auto page = market::orderPageUrl(Adodc2->currentText(u"taobaodanhao"_s));
    // A number that gives no page address leaves myurl empty instead of keeping the previous
    // order's address.
    myurl->setText(page.value_or(QString()));
    WebBrowser1->Navigate(page);
}

// Chooses the stock rows for a product. With tejia "1" they are the separate rows whose pid_key is
// the product's key; otherwise the product's own row serves as its single stock row.
void taobao::Adodc3_MoveComplete() {
    if (Adodc3->eof()) return;
    QString key = Adodc3->currentText(u"id_key"_s);
    if (Adodc3->currentText(u"tejia"_s) == u"1"_s)
        Adodc4->RecordSource = u"select ProdName, Quantity, id_key, ProdId from bproduc where delf=0 and tejia='1' and rk2=1 and pid_key="_s + sql::value(key);
    else
        Adodc4->RecordSource = u"select ProdName, Quantity, id_key, ProdId from bproduc where delf=0 and id_key="_s + sql::value(key);
    Adodc4->Refresh();
}

// Fills the entry boxes for Command7_Click from the chosen product and stock row. The attribute is
// filled in only for a product with stock rows of its own, where the row's name serves as the
// attribute; for others it is cleared and must be typed, since Command7_Click refuses a blank one.
void taobao::Adodc4_MoveComplete() {
    hh->setText(Adodc3->currentText(u"ProdId"_s));
    bool own = Adodc3->currentText(u"tejia"_s) == u"1"_s;
    sx->setText(own && !Adodc4->eof() ? Adodc4->currentText(u"ProdName"_s) : QString());
    ProdName->setText(Adodc3->currentText(u"ProdName"_s));
    // The boxes above are filled either way; the picture is looked up only when NetLoggedIn is 1.
    if (core::session().NetLoggedIn != 1) return;
    QString img = Adodc4->eof() ? QString()
                                : first(u"select top 1 ImgPrev from bproduc where delf=0 and id_key=?"_s, {Adodc4->currentText(u"id_key"_s)}).toString();
    showPicture(Image1, img);
}

void taobao::Adodc5_MoveComplete() {
    QString img;
    // pro1 of the line holds the ProdId that leads to the picture. With no line, or no such
    // product, the path stays empty and showPicture falls back to its default image.
    if (!Adodc5->eof()) img = first(u"select top 1 ImgPrev from bproduc where delf=0 and ProdId=?"_s, {Adodc5->currentText(u"pro1"_s)}).toString();
    showPicture(Image2, img);
}

void taobao::showPicture(QLabel* target, const QString& imgPrev) {
    // a picture loads unasked as a row shows: the gate's silent form
    const auto base = browser::siteBaseOf(core::session().SiteRemai);
    // Without a usable site base the old picture is cleared, so it does not stay beside a row it
    // does not belong to.
    if (!base) {
        target->clear();
        return;
    }
    // imgPrev is a path relative to the site base; an empty one becomes images/no.jpg under the
    // same base.
    QString address = *base + u"/"_s + (imgPrev.isEmpty() ? u"images/no.jpg"_s : imgPrev);
    target->setPixmap(QPixmap::fromImage(core::LoadPictureFromUrl(address, 3000)));
}

// ---- diagnostics (hidden)

void taobao::Command2_Click() { myurl->setText(WebBrowser1->url().toString()); }
void taobao::Command3_Click() { WebBrowser1->Navigate(Text3->text()); }

// Tries the first two markers on the page at myurl and shows the cut in both boxes. The cut runs
// from the first t1 to the next t1 or t2, whichever comes first, or to the end of the page if
// neither follows. With "X:" and "Y:", the text "X:abY:" gives s = 2 and e = 4, so "ab" is shown.
void taobao::Command1_Click() {
    net::Response r = net::get(QUrl(myurl->text().trimmed()));
    QString page = r.text();
    QString a = t1->text().trimmed(), b = t2->text().trimmed();
    qsizetype s = page.indexOf(a);
    // An empty first marker would match at position 0, so it is refused like one that is not
    // found.
    if (a.isEmpty() || s < 0) return;
    s += a.size();
    qsizetype e1 = page.indexOf(a, s), e2 = b.isEmpty() ? -1 : page.indexOf(b, s);
    qsizetype e = e1 < 0 ? e2 : (e2 < 0 ? e1 : std::min(e1, e2));
    QString cut = e < 0 ? page.mid(s) : page.mid(s, e - s);
    Text2->setText(cut);
    Text1->setText(cut);
}

UI_REGISTER_FORM(taobao);

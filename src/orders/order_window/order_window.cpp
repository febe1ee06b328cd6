/*
 * Shows one order with its goods, customer and log, and runs the commands that change it. The
 * constructor builds the widgets and connects the signals; Form_Load then takes the order's key,
 * din reads the order and addXX its lines. The hidden label id_key carries the key into the
 * queries. The caption of Command4 doubles as state: 新单 means the list holds the shop's own lines,
 * 原始单 the marketplace lines. din must run before addXX, since it sets that caption and the
 * returned lines to tick. Variations such as sort order, extra operations and the third tab come
 * from setup_.
 */
#include "orders/order_window/order_window.h"
#include "core/amount.h"
#include "core/helpers.h"
#include "core/page_urls.h"
#include "core/session.h"
#include "core/settings.h"
#include "core/sql.h"
#include "core/ui/calls.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "core/ui/msgbox.h"
#include "core/ui/pagedlist.h"
#include "orders/console/order_log.h"
#include "orders/order_window/after_sales.h"
#include "orders/order_window/mybz.h"
#include "orders/records/cpcx.h"
#include "platform/browser/browser.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QVBoxLayout>

namespace order_window {

namespace {
// Shown while no operation is chosen. Command19_Click compares the operation box with this very
// text to refuse a run, so the box must be reset with this constant and not with a similar
// wording.
const QString kChoose = QStringLiteral("请选择");
const QColor kGreen(0, 255, 0);
const QColor kCyan(192, 255, 255);

// An invalid colour means "back to normal": the application's button colour returns and the
// background fill is switched off. The colour is also kept in the backColor property, which
// Command20_Click reads, so a colour set without this function would not be seen there.
void paint(QPushButton* b, const QColor& c) {
    QPalette p = b->palette();
    p.setColor(QPalette::Button, c.isValid() ? c : QApplication::palette().color(QPalette::Button));
    b->setPalette(p);
    b->setAutoFillBackground(c.isValid());
    b->setProperty("backColor", c);
}

// Reads from the first row only. An empty result and an unknown column both give an empty string,
// so a caller cannot tell a misspelt column from an empty field.
QString text(const ado::Rows& r, const char* column) {
    const int i = r.column(QString::fromUtf8(column));
    return i < 0 || r.rows.empty() ? QString() : r.rows.front().value(i).toString();
}
// Like text(), but keeps the stored type. A missing row or column gives an invalid variant, which
// is why Command8_Click tests isValid() as well as isNull().
QVariant value(const ado::Rows& r, const char* column) {
    const int i = r.column(QString::fromUtf8(column));
    return i < 0 || r.rows.empty() ? QVariant() : r.rows.front().value(i);
}

QLabel* caption(QWidget* parent, const char* name, const QString& t) { return ui::label(parent, QString::fromUtf8(name), t); }
} // namespace

// Reads nothing from the database: the controls stay at their start texts until Form_Load. The
// setup is moved into setup_, so the body must use the member and not the emptied parameter.
OrderWindow::OrderWindow(OrderWindowSetup setup) : setup_(std::move(setup)) {
    setWindowTitle(setup_.caption);

    // header
    Frame2 = ui::make<QGroupBox>(this, "Frame2", setup_.frameTag);
    Label1 = caption(Frame2, "Label1", QStringLiteral("单号："));
    Text1 = ui::lineEdit(Frame2, "Text1");
    Text1->setMinimumWidth(170);
    Text5 = ui::lineEdit(Frame2, "Text5");
    Text5->setMinimumWidth(120);
    Label3 = caption(Frame2, "Label3", QStringLiteral("说明："));
    fhqk = caption(Frame2, "fhqk", QStringLiteral("状态："));
    ispeihuo = caption(Frame2, "ispeihuo", QStringLiteral("0"));
    // Holds the key of the order shown. It is hidden, yet the queries and the commands take the
    // key from its text, so it has to be filled before din runs.
    id_key = caption(Frame2, "id_key", QString());
    id_key->hide();
    // Both lines show stored order text of any length. Plain text keeps characters such as < from
    // being taken as markup, and the Ignored policy stops a long status from widening the window.
    for (QLabel* l : {Label3, fhqk}) {
        l->setTextFormat(Qt::PlainText);
        l->setMinimumWidth(60);
        l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    }
    auto* top = new QHBoxLayout(Frame2);
    top->addWidget(Label1);
    top->addWidget(Text1);
    top->addWidget(Text5);
    top->addWidget(fhqk, 3);
    top->addWidget(Label3, 2);
    top->addWidget(ispeihuo);

    SSTab1 = ui::make<QTabWidget>(this, "SSTab1");
    auto* basic = new QWidget;

    // operations
    Frame1 = ui::make<QGroupBox>(basic, "Frame1", QStringLiteral("产品操作"));
    Label12 = caption(Frame1, "Label12", QStringLiteral("订单操作："));
    Combo1 = ui::editableCombo(Frame1, "Combo1");
    Combo1->setEditText(kChoose);
    Combo1->setMinimumWidth(150);
    Combo2 = ui::editableCombo(Frame1, "Combo2");
    Combo2->setEditText(kChoose);
    Combo2->setMinimumWidth(190);
    gdt = ui::lineEdit(Frame1, "gdt");
    Command19 = ui::button(Frame1, "Command19", QStringLiteral("操作"));
    Label10 = caption(Frame1, "Label10", QStringLiteral("发货操作："));
    Combo4 = ui::editableCombo(Frame1, "Combo4");
    Combo4->setMinimumWidth(150);
    Label13 = caption(Frame1, "Label13", QStringLiteral("单号："));
    postid = ui::lineEdit(Frame1, "postid");
    Command13 = ui::button(Frame1, "Command13", QStringLiteral("录发"));
    Command12 = ui::button(Frame1, "Command12", QStringLiteral("查"));
    cgfs = ui::editableCombo(Frame1, "cgfs", {QStringLiteral("网货代发"), QStringLiteral("现货现发")});
    Label9 = caption(Frame1, "Label9", QStringLiteral("采购操作："));
    Label14 = caption(Frame1, "Label14", QStringLiteral("货源"));
    cg3 = ui::lineEdit(Frame1, "cg3");
    cg4 = ui::editableCombo(Frame1, "cg4", {QStringLiteral("商城"), QStringLiteral("淘宝店"), QStringLiteral("厂家"), QStringLiteral("市场")});
    Label15 = caption(Frame1, "Label15", QStringLiteral("供价"));
    cg5 = ui::lineEdit(Frame1, "cg5");
    cg6 = ui::editableCombo(Frame1, "cg6");
    cg6->setMinimumWidth(100);

    tuihudgoutai = ui::button(Frame1, "tuihudgoutai", QStringLiteral("刷新订单"));
    Command20 = ui::button(Frame1, "Command20", QStringLiteral("打印"));
    Command8 = ui::button(Frame1, "Command8", QStringLiteral("修改订单"));
    Command7 = ui::button(Frame1, "Command7", QStringLiteral("售后订单"));
    Command5 = ui::button(Frame1, "Command5", QStringLiteral("售后详情"));
    Command4 = ui::button(Frame1, "Command4", QStringLiteral("原始单"));
    Command2 = ui::button(Frame1, "Command2", QStringLiteral("原网页"));
    Command3 = ui::button(Frame1, "Command3", QStringLiteral("新网页"));
    Command35 = ui::button(Frame1, "Command35", QStringLiteral("其他操作"));
    Command45 = ui::button(Frame1, "Command45", QStringLiteral("淘-发"));
    Command47 = ui::button(Frame1, "Command47", QStringLiteral("网上订单"));
    Command48 = ui::button(Frame1, "Command48", QStringLiteral("淘宝搜索"));
    Command6 = ui::button(Frame1, "Command6", QStringLiteral("==>填写退货物流单号 "));
    Command9 = ui::button(Frame1, "Command9", QStringLiteral("单"));
    Command10 = ui::button(Frame1, "Command10", QStringLiteral("批"));
    Command11 = ui::button(Frame1, "Command11", QStringLiteral("重"));
    Command34 = ui::button(Frame1, "Command34", QStringLiteral("录"));
    Command46 = ui::button(Frame1, "Command46", QStringLiteral("查"));

    auto* og = new QGridLayout(Frame1);
    auto* r1 = new QHBoxLayout;
    r1->addWidget(Label12);
    r1->addWidget(Combo1);
    r1->addWidget(Combo2);
    r1->addWidget(gdt, 1);
    r1->addWidget(Command19);
    og->addLayout(r1, 0, 0);
    auto* r2 = new QHBoxLayout;
    r2->addWidget(Label10);
    r2->addWidget(Combo4);
    r2->addWidget(Label13);
    r2->addWidget(postid, 1);
    r2->addWidget(Command13);
    r2->addWidget(Command12);
    r2->addWidget(cgfs);
    r2->addWidget(Command9);
    r2->addWidget(Command10);
    r2->addWidget(Command11);
    r2->addWidget(Command34);
    r2->addWidget(Command46);
    og->addLayout(r2, 1, 0);
    // the purchase row keeps room at its end for the marketplace search
    auto* r3 = new QHBoxLayout;
    r3->setObjectName(QStringLiteral("purchaseRow"));
    r3->addWidget(Label9);
    r3->addWidget(Label14);
    r3->addWidget(cg3, 1);
    r3->addWidget(cg4);
    r3->addWidget(Label15);
    r3->addWidget(cg5);
    r3->addWidget(cg6);
    r3->addWidget(Command48);
    r3->addStretch(1);
    og->addLayout(r3, 2, 0);
    auto* r4 = new QHBoxLayout;
    for (QPushButton* b : {tuihudgoutai, Command20, Command8, Command7, Command5, Command4, Command2, Command3, Command35, Command45, Command47})
        r4->addWidget(b);
    r4->addWidget(Command6);
    r4->addStretch(1);
    og->addLayout(r4, 3, 0);

    // goods
    k1 = ui::make<QGroupBox>(basic, "k1", QStringLiteral("产品信息"));
    // The columns are defined in Form_Load. Their order matters to the other methods: column 0
    // carries the tick and column 1 the line's record number.
    ListView1 = ui::reportList(k1, "ListView1");
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1->setAllColumnsShowFocus(true);
    propic = ui::label(k1, "propic");
    propic->setFixedSize(150, 150);
    propic->setAlignment(Qt::AlignCenter);
    propic->setFrameShape(QFrame::StyledPanel);
    showurl = ui::label(k1, "showurl", QStringLiteral("showurl"));
    showurl->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    showurl->setTextFormat(Qt::PlainText);
    // a long address is cut by the column: the whole one shows on hover and can be selected
    showurl->setTextInteractionFlags(Qt::TextSelectableByMouse);
    hj = ui::label(k1, "hj", QStringLiteral("总计："));
    auto* gl = new QGridLayout(k1);
    gl->addWidget(ListView1, 0, 0, 3, 1);
    gl->addWidget(propic, 0, 1);
    gl->addWidget(hj, 1, 1);
    gl->addWidget(showurl, 2, 1);
    gl->setColumnStretch(0, 1);

    // customer
    Frame6 = ui::make<QGroupBox>(basic, "Frame6", QString());
    Label2 = caption(Frame6, "Label2", QStringLiteral("客户信息："));
    kh = ui::make<QPlainTextEdit>(Frame6, "kh");
    Text2 = ui::make<QPlainTextEdit>(Frame6, "Text2");
    for (QPlainTextEdit* t : {kh, Text2}) t->setFixedHeight(56);
    Command43 = ui::button(Frame6, "Command43", QStringLiteral("有备注"));
    Command1 = ui::button(Frame6, "Command1", QStringLiteral("已返现"));
    auto* cl = new QGridLayout(Frame6);
    cl->addWidget(Label2, 0, 0);
    cl->addWidget(kh, 0, 1, 2, 1);
    cl->addWidget(Text2, 0, 2, 2, 1);
    cl->addWidget(Command43, 0, 3);
    cl->addWidget(Command1, 1, 3);
    cl->setColumnStretch(1, 1);
    cl->setColumnStretch(2, 1);

    auto* bv = new QVBoxLayout(basic);
    bv->addWidget(Frame1);
    bv->addWidget(k1, 1);
    bv->addWidget(Frame6);
    SSTab1->addTab(basic, QStringLiteral(" 基本操作"));

    // log
    auto* logTab = new QWidget;
    // The log's data control gets its connection in Form_Load and its statement in din; the grid
    // is attached to it in Form_Load.
    Adodc1 = ui::make<ado::DataControl>(logTab, "Adodc1");
    DataGrid1 = ui::make<ado::DataGrid>(logTab, "DataGrid1");
    Text3 = ui::make<QPlainTextEdit>(logTab, "Text3");
    Text3->setFixedHeight(110);
    auto* lv = new QVBoxLayout(logTab);
    lv->addWidget(DataGrid1, 1);
    lv->addWidget(Text3);
    SSTab1->addTab(logTab, QStringLiteral(" 跟单记录"));

    // buttons of the after-sales desk without an action of their own: on a third
    // tab of their own, or below the log where the window has two tabs
    auto* third = new QWidget;
    // The parent is chosen here because the frame goes either on the third tab or below the log.
    // In the second case nothing is ever placed in the third widget, which is why it can be
    // deleted further down without taking the frame with it.
    Frame3 = ui::make<QGroupBox>(setup_.afterSalesTab ? third : logTab, "Frame3", QStringLiteral("操作区"));
    Command15 = ui::button(Frame3, "Command15", QStringLiteral("订单记录"));
    Command21 = ui::button(Frame3, "Command21", QStringLiteral("客户评价"));
    Command22 = ui::button(Frame3, "Command22", QStringLiteral("客户见意"));
    Command23 = ui::button(Frame3, "Command23", QStringLiteral("厂家见意"));
    gdflag = caption(Frame3, "gdflag", QStringLiteral("gdflag"));
    cpdo = caption(Frame3, "cpdo", QString());
    cpdo->hide();
    gdflag->hide();
    auto* f3 = new QHBoxLayout(Frame3);
    for (QWidget* w : std::initializer_list<QWidget*>{Command15, Command21, Command22, Command23, gdflag, cpdo}) f3->addWidget(w);
    f3->addStretch(1);
    if (setup_.afterSalesTab) {
        auto* tv = new QVBoxLayout(third);
        tv->addWidget(Frame3);
        tv->addStretch(1);
        // Added last, so this tab gets index 2, the index showshtab uses. A tab inserted before it
        // would break that method.
        SSTab1->addTab(third, QStringLiteral(" 售后处理"));
    } else {
        lv->addWidget(Frame3);
        // Without addTab the widget has no parent that would delete it, so it is freed here.
        delete third;
    }

    auto* v = new QVBoxLayout(this);
    v->addWidget(Frame2);
    v->addWidget(SSTab1, 1);
    resize(1100, 700);

    // activated is sent only when the user picks an item. din can therefore refill the list and
    // set its text without running Combo1_Click, which would wipe the reason box.
    ui::on(Combo1, &QComboBox::activated, this, [this] { Combo1_Click(); });
    ui::on(Command19, &QPushButton::clicked, this, &OrderWindow::Command19_Click);
    ui::on(Command13, &QPushButton::clicked, this, &OrderWindow::Command13_Click);
    ui::on(Command12, &QPushButton::clicked, this, &OrderWindow::Command12_Click);
    ui::on(Command2, &QPushButton::clicked, this, &OrderWindow::Command2_Click);
    ui::on(Command3, &QPushButton::clicked, this, &OrderWindow::Command3_Click);
    ui::on(Command4, &QPushButton::clicked, this, &OrderWindow::Command4_Click);
    ui::on(Command5, &QPushButton::clicked, this, &OrderWindow::Command5_Click);
    ui::on(Command6, &QPushButton::clicked, this, &OrderWindow::Command6_Click);
    ui::on(Command7, &QPushButton::clicked, this, &OrderWindow::Command7_Click);
    ui::on(Command8, &QPushButton::clicked, this, &OrderWindow::Command8_Click);
    ui::on(Command20, &QPushButton::clicked, this, &OrderWindow::Command20_Click);
    ui::on(Command35, &QPushButton::clicked, this, &OrderWindow::Command35_Click);
    ui::on(Command43, &QPushButton::clicked, this, &OrderWindow::Command43_Click);
    ui::on(Command45, &QPushButton::clicked, this, &OrderWindow::Command45_Click);
    ui::on(Command47, &QPushButton::clicked, this, &OrderWindow::Command47_Click);
    ui::on(Command48, &QPushButton::clicked, this, &OrderWindow::Command48_Click);
    ui::on(tuihudgoutai, &QPushButton::clicked, this, &OrderWindow::tuihudgoutai_Click);
    ui::on(ListView1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* row, int) { ListView1_Click(row); });
    // Connected before the first load, so that the positioning done at the end of din already
    // fills the text box below the log.
    ui::on(Adodc1, &ado::DataControl::MoveComplete, this, &OrderWindow::Adodc1_MoveComplete);
}

// Prepares what din and addXX rely on, then calls them. The key, the connection string, the list
// columns and the courier list all come first, because the loading methods use them without
// checking.
void OrderWindow::Form_Load() {
    core::Session& s = core::session();
    Command6->hide();
    Text1->setReadOnly(true);
    id_key->setText(setup_.key ? setup_.key() : QString());
    if (s.RunMode == QStringLiteral("主程序")) writeStatus();
    Adodc1->ConnectionString = s.ShopConnStr;
    if (setup_.clearsAfterSalesKey) s.AfterSalesTradeId.clear();
    // The recid column has width 0: the user does not see it, but clicks and ticks read the line's
    // record number from it as text(1). The order here must match the string lists built in addXX
    // and addXX2.
    ui::setupReportList(ListView1, {{QStringLiteral("货号"), 1200}, {QStringLiteral("recid"), 0}, {QStringLiteral("属性"), 4000},
                                    {QStringLiteral("数量"), 500}});
    Combo4->clear();
    // Each entry is "name/id". Command13_Click splits it at the first slash to get the id back, so
    // the form must stay the same in din, which writes the order's own courier this way too.
    for (const QVariantList& r : s.ShopConn.Select(QStringLiteral("select Name, LogisticID from G_Cfg_LogisticList")).rows)
        Combo4->addItem(r.value(0).toString() + QLatin1Char('/') + r.value(1).toString());
    // Adding items to an empty combo box selects the first one, so the text is cleared afterwards;
    // otherwise the first courier would look like the order's choice.
    Combo4->setEditText(QString());   // the order's courier comes with din
    DataGrid1->setDataSource(Adodc1);
    // commands whose window is not built yet stay disabled
    Command8->setEnabled(ui::windowBuilt(QStringLiteral("showxy1")));
    Command35->setEnabled(ui::windowBuilt(QStringLiteral("showxy2")));
    for (QPushButton* b : {Command45, Command47}) b->setEnabled(ui::windowBuilt(QStringLiteral("taobaofh")));
    Command5->setEnabled(ui::windowBuilt(QStringLiteral("shxqing")));
    Command48->setEnabled(ui::windowBuilt(QStringLiteral("seachtaobao")));
    if (!setup_.returnWaybillButton) Command6->setEnabled(false);
    // din first: it sets the caption of Command4, which decides between shop and marketplace
    // lines, and returnedLines_, which decides the ticks. addXX reads both.
    din();
    addXX();
}

// Reads the order row again and refills the header, customer block, button states and log from it.
// It runs at load and again after an operation or a manual shipment, so each control it owns must
// be set from the row and not from its earlier content. The goods list is left to addXX.
void OrderWindow::din() {
    core::Session& s = core::session();
    ado::Connection& c = s.ShopConn;
    const QString key = id_key->text();
    const ado::Rows o = c.Select(QStringLiteral("select * from G_Trade_TradeList where TradeID=?"), {key});
    // the items change, the text shown stays (the operate command resets it)
    const QString shownOperation = Combo1->currentText();
    Combo1->clear();
    // Runs before the check for a missing order, so with no row the list is built from an empty
    // status and type. The text is set again after addItems because filling an empty combo box
    // selects its first item.
    Combo1->addItems(operationList(text(o, "issd"), text(o, "ptype"), s.UserDept, setup_.extraOperations));
    Combo1->setEditText(shownOperation);
    // An order that is not found leaves the other controls as they were; only the operation list
    // has been rebuilt.
    if (o.rows.empty()) return;

    const QString ptype = text(o, "ptype"), issd = text(o, "issd"), thh = text(o, "thh"), tradeType = text(o, "TradeType");
    Text5->setText(text(o, "TradeNick"));
    const QString shop =
        c.Scalar(QStringLiteral("select top 1 shopname from G_Cfg_ShopList where shopid=?"), {value(o, "shopid")}).toString().trimmed();
    // Also the raw material of the operation line below, which swaps the leading 订单来源： for 订单操作：.
    // Changing this prefix means changing that replacement too.
    const QString title = QStringLiteral("订单来源：") + shop + setup_.sourceTag;
    setWindowTitle(title);
    ispeihuo->setText(donull(value(o, "ispeihuo")).toString());
    postid->setText(text(o, "postid"));
    const QVariant courier = value(o, "LogisticID");
    const QVariant courierName = c.Scalar(QStringLiteral("select top 1 Name from G_Cfg_LogisticList where LogisticID=?"), {courier});
    // The fallback text has no slash, so Command13_Click and Command12_Click refuse it as "no
    // courier chosen" until the user picks one from the list.
    Combo4->setEditText(courierName.isValid() ? courierName.toString() + QLatin1Char('/') + courier.toString() : QStringLiteral("未打单发货"));
    // Agency orders start on their marketplace lines, others on the shop's own. The caption set
    // here is the switch that addXX, ListView1_Click and Command19_Click test, so it cannot be
    // reworded in one place alone.
    const bool market = tradeType == QStringLiteral("代理发货");
    Command4->setText(market ? QStringLiteral("原始单") : QStringLiteral("新单"));
    paint(Command4, market ? kGreen : QColor());

    // The two remark fields are joined and searched together. A mention of 转账 or 付款 in either is
    // enough to show the order as paid back; nothing but the wording is examined.
    const QString remarks = text(o, "customerremark") + text(o, "remark");
    if (!remarks.isEmpty()) {
        Command43->setText(QStringLiteral("有备注"));
        paint(Command43, kGreen);
        const bool paid = remarks.contains(QStringLiteral("转账")) || remarks.contains(QStringLiteral("付款"));
        Command1->setText(paid ? QStringLiteral("已返现") : QStringLiteral("未返现"));
        paint(Command1, paid ? kGreen : QColor());
    } else {
        Command43->setText(QStringLiteral("无备注"));
        paint(Command43, QColor());
    }

    // ispeihuo holds the key of the linked after-sales order. A positive value means this order
    // has a child; otherwise the count looks for an order that points here, which makes this one
    // the child. Empty or non-numeric text converts to 0 and takes the second path.
    if (ispeihuo->text().toLongLong() > 0) {
        Command7->setEnabled(true);
        Command7->setText(QStringLiteral("售子订单"));
        paint(Command7, kCyan);
    } else if (c.Scalar(QStringLiteral("select count(*) from G_Trade_TradeList where ispeihuo=?"), {key}).toInt() > 0) {
        Command7->setEnabled(true);
        Command7->setText(QStringLiteral("售父订单"));
        paint(Command7, kCyan);
    } else {
        Command7->setEnabled(false);
        Command7->setText(QStringLiteral("无售后单"));
    }
    // Once a waybill number is stored, only the role BOSS may still edit the order. This replaces
    // the state set in Form_Load, so the test for a built window is repeated.
    Command8->setEnabled((text(o, "postid").isEmpty() || s.UserRole == QStringLiteral("BOSS")) && ui::windowBuilt(QStringLiteral("showxy1")));
    cgfs->setEditText(market ? QStringLiteral("网货代发") : QStringLiteral("现货现发"));

    // Summed by the database and not from the list, so the title shows the shop's own piece count
    // even while the list holds marketplace lines. isnull turns the sum over no lines into 0.
    const core::Amount pieces =
        core::amountOrZero(c.Scalar(QStringLiteral("select isnull(sum(SellCount),0) from G_Trade_GoodsList where TradeID=?"), {key}));
    k1->setTitle(QStringLiteral("[客户：") + text(o, "sndto") + QLatin1Char('/') + text(o, "TradeNick") + QStringLiteral(" 购买时间：") +
                 generalDateTime(value(o, "RegTime")) + QStringLiteral("  总金额:") + signedNumberText(core::amountOrZero(value(o, "alltotal"))) +
                 QStringLiteral(" 总数量:") + signedNumberText(pieces) + QLatin1Char(']'));
    Text2->setPlainText(remarks);

    QString status = QLatin1Char('[') + text(o, "TradeStatus") + QLatin1Char(']') + kindMark(ptype, issd);
    // Built before the problem mark is appended to status: the operation line goes without the
    // mark, the status line further down gets it.
    QString operationLine = QString(title).replace(QStringLiteral("订单来源："), QStringLiteral("订单操作：")) + QStringLiteral(" >") + status;
    if (setup_.batchInOperationLine)
        operationLine += QStringLiteral(" 批次:") + text(o, "printexpress") + QStringLiteral(" 序次:") + text(o, "printpos");
    Frame1->setTitle(operationLine);
    if (!thh.isEmpty()) status += QLatin1Char('/') + shortProblemMark(thh) + QLatin1Char('!');
    QString statusLine = QStringLiteral("状态：") + status + QStringLiteral("：") + cleanStatus(issd);
    Label3->setText(kindLine(ptype));
    // Comma-separated record numbers of lines already chosen for return. addXX reads them to set
    // the ticks, so this must be assigned before the list is filled.
    returnedLines_ = text(o, "proths");
    // The block ends in the shop number and order key as {shop:key}; shop 3 and order 1200 give
    // {3:1200}. A shop number that is not numeric shows as 0.
    kh->setPlainText(QStringLiteral("旺旺：") + text(o, "TradeNick") + QStringLiteral("姓名：") + text(o, "sndto") + QStringLiteral("电话") +
                     text(o, "tel") + QStringLiteral("地址：") + text(o, "Province") + text(o, "City") + text(o, "Town") + text(o, "adr") +
                     (setup_.postCode ? QStringLiteral(" 邮编：") + text(o, "zip") : QString()) + QStringLiteral(" {") +
                     QString::number(value(o, "shopid").toLongLong()) +
                     QLatin1Char(':') + text(o, "TradeID") + QLatin1Char('}'));
    Text1->setText(text(o, "TradeNO2"));

    bool awaiting = false;
    // An exchange or return that waits for the customer's parcel has two states. If the message
    // field already holds a customer submission, the status says the warehouse has yet to sign for
    // it; if not, the button for entering the return waybill appears. Setups without that button
    // skip both, so their status text stays unchanged.
    if (setup_.returnWaybillButton && (issd.contains(QStringLiteral("换货中,等待客户退货")) || issd.contains(QStringLiteral("退货中,等待客户退货")))) {
        if (text(o, "thhmesssage").contains(QStringLiteral(": 客户提交")))
            statusLine.replace(QStringLiteral("等待客户退货"), QStringLiteral("退货信息已经提交，等待仓库签收中。。。"));
        else
            awaiting = true;
    }
    fhqk->setText(statusLine);
    // Set on each load, also to hidden, so the button disappears once a reload finds that the
    // order no longer waits for the customer.
    Command6->setVisible(awaiting);

    // the order log, by a statement whose only value is the order's key
    Adodc1->RecordSource = ado::Bound(QStringLiteral("select * from gdtxt where pid=? order by pdate"), {key});
    Adodc1->Refresh();
    // The log is sorted by date ascending, so the last record is the newest entry, and moving
    // there brings it into the text box. An empty log is left alone because it has no record to
    // move to.
    if (Adodc1->count() > 0) Adodc1->setAbsolutePosition(Adodc1->count());
}

// Shows the full text of the current log record below the grid, with or without a header of time
// and user as the setup asks. At the end of the records there is nothing to read, so the text box
// keeps its content.
void OrderWindow::Adodc1_MoveComplete() {
    if (Adodc1->eof()) return;
    if (!setup_.logHeader) {
        Text3->setPlainText(Adodc1->currentText(QStringLiteral("ptxt")));
        return;
    }
    Text3->setPlainText(QStringLiteral("操作时间：") + generalDateTime(Adodc1->current(QStringLiteral("pdate"))) + QStringLiteral("   操作人：") +
                        Adodc1->currentText(QStringLiteral("douser")).trimmed() + QLatin1Char('\n') + QString(59, QLatin1Char('-')) +
                        QLatin1Char('\n') + Adodc1->currentText(QStringLiteral("ptxt")));
}

// Fills the list with the shop's own lines and returns their number. When the caption of Command4
// asks for marketplace lines it hands over to addXX2 and returns 0, so 0 does not prove that the
// order is empty.
int OrderWindow::addXX() {
    if (Command4->text() != QStringLiteral("新单")) {
        addXX2();
        return 0;
    }
    ado::Connection& c = core::session().ShopConn;
    ListView1->clear();
    // The left join keeps lines whose goods record is gone; they come back with a null GoodsNO.
    // variantKeys counts the matching variants, which tells a variant that does not exist from one
    // whose name is empty. The sort order is a piece of SQL from the setup and so joined as text,
    // while the key is bound.
    const ado::Rows lines = c.Select(
        QStringLiteral("select l.recid, l.GoodsID, l.SpecID, l.SellCount, g.GoodsNO, "
                       "(select top 1 SpecName from G_Goods_GoodsSpec s where s.SpecID=l.SpecID) as SpecName, "
                       "(select count(*) from G_Goods_GoodsSpec s where s.SpecID=l.SpecID) as variantKeys "
                       "from G_Trade_GoodsList l left join G_Goods_GoodsList g on g.GoodsID=l.GoodsID where l.TradeID=? order by ") +
            setup_.goodsOrder,
        {id_key->text()});
    core::Amount total;
    QVariant firstGoods, firstVariant;
    bool first = true;
    for (const QVariantList& r : lines.rows) {
        // Three outcomes: without a goods number the article shows 无数据 and the variant stays
        // empty; with a goods number but no variant record the variant shows 无数据; with both, the
        // stored values appear, even an empty variant name.
        const bool goods = !r.value(4).isNull();
        const QString article = goods ? r.value(4).toString() : QStringLiteral("无数据");
        const QString variant = !goods ? QString() : r.value(6).toInt() > 0 ? r.value(5).toString() : QStringLiteral("无数据");
        auto* item = new QTreeWidgetItem(QStringList{article, r.value(0).toString(), variant, core::basicNumberText(core::amountOrZero(r.value(3)))});
        item->setCheckState(0, listsLine(returnedLines_, r.value(0).toString()) ? Qt::Checked : Qt::Unchecked);
        ListView1->addTopLevelItem(item);
        total += core::amountOrZero(r.value(3));
        // The first line's ids are kept for the picture shown before any click. A flag marks it
        // because the ids themselves may be null.
        if (first) {
            firstGoods = r.value(1);
            firstVariant = r.value(2);
            first = false;
        }
    }
    hj->setText(QStringLiteral("总计：") + signedNumberText(total) + QStringLiteral("件"));
    QString pic;
    // With pictureByVariant the picture has to match variant and goods, otherwise any picture of
    // the goods will do. An order without lines passes an empty name on, which clears the old
    // picture.
    if (!first) {
        pic = setup_.pictureByVariant
                  ? c.Scalar(QStringLiteral("select top 1 PicIndex from G_Goods_Pic where SpecID=? and GoodsID=?"), {firstVariant, firstGoods}).toString()
                  : c.Scalar(QStringLiteral("select top 1 PicIndex from G_Goods_Pic where GoodsID=?"), {firstGoods}).toString();
    }
    showPicture(pic);
    return int(lines.rows.size());
}

// The marketplace counterpart of addXX. The lines hang on bills and not on the order, so the inner
// select collects the bills of this order first, and several bills end up in one list. No line is
// ticked: these record numbers belong to another table, and Command19_Click ignores the ticks in
// this view.
int OrderWindow::addXX2() {
    ado::Connection& c = core::session().ShopConn;
    ListView1->clear();
    const ado::Rows lines = c.Select(QStringLiteral("select RecID, TradeGoodsNO, TradeGoodsSpec, GoodsCount, GoodsID from G_API_TradeGoods where BillID in "
                                                    "(select BillID from G_API_TradeList where TradeID=?) order by ") +
                                         setup_.marketOrder,
                                     {id_key->text()});
    for (const QVariantList& r : lines.rows) {
        auto* item = new QTreeWidgetItem(QStringList{r.value(1).toString(), r.value(0).toString(), r.value(2).toString(),
                                                     core::basicNumberText(core::amountOrZero(r.value(3)))});
        item->setCheckState(0, Qt::Unchecked);
        ListView1->addTopLevelItem(item);
    }
    QString pic;
    if (!lines.rows.empty())
        pic = c.Scalar(QStringLiteral("select top 1 PicIndex from G_Goods_Pic where GoodsID=?"), {lines.rows.front().value(4)}).toString();
    showPicture(pic);
    return int(lines.rows.size());
}

// Shows the picture of the clicked line. The record number in column 1 belongs to a different
// table depending on the view, so the caption of Command4 decides which table is searched; the
// wrong one could match an unrelated line with the same number.
void OrderWindow::ListView1_Click(QTreeWidgetItem* row) {
    if (ListView1->topLevelItemCount() == 0 || !row) {
        msg::info(QStringLiteral("没有选择任何数据!"), QStringLiteral("操作提示"));
        return;
    }
    ado::Connection& c = core::session().ShopConn;
    const QString recid = row->text(1);
    QString pic;
    if (Command4->text() != QStringLiteral("新单")) {
        pic = c.Scalar(QStringLiteral("select top 1 p.PicIndex from G_API_TradeGoods a join G_Goods_Pic p on p.GoodsID=a.GoodsID where a.RecID=?"),
                       {recid})
                  .toString();
    } else {
        // Narrows the join to the line's own variant where the setup wants it, the same choice
        // addXX makes for the first line.
        const QString same = setup_.pictureByVariant ? QStringLiteral(" and p.SpecID=l.SpecID") : QString();
        pic = c.Scalar(QStringLiteral("select top 1 p.PicIndex from G_Trade_GoodsList l join G_Goods_Pic p on p.GoodsID=l.GoodsID") + same +
                           QStringLiteral(" where l.recid=?"),
                       {recid})
                  .toString();
    }
    showPicture(pic);
}

// The address text is updated even if no picture can be loaded. The old picture is cleared before
// the address is checked, so a failed load leaves an empty frame and not the previous line's
// picture.
void OrderWindow::showPicture(const QString& picIndex) {
    const QString base = core::session().SiteBaseUrl;
    showurl->setText(base + QStringLiteral("/File/") + picIndex);
    // a tooltip guesses its format: given as markup that holds the escaped text, it
    // shows the address as it is ("a&b.jpg", 'x"y.jpg', "<b>"), never drawn as markup
    showurl->setToolTip(QStringLiteral("<p style='white-space:pre'>") + showurl->text().toHtmlEscaped() + QStringLiteral("</p>"));
    propic->clear();
    // a picture is fetched only from an http/https address of the site
    const auto address = records::pictureAddress(base, picIndex);
    if (!address) return;
    const QImage img = core::LoadPictureFromUrl(*address, 5000);
    // Fits the picture into the fixed 150 by 150 label without distortion: 600 by 300 becomes 150
    // by 75.
    if (!img.isNull()) propic->setPixmap(QPixmap::fromImage(img).scaled(propic->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// Index 2 is the after-sales tab, which is present only where setup_.afterSalesTab is set.
void OrderWindow::showshtab() {
    SSTab1->setTabVisible(2, true);
    SSTab1->setCurrentIndex(2);
}

// Offers the reasons that belong to the chosen operation. The text is set last, since adding items
// to the emptied box would select the first of them and overwrite it.
void OrderWindow::Combo1_Click() {
    Combo2->clear();
    Combo2->setEditText(QString());
    const Reasons r = reasonsFor(Combo1->currentText());
    Combo2->addItems(r.items);
    Combo2->setEditText(r.text);
}

// Hands the operation, reason and note to AfterSalesRun and shows the outcome. A refusal returns
// before anything in the window changes, so the user can correct the entry and try again.
void OrderWindow::Command19_Click() {
    const QString op = Combo1->currentText();
    if (op == kChoose) {
        msg::info(QStringLiteral("您没有选择操作类型"));
        return;
    }
    AfterSalesRun run(core::session().ShopConn, id_key->text(), op, Combo2->currentText(), gdt->text());
    // Ticks count only in the view of the shop's own lines, where column 1 holds record numbers of
    // that table. In the marketplace view the run starts with no ticked lines.
    if (Command4->text() == QStringLiteral("新单"))
        for (int i = 0; i < ListView1->topLevelItemCount(); ++i)
            if (ListView1->topLevelItem(i)->checkState(0) == Qt::Checked) run.tickedLines << ListView1->topLevelItem(i)->text(1);
    run.extraOperations = setup_.extraOperations;
    run.copiesLines = setup_.preOrderCopies;
    run.detailedRefusals = setup_.detailedScanRefusals;
    const AfterSalesRun::Result result = run.execute();
    if (!result.refusal.isEmpty()) {
        msg::info(result.refusal);
        return;
    }
    ispeihuo->setText(result.childLink);
    if (setup_.childMessage && !result.childMessage.isEmpty()) msg::info(result.childMessage);
    din();
    // din deliberately keeps the operation text, so both boxes are reset here after it. Left in
    // place, the operation could be run a second time by another click.
    Combo1->setEditText(kChoose);
    Combo2->setEditText(kChoose);
    msg::info(QStringLiteral("操作成功！"));
}

// Ships the order by hand under the typed waybill number. The input is checked first, then order,
// marketplace record and log are written in one transaction, and the window is reloaded only after
// the commit.
void OrderWindow::Command13_Click() {
    const QString courier = Combo4->currentText();
    const QString typed = postid->text();
    if (!courier.contains(QLatin1Char('/')) || typed.trimmed().isEmpty()) {
        msg::info(QStringLiteral("单号不能为空！或者您没有选择快递公司!"));
        return;
    }
    const QString name = courier.section(QLatin1Char('/'), 0, 0);
    // Everything after the first slash has to be a number: "A/12" gives name A and id 12, while
    // "A/B/12" leaves "B/12" and is refused. This also stops text typed by hand that merely
    // contains a slash.
    const QString idText = courier.section(QLatin1Char('/'), 1);
    bool ok = false;
    const qlonglong courierId = idText.trimmed().toLongLong(&ok);
    if (!ok) {
        msg::info(QStringLiteral("单号不能为空！或者您没有选择快递公司!"));
        return;
    }
    core::Session& s = core::session();
    ado::Connection& c = s.ShopConn;
    const QString key = id_key->text();
    {
        // The early returns below leave this block without a commit. The block closes before din
        // runs, so the reload reads the finished state.
        ado::Transaction tx(c);
        // a voided order is not shipped by hand
        const ado::Rows o = c.Select(QStringLiteral("select ptype, issd from G_Trade_TradeList where TradeID=?"), {key});
        // The mark 废 in either the type or the status stops the shipment. A missing order passes
        // this test and is caught by the row count of the update.
        if (!o.rows.empty() && (o.rows.front().value(0).toString().contains(QStringLiteral("废")) ||
                                o.rows.front().value(1).toString().contains(QStringLiteral("废")))) {
            msg::info(QStringLiteral("此订单已作废，不能录单发货！"));
            return;
        }
        // isnull matters because joining text to a NULL remark would give NULL and lose the note.
        // The note keeps the number as typed, whereas postid gets it trimmed, so stray blanks do
        // not reach the stored waybill number.
        const int changed = c.Execute(
            QStringLiteral("update G_Trade_TradeList set bstockout=1, TradeStatus=11, remark=isnull(remark,'')+convert(nvarchar(max), ?), issd='发货完成', "
                           "LogisticID=?, postid=? where TradeID=?"),
            vals(QStringLiteral("\r\n| 单件操作：手工发货操作：") + name + QStringLiteral("：") + typed + QStringLiteral("  操作时间：") + nowText(), courierId,
             typed.trimmed(), key));
        // No row changed means the key matches no order; leaving here prevents a log entry for a
        // shipment that did not take place.
        if (changed == 0) {
            msg::info(QStringLiteral("订单不存在，未发货！"));
            return;
        }
        c.Execute(QStringLiteral("update G_API_TradeList set SynStatus=0 where TradeID=?"), vals(key));
        const QString head = QLatin1Char('[') + s.UserDept + QLatin1Char(':') + s.CurrentUserId + QLatin1Char(']');
        // Part of the same transaction, so a shipped order and its log entry are stored together.
        // ptxt is the column the window shows below the log.
        c.Execute(QStringLiteral("insert into gdtxt (pid, ptxt0, ptxt, pdate, douser) values (?, ?, ?, ?, ?)"),
                  vals(key, head + QStringLiteral("操作原因：手工发货 操作完成  ：手工发货操作：") + name + QStringLiteral("：") + typed,
                   head + QStringLiteral("操作原因：手工发货  操作完成 ：手工发货操作：") + name + QStringLiteral("：") + typed, core::nowStamp(),
                   s.CurrentUserId));
        tx.commit();
    }
    din();
    // din does not touch the goods list, so setups that want a full refresh reload it here.
    // Outside the run mode 主程序 the window mybrivelle is told to refresh as well.
    if (setup_.shippingRefreshesAll) {
        addXX();
        if (s.RunMode != QStringLiteral("主程序")) ui::callWindow(QStringLiteral("mybrivelle"), QStringLiteral("Command2_Click"));
    }
    msg::info(QStringLiteral("录单并发货完成！！！"));
}

// Opens the tracking page for the courier and number on screen, which need not be saved yet. Only
// the name part before the slash is used, so the id is not checked as it is in Command13_Click.
void OrderWindow::Command12_Click() {
    const QString courier = Combo4->currentText();
    const QString typed = postid->text();
    if (!courier.contains(QLatin1Char('/')) || typed.trimmed().isEmpty()) {
        msg::info(QStringLiteral("单号不能为空！或者您没有选择快递公司!"));
        return;
    }
    core::openParcelTracking(QStringLiteral("查询单号：") + courier.section(QLatin1Char('/'), 0, 0) + QStringLiteral("：") + typed, true);
}

// The setup may name its own site; otherwise the account set's site is used. If no address can be
// formed from site, page and key, nothing opens and no message appears.
void OrderWindow::openServerPage(const QString& page) {
    const browser::Site site = setup_.pageSite ? setup_.pageSite() : core::accountSetSite();
    if (const auto address = core::OrderSheetPageUrl(site, setup_.pagePath + page, id_key->text())) browser::openExternal(*address, site);
}
void OrderWindow::Command2_Click() { openServerPage(QStringLiteral("soft_fk1.asp")); }
void OrderWindow::Command3_Click() { openServerPage(QStringLiteral("soft_fk2.asp")); }

void OrderWindow::Command4_Click() {
    // The caption is switched before addXX runs, because addXX reads it to decide which lines to
    // load.
    Command4->setText(Command4->text() == QStringLiteral("原始单") ? QStringLiteral("新单") : QStringLiteral("原始单"));
    paint(Command4, Command4->text() == QStringLiteral("原始单") ? kGreen : QColor());
    addXX();
}

void OrderWindow::Command20_Click() {
    // the button's colour as a signed number; the button-face colour is a system colour
    const QColor c = Command20->property("backColor").value<QColor>();
    // Red is the lowest byte: the colour (0, 255, 0) gives 255 * 256 = 65280. An invalid colour
    // means paint() has set none or has reset it.
    msg::info(c.isValid() ? QString::number(c.red() + c.green() * 256 + c.blue() * 65536) : QStringLiteral("-2147483633"));
}

void OrderWindow::openByName(const QString& name) {
    // A window without a registered opener is passed over silently.
    if (auto open = ui::windowOpener(name)) open();
}

void OrderWindow::Command5_Click() {
    // The key is put into the session before the window opens, so that it is there while the
    // window loads. A setup may supply a different key for the details than the order shown.
    core::session().EditTradeId = setup_.detailsKey ? setup_.detailsKey() : id_key->text();
    openByName(QStringLiteral("shxqing"));
}
void OrderWindow::Command6_Click() { openByName(QStringLiteral("wldh")); }
// The further operations work on the order shown here.
void OrderWindow::Command35_Click() {
    ui::callWindow(QStringLiteral("showxy2"), QStringLiteral("openOrder"), {id_key->text()}, ui::CallMode::LoadHidden);
}
void OrderWindow::Command43_Click() { openRemarks(id_key->text()); }
void OrderWindow::Command45_Click() {
    // Command45 and Command47 open the same window; only this mode text tells the two uses apart,
    // so it has to be set before the call.
    core::session().MarketOrderMode = QStringLiteral("淘宝发货");
    openByName(QStringLiteral("taobaofh"));
}
void OrderWindow::Command48_Click() { openByName(QStringLiteral("seachtaobao")); }
void OrderWindow::Command47_Click() {
    core::session().MarketOrderMode = QStringLiteral("订单详情");
    openByName(QStringLiteral("taobaofh"));
}

// Goes from an order to its counterpart in either direction. If order 100 has ispeihuo 250, the
// button on 100 opens 250; on 250, whose own link is 0, the query finds 100. Should several orders
// point here, the one with the lowest key is taken.
void OrderWindow::Command7_Click() {
    core::Session& s = core::session();
    QString linked;
    if (ispeihuo->text().toLongLong() > 0) {
        linked = ispeihuo->text();
    } else {
        const QVariant parent = s.ShopConn.Scalar(QStringLiteral("select top 1 TradeID from G_Trade_TradeList where ispeihuo=? order by TradeID"),
                                                  {id_key->text()});
        if (!parent.isValid()) {
            msg::info(QStringLiteral("此单无售后单！"));
            return;
        }
        linked = parent.toString();
    }
    if (setup_.openRelated) setup_.openRelated(linked);
}

void OrderWindow::Command8_Click() {
    // Read afresh from the database, since printing may have begun elsewhere after this window was
    // loaded.
    const ado::Rows o = core::session().ShopConn.Select(QStringLiteral("select PrintExpress, PostID from G_Trade_TradeList where TradeID=?"),
                                                        {id_key->text()});
    const QVariant batch = value(o, "PrintExpress"), post = value(o, "PostID");
    // Refuses while the order has a print batch but its waybill number is still an empty string.
    // Batch 5 with an empty number is refused; batch 0, a NULL number or a number already present
    // lets the edit window open.
    if (!batch.isNull() && batch.isValid() && batch.toLongLong() != 0 && !post.isNull() && post.isValid() && post.toString().isEmpty()) {
        msg::info(QStringLiteral("操作失败！订单正在打印中。。或订单处于正上单号或还没有上单号被误点了打印操作，无法操作,请及时完成打印操作以免影响发货时间！"));
        return;
    }
    core::session().EditTradeId = id_key->text();
    openByName(QStringLiteral("showxy1"));
}

// Refreshes by closing the window and opening it anew. A reopen function given to the window
// receives the order's key; the fallback opens the window registered under setup_.name and does
// not use the key.
void OrderWindow::tuihudgoutai_Click() {
    std::function<void(const QString&)> reopen = reopen_;
    if (!reopen)
        reopen = [open = ui::windowOpener(setup_.name)](const QString&) {
            if (open) open();
        };
    // Copied before Unload, as are the functions in reopen. The delayed call captures only these
    // copies and runs in the context of qApp, so it does not depend on this window still existing.
    const QString key = id_key->text();
    Unload();
    // opened again once this handler has returned, so the new window loads afresh
    ui::later(0, qApp, [reopen, key] { reopen(key); });
}

} // namespace order_window

/*
 * Shows one customer in two tabs, the orders and the follow-up notes. Form_Load copies the
 * CustomerID from the customer list's current row, and everything after it works from that copy.
 * Orders are found in the shop database through the customer's nickname, while notes live in the
 * server database under the CustomerID itself. Submitting a call state writes the customer's stat
 * and refills the list behind this window, which destroys that list's items; the copied id is what
 * keeps this window on its customer.
 */
#include "orders/customers/kehuglshow.h"
#include "core/amount.h"
#include "core/helpers.h"
#include "core/session.h"
#include "core/sql.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "core/ui/msgbox.h"
#include "core/ui/pagedlist.h"
#include "core/ui/treewidget.h"
#include "orders/customers/kehugl.h"

#include <QDate>
#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {
// This serves both as the prompt in the box and as the one text Command1_Click refuses to save.
const QString kChooseState = QStringLiteral("请选择状态");
// Limits the rows shown, not the count returned: for a customer with 40 orders addXX shows 27 and
// returns 40.
const int kShownOrders = 27;

// Reads just the first ten characters, so "2024-03-05 10:20:00" becomes "2024/3/5". Text that does
// not start with such a date is returned whole.
QString shortDate(const QVariant& v) {
    const QString t = v.toString();
    const QDate d = QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
    return d.isValid() ? d.toString(QStringLiteral("yyyy/M/d")) : t;
}
} // namespace

kehuglshow::kehuglshow() {
    setWindowTitle(QStringLiteral("客户所有订单"));
    SSTab1 = ui::make<QTabWidget>(this, "SSTab1");
    auto* orders = new QWidget;
    ListView1 = ui::reportList(orders, "ListView1");
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1->setAllColumnsShowFocus(true);
    QStringList states{QStringLiteral("待电话"), QStringLiteral("无人接"), QStringLiteral("打不通")};
    // Adds the sixteen full hours from "8:00" to "23:00" as call times.
    for (int h = 8; h <= 23; ++h) states << QStringLiteral("%1:00").arg(h);
    states << QStringLiteral("已电话") << QStringLiteral("无操作");
    Combo1 = ui::editableCombo(orders, "Combo1", states);
    // The prompt is not one of the items. Setting it as the edit text keeps a first state from
    // being submitted without a choice.
    Combo1->setEditText(kChooseState);
    Combo1->setMinimumWidth(140);
    Command1 = ui::button(orders, "Command1", QStringLiteral("操作提交"));
    auto* ov = new QVBoxLayout(orders);
    ov->addWidget(ListView1, 1);
    auto* orow = new QHBoxLayout;
    orow->addWidget(Combo1);
    orow->addWidget(Command1);
    orow->addStretch(1);
    ov->addLayout(orow);
    SSTab1->addTab(orders, QStringLiteral("订单列表"));

    auto* notes = new QWidget;
    Adodc1 = ui::make<ado::DataControl>(notes, "Adodc1");
    DataGrid1 = ui::make<ado::DataGrid>(notes, "DataGrid1");
    Text1 = ui::lineEdit(notes, "Text1");
    Command2 = ui::button(notes, "Command2", QStringLiteral("提交"));
    auto* nv = new QVBoxLayout(notes);
    nv->addWidget(DataGrid1, 1);
    auto* nrow = new QHBoxLayout;
    nrow->addWidget(Text1, 1);
    nrow->addWidget(Command2);
    nv->addLayout(nrow);
    SSTab1->addTab(notes, QStringLiteral("操作记录"));

    auto* v = new QVBoxLayout(this);
    v->addWidget(SSTab1);
    resize(900, 520);

    ui::setupReportList(ListView1, {{QStringLiteral("订单号"), 2000},
                                    {QStringLiteral("CustomerID"), 0},
                                    {QStringLiteral("旺旺号"), 2000},
                                    {QStringLiteral("会员姓名"), 2000},
                                    {QStringLiteral("金额"), 1000},
                                    {QStringLiteral("数据"), 1000},
                                    {QStringLiteral("店铺"), 2000},
                                    {QStringLiteral("注册日期"), 2000}});
    ui::on(Command1, &QPushButton::clicked, this, &kehuglshow::Command1_Click);
    ui::on(Command2, &QPushButton::clicked, this, &kehuglshow::Command2_Click);
    ui::on(Text1, &QLineEdit::returnPressed, this, &kehuglshow::Command2_Click);
    ui::onDoubleClick(ListView1, this, [this] { ListView1_DblClick(); });
}

void kehuglshow::Form_Load() {
    // the customer of the list's selected row, fixed until the window closes
    if (ui::formLoaded<kehugl>())
        if (QTreeWidgetItem* row = ui::form<kehugl>().ListView1->currentItem()) customerId = row->text(1);
    addXX();
    // The connection, the source and the grid are all set before Refresh, which then loads the
    // notes of this customer.
    Adodc1->ConnectionString = core::session().ServerConnStr;
    Adodc1->RecordSource = ado::Bound(QStringLiteral("select * from gdtable where gdpid=?"), {customerId});
    DataGrid1->setDataSource(Adodc1);
    Adodc1->Refresh();
}

// Goes from CustomerID to nickname to orders, because the orders are matched by TradeNick. An
// empty nickname must stop here, or it would be compared with the orders' TradeNick as a value.
int kehuglshow::addXX() {
    ListView1->clear();
    ado::Connection& shop = core::session().ShopConn;
    const QVariant nick = shop.Scalar(QStringLiteral("select NickName from G_Customer_CustomerList where CustomerID=?"), {customerId});
    // a customer without a nickname owns no orders
    if (nick.isNull() || nick.toString().isEmpty()) return 0;
    const int count = shop.Scalar(QStringLiteral("select count(*) from G_Trade_TradeList where TradeNick=?"), {nick}).toInt();
    // The left join keeps orders whose shop has no row in the shop table, and isnull turns the
    // missing sum of an order without goods into 0 pieces.
    const ado::Rows rows = shop.Select(
        QStringLiteral("select top %1 t.TradeID, t.TradeNO2, t.TradeNick, t.sndto, t.alltotal, t.RegTime, s.ShopName, "
                       "(select isnull(sum(g.SellCount),0) from G_Trade_GoodsList g where g.TradeID=t.TradeID) as pieces "
                       "from G_Trade_TradeList t left join G_Cfg_ShopList s on s.ShopID=t.shopid where t.TradeNick=? "
                       "order by t.CustomerID desc, t.TradeID desc")
            .arg(kShownOrders),
        {nick});
    QList<QTreeWidgetItem*> items;
    for (const QVariantList& r : rows.rows)
        items << new QTreeWidgetItem(QStringList{r.value(1).toString(), r.value(0).toString(), r.value(2).toString(), r.value(3).toString(),
                                                 core::basicNumberText(core::amountOrZero(r.value(4))),
                                                 core::basicNumberText(core::amountOrZero(r.value(7))), r.value(6).toString().trimmed(),
                                                 shortDate(r.value(5))});
    ListView1->addTopLevelItems(items);
    return count;
}

// The box is editable, so typed text is saved as well as the listed states. Only stat is written;
// stat2 and stat3 keep their values.
void kehuglshow::Command1_Click() {
    const QString state = Combo1->currentText();
    if (state == kChooseState) {
        msg::info(state);
        return;
    }
    core::session().ShopConn.Execute(QStringLiteral("update G_Customer_CustomerList set stat=? where CustomerID=?"), {state, customerId});
    // The refill lets a list narrowed by mark take in or drop this customer at once.
    if (ui::formLoaded<kehugl>()) ui::form<kehugl>().addXX();
    msg::info(QStringLiteral("ok"));
}

void kehuglshow::Command2_Click() {
    core::Session& s = core::session();
    // gdpid gets the same customerId that the grid's query filters on, so the Refresh below brings
    // the new note into view.
    s.ServerConn.Execute(QStringLiteral("insert into gdtable (gdtxt, gdtime, userid, gdpid) values (?, ?, ?, ?)"),
                         {Text1->text().trimmed(), core::nowStamp(), s.CurrentUserId, customerId});
    Text1->clear();
    Adodc1->Refresh();
}

void kehuglshow::ListView1_DblClick() {
    if (ListView1->topLevelItemCount() == 0) {
        msg::info(QStringLiteral("没有选择任何数据!"), QStringLiteral("操作提示"));
        return;
    }
    QTreeWidgetItem* row = ListView1->currentItem();
    // A filled list can still have no current row, so the pointer is tested before use.
    if (!row) return;
    // The opener takes no argument, so the order's id travels through the session and must be set
    // before open() runs.
    core::session().OrderTradeId = row->text(1);
    // the order window comes with its own subsystem; until then nothing opens
    if (auto open = ui::windowOpener(QStringLiteral("showxy"))) open();
}

UI_REGISTER_MODAL_FORM(kehuglshow);

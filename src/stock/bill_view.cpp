/*
 * Shows one stock bill with its lines in pages and books it into stock. Form_Load takes the bill
 * from the session, completes an interrupted booking, fills the header and lets addXX fill the
 * list; paging, booking and the line editor refill through addXX as well. The server connection
 * holds the bill and its lines, while the shop connection supplies names for them. The session
 * also carries the picked line to cg_show2, which stores the not-arrived quantity and calls back
 * into the view that opened it.
 */
#include "stock/bill_view.h"
#include "core/page_urls.h"
#include "core/session.h"
#include "core/ui/calls.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "core/ui/msgbox.h"
#include "core/ui/pagedlist.h"
#include "core/ui/treewidget.h"
#include "platform/browser/browser.h"
#include "stock/kcgl_log.h"
#include "stock/bill_header.h"
#include "stock/stock_record.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace stock {

namespace {
const QString kNothing = QStringLiteral("没有选择任何数据!");
const QString kHint = QStringLiteral("操作提示");

ado::Connection& server() { return core::session().ServerConn; }
ado::Connection& shop() { return core::session().ShopConn; }
// Null becomes an empty cell rather than 0, so a line with no rkcount yet can be told from one
// booked with a count of 0.
QString countText(const QVariant& v) { return v.isNull() ? QString() : QString::number(v.toLongLong()); }
} // namespace

// Builds the widgets for both modes; the mode changes captions here and, later, which Booker is
// passed on. No bill is read before Form_Load.
BillView::BillView(Mode mode) : mode_(mode) {
    const bool warehouse = mode == Mode::Warehouse;
    setWindowTitle(warehouse ? QStringLiteral("仓库确认操作!!!") : QStringLiteral("采购订单"));
    QWidget* customer = customerPage();
    Text5 = ui::lineEdit(customer, "Text5");
    buydate = ui::dateEdit(customer, "buydate");
    ly = ui::editableCombo(customer, "ly");
    ly->setMinimumWidth(200);
    Text1 = ui::lineEdit(customer, "Text1");
    Text2 = ui::lineEdit(customer, "Text2");
    Text8 = ui::lineEdit(customer, "Text8");
    Text4 = ui::lineEdit(customer, "Text4");
    layOutCustomer(21, billHeaderRows(Text5, buydate, ly, Text1, Text2, Text8, Text4), kBillNoteCaption);

    auto* lines = new QWidget(SSTab1);
    QHBoxLayout* paging = makePagingRow(lines, this, [this](int which) { page(which); }, Label17, sypage, spage, xpage, mpage);
    ListView1 = ui::reportList(lines, "ListView1");
    // The columns must keep the order in which addXX fills its cells. Column 1 holds the RecID at
    // width 0, out of sight, and the click handlers read it back with text(1).
    ui::setupReportList(ListView1, {{QStringLiteral("货号"), 1200},
                                    {QStringLiteral("recid"), 0},
                                    {QStringLiteral("属性"), 1200},
                                    {QStringLiteral("待采购数量"), 1200},
                                    {QStringLiteral("采购未到数量"), 1200},
                                    warehouse ? ui::ListColumn{QStringLiteral("已入/出库数量"), 1400} : ui::ListColumn{QStringLiteral("已入库数量"), 1200}});
    Label4 = ui::label(lines, "Label4", QStringLiteral("注：未入库前双击可填写未采购数量！"));
    Label15 = ui::label(lines, "Label15");
    Command4 = ui::button(lines, "Command4", QStringLiteral("库存记录"));
    Command2 = ui::button(lines, "Command2", warehouse ? QStringLiteral("入/出 库操作") : QStringLiteral("入库操作"));
    auto* lv = new QVBoxLayout(lines);
    lv->addLayout(paging);
    auto* listRow = new QHBoxLayout;
    listRow->addWidget(ListView1, 1);
    auto* side = new QVBoxLayout;
    side->addWidget(Command4);
    side->addStretch(1);
    listRow->addLayout(side);
    lv->addLayout(listRow, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(Label4);
    bottom->addWidget(Label15, 1);
    bottom->addWidget(Command2);
    lv->addLayout(bottom);

    SSTab1->addTab(lines, QStringLiteral("产品信息"));
    const SummaryTab sum = addSummaryTab(SSTab1, QStringLiteral("待采购数量二次汇"), "Text7", "Label9");
    Text7 = sum.text;
    Label9 = sum.total;
    Command3 = sum.web;
    resize(780, 560);

    ui::on(Command2, &QPushButton::clicked, this, &BillView::Command2_Click);
    ui::on(Command3, &QPushButton::clicked, this, &BillView::Command3_Click);
    ui::on(Command4, &QPushButton::clicked, this, &BillView::Command4_Click);
    ui::onDoubleClick(ListView1, this, &BillView::ListView1_DblClick);
    // clicks on an empty list meet no item: the viewport reports them
    ListView1->viewport()->installEventFilter(this);
}

bool BillView::eventFilter(QObject* o, QEvent* e) {
    // The event is passed on to the base class in either case, so the message does not swallow the
    // click. With lines in the list the filter stays out of the way.
    if (o == ListView1->viewport() && ListView1->topLevelItemCount() == 0 && e->type() == QEvent::MouseButtonRelease)
        ui::guarded([this] { ListView1_Click(); });
    return ui::FormBase::eventFilter(o, e);
}

// The state is judged from the kind text in ly, not from a flag. Form_Load and a successful
// booking must therefore write the bill's kind there before anything asks.
bool BillView::confirmed() const { return confirmedKind(ly->currentText()); }

void BillView::Form_Load() {
    const core::Session& s = core::session();
    TradeID4->setText(s.SelectedRecordId);
    keepSummary_ = false;
    // Reset first, so that a key that is missing or names no bill of kBillType leaves 0 here
    // instead of the bill shown before.
    bill_ = 0;
    if (const auto key = billKey(s.SelectedRecordId)) {
        finishBooking(server(), shop(), *key);   // a booking a stop left half done
        // Selected after finishBooking, so that whatever it completes is already in the kind and
        // the lines shown.
        const ado::Rows r = server().Select(QStringLiteral("select TradeNO2, RegTime, ptype, TradeNick, sndto, tel, Province, City, Town, adr "
                                                           "from G_Trade_TradeList where TradeID=? and TradeType=?"),
                                            {*key, kBillType});
        if (!r.rows.empty()) {
            bill_ = *key;
            const QVariantList& b = r.rows.front();
            Text5->setText(b.value(0).toString());
            // The cut to 19 characters drops anything after the seconds: "2024-03-05 14:07:09.000"
            // is parsed as "2024-03-05 14:07:09". A null or unreadable time shows today's date.
            const QDateTime when = QDateTime::fromString(b.value(1).toString().left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            buydate->setDate(when.isValid() ? when.date() : QDate::currentDate());
            ly->setEditText(b.value(2).toString());
            if (mode_ == Mode::Warehouse) setWindowTitle(b.value(2).toString());
            Text1->setText(b.value(3).toString());
            Text2->setText(b.value(4).toString());
            Text8->setText(b.value(5).toString());
            Text13->setText(b.value(6).toString());
            Text16->setText(b.value(7).toString());
            Text17->setText(b.value(8).toString());
            Text6->setText(b.value(9).toString());
        }
    }
    writeStatus();
    if (bill_ == 0) {
        // a number naming no bill: nothing to book
        Command2->setEnabled(false);
    } else if (confirmed()) {
        Command2->setEnabled(false);
        Command2->setText(mode_ == Mode::Warehouse ? QStringLiteral("已操作!") : QStringLiteral("已入库!"));
    }
    addXX();
}

// Reads all lines of the bill again on each call, because the pager needs their number and the
// summary covers the whole bill, not just the page. Returns the number of lines in the bill: with
// 45 lines the result is 45, even when the last page shows 5.
int BillView::addXX() {
    ListView1->clear();
    // RecID settles the order among lines of the same goods. Without it they could change places
    // between two queries, and a line could turn up on two pages or on none.
    const ado::Rows rows = server().Select(QStringLiteral("select RecID, GoodsID, SpecID, SellCount, nocgcount, rkcount from G_Trade_GoodsList "
                                                          "where TradeID=? order by GoodsID desc, RecID"),
                                           {bill_});
    const int n = int(rows.rows.size());
    const auto [from, to] = pager_.pageRange(n);
    const qint64 picked = core::session().PickedLineRecId;
    // The range includes from and excludes to. Names are looked up inside the loop, so the shop
    // database is asked for the lines of this page alone.
    for (int i = from; i < to; ++i) {
        const QVariantList& r = rows.rows[size_t(i)];
        const auto [no, variantKey] = lineNames(shop(), r.value(1).toLongLong(), r.value(2).toLongLong());
        auto* it = new QTreeWidgetItem(QStringList{no, r.value(0).toString(), variantKey, countText(r.value(3)), countText(r.value(4)), countText(r.value(5))});
        ListView1->addTopLevelItem(it);
        // Selects the line last opened in the editor again, since clearing the list dropped the
        // selection. A pick of 0 means none.
        if (picked != 0 && r.value(0).toLongLong() == picked) ListView1->setCurrentItem(it);
    }
    // The footer is taken after pageRange has been given the current number of lines.
    Label17->setText(pager_.footer());
    // Turning a page leaves the bill's lines as they are, so the totals and the summary text can
    // stay. The flag remains set until Form_Load or a booking clears it.
    if (keepSummary_) return n;
    const LineSummary s = summariseLines(shop(), rows);
    Text7->setPlainText(s.text);
    Label15->setText(totalText(s.count));
    Label9->setText(totalText(s.count));
    return n;
}

// The pager moves first, and addXX then shows the page it has reached; which is 0 to 3, as
// numbered by makePagingRow.
void BillView::page(int which) {
    keepSummary_ = true;
    pager_.step(which);
    addXX();
}

// Books the whole bill after a Yes. confirmBill decides whether the booking may happen; the window
// changes its kind, list and button caption just for the outcome Booked.
void BillView::Command2_Click() {
    if (!msg::yesNo(QStringLiteral("确定操作？"))) {
        msg::info(QStringLiteral("取消成功！"));
        return;
    }
    const bool warehouse = mode_ == Mode::Warehouse;
    const Confirmation c = confirmBill(server(), shop(), bill_, warehouse ? Booker::Warehouse : Booker::PurchaseView, ly->currentText(),
                                       Text5->text(), core::session().CurrentUserId);
    if (c.outcome != Outcome::Booked) {
        // A bill already confirmed cannot be booked again, so the button goes off. After other
        // refusals it stays enabled and the user can try once more.
        if (c.outcome == Outcome::AlreadyConfirmed) Command2->setEnabled(false);
        msg::info(refusalText(c.outcome));
        return;
    }
    // confirmed() reads this text, so from here on a double click is judged by the new kind.
    ly->setEditText(c.doneKind);
    // Cleared so that the refill also rebuilds the summary, even if the user had been turning
    // pages.
    keepSummary_ = false;
    addXX();
    if (warehouse) ui::callWindow(QStringLiteral("cg_wg_jh"), QStringLiteral("tree2"));
    Command2->setEnabled(false);
    Command2->setText(warehouse ? QStringLiteral("已入/出库!") : QStringLiteral("已入库!"));
    msg::info(warehouse ? QStringLiteral("入/出库操作成功！") : QStringLiteral("入库操作成功！"));
}

void BillView::Command3_Click() {
    // PurchaseSummaryUrl may give no address, in which case the click does nothing.
    if (const auto page = core::PurchaseSummaryUrl(QString::number(bill_))) browser::openExternal(*page, core::serverSite());
}

void BillView::ListView1_Click() {
    if (ListView1->topLevelItemCount() == 0) msg::info(kNothing, kHint);
}

void BillView::ListView1_DblClick() {
    QTreeWidgetItem* it = ListView1->currentItem();
    if (ListView1->topLevelItemCount() == 0 || !it) {
        msg::info(kNothing, kHint);
        return;
    }
    // On a confirmed bill the double click ends without a message, as the not-arrived quantity is
    // fixed once the booking is made.
    if (confirmed()) return;
    // Must be set before the editor opens, as the editor finds its line through the session. addXX
    // uses the same value afterwards to select the line again.
    core::session().PickedLineRecId = it->text(1).toInt();
    auto& editor = ui::form<cg_show2>();
    // Set at each opening, so that the editor refills this view. The captured pointer is used
    // while the view waits in ShowModal.
    editor.refill = [this] { addXX(); };
    editor.ShowModal();
}

void BillView::Command4_Click() {
    QTreeWidgetItem* it = ListView1->currentItem();
    if (!it) {
        msg::info(kNothing, kHint);
        return;
    }
    // The list shows the variant as text, so its numeric SpecID has to be fetched by the line's
    // RecID. A null result is answered like a missing selection.
    const QVariant variantKey = server().Scalar(QStringLiteral("select SpecID from G_Trade_GoodsList where RecID=?"), {it->text(1).toLongLong()});
    if (variantKey.isNull()) {
        msg::info(kNothing, kHint);
        return;
    }
    core::session().SelectedSpecId = variantKey.toInt();
    // the log shows the variant handed over at its load
    if (ui::formLoaded<kcgl_log>()) ui::form<kcgl_log>().Unload();
    ui::form<kcgl_log>().Show();
}

UI_REGISTER_MODAL_FORM(cg_show);
UI_REGISTER_MODAL_FORM(re);

// ---- not-arrived editor ----

cg_show2::cg_show2() {
    setWindowTitle(QStringLiteral("未到数量"));
    Frame1 = ui::make<QGroupBox>(this, "Frame1", QStringLiteral("填写未采购到的数量"));
    Text1 = ui::lineEdit(Frame1, "Text1");
    Command1 = ui::button(Frame1, "Command1", QStringLiteral("确定"));
    auto* h = new QHBoxLayout(Frame1);
    h->addWidget(Text1, 1);
    h->addWidget(Command1);
    auto* v = new QVBoxLayout(this);
    v->addWidget(Frame1);
    resize(320, 100);
    ui::on(Command1, &QPushButton::clicked, this, &cg_show2::Command1_Click);
    ui::on(Text1, &QLineEdit::returnPressed, this, &cg_show2::Command1_Click);
}

// Checks the text first and the line next, then writes. Each refusal returns before the update and
// leaves the editor open with the text as typed.
void cg_show2::Command1_Click() {
    const QString text = Text1->text().trimmed();
    if (text.isEmpty()) {
        msg::info(QStringLiteral("数量不能为空!"));
        return;
    }
    // Accepts a sign and plain decimals such as "12", "-3", "1.5" or ".5", but not "1e3" or
    // "1,000". It just tells numbers from other text: "1.5" passes here and is refused below as
    // not whole.
    static const QRegularExpression decimal(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)$"));
    if (!decimal.match(text).hasMatch()) {
        msg::info(QStringLiteral("时间必须为数字!"));
        return;
    }
    const qint64 rec = core::session().PickedLineRecId;
    const ado::Rows line = server().Select(QStringLiteral("select SellCount, rkcount from G_Trade_GoodsList where RecID=?"), {rec});
    if (line.rows.empty()) {
        msg::info(QStringLiteral("没有选择任何数据!"), QStringLiteral("操作提示"));
        return;
    }
    // A non-null rkcount marks the line as booked, even when the count is 0.
    if (!line.rows.front().value(1).isNull()) {
        msg::info(QStringLiteral("此单已经入/出库，不能重复操作！"));
        return;
    }
    // a whole number between 0 and the line's quantity: a larger one booked negative stock
    const qint64 quantity = line.rows.front().value(0).toLongLong();
    bool whole = false;
    const qint64 n = text.toLongLong(&whole);
    // The min and max let the range run either way from 0: a quantity of 10 allows 0 to 10, and
    // one of -5 allows -5 to 0. Text such as "3.0", or a number too large for 64 bits, leaves
    // whole false and is refused too.
    if (!whole || n < std::min<qint64>(0, quantity) || n > std::max<qint64>(0, quantity)) {
        msg::info(QStringLiteral("未到数量必须是0到%1之间的整数！").arg(quantity));
        return;
    }
    // The condition on rkcount is repeated here because the line may be booked between the select
    // above and this update. In that case no row changes, and the refill shows what the booking
    // stored.
    server().Execute(QStringLiteral("update G_Trade_GoodsList set nocgcount=? where RecID=? and rkcount is null"), {n, rec});
    // An empty function is skipped, so the editor also works when no opener has set one.
    if (refill) refill();
    Unload();
}

UI_REGISTER_MODAL_FORM(cg_show2);

} // namespace stock

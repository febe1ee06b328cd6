/*
 * Enters three kinds of stock bill with one class; the constructor adds the controls that a kind
 * needs. Goods lines go straight into `G_Trade_GoodsList` under a provisional bill number, and the
 * goods panel remembers which lines belong to this window. Pairing, changing, merging and courier
 * scans alter those lines and then call addXX, which redraws the list and totals from the
 * database. Command2_Click comes last: it stores the header with the lines, closes the window and
 * opens a fresh one.
 */
#include "stock/bill_form.h"
#include "core/helpers.h"
#include "core/page_urls.h"
#include "core/session.h"
#include "core/ui/calls.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "core/ui/msgbox.h"
#include "core/ui/pagedlist.h"
#include "core/ui/picklist.h"
#include "platform/browser/browser.h"
#include "stock/bill_header.h"
#include "stock/stock_record.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <tuple>

namespace stock {

namespace {
const QString kNothingChecked = QStringLiteral("您什么也没有选择或者产品不存在！！！  ");
// Follows the order of the strings addXX gives each row; the goods number is there twice, first
// and last.
enum Column { kGoodsNo = 0, kRecId = 1, kVariant = 2, kCount = 3, kGoodsNoHidden = 4 };

// Holds the bills and lines written here; shop() is read for suppliers, goods, variants and
// courier orders.
ado::Connection& server() { return core::session().ServerConn; }
ado::Connection& shop() { return core::session().ShopConn; }

QString ownList(const ui::GoodsLinePanel* p) {
    QStringList ids{QStringLiteral("0")};
    for (qint64 id : p->ownLines()) ids << QString::number(id);
    return ids.join(QLatin1Char(','));
}

// A line stored through a recordset, for its RecID.
qint64 addLine(qint64 bill, qint64 goods, qint64 variantKey, qint64 count) {
    // The condition is never true, so no rows are fetched; the recordset is opened just for its
    // columns, to add a row and read its new `RecID` after Update.
    ado::Recordset rs(QStringLiteral("select * from G_Trade_GoodsList where 1=0"), server());
    rs.AddNew();
    rs[QStringLiteral("TradeID")] = QVariant(bill);
    rs[QStringLiteral("GoodsID")] = QVariant(goods);
    rs[QStringLiteral("SpecID")] = QVariant(variantKey);
    rs[QStringLiteral("SellCount")] = QVariant(count);
    rs.Update();
    return rs[QStringLiteral("RecID")].toLongLong();
}

QString caption(BillForm::Kind k) {
    switch (k) {
    case BillForm::Kind::Purchase: return QStringLiteral("外部采购入库");
    case BillForm::Kind::Adjustment: return QStringLiteral("库存内部调整");
    case BillForm::Kind::QualityOut: return QStringLiteral("质量问题出库单");
    }
    return {};
}
} // namespace

// Controls that belong to one kind are made in the branches below, so code shared by the kinds has
// to test for them, as addXX does with `Label17` and `Text9`.
BillForm::BillForm(Kind kind) : kind_(kind) {
    setWindowTitle(caption(kind));
    QWidget* customer = customerPage();
    Text5 = ui::lineEdit(customer, "Text5");
    buydate = ui::dateEdit(customer, "buydate");
    ly = ui::editableCombo(customer, "ly");
    // The object name differs in case between the kinds, which matters to a lookup by name.
    Text1 = ui::editableCombo(customer, kind == Kind::Purchase ? QStringLiteral("Text1") : QStringLiteral("text1"));
    Text2 = ui::lineEdit(customer, "Text2");
    Text8 = ui::lineEdit(customer, "Text8");
    Text4 = ui::lineEdit(customer, "Text4");
    QGridLayout* grid = layOutCustomer(1, billHeaderRows(Text5, buydate, ly, Text1, Text2, Text8, Text4), kBillNoteCaption);
    Text3->setMinimumHeight(80);
    Command2 = ui::button(customer, "Command2", QStringLiteral("提交"));
    for (QComboBox* c : {ly, Text1}) c->setMinimumWidth(200);
    auto* submit = new QHBoxLayout;
    submit->addStretch(1);
    submit->addWidget(Command2);
    grid->addLayout(submit, grid->rowCount(), 0, 1, 4);

    auto* lines = new QWidget(SSTab1);
    goods = new ui::GoodsLinePanel(lines, server(), false);
    auto* lv = new QVBoxLayout(lines);
    if (kind == Kind::Purchase) {
        // Purchase bills alone get paging; a set `Label17` is what tells addXX to show one page
        // instead of the whole list.
        QHBoxLayout* paging = makePagingRow(lines, this, [this](int which) { page(which); }, Label17, sypage, spage, xpage, mpage);
        lv->addLayout(paging);
    }
    lv->addWidget(goods, 1);
    auto* sep = ui::make<QFrame>(lines, "Line1");
    sep->setFrameShape(QFrame::HLine);
    sep->setFrameShadow(QFrame::Sunken);
    if (kind == Kind::Purchase) {
        Command7 = ui::button(lines, "Command7", QStringLiteral("合并记录"));
        // the merge stands with the panel's buttons
        if (auto* row = qobject_cast<QHBoxLayout*>(goods->layout()->itemAt(2)->layout())) row->insertWidget(1, Command7);
        lv->addWidget(sep);
        Text7 = ui::lineEdit(lines, "Text7");
        auto* scan = new QHBoxLayout;
        scan->addWidget(ui::label(lines, "Label18", QStringLiteral("扫快递单采购入库:请输入快递单号")));
        scan->addWidget(Text7, 1);
        lv->addLayout(scan);
    } else if (kind == Kind::Adjustment) {
        // "提交入库" stores a pair in place of the panel's single line
        Combo1 = ui::editableCombo(lines, "Combo1");
        Combo1->setMinimumWidth(170);
        goods->Command4->setText(QStringLiteral("提交入库"));
        // With null receivers this drops each connection of the signal, so it must come before the
        // form connects its own handlers below. Left out, one click would also run the panel's
        // handler and store a single line beside the pair.
        QObject::disconnect(goods->Command4, &QPushButton::clicked, nullptr, nullptr);
        QObject::disconnect(goods->Command5, &QPushButton::clicked, nullptr, nullptr);
        lv->addWidget(sep);
        auto* pairRow = new QHBoxLayout;
        pairRow->addWidget(ui::label(lines, "Label18", QStringLiteral("入库目标：==》")));
        pairRow->addWidget(Combo1, 1);
        pairRow->addWidget(goods->Command4);
        lv->addLayout(pairRow);
        ui::on(goods->Command4, &QPushButton::clicked, this, &BillForm::Command4_Pair);
        ui::on(goods->Command5, &QPushButton::clicked, this, &BillForm::Command5_Change);
        ui::on(goods->Combo2, &QComboBox::editTextChanged, this, &BillForm::Combo2_Change);
        // Choosing the entry that is already shown changes no text, so `activated` is needed
        // besides `editTextChanged`. Both may fire for one choice; the handler simply fills the
        // list again.
        ui::on(goods->Combo2, &QComboBox::activated, this, &BillForm::Combo2_Change);
    } else {
        // A quality bill puts nothing below the panel, so the line is in no layout and would be
        // drawn loose over the page.
        sep->hide();
    }

    SSTab1->addTab(lines, QStringLiteral("产品信息"));
    if (kind == Kind::Purchase) {
        const SummaryTab sum = addSummaryTab(SSTab1, QStringLiteral("待采购数量二次汇总"), "Text9", "Label16");
        Text9 = sum.text;
        Label16 = sum.total;
        Command3 = sum.web;
        ui::on(Command3, &QPushButton::clicked, this, &BillForm::Command3_Click);
        ui::on(Command7, &QPushButton::clicked, this, &BillForm::Command7_Click);
        ui::on(Text7, &QLineEdit::returnPressed, this, [this] { cg(Text7->text().trimmed()); });
    }
    resize(780, 580);

    // Refills started by the panel also go through addXX, and so get the same paging and totals.
    goods->setListFiller([this] { return addXX(); });
    ui::on(goods->ListView1, &QTreeWidget::itemClicked, this, &BillForm::ListView1_Click);
    ui::on(Text1, &QComboBox::editTextChanged, this, &BillForm::Text1_Change);
    ui::on(Text1, &QComboBox::activated, this, &BillForm::Text1_Change);
    ui::on(Command2, &QPushButton::clicked, this, &BillForm::Command2_Click);
}

// Fills the lists and defaults, then gives the panel its bill number before the first addXX, whose
// query uses it.
void BillForm::Form_Load() {
    {
        // Without the block, Text1_Change would run while the list is being filled.
        const QSignalBlocker block(Text1);
        Text1->clear();
        for (const QVariantList& r : shop().Select(QStringLiteral("select providername, providerid from G_Cfg_providerlist")).rows)
            Text1->addItem(ui::joinPick(r.value(0).toString(), r.value(1).toString()));
    }
    if (Text1->count() > 0) {
        // Adding items to the empty box has already put the first supplier in it, with signals
        // blocked. Setting the same text again would signal nothing, so it is emptied first; the
        // second call then loads the contact boxes.
        Text1->setEditText(QString());
        Text1->setEditText(Text1->itemText(0));
    }
    // A provisional number: the lines are stored under it, and Command2_Click replaces it with the
    // number that storeBill returns.
    TradeID4->setText(QString::number(nextBillId(server())));
    buydate->setDate(QDate::currentDate());
    writeStatus();
    goods->fillQuantities();
    goods->Combo4->setEditText(QStringLiteral("1"));
    // The default order number is today's date as eight digits, the dashes removed.
    Text5->setText(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")).remove(QLatin1Char('-')));
    ly->clear();
    switch (kind_) {
    case Kind::Purchase:
        ly->addItems({kPurchaseReportItem, kPurchaseIn, kReturnIn});
        // A purchase bill starts on a placeholder that Command2_Click refuses, so the user must
        // choose; the other two kinds have one possible value and start with it.
        ly->setEditText(kChooseKind);
        break;
    case Kind::Adjustment:
        ly->addItem(kAdjustment);
        ly->setEditText(kAdjustment);
        break;
    case Kind::QualityOut:
        ly->addItem(kQualityOut);
        ly->setEditText(kQualityOut);
        break;
    }
    goods->setKey(TradeID4->text().toLongLong());
    addXX();
}

void BillForm::Form_Unload(bool& cancel) {
    (void)cancel;
    // Runs on each unload, both when the window is closed without submitting and when
    // Command2_Click unloads it. `cancel` is left untouched, so closing is not held up.
    goods->cleanUp();
}

void BillForm::Text1_Change() {
    bool ok = false;
    // Picks end in an id after a full-width slash. This runs on each keystroke, so half-typed text
    // is normal and passes without a message.
    const qint64 id = ui::splitPick(Text1->currentText(), ui::kFullWidthSlash).id.trimmed().toLongLong(&ok);
    // typed text naming no stored supplier leaves the contact boxes as they are
    if (!ok) return;
    const ado::Rows r = shop().Select(QStringLiteral("select linkman, tel, adr from G_Cfg_providerlist where providerid=?"), {id});
    if (r.rows.empty()) return;
    Text2->setText(r.rows.front().value(0).toString());
    Text8->setText(r.rows.front().value(1).toString());
    Text6->setText(r.rows.front().value(2).toString());
}

// Fills the target variants for the chosen goods. The box is emptied before the id is checked, so
// goods that cannot be found leave it empty and not with the variants of the previous goods.
void BillForm::Combo2_Change() {
    const QSignalBlocker block(Combo1);
    Combo1->clear();
    bool ok = false;
    const qint64 id = ui::splitPick(goods->Combo2->currentText(), ui::kFullWidthSlash).id.trimmed().toLongLong(&ok);
    if (!ok) return;
    QStringList items;
    for (const QVariantList& r : shop().Select(QStringLiteral("select SpecName, SpecID from G_Goods_GoodsSpec where GoodsID=?"), {id}).rows)
        items << ui::joinPick(r.value(0).toString(), r.value(1).toString());
    Combo1->addItems(items);
    if (!items.isEmpty()) Combo1->setEditText(items.front());
}

// Redraws the list from the database and returns the number of lines on the bill, not the number
// on the page.
int BillForm::addXX() {
    QTreeWidget* list = goods->ListView1;
    list->clear();
    // The bill number alone is not enough, as it is provisional; the id list keeps out lines that
    // another window stored under the same number.
    const ado::Rows rows = server().Select(QStringLiteral("select RecID, GoodsID, SpecID, SellCount from G_Trade_GoodsList where TradeID=? and RecID in (") +
                                               ownList(goods) + QStringLiteral(") order by GoodsID desc, RecID"),
                                           {goods->key()});
    const int n = int(rows.rows.size());
    const bool paged = Label17 != nullptr;
    int from = 0, to = n;
    // The range excludes its end: 10 to 20 shows rows 10 through 19. Without paging it runs from 0
    // to the full count.
    if (paged) std::tie(from, to) = pager_.pageRange(n);
    for (int i = from; i < to; ++i) {
        const QVariantList& r = rows.rows[size_t(i)];
        // Two names are looked up for each drawn line, so paging also limits the number of shop
        // lookups.
        const auto [no, variantKey] = lineNames(shop(), r.value(1).toLongLong(), r.value(2).toLongLong());
        auto* it = new QTreeWidgetItem(QStringList{no, r.value(0).toString(), variantKey, QString::number(r.value(3).toLongLong()), no});
        it->setCheckState(kGoodsNo, Qt::Unchecked);
        list->addTopLevelItem(it);
        // Clearing the list lost the current item; the remembered `RecID` finds it again if it is
        // on this page.
        if (remembered_ != 0 && r.value(0).toLongLong() == remembered_) list->setCurrentItem(it);
    }
    if (paged) Label17->setText(pager_.footer());
    // False only while page() runs, since turning a page changes no counts.
    if (!summary_) return n;
    // Works on the full set of rows, so the totals cover the lines of other pages too.
    const LineSummary s = summariseLines(shop(), rows);
    goods->hj->setText(totalText(s.count));
    if (Text9) {
        Text9->setPlainText(s.text);
        Label16->setText(totalText(s.count));
    }
    return n;
}

void BillForm::page(int which) {
    summary_ = false;
    pager_.step(which);
    // paging keeps the summary and totals; every other refill rebuilds them
    addXX();
    summary_ = true;
}

void BillForm::ListView1_Click() {
    // Keeps the `RecID`, not the item, because addXX deletes the items. Command7_Click takes this
    // line as the one to merge into.
    if (QTreeWidgetItem* it = goods->ListView1->currentItem()) remembered_ = it->text(kRecId).toLongLong();
}

// Sees the lines of the page on show. addXX makes new rows unticked, so ticks do not survive
// paging or another refill.
QList<qint64> BillForm::checkedLines() const {
    QList<qint64> out;
    for (int i = 0; i < goods->ListView1->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* it = goods->ListView1->topLevelItem(i);
        if (it->checkState(kGoodsNo) == Qt::Checked) out << it->text(kRecId).toLongLong();
    }
    return out;
}

// Returns an empty list both when the user declines and when nothing is ticked. Each case has
// already had its message, so callers just return.
QList<qint64> BillForm::confirmedChecked() {
    if (!msg::yesNo(QStringLiteral("确定操作？"))) {
        msg::info(QStringLiteral("取消成功！"));
        return {};
    }
    const QList<qint64> checked = checkedLines();
    if (checked.isEmpty()) msg::info(kNothingChecked);
    return checked;
}

// Moves stock from one variant to another of the same goods: a quantity of 5 stores -5 on the
// source and 5 on the target, so the bill's total stays the same. The four inputs are read before
// anything is written, and a bad one ends the step.
void BillForm::Command4_Pair() {
    const auto g = ui::pickedWholeId(goods->Combo2->currentText(), QStringLiteral("货号"), ui::kFullWidthSlash);
    if (!g) return;
    const auto out = ui::pickedWholeId(goods->Combo3->currentText(), QStringLiteral("规格"), ui::kFullWidthSlash);
    if (!out) return;
    const auto in = ui::pickedWholeId(Combo1->currentText(), QStringLiteral("入库目标"), ui::kFullWidthSlash);
    if (!in) return;
    const auto q = core::parseWholeNumber(goods->Combo4->currentText(), QStringLiteral("数量"));
    if (!q) return;
    qint64 outRec = 0, inRec = 0;
    {
        // both lines of a pair or neither
        ado::Transaction tx(server());
        // Widened before the minus, so a narrower number is negated in 64 bits.
        outRec = addLine(goods->key(), *g, *out, -qint64(*q));
        inRec = addLine(goods->key(), *g, *in, *q);
        tx.commit();
    }
    // Adopted after the commit, so the panel owns no line that was not stored, and before addXX,
    // which lists owned lines only.
    goods->adoptLine(outRec);
    goods->adoptLine(inRec);
    // An error inside page() would leave the flag false; the steps that change lines set it again
    // so that the totals are rebuilt.
    summary_ = true;
    goods->Combo4->setEditText(QStringLiteral("1"));
    addXX();
    msg::info(QStringLiteral("操作成功！"));
}

// Gives the ticked lines the same goods, variant and quantity. The sign comes from the stored
// line: with 5 typed, a line of -8 becomes -5 and a line of 8 becomes 5.
void BillForm::Command5_Change() {
    const QList<qint64> checked = confirmedChecked();
    if (checked.isEmpty()) return;
    const auto g = ui::pickedWholeId(goods->Combo2->currentText(), QStringLiteral("货号"), ui::kFullWidthSlash);
    if (!g) return;
    const auto variantKey = ui::pickedWholeId(goods->Combo3->currentText(), QStringLiteral("规格"), ui::kFullWidthSlash);
    if (!variantKey) return;
    const auto q = core::parseWholeNumber(goods->Combo4->currentText(), QStringLiteral("数量"));
    if (!q) return;
    // Adds up the updated rows; if it stays 0, the lines were gone or not this window's, and the
    // message says so.
    int changed = 0;
    for (qint64 rec : checked) {
        if (!goods->ownLines().contains(rec)) continue;
        // the outgoing line of a pair stays outgoing
        changed += server().Execute(QStringLiteral("update G_Trade_GoodsList set TradeID=?, SellCount=case when SellCount < 0 then -? else ? end, "
                                                   "GoodsID=?, SpecID=? where RecID=?"),
                                    {goods->key(), *q, *q, *g, *variantKey, rec});
    }
    summary_ = true;
    goods->Combo4->setEditText(QStringLiteral("1"));
    addXX();
    msg::info(changed > 0 ? QStringLiteral("更改成功！") : kNothingChecked);
}

// Merges the ticked lines into the one clicked last. With 3 on the main line and 2 and 4 on two
// matching ones, the main line ends at 9 and the other two are deleted.
void BillForm::Command7_Click() {
    const QList<qint64> checked = confirmedChecked();
    if (checked.isEmpty()) return;
    // The main line must itself be ticked, so a click left over from earlier work cannot become
    // the target unnoticed.
    if (remembered_ == 0 || !checked.contains(remembered_)) {
        msg::info(QStringLiteral("您没有选择主合并记录！"));
        return;
    }
    int skipped = 0;
    QList<qint64> merged;
    {
        ado::Transaction tx(server());
        const ado::Rows main = server().Select(QStringLiteral("select GoodsID, SpecID from G_Trade_GoodsList where RecID=?"), {remembered_});
        if (main.rows.empty()) {
            msg::info(kNothingChecked);
            // Leaves before the commit; nothing has been written yet.
            return;
        }
        for (qint64 rec : checked) {
            if (rec == remembered_ || !goods->ownLines().contains(rec)) continue;
            const ado::Rows r = server().Select(QStringLiteral("select GoodsID, SpecID, SellCount from G_Trade_GoodsList where RecID=?"), {rec});
            if (r.rows.empty()) continue;
            // only lines of the main line's goods and variant join it
            if (r.rows.front().value(0) != main.rows.front().value(0) || r.rows.front().value(1) != main.rows.front().value(1)) {
                ++skipped;
                continue;
            }
            // The count is added before the other line is deleted, within one transaction, so a
            // failure between the two neither loses nor doubles it.
            server().Execute(QStringLiteral("update G_Trade_GoodsList set SellCount = SellCount + ? where RecID=?"),
                             {r.rows.front().value(2).toLongLong(), remembered_});
            server().Execute(QStringLiteral("delete from G_Trade_GoodsList where RecID=?"), {rec});
            merged << rec;
        }
        tx.commit();
    }
    // Done after the commit, so the panel keeps its lines if the merge fails.
    for (qint64 rec : merged) goods->forgetLine(rec);
    summary_ = true;
    addXX();
    msg::info(skipped == 0 ? QStringLiteral("合并成功！")
                           : QStringLiteral("合并完成！有%1条记录的货号或规格与主合并记录不同，没有合并！").arg(skipped));
}

// Adds the goods of the shop order with this courier number to the bill. Goods and variants
// already on the bill grow in count; others get a new line.
void BillForm::cg(const QString& courierNo) {
    summary_ = true;
    if (courierNo.isEmpty()) {
        msg::info(QStringLiteral("请输入快递单号！"));
        return;
    }
    // The set lives as long as the window, so the repeat check covers the scans of this one bill.
    if (pulled_.contains(courierNo)) {
        msg::info(QStringLiteral("此快递单号已经扫描过，不能重复入库！"));
        return;
    }
    // If several orders carry the courier number, the one with the lowest `TradeID` is taken.
    const ado::Rows order = shop().Select(QStringLiteral("select top 1 TradeID from G_Trade_TradeList where PostID=? order by TradeID"), {courierNo});
    if (order.rows.empty()) {
        msg::info(QStringLiteral("没有找到此快递单号的订单！"));
        return;
    }
    const ado::Rows lines =
        shop().Select(QStringLiteral("select GoodsID, SpecID, SellCount from G_Trade_GoodsList where TradeID=?"), {order.rows.front().value(0)});
    QList<qint64> added;
    {
        ado::Transaction tx(server());
        for (const QVariantList& l : lines.rows) {
            // The shop's count may have a fraction; it is rounded to the nearest whole number, so
            // 2.5 becomes 3.
            const qint64 g = l.value(0).toLongLong(), variantKey = l.value(1).toLongLong(), n = qRound64(l.value(2).toDouble());
            // Lines added earlier in this scan are not yet adopted, so they are joined in by hand.
            // An order listing the same goods and variant twice, 2 and then 3, thus gives one line
            // of 5.
            QStringList own{ownList(goods)};
            for (qint64 a : added) own << QString::number(a);
            const ado::Rows same = server().Select(QStringLiteral("select top 1 RecID from G_Trade_GoodsList where TradeID=? and GoodsID=? and SpecID=? "
                                                                  "and RecID in (") +
                                                       own.join(QLatin1Char(',')) + QStringLiteral(") order by RecID"),
                                                   {goods->key(), g, variantKey});
            if (!same.rows.empty())
                server().Execute(QStringLiteral("update G_Trade_GoodsList set SellCount = SellCount + ? where RecID=?"), {n, same.rows.front().value(0)});
            else
                added << addLine(goods->key(), g, variantKey, n);
        }
        tx.commit();
    }
    for (qint64 rec : added) goods->adoptLine(rec);
    // Marked after the commit, so a scan that failed can be repeated. An order without lines is
    // marked too.
    pulled_.insert(courierNo);
    addXX();
    Text7->clear();
}

// Turns the stored lines into a finished bill. The kind and the lines are checked first, so a
// refusal leaves the window and its lines as they were.
void BillForm::Command2_Click() {
    if (kind_ == Kind::QualityOut) msg::info(QStringLiteral("这个是库将，请生成订单之后点确认进行库存减少"));
    const QString kind = ly->currentText();
    if (kind == kChooseKind) {
        msg::info(kChooseKind);
        return;
    }
    if (goods->storedLines() == 0) {
        msg::info(QStringLiteral("请选择增加产品！"));
        return;
    }
    BillHeader h;
    h.kind = kind;
    h.orderNo = Text5->text();
    h.supplier = Text1->currentText();
    h.contact = Text2->text();
    h.tel = Text8->text();
    h.province = Text13->text();
    h.city = Text16->text();
    h.town = Text17->text();
    h.adr = Text6->text();
    // only the purchase report's own item, blank included, goes without log rows
    const qint64 key = storeBill(server(), shop(), *goods, h, kind != kPurchaseReportItem, core::session().CurrentUserId);
    // storeBill decides the final number, which may differ from the provisional one shown until
    // now.
    TradeID4->setText(QString::number(key));
    ui::callWindow(QStringLiteral("cg_wg_jh"), QStringLiteral("tree2"));
    msg::info(QStringLiteral("增加成功！！！"));
    // Form_Unload cleans up the panel before the next bill is opened; reopen() is overridden so
    // that each window opens its own class again.
    Unload();
    reopen();
}

void BillForm::Command3_Click() {
    // Opens the page in the external browser; if no address can be made from the bill number,
    // nothing happens.
    if (const auto page = core::PurchaseSummaryUrl(TradeID4->text())) browser::openExternal(*page, core::serverSite());
}

void cg_add::reopen() { ui::form<cg_add>().ShowModal(); }
void cg_add1::reopen() { ui::form<cg_add1>().ShowModal(); }
void cg_add2::reopen() { ui::form<cg_add2>().ShowModal(); }

UI_REGISTER_MODAL_FORM(cg_add);
UI_REGISTER_MODAL_FORM(cg_add1);
UI_REGISTER_MODAL_FORM(cg_add2);

} // namespace stock

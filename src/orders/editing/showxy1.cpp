/*
 * Lets the user edit the one shop order named by the session's EditTradeId: customer fields,
 * courier, goods lines and links to marketplace orders. Form_Load fills the boxes and both line
 * lists; the button handlers check their input, write the change and its log notes in one
 * transaction, then reload what is shown. The entry boxes form a chain: the article number typed
 * in Text11 searches GoodsModel, the first hit goes into Combo2, and a change there fills the
 * variants in Combo3. Ids travel inside the box texts made by joinPick and are parsed back out of
 * them, so those texts must keep their form.
 */
#include "orders/editing/showxy1.h"
#include "core/amount.h"
#include "core/helpers.h"
#include "core/session.h"
#include "core/sql.h"
#include "core/sql_bound.h"
#include "core/ui/calls.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "core/ui/msgbox.h"
#include "core/ui/pagedlist.h"
#include "core/ui/picklist.h"
#include "orders/console/order_log.h"
#include "orders/editing/further_ops.h"
#include "orders/order_window/order_rules.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QAbstractListModel>
#include <limits>
#include <QVBoxLayout>
#include <optional>

namespace {

// Doubles as a marker: the window shows it when the courier id is NULL, blank or unknown, and
// save() refuses while Combo1 holds exactly this text.
const QString kNoCourier = QStringLiteral("未打单发货");
const QString kNoData = QStringLiteral("无数据");
// The start text of Text11. Command5_Click compares with it to tell that nothing has been entered
// yet.
const QString kTypeArticle = QStringLiteral("请输入货号");
const QString kNothingChecked = QStringLiteral("您什么也没有选择或者产品不存在！！！  ");
const QString kNotFound = QStringLiteral("操作失败！订单不存在！");
// Must follow the order of the texts fillList puts into each item and of the headers set in the
// constructor. kRecId carries the line's key, which ticks and clicks read back from the item.
enum Column { kArticle = 0, kRecId = 1, kVariant = 2, kCount = 3, kCourier = 4, kIssd = 5, kBought = 6, kArticleHidden = 7 };

ado::Connection& shop() { return core::session().ShopConn; }

// EditTradeId as the key it names; the text itself when it is no number (it
// then matches no order).
QVariant editKey() {
    bool ok = false;
    // " 1052 " gives the number 1052; "10a" fails the conversion and is bound as the untrimmed
    // text.
    const qint64 id = core::session().EditTradeId.trimmed().toLongLong(&ok);
    return ok ? QVariant(id) : QVariant(core::session().EditTradeId);
}

// Lines and links go only to an order that exists (EditTradeId may name none).
bool orderExists() {
    if (shop().Scalar(QStringLiteral("select count(*) from G_Trade_TradeList where TradeID=?"), {editKey()}).toLongLong() > 0) return true;
    // The message is shown here, so callers only have to return on false.
    msg::info(kNotFound);
    return false;
}

// No value for a NULL or blank id and for an id without a row; callers put kNoCourier in its
// place. A row whose Name is NULL still counts as found and gives an empty text.
std::optional<QString> courierName(const QVariant& logisticId) {
    if (logisticId.isNull() || !logisticId.isValid() || logisticId.toString().trimmed().isEmpty()) return std::nullopt;
    const ado::Rows r = shop().Select(QStringLiteral("select Name from G_Cfg_LogisticList where LogisticID=?"), {logisticId});
    if (r.rows.empty()) return std::nullopt;
    return r.rows.front().value(0).toString();
}

QString text(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// The statement takes one key and selects a max(), which returns a row even when nothing matches.
// An unknown id therefore shows up as NULL in that row, and the NULL test is what turns it into
// kNoData.
QString nameOf(const char* sql, qint64 id) {
    const ado::Rows r = shop().Select(QString::fromUtf8(sql), {id});
    return r.rows.empty() || r.rows.front().value(0).isNull() ? kNoData : r.rows.front().value(0).toString();
}
QString goodsNo(qint64 goods) { return nameOf("select max(GoodsNO) from G_Goods_GoodsList where GoodsID=?", goods); }
QString variantName(qint64 variantKey) { return nameOf("select max(SpecName) from G_Goods_GoodsSpec where SpecID=?", variantKey); }

// Gives the RecIDs as the list shows them, which may be out of date; the callers select them again
// within the edited order before they write.
QList<qint64> tickedLines(QTreeWidget* list) {
    QList<qint64> out;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QTreeWidgetItem* it = list->topLevelItem(i);
        if (it->checkState(0) == Qt::Checked) out << it->text(kRecId).toLongLong();
    }
    return out;
}

// Calls both refresh methods on both windows; the flag only decides which goes first. Line changes
// pass false, and save() passes its publish flag.
void refreshOrderWindows(bool dinFirst) {
    for (const QString& w : {QStringLiteral("showxy"), QStringLiteral("showxychren")}) {
        ui::callWindow(w, dinFirst ? QStringLiteral("din") : QStringLiteral("addXX"));
        ui::callWindow(w, dinFirst ? QStringLiteral("addXX") : QStringLiteral("din"));
    }
}

} // namespace

namespace editing {

// The goods box's list: every goods whose article number holds the typed text,
// read in blocks by key as the list is scrolled, so a keystroke that matches
// every goods costs one block.
class GoodsModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;
    // Also serves as the end test: a block shorter than this is the last one.
    static constexpr int kBlock = 200;

    // Starts a new list and reads its first block at once, so a caller can use rowCount() and the
    // first entry right after the call.
    void search(const QString& typed) {
        ado::Bound pattern = sql::contains(typed);
        {
            // The inner scope matters: the flag has to be down again before fetchBlock() below,
            // which returns without reading while it is set.
            const QScopedValueRollback<bool> busy(fetching_, true);
            beginResetModel();
            items_.clear();
            pattern_ = std::move(pattern);
            // Starts below every ordinary key, so the first block's "GoodsID>?" cuts nothing off,
            // not even zero or negative keys.
            last_ = std::numeric_limits<qint64>::min();
            more_ = true;
            endResetModel();
        }
        fetchBlock();
    }
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(items_.size()); }
    QVariant data(const QModelIndex& index, int role) const override {
        // The display and edit roles give the same joined text, so what the combo puts into its
        // edit field still holds the goods id.
        if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
        return items_.value(index.row());
    }
    // not while the list is reset or a block added: views ask again from inside those
    bool canFetchMore(const QModelIndex& parent) const override { return !parent.isValid() && more_ && !fetching_; }
    void fetchMore(const QModelIndex& parent) override {
        if (!parent.isValid()) ui::guarded([this] { fetchBlock(); });
    }

private:
    QStringList items_;
    ado::Bound pattern_;
    // The highest GoodsID read so far; the next block starts after it.
    qint64 last_ = 0;
    bool more_ = false;
    // Set while a reset or an insert is under way. Both canFetchMore and fetchBlock refuse then,
    // so a view that asks again from inside those cannot start a nested insert.
    bool fetching_ = false;

    // Pages by key, not by row offset: if the last row read has GoodsID 5210, the next query asks
    // for GoodsID>5210. Goods added or deleted meanwhile therefore do not shift the blocks. The
    // entries appear in GoodsID order, not by article number.
    void fetchBlock() {
        if (!more_ || fetching_) return;
        const ado::Rows r = ado::select(shop(), QStringLiteral("select top %1 GoodsNO, GoodsID from G_Goods_GoodsList where GoodsNO like ").arg(kBlock) +
                                                    pattern_ + ado::Bound(QStringLiteral(" and GoodsID>? order by GoodsID"), {last_}));
        // Set before the empty test, so that an empty block also ends the list. With 450 matches
        // the blocks are 200, 200 and 50, and the third ends it; with exactly 400 a third, empty
        // read is needed.
        more_ = int(r.rows.size()) == kBlock;
        if (r.rows.empty()) return;
        const QScopedValueRollback<bool> busy(fetching_, true);
        // The last row is inclusive: 200 entries plus a block of 50 announces rows 200 to 249. An
        // empty block would give a last row before the first, hence the return above.
        beginInsertRows({}, int(items_.size()), int(items_.size() + r.rows.size()) - 1);
        for (const QVariantList& row : r.rows) items_ << ui::joinPick(row.value(0).toString(), row.value(1).toString());
        last_ = r.rows.back().value(1).toLongLong();
        endInsertRows();
    }
};

} // namespace editing

namespace {

QLineEdit* box(QWidget* parent, const char* name, int minWidth) {
    QLineEdit* e = ui::lineEdit(parent, QString::fromUtf8(name));
    e->setMinimumWidth(minWidth);
    return e;
}

} // namespace

// Builds widgets and layouts first and connects the signals last, so texts set during construction
// run no handler. No data is read here; that waits for Form_Load.
showxy1::showxy1() {
    setWindowTitle(QStringLiteral("修改订单"));
    Frame1 = ui::make<QGroupBox>(this, "Frame1", QStringLiteral("客户信息区"));
    Text1 = box(Frame1, "Text1", 140);
    Text2 = box(Frame1, "Text2", 110);
    Text3 = box(Frame1, "Text3", 80);
    Text4 = box(Frame1, "Text4", 110);
    Text5 = box(Frame1, "Text5", 60);
    Text6 = box(Frame1, "Text6", 60);
    Text7 = box(Frame1, "Text7", 60);
    Text8 = box(Frame1, "Text8", 220);
    Text9 = box(Frame1, "Text9", 120);
    Combo1 = ui::editableCombo(Frame1, "Combo1");
    Combo1->setMinimumWidth(150);
    Command3 = ui::button(Frame1, "Command3", QStringLiteral("备注"));
    Text10 = ui::make<QPlainTextEdit>(Frame1, "Text10");
    Text10->setReadOnly(true);
    Text10->setMaximumHeight(70);
    Command1 = ui::button(Frame1, "Command1", QStringLiteral("修改不发布"));
    Command2 = ui::button(Frame1, "Command2", QStringLiteral("修改并发布"));

    auto* row1 = new QHBoxLayout;
    int n = 1;
    // Numbers the labels as it goes, so the order of the calls decides their names: 订单号 gets
    // Label1 and 地址 gets Label8. Inserting a field in the middle renames the labels after it.
    auto captioned = [&](QHBoxLayout* row, const QString& caption, QWidget* w, int stretch) {
        row->addWidget(ui::label(Frame1, QStringLiteral("Label%1").arg(n++), caption));
        row->addWidget(w, stretch);
    };
    captioned(row1, QStringLiteral("订单号"), Text1, 2);
    captioned(row1, QStringLiteral("旺旺号"), Text2, 2);
    captioned(row1, QStringLiteral("姓名"), Text3, 1);
    captioned(row1, QStringLiteral("电话"), Text4, 2);
    auto* row2 = new QHBoxLayout;
    captioned(row2, QStringLiteral("省"), Text5, 1);
    captioned(row2, QStringLiteral("市"), Text6, 1);
    captioned(row2, QStringLiteral("区"), Text7, 1);
    captioned(row2, QStringLiteral("地址"), Text8, 4);
    row2->addWidget(Text9, 2);
    row2->addWidget(Combo1, 2);
    row2->addWidget(Command3);
    auto* saves = new QVBoxLayout;
    saves->addWidget(Command1);
    saves->addWidget(Command2);
    auto* row3 = new QHBoxLayout;
    row3->addWidget(Text10, 1);
    row3->addLayout(saves);
    auto* f1 = new QVBoxLayout(Frame1);
    f1->addLayout(row1);
    f1->addLayout(row2);
    f1->addLayout(row3);

    Frame2 = ui::make<QGroupBox>(this, "Frame2", QStringLiteral("订单产品区"));
    ListView1 = ui::reportList(Frame2, "ListView1");
    Text11 = ui::lineEdit(Frame2, "Text11", kTypeArticle);
    Combo2 = ui::editableCombo(Frame2, "Combo2");
    Combo3 = ui::editableCombo(Frame2, "Combo3");
    Combo4 = ui::editableCombo(Frame2, "Combo4");
    // Owned by Combo2 through the parent argument; setModel alone would not take ownership.
    goodsModel_ = new editing::GoodsModel(Combo2);
    Combo2->setModel(goodsModel_);
    Combo2->setCompleter(nullptr);   // completing would read every block of the list
    for (QComboBox* c : {Combo2, Combo3}) {
        c->setMinimumWidth(170);
        // Keeps the width independent of the entries, so the boxes neither measure a long list nor
        // grow while blocks are added.
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    }
    Combo4->setMinimumWidth(70);
    Command4 = ui::button(Frame2, "Command4", QStringLiteral("增加"));
    Command5 = ui::button(Frame2, "Command5", QStringLiteral("更改"));
    Command6 = ui::button(Frame2, "Command6", QStringLiteral("删除"));
    auto* entry = new QHBoxLayout;
    entry->addWidget(Text11, 1);
    entry->addWidget(ui::label(Frame2, "Label20", QStringLiteral("=>")));
    entry->addWidget(Combo2, 2);
    entry->addWidget(ui::label(Frame2, "Label21", QStringLiteral("规格")));
    entry->addWidget(Combo3, 2);
    entry->addWidget(ui::label(Frame2, "Label22", QStringLiteral("数量")));
    entry->addWidget(Combo4);
    entry->addWidget(Command4);
    entry->addWidget(Command5);
    entry->addWidget(Command6);
    auto* f2 = new QVBoxLayout(Frame2);
    f2->addWidget(ListView1, 1);
    f2->addLayout(entry);

    Frame3 = ui::make<QGroupBox>(this, "Frame3", QStringLiteral("售后订单区"));
    ListView2 = ui::reportList(Frame3, "ListView2");
    (new QVBoxLayout(Frame3))->addWidget(ListView2);

    Frame4 = ui::make<QGroupBox>(this, "Frame4", QStringLiteral("其他操作区:关联原始单："));
    dssf = ui::label(Frame4, "dssf", QStringLiteral("已经关联清单："));
    dssf->setWordWrap(true);
    // Reserves two text lines plus 4 pixels, so the frame keeps its height when the list of links
    // wraps onto a second line.
    dssf->setMinimumHeight(2 * dssf->fontMetrics().height() + 4);
    Text13 = box(Frame4, "Text13", 200);
    Command7 = ui::button(Frame4, "Command7", QStringLiteral("增加关联"));
    auto* f4 = new QHBoxLayout(Frame4);
    f4->addWidget(dssf, 1);
    f4->addWidget(Text13);
    f4->addWidget(Command7);

    for (QTreeWidget* l : {ListView1, ListView2}) {
        // Both lists get the same columns because fillList and lineClicked serve both. The columns
        // of width 0 carry data for the code; the last repeats the article number.
        ui::setupReportList(l, {{QStringLiteral("货号"), 1200}, {QStringLiteral("recid"), 0}, {QStringLiteral("属性"), 2300},
                                {QStringLiteral("数量"), 800}, {QStringLiteral("快递"), 2000}, {QStringLiteral("发货情况"), 2300},
                                {QStringLiteral("购买时间"), 0}, {QStringLiteral("货号"), 0}});
        l->setMinimumHeight(90);
        // An item view receives its mouse events on the viewport, so a filter on the list itself
        // would miss the clicks.
        l->viewport()->installEventFilter(this);
    }
    auto* v = new QVBoxLayout(this);
    v->addWidget(Frame1);
    v->addWidget(Frame2, 3);
    v->addWidget(Frame3, 2);
    v->addWidget(Frame4);
    resize(1000, 680);

    // QLineEdit has no clicked signal, so the click that clears the box is caught by the event
    // filter.
    Text11->installEventFilter(this);
    ui::on(Text11, &QLineEdit::textChanged, this, &showxy1::Text11_Change);
    // editTextChanged covers typing and texts set by code; activated also covers picking the entry
    // already shown, where the text does not change. A pick that changes the text runs the handler
    // twice, which refills Combo3 from scratch each time.
    ui::on(Combo2, &QComboBox::editTextChanged, this, &showxy1::Combo2_Change);
    ui::on(Combo2, &QComboBox::activated, this, &showxy1::Combo2_Change);
    ui::on(ListView1, &QTreeWidget::itemClicked, this, &showxy1::ListView1_Click);
    ui::on(ListView2, &QTreeWidget::itemClicked, this, &showxy1::ListView2_Click);
    ui::on(Command1, &QPushButton::clicked, this, &showxy1::Command1_Click);
    ui::on(Command2, &QPushButton::clicked, this, &showxy1::Command2_Click);
    ui::on(Command3, &QPushButton::clicked, this, &showxy1::Command3_Click);
    ui::on(Command4, &QPushButton::clicked, this, &showxy1::Command4_Click);
    ui::on(Command5, &QPushButton::clicked, this, &showxy1::Command5_Click);
    ui::on(Command6, &QPushButton::clicked, this, &showxy1::Command6_Click);
    ui::on(Command7, &QPushButton::clicked, this, &showxy1::Command7_Click);
}

// Only watches: each event is passed on to the base class, so the widgets still handle their
// clicks themselves.
bool showxy1::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress && watched == Text11) ui::guarded([this] { Text11_Click(); });
    // a click into an empty list says so (a click on a line runs through itemClicked)
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == ListView1->viewport() && ListView1->topLevelItemCount() == 0) ui::guarded([this] { ListView1_Click(); });
        if (watched == ListView2->viewport() && ListView2->topLevelItemCount() == 0) ui::guarded([this] { ListView2_Click(); });
    }
    return ui::FormBase::eventFilter(watched, event);
}

// ---- load and lists ----

void showxy1::Form_Load() {
    Combo1->clear();
    fillLinked();
    for (const QVariantList& r : shop().Select(QStringLiteral("select Name, LogisticID from G_Cfg_LogisticList")).rows)
        Combo1->addItem(ui::joinPick(r.value(0).toString(), r.value(1).toString()));
    const ado::Rows o = shop().Select(QStringLiteral("select TradeNO2, TradeNick, sndto, tel, Province, City, Town, adr, PostID, LogisticID, "
                                                     "customerremark, remark from G_Trade_TradeList where TradeID=?"),
                                      {editKey()});
    // Adding entries to an empty combo selects the first one. Without this line an order that is
    // not found would seem to have the first courier.
    Combo1->setEditText(QString());
    if (!o.rows.empty()) {
        const QVariantList& r = o.rows.front();
        QLineEdit* boxes[] = {Text1, Text2, Text3, Text4, Text5, Text6, Text7, Text8, Text9};
        // The boxes follow the first nine selected columns, TradeNO2 to PostID. Columns 9 to 11,
        // the courier and the two remarks, are read by index below, so a change to the select must
        // keep these positions.
        for (int i = 0; i < 9; ++i) boxes[i]->setText(text(r.value(i)));
        const std::optional<QString> courier = courierName(r.value(9));
        // An order with an unknown courier shows the marker text, so it cannot be saved until a
        // courier is picked.
        Combo1->setEditText(courier ? ui::joinPick(*courier, r.value(9).toString()) : kNoCourier);
        // For display only: save() appends to the customerremark it reads from the database, not
        // to this joined text.
        Text10->setPlainText(text(r.value(10)) + text(r.value(11)));
    }
    {
        const QSignalBlocker block(Combo4);
        for (int i = 1; i <= 7; ++i) Combo4->addItem(QString::number(i));
        Combo4->setEditText(QStringLiteral("1"));
    }
    addXX();
    addXX2();
}

// Rebuilds the whole label, so it can run again after a link is added. Each number is followed by
// a comma, the last one too: links A and B end the text with "A,B,".
void showxy1::fillLinked() {
    QString s = QStringLiteral("已经关联清单：");
    for (const QVariantList& r : shop().Select(QStringLiteral("select TradeNO from G_API_TradeList where TradeID=?"), {editKey()}).rows)
        s += r.value(0).toString() + QLatin1Char(',');
    dssf->setText(s);
}

// Fills either list with the lines of `order` and returns their number. `ticks` is the order's
// stored proths text, which decides the check boxes. Courier, issd and time belong to the order
// and repeat on each line; without an existing order they stay empty, but its lines are still
// looked up.
int showxy1::fillList(QTreeWidget* list, const QVariant& order, const QString& ticks, bool orderExists) {
    list->clear();
    QString courier, issd, bought;
    if (orderExists) {
        const ado::Rows o = shop().Select(QStringLiteral("select LogisticID, issd, RegTime from G_Trade_TradeList where TradeID=?"), {order});
        if (!o.rows.empty()) {
            courier = courierName(o.rows.front().value(0)).value_or(kNoCourier);
            issd = text(o.rows.front().value(1));
            bought = order_window::generalDateTime(o.rows.front().value(2));
        }
    }
    const ado::Rows lines = shop().Select(
        QStringLiteral("select l.RecID, l.SellCount, (select max(GoodsNO) from G_Goods_GoodsList g where g.GoodsID=l.GoodsID), "
                       "(select max(SpecName) from G_Goods_GoodsSpec s where s.SpecID=l.SpecID) "
                       "from G_Trade_GoodsList l where l.TradeID=? order by l.GoodsID, l.RecID"),
        {order});
    core::Amount total;
    QList<QTreeWidgetItem*> items;
    for (const QVariantList& r : lines.rows) {
        const bool found = !r.value(2).isNull();
        const QString article = found ? r.value(2).toString() : kNoData;
        // Three cases: goods unknown leaves the variant empty, goods known but variant unknown
        // shows kNoData, otherwise the variant's name.
        const QString variantKey = found ? (r.value(3).isNull() ? kNoData : r.value(3).toString()) : QString();
        auto* it = new QTreeWidgetItem(QStringList{article, r.value(0).toString(), variantKey, text(r.value(1)), courier, issd, bought, article});
        it->setCheckState(0, order_window::listsLine(ticks, r.value(0).toString()) ? Qt::Checked : Qt::Unchecked);
        items << it;
        // A NULL count adds zero, although the line shows it as an empty text.
        total += core::amountOrZero(r.value(1));
    }
    list->addTopLevelItems(items);
    // Any list other than ListView1 counts as the after-sales list, for the frame as well as for
    // the title.
    QGroupBox* frame = list == ListView1 ? Frame2 : Frame3;
    frame->setTitle((list == ListView1 ? QStringLiteral("订单产品区 总计：") : QStringLiteral("售后订单区 总计：")) +
                    order_window::signedNumberText(total) + QStringLiteral("件"));
    return int(items.size());
}

// Reads proths afresh on each call, so the ticks come back as stored; ticks set by hand in the
// window are lost when the list reloads.
int showxy1::addXX() {
    const ado::Rows o = shop().Select(QStringLiteral("select proths from G_Trade_TradeList where TradeID=?"), {editKey()});
    return fillList(ListView1, editKey(), o.rows.empty() ? QString() : text(o.rows.front().value(0)), !o.rows.empty());
}

// An order's ispeihuo holds the TradeID of its child. If order 100 has ispeihuo 205, editing 205
// lists the lines of 100, and editing 100 lists those of 205.
int showxy1::addXX2() {
    // the parent (the edited order is its after-sales child), else the child
    const ado::Rows parent = shop().Select(QStringLiteral("select TradeID, proths from G_Trade_TradeList where ispeihuo=? order by TradeID"),
                                           {editKey()});
    // With several parents the lowest TradeID is shown, by the order of the query. A parent takes
    // precedence over a child of the edited order.
    if (!parent.rows.empty()) return fillList(ListView2, parent.rows.front().value(0), text(parent.rows.front().value(1)), true);
    const QVariant child = shop().Scalar(QStringLiteral("select ispeihuo from G_Trade_TradeList where TradeID=?"), {editKey()});
    if (child.isValid() && child.toLongLong() > 0) {
        const ado::Rows c = shop().Select(QStringLiteral("select proths from G_Trade_TradeList where TradeID=?"), {child.toLongLong()});
        return fillList(ListView2, child.toLongLong(), c.rows.empty() ? QString() : text(c.rows.front().value(0)), !c.rows.empty());
    }
    // Without a related order the call is still needed: it clears ListView2 and renews the total
    // in the frame's title.
    return fillList(ListView2, 0, QString(), false);
}

void showxy1::gd(const QString& orderKey, const QString& note) { orders::gd(shop(), orderKey, note); }

void showxy1::ListView1_Click() { lineClicked(ListView1); }
void showxy1::ListView2_Click() { lineClicked(ListView2); }

// Copies a clicked line into the entry boxes so that it can be changed. The count is not copied.
void showxy1::lineClicked(QTreeWidget* list) {
    if (list->topLevelItemCount() == 0) {
        msg::info(QStringLiteral("没有选择任何数据!"), QStringLiteral("操作提示"));
        return;
    }
    QTreeWidgetItem* it = list->currentItem();
    if (!it) return;
    const ado::Rows line = shop().Select(QStringLiteral("select GoodsID, SpecID from G_Trade_GoodsList where RecID=?"),
                                         {it->text(kRecId).toLongLong()});
    // The order of these assignments matters. Setting Text11 runs the search, which puts its first
    // hit into Combo2; Combo2 is then set to the line's own goods, which refills Combo3 with that
    // goods' variants and selects the first; only then can Combo3 take the line's own variant.
    Text11->setText(it->text(kArticleHidden));
    // A line deleted since the list was loaded leaves only its article number in Text11 and
    // whatever the search found for it.
    if (line.rows.empty()) return;
    Combo2->setEditText(ui::joinPick(it->text(kArticleHidden), line.rows.front().value(0).toString()));
    Combo3->setEditText(ui::joinPick(it->text(kVariant), line.rows.front().value(1).toString()));
}

// ---- linked marketplace orders ----

void showxy1::Command7_Click() {
    // An empty number is not queried at all and ends in the same message as an unknown one.
    const QString number = Text13->text().trimmed();
    const ado::Rows rows = number.isEmpty() ? ado::Rows{}
                                            : shop().Select(QStringLiteral("select distinct TradeID from G_API_TradeList where TradeNO=?"), {number});
    if (rows.rows.empty()) {
        msg::info(QStringLiteral("操作失败！原因：不能为空 或者 此订单不存在在或者还没有下载到api 数据库。无法关联！"));
        return;
    }
    if (!orderExists()) return;
    const QString key = editKey().toString();
    // Collects the orders that would lose the link. TradeID 0 and the edited order itself do not
    // count: with rows 0, 311 and 205 while editing 205, only 311 is asked about.
    QStringList others;
    for (const QVariantList& r : rows.rows)
        if (r.value(0).toLongLong() != 0 && r.value(0).toString() != key) others << r.value(0).toString();
    // taking a marketplace order away from another order is asked, and logged on both
    if (!others.isEmpty() &&
        !msg::yesNo(QStringLiteral("网上订单 ") + number + QStringLiteral(" 已关联订单 ") + others.join(QLatin1Char(',')) +
                    QStringLiteral("，确定改为关联到本订单吗？")))
        return;
    {
        ado::Transaction tx(shop());
        // Works by number, so each row with this TradeNO moves to the edited order, whichever
        // order it was linked to. save() writes the same two status values to the linked rows.
        shop().Execute(QStringLiteral("update G_API_TradeList set curStatus=4, SynStatus=0, TradeID=? where TradeNO=?"), {editKey(), number});
        for (const QString& other : others) {
            gd(other, QStringLiteral("网上订单 ") + number + QStringLiteral(" 改关联到订单 ") + key);
            gd(key, QStringLiteral("增加关联 网上订单 ") + number + QStringLiteral(" (原关联订单 ") + other + QStringLiteral(")"));
        }
        tx.commit();
    }
    fillLinked();
    msg::info(QStringLiteral("增加成功!"));
}

// ---- line entry ----

void showxy1::Text11_Click() { Text11->clear(); }

// Also runs when code sets the box, as lineClicked does. A blank text returns early, so the click
// that clears Text11 leaves the goods already chosen in Combo2.
void showxy1::Text11_Change() {
    // a blank box lists nothing: it would list every goods
    const QString typed = Text11->text().trimmed();
    if (typed.isEmpty()) return;
    Combo4->setEditText(QStringLiteral("1"));
    {
        // Holds back Combo2_Change while the model is reset and the text emptied, so that the
        // variants are not read for texts in between.
        const QSignalBlocker block(Combo2);
        goodsModel_->search(typed);
        // Emptying the text first makes the assignment below a real change even when the same
        // goods is the first hit again, so its variants are loaded anew.
        Combo2->setEditText(QString());
    }
    if (goodsModel_->rowCount() > 0) Combo2->setEditText(goodsModel_->index(0).data().toString());
}

void showxy1::Combo2_Change() {
    const QSignalBlocker block(Combo3);
    // Cleared before the id is parsed, so no variant of the earlier goods stays selectable when
    // the new text holds no id.
    Combo3->clear();
    bool ok = false;
    const qint64 goods = ui::pickId(Combo2->currentText(), ui::kFullWidthSlash).trimmed().toLongLong(&ok);
    if (!ok) return;   // a typed text without a goods id has no variants
    QStringList items;
    for (const QVariantList& r : shop().Select(QStringLiteral("select SpecName, SpecID from G_Goods_GoodsSpec where GoodsID=?"), {goods}).rows)
        items << ui::joinPick(r.value(0).toString(), r.value(1).toString());
    Combo3->addItems(items);
    if (!items.isEmpty()) Combo3->setEditText(items.front());
}

// Meant to be called after the commit, so that this list and the other order windows read the
// stored state.
void showxy1::afterLineChange() {
    addXX();
    refreshOrderWindows(false);
}

void showxy1::Command4_Click() {
    const auto goods = ui::pickedWholeId(Combo2->currentText(), QStringLiteral("货号"), ui::kFullWidthSlash);
    if (!goods) return;
    const auto variantKey = ui::pickedWholeId(Combo3->currentText(), QStringLiteral("规格"), ui::kFullWidthSlash);
    if (!variantKey) return;
    const QString countText = Combo4->currentText().trimmed();
    const auto count = core::parseWholeNumber(countText, QStringLiteral("数量"));
    // The order is looked up last, only once all three inputs have parsed.
    if (!count || !orderExists()) return;
    {
        ado::Transaction tx(shop());
        shop().Execute(QStringLiteral("insert into G_Trade_GoodsList (TradeID, SellCount, GoodsID, SpecID) values (?, ?, ?, ?)"),
                       {editKey(), *count, *goods, *variantKey});
        // Logs the count as typed, apart from outer blanks. Article A100, variant 红色 and count 2
        // give "增加产品  [A100]红色  数量：2 完成！".
        gd(editKey().toString(), QStringLiteral("增加产品  [") + goodsNo(*goods) + QLatin1Char(']') + variantName(*variantKey) + QStringLiteral("  数量：") +
                                     countText + QStringLiteral(" 完成！"));
        tx.commit();
    }
    Combo4->setEditText(QStringLiteral("1"));
    afterLineChange();
    msg::info(QStringLiteral("增加成功！"));
}

// Applies the entry boxes to all ticked lines of ListView1. The count is required and is set on
// each of them: three ticked lines with count 2 become 2 each, not 2 in total.
void showxy1::Command5_Click() {
    if (Text11->text().trimmed() == kTypeArticle) {
        msg::info(QStringLiteral("请输入要更改的内容"));
        return;
    }
    // an empty goods or variant box keeps the lines' own
    std::optional<qint64> goods, variantKey;
    // The assignment sits inside the condition: an empty box skips it and leaves `goods` unset,
    // while a text without a valid id ends the handler. The variant box below works the same way.
    if (!Combo2->currentText().isEmpty() && !(goods = ui::pickedWholeId(Combo2->currentText(), QStringLiteral("货号"), ui::kFullWidthSlash)))
        return;
    if (!Combo3->currentText().isEmpty() && !(variantKey = ui::pickedWholeId(Combo3->currentText(), QStringLiteral("规格"), ui::kFullWidthSlash)))
        return;
    const QString countText = Combo4->currentText().trimmed();
    const auto count = core::parseWholeNumber(countText, QStringLiteral("数量"));
    if (!count) return;
    if (!msg::yesNo(QStringLiteral("确定操作？"))) {
        msg::info(QStringLiteral("取消成功！"));
        return;
    }
    const std::optional<QString> ids = sql::idList([&] {
        QStringList out;
        for (qint64 id : tickedLines(ListView1)) out << QString::number(id);
        return out;
    }());
    // Selecting the ticked RecIDs again within the edited order drops lines that were deleted or
    // moved since the list was loaded. If none is left, nothing is written.
    const ado::Rows lines = ids && !ids->isEmpty()
                                ? shop().Select(QStringLiteral("select RecID from G_Trade_GoodsList where TradeID=? and RecID in (") + *ids +
                                                    QStringLiteral(",0)"),
                                                {editKey()})
                                : ado::Rows{};
    if (lines.rows.empty()) {
        msg::info(kNothingChecked);
        return;
    }
    const QString article = goods ? goodsNo(*goods) : QString();
    const QString variant = variantKey ? variantName(*variantKey) : QString();
    {
        ado::Transaction tx(shop());
        for (const QVariantList& r : lines.rows) {
            // Text and parameters grow together and must stay in step. With only the goods box
            // filled the parameters are TradeID, SellCount, GoodsID and finally the RecID for the
            // where clause.
            QString set = QStringLiteral("update G_Trade_GoodsList set TradeID=?, SellCount=?");
            QVariantList params{editKey(), *count};
            if (goods) {
                set += QStringLiteral(", GoodsID=?");
                params << *goods;
            }
            if (variantKey) {
                set += QStringLiteral(", SpecID=?");
                params << *variantKey;
            }
            shop().Execute(set + QStringLiteral(" where RecID=?"), params << r.value(0));
            gd(editKey().toString(),
               QStringLiteral("更改产品  [") + article + QLatin1Char(']') + variant + QStringLiteral("  数量：") + countText + QStringLiteral(" 完成！"));
        }
        tx.commit();
    }
    Combo4->setEditText(QStringLiteral("1"));
    afterLineChange();
    msg::info(QStringLiteral("更改成功！"));
}

void showxy1::Command6_Click() {
    if (!msg::yesNo(QStringLiteral("确定操作？"))) {
        msg::info(QStringLiteral("取消成功！"));
        return;
    }
    QStringList ticked;
    for (qint64 id : tickedLines(ListView1)) ticked << QString::number(id);
    const std::optional<QString> ids = sql::idList(ticked);
    // Goods, variant and count are read along with the key because the log note has to describe
    // each line that is removed.
    const ado::Rows lines = ids && !ids->isEmpty()
                                ? shop().Select(QStringLiteral("select RecID, GoodsID, SpecID, SellCount from G_Trade_GoodsList where TradeID=? and RecID in (") +
                                                    *ids + QStringLiteral(",0) order by RecID"),
                                                {editKey()})
                                : ado::Rows{};
    if (lines.rows.empty()) {
        msg::info(kNothingChecked);
        return;
    }
    {
        ado::Transaction tx(shop());
        for (const QVariantList& r : lines.rows) {
            gd(editKey().toString(), QStringLiteral("删除产品  [") + goodsNo(r.value(1).toLongLong()) + QLatin1Char(']') + variantName(r.value(2).toLongLong()) +
                                         QStringLiteral("数量：") + text(r.value(3)) + QStringLiteral(" 完成！"));
            shop().Execute(QStringLiteral("delete from G_Trade_GoodsList where RecID=?"), {r.value(0)});
        }
        tx.commit();
    }
    afterLineChange();
    msg::info(QStringLiteral("删除成功！"));
}

// ---- saving ----

void showxy1::Command1_Click() { save(false); }
void showxy1::Command2_Click() { save(true); }

// Writes the customer fields and the courier; with `publish` it also resets the order's status and
// texts for printing. All refusals come before the transaction, so a refused save changes nothing.
void showxy1::save(bool publish) {
    if (Combo1->currentText() == kNoCourier) {
        msg::info(QStringLiteral("您还没有选择快递"));
        return;
    }
    const auto courier = ui::pickedWholeId(Combo1->currentText(), QStringLiteral("快递"), ui::kFullWidthSlash);
    if (!courier) return;
    core::Session& s = core::session();
    // Read now and not taken from the time of loading, so the note is appended to the current
    // remark and the shipped test sees the current status.
    const ado::Rows o = shop().Select(QStringLiteral("select ptype, customerremark, TradeStatus from G_Trade_TradeList where TradeID=?"), {editKey()});
    if (o.rows.empty()) {
        msg::info(kNotFound);
        return;
    }
    const QString ptype = text(o.rows.front().value(0));
    const QString remark = text(o.rows.front().value(1));
    // a shipped order back in the print area would ship twice
    if (publish && o.rows.front().value(2).toLongLong() == 11) {
        // Only publishing is held back by the status; a shipped order can still be saved without
        // it. A NULL status reads as 0 and passes.
        msg::info(QStringLiteral("操作失败！订单已发货，不能再发布到打印区！"));
        return;
    }
    const QString waybill = Text9->text().trimmed();
    // The placeholders must match `params` in order. customerremark comes last here, and its value
    // is missing from the list below because both branches push it first.
    QString set = QStringLiteral("update G_Trade_TradeList set chargetype='担保交易', accountid=1013, WareHouseID=1002, TradeType='零售业务', "
                                 "TradeNO2=?, TradeNick=?, sndto=?, tel=?, Province=?, City=?, Town=?, adr=?, LogisticID=?, PostID=?, customerremark=?");
    QVariantList params{Text1->text(), Text2->text(), Text3->text().trimmed(), Text4->text().trimmed(), Text5->text(), Text6->text(),
                        Text7->text(),   Text8->text(), *courier,              waybill};
    // Without a waybill number the print fields go back to 0. The clause has no placeholder, so it
    // does not disturb the parameter order.
    if (waybill.isEmpty()) set += QStringLiteral(", PrintExpress=0, printpos=0");
    if (publish) {
        // Pushed before ptype and issd because it fills the last placeholder of the base
        // statement.
        params << QString(editing::withoutPreMarkers(remark) + QStringLiteral("订单修改并发布完成(更改面单)！"));
        set += QStringLiteral(", TradeStatus=5, ptype=?, issd=?");
        // Here every "预" is removed, so a ptype "预售" becomes "售"; the remark above goes through
        // withoutPreMarkers, which spares the customer's own words. The removal works on a copy,
        // since the test below needs the original ptype.
        params << QString(ptype).remove(QStringLiteral("预")) << QStringLiteral("订单正常，准备发货中。。。");
        if (ptype.contains(QStringLiteral("预"))) {
            // Only an order that was still marked "预" gets a new RegTime; publishing any other
            // order again keeps its time.
            set += QStringLiteral(", RegTime=?");
            params << editing::nowValue();
        }
    } else {
        // Each save appends another sentence, so the remark grows with every press.
        params << QString(remark + QStringLiteral("订单修改但不发布(更改面单)！"));
    }
    {
        ado::Transaction tx(shop());
        shop().Execute(set + QStringLiteral(" where TradeID=?"), params << editKey());
        // Part of the same transaction, so the linked marketplace rows are marked only if the
        // order itself was saved.
        shop().Execute(QStringLiteral("update G_API_TradeList set curStatus=4, SynStatus=0 where TradeID=?"), {editKey()});
        gd(editKey().toString(), publish ? QStringLiteral("订单修改并发布完成！") : QStringLiteral("订单修改但不发布完成！"));
        tx.commit();
    }
    addXX();
    refreshOrderWindows(publish);
    // The window to refresh depends on the program's run mode: cg_wg in the main program,
    // mybrivelle otherwise.
    if (s.RunMode == QStringLiteral("主程序"))
        ui::callWindow(QStringLiteral("cg_wg"), QStringLiteral("addXX"), {1});
    else
        ui::callWindow(QStringLiteral("mybrivelle"), QStringLiteral("Command2_Click"));
    msg::info(QStringLiteral("操作完成！"));
}

void showxy1::Command3_Click() {
    // Passes the session's EditTradeId as it stands, not the number made by editKey().
    ui::callWindow(QStringLiteral("mybz"), QStringLiteral("editOrder"), {core::session().EditTradeId}, ui::CallMode::LoadHidden);
}

UI_REGISTER_MODAL_FORM(showxy1);

/*
 * Edits the goods lines of one order key in a panel: a typed goods number is searched, the hit
 * picked in Combo2 brings its variants into Combo3, and the add and change commands write what the
 * boxes hold. Goods and variants are read through shop(), the lines through lines_. The RecID of
 * an added line goes into own_, and changing, deleting, moving and clean-up keep to the ids in it.
 * After a write addXX draws the list again. The lines reach the database at once, so an order that
 * is not kept needs cleanUp to take them out.
 */
#include "core/ui/goodslines.h"
#include "core/amount.h"
#include "core/helpers.h"
#include "core/rows.h"
#include "core/session.h"
#include "core/sql_bound.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "core/ui/msgbox.h"
#include "core/ui/pagedlist.h"
#include "core/ui/picklist.h"
#include "platform/ado/each_row.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QStringListModel>
#include <QVBoxLayout>
#include <charconv>

namespace ui {

namespace {
// Stands in for a goods number or variant name whose row is gone. A row that exists with an empty
// name shows empty instead.
const QString kNoData = QStringLiteral("无数据");
const QString kNothingChecked = QStringLiteral("您什么也没有选择或者产品不存在！！！  ");
// The order must match the headers given to setupReportList and the texts addXX puts into an item.
// kRecId carries the line's key for the commands; kGoodsNoHidden repeats the goods number for
// ListView1_Click.
enum Column { kGoodsNo = 0, kRecId = 1, kVariant = 2, kCount = 3, kGoodsNoHidden = 4 };

// Fetched from the session at each call, not kept. Goods tables are read here, while lines go
// through the connection given to the constructor.
ado::Connection& shop() { return core::session().ShopConn; }

// GoodsNO of a goods, SpecName of a variant; nullopt when the row is gone.
std::optional<QString> goodsNo(qint64 goods) {
    const ado::Rows r = shop().Select(QStringLiteral("select top 1 GoodsNO from G_Goods_GoodsList where GoodsID=?"), {goods});
    if (r.rows.empty()) return std::nullopt;
    return r.rows.front().value(0).toString();
}
std::optional<QString> variantName(qint64 variantKey) {
    const ado::Rows r = shop().Select(QStringLiteral("select top 1 SpecName from G_Goods_GoodsSpec where SpecID=?"), {variantKey});
    if (r.rows.empty()) return std::nullopt;
    return r.rows.front().value(0).toString();
}
// One format for the quantity in the list and in the note of a deletion.
QString countText(const QVariant& v) { return core::basicNumberText(core::amountOrZero(v)); }
} // namespace

GoodsLinePanel::GoodsLinePanel(QWidget* parent, ado::Connection& lines, bool followUpNotes)
    : QWidget(parent), lines_(lines), notes_(followUpNotes) {
    setObjectName(QStringLiteral("GoodsLinePanel"));
    ListView1 = reportList(this, QStringLiteral("ListView1"));
    setupReportList(ListView1, {{QStringLiteral("货号"), 2000}, {QStringLiteral("recid"), 0}, {QStringLiteral("属性"), 2800},
                                {QStringLiteral("数量"), 1000}, {QStringLiteral("货号"), 0}});
    Text11 = lineEdit(this, QStringLiteral("Text11"), QStringLiteral("请输入货号"));
    Combo2 = editableCombo(this, QStringLiteral("Combo2"));
    Combo3 = editableCombo(this, QStringLiteral("Combo3"));
    Combo4 = editableCombo(this, QStringLiteral("Combo4"));
    Combo4->setEditText(QStringLiteral("1"));
    hj = label(this, QStringLiteral("hj"));
    Command4 = button(this, QStringLiteral("Command4"), QStringLiteral("增加"));
    Command5 = button(this, QStringLiteral("Command5"), QStringLiteral("更改"));
    Command6 = button(this, QStringLiteral("Command6"), QStringLiteral("删除"));
    // With this policy the size hint does not follow the longest entry, so a search that brings in
    // long texts does not widen the panel.
    for (QComboBox* c : {Combo2, Combo3}) {
        c->setMinimumWidth(170);
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    }
    Combo4->setMinimumWidth(70);
    Text11->setMinimumWidth(120);

    auto* pick = new QHBoxLayout;
    pick->addWidget(Text11, 1);
    pick->addWidget(label(this, QStringLiteral("Label20"), QStringLiteral("=>")));
    pick->addWidget(Combo2, 2);
    pick->addWidget(label(this, QStringLiteral("Label21"), QStringLiteral("规格")));
    pick->addWidget(Combo3, 2);
    pick->addWidget(label(this, QStringLiteral("Label22"), QStringLiteral("数量")));
    pick->addWidget(Combo4);
    auto* commands = new QHBoxLayout;
    commands->addWidget(hj, 1);
    commands->addWidget(Command4);
    commands->addWidget(Command5);
    commands->addWidget(Command6);
    auto* v = new QVBoxLayout(this);
    v->addWidget(ListView1, 1);
    v->addLayout(pick);
    v->addLayout(commands);

    // QLineEdit has no clicked signal, so the press is caught in eventFilter.
    Text11->installEventFilter(this);
    on(Text11, &QLineEdit::textChanged, this, &GoodsLinePanel::Text11_Change);
    on(Combo2, &QComboBox::editTextChanged, this, &GoodsLinePanel::Combo2_Change);
    // Picking the entry whose text is already in the box changes no text, so editTextChanged alone
    // would miss it. Picking another one can run the slot twice; the second run builds the same
    // variants again.
    on(Combo2, &QComboBox::activated, this, &GoodsLinePanel::Combo2_Change);
    on(Command4, &QPushButton::clicked, this, &GoodsLinePanel::Command4_Click);
    on(Command5, &QPushButton::clicked, this, &GoodsLinePanel::Command5_Click);
    on(Command6, &QPushButton::clicked, this, &GoodsLinePanel::Command6_Click);
    on(ListView1, &QTreeWidget::itemClicked, this, &GoodsLinePanel::ListView1_Click);
}

bool GoodsLinePanel::eventFilter(QObject* watched, QEvent* event) {
    // The press is not swallowed: the box is emptied first, then the line edit still gets the
    // event and places its cursor.
    if (watched == Text11 && event->type() == QEvent::MouseButtonPress) guarded([this] { Text11_Click(); });
    return QWidget::eventFilter(watched, event);
}

void GoodsLinePanel::fillQuantities() {
    // Clearing the list and adding its first entry both change the edit text, so it is saved here
    // and put back at the end: a typed 25 stays 25.
    const QString shown = Combo4->currentText();
    Combo4->clear();
    for (int i = 1; i <= 100; ++i) Combo4->addItem(QString::number(i));
    Combo4->setEditText(shown);
}

QString GoodsLinePanel::ownList() const {
    QStringList ids{QStringLiteral("0")};
    for (qint64 id : own_) ids << QString::number(id);
    return ids.join(QLatin1Char(','));
}

// ---- search and variants ----

void GoodsLinePanel::Text11_Click() { Text11->clear(); }

void GoodsLinePanel::Text11_Change() {
    // Text11_Click empties the box, which also lands here; the goods and variants found before
    // stay in their boxes.
    if (Text11->text().isEmpty()) return;
    Combo4->setEditText(QStringLiteral("1"));
    // Read forward straight into the texts of the list: a keystroke can match
    // every goods, and a row of values a goods, built and freed, cost most of it.
    const ado::Bound q = QStringLiteral("select GoodsNO, GoodsID from G_Goods_GoodsList where GoodsNO like ") +
                         sql::contains(Text11->text().trimmed());
    QStringList items;
    ado::eachRow(shop(), q.text, q.values, [&](const QVariantList& r) {
        // Both paths must yield the same form, number, full-width slash, id, because Combo2_Change
        // and readBoxes split the id off again.
        if (r[1].typeId() != QMetaType::LongLong) {
            items << joinPick(r[0].toString(), r[1].toString());
            return;
        }
        // the id's digits go straight into the goods' text, which is built once
        const QString no = r[0].toString();
        // A 64-bit number takes at most 20 characters with its sign, so to_chars always has room.
        // It writes no end mark; n carries the length.
        char digits[24];
        const qsizetype n = std::to_chars(digits, digits + sizeof digits, r[1].toLongLong()).ptr - digits;
        QString item;
        item.reserve(no.size() + kFullWidthSlash.size() + n);
        item.append(no).append(kFullWidthSlash).append(QLatin1StringView(digits, n));
        items << std::move(item);
    });
    {
        // A list model takes the texts whole: a keystroke that matches every goods
        // would otherwise build and then free an item object a goods.
        const QSignalBlocker block(Combo2);
        // A new combo box has a standard item model, so the cast fails on the first search and the
        // list model is put in; later searches reuse it.
        auto* list = qobject_cast<QStringListModel*>(Combo2->model());
        if (!list) {
            list = new QStringListModel(Combo2);
            Combo2->setModel(list);
        }
        list->setStringList(items);
    }
    if (items.isEmpty()) {
        // Combo2's signals were blocked while its list was replaced, so Combo2_Change has not run.
        // The variants of the earlier goods must be cleared here.
        const QSignalBlocker block(Combo3);
        Combo3->clear();
        return;
    }
    setTextAsChange(Combo2, items.front());   // the variants follow even when the text is the same
}

void GoodsLinePanel::Combo2_Change() {
    const QSignalBlocker block(Combo3);
    // Cleared before the id is checked, so that text without an id does not keep the variants of
    // the goods before it. "A100／57" leads to the variants of goods 57.
    Combo3->clear();
    bool ok = false;
    const qint64 goods = splitPick(Combo2->currentText(), kFullWidthSlash).id.trimmed().toLongLong(&ok);
    if (!ok) return;   // typed text without a goods id has no variants
    const ado::Rows variantKeys = shop().Select(QStringLiteral("select SpecName, SpecID from G_Goods_GoodsSpec where GoodsID=?"), {goods});
    QStringList items;
    for (const QVariantList& r : variantKeys.rows) items << joinPick(r.value(0).toString(), r.value(1).toString());
    Combo3->addItems(items);
    if (!items.isEmpty()) Combo3->setEditText(items.front());
}

// ---- add, change, delete ----

std::optional<GoodsLinePanel::Boxes> GoodsLinePanel::readBoxes() {
    // Read in this order; the first box without a usable value ends it, so a caller has all three
    // values or none.
    const auto goods = pickedWholeId(Combo2->currentText(), QStringLiteral("货号"), kFullWidthSlash);
    if (!goods) return std::nullopt;
    const auto variantKey = pickedWholeId(Combo3->currentText(), QStringLiteral("规格"), kFullWidthSlash);
    if (!variantKey) return std::nullopt;
    const auto quantity = core::parseWholeNumber(Combo4->currentText(), QStringLiteral("数量"));
    if (!quantity) return std::nullopt;
    return Boxes{*goods, *variantKey, *quantity};
}

void GoodsLinePanel::note(const QString& verb, qint64 goods, qint64 variantKey, const QString& quantity, bool blankBeforeQuantity) {
    if (!notes_) return;
    // Names are looked up by id, not taken from the boxes, since a deleted line need not be the
    // one the boxes show. An added line reads like "增加产品  [A100]红  数量：3 完成！".
    const QString text = verb + QStringLiteral("产品  [") + goodsNo(goods).value_or(kNoData) + QLatin1Char(']') +
                         variantName(variantKey).value_or(kNoData) + (blankBeforeQuantity ? QStringLiteral("  数量：") : QStringLiteral("数量：")) +
                         quantity + QStringLiteral(" 完成！");
    core::AddFollowUpNote(text, QString::number(key_));
}

void GoodsLinePanel::Command4_Click() {
    const auto b = readBoxes();
    if (!b) return;
    // The condition matches no row: the recordset gets the table's columns for AddNew without
    // loading lines.
    ado::Recordset rs(QStringLiteral("select * from G_Trade_GoodsList where 1=0"), lines_);
    rs.AddNew();
    rs[QStringLiteral("TradeID")] = QVariant(key_);
    rs[QStringLiteral("SellCount")] = QVariant(b->quantity);
    rs[QStringLiteral("GoodsID")] = QVariant(b->goods);
    rs[QStringLiteral("SpecID")] = QVariant(b->variantKey);
    rs.Update();
    // RecID is not set above, so it can be read only after Update. It must be in own_ before addXX
    // runs, or the new line would be missing from the list.
    own_ << rs[QStringLiteral("RecID")].toLongLong();
    note(QStringLiteral("增加"), b->goods, b->variantKey, QString::number(b->quantity), true);
    Combo4->setEditText(QStringLiteral("1"));
    addXX();
    msg::info(QStringLiteral("增加成功！"));
}

QList<qint64> GoodsLinePanel::checkedLines() const {
    // Reads the list items themselves, so a filler_ that draws the list must also put the check
    // box in kGoodsNo and the RecID in kRecId.
    QList<qint64> out;
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* it = ListView1->topLevelItem(i);
        if (it->checkState(kGoodsNo) == Qt::Checked) out << it->text(kRecId).toLongLong();
    }
    return out;
}

void GoodsLinePanel::Command5_Click() {
    if (!msg::yesNo(QStringLiteral("确定操作？"))) {
        msg::info(QStringLiteral("取消成功！"));
        return;
    }
    const QList<qint64> checked = checkedLines();
    if (checked.isEmpty()) {
        msg::info(kNothingChecked);
        return;
    }
    // The boxes are read once and apply to every checked line: with three lines checked and
    // quantity 5, each of the three becomes 5 of the same goods and variant.
    const auto b = readBoxes();
    if (!b) return;
    int changed = 0;
    for (qint64 rec : checked) {
        // a line deleted meanwhile is skipped
        if (!own_.contains(rec)) continue;
        // No row affected means the line is gone from the table; it is neither counted nor noted.
        if (lines_.Execute(QStringLiteral("update G_Trade_GoodsList set TradeID=?, SellCount=?, GoodsID=?, SpecID=? where RecID=?"),
                           {key_, b->quantity, b->goods, b->variantKey, rec}) == 0)
            continue;
        ++changed;
        note(QStringLiteral("更改"), b->goods, b->variantKey, QString::number(b->quantity), true);
    }
    Combo4->setEditText(QStringLiteral("1"));
    addXX();
    msg::info(changed > 0 ? QStringLiteral("更改成功！") : kNothingChecked);
}

void GoodsLinePanel::Command6_Click() {
    if (!msg::yesNo(QStringLiteral("确定操作？"))) {
        msg::info(QStringLiteral("取消成功！"));
        return;
    }
    const QList<qint64> checked = checkedLines();
    if (checked.isEmpty()) {
        msg::info(kNothingChecked);
        return;
    }
    int deleted = 0;
    for (qint64 rec : checked) {
        if (!own_.contains(rec)) continue;
        // Read before the delete, because the note needs the goods, variant and quantity the line
        // held.
        const ado::Rows line = lines_.Select(QStringLiteral("select GoodsID, SpecID, SellCount from G_Trade_GoodsList where RecID=?"), {rec});
        if (line.rows.empty()) continue;
        ++deleted;
        const QVariantList& r = line.rows.front();
        note(QStringLiteral("删除"), r.value(0).toLongLong(), r.value(1).toLongLong(), countText(r.value(2)), false);
        lines_.Execute(QStringLiteral("delete from G_Trade_GoodsList where RecID=?"), {rec});
        // The loop runs over the copy in checked, so own_ can shrink meanwhile.
        own_.removeAll(rec);
    }
    addXX();
    msg::info(deleted > 0 ? QStringLiteral("删除成功！") : kNothingChecked);
}

// ---- pick a line ----

void GoodsLinePanel::ListView1_Click() {
    QTreeWidgetItem* it = ListView1->currentItem();
    if (ListView1->topLevelItemCount() == 0 || !it) return;
    const QString goodsText = it->text(kGoodsNoHidden);
    const QString variantLabel = it->text(kVariant);
    const ado::Rows line = lines_.Select(QStringLiteral("select GoodsID, SpecID from G_Trade_GoodsList where RecID=?"), {it->text(kRecId).toLongLong()});
    // the search runs even when the box already held the text
    Text11->clear();
    // This runs the search, which puts its first hit into Combo2, and that need not be the line's
    // goods: searching "A1" may bring "A10" first. The boxes are therefore set from the line
    // afterwards, Combo2 before Combo3, since a change of Combo2 clears and refills the variants.
    Text11->setText(goodsText);
    if (line.rows.empty()) return;
    Combo2->setEditText(joinPick(goodsText, line.rows.front().value(0).toString()));
    Combo3->setEditText(joinPick(variantLabel, line.rows.front().value(1).toString()));
}

// ---- list, keys, clean-up ----

int GoodsLinePanel::addXX() {
    // A filler_ replaces the whole listing, the total in hj included; its result is returned as
    // the number of lines.
    if (filler_) return filler_();
    ListView1->clear();
    // A line shows when it is in own_ and also stored under key_.
    const ado::Rows lines = lines_.Select(QStringLiteral("select RecID, GoodsID, SpecID, SellCount from G_Trade_GoodsList where TradeID=? and RecID in (") +
                                              ownList() + QLatin1Char(')'),
                                          {key_});
    core::Amount total;
    for (const QVariantList& r : lines.rows) {
        QString no = kNoData, variantKey;
        // When the goods is gone its variant is not looked up: the number shows kNoData and the
        // variant stays empty.
        if (const auto g = goodsNo(r.value(1).toLongLong())) {
            no = *g;
            variantKey = variantName(r.value(2).toLongLong()).value_or(kNoData);
        }
        auto* it = new QTreeWidgetItem(QStringList{no, r.value(0).toString(), variantKey, countText(r.value(3)), no});
        it->setCheckState(kGoodsNo, Qt::Unchecked);
        ListView1->addTopLevelItem(it);
        total += core::amountOrZero(r.value(3));
    }
    // A total that is not negative gets a blank where a minus sign would stand: 12 reads "总计：
    // 12件".
    hj->setText(QStringLiteral("总计：") + (total >= core::Amount() ? QStringLiteral(" ") : QString()) + core::basicNumberText(total) + QStringLiteral("件"));
    return int(lines.rows.size());
}

int GoodsLinePanel::storedLines() {
    // Counts by RecID whatever key the lines are under, so lines already moved to another key
    // count too.
    return lines_.Scalar(QStringLiteral("select count(*) from G_Trade_GoodsList where RecID in (") + ownList() + QLatin1Char(')')).toInt();
}

qint64 GoodsLinePanel::freeKey(qint64 wanted) {
    const int rows = lines_.Scalar(QStringLiteral("select count(*) from G_Trade_TradeList where TradeID=?"), {wanted}).toInt();
    // The panel's own lines under the wanted key do not make it taken; lines of others do, even
    // when no order row exists.
    const int foreign = lines_.Scalar(QStringLiteral("select count(*) from G_Trade_GoodsList where TradeID=? and RecID not in (") + ownList() +
                                          QLatin1Char(')'),
                                      {wanted})
                            .toInt();
    if (rows == 0 && foreign == 0) return wanted;
    const qint64 orders = lines_.Scalar(QStringLiteral("select isnull(max(TradeID),0) from G_Trade_TradeList")).toLongLong();
    const qint64 lines = lines_.Scalar(QStringLiteral("select isnull(max(TradeID),0) from G_Trade_GoodsList")).toLongLong();
    // Above the highest key of both tables, since lines can be stored under a key that has no
    // order yet: with orders up to 120 and lines up to 125 the result is 126.
    return std::max(orders, lines) + 1;
}

void GoodsLinePanel::moveLines(qint64 key) {
    // Changes the stored lines but not key_. addXX filters by key_, so it lists them again only
    // when key_ is the same key.
    lines_.Execute(QStringLiteral("update G_Trade_GoodsList set TradeID=? where RecID in (") + ownList() + QLatin1Char(')'), {key});
}

void GoodsLinePanel::cleanUp() {
    // Nothing happens, and no message shows, when the lines are to be kept or none is left in the
    // table.
    if (kept_ || own_.isEmpty() || storedLines() == 0) return;
    lines_.Execute(QStringLiteral("delete from G_Trade_GoodsList where RecID in (") + ownList() + QLatin1Char(')'));
    // With own_ empty a second call returns at once, so the message does not come twice.
    own_.clear();
    msg::info(QStringLiteral("如果没有提交订单。产品自动清除！！"));
}

} // namespace ui

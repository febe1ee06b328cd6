/*
 * Enters a new shop order, typed by hand or taken over from a downloaded one. Form_Load proposes a
 * key and hands it to the goods panel, which collects lines under it while the customer page is
 * filled in. Both save buttons lead to save(), which checks the inputs, settles the final key in a
 * transaction, moves the lines if that key differs, and writes the order, the link to the
 * downloaded order and a customer row together. It then unloads the window and opens the form
 * again for the next order.
 */
#include "orders/entry/addku.h"
#include "core/helpers.h"
#include "core/session.h"
#include "core/sql.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "core/ui/msgbox.h"
#include "core/ui/picklist.h"
#include "orders/entry/order_record.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {
// The two ways are both list entries and the values that the box text is compared with. The
// courier and shop prompts are compared too, meaning "nothing chosen yet"; the prompt for the way
// is refused because it is neither of the two ways.
const QString kByHand = QStringLiteral("手工建单提交");
const QString kDownloaded = QStringLiteral("原始单生成(只支持单订单)");
const QString kChooseWay = QStringLiteral("请选择生成方式");
const QString kChooseCourier = QStringLiteral("请选择快递");
const QString kChooseShop = QStringLiteral("请选择店铺");
const QString kNoNumberNeeded = QStringLiteral("手工建单不需要写单号！!");
const QString kWrongNumber = QStringLiteral("请填写正确单号!");

// The downloaded order under `number` that no order was made from yet; nullopt
// after saying why not (`missing` when there is none).
std::optional<orders::DownloadedOrder> untakenDownloaded(ado::Connection& shop, const QString& number, const QString& missing) {
    // Used twice: when the user picks the downloaded way, to fill the boxes, and again inside the
    // transaction of save(), where the answer decides whether the order is stored.
    std::optional<orders::DownloadedOrder> d = orders::findDownloaded(shop, number);
    if (!d) {
        msg::info(missing);
        return std::nullopt;
    }
    if (d->linkedTradeId != 0) {
        msg::info(QStringLiteral("操作失败！此订单已经生成过订单（订单ID：%1），不能重复生成！").arg(d->linkedTradeId));
        return std::nullopt;
    }
    return d;
}
} // namespace

addku::addku() {
    setWindowTitle(QStringLiteral("增加订单"));
    ado::Connection& shop = core::session().ShopConn;
    QWidget* customer = customerPage();
    Text5 = ui::lineEdit(customer, "Text5", orders::kManualOrder);
    Combo5 = ui::editableCombo(customer, "Combo5", {kByHand, kDownloaded});
    ly = ui::editableCombo(customer, "ly");
    Text1 = ui::lineEdit(customer, "Text1");
    Text2 = ui::lineEdit(customer, "Text2");
    Text8 = ui::lineEdit(customer, "Text8");
    Combo1 = ui::editableCombo(customer, "Combo1");
    buydate = ui::dateEdit(customer, "buydate");
    jdr = ui::editableCombo(customer, "jdr");
    QGridLayout* grid = layOutCustomer(1,
                                       {{{QStringLiteral("订单编号："), Text5}, {QStringLiteral("订单类型："), Combo5}},
                                        {{QStringLiteral("订单来源："), ly}, {QStringLiteral("昵称："), Text1}},
                                        {{QStringLiteral("真实姓名："), Text2}, {QStringLiteral("客户电话："), Text8}},
                                        {{QStringLiteral("快递公司："), Combo1}, {}},
                                        {{QStringLiteral("购买时间："), buydate}, {QStringLiteral("接 单 人："), jdr}}},
                                       QStringLiteral("备注/买家留言："));
    Text3->setMinimumHeight(90);
    Command11 = ui::button(customer, "Command11", QStringLiteral("只增加不发布"));
    Command2 = ui::button(customer, "Command2", QStringLiteral("增加并发布"));
    for (QComboBox* c : {Combo5, ly, Combo1}) c->setMinimumWidth(200);
    auto* saves = new QHBoxLayout;
    saves->addStretch(1);
    saves->addWidget(Command11);
    saves->addWidget(Command2);
    // rowCount() is the first row below the fields already laid out, so the buttons land under
    // them, spanning all four columns.
    grid->addLayout(saves, grid->rowCount(), 0, 1, 4);

    goods = new ui::GoodsLinePanel(SSTab1, shop, true);
    SSTab1->addTab(goods, QStringLiteral("产品信息"));
    resize(760, 560);

    // activated fires on the user's own choice, not on setEditText, so the prompt that Form_Load
    // writes does not start Combo5_Click.
    ui::on(Combo5, &QComboBox::activated, this, &addku::Combo5_Click);
    ui::on(Command11, &QPushButton::clicked, this, &addku::Command11_Click);
    ui::on(Command2, &QPushButton::clicked, this, &addku::Command2_Click);
}

void addku::Form_Load() {
    core::Session& s = core::session();
    ado::Connection& shop = s.ShopConn;
    // The key is only a proposal, since no order row is stored here: with 41 as the largest
    // TradeID the window shows 42, and another window opened now may show 42 too. save() therefore
    // asks for a free key again.
    TradeID4->setText(QString::number(orders::nextTradeId(shop)));
    buydate->setDate(QDate::currentDate());
    writeStatus();
    goods->fillQuantities();

    Combo1->clear();
    for (const QVariantList& r : shop.Select(QStringLiteral("select Name, LogisticID from G_Cfg_LogisticList")).rows)
        Combo1->addItem(ui::joinPick(r.value(0).toString(), r.value(1).toString()));
    Combo1->setEditText(kChooseCourier);

    ly->clear();
    QStringList ids;
    // The ids are parsed to whole numbers first, which is what allows them to be joined into the
    // SQL text: "1,2,x" becomes "in (1,2)". With no id left the query is skipped, because "in ()"
    // is not valid SQL, and the box offers no shop.
    for (qint64 id : orders::shopIds(s.UserShopList)) ids << QString::number(id);
    if (!ids.isEmpty()) {
        for (const QVariantList& r :
             shop.Select(QStringLiteral("select shopname, shopid from G_Cfg_ShopList where shopid in (") + ids.join(QLatin1Char(',')) + QLatin1Char(')')).rows)
            ly->addItem(ui::joinPick(r.value(0).toString(), r.value(1).toString()));
    }
    ly->setEditText(kChooseShop);
    Combo5->setEditText(kChooseWay);
    jdr->setEditText(QStringLiteral("请选择"));

    // The panel must know the key before addXX, so that it works on the lines of this order.
    goods->setKey(TradeID4->text().toLongLong());
    goods->addXX();
}

void addku::Form_Unload(bool& cancel) {
    (void)cancel;
    // save() also unloads the window, and calls keepLines() before it does; keep that order, or
    // this clean-up meets the lines of an order just stored.
    goods->cleanUp();
}

// Picking the manual way only reminds the user when a number stands in the box. Picking the
// downloaded way looks the number up and fills the customer boxes; any other text does nothing.
void addku::Combo5_Click() {
    const QString number = Text5->text().trimmed();
    if (Combo5->currentText() == kByHand) {
        if (number != orders::kManualOrder) msg::info(kNoNumberNeeded);
        return;
    }
    if (Combo5->currentText() != kDownloaded) return;
    if (number == orders::kManualOrder) {
        msg::info(kWrongNumber);
        return;
    }
    ado::Connection& shop = core::session().ShopConn;
    const auto d = untakenDownloaded(shop, number, QStringLiteral("此订单不存在！"));
    if (!d) return;
    // These boxes only show the downloaded order. save() reads the order again and takes the
    // customer data, shop and time from that record, not from here.
    Text5->setText(d->tradeNo);
    Text8->setText(d->phone);
    Text3->setPlainText(d->shownRemark());
    // When the shop id has no entry in the shop list, the box shows a "no data" text in place of
    // the name but keeps the id.
    const QVariant shopName = shop.Scalar(QStringLiteral("select top 1 shopname from G_Cfg_ShopList where shopid=?"), {d->shopId});
    ly->setEditText(ui::joinPick(shopName.isValid() ? shopName.toString() : QStringLiteral("无数据"), d->shopId.toString()));
    Text16->setText(d->city);
    Text13->setText(d->province);
    Text17->setText(d->town);
    Text6->setText(d->adr);
    Text1->setText(d->nick);
    Text2->setText(d->name);
}

// The two buttons differ only in the status and the kind they pass; the kind goes into both ptype
// and issd.
void addku::Command11_Click() { save(orders::kStatusPreOrVoid, orders::kManualPreOrder); }
void addku::Command2_Click() { save(orders::kStatusPrintArea, orders::kManualOrder); }

// The checks run from cheap to costly and each one ends the save with the window still open. No
// order row is written before the transaction at the end.
void addku::save(int status, const QString& kind) {
    core::Session& s = core::session();
    ado::Connection& shop = s.ShopConn;
    if (goods->storedLines() == 0) {
        msg::info(QStringLiteral("请选择增加产品！"));
        return;
    }
    const QString source = Combo5->currentText();
    const QString number = Text5->text().trimmed();
    // The default number is refused for every way except the manual one, so a box still showing
    // the prompt is answered with the number message first.
    if (source != kByHand && number == orders::kManualOrder) {
        msg::info(kWrongNumber);
        return;
    }
    // This only informs: the save goes on, and the typed number is stored as TradeNO2.
    if (source == kByHand && number != orders::kManualOrder) msg::info(kNoNumberNeeded);
    if (Combo1->currentText() == kChooseCourier) {
        msg::info(QStringLiteral("对不起！请选择快递 ！!"));
        return;
    }
    // a way typed into the box is no way: only the two listed ones store
    if (source != kByHand && source != kDownloaded) {
        msg::info(QStringLiteral("对不起！请选择生成方式 ！!"));
        return;
    }
    const QString chooseShop = QStringLiteral("对不起！请选择店铺 ！");
    if (source == kByHand && ly->currentText() == kChooseShop) {
        msg::info(chooseShop);
        return;
    }
    // The box text carries name and id with a full-width slash between them, and only the id is
    // stored. Without a whole id the save ends here.
    const auto courier = ui::pickedWholeId(Combo1->currentText(), QStringLiteral("快递公司"), ui::kFullWidthSlash);
    if (!courier) return;
    // Stays unset for a downloaded order, whose own shop id is used in the insert.
    QVariant shopId;
    if (source == kByHand) {
        const auto id = ui::pickedWholeId(ly->currentText(), QStringLiteral("订单来源"), ui::kFullWidthSlash);
        if (!id) return;
        // only the user's own shops
        if (!orders::shopIds(s.UserShopList).contains(*id)) {
            msg::info(chooseShop);
            return;
        }
        shopId = *id;
    }

    // reserved is the key the lines were collected under, key the one the order is stored under.
    // key is declared outside the block because the panel and the box need it after the commit.
    const qint64 reserved = TradeID4->text().toLongLong();
    qint64 key = reserved;
    {
        // The moved lines, the order, its link and the customer row belong together and are
        // committed at the end. The early return for a missing or taken order comes before the
        // first write of this block.
        ado::Transaction tx(shop);
        std::optional<orders::DownloadedOrder> d;
        if (source == kDownloaded) {
            // Checked again although Combo5_Click may have done so: the order can have been linked
            // since then, or the number typed after the way was picked.
            d = untakenDownloaded(shop, number, QStringLiteral("对不起！此单不存在 需要手工建单 ！"));
            if (!d) return;
        }
        // another window may have stored an order under the reserved key meanwhile
        key = goods->freeKey(reserved);
        // If 42 was reserved and freeKey answers 43, the lines go over to 43 before the order row
        // is written with that key.
        if (key != reserved) goods->moveLines(key);
        // Each save adds a customer row of its own, also for a customer stored before. The id is
        // taken inside the transaction that inserts the row.
        const qint64 customer = orders::nextCustomerId(shop);
        const QString nick = d ? d->nick : Text1->text().trimmed();
        const QString name = d ? d->name : Text2->text().trimmed();
        const QString tel = d ? d->phone : Text8->text().trimmed();
        const QString province = d ? d->province : Text13->text().trimmed();
        const QString city = d ? d->city : Text16->text().trimmed();
        const QString town = d ? d->town : Text17->text().trimmed();
        const QString adr = d ? d->adr : Text6->text().trimmed();
        // Values are bound by position, so a new column needs its value at the same place in the
        // list. TradeNO gets the generated number, while TradeNO2 keeps the marketplace number or
        // the text of the number box.
        shop.Execute(QStringLiteral("insert into G_Trade_TradeList (TradeID, TradeNO, TradeNO2, TradeNick, sndto, tel, Province, City, Town, adr, "
                                    "shopid, LogisticID, RegTime, customerremark, CustomerID, TradeStatus, ptype, issd, TradeType, chargetype, "
                                    "accountid, WareHouseID, PostID, PrintExpress, ispeihuo) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                    "?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     {key, orders::newTradeNo(), d ? d->tradeNo : number, nick, name, tel, province, city, town, adr, d ? d->shopId : shopId,
                      *courier, d ? d->tradeTime : QVariant(core::nowStamp()),
                      d ? d->orderRemark() : QStringLiteral("手工建单(纯手工)：本店订单"), customer, status, kind, kind, orders::kRetail,
                      orders::kChargeType, orders::kAccountId, orders::kWareHouseId, QString(QLatin1String("")), 0, 0});
        // Part of the same transaction, so that an order and its link appear together. From then
        // on untakenDownloaded finds linkedTradeId set and refuses this number.
        if (d) orders::linkDownloaded(shop, d->tradeNo, key);
        shop.Execute(QStringLiteral("insert into G_Customer_CustomerList (CustomerID, tel, CustomerName, NickName, City, Province, Town, adr) "
                                    "values (?, ?, ?, ?, ?, ?, ?, ?)"),
                     {customer, tel, name, nick, city, province, town, adr});
        tx.commit();
    }
    // Only after the commit do the panel and the box take over the final key, which may differ
    // from the one shown so far.
    goods->setKey(key);
    TradeID4->setText(QString::number(key));
    goods->keepLines();
    msg::info(QStringLiteral("增加成功！！！"));
    // This window's members are not touched after Unload(); the form for the next order is fetched
    // anew.
    Unload();
    ui::form<addku>().ShowModal();
}

UI_REGISTER_MODAL_FORM(addku);

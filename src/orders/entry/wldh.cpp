/*
 * Lets a user record the courier and waybill number of a returned parcel against the order open in
 * showxy. A click on the button validates the input, finds the order, and refuses if its history
 * already carries the submission marker or if the typed text contains a waybill number stored in
 * thh. That last check cuts the text into candidate pieces and looks them up in the table. What
 * passes is appended to the order's history and logged in one transaction, then showxy is called
 * and the form closes. A refusal leaves the form open with its input.
 */
#include "orders/entry/wldh.h"
#include "core/helpers.h"
#include "core/session.h"
#include "core/sql_bound.h"
#include "core/ui/calls.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "core/ui/msgbox.h"
#include "core/ui/textlines.h"
#include "orders/console/order_log.h"

#include <QGridLayout>
#include <QSet>
#include <vector>
#include <QVBoxLayout>

namespace orders {

// Slides a window of each stored length over the text and collects the distinct pieces. With
// stored length 3, the text AB12 gives AB1 and B12. A text shorter than every stored length gives
// no lists.
std::vector<QVariantList> waybillPieces(ado::Connection& shop, const QString& text, bool skipBlank) {
    // stored lengths count characters: where each character of the text starts
    std::vector<qsizetype> starts;
    // A surrogate pair counts as one character, while an unpaired half counts as its own. A
    // letter, a pair and a letter fill four code units but start at 0, 1 and 3, so chars is 3.
    for (qsizetype i = 0; i < text.size(); ++i)
        if (!text[i].isLowSurrogate() || i == 0 || !text[i - 1].isHighSurrogate()) starts.push_back(i);
    const qsizetype chars = qsizetype(starts.size());
    // The end of the text serves as one extra start, so a piece that reaches the last character
    // also finds its end at starts[from + len].
    starts.push_back(text.size());
    QSet<QString> pieces;
    // each length stored is one index seek; lengths beyond the text cannot match
    qint64 len = 0;
    for (;;) {
        // Steps from one stored length to the next larger one. With lengths 10, 12 and 13 and a
        // text of 12 characters, it handles 10 and 12 and stops at 13. Starting above 0 leaves out
        // empty numbers.
        const QVariant next = shop.Scalar(QStringLiteral("select min(wldhlen) from thh where wldhlen>?"), {len});
        if (!next.isValid() || next.isNull() || next.toLongLong() > chars) break;
        len = next.toLongLong();
        for (qsizetype from = 0; from + len <= chars; ++from) {
            const QString piece = text.mid(starts[from], starts[from + len] - starts[from]);
            if (skipBlank && piece.trimmed().isEmpty()) continue;
            pieces.insert(piece);
        }
    }
    // A set has no fixed order, so sorting gives the same text the same lists each time.
    QStringList sorted(pieces.cbegin(), pieces.cend());
    sorted.sort();
    std::vector<QVariantList> lists;
    // 2,500 pieces become lists of 1,000, 1,000 and 500.
    for (qsizetype i = 0; i < sorted.size(); i += 1000) {
        QVariantList part;
        for (qsizetype k = i; k < qMin(sorted.size(), i + 1000); ++k) part << sorted[k];
        lists.push_back(part);
    }
    return lists;
}

// Queries list by list and stops at the first match. Blank pieces stay in, so a stored number made
// only of spaces is looked up too.
bool holdsScannedWaybill(ado::Connection& shop, const QString& checkText) {
    for (const QVariantList& list : waybillPieces(shop, checkText, false)) {
        // the index narrows (its comparison ignores case); the exact test is below
        const ado::Rows r = ado::select(shop, QStringLiteral("select wldh from thh where wldh in (") + sql::values(list) + QStringLiteral(") and wldh<>''"));
        for (const QVariantList& row : r.rows)
            if (checkText.contains(row[0].toString(), Qt::CaseSensitive)) return true;
    }
    return false;
}

} // namespace orders

namespace {
// Both the combo's starting text and the value that means no courier was chosen, so the two uses
// must stay identical.
const QString kChooseCourier = QStringLiteral("请选择退货快递公司");
// Written into the history and later searched for there to enforce one submission per order. If
// this text changes, orders submitted under the old wording are no longer recognised.
const QString kMarker = QStringLiteral("：system information: 客户提交");
const QString kAlreadySubmitted = QStringLiteral("操作失败！退货信息已经提交，等待签收中。。。");
}

wldh::wldh() {
    setWindowTitle(QStringLiteral("填写退货物流单号"));
    Label1 = ui::label(this, "Label1",
                       QStringLiteral("请把您退回来的物流单号及 产品数量 填写清楚。方便第一时间处理!\n\n"
                                      "请如实填写，如发现收到的货与您填写不符，本公司不给予处理！！\n\n退回内容： a.产品 b.数量 c.退换要求："));
    Label1->setWordWrap(true);
    Frame1 = ui::make<QGroupBox>(this, "Frame1", QStringLiteral("操作区"));
    Label2 = ui::label(Frame1, "Label2", QStringLiteral("产品详情"));
    Text1 = ui::make<QPlainTextEdit>(Frame1, "Text1");
    Text1->setPlainText(QStringLiteral("a.产品：\nb.数量：\nc.退换要求：链接。颜色 。尺码，数量\n"));
    thkd = ui::editableCombo(Frame1, "thkd",
                             {QStringLiteral("EMS"), QStringLiteral("顺丰"), QStringLiteral("申通"), QStringLiteral("圆通"), QStringLiteral("天天"),
                              QStringLiteral("汇通"), QStringLiteral("韵达"), QStringLiteral("金峰快递"), QStringLiteral("全峰快递"),
                              QStringLiteral("速尔"), QStringLiteral("联邦快递"), QStringLiteral("港中能达"), QStringLiteral("优速物流"),
                              QStringLiteral("邮政平邮"), QStringLiteral("其他快递")});
    // The prompt is not one of the list entries; it stands in the edit field until the user picks
    // or types a courier.
    thkd->setEditText(kChooseCourier);
    thkd->setMinimumWidth(200);
    Label3 = ui::label(Frame1, "Label3", QStringLiteral("退货物流单号"));
    Text2 = ui::lineEdit(Frame1, "Text2");
    Command1 = ui::button(Frame1, "Command1", QStringLiteral("提交 "));

    auto* grid = new QGridLayout(Frame1);
    grid->addWidget(Label2, 0, 0, Qt::AlignTop);
    grid->addWidget(Text1, 0, 1, 1, 2);
    grid->addWidget(thkd, 1, 1);
    grid->addWidget(Label3, 2, 0);
    grid->addWidget(Text2, 2, 1, 1, 2);
    grid->addWidget(Command1, 3, 2, Qt::AlignRight);
    grid->setColumnStretch(2, 1);
    auto* v = new QVBoxLayout(this);
    v->addWidget(Label1);
    v->addWidget(Frame1, 1);
    resize(600, 460);

    ui::on(Command1, &QPushButton::clicked, this, &wldh::Command1_Click);
}

void wldh::Command1_Click() {
    const QString courier = thkd->currentText();
    const QString number = Text2->text();
    if (courier == kChooseCourier || number.trimmed().isEmpty()) {
        msg::info(QStringLiteral("没有选择快递公司或者没有填写物流单号！"));
        return;
    }
    // The order is whichever one showxy displays at the moment of the click, not when this form
    // opened.
    QWidget* key = ui::windowControl(QStringLiteral("showxy"), QStringLiteral("id_key"));
    bool isId = false;
    // A missing control or text that is not a whole number leaves isId false; the query is then
    // skipped and the user gets the same message as for an unknown order.
    const qint64 tradeId = key ? key->property("text").toString().trimmed().toLongLong(&isId) : 0;
    ado::Connection& shop = core::session().ShopConn;
    const ado::Rows order = isId ? shop.Select(QStringLiteral("select thhmesssage from G_Trade_TradeList where TradeID=?"), {tradeId}) : ado::Rows{};
    if (order.rows.empty()) {
        msg::info(QStringLiteral("操作失败！订单不存在！"));
        return;
    }
    // An early refusal that spares the waybill search; the test that decides is repeated inside
    // the transaction. A NULL history reads as empty text and passes.
    if (order.rows.front().value(0).toString().contains(kMarker)) {
        msg::info(kAlreadySubmitted);
        return;
    }
    const QString details = ui::boxText(Text1);
    // The goods details and courier are searched along with the number, so a stored waybill number
    // typed into the details box also refuses the submission.
    const QString check = (details + QStringLiteral("  快递公司：") + courier + QStringLiteral(" 物流单号：") + number.trimmed()).toUpper();
    if (orders::holdsScannedWaybill(shop, check)) {
        msg::info(QStringLiteral("!!!!!提交失败!您填写写的物流单号存在 ！"));
        return;
    }

    // Builds the shared wording once; the caller's function decides whether the three typed values
    // are HTML-escaped or left as they are.
    auto typed = [&](auto escape) -> QString {
        return escape(details) + QStringLiteral("  快递公司：") + escape(courier) + QStringLiteral(" 物流单号：") + escape(number);
    };
    // Taken once, so the history block and the log row carry the same time.
    const QString stamp = core::nowStamp();
    // the server's pages show the history block as HTML: typed text is escaped
    // there; the log row keeps it as typed
    const QString block = QStringLiteral("  <br><br><br><br><font  color=#0000FF>--------[") + kMarker + QStringLiteral(" 退货信息 提交时间：") + stamp +
                          QStringLiteral(" ]----------</font> <br><br>退回产品详情：") + typed([](const QString& t) { return t.toHtmlEscaped(); });
    const QString logText = kMarker + QStringLiteral(" 退货信息 提交时间：") + stamp + QStringLiteral("：<br>退回产品详情：") +
                            typed([](const QString& t) { return t; });
    {
        ado::Transaction tx(shop);
        // the history is read again inside the transaction; a submission stored
        // meanwhile still refuses
        const QString history = shop.Scalar(QStringLiteral("select isnull(thhmesssage,'') from G_Trade_TradeList where TradeID=?"), {tradeId}).toString();
        if (history.contains(kMarker)) {
            msg::info(kAlreadySubmitted);
            return;
        }
        // Appends to the history just read in this transaction, not to the copy read before the
        // checks, so text added in between is kept.
        shop.Execute(QStringLiteral("update G_Trade_TradeList set thhmesssage=? where TradeID=?"), {QString(history + block), tradeId});
        // Logged before the commit, so the history block and its log row are stored together.
        orders::logRow(shop, tradeId, logText, kMarker + QStringLiteral(" [") + core::session().CurrentUserId + QLatin1Char(']'));
        tx.commit();
    }
    msg::info(QStringLiteral("提交成功！退货信息已经提交，等待签收中。。。"));
    // Runs after the commit, when the new block is already stored and visible to whatever showxy
    // reads.
    ui::callWindow(QStringLiteral("showxy"), QStringLiteral("din"));
    ui::callWindow(QStringLiteral("showxy"), QStringLiteral("addXX"));
    Unload();
}

UI_REGISTER_MODAL_FORM(wldh);

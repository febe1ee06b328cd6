/*
 * Looks up a returned parcel by its waybill number and shows whether it was scanned in and what
 * kind of order it belongs to. Command1_Click first asks latestScan for the newest scan; only when
 * there is one does it search the orders' return history, using the number as stored in the scan.
 * The kind found then picks the colour, title and message. The number last looked up is
 * remembered, because the input box is emptied after each lookup and the tracking page needs it
 * later.
 */
#include "orders/entry/thcx.h"
#include "core/session.h"
#include "core/page_urls.h"
#include "core/settings.h"
#include "core/sql_bound.h"
#include "core/ui/calls.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "core/ui/msgbox.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace orders {

// The typed text is trimmed and upper-cased before the comparison, so " ab12 " looks for "AB12".
// Sorting by id in descending order makes the one row fetched the newest scan.
std::optional<ReturnScan> latestScan(ado::Connection& shop, const QString& typed) {
    const ado::Rows r = shop.Select(QStringLiteral("select top 1 wldh, datea, userid, ren from thh where wldh=? order by id desc"),
                                    {typed.trimmed().toUpper()});
    if (r.rows.empty()) return std::nullopt;
    const QVariantList& row = r.rows.front();
    auto text = [](const QVariant& v) { return v.isNull() ? QString() : v.toString(); };
    return ReturnScan{text(row[0]), text(row[1]), text(row[2]), text(row[3])};
}

std::optional<QString> orderKindHolding(ado::Connection& shop, const QString& number) {
    // An empty number is contained in every text, so without this test the newest order with any
    // history would be taken as a match.
    if (number.isEmpty()) return std::nullopt;
    // the LIKE only narrows (it ignores case); the exact test is below
    const ado::Rows r = ado::select(shop, QStringLiteral("select TradeID, thhmesssage, ptype from G_Trade_TradeList where thhmesssage like ") +
                                              sql::contains(number) + QStringLiteral(" and ptype is not null order by TradeID desc"));
    // Rows come with the largest TradeID first, so the first exact hit decides. Looking for
    // "AB12", a history holding only "ab12" can pass the query but is skipped here, and the next
    // older order is tried.
    for (const QVariantList& row : r.rows)
        if (row[1].toString().contains(number, Qt::CaseSensitive)) return row[2].toString();
    return std::nullopt;
}

} // namespace orders

namespace {
// Marker in the session's StartedFromList which tells Form_Load to take over a number and look it
// up at once.
const QString kFromConsole = QStringLiteral("从这里启动");
}

thcx::thcx() {
    setWindowTitle(QStringLiteral("退货查询"));
    Label2 = ui::label(this, "Label2", QStringLiteral("请输入退货物流单号："));
    Text1 = ui::lineEdit(this, "Text1");
    Command1 = ui::button(this, "Command1", QStringLiteral("开始查询"));
    Command2 = ui::button(this, "Command2", QStringLiteral("官网查询"));
    Frame1 = ui::make<QGroupBox>(this, "Frame1", QStringLiteral("查询结果"));
    Label3 = ui::label(Frame1, "Label3");
    Label4 = ui::label(Frame1, "Label4");
    Text2 = ui::make<QPlainTextEdit>(Frame1, "Text2");
    for (QLabel* l : {Label3, Label4}) {
        l->setTextFormat(Qt::PlainText);   // the result quotes the typed number and stored names
        // Without a filled background the Window colour that Command1_Click sets on these labels
        // would not show.
        l->setAutoFillBackground(true);
        l->setWordWrap(true);
        l->setMinimumHeight(24);
    }
    Text2->setReadOnly(true);

    auto* ask = new QHBoxLayout;
    ask->addWidget(Label2);
    ask->addWidget(Text1, 1);
    ask->addWidget(Command1);
    ask->addWidget(Command2);
    auto* result = new QVBoxLayout(Frame1);
    result->addWidget(Label3);
    result->addWidget(Label4);
    result->addWidget(Text2, 1);
    auto* v = new QVBoxLayout(this);
    v->addLayout(ask);
    v->addWidget(Frame1, 1);
    resize(720, 360);

    ui::on(Command1, &QPushButton::clicked, this, &thcx::Command1_Click);
    ui::on(Text1, &QLineEdit::returnPressed, this, &thcx::Command1_Click);
    ui::on(Command2, &QPushButton::clicked, this, &thcx::Command2_Click);
}

void thcx::Form_Load() {
    core::Session& s = core::session();
    if (s.StartedFromList != kFromConsole) return;
    QWidget* box = ui::windowControl(QStringLiteral("shop_dian"), QStringLiteral("Text4"));
    // If the other window's control is not found, the number is left empty and the lookup still
    // runs.
    Text1->setText(box ? box->property("text").toString() : QString());
    // The marker counts for one opening only. It is cleared before the lookup, which may stop at a
    // message box, so that the next plain opening starts without a number.
    s.StartedFromList.clear();
    Command1_Click();
}

// Also runs on Enter in the number box and from Form_Load. Everything from the previous lookup is
// reset before the new result is written.
void thcx::Command1_Click() {
    const QString typed = Text1->text();
    // Stored before the query, so the tracking page can be opened even for a number the warehouse
    // has not scanned.
    lastNumber_ = typed.trimmed();
    Label3->setPalette(QPalette());
    Label4->setPalette(QPalette());   // each lookup starts from the plain colours
    ado::Connection& shop = core::session().ShopConn;
    const auto scan = orders::latestScan(shop, typed);
    Frame1->setTitle(QStringLiteral("单号[") + typed + QStringLiteral("] 查询结果!"));
    Label4->clear();
    Label3->clear();
    Text2->clear();
    if (!scan) {
        Label3->setText(QStringLiteral("仓库  未收到此货"));
        Text2->setPlainText(QStringLiteral(" sorry ! no data!"));
    } else {
        const auto kind = orders::orderKindHolding(shop, scan->wldh);
        // A scan without a matching order is still reported as received; only this label says that
        // no order was found, and neither colour nor message follows.
        Label4->setText(kind ? QStringLiteral("订单找到：") + *kind : QStringLiteral("订单查询失败！未查到对应订单！可能未登记退货物流单号！"));
        Label3->setText(QStringLiteral("恭喜：") + typed + QStringLiteral(" 退货已经收到!    扫件时间：") + scan->scannedAt +
                        QStringLiteral(" 扫件人：") + scan->scannedBy);
        Text2->setPlainText(scan->note);
        auto paint = [](QLabel* l, QColor c) {
            QPalette p = l->palette();
            p.setColor(QPalette::Window, c);
            l->setPalette(p);
        };
        // Exchange is tested before return, so a kind containing both words gets the warning
        // against a refund and not the permission. A kind with neither word leaves the plain
        // colours and title.
        if (kind && kind->contains(QStringLiteral("换货"))) {
            paint(Label4, QColor(128, 128, 255));
            Frame1->setTitle(QStringLiteral("单号[(换货)") + typed + QStringLiteral("] 查询结果!"));
            msg::info(QStringLiteral("(换货)=>XXX！！！重要提醒：[") + typed + QStringLiteral("] 此单为换货订单，请不要给客户退款！"));
        } else if (kind && kind->contains(QStringLiteral("退货"))) {
            paint(Label3, QColor(255, 0, 0));
            Frame1->setTitle(QStringLiteral("单号[(退货)") + typed + QStringLiteral("] 查询结果!"));
            msg::info(QStringLiteral("(退货)=>重要提醒：[") + typed + QStringLiteral("] 此单为退货订单，货已收到,可以给客户退款！"));
        }
    }
    Text1->clear();
}

// Works on the number of the last lookup, not on what stands in the box now; before the first
// lookup there is none and only the message appears.
void thcx::Command2_Click() {
    if (lastNumber_.isEmpty()) {
        msg::info(QStringLiteral("单号不能为空！或者您没有选择快递公司!"));
        return;
    }
    core::openParcelTracking(QStringLiteral("查询单号： ") + lastNumber_, false);
}

UI_REGISTER_MODAL_FORM(thcx);

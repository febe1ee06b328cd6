/*
 * Moves printed orders to the shipped state, reports their waybills to the exchange table shou,
 * and puts this and the emptying of shou behind the buttons of one window body. Command2 asks
 * first, runs uploadWaybills over the session's two connections and words its message by the
 * returned count; Command9 consults uploadedWaiting before it calls clearShou. The upload lets
 * window events run between orders, so uploading_ keeps a second click from starting another pass.
 * The browser panes show pages of the account set's site and take no part in the upload.
 */
#include "orders/import/waybill_upload.h"
#include "core/page_urls.h"
#include "core/session.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "core/ui/msgbox.h"
#include "core/ui/watch.h"
#include "platform/browser/site.h"
#include "platform/browser/address.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEngineView>

namespace exchange {

namespace {
// One order as it was read before the first write. The courier id stays a variant so that a null
// can be told from a number.
struct Printed {
    qint64 tradeId;
    QString orderNo, postId;
    QVariant logisticId, printpos, printExpress;
};

// Pages take their base from the site gate, which tells a refused site; only web
// addresses are opened.
void navigate(QWebEngineView* view, const std::optional<QString>& address) {
    if (!address) return;
    if (browser::isWebAddress(*address)) view->setUrl(QUrl(*address));
}
} // namespace

int uploadWaybills(ado::Connection& shop, ado::Connection& exchange, const std::function<void()>& events) {
    // The selection is taken whole first: an order changed meanwhile is still handled once.
    std::vector<Printed> orders;
    {
        // An uploaded order leaves this selection because its status goes from 5 to 11, so a later
        // pass does not take it again. In SQL a null ptype or issd does not satisfy "not like", so
        // such an order is not selected.
        ado::Recordset rs(QStringLiteral("select TradeID, TradeNO2, PostID, LogisticID, printpos, PrintExpress from G_Trade_TradeList "
                                         "where TradeStatus=5 and ptype not like '%废%' and issd not like '%废%' and PostID<>''"),
                          shop);
        for (; !rs.eof(); rs.MoveNext())
            orders.push_back({rs[QStringLiteral("TradeID")].toLongLong(), rs.text(QStringLiteral("TradeNO2")),
                              rs.text(QStringLiteral("PostID")), rs.value(QStringLiteral("LogisticID")),
                              rs.value(QStringLiteral("printpos")), rs.value(QStringLiteral("PrintExpress"))});
    }
    int done = 0;
    for (const Printed& o : orders) {
        // Each order has its own transaction: if the third one fails, the first two stay shipped
        // and the third keeps its old state in the shop.
        ado::Transaction tx(shop);
        const QVariant name = o.logisticId.isNull()
                                  ? QVariant()
                                  : shop.Scalar(QStringLiteral("select Name from G_Cfg_LogisticList where LogisticID=") +
                                                QString::number(o.logisticId.toLongLong()));
        // An order with a null courier id arrives here with an invalid name as well. Throwing ends
        // the whole pass, so the orders after this one wait for the next upload.
        if (!name.isValid())
            throw ado::Error(QStringLiteral("订单 %1 的快递公司（LogisticID=%2）不存在，上传已停止。")
                                 .arg(o.tradeId)
                                 .arg(o.logisticId.toString()));
        // Without an order number there is no key to find a row in shou, so the write-back is
        // skipped; the order is still marked shipped below.
        if (!o.orderNo.isEmpty())
            exchange.Execute(QStringLiteral("update shou set CK=1, [是否打印]=1, [快件类型]=?, [快件号]=?, [打印序号]=?, [打印批号]=? "
                                            "where [物流订单号]=?"),
                             {name.toString(), o.postId, o.printpos, o.printExpress, o.orderNo});
        shop.Execute(QStringLiteral("update G_Trade_TradeList set fahuo1=?, TradeStatus=11, bstockout=0 where TradeID=") +
                         QString::number(o.tradeId),
                     {text::uploadedNote});
        tx.commit();
        // Counted after the commit, so the result holds finished orders and zero means that
        // nothing was uploaded.
        ++done;
        if (events) events();
    }
    return done;
}

int uploadedWaiting(ado::Connection& exchange) {
    return exchange.Scalar(QStringLiteral("select count(id) from shou where CK=1 and [是否打印]=1")).toInt();
}

int clearShou(ado::Connection& exchange) { return exchange.Execute(QStringLiteral("delete from shou")); }

UploadDesk::UploadDesk(const QString& caption, const QString& deskPage, const QString& clearCaption) : deskPage_(deskPage) {
    setWindowTitle(caption);
    Frame5 = ui::make<QGroupBox>(this, "Frame5", QStringLiteral("淘宝订单上传"));
    Command2 = ui::button(Frame5, "Command2", QStringLiteral("2.Morrigen:上传【全部】已打单号>[快单王]:批量发货->淘宝"));
    Label1 = ui::label(Frame5, "Label1", QStringLiteral("数据准备中。。。"));
    Frame4 = ui::make<QGroupBox>(this, "Frame4", QStringLiteral("淘宝订单下载"));
    Command9 = ui::button(Frame4, "Command9", clearCaption);
    Command11 = ui::button(this, "Command11", QStringLiteral("刷新信息"));
    WebBrowser1 = ui::make<QWebEngineView>(this, "WebBrowser1");
    Frame1 = ui::make<QGroupBox>(this, "Frame1");
    WebBrowser11 = ui::make<QWebEngineView>(Frame1, "WebBrowser11");

    auto* up = new QVBoxLayout(Frame5);
    up->addWidget(Command2);
    up->addWidget(Label1);
    auto* down = new QVBoxLayout(Frame4);
    down->addWidget(Command9);
    auto* f1 = new QVBoxLayout(Frame1);
    f1->addWidget(WebBrowser11);
    auto* left = new QVBoxLayout;
    left->addWidget(Frame4);
    left->addWidget(Frame5);
    left->addWidget(Command11);
    left->addWidget(WebBrowser1, 1);
    auto* h = new QHBoxLayout(this);
    h->addLayout(left, 2);
    h->addWidget(Frame1, 3);
    resize(980, 640);

    ui::on(Command2, &QPushButton::clicked, this, &UploadDesk::Command2_Click);
    ui::on(Command9, &QPushButton::clicked, this, &UploadDesk::Command9_Click);
    ui::on(Command11, &QPushButton::clicked, this, &UploadDesk::Command11_Click);
}

void UploadDesk::Form_Load() {
    // both pages are on the account set's site: a refused one is told once
    if (!browser::siteBase(core::accountSetSite())) return;
    navigate(WebBrowser1, browser::sitePage(core::accountSetSite(), QStringLiteral("/kdw/k.asp")));
    navigate(WebBrowser11, deskAddress());
}

std::optional<QString> UploadDesk::deskAddress() const {
    const auto base = browser::siteBase(core::accountSetSite());
    // navigate ignores an empty address, so a refused site leaves the pane as it is.
    if (!base) return std::nullopt;
    return core::OrderFlowPageUrl(*base, deskPage_, core::NameSource::CurrentUserId);
}

void UploadDesk::Command11_Click() { navigate(WebBrowser1, browser::sitePage(core::accountSetSite(), QStringLiteral("/kdw/k.asp"))); }

void UploadDesk::Command2_Click() {
    if (uploading_) return;   // a pass is running (its events let the button be clicked again)
    // The pass lets events through per order: the window may close meanwhile.
    // Then the pass stops between orders and nothing here touches the window.
    ui::WindowWatch watch{this};
    Label1->setText(text::uploading);
    if (!msg::yesNo(text::uploadQuestion)) {
        Label1->clear();
        msg::info(text::cancelled);
        return;
    }
    Label1->setText(text::uploading);
    ui::letEvents();
    uploading_ = true;
    // Clears the flag on each way out, also when the upload throws; otherwise the button would
    // stay dead. The QPointer turns null when the window is destroyed, so the flag of a window
    // that is gone is not touched.
    struct Reset {
        QPointer<UploadDesk> w;
        ~Reset() { if (w) w->uploading_ = false; }
    } reset{this};
    core::Session& s = core::session();
    const int done = uploadWaybills(s.ShopConn, s.ExchangeConn2, [] { ui::letEvents(); });
    ui::letEvents();
    if (done == 0) {   // nothing was uploaded: no success message
        Label1->clear();
        msg::info(text::nothingToUpload);
        return;
    }
    Label1->setText(text::uploadDone);
    msg::info(text::uploadDone);
    Label1->clear();
}

void UploadDesk::Command9_Click() {
    if (!msg::yesNo(text::clearQuestion)) {
        msg::info(text::cancelled);
        return;
    }
    ado::Connection& c = core::session().ExchangeConn2;
    // Waiting rows still carry the courier and waybill that the upload wrote back, so losing them
    // needs a second confirmation.
    const int waiting = uploadedWaiting(c);
    if (waiting > 0) {
        if (!msg::yesNo(QStringLiteral("操作失败，您还有 ") + QString::number(waiting) +
                        QStringLiteral("个 订单需要点发货！,确订强行执行清除数据吗？")))
            return;
        // Empties the whole table, not just the waiting rows: with 3 waiting out of 10, all 10 go.
        clearShou(c);
        ui::letEvents();
        msg::info(QStringLiteral("ok"));
        return;
    }
    const int cleared = clearShou(c);
    ui::letEvents();
    // "清除ok!" only when rows went (an empty table clears nothing)
    msg::info(cleared > 0 ? QStringLiteral("清除ok!") : text::nothingToClear);
}

} // namespace exchange

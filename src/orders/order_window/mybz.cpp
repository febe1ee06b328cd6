/*
 * Edits an order's remark as plain text while the database keeps it wrapped in a header with time
 * and user. Text passes from the order row through editableText into the box. A save reads the row
 * again, logs old and new text, wraps the new one and stores it. Every step works on the order in
 * tradeId, so it has to be set before loadText runs.
 */
#include "orders/order_window/mybz.h"
#include "core/helpers.h"
#include "core/session.h"
#include "core/ui/calls.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "core/ui/msgbox.h"
#include "core/ui/textlines.h"
#include "orders/console/order_log.h"
#include "orders/order_window/order_rules.h"
#include "orders/order_window/order_window.h"

#include <QHBoxLayout>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {
// A save writes this as the whole remark and editableText takes it out again, so a changed marker
// would show up inside texts stored earlier.
const QString kMarker = QStringLiteral("/Morrigen系统/");
}

mybz::mybz() {
    setWindowTitle(QStringLiteral("备注"));
    Text1 = ui::make<QPlainTextEdit>(this, "Text1");
    Command1 = ui::button(this, "Command1", QStringLiteral("保存"));
    auto* v = new QVBoxLayout(this);
    v->addWidget(Text1, 1);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(Command1);
    v->addLayout(row);
    resize(520, 360);
    ui::on(Command1, &QPushButton::clicked, this, &mybz::Command1_Click);
}

// An id already set by editOrder is kept; without a showxy window or its id_key field the id stays
// empty.
void mybz::Form_Load() {
    // opened by name alone: the order of the order window
    if (tradeId.isEmpty())
        if (QWidget* key = ui::windowControl(QStringLiteral("showxy"), QStringLiteral("id_key"))) tradeId = key->property("text").toString();
    loadText();
}

void mybz::editOrder(const QString& orderKey) {
    tradeId = orderKey;
    loadText();
    ShowModal();
}

QString mybz::editableText(const QString& customerRemark, const QString& remark) {
    // Has to match the header built in Command1_Click character for character, double blank before
    // 备注人 included. The dot also matches line breaks, and the greedy group runs to the last
    // bracket, so remarks with several lines or their own brackets come back whole.
    static const QRegularExpression saved(QStringLiteral(R"(^ 重新备注 客户留言: [^\r\n]*  备注人：[^\r\n]*\r\n\[(.*)\]$)"),
                                          QRegularExpression::DotMatchesEverythingOption);
    QString text = customerRemark;
    // Peels one header per pass, for texts wrapped more than once: a header around "[abc]" leaves
    // "abc", which no longer matches and ends the loop.
    for (QRegularExpressionMatch m = saved.match(text); m.hasMatch(); m = saved.match(text)) text = m.captured(1);
    return text + QString(remark).remove(kMarker);
}

void mybz::loadText() {
    const ado::Rows r = core::session().ShopConn.Select(QStringLiteral("select customerremark, remark from G_Trade_TradeList where TradeID=?"),
                                                        {tradeId});
    Text1->setPlainText(r.rows.empty() ? QString() : editableText(r.rows.front().value(0).toString(), r.rows.front().value(1).toString()));
}

void mybz::gd(const QString& orderKey, const QString& note) { orders::gd(core::session().ShopConn, orderKey, note); }

void mybz::Command1_Click() {
    core::Session& s = core::session();
    ado::Connection& c = s.ShopConn;
    // Read again at save time, so the log quotes what the save replaces and not what the box
    // showed on opening.
    const ado::Rows r = c.Select(QStringLiteral("select customerremark, remark from G_Trade_TradeList where TradeID=?"), {tradeId});
    if (r.rows.empty()) {
        msg::info(QStringLiteral("订单不存在，备注未保存！"));
        return;
    }
    const QString old = editableText(r.rows.front().value(0).toString(), r.rows.front().value(1).toString());
    const QString typed = ui::boxText(Text1);
    {
        // gd writes through the same session connection as c, which puts the log row and the
        // update into one transaction.
        ado::Transaction tx(c);
        gd(tradeId, QStringLiteral("重新备注 客户留言 原内容：") + old + QStringLiteral(" 现：") + typed);
        // The old remark was part of the edited text, so only the marker stays there; keeping its
        // text would append it a second time on the next load.
        c.Execute(QStringLiteral("update G_Trade_TradeList set remark=?, customerremark=? where TradeID=?"),
                  order_window::vals(kMarker,
                   QStringLiteral(" 重新备注 客户留言: ") + order_window::nowText() + QStringLiteral("  备注人：") + s.CurrentUserId +
                       QStringLiteral("\r\n[") + typed + QLatin1Char(']'),
                   tradeId));
        tx.commit();
    }
    loadText();
    for (ui::FormBase* f : ui::loadedForms())
        if (auto* w = qobject_cast<order_window::OrderWindow*>(f)) {
            w->din();
            w->addXX();
        }
    if (s.RunMode != QStringLiteral("主程序")) ui::callWindow(QStringLiteral("mybrivelle"), QStringLiteral("Command2_Click"));
    msg::info(QStringLiteral("ok"));
}

namespace order_window {
void openRemarks(const QString& orderKey) { ui::form<mybz>().editOrder(orderKey); }
} // namespace order_window

UI_REGISTER_MODAL_FORM(mybz);

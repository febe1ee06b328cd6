/*
 * Helps to buy the goods for the order shown in the order window. On loading it copies that
 * window's purchase number, supplier, price and address into its own boxes, signs the browser in
 * through the relay page where permitted, and opens the seller centre. The two windows share no
 * object: values are read and written through controls looked up by name, and the order's key is
 * read again for each query. The finish button writes the purchase values back unless the stored
 * margin is a loss.
 */
#include "marketplace/seachtaobao.h"

#include "core/page_urls.h"
#include "core/session.h"
#include "core/ui/calls.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "core/ui/msgbox.h"
#include "core/ui/pause.h"
#include "marketplace/web_pages.h"
#include "platform/browser/address.h"
#include "platform/browser/browser.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QString kOrderWindow = u"showxy"_s;

QWidget* orderControl(const char* name) { return ui::windowControl(kOrderWindow, QString::fromLatin1(name)); }

// Combo boxes and plain text edits have no property called text, so they are read through their
// own calls; line edits, labels and buttons go through the property. A control that is not found
// reads as empty.
QString orderText(const char* name) {
    QWidget* w = orderControl(name);
    if (!w) return {};
    if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText();
    if (auto* p = qobject_cast<QPlainTextEdit*>(w)) return p->toPlainText();
    return w->property("text").toString();
}

void setOrderText(const char* name, const QString& value) {
    QWidget* w = orderControl(name);
    if (!w) return;
    if (auto* c = qobject_cast<QComboBox*>(w)) c->setEditText(value);
    else w->setProperty("text", value);
}

bool commandVisible() {
    QWidget* w = orderControl("Command9");
    // isHidden tells whether the button itself was hidden, whereas isVisible would also be false
    // when only its window is not showing.
    return w && !w->isHidden();
}

// Numbers are written with up to 15 significant digits and no trailing zeros, so 12.50 becomes
// 12.5. Null becomes an empty text, and a value that is not a number keeps its own text.
QString plain(const QVariant& v) {
    if (v.isNull()) return {};
    bool ok = false;
    double d = v.toDouble(&ok);
    return ok ? QString::number(d, 'g', 15) : v.toString();
}

} // namespace

seachtaobao::seachtaobao() {
    setWindowTitle(u"淘宝搜索"_s);
    resize(1200, 700);
    Text1 = ui::make<QPlainTextEdit>(this, u"Text1"_s);
    Text2 = ui::make<QPlainTextEdit>(this, u"Text2"_s);
    Text3 = ui::make<QPlainTextEdit>(this, u"Text3"_s);
    for (QPlainTextEdit* t : {Text1, Text2, Text3}) t->setMaximumHeight(70);
    Text4 = ui::lineEdit(this, u"Text4"_s);
    Text5 = ui::editableCombo(this, u"Text5"_s);
    Text5->setEditText(u"无数据"_s);
    Text6 = ui::lineEdit(this, u"Text6"_s, u"0"_s);
    lr = ui::make<QLabel>(this, u"lr"_s);
    lr->setText(u"Label7"_s);
    Label2 = ui::make<QLabel>(this, u"Label2"_s);
    Label2->setText(u"留言:"_s);
    Command1 = ui::button(this, u"Command1"_s, u"完成"_s);
    Command2 = ui::button(this, u"Command2"_s, u"采购单"_s);
    Command3 = ui::button(this, u"Command3"_s, u"重搜"_s);
    WebBrowser1 = ui::make<browser::WebView>(this, u"WebBrowser1"_s);

    auto* top = new QGridLayout;
    top->addWidget(new QLabel(u"属性:"_s, this), 0, 0);
    top->addWidget(Text1, 0, 1);
    top->addWidget(Label2, 0, 2);
    top->addWidget(Text3, 0, 3);
    top->addWidget(new QLabel(u" 地址:"_s, this), 0, 4);
    top->addWidget(Text2, 0, 5);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(u"采购单号:"_s, this));
    row->addWidget(Text4);
    row->addWidget(new QLabel(u"供货商:"_s, this));
    row->addWidget(Text5);
    row->addWidget(new QLabel(u"采购价:"_s, this));
    row->addWidget(Text6);
    row->addWidget(lr, 1);
    row->addWidget(Command1);
    row->addWidget(Command2);
    row->addWidget(Command3);
    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addLayout(row);
    all->addWidget(WebBrowser1, 1);

    ui::on(Command1, &QPushButton::clicked, this, &seachtaobao::Command1_Click);
    ui::on(Command2, &QPushButton::clicked, this, &seachtaobao::Command2_Click);
    // the summary reads only stored values; it follows every change of the price box
    ui::on(Text6, &QLineEdit::textChanged, this, [this] { mulr(); });
}

// The margin is returned as text so that empty, meaning no live row or a null margin, stays
// distinct from 0. The message only warns; refusing the purchase is left to Command1_Click.
QString seachtaobao::mulr() {
    ado::Rows r = core::session().ServerConn.Select(u"select top 1 js_sd, js_js1, js_js2 from xinyu where delf=0 and id_key=?"_s,
                                                    {orderText("id_key")});
    if (r.rows.empty()) return {};
    const QVariantList& v = r.rows.front();
    lr->setText(u"金额:"_s + plain(v.value(0)) + u"/"_s + plain(v.value(1)) + u"/"_s + plain(v.value(2)));
    QString margin = plain(v.value(2));
    if (!v.value(2).isNull() && v.value(2).toDouble() < 0) msg::info(u"赔本"_s);
    return margin;
}

void seachtaobao::Form_Load() {
    WebBrowser1->setSilent(true);
    WebBrowser1->setNewWindow(browser::WebView::NewWindow::Inside);
    // The finish button follows Command9 of the order window, so it is offered only while that
    // button exists and is not hidden.
    Command1->setVisible(commandVisible());
    if (QWidget* remark = orderControl("Command43"); remark && remark->property("text").toString() == u"有备注"_s) {
        Label2->setText(u"有备注!!!"_s);
        QFont f = Label2->font();
        f.setPointSize(10);
        Label2->setFont(f);
        Label2->setAutoFillBackground(true);
        Label2->setStyleSheet(u"background-color: rgb(0, 255, 0);"_s);
    }
    mulr();
    Text4->setText(orderText("cg3"));
    Text5->setEditText(orderText("cg4"));
    Text6->setText(orderText("cg5"));
    Text2->setPlainText(orderText("kh"));
    ado::Rows z = core::session().ServerConn.Select(u"select top 1 zippy from xinyu where id_key=?"_s, {orderText("id_key")});
    if (!z.rows.empty()) Text3->setPlainText(z.rows.front().value(0).toString());

    // the purchase account's password goes only into the relay page's own key
    QString account = orderText("cg6");
    // The account name in cg6 selects the password row. Without a match the password stays empty
    // and the relay address is still requested with it.
    ado::Rows p = core::session().ServerConn.Select(u"select top 1 price from pricetable where f=8 and pricename=?"_s, {account});
    QString password = p.rows.empty() ? QString() : p.rows.front().value(0).toString();
    std::optional<QString> relay = core::webPageUrl(core::WebPage::RelayLogin, {account, password});
    // The relay page opens only over a secure address, or over plain HTTP when the setting allows
    // it. Otherwise the sign-in is skipped and the seller centre below opens without it.
    if (relay && (browser::isSecureAddress(*relay) || market::plainHttpLoginAllowed())) {
        // the seller centre needs the relay's sign-in: its page is awaited, then the pause
        WebBrowser1->Navigate(*relay);
        // Navigating again at once could replace the relay page before it has finished, so the
        // load is awaited for at most ten seconds.
        WebBrowser1->waitLoaded(10000);
        ui::pause(1000);
    }
    WebBrowser1->Navigate(market::sellerCentreUrl());
}

void seachtaobao::Form_Resize() {
    // showMaximized causes another resize; returning when the window is already maximized ends
    // that cycle, and a minimized window is not forced open.
    if (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)) return;
    if (isVisible() && !parentWidget()) showMaximized();
}

void seachtaobao::Command1_Click() {
    // the margin is read first: a loss leaves the order window's row as it was
    QString margin = mulr();
    // Only a negative margin stops the purchase; an empty one, from a missing row or a null value,
    // lets it go on.
    if (!margin.isEmpty() && margin.toDouble() < 0) {
        msg::info(u"赔本,无法采购"_s);
        return;
    }
    setOrderText("cg3", Text4->text().trimmed());
    setOrderText("cg4", Text5->currentText().trimmed());
    setOrderText("cg5", Text6->text().trimmed());
    Command1->setVisible(commandVisible());
    // The boxes are read back from the order window, so they show what its controls now hold, such
    // as the trimmed texts.
    Text4->setText(orderText("cg3"));
    Text5->setEditText(orderText("cg4"));
    Text6->setText(orderText("cg5"));
}

void seachtaobao::Command2_Click() {
    WebBrowser1->Navigate(market::boughtItemsUrl());
}

UI_REGISTER_FORM(seachtaobao);

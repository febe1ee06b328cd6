/*
 * Builds the widgets shared by the bill windows: the rows of the header, the paging row and the
 * summary tab. The functions keep no state of their own and hand the widgets back through return
 * values or reference parameters. The caller places the paging row in its own layout, whereas the
 * summary tab is added to the tab widget here.
 */
#include "stock/bill_header.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "core/ui/pagedlist.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace stock {

QList<std::pair<ui::CaptionedBox, ui::CaptionedBox>> billHeaderRows(QWidget* orderNo, QWidget* date, QWidget* kind, QWidget* supplier,
                                                                   QWidget* contact, QWidget* tel, QWidget* courier) {
    return {{{QStringLiteral("订单编号："), orderNo}, {QStringLiteral("开单时间："), date}},
            {{QStringLiteral("开单类型："), kind}, {QStringLiteral("供货商家："), supplier}},
            {{QStringLiteral("联系人："), contact}, {QStringLiteral("联系电话："), tel}},
            {{QStringLiteral("发货物流："), courier}, {}}};
}

QHBoxLayout* makePagingRow(QWidget* tab, QObject* context, const std::function<void(int)>& page, QLabel*& footer, QPushButton*& first,
                           QPushButton*& previous, QPushButton*& next, QPushButton*& last) {
    footer = ui::label(tab, "Label17");
    const ui::PageButtons b =
        ui::makePageButtons(tab, QStringLiteral("sypage"), QStringLiteral("spage"), QStringLiteral("xpage"), QStringLiteral("mpage"));
    // These casts are unchecked, so they hold just as long as makePageButtons creates real
    // QPushButton objects.
    first = static_cast<QPushButton*>(b.first);
    previous = static_cast<QPushButton*>(b.previous);
    next = static_cast<QPushButton*>(b.next);
    last = static_cast<QPushButton*>(b.last);
    auto* row = new QHBoxLayout;
    row->addWidget(footer, 1);
    // The numbers follow the order of the list: first is 0, previous 1, next 2 and last 3.
    // Reordering the list would change what each button asks of page.
    int which = 0;
    for (QPushButton* button : {first, previous, next, last}) {
        row->addWidget(button);
        // Both captures are copies: which goes on changing in the loop, and page is a reference
        // that may be gone once this function has returned.
        ui::on(button, &QPushButton::clicked, context, [page, which] { page(which); });
        ++which;
    }
    return row;
}

SummaryTab addSummaryTab(QTabWidget* tabs, const QString& caption, const char* textName, const char* totalName) {
    auto* page = new QWidget(tabs);
    SummaryTab s;
    s.text = ui::make<QPlainTextEdit>(page, textName);
    s.text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    s.text->setReadOnly(true);
    s.total = ui::label(page, totalName);
    s.web = ui::button(page, "Command3", QStringLiteral("二次汇总WEB方式 查看"));
    auto* v = new QVBoxLayout(page);
    v->addWidget(s.text, 1);
    auto* row = new QHBoxLayout;
    row->addWidget(s.total, 1);
    row->addWidget(s.web);
    v->addLayout(row);
    tabs->addTab(page, caption);
    return s;
}

} // namespace stock

// What the bill form and the bill view share around the customer-and-lines form:
// the header's boxes under the same captions (editable in the one, shown in the
// other), the paging row of the lines tab and the summary tab.
#pragma once
#include "core/ui/customer_form.h"

#include <functional>

class QHBoxLayout;
class QLabel;
class QObject;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace stock {

// The header's own boxes in their rows (订单编号 and 开单时间, 开单类型 and 供货商家,
// 联系人 and 联系电话, 发货物流 alone), for ui::CustomerLinesForm::layOutCustomer.
QList<std::pair<ui::CaptionedBox, ui::CaptionedBox>> billHeaderRows(QWidget* orderNo, QWidget* date, QWidget* kind, QWidget* supplier,
                                                                   QWidget* contact, QWidget* tel, QWidget* courier);
inline const QString kBillNoteCaption = QStringLiteral("备注 ：");

// The lines tab's paging row: the footer label "Label17" and the buttons sypage,
// spage, xpage and mpage (made into the window's members), which call page(0) to page(3).
QHBoxLayout* makePagingRow(QWidget* tab, QObject* context, const std::function<void(int)>& page, QLabel*& footer, QPushButton*& first,
                           QPushButton*& previous, QPushButton*& next, QPushButton*& last);

// The summary tab: the summary text, its total and the button of the web summary
// ("二次汇总WEB方式 查看", named Command3).
struct SummaryTab {
    QPlainTextEdit* text;
    QLabel* total;
    QPushButton* web;
};
SummaryTab addSummaryTab(QTabWidget* tabs, const QString& caption, const char* textName, const char* totalName);

} // namespace stock

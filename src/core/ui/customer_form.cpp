/*
 * Builds the shared part of the order and bill windows in two stages. The constructor makes the
 * frame, the tab strip and an empty customer page. The window then makes its own boxes on that
 * page and hands them to layOutCustomer, which is called once, as it makes the common boxes and
 * sets the page's layout.
 */
#include "core/ui/customer_form.h"
#include "core/ui/controls.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QVBoxLayout>

namespace ui {

CustomerLinesForm::CustomerLinesForm() {
    Frame1 = make<QGroupBox>(this, "Frame1", QStringLiteral("订单信息"));
    SSTab1 = make<QTabWidget>(Frame1, "SSTab1");
    TradeID4 = label(this, "TradeID4");
    TradeID4->hide();
    customer_ = new QWidget(SSTab1);
    SSTab1->addTab(customer_, QStringLiteral("客户信息"));
    auto* frame = new QVBoxLayout(Frame1);
    frame->addWidget(SSTab1);
    auto* v = new QVBoxLayout(this);
    v->addWidget(Frame1);
    v->addWidget(TradeID4);
}

QGridLayout* CustomerLinesForm::layOutCustomer(int firstLabel, const QList<std::pair<CaptionedBox, CaptionedBox>>& rows,
                                               const QString& noteCaption) {
    QWidget* tab = customer_;
    Text13 = lineEdit(tab, "Text13");
    Text16 = lineEdit(tab, "Text16");
    Text17 = lineEdit(tab, "Text17");
    Text6 = lineEdit(tab, "Text6");
    Text3 = make<QPlainTextEdit>(tab, "Text3");
    Text3->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    auto* grid = new QGridLayout(tab);
    // The counter moves only when a caption is made, so a missing box uses no number. From 5, with
    // one full row and one left box: Label5 to Label7, then 8 to 10 for the place, 11 for the
    // address, 12 for the note.
    int n = firstLabel;
    auto caption = [&](const QString& text) { return label(tab, QStringLiteral("Label%1").arg(n++), text); };
    auto pair = [&](int row, int column, const CaptionedBox& b, int span = 1) {
        if (!b.box) return;
        grid->addWidget(caption(b.caption), row, column, Qt::AlignRight);
        grid->addWidget(b.box, row, column + 1, 1, span);
    };
    int row = 0;
    for (const auto& [left, right] : rows) {
        pair(row, 0, left);
        pair(row, 2, right);
        ++row;
    }
    auto* place = new QHBoxLayout;
    for (auto [box, text] : {std::pair{Text13, "省："}, std::pair{Text16, "市："}, std::pair{Text17, "区："}}) {
        place->addWidget(caption(QString::fromUtf8(text)));
        place->addWidget(box, 1);
    }
    grid->addLayout(place, row++, 0, 1, 4);
    pair(row++, 0, {QStringLiteral("地址："), Text6}, 3);
    grid->addWidget(caption(noteCaption), row++, 0, 1, 4);
    // row is not advanced here, so the stretch below lands on the note: after two given rows the
    // place is at 2, the address at 3, the caption at 4 and the note at 5.
    grid->addWidget(Text3, row, 0, 1, 4);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(row, 1);
    return grid;
}

} // namespace ui

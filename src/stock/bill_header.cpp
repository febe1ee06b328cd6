#include "stock/bill_header.h"
#include "core/ui/controls.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPlainTextEdit>

namespace stock {

QGridLayout* layOutBillHeader(QWidget* tab, int firstLabel, const BillHeaderBoxes& b) {
    auto* grid = new QGridLayout(tab);
    int label = firstLabel;
    auto caption = [&](const QString& text) { return ui::label(tab, QStringLiteral("Label%1").arg(label++), text); };
    auto pair = [&](int row, int column, QWidget* w, const QString& text, int span = 1) {
        grid->addWidget(caption(text), row, column, Qt::AlignRight);
        grid->addWidget(w, row, column + 1, 1, span);
    };
    pair(0, 0, b.orderNo, QStringLiteral("订单编号："));
    pair(0, 2, b.date, QStringLiteral("开单时间："));
    pair(1, 0, b.kind, QStringLiteral("开单类型："));
    pair(1, 2, b.supplier, QStringLiteral("供货商家："));
    pair(2, 0, b.contact, QStringLiteral("联系人："));
    pair(2, 2, b.tel, QStringLiteral("联系电话："));
    pair(3, 0, b.courier, QStringLiteral("发货物流："));
    auto* place = new QHBoxLayout;
    for (auto [box, text] : {std::pair{b.province, "省："}, std::pair{b.city, "市："}, std::pair{b.town, "区："}}) {
        place->addWidget(caption(QString::fromUtf8(text)));
        place->addWidget(box, 1);
    }
    grid->addLayout(place, 4, 0, 1, 4);
    pair(5, 0, b.adr, QStringLiteral("地址："), 3);
    grid->addWidget(caption(QStringLiteral("备注 ：")), 6, 0, 1, 4);
    grid->addWidget(b.note, 7, 0, 1, 4);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(7, 1);
    return grid;
}

} // namespace stock

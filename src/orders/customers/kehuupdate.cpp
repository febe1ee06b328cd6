/*
 * Takes a span of registration days, has customers::rebuild recompute the statistics of the
 * customers registered in it, and reports whether there were any.
 */
#include "orders/customers/kehuupdate.h"
#include "core/session.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "core/ui/msgbox.h"
#include "orders/customers/customers_sql.h"
#include "orders/customers/kehugl.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

kehuupdate::kehuupdate() {
    setWindowTitle(QStringLiteral("数据更新"));
    da1 = ui::dateEdit(this, "da1");
    da2 = ui::dateEdit(this, "da2");
    Command1 = ui::button(this, "Command1", QStringLiteral("开始更新"));
    auto* row = new QHBoxLayout;
    row->addWidget(ui::label(this, "Label1", QStringLiteral("列新的时间范围：")));
    row->addWidget(da1);
    row->addWidget(ui::label(this, "Label2", QStringLiteral("-")));
    row->addWidget(da2);
    auto* v = new QVBoxLayout(this);
    v->addLayout(row);
    v->addWidget(Command1, 0, Qt::AlignRight);
    ui::on(Command1, &QPushButton::clicked, this, &kehuupdate::Command1_Click);
}

void kehuupdate::Command1_Click() {
    // If the first date is today, the second sets no upper limit, by the rule of byRegistration.
    const int updated = customers::rebuild(core::session().ShopConn, da1->date(), da2->date(), QDate::currentDate());
    // The customer list may not be open; if it is, it is refilled so that its rows show the new
    // figures.
    if (ui::formLoaded<kehugl>()) ui::form<kehugl>().addXX();
    msg::info(updated > 0 ? QStringLiteral("操作成功！") : QStringLiteral("没有更新：这段时间内没有登记的客户。"));
}

UI_REGISTER_MODAL_FORM(kehuupdate);

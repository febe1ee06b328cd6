/*
 * Supplies the base upload desk with the three texts that distinguish this desk.
 */
#include "orders/import/print2016.h"

print2016::print2016()
    : exchange::UploadDesk(QStringLiteral("打单登记"), QStringLiteral("/print2016.asp"),
                           QStringLiteral("1.从淘宝下载订单->[快单王]:清除数据->Morrigen........../   ")) {}

UI_REGISTER_MODAL_FORM(print2016);

/*
 * Gives the shared upload window this desk's title, page and clear caption.
 */
#include "orders/import/sd.h"

sd::sd()
    : exchange::UploadDesk(QStringLiteral("审单登记"), QStringLiteral("/sddj.asp"),
                           QStringLiteral("1.从淘宝下载订单->[快单王]:清除数据->Morrigen.........../   ")) {}

UI_REGISTER_MODAL_FORM(sd);

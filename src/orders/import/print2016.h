// The print desk's waybill upload and exchange clear (the order-check desk's twin).
#pragma once
#include "orders/import/waybill_upload.h"

class print2016 : public exchange::UploadDesk {
    Q_OBJECT
public:
    print2016();
};

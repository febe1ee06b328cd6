// The order-check desk's waybill upload and exchange clear.
#pragma once
#include "orders/import/waybill_upload.h"

class sd : public exchange::UploadDesk {
    Q_OBJECT
public:
    sd();
};

#include "core/cloud.h"
#include "core/rows.h"
#include "core/settings.h"

namespace core {

QString privateCloudConnStr() {
    const Settings& cfg = settings();
    return buildConnStr(setting(u"database/cloud_host"),
                        cfg.dbLogin(), cfg.dbPassword(), cfg.cloudDatabase);
}

PrivateCloud::PrivateCloud() { conn_.Open(privateCloudConnStr()); }

PrivateCloud::~PrivateCloud() {
    try {
        if (conn_.IsOpen()) conn_.Close();
    } catch (...) {
        // closing never throws past the end of an action
    }
}

} // namespace core

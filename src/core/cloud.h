// The private cloud connection: the one way a window builds a connection of its
// own to the cloud database. It always reaches the installation's cloud database
// with the installation's settings (database/cloud_host, database/login,
// database/password), whatever server address the session or typed text holds,
// so the installation's password never goes to an address typed at run time.
// Open for one action: the connection opens when the object is made and closes
// when it goes, a failed action included.
#pragma once
#include "platform/ado/ado.h"

namespace core {

QString privateCloudConnStr();

class PrivateCloud {
public:
    PrivateCloud();                 // opens; a failure throws like Connection::Open
    ~PrivateCloud();
    PrivateCloud(const PrivateCloud&) = delete;
    PrivateCloud& operator=(const PrivateCloud&) = delete;
    ado::Connection& conn() { return conn_; }
    ado::Connection* operator->() { return &conn_; }

private:
    ado::Connection conn_;
};

} // namespace core

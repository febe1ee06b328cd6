// The users' marketplace shop accounts (table taobaoshop) and their passwords,
// sealed with AES-256-GCM under the installation key market/shop_password_key.
#pragma once
#include <QString>
#include <QStringList>
#include <optional>

namespace market {

// "enc1:" + base64(nonce | cipher text | tag). The key is made and written to the
// settings file (0600) on first use when the installation has none.
QString sealShopPassword(const QString& plain);
// The typed password of a stored value: a value without "enc1:" is plain text and
// comes back unchanged; a sealed value that does not open gives nullopt.
std::optional<QString> openShopPassword(const QString& stored);

// The user's account names ("taobao" rows), in the order the database returns them.
QStringList shopAccountNames(const QString& userId);
// The password of the user's first account with exactly that name.
std::optional<QString> shopAccountPassword(const QString& userId, const QString& shopName);
// The account of a shop's name: the exact trimmed name, else the one account whose
// name contains it (wildcards taken literally); an empty name matches nothing.
struct ShopAccount {
    QString name, password;
};
std::optional<ShopAccount> findShopAccount(const QString& userId, const QString& shopName);

} // namespace market

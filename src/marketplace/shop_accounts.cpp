/*
 * Seals shop passwords for storage and looks up a user's shop accounts with their passwords opened
 * again. Sealing and opening both take their key from installationKey, so a sealed value opens
 * only while the key text in the settings stays the same. The lookups query taobaoshop over the
 * session's server connection and pass the stored column through openShopPassword, so callers get
 * typed text from sealed and plain rows alike. Sealing reports failure by throwing; opening and
 * the lookups of one account answer nullopt.
 */
#include "marketplace/shop_accounts.h"

#include "core/session.h"
#include "core/settings.h"
#include "core/sql_bound.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QFile>
#include <QSettings>
#include <stdexcept>
#include <openssl/evp.h>
#include <openssl/rand.h>

using namespace Qt::StringLiterals;

namespace market {
namespace {

const QString kPrefix = u"enc1:"_s;
const QString kKeySetting = u"market/shop_password_key"_s;
// Byte sizes that fix the layout of a sealed value, so stored values stop opening if either
// changes. A 5-byte password gives 12 + 5 + 16 = 33 bytes, which is 44 base64 characters after the
// prefix.
constexpr int kNonce = 12, kTag = 16;

// Returns 32 bytes, or an empty array when no random key could be drawn; both callers check the
// size before using it. A setting of blanks counts as no key.
QByteArray installationKey() {
    core::Settings& s = core::settings();
    QString text = core::setting(kKeySetting).trimmed();
    if (text.isEmpty()) {
        QByteArray raw(32, '\0');
        if (RAND_bytes(reinterpret_cast<unsigned char*>(raw.data()), raw.size()) != 1) return {};
        text = QString::fromLatin1(raw.toBase64());
        s.setValue(kKeySetting, text);
        if (!s.file.isEmpty() && QFile::exists(s.file)) {
            QSettings ini(s.file, QSettings::IniFormat);
            ini.setValue(kKeySetting, text);
            // Writes the key out now, so the permissions below are set on a file that already
            // holds it.
            ini.sync();
            QFile::setPermissions(s.file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        }
    }
    // any key text gives a 256-bit key
    return QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256);
}

ado::Connection& conn() { return core::session().ServerConn; }

} // namespace

QString sealShopPassword(const QString& plain) {
    QByteArray key = installationKey();
    QByteArray in = plain.toUtf8();
    // The nonce is drawn anew per call, so sealing one password twice gives two different texts
    // and sealed values cannot be compared. GCM output is as long as its input; the 16 spare bytes
    // keep the buffer non-empty for an empty password.
    QByteArray nonce(kNonce, '\0'), out(in.size() + 16, '\0'), tag(kTag, '\0');
    if (key.size() != 32 || RAND_bytes(reinterpret_cast<unsigned char*>(nonce.data()), kNonce) != 1)
        throw std::runtime_error(QStringLiteral("操作没有完成：网店密码无法加密保存（取不到加密密钥）。").toStdString());
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    int len = 0, total = 0;
    // The cipher comes first, then the nonce length, then key and nonce, since the length must be
    // known before the nonce is read. A null context or a failed step skips the rest.
    bool ok = ctx && EVP_EncryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
              EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_IVLEN, kNonce, nullptr) == 1 &&
              EVP_EncryptInit_ex(ctx, nullptr, nullptr, reinterpret_cast<const unsigned char*>(key.constData()),
                                 reinterpret_cast<const unsigned char*>(nonce.constData())) == 1 &&
              EVP_EncryptUpdate(ctx, reinterpret_cast<unsigned char*>(out.data()), &len,
                                reinterpret_cast<const unsigned char*>(in.constData()), int(in.size())) == 1;
    total = len;
    ok = ok && EVP_EncryptFinal_ex(ctx, reinterpret_cast<unsigned char*>(out.data()) + total, &len) == 1;
    total += len;
    // The tag exists only once the final step has run.
    ok = ok && EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_GET_TAG, kTag, tag.data()) == 1;
    EVP_CIPHER_CTX_free(ctx);
    if (!ok) throw std::runtime_error(QStringLiteral("操作没有完成：网店密码无法加密保存（加密失败）。").toStdString());
    out.truncate(total);
    const QByteArray sealed = nonce + out + tag;
    return kPrefix + QString::fromLatin1(sealed.toBase64());
}

std::optional<QString> openShopPassword(const QString& stored) {
    if (!stored.startsWith(kPrefix)) return stored;
    QByteArray all = QByteArray::fromBase64(stored.mid(kPrefix.size()).toLatin1());
    QByteArray key = installationKey();
    // 28 bytes is the shortest valid value: nonce and tag around an empty password.
    if (all.size() < kNonce + kTag || key.size() != 32) return std::nullopt;
    QByteArray nonce = all.left(kNonce), tag = all.right(kTag), in = all.mid(kNonce, all.size() - kNonce - kTag);
    QByteArray out(in.size() + 16, '\0');
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    int len = 0, total = 0;
    bool ok = ctx && EVP_DecryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
              EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_IVLEN, kNonce, nullptr) == 1 &&
              EVP_DecryptInit_ex(ctx, nullptr, nullptr, reinterpret_cast<const unsigned char*>(key.constData()),
                                 reinterpret_cast<const unsigned char*>(nonce.constData())) == 1 &&
              EVP_DecryptUpdate(ctx, reinterpret_cast<unsigned char*>(out.data()), &len,
                                reinterpret_cast<const unsigned char*>(in.constData()), int(in.size())) == 1;
    total = len;
    // The final step compares the tag, and fails for a wrong key or a changed byte. Until then the
    // decrypted bytes are unverified, so out is used only after ok is checked.
    ok = ok && EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_TAG, kTag, tag.data()) == 1 &&
         EVP_DecryptFinal_ex(ctx, reinterpret_cast<unsigned char*>(out.data()) + total, &len) == 1;
    total += len;
    EVP_CIPHER_CTX_free(ctx);
    if (!ok) return std::nullopt;
    out.truncate(total);
    return QString::fromUtf8(out);
}

QStringList shopAccountNames(const QString& userId) {
    QStringList out;
    for (const QVariantList& r : conn().Select(u"select shopname from taobaoshop where userid=? and shoptype='taobao'"_s, {userId}).rows)
        out << r.value(0).toString();
    return out;
}

std::optional<QString> shopAccountPassword(const QString& userId, const QString& shopName) {
    ado::Rows r = conn().Select(u"select top 1 shoppwd from taobaoshop where userid=? and shoptype='taobao' and shopname=?"_s,
                                {userId, shopName});
    // The caller cannot tell a missing account from a password that does not open: both give
    // nullopt.
    if (r.rows.empty()) return std::nullopt;
    return openShopPassword(r.rows.front().value(0).toString());
}

std::optional<ShopAccount> findShopAccount(const QString& userId, const QString& shopName) {
    QString name = shopName.trimmed();
    if (name.isEmpty()) return std::nullopt;
    ado::Rows r = conn().Select(u"select top 1 shopname, shoppwd from taobaoshop where userid=? and shoptype='taobao' and ltrim(rtrim(shopname))=?"_s,
                                {userId, name});
    if (r.rows.empty()) {
        // Two rows are enough to tell one match from several. For "tea", a lone "tea house" is
        // taken, while "tea house" and "green tea" together give nullopt rather than a guess.
        r = ado::select(conn(), u"select top 2 shopname, shoppwd from taobaoshop where userid="_s + sql::value(userId) +
                                    u" and shoptype='taobao' and shopname like "_s + sql::contains(name));
        if (r.rows.size() != 1) return std::nullopt;
    }
    std::optional<QString> pwd = openShopPassword(r.rows.front().value(1).toString());
    if (!pwd) return std::nullopt;
    // The name returned is the stored one, which may be longer than the name asked for.
    return ShopAccount{r.rows.front().value(0).toString(), *pwd};
}

} // namespace market

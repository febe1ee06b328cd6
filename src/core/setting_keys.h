// Every installation setting the program reads: its INI key ("group/key"), its
// type, its default and what it is. A first start writes every key with its
// default; a file written before a key existed gets it added at the next start.
// Code reads a setting only through core::setting (core/settings.h), by a key of
// this table.
#pragma once
#include <QList>
#include <QString>
#include <QStringView>
#include <optional>

namespace core {

enum class SettingType {
    Text,      // a name or caption
    Number,
    Flag,      // "1" on, anything else off
    Path,      // a file or folder
    Address,   // a host, or an http(s) address or page
    List,      // comma-separated
    Secret,    // a password, access code or key: never logged
};

struct SettingKey {
    QString key;
    SettingType type;
    QString fallback;              // the default
    std::optional<QString> demo;   // the embedded demo install's default, where it differs
    const char* about;
    QString (*computed)() = nullptr;   // a default worked out at start (folders of this machine)

    // The default: the demo install's where it has one, else the computed or fixed one.
    QString defaultValue(bool demoInstall) const;
};

const QList<SettingKey>& settingKeys();
// The table's entry for a key (compared without regard to case), nullptr for none.
const SettingKey* findSettingKey(QStringView key);

} // namespace core

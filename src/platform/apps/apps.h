// The installed-program list: the desktop's application entries (XDG .desktop
// files in the applications folders, the user's own first). An entry's key is
// its desktop file id; its name, publisher and version come from the entry and
// from the package manager that owns the file (dpkg), and so does its
// uninstall command ("apt-get remove <package>", program and arguments).
// Tests install the recording double.
#pragma once
#include "platform/process/process.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace apps {

// Value names read per entry.
inline const char* const kDisplayName = "DisplayName";
inline const char* const kPublisher = "Publisher";
inline const char* const kDisplayVersion = "DisplayVersion";

class Catalogue {
public:
    virtual ~Catalogue() = default;
    // The key of every entry found, listed or not, in a stable order.
    virtual QStringList keys() = 0;
    // One text value of an entry; empty when missing.
    virtual QString value(const QString& key, const QString& name) = 0;
    // The command that removes the entry's program; empty when none is known.
    virtual process::Command uninstallCommand(const QString& key) = 0;
};

class DesktopCatalogue : public Catalogue {
public:
    // Folders searched, earlier ones first; empty: the standard applications folders.
    explicit DesktopCatalogue(QStringList folders = {});
    QStringList keys() override;
    QString value(const QString& key, const QString& name) override;
    process::Command uninstallCommand(const QString& key) override;

    // Parses one entry's [Desktop Entry] group; the name in the user's language
    // when the file has one. Hidden and NoDisplay entries give no name.
    static QString displayName(const QString& desktopFile, const QString& locale);

private:
    void scan();
    QString packageOf(const QString& key);
    QStringList folders_;
    bool scanned_ = false;
    QStringList keys_;
    QHash<QString, QString> files_;      // key -> file
    QHash<QString, QString> packages_;   // key -> package ("" when none)
};

// A fixed list of entries; records the keys whose uninstall command was asked for.
class RecordingCatalogue : public Catalogue {
public:
    struct Entry {
        QString key;
        QHash<QString, QString> values;
        process::Command uninstall;
    };
    QList<Entry> entries;
    QStringList asked;
    QStringList keys() override;
    QString value(const QString& key, const QString& name) override;
    process::Command uninstallCommand(const QString& key) override;
};

// A fresh catalogue for a window: the installed one's, else the desktop's.
Catalogue* createCatalogue();
void setCatalogue(Catalogue* c);   // not owned; nullptr restores the desktop's

} // namespace apps

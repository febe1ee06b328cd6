/*
 * Lists installed programs from .desktop files and answers questions about each one by its key.
 * The folders are walked once per DesktopCatalogue, on first use, so later changes on disk are not
 * seen by that object. Names are read from the file itself at each request, while publisher,
 * version and uninstall command first need the owning package, which dpkg is asked for and which
 * is then cached. Calls to dpkg block the caller.
 */
#include "platform/apps/apps.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QStandardPaths>
#include <QTextStream>

namespace apps {

namespace {
Catalogue* g_catalogue = nullptr;

// Forwards to a catalogue it does not own, so deleting the wrapper leaves the installed one alive.
// That one must outlive every wrapper made around it.
class Borrowed : public Catalogue {
public:
    explicit Borrowed(Catalogue* c) : c_(c) {}
    QStringList keys() override { return c_->keys(); }
    QString value(const QString& k, const QString& n) override { return c_->value(k, n); }
    process::Command uninstallCommand(const QString& k) override { return c_->uninstallCommand(k); }
private:
    Catalogue* c_;
};

// Runs a query program and returns its output; empty when it is missing or fails.
QString output(const QString& program, const QStringList& args) {
    if (QStandardPaths::findExecutable(program).isEmpty()) return {};
    QProcess p;
    p.start(program, args);
    // waitForFinished is false both when the program did not start and when ten seconds have
    // passed; the kill matters for the second case. A non-zero exit code discards whatever was
    // printed.
    if (!p.waitForFinished(10000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        p.kill();
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

bool isTrue(const QString& v) { return v.trimmed().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0; }
} // namespace

DesktopCatalogue::DesktopCatalogue(QStringList folders) : folders_(std::move(folders)) {
    if (folders_.isEmpty()) folders_ = QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation);
}

void DesktopCatalogue::scan() {
    if (scanned_) return;
    // Set before the walk, so a scan that finds nothing is not repeated either.
    scanned_ = true;
    for (const QString& folder : folders_) {
        QDir base(folder);
        QStringList found;
        QDirIterator it(folder, {QStringLiteral("*.desktop")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) found << it.next();
        // QDirIterator promises no order, so sorting keeps the keys stable. It also settles
        // clashes inside one folder: "kde-a.desktop" and "kde/a.desktop" both give the key
        // "kde-a.desktop", and the first sorts earlier and wins.
        found.sort();
        for (const QString& file : found) {
            // the desktop file id: the path below the folder with "/" as "-"
            QString key = base.relativeFilePath(file).replace(QLatin1Char('/'), QLatin1Char('-'));
            if (files_.contains(key)) continue;   // an earlier folder's entry wins
            files_.insert(key, file);
            keys_ << key;
        }
    }
}

QStringList DesktopCatalogue::keys() {
    scan();
    return keys_;
}

// Collects the whole group before judging it, because Type, Hidden or NoDisplay may stand after
// the names. A repeated key keeps its last value, and a file that cannot be opened gives an empty
// name.
QString DesktopCatalogue::displayName(const QString& desktopFile, const QString& locale) {
    QFile f(desktopFile);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QTextStream in(&f);
    in.setEncoding(QStringConverter::Utf8);
    bool inEntry = false;
    QHash<QString, QString> values;
    while (!in.atEnd()) {
        QString line = in.readLine().trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            // Any other group header switches collecting off, so a Name in an action's group
            // cannot replace the program's own.
            inEntry = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        if (!inEntry || line.startsWith(QLatin1Char('#'))) continue;
        int eq = line.indexOf(QLatin1Char('='));
        // Splits at the first "=" only: "Exec=env A=b" keeps "env A=b" as its value.
        if (eq > 0) values.insert(line.left(eq).trimmed(), line.mid(eq + 1).trimmed());
    }
    if (values.value(QStringLiteral("Type"), QStringLiteral("Application")) != QLatin1String("Application")) return {};
    if (isTrue(values.value(QStringLiteral("Hidden"))) || isTrue(values.value(QStringLiteral("NoDisplay")))) return {};
    // For "zh_CN" the order tried is Name[zh_CN], Name[zh], Name; an empty translation falls
    // through to the next.
    QString lang = locale.section(QLatin1Char('_'), 0, 0);
    for (const QString& k : {QStringLiteral("Name[%1]").arg(locale), QStringLiteral("Name[%1]").arg(lang), QStringLiteral("Name")}) {
        QString v = values.value(k);
        if (!v.isEmpty()) return v;
    }
    return {};
}

QString DesktopCatalogue::packageOf(const QString& key) {
    scan();
    // Tests for presence, not for a non-empty value: "" is a remembered answer too, so a file
    // without a package costs one dpkg run, not one per question.
    if (packages_.contains(key)) return packages_.value(key);
    QString pkg;
    QString file = files_.value(key);
    if (!file.isEmpty()) {
        // "package[:arch]: /path" (diversions print other lines first)
        const QStringList lines = output(QStringLiteral("dpkg"), {QStringLiteral("-S"), QFileInfo(file).absoluteFilePath()})
                                      .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (const QString& l : lines) {
            // Searches for colon plus space, so an architecture suffix stays: "libx:amd64: /path"
            // gives "libx:amd64". Of several owners, "a, b: /path", the first is taken.
            int colon = l.indexOf(QLatin1String(": "));
            if (colon <= 0 || l.startsWith(QLatin1String("diversion"))) continue;
            pkg = l.left(colon).section(QLatin1Char(','), 0, 0).trimmed();
            break;
        }
    }
    packages_.insert(key, pkg);
    return pkg;
}

QString DesktopCatalogue::value(const QString& key, const QString& name) {
    scan();
    if (!files_.contains(key)) return {};
    if (name == QLatin1String(kDisplayName)) return displayName(files_.value(key), QLocale::system().name());
    QString pkg = packageOf(key);
    if (pkg.isEmpty()) return {};
    // No shell is involved, so ${Maintainer} reaches dpkg-query literally as its own format field.
    if (name == QLatin1String(kPublisher))
        return output(QStringLiteral("dpkg-query"), {QStringLiteral("-W"), QStringLiteral("-f=${Maintainer}"), pkg});
    if (name == QLatin1String(kDisplayVersion))
        return output(QStringLiteral("dpkg-query"), {QStringLiteral("-W"), QStringLiteral("-f=${Version}"), pkg});
    return {};
}

// Only builds the command and does not run it. A key that is unknown or has no owning package
// gives an empty one.
process::Command DesktopCatalogue::uninstallCommand(const QString& key) {
    QString pkg = packageOf(key);
    if (pkg.isEmpty()) return {};
    return {QStringLiteral("apt-get"), {QStringLiteral("remove"), pkg}};
}

QStringList RecordingCatalogue::keys() {
    QStringList out;
    for (const Entry& e : entries) out << e.key;
    return out;
}
QString RecordingCatalogue::value(const QString& key, const QString& name) {
    for (const Entry& e : entries)
        if (e.key == key) return e.values.value(name);
    return {};
}
process::Command RecordingCatalogue::uninstallCommand(const QString& key) {
    // Recorded before the lookup, so keys that match no entry are noted as well.
    asked << key;
    for (const Entry& e : entries)
        if (e.key == key) return e.uninstall;
    return {};
}

Catalogue* createCatalogue() {
    // The installed catalogue is read at this moment; a later setCatalogue does not change
    // wrappers already handed out.
    if (g_catalogue) return new Borrowed(g_catalogue);
    return new DesktopCatalogue;
}
void setCatalogue(Catalogue* c) { g_catalogue = c; }

} // namespace apps

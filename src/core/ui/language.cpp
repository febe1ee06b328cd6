#include "core/ui/language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace ui {

bool useChinese() {
    const QLocale chinese(QLocale::Chinese, QLocale::China);
    QLocale::setDefault(chinese);
    // "qt" brings the catalogues of the Qt modules in use; the web engine's own
    // (its context menu) is a catalogue of its own
    static QTranslator qt, webEngine;
    const QString dir = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    bool ok = true;
    for (auto [t, name] : {std::pair{&qt, "qt"}, std::pair{&webEngine, "qtwebengine"}}) {
        if (!t->isEmpty()) continue;   // installed already
        if (t->load(chinese, QString::fromLatin1(name), QStringLiteral("_"), dir)) QCoreApplication::installTranslator(t);
        else ok = false;
    }
    if (!ok) qWarning("Qt's Chinese translations are missing (package qt6-translations-l10n)");
    return ok;
}

} // namespace ui

#include "core/ui/topmost.h"
#include "core/ui/form.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

namespace ui {

namespace {
// The window a registry opener showed: a loaded form of that class, or a
// top-level window of that name.
QWidget* openedWindow(const QString& name) {
    auto matches = [&](QWidget* w) {
        const QString cls = QString::fromLatin1(w->metaObject()->className());
        return w->objectName() == name || cls == name || cls.endsWith(QStringLiteral("::") + name);
    };
    for (FormBase* f : loadedForms())
        if (matches(f)) return f;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (matches(w)) return w;
    return nullptr;
}
} // namespace

void ShowTopmost(QWidget* w) {
    if (!w) return;
    w->setWindowState(w->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
    w->setWindowFlag(Qt::WindowStaysOnTopHint, true);   // hides the window: shown again below
    const QSize size = w->size();
    const QScreen* screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    w->move(screen ? screen->geometry().topLeft() : QPoint(0, 0));
    w->resize(size);
    w->show();
    w->raise();
}

bool ShowTopmost(const QString& name) {
    auto open = windowOpener(name);
    if (!open) return false;
    open();
    ShowTopmost(openedWindow(name));
    return true;
}

} // namespace ui

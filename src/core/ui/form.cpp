#include "core/ui/form.h"
#include "core/ui/guard.h"
#include "core/ui/watch.h"

#include <QAccessible>
#include <QApplication>
#include <QAccessibleWidget>
#include <QCloseEvent>
#include <QHideEvent>
#include <QEventLoop>
#include <QHash>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <utility>

namespace ui {

namespace {
QHash<std::type_index, QPointer<FormBase>>& registry() {
    static QHash<std::type_index, QPointer<FormBase>> r;
    return r;
}
std::function<void(QWidget*)> g_mdiHost;
std::function<void(const QString&)> g_statusSink;
bool g_modalBlocking = true;
QHash<QString, std::function<void()>>& openers() {
    static QHash<QString, std::function<void()>> o;
    return o;
}
QHash<QString, FormAccess>& formClasses() {
    static QHash<QString, FormAccess> c;
    return c;
}
} // namespace

namespace {
// A window's objectName is the system's window name, its class name without
// namespace, so automation finds "login1" or "print2016" as it finds controls.
QString systemName(const QObject* o) {
    QString n = QString::fromLatin1(o->metaObject()->className());
    const int colon = n.lastIndexOf(QLatin1String("::"));
    return colon >= 0 ? n.mid(colon + 2) : n;
}

// Top-level windows are windows to accessibility tools too (a plain QWidget
// would say "client"), so a screen reader or a test finds the main window as
// a frame by its name.
QAccessibleInterface* formAccessible(const QString& key, QObject* o) {
    (void)key;
    auto* f = qobject_cast<FormBase*>(o);
    if (!f || !f->isWindow()) return nullptr;
    return new QAccessibleWidget(f, QAccessible::Window);
}

// A window closed while a handler runs is only hidden: its deletion (deleteLater,
// from the close or from Qt's own closing of a window) waits until the last
// running handler has ended, whatever loop lets the deletion through meanwhile (a
// pause, a web wait, a message box). The handler that is unwinding, and any code
// that still holds the window, touch a hidden window, never a deleted one.
QList<QPointer<QObject>>& heldBack() {
    static QList<QPointer<QObject>> h;
    return h;
}

bool isWindowObject(QObject* o) {
    if (qobject_cast<FormBase*>(o) || qobject_cast<QMdiSubWindow*>(o)) return true;
    auto* w = qobject_cast<QWidget*>(o);
    return w && w->isWindow();
}

void releaseHeldBack();
void scheduleRelease(int ms) { QTimer::singleShot(ms, qApp, [] { releaseHeldBack(); }); }

// Runs from the event loop: no handler of ours is on the stack then. A loop that
// Qt itself nests (a menu, a dialog) may still run code of the window, so the
// deletion waits for it to end too. Deleted here, not posted again: Qt drops a
// second deferred deletion of an object that still has events waiting.
void releaseHeldBack() {
    if (heldBack().isEmpty() || handlersRunning() > 0) return;   // the last handler's end schedules it again
    if (QThread::currentThread()->loopLevel() > 1) {
        scheduleRelease(100);
        return;
    }
    const QList<QPointer<QObject>> held = std::exchange(heldBack(), {});
    for (const QPointer<QObject>& o : held)
        delete o.data();   // a frame held with its window deletes the window; the pointer is null then
}

class DeletionGate : public QObject {
public:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::DeferredDelete || handlersRunning() == 0 || !isWindowObject(o)) return false;
        if (!heldBack().contains(o)) heldBack().append(o);
        return true;   // not deleted now; deleted once the handlers have ended
    }
};

void installDeletionGate() {
    static bool done = false;
    if (done || !qApp) return;
    done = true;
    qApp->installEventFilter(new DeletionGate);
    setOnHandlersEnded([] {
        if (!heldBack().isEmpty()) scheduleRelease(0);
    });
}
} // namespace

FormBase::FormBase(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_DeleteOnClose, false);
    static const bool factory = [] { QAccessible::installFactory(formAccessible); return true; }();
    (void)factory;
    installDeletionGate();
}
FormBase::~FormBase() { removeForm(this); }

void FormBase::runLoad() {
    if (loaded_) return;
    loaded_ = true;
    if (objectName().isEmpty()) setObjectName(systemName(this));
    guarded([this] { Form_Load(); });
}

void FormBase::Show() {
    if (unloading_) return;   // closed during its own load: it stays closed
    if (mdiChild_ && g_mdiHost) {
        g_mdiHost(this);
        return;
    }
    if (!isVisible()) {
        fitToScreen(this);
        // opened while a modal window runs, it could take no input behind it: it goes
        // above it as a modal window too (the caller is not held up)
        if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != this) setWindowModality(Qt::ApplicationModal);
    }
    show();
    raise();
    activateWindow();
}

void FormBase::ShowModal() {
    if (unloading_) return;
    setWindowModality(Qt::ApplicationModal);
    if (!isVisible()) fitToScreen(this);
    show();
    raise();
    activateWindow();
    if (!g_modalBlocking) return;
    // A real event loop: QCoreApplication::exit() ends it as it ends the main
    // loop, so quitting with a modal window open ends the program.
    QPointer<FormBase> self(this);
    QEventLoop loop;
    QEventLoop* outer = modalLoop_;
    modalLoop_ = &loop;
    connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
    if (isVisible()) loop.exec(QEventLoop::DialogExec);
    if (self) self->modalLoop_ = outer;
    checkWatched();
}

void FormBase::hideEvent(QHideEvent* e) {
    QWidget::hideEvent(e);
    if (modalLoop_ && !e->spontaneous()) modalLoop_->quit();
}

void FormBase::Unload() {
    if (unloading_) return;
    bool cancel = false;
    guarded([&] { Form_Unload(cancel); });
    if (cancel) return;
    unloading_ = true;
    removeForm(this);
    hide();
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        sub->hide();
        sub->deleteLater();
    } else {
        deleteLater();
    }
}

void FormBase::closeEvent(QCloseEvent* e) {
    if (unloading_) { e->accept(); return; }
    bool cancel = false;
    guarded([&] { Form_Unload(cancel); });
    if (cancel) { e->ignore(); return; }
    unloading_ = true;
    removeForm(this);
    e->accept();
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        sub->hide();   // closed by code (close()), the frame would stay on screen until deleted
        sub->deleteLater();
    } else {
        deleteLater();
    }
}

void FormBase::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    if (keepMax_) {
        QWidget* top = qobject_cast<QMdiSubWindow*>(parentWidget()) ? parentWidget() : this;
        if (!(top->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized))) top->setWindowState(top->windowState() | Qt::WindowMaximized);
    }
    guarded([this] { Form_Resize(); });
}

void FormBase::keepMaximized() { keepMax_ = true; }

void FormBase::writeStatus() { writeStatusText(windowTitle()); }

FormBase* findForm(std::type_index t) {
    auto it = registry().find(t);
    if (it == registry().end()) return nullptr;
    if (!it.value()) { registry().erase(it); return nullptr; }
    return it.value();
}
void addForm(std::type_index t, FormBase* f) { registry().insert(t, f); }
void removeForm(FormBase* f) {
    auto& r = registry();
    for (auto it = r.begin(); it != r.end();) {
        if (it.value() == f || !it.value()) it = r.erase(it);
        else ++it;
    }
}
QList<FormBase*> loadedForms() {
    QList<FormBase*> out;
    for (auto& p : registry())
        if (p) out << p.data();
    return out;
}
void unloadAllForms() {
    // Deleting a parent window (the main window) deletes its child windows too,
    // so each is looked at only while it still lives.
    QList<QPointer<FormBase>> forms;
    for (FormBase* f : loadedForms()) forms << f;
    registry().clear();
    for (const QPointer<FormBase>& p : forms) {
        FormBase* f = p.data();
        if (!f) continue;
        if (auto* sub = qobject_cast<QMdiSubWindow*>(f->parentWidget())) delete sub;
        else delete f;
    }
}

namespace {
QSize wantedSize(QWidget* w, QSize set) {
    QSize want = set.isValid() ? set : w->sizeHint();
    if (!want.isValid()) want = w->minimumSizeHint();
    return want.expandedTo(w->minimumSizeHint()).expandedTo(w->minimumSize()).boundedTo(w->maximumSize());
}
QRect placedWithin(QRect r, const QRect& room) {
    if (r.right() > room.right()) r.moveRight(room.right());
    if (r.bottom() > room.bottom()) r.moveBottom(room.bottom());
    if (r.left() < room.left()) r.moveLeft(room.left());
    if (r.top() < room.top()) r.moveTop(room.top());
    return r;
}
} // namespace

void fitMdiChild(QMdiSubWindow* sub, QSize set) {
    QWidget* w = sub->widget();
    if (!w) return;
    QMargins m = sub->contentsMargins();
    if (sub->layout()) m += sub->layout()->contentsMargins();
    const QSize frame(m.left() + m.right(), m.top() + m.bottom());
    QSize want = wantedSize(w, set) + frame;
    want = want.expandedTo(sub->minimumSizeHint());
    QRect room(QPoint(0, 0), want);
    QMdiArea* area = sub->mdiArea();
    if (area && area->isVisible()) {   // a hidden area has no size of its own yet
        room = QRect(QPoint(0, 0), area->viewport()->size());
        // Cut to the area, but not below what the window's layout needs.
        const QSize least = (w->minimumSizeHint().expandedTo(w->minimumSize()) + frame).expandedTo(sub->minimumSizeHint());
        want = want.boundedTo(room.size()).expandedTo(least);
    }
    sub->resize(want);
    sub->move(placedWithin(QRect(sub->pos(), want), room).topLeft());
}

void fitToScreen(QWidget* w) {
    QScreen* screen = w->screen();
    if (!screen) return;
    const QRect room = screen->availableGeometry();
    if (w->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) return;
    const QSize want = w->testAttribute(Qt::WA_Resized) ? w->size() : w->sizeHint();
    if (!want.isValid()) return;
    const QSize frame = w->frameGeometry().size() - w->geometry().size();
    const QSize least = w->minimumSizeHint().expandedTo(w->minimumSize());
    const QSize cut = want.boundedTo(room.size() - frame).expandedTo(least);
    if (cut != want) w->resize(cut);
    const QRect outer(w->frameGeometry().topLeft(), cut + frame);
    const QRect inside = placedWithin(outer, room);
    if (inside.topLeft() != outer.topLeft()) w->move(inside.topLeft());
}

void setMdiHost(std::function<void(QWidget*)> host) { g_mdiHost = std::move(host); }
void setStatusSink(std::function<void(const QString&)> sink) { g_statusSink = std::move(sink); }
void writeStatusText(const QString& caption) {
    if (g_statusSink) g_statusSink(QStringLiteral("当前运行状态: ") + caption + QStringLiteral("运行中...  "));
}
void setModalBlocking(bool on) { g_modalBlocking = on; }
bool modalBlocking() { return g_modalBlocking; }

void registerWindow(const QString& name, std::function<void()> open) {
    if (open) openers().insert(name, std::move(open));
    else openers().remove(name);   // no opener: the window counts as not built
}
std::function<void()> windowOpener(const QString& name) { return openers().value(name); }
bool windowBuilt(const QString& name) { return openers().contains(name); }
void registerFormClass(const QString& name, FormAccess access) {
    if (access) formClasses().insert(name, std::move(access));
    else formClasses().remove(name);
}
FormAccess formClass(const QString& name) { return formClasses().value(name); }
QStringList registeredWindows() {
    QStringList names = openers().keys();
    names.sort();
    return names;
}

} // namespace ui

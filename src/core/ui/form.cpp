#include "core/ui/form.h"
#include "core/ui/guard.h"
#include "core/ui/watch.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCloseEvent>
#include <QHideEvent>
#include <QEventLoop>
#include <QHash>
#include <QMdiSubWindow>
#include <QPointer>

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
} // namespace

FormBase::FormBase(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_DeleteOnClose, false);
    static const bool factory = [] { QAccessible::installFactory(formAccessible); return true; }();
    (void)factory;
}
FormBase::~FormBase() { removeForm(this); }

void FormBase::runLoad() {
    if (loaded_) return;
    loaded_ = true;
    if (objectName().isEmpty()) setObjectName(systemName(this));
    guarded([this] { Form_Load(); });
}

void FormBase::Show() {
    if (mdiChild_ && g_mdiHost) {
        g_mdiHost(this);
        return;
    }
    show();
    raise();
    activateWindow();
}

void FormBase::ShowModal() {
    setWindowModality(Qt::ApplicationModal);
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
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->deleteLater();
    else deleteLater();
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

void setMdiHost(std::function<void(QWidget*)> host) { g_mdiHost = std::move(host); }
void setStatusSink(std::function<void(const QString&)> sink) { g_statusSink = std::move(sink); }
void writeStatusText(const QString& caption) {
    if (g_statusSink) g_statusSink(QStringLiteral("当前运行状态: ") + caption + QStringLiteral("运行中...  "));
}
void setModalBlocking(bool on) { g_modalBlocking = on; }
bool modalBlocking() { return g_modalBlocking; }

void registerWindow(const QString& name, std::function<void()> open) { openers().insert(name, std::move(open)); }
std::function<void()> windowOpener(const QString& name) { return openers().value(name); }
bool windowBuilt(const QString& name) { return openers().contains(name); }
QStringList registeredWindows() {
    QStringList names = openers().keys();
    names.sort();
    return names;
}

} // namespace ui

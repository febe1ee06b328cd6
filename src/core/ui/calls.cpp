#include "core/ui/calls.h"
#include "core/ui/form.h"

#include <QLoggingCategory>
#include <QMetaMethod>
#include <QPointer>
#include <QWidget>
#include <vector>

namespace ui {

// An unresolved call is a fault of the caller: the test fixture fails on it.
Q_LOGGING_CATEGORY(callsLog, "ui.calls")

namespace {
FormBase* loadedWindow(const QString& window) {
    const FormAccess access = formClass(window);
    FormBase* f = access ? access(false) : nullptr;
    return f && !f->isUnloading() ? f : nullptr;
}

// Arguments converted to the member's parameter types; false when one does not fit.
bool convertArgs(const QMetaMethod& m, const QVariantList& args, std::vector<QVariant>& out) {
    out.clear();
    for (int i = 0; i < m.parameterCount(); ++i) {
        const QMetaType t = m.parameterMetaType(i);
        QVariant v = args[i];
        if (t.id() != QMetaType::QVariant && v.metaType() != t && !v.convert(t)) return false;
        out.push_back(std::move(v));
    }
    return true;
}

// The public Q_INVOKABLE member of the class named `member` that takes `args`
// (converted into `values`); an invalid method when there is none.
QMetaMethod findMember(const QMetaObject* mo, const QString& member, const QVariantList& args, std::vector<QVariant>& values) {
    const QByteArray name = member.toUtf8();
    for (int i = 0; i < mo->methodCount(); ++i) {
        const QMetaMethod m = mo->method(i);
        if (m.methodType() != QMetaMethod::Method || m.access() != QMetaMethod::Public) continue;
        if (m.name() != name || m.parameterCount() != args.size()) continue;
        if (convertArgs(m, args, values)) return m;
    }
    return {};
}

void warnUnresolved(const QString& window, const QString& member, const QVariantList& args) {
    qCWarning(callsLog).noquote() << QStringLiteral("callWindow(%1, %2) with %3 argument(s): no public Q_INVOKABLE member of that name takes them")
                                         .arg(window, member)
                                         .arg(args.size());
}
} // namespace

QVariant callWindow(const QString& window, const QString& member, const QVariantList& args, CallMode mode) {
    const FormAccess access = formClass(window);
    if (!access) {
        qCWarning(callsLog).noquote() << QStringLiteral("callWindow(%1, %2): no window of that name is registered").arg(window, member);
        return {};
    }
    QPointer<FormBase> f = access(mode == CallMode::LoadHidden);
    if (!f || f->isUnloading()) return {};   // not loaded, or its Form_Load unloaded it

    std::vector<QVariant> values;
    const QMetaMethod m = findMember(f->metaObject(), member, args, values);
    if (!m.isValid()) {
        warnUnresolved(window, member, args);
        return {};
    }
    std::vector<void*> argv(values.size() + 1, nullptr);
    for (size_t k = 0; k < values.size(); ++k)
        argv[k + 1] = m.parameterMetaType(int(k)).id() == QMetaType::QVariant ? static_cast<void*>(&values[k]) : values[k].data();
    QVariant result;
    const QMetaType rt = m.returnMetaType();
    if (rt.id() == QMetaType::QVariant) argv[0] = &result;
    else if (rt.isValid() && rt.id() != QMetaType::Void) {
        result = QVariant(rt);
        argv[0] = result.data();
    }
    // The object's own metacall, not QMetaMethod::invoke: an error thrown by the
    // member unwinds only through the window's own code to the caller's guard.
    QMetaObject::metacall(f.data(), QMetaObject::InvokeMetaMethod, m.methodIndex(), argv.data());
    return result;
}

QWidget* windowControl(const QString& window, const QString& control) {
    FormBase* f = loadedWindow(window);
    return f && !control.isEmpty() ? f->findChild<QWidget*>(control) : nullptr;
}

QWidget* windowControl(const QString& window, const QString& control, CallMode mode) {
    if (mode == CallMode::LoadHidden)
        if (const FormAccess access = formClass(window)) access(true);
    return windowControl(window, control);
}

bool showWindowModal(const QString& window) {
    const FormAccess access = formClass(window);
    if (!access) return false;
    FormBase* f = access(true);
    if (f && !f->isUnloading()) f->ShowModal();   // a load that refused has unloaded it
    return true;
}

bool anyLoaded(const QStringList& windows) {
    for (const QString& w : windows)
        if (loadedWindow(w)) return true;
    return false;
}

} // namespace ui

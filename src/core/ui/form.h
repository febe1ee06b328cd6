// The base of every window: one shared instance per class, created and loaded on
// first use (Form_Load runs then, under the error guard), shown as an MDI child
// of the main window or as a top-level window, unloaded with Form_Unload.
#pragma once
#include <QWidget>

class QMdiSubWindow;
#include <functional>
#include <typeindex>

class QEventLoop;

namespace ui {

class FormBase : public QWidget {
    Q_OBJECT
public:
    explicit FormBase(QWidget* parent = nullptr);
    ~FormBase() override;

    // Child windows of the main window live in its MDI area.
    bool mdiChild() const { return mdiChild_; }
    void setMdiChild(bool on) { mdiChild_ = on; }

    void Show();          // as an MDI child when it is one, else top-level
    void ShowModal();     // returns when the window is closed (not in tests)
    void Unload();        // Form_Unload, then the shared instance goes
    bool isLoaded() const { return loaded_; }
    // Closed or unloaded: the instance goes once control returns to the loop.
    bool isUnloading() const { return unloading_; }
    QString Caption() const { return windowTitle(); }

    // "当前运行状态: " + caption + "运行中...  " in the main window's status bar.
    void writeStatus();

    void runLoad();       // used by form<T>()

protected:
    virtual void Form_Load() {}
    virtual void Form_Unload(bool& cancel) { (void)cancel; }
    virtual void Form_Resize() {}
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    // Keeps the window maximized as many of the system's windows do.
    void keepMaximized();

private:
    bool mdiChild_ = false;
    bool loaded_ = false;
    bool unloading_ = false;
    bool keepMax_ = false;
    QEventLoop* modalLoop_ = nullptr;
};

// Registry of the shared instances.
FormBase* findForm(std::type_index t);
void addForm(std::type_index t, FormBase* f);
void removeForm(FormBase* f);
void unloadAllForms();            // every instance goes, without Form_Unload (tests, exit)
QList<FormBase*> loadedForms();

template <class T>
T& form() {
    if (auto* f = findForm(typeid(T))) return *static_cast<T*>(f);
    T* f = new T();
    addForm(typeid(T), f);
    f->runLoad();
    return *f;
}
template <class T>
bool formLoaded() { return findForm(typeid(T)) != nullptr; }

// The main window installs these; without them MDI children show top-level
// and status texts go nowhere.
void setMdiHost(std::function<void(QWidget*)> host);
void setStatusSink(std::function<void(const QString&)> sink);
void writeStatusText(const QString& caption);
// Tests make modal windows return at once.
void setModalBlocking(bool on);
bool modalBlocking();

// How a window is sized when it shows (see docs/ARCHITECTURE.md "How a window is
// sized"): at the size its constructor set, else its size hint, never below what
// its layout needs, and cut to the room there is; a window that still does not
// fit starts at the top left of that room (the main window's area scrolls).
// An MDI child's sub-window, given the size the window set before it was put
// into the sub-window (invalid: none).
void fitMdiChild(QMdiSubWindow* sub, QSize set);
// A top-level window, within the available geometry of its screen.
void fitToScreen(QWidget* w);

// Windows that commands can open, by the system's window name.
void registerWindow(const QString& name, std::function<void()> open);
std::function<void()> windowOpener(const QString& name);
bool windowBuilt(const QString& name);
QStringList registeredWindows();

// The shared instance of a window class by name, for calls between subsystems
// (core/ui/calls.h): with load false the loaded instance or nullptr, with load
// true loaded as first use does (Form_Load), not shown. No access: removed.
using FormAccess = std::function<FormBase*(bool load)>;
void registerFormClass(const QString& name, FormAccess access);
FormAccess formClass(const QString& name);
template <class T>
FormAccess formAccess() {
    return [](bool load) -> FormBase* { return load ? &form<T>() : findForm(typeid(T)); };
}

struct WindowRegistration {
    WindowRegistration(const char* name, std::function<void()> open, FormAccess access = {}) {
        registerWindow(QString::fromUtf8(name), std::move(open));
        if (access) registerFormClass(QString::fromUtf8(name), std::move(access));
    }
};

} // namespace ui

// Registers a window under its name, opened by showing its shared instance.
#define UI_REGISTER_FORM(Class)                                                                       \
    static ::ui::WindowRegistration ui_reg_##Class(#Class, [] { ::ui::form<Class>().Show(); }, ::ui::formAccess<Class>())
#define UI_REGISTER_MODAL_FORM(Class)                                                                 \
    static ::ui::WindowRegistration ui_reg_##Class(#Class, [] { ::ui::form<Class>().ShowModal(); }, ::ui::formAccess<Class>())

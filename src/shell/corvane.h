// The main window: the multiple-document parent that runs the session. Its
// menus, toolbar and button menus come from the command tables of
// corvane_menus.h; the status bar's second panel takes the run-state line that
// other windows write while it is loaded.
#pragma once
#include "core/attendance.h"
#include "core/ui/form.h"
#include "shell/corvane_menus.h"

#include <QHash>
#include <QTime>

class QAction;
class QLabel;
class QMainWindow;
class QMdiArea;
class QMenu;
class QStatusBar;
class QToolBar;
class QToolButton;

class corvane : public ui::FormBase {
    Q_OBJECT
public:
    corvane();
    ~corvane() override;

    // The registry's opener: shows the main window only when its load ran whole;
    // after a failed load (its error shown) the session goes back to the sign-in.
    static void open();

    QMainWindow* MainArea;
    QMdiArea* MdiArea;
    QToolBar* Toolbar1;
    QStatusBar* StatusBar1;
    QLabel* Panel[7];              // status panels 1..7 at Panel[0..6]; objectName "Panel1".."Panel7"

    QString panelText(int panel) const;   // 1-based
    QAction* menuAction(const QString& name) const { return actions_.value(name); }
    QToolButton* toolButton(int index) const { return buttons_.value(index); }
    QAction* toolMenuAction(const QString& key) const { return toolActions_.value(key); }

    // A child window into the MDI area (the host every MDI child goes through).
    void addChild(QWidget* w);

    // The toolbar's two handlers: by button index and by button-menu key.
    void Toolbar1_ButtonClick(int index);
    void Toolbar1_ButtonMenuClick(const QString& key);
    // A menu item by its control name, as its Click.
    void MenuClick(const QString& name);

    // The main window's own commands.
    void c_Click();          // 重新登录
    void cfck_Click();       // 只退出本程序
    void exit_Click();       // 退出
    void mnuViewToolbar_Click();
    void mnuViewStatusBar_Click();
    void j3_Click();         // 记事本
    void menu73_Click();     // 家族文化: line up the minimised child windows
    void h_Click();          // 帮肋信息

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;

private:
    void loadSession();
    void abandonSession();
    void buildMenus();
    void buildToolbar();
    void runWindow(const char* name);
    void runItem(const shell::MenuItemDef& item);
    void runToolCommand(shell::Way way, const char* target, const QString& key);
    void runProgramItem(const QString& key);
    void openBrowserAddress(const QString& address, const char* browser);
    // Applies the open-task gate: on refusal its message and the task window.
    bool refusedByTasks(core::attendance::TaskGate gate);
    void markOffline();
    void writeLoginRow(const QString& dotype);
    void autoClockOut();
    void detachSession();
    void unloadSelf();

    QHash<QString, QAction*> actions_;
    QHash<int, QToolButton*> buttons_;
    QHash<QString, QAction*> toolActions_;
    bool unloadAllowed_ = false;
    bool attached_ = false;
    bool loadFailed_ = false;
};

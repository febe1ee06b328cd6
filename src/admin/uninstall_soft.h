// The installed-program list (caption "软件卸载"): the desktop's application
// entries, their publisher and version, and their uninstall command.
#pragma once
#include "core/ui/form.h"
#include "platform/apps/apps.h"

#include <QAction>
#include <QLabel>
#include <QStatusBar>
#include <QToolBar>
#include <QTreeWidget>
#include <memory>

// The information window of "信息".
class softinfo : public ui::FormBase {
    Q_OBJECT
public:
    softinfo();
    QLabel *lblprogname, *lblpub, *lblprogver;
};

class uninstall_soft : public ui::FormBase {
    Q_OBJECT
public:
    uninstall_soft();
    ~uninstall_soft() override;
    QToolBar* Toolbar1;
    QTreeWidget* lstview;
    QStatusBar* StatusBar1;
    QLabel* statusPanel1;

    // The toolbar button of a key ("REMOVE", "INFO", "ABOUT", "EXIT").
    QAction* button(const QString& key) const;
    void Toolbar1_ButtonClick(QAction* button);

protected:
    void Form_Load() override;
    void showEvent(QShowEvent* e) override;

private:
    bool placed_ = false;
    std::unique_ptr<apps::Catalogue> catalogue_;
    void remove();
    void info();
};

// A stand-in for a window of another subsystem that callers show with
// ui::ShowTopmost: registered under `name`, opened maximised somewhere else, so a
// test sees whether it ended up normal, on top and at the top-left corner.
#pragma once
#include "core/ui/form.h"

#include <QPointer>
#include <QWidget>
#include <memory>

struct TopmostStandIn {
    explicit TopmostStandIn(const QString& name) : name_(name), saved_(ui::windowOpener(name)) {
        ui::registerWindow(name, [this] {
            ++opens;
            if (!window) {
                window = new QWidget;
                window->setObjectName(name_);
                window->setAttribute(Qt::WA_DeleteOnClose);
                window->resize(320, 240);
                window->move(200, 150);
            }
            window->showMaximized();
        });
    }
    ~TopmostStandIn() {
        ui::registerWindow(name_, saved_);
        delete window.data();
    }
    // Shown, in the normal state, on top, at (0, 0), with the size it had.
    bool shownTopmost() const {
        return window && window->isVisible() && !(window->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized)) &&
               (window->windowFlags() & Qt::WindowStaysOnTopHint) && window->pos() == QPoint(0, 0) && window->size() == QSize(320, 240);
    }
    int opens = 0;
    QPointer<QWidget> window;

private:
    QString name_;
    std::function<void()> saved_;
};

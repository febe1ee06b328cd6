#pragma once
// Control factories: every window builds its controls through these, so a control's
// objectName always equals the name the window's member and the tests use.

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QStyle>
#include <QTreeWidget>
#include <utility>

#include "core/ui/treewidget.h"

namespace ui {

// new T(args..., parent) named `name`: works for any widget or QObject (timers, frames,
// text boxes) whose constructor takes its parent last.
template <class T, class Parent, class... Args>
T* make(Parent* parent, const QString& name, Args&&... args) {
    auto* w = new T(std::forward<Args>(args)..., parent);
    w->setObjectName(name);
    return w;
}

inline QPushButton* button(QWidget* parent, const QString& name, const QString& text = QString()) {
    return make<QPushButton>(parent, name, text);
}
inline QLabel* label(QWidget* parent, const QString& name, const QString& text = QString()) {
    return make<QLabel>(parent, name, text);
}
inline QLineEdit* lineEdit(QWidget* parent, const QString& name, const QString& text = QString()) {
    return make<QLineEdit>(parent, name, text);
}
// a line edit that shows its text masked
inline QLineEdit* passwordEdit(QWidget* parent, const QString& name, const QString& text = QString()) {
    auto* e = lineEdit(parent, name, text);
    e->setEchoMode(QLineEdit::Password);
    return e;
}
inline QCheckBox* check(QWidget* parent, const QString& name, const QString& text = QString()) {
    return make<QCheckBox>(parent, name, text);
}
// a drop-down list; `items` fill it, the first one shows
inline QComboBox* combo(QWidget* parent, const QString& name, const QStringList& items = {}) {
    auto* c = make<QComboBox>(parent, name);
    c->addItems(items);
    return c;
}
// a combo box the user may also type into
inline QComboBox* editableCombo(QWidget* parent, const QString& name, const QStringList& items = {}) {
    auto* c = make<QComboBox>(parent, name);
    c->setEditable(true);
    c->addItems(items);
    return c;
}
// a date box with a calendar pop-up, showing today as yyyy-MM-dd
inline QDateEdit* dateEdit(QWidget* parent, const QString& name) {
    auto* d = make<QDateEdit>(parent, name, QDate::currentDate());
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    return d;
}
// a QTreeWidget used as a flat multi-column list (rows, no branches); columns are set
// later with setupReportList (core/ui/pagedlist.h) or setHeaderLabels. Lists and
// trees are ui::TreeWidget: their clicks, double clicks and chosen line behave as
// the windows expect (core/ui/treewidget.h)
inline QTreeWidget* reportList(QWidget* parent, const QString& name) {
    auto* l = make<TreeWidget>(parent, name);
    l->setRootIsDecorated(false);
    return l;
}
// a QTreeWidget shown as a tree without a header row
inline QTreeWidget* treeView(QWidget* parent, const QString& name) {
    auto* t = make<TreeWidget>(parent, name);
    t->setHeaderHidden(true);
    return t;
}

// the bar beside a pane that shows or hides it: the full height of the pane,
// wide enough to see and hit, with an arrow that points where a click moves
// the pane's edge (setPaneToggle keeps it true)
inline void setPaneToggle(QPushButton* b, Qt::ArrowType towards) {
    b->setIcon(b->style()->standardIcon(towards == Qt::LeftArrow ? QStyle::SP_ArrowLeft : QStyle::SP_ArrowRight));
}
inline QPushButton* paneToggle(QWidget* parent, const QString& name, Qt::ArrowType towards) {
    auto* b = button(parent, name);
    b->setFixedWidth(18);
    b->setIconSize(QSize(12, 12));
    b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    b->setMinimumHeight(60);
    b->setToolTip(QStringLiteral("显示/隐藏"));
    setPaneToggle(b, towards);
    return b;
}

} // namespace ui

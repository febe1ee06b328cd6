// The module record list: a tree of modules and, for the module chosen, the
// general records of the kind its page address names. Other windows refresh it
// by name (tree2, addXX) and read its ticked rows and its search box, so its
// members and control names are an interface. It carries the order console's
// layout; only the tree and the list act here.
#pragma once
#include "core/ui/form.h"
#include "orders/console/console_layout.h"

#include <QLabel>
#include <QVariant>

namespace records {
// The record kind of a module's page address: every "w.asp?wt=" removed.
QString moduleKind(const QString& url);
// The module id of an addXX argument: its text with every "m" removed.
QString moduleIdOf(const QVariant& key);
}

class cg_wg : public ui::FormBase, public console::ConsoleLayout {
    Q_OBJECT
public:
    cg_wg();

    // the console's controls come with ConsoleLayout: only the tree and the
    // list act here
    QLabel *checkendlist, *spid, *tjs;

    Q_INVOKABLE void tree2();
    // "m12" or 12: lists module 12's records; the number of rows listed
    Q_INVOKABLE int addXX(const QVariant& key);
    Q_INVOKABLE QVariant donull(const QVariant& v) const;

    void TreeView1_Click();
    void ListView1_Click();
    void ListView1_DblClick();

protected:
    void Form_Load() override;
    // a click into a list without rows reaches no row handler: it is told here
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// The settlement desk: the store orders of the user's account set and project by
// settlement state (a tree with counts), a search by field and kind, and the
// toolbar that opens the store-order windows. A double click settles one order
// (js_do), which then refreshes the desk through addXX and tree2.
#pragma once
#include "core/ui/form.h"
#include "store_orders/settlement/settlement_rules.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

class QMenu;

namespace settlement {

class cg_js : public ui::FormBase {
    Q_OBJECT
public:
    cg_js();

    QToolBar* Toolbar1;
    QToolButton *Button2, *Button4, *Button6, *Button8, *Button10, *Button12, *Button14;
    QMenu* ButtonMenu4;
    QGroupBox *Frame11, *Frame8;
    QTreeWidget *TreeView1, *ListView1;
    QPushButton *Image1, *Command1;
    QLabel *Picture1, *tjs;
    QComboBox *pty, *searchlb;
    QLineEdit* search;

    // refills the list from the current list query; the row count
    Q_INVOKABLE int addXX();
    // rebuilds the state tree with fresh counts
    Q_INVOKABLE void tree2();

    void Command1_Click();
    void TreeView1_NodeClick();
    void ListView1_DblClick();
    void Toolbar1_ButtonClick(int position);
    void Toolbar1_ButtonMenuClick(const QString& key);
    void Image1_Click();

    // the id_key of the selected row; empty without one
    QString selectedKey() const;

protected:
    void Form_Load() override;

private:
    Scope scope() const;
    Statement current_;
    int paneFlag_ = 0;
};

} // namespace settlement

// The module record list: a tree of modules and, for the module chosen, the
// general records of the kind its page address names. Other windows refresh it
// by name (tree2, addXX) and read its ticked rows and its search box, so its
// members and control names are an interface. It carries the order console's
// layout; only the tree and the list act here.
#pragma once
#include "core/ui/form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QTreeWidget>
#include <QVariant>

namespace records {
// The record kind of a module's page address: every "w.asp?wt=" removed.
QString moduleKind(const QString& url);
// The module id of an addXX argument: its text with every "m" removed.
QString moduleIdOf(const QVariant& key);
}

class cg_wg : public ui::FormBase {
    Q_OBJECT
public:
    cg_wg();

    // navigation
    QGroupBox* Frame11;
    QCheckBox* Check2;
    QTreeWidget* TreeView1;
    QPushButton* Image1;
    // the console's toolbar, tool boxes, query area and operations: present, inert
    QToolBar* Toolbar1;
    QWidget* Picture1;
    QLineEdit *hhh, *Text3, *Text4;
    QPushButton *Command11, *Command12, *Command13;
    QComboBox *Combo3, *Combo4, *Combo5;
    QGroupBox* Frame8;
    QLineEdit* search;
    QComboBox* searchlb;
    QLineEdit* Text2;
    QDateEdit *da1, *da2;
    QPushButton *mycss, *Command5, *Command6, *Command7, *Command8;
    QComboBox* Combo1;
    QTreeWidget* ListView1;
    QGroupBox* Frame1;
    QCheckBox* Check1;
    QComboBox* Combo2;
    QLineEdit* Text1;
    QPushButton *Command1, *Command4, *Command10, *Command2, *Command3, *Command9;
    QLabel *checkendlist, *spid, *id_key, *tjs;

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

// The multi-query desk over the store orders: it lists the orders of a kind,
// period and category in the sales list window (cg_wg, reached by name) and runs
// its batch actions on the orders ticked there or on its own criteria.
#pragma once
#include "core/ui/form.h"
#include "store_orders/sales_desk/desk_ops.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>

class QTreeWidget;

namespace sales_desk {

class cx2 : public ui::FormBase {
    Q_OBJECT
public:
    cx2();

    QDateEdit *da1, *da2;
    QComboBox *dx, *dx1, *dx2;
    QPushButton* Command38;
    QLabel *Label1, *Label2;
    QGroupBox *Frame13, *Frame1;
    QComboBox *Text3, *hbid, *hbhy, *hbcgy;
    QLineEdit *Text1, *Text2;
    QPushButton* Command11;
    QCheckBox* isadd;
    QPushButton *Command10, *Command9, *Command7, *Command6, *Command4, *Command8, *Command5, *wrpl;
    QPushButton *Command3, *Command2, *Command1, *hbfk, *hbcg;
    QRadioButton *hbf1, *hbf2;

    void Command38_Click();
    void Command4_Click();
    void Command6_Click();
    void Command7_Click();
    void Command9_Click();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void hbcg_Click();
    void Command11_Click();
    void Command10_Click();
    void Command5_Click();
    void wrpl_Click();
    void Command8_Click();

protected:
    void Form_Load() override;

private:
    // the keys of the ticked lines of the sales list, in line order
    QStringList checkedKeys() const;
    // runs the query into the sales list; false when the kind is refused
    bool runQuery(const Statement& st);
    // after an action: the desk's last query again, then the list window's tree
    void refreshList();
    // The outcome: how many orders changed and, for the `ticked` checked orders,
    // those that no longer exist (said as the order console says them).
    void report(const QString& success, int changed, const QStringList& gone = {}, qsizetype ticked = 0, const QStringList& skipped = {});
    MergeInput mergeInput();
    void mark(const QString& column, const QVariant& value, const QString& note, const QString& success);

    std::optional<Statement> lastQuery_;
    QSet<QString> listed_;   // keys the desk's last query listed
    int listedCount_ = 0;
    bool pageBusy_ = false;
};

} // namespace sales_desk

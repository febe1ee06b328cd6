// The company ledger window "财务系统": the ledger tree, the statistics labels and
// the list of the chosen node, the toolbar that grows the tree, and the
// drill-down into the settlement list and the category statistics.
#pragma once
#include "core/ui/form.h"
#include "ledger/ledger_common.h"

#include <QHash>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QToolBar;
class QToolButton;
class QTreeWidget;

namespace ledger {

// The category list of one month and code (category nodes, newest first, each
// with its entries' total), read through ServerConn; the row whose id is
// `selectId` becomes the selected one. `timeTwips` is the width of "时间"; 0 keeps the headings the list has.
void fillCategoryList(QTreeWidget* list, int monthId, int code, int selectId, int timeTwips);

class cg_wg_cw : public ui::FormBase {
    Q_OBJECT
public:
    cg_wg_cw();
    QToolBar* Toolbar1;
    QGroupBox* Frame11;
    QTreeWidget* TreeView1;
    QCheckBox* Check1;
    QPushButton* Image1;
    QLabel* Picture1;
    QGroupBox* Frame8;
    QLabel *Label1, *Label2, *Label3;
    QTreeWidget* ListView1;

    Q_INVOKABLE void tree2();
    Q_INVOKABLE void strs();

    void Toolbar1_ButtonClick(int index);
    void Toolbar1_ButtonMenuClick(const QString& key);
    void TreeView1_Click();
    void ListView1_DblClick();

protected:
    void Form_Load() override;

private:
    OwnerMode owner_ = OwnerMode::AccountSet;
    int navState_ = 0;
    QHash<int, QToolButton*> buttons_;
    void Check1_Click();
    void Image1_Click();
    ado::Bound filter() const { return ownerFilter(owner_); }
    void newRoot();
    void addYearOrMonth();
    void addCategoryNode();
    void grandTotals();
    void yearList(int rootId);
    // The month list of a year (byYear) or of one month.
    void monthList(int id, bool byYear);
    void expandKey(const QString& key);
};

} // namespace ledger

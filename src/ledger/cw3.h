// "入账操作": posts one waiting actual expense into a cost or loss category node
// of this year's ledger. It keeps the id of the expense it opened on, so a
// posting never reaches another row of the waiting list.
#pragma once
#include "core/ui/form.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTreeWidget;

namespace ledger {

class cw3 : public ui::FormBase {
    Q_OBJECT
public:
    cw3();
    QGroupBox* Frame11;
    QTreeWidget* TreeView1;
    QGroupBox* Frame1;
    QLabel* Label1;
    QComboBox* Combo1;
    QLabel *Label2, *Label3, *Label4, *Label5, *Label6, *Label7, *Label8;
    QPushButton* Command1;

    Q_INVOKABLE void tree2();
    void TreeView1_Click();
    void Command1_Click();
    int expenseId() const { return expenseId_; }
    int chosenCredit() const { return credit_; }

protected:
    void Form_Load() override;

private:
    int expenseId_ = 0;
    int credit_ = 0;
    QString state() const;
    QString titleOf(int id) const;
    QString postingPath(int nodeId, int credit) const;
};

} // namespace ledger

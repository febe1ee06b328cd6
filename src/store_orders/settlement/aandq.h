// Questions raised with suppliers and the answers that come back: heads per
// supplier and day in two date trees with their open-entry counts, and the
// entries of the clicked head, which are added and marked done.
#pragma once
#include "core/ui/form.h"
#include "platform/ado/datagrid.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace settlement {

class aandq : public ui::FormBase {
    Q_OBJECT
public:
    aandq();

    QComboBox *myq, *hbhy;
    QPushButton *Command1, *Command2, *Command3, *Command4;
    QGroupBox *Frame1, *Frame2;
    QTreeWidget* TreeView1;
    QPlainTextEdit* Text1;
    ado::DataControl* Adodc1;
    ado::DataGrid* DataGrid1;
    QLabel* id_key;

    // clears the tree and builds the questions' and the answers' trees
    Q_INVOKABLE void tree();

    void TreeView1_Click();
    void Adodc1_MoveComplete();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();

protected:
    void Form_Load() override;

private:
    void expandToday();
    QString headKey() const;   // empty until a head is clicked
};

} // namespace settlement

// One customer of the customer list: the orders under the customer's nickname
// (the first 27), the call state written into the customer's mark, and the
// customer's follow-up notes.
#pragma once
#include "core/ui/form.h"
#include "platform/ado/datagrid.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

class kehuglshow : public ui::FormBase {
    Q_OBJECT
public:
    kehuglshow();
    QTabWidget* SSTab1;
    QTreeWidget* ListView1;
    QComboBox* Combo1;
    QPushButton* Command1;
    ado::DataControl* Adodc1;
    ado::DataGrid* DataGrid1;
    QLineEdit* Text1;
    QPushButton* Command2;

    QString customerId;   // taken from the customer list when the window opens

    // fills the order list; the number of the customer's orders (all of them)
    Q_INVOKABLE int addXX();
    void Command1_Click();   // call state
    void Command2_Click();   // note
    void ListView1_DblClick();

protected:
    void Form_Load() override;
};

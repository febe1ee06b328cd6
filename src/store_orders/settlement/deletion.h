// Deleting store orders for good: `del` finds orders of the account set by one of
// eight fields and deletes the selected order with its lines; `mydel` lists the
// user's own harvested sales orders and deletes the selected one with its lines.
#pragma once
#include "core/ui/form.h"
#include "platform/ado/datagrid.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>

namespace settlement {

// Deletes the row `key` of the user's scope and, when it is an order head, its
// lines, in one transaction; the number of rows deleted.
int deleteOrder(const QString& key);

class del : public ui::FormBase {
    Q_OBJECT
public:
    del();

    QComboBox* cx12;
    QLineEdit* cx11;
    QPushButton *Command1, *Image1;
    QGroupBox* Frame1;
    ado::DataControl* Adodc1;
    ado::DataGrid* DataGrid1;
    QProgressBar* ProgressBar1;
    QLabel *Label1, *Panel1;
    QStatusBar* StatusBar1;

    void Command1_Click();
    void Image1_Click();
    void dockbar();

protected:
    void Form_Load() override;

private:
    void setSource(const ado::Bound& where, const QString& order);
    void showColumns();
    bool docked_ = false;
};

class mydel : public ui::FormBase {
    Q_OBJECT
public:
    mydel();

    QPushButton* Command1;
    ado::DataControl* Adodc1;
    ado::DataGrid* DataGrid1;

    void Command1_Click();

protected:
    void Form_Load() override;
};

} // namespace settlement

// The column editor "数据管理": trims, fills Nulls, sets one value or converts one
// column of a table in bulk, and runs a typed statement (administrators), on the
// cloud or the server database. Each operation is one transaction.
#pragma once
#include "core/ui/form.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace ado {
class Connection;
}

namespace sync_tools {

class mydata : public ui::FormBase {
    Q_OBJECT
public:
    mydata();
    QString netconnstr;
    QGroupBox *Frame1, *Frame2, *Frame3, *Frame4, *Frame5;
    QComboBox *mssql2, *myl, *ll, *l2;
    QLineEdit *Text1, *Text2, *Text3, *Text4, *Text5, *Text6, *Text7, *Text8, *Text9, *Text10, *Text11, *Text12, *Text13;
    QPushButton *Command1, *Command2, *Command3, *Command4, *Command5;
    QProgressBar* ProgressBar1;

protected:
    void Form_Load() override;

private:
    void mssql2_Click();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    ado::Connection& conn();
    void tick();
};

} // namespace sync_tools

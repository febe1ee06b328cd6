// "员工财务查询": pay records listed and summed by category or open debt, and
// three company-wide lists. yggz2 is the signed-in user's (add panel only for a
// networked administrator); yggz1 is the staff member picked in usergl's list,
// with a debt state, delete and settle.
#pragma once
#include "core/ui/form.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
namespace ado {
class DataControl;
class DataGrid;
}

namespace plans {

class PayWindow : public ui::FormBase {
    Q_OBJECT
public:
    explicit PayWindow(bool member);
    QGroupBox* fr;
    QLineEdit *Text1, *gz;
    QComboBox *lj, *State;
    QPlainTextEdit* sm;
    QPushButton* Command1;
    QPushButton *Command2, *Command3, *Command4, *Command5, *Command6, *Command7, *Command8;
    QPushButton *Deposit, *Virtual, *InKind;   // 公司存款, 虚拟支出, 实物支出
    QPushButton *Command10, *Command9;          // yggz1: 删除, 欠款已清
    ado::DataControl* Adodc1;
    ado::DataGrid* DataGrid1;

    void Command1_Click();   // 增加 / ok
    void Delete_Click();
    void Settle_Click();
    // The records of one filter: a category of the window's user ("" any),
    // open debts, or a company-wide category.
    void showList(const QString& condition, const QVariantList& params);

protected:
    void Form_Load() override;

private:
    void reload();
    void showSum();
    bool member_;
    QString condition_;
    QVariantList params_;
    QString memberName_;
};

class yggz2 : public PayWindow {
    Q_OBJECT
public:
    yggz2() : PayWindow(false) {}
};

class yggz1 : public PayWindow {
    Q_OBJECT
public:
    yggz1() : PayWindow(true) {}
};

} // namespace plans

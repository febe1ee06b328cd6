// The daily bookkeeping: mrjiz keeps one sales record a server day for each
// bookkeeping category (the children of Class row 1232) and lists a category's
// records of the month with their day totals; mr0 shows a record's money lines
// and adds lines. Both run on the private cloud connection, one per action.
#pragma once
#include "category_ledgers/ledger_frame.h"

class QComboBox;
class QLineEdit;
class QPushButton;
namespace ado { class DataControl; class DataGrid; }

namespace category_ledgers {

inline constexpr int kDailyRoot = 1232;

class mrjiz : public LedgerFrame {
    Q_OBJECT
public:
    mrjiz();
    Q_INVOKABLE void tree2() override;
    // Today's record of the category (made when it has none) and the month's list.
    Q_INVOKABLE int addXX(const QString& key);
    void TreeView1_NodeClick();

protected:
    void Form_Load() override;

private:
    void listMonth(ado::Connection& conn, const QString& name);
};

class mr0 : public ui::FormBase {
    Q_OBJECT
public:
    mr0();
    QLineEdit* Text2;
    QComboBox* Combo1;
    QLineEdit* Text1;
    QPushButton* Command1;
    ado::DataControl* Adodc1;
    ado::DataGrid* DataGrid1;
    void Command1_Click();

protected:
    void Form_Load() override;

private:
    void showTotal(ado::Connection& conn, int recordId);
};

} // namespace category_ledgers

// The entry ledgers: ledger entries (a name, a category text, a due date and a
// state) of one kind of Performance row in the cloud database, listed by a
// category tree with the sums of the money lines under each entry, taken new
// from the query frame, and opened in the movement window zb2. Three windows
// share it: the task ledger rw2024, the planning ledger gh and the public income
// ledger cg_wg_jh2. Every action runs on the private cloud connection, opened
// for the action and closed at its end.
#pragma once
#include "category_ledgers/ledger_frame.h"

namespace ado { class Connection; }

namespace category_ledgers {

struct EntryLedgerSetup {
    QString caption, kind, buttonText, categoryText;
    QStringList categories;                  // fixed choices of searchlb
    int root = 0;
    bool twoLevelTree = true;                // tops under root, their subs by RootID (pick list too)
    bool incomeExpense = false;              // 收入/支出/可用余额 rather than 总资金/可用余额 over days
    bool exactCategory = false;              // lj equals the category, not contains it
    bool stateInName = false;                // category list: name + "-" + state, remark under 备注
    bool buttonAddsOpenEntry = true;         // Command1 stores "未完成" and lists the open entries
};

class EntryLedger : public LedgerFrame {
    Q_OBJECT
public:
    Q_INVOKABLE void tree2() override;
    // Mode 0: key is a node key "m" + Classid; any other mode: the category text.
    Q_INVOKABLE int addXX(const QString& key, int mode);
    Q_INVOKABLE int addXX2();
    void Command1_Click();
    void search_KeyPress();   // Enter in the name box
    void TreeView1_NodeClick();
    void Toolbar1_ButtonClick(int index) override;
    const EntryLedgerSetup& setup() const { return setup_; }

protected:
    explicit EntryLedger(EntryLedgerSetup setup);
    void Form_Load() override;

private:
    EntryLedgerSetup setup_;
    void fill(ado::Connection& conn, const QString& where, const QVariantList& params, const QString& order, bool categoryList);
    void addEntry(bool openState);
};

class rw2024 : public EntryLedger {
    Q_OBJECT
public:
    rw2024();
};
class gh : public EntryLedger {
    Q_OBJECT
public:
    gh();
};
class cg_wg_jh2 : public EntryLedger {
    Q_OBJECT
public:
    cg_wg_jh2();
};

} // namespace category_ledgers

// The category navigator: a two-level category tree under a fixed root of Class
// (server database), the records filed under a sub-category by its name (lj),
// and a double click that hands a record's id to the stock-bill confirmation
// cg_show. One design, five windows: the private income ledger cg_wg_jh and
// the four expenditure ledgers of the finance menu.
#pragma once
#include "category_ledgers/ledger_frame.h"

namespace category_ledgers {

class CategoryNavigator : public LedgerFrame {
    Q_OBJECT
public:
    int root() const { return root_; }
    Q_INVOKABLE void tree2() override;
    // Lists the records of the sub-category whose node key is given.
    Q_INVOKABLE int addXX(const QString& key);
    void TreeView1_NodeClick();

protected:
    CategoryNavigator(const QString& caption, int root);
    void Form_Load() override;

private:
    int root_;
};

class cg_wg_jh : public CategoryNavigator {
    Q_OBJECT
public:
    cg_wg_jh();
};
class zsxt : public CategoryNavigator {
    Q_OBJECT
public:
    zsxt();
};
class jkxt : public CategoryNavigator {
    Q_OBJECT
public:
    jkxt();
};
class tgxt : public CategoryNavigator {
    Q_OBJECT
public:
    tgxt();
};
class shxt : public CategoryNavigator {
    Q_OBJECT
public:
    shxt();
};

} // namespace category_ledgers

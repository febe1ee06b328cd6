// The account notebook `cwgl` ("银行账号管理"): the plain notebook of the kind
// "网络存储-账号" whose entries are also the categories of an item register. Item
// rows are Performance rows of the kind "物品存放" in the server database, in stock
// ("入库") or issued ("出库"); an issued part links to its stock row by Credit.
#pragma once
#include "notebooks/trees/plain_notebooks.h"

#include "core/amount.h"
#include "platform/ado/ado.h"

class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace browser {
class WebView;
}
namespace ui {
class PagedList;
}

namespace notebooks {

// One page (18 rows) of an item-list query into a list of the register's columns
// (the issued list has "原因" more); an empty result is page 0 of 0. Returns the
// number of rows the query selects.
int fillItemPage(ui::PagedList& list, const ado::Bound& query, bool issued);

class cwgl : public GridNotebook {
    Q_OBJECT
public:
    cwgl();
    QPushButton *Command16, *Command17;   // 打印, 打印此内容 (page 内容)
    // page 物品入库
    QTreeWidget* ListView1;
    QPushButton *Command5, *Command6, *Command7, *Command8, *Command4, *Command81;
    QLineEdit* Text2;
    QGroupBox* Frame3;
    QLineEdit *Text3, *Text4;
    QPushButton *Command2, *Command3;
    // page 物品出库
    QTreeWidget* ListView2;
    QPushButton *Command13, *Command12, *Command11, *Command10, *Command9, *Command1;
    QLineEdit* Text5;
    QGroupBox* Frame4;
    QLineEdit *Text6, *Text7;
    QPushButton *Command14, *Command15;
    browser::WebView* WebBrowser1;

    Q_INVOKABLE void notetree() { tree_.rebuild(); }
    // Refill the stock and the issued list from their stored queries (18 rows a
    // page); each returns the number of rows its query selects.
    Q_INVOKABLE int addXX();
    Q_INVOKABLE int addXX2();

    void TreeView1_Click() override;
    void ListView1_Click();
    void ListView2_Click();
    void Command2_Click();    // 增加入库
    void Command3_Click();    // 出库
    void Command14_Click();   // 归还入库
    void Command15_Click();   // 删除
    void Command4_Click();    // 搜索 (stock)
    void Command9_Click();    // 搜索 (issued)
    void Command81_Click();   // 打印 (stock)
    void Command1_Click();    // 打印 (issued)

protected:
    void Form_Load() override;

private:
    int nodeFlag_ = 0;
    int chosenNode_ = 0;
    ado::Bound stockQuery_, issuedQuery_;   // kept with their values: paging re-reads them
    ui::PagedList* stock_;
    ui::PagedList* issued_;

    void enableStockSide(bool on);
    int refill(ui::PagedList* list, const ado::Bound& query, QGroupBox* frame, const QString& name, bool issued);
    QString nodeTitle(int id) const;
    // The one row the movement acts on (checked and selected), or 0 after its message.
    int pickedRow(QTreeWidget* list);
    // The typed quantity: above 0 and at most the row's; nullopt after a message.
    std::optional<core::Amount> quantity(QLineEdit* box, core::Amount rowQuantity);
    // The category node selected in the tree, 0 when none.
    int selectedCategory() const;
    // A copy of row `from` (every column but id) with some columns replaced.
    void copyRow(int from, const std::vector<std::pair<QString, QVariant>>& replaced);
};

} // namespace notebooks

// The price formula list: the user's formulas (or the futures position entries)
// 27 to a page, item columns shown by check boxes, futures entries recorded,
// checked rows deleted, a double click opens the formula editor.
#pragma once
#include "core/ui/form.h"
#include "platform/ado/ado.h"

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace ui { class PagedList; }

namespace pricing {

class jgjs : public ui::FormBase {
    Q_OBJECT
public:
    jgjs();

    QGroupBox* Frame1;          // 操作区; its caption shows the paging footer
    QComboBox* Combo1;          // categories of futures entries
    QPushButton *Command1, *Command4, *Command2, *Command3;   // 开仓, 刷新, 增加公式, 删除公式
    QPushButton *Command5, *Command6, *Command7, *Command8;   // 首页, 上一页, 下一页, 末页
    std::array<QCheckBox*, 16> Check{};                        // Check1 .. Check16
    QTreeWidget* ListView1;

    // Fills one page of the list from a select on Performance; returns the row count.
    int addXX(const ado::Bound& statement);
    // Builds the columns, the item columns by their check boxes.
    Q_INVOKABLE void ls();
    // Fills the list again with the kind of rows the user chose to see.
    Q_INVOKABLE void reloadShown();

    ado::Bound listStatement() const { return statement_; }
    ado::Bound formulaStatement() const;
    ado::Bound futuresStatement() const;
    int currentPage() const;
    int pageCount() const;

protected:
    void Form_Load() override;

private:
    void Command1_Click();
    void Command3_Click();
    void Command4_Click();
    void ListView1_DblClick();

    ui::PagedList* paged_;
    ado::Bound statement_;
};

} // namespace pricing

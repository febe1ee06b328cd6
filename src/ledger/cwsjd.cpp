/*
 * Shows the expense rows of the current account set whose pbank is still "审批中" and opens cw3 to
 * post one of them. Form_Load binds the query to the grid through Adodc1, and refreshList runs it
 * again. The row id travels in a hidden grid column, from which currentExpenseId reads it.
 */
#include "ledger/cwsjd.h"

#include "core/session.h"
#include "core/sql.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "core/ui/msgbox.h"
#include "core/ui/pagedlist.h"
#include "ledger/ledger_common.h"
#include "platform/ado/datagrid.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace ledger {

namespace {
// Zero-based place of id in the select list of Form_Load. It follows the eight columns that get
// headings and widths, so a column added to the query has to move this number too.
constexpr int kIdColumn = 8;
}

cwsjd::cwsjd() {
    setWindowTitle(QStringLiteral("计划实际执行入账申请单"));
    resize(1000, 520);
    Command1 = ui::button(this, "Command1", QStringLiteral("入账操作"));
    Adodc1 = ui::make<ado::DataControl>(this, "Adodc1");
    DataGrid1 = ui::make<ado::DataGrid>(this, "DataGrid1");
    auto* top = new QHBoxLayout;
    top->addStretch(1);
    top->addWidget(Command1);
    auto* main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addWidget(DataGrid1, 1);
    ui::on(Command1, &QPushButton::clicked, this, &cwsjd::Command1_Click);
}

void cwsjd::Form_Load() {
    const core::Session& s = core::session();
    Adodc1->ConnectionString = s.ServerConnStr;
    Adodc1->RecordSource = ado::Bound(QStringLiteral("select pname, title12, addtime, lj, title8, money, userid, pbank, id from Performance "
                                                     "where delf=0 and ptype=? and pbank='审批中' and zhangtao=? order by addtime, id"),
                                      {kExpenseKind, s.CurrentAccountSet});
    const QList<ui::ListColumn> cols{{QStringLiteral("任务名称"), 2055}, {QStringLiteral("原任务名"), 2205}, {QStringLiteral("申请时间"), 1830},
                                     {QStringLiteral("入账类型"), 1170}, {QStringLiteral("入账账户"), 2460}, {QStringLiteral("费用"), 840},
                                     {QStringLiteral("执行人"), 1500},  {QStringLiteral("是否入账"), 1155}};
    for (int i = 0; i < cols.size(); ++i) Adodc1->setHeading(i, cols[i].heading);
    DataGrid1->setDataSource(Adodc1);
    refreshList();
    for (int i = 0; i < cols.size(); ++i) DataGrid1->setColumnWidth(i, ui::twipsToPixels(cols[i].widthTwips));
}

// The id column is hidden here rather than once in Form_Load, so every reload ends with it hidden.
void cwsjd::refreshList() {
    Adodc1->Refresh();
    DataGrid1->setColumnHidden(kIdColumn, true);
}

// The cell text goes through toId, so a blank or non-numeric cell gives 0, which Command1_Click
// takes as nothing to post.
int cwsjd::currentExpenseId() const {
    return toId(DataGrid1->cellText(kIdColumn));
}

void cwsjd::Command1_Click() {
    if (!currentExpenseId()) {
        msg::info(QStringLiteral("没有待入账的费用！"));
        return;
    }
    // The opener can come back empty; the click then does nothing.
    if (auto open = ui::windowOpener(QStringLiteral("cw3"))) open();
}

UI_REGISTER_MODAL_FORM(cwsjd);

} // namespace ledger

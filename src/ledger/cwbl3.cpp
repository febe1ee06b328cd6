/*
 * Lists the ledger categories in a grid bound to a data control, and adds or deletes them. Loading
 * sets connection, query and headings on the control, binds the grid and refreshes; after an
 * insert or a delete another refresh runs the same query again. The grid's fourth column carries
 * the id that a deletion needs.
 */
#include "ledger/cwbl3.h"

#include "core/rows.h"
#include "core/session.h"
#include "core/sql_bound.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "core/ui/msgbox.h"
#include "ledger/ledger_common.h"
#include "platform/ado/datagrid.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ledger {

namespace {
// The category shared by every user.
const QString kSharedCategory = QStringLiteral("其他成本");
}

cwbl3::cwbl3() {
    setWindowTitle(QStringLiteral("类目设置"));
    resize(620, 460);
    Text1 = ui::lineEdit(this, "Text1");
    Command1 = ui::button(this, "Command1", QStringLiteral("增加"));
    Command2 = ui::button(this, "Command2", QStringLiteral("删除"));
    Adodc1 = ui::make<ado::DataControl>(this, "Adodc1");
    DataGrid1 = ui::make<ado::DataGrid>(this, "DataGrid1");
    auto* top = new QHBoxLayout;
    top->addWidget(Text1, 1);
    top->addWidget(Command1);
    top->addWidget(Command2);
    auto* main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addWidget(DataGrid1, 1);
    ui::on(Command1, &QPushButton::clicked, this, &cwbl3::Command1_Click);
    ui::on(Command2, &QPushButton::clicked, this, &cwbl3::Command2_Click);
}

void cwbl3::Form_Load() {
    const core::Session& s = core::session();
    Adodc1->ConnectionString = s.ServerConnStr;
    // Command1_Click stores the id card in title, so the three alternatives are the account set,
    // the user's own additions and the shared category. Without isnull, rows with a NULL title
    // would drop out, because comparing NULL with <> is not true in SQL.
    Adodc1->RecordSource =
        ado::Bound(QStringLiteral("select pname, ptype, addtime, id from Performance where ptype=? and isnull(title,'')<>'无数据' and (zhangtao=? "
                                  "or title=? or pname=?) order by addtime, id"),
                   {kCategoryKind, s.CurrentAccountSet, s.UserIdCard, kSharedCategory});
    Adodc1->setHeading(0, QStringLiteral("名称"));
    Adodc1->setHeading(1, QStringLiteral("分类"));
    Adodc1->setHeading(2, QStringLiteral("时间"));
    DataGrid1->setDataSource(Adodc1);
    Adodc1->Refresh();
    // Column 3 is the id: Command2_Click reads it, the user need not see it. The hiding is
    // repeated after each Refresh.
    DataGrid1->setColumnHidden(3, true);
}

void cwbl3::Command1_Click() {
    const core::Session& s = core::session();
    // Values match the column list by position, so a new column needs its value at the same place.
    // The account set and id card written here are what the deletion later checks.
    core::InsertRow(QStringLiteral("Performance"), QStringLiteral("title,userid,ptype,pname,zhangtao"),
                    sql::values({s.UserIdCard, s.CurrentUserId.trimmed(), kCategoryKind, Text1->text().trimmed(), s.CurrentAccountSet}));
    Adodc1->Refresh();
    DataGrid1->setColumnHidden(3, true);
    msg::info(QStringLiteral("add ok"));
}

void cwbl3::Command2_Click() {
    // Without an id in the cell there is nothing to delete, and the method ends before any
    // statement is sent.
    const int id = toId(DataGrid1->cellText(3));
    if (!id) return;
    core::Session& s = core::session();
    // only a category of the user's own account set or id card is deleted: the
    // shared category is listed for everybody, but belongs to its owner
    // (an empty id card names nobody)
    const int removed = s.ServerConn.Execute(
        QStringLiteral("delete from Performance where id=? and ptype=? and (zhangtao=? or (title=? and title<>''))"),
        {id, kCategoryKind, s.CurrentAccountSet, s.UserIdCard});
    // Refreshed before the result is examined, so the grid shows the current rows on both
    // outcomes.
    Adodc1->Refresh();
    DataGrid1->setColumnHidden(3, true);
    if (removed == 0) {
        msg::info(QStringLiteral("这个类目属于其他账套，不能删除！"));
        return;
    }
    msg::info(QStringLiteral("del ok"));
}

UI_REGISTER_MODAL_FORM(cwbl3);

} // namespace ledger

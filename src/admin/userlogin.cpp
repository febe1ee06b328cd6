/*
 * Shows the signed-in user's entries of the login log in a grid, newest first. The query is built
 * and run once on load; after that, each change of the current row copies a cell of that row into
 * the caption below the grid.
 */
#include "admin/userlogin.h"

#include "admin/admin_common.h"
#include "core/session.h"
#include "core/sql_bound.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "platform/ado/datagrid.h"

#include <QLabel>
#include <QVBoxLayout>

namespace admin {

userlogin::userlogin() {
    setWindowTitle(QStringLiteral("登录日志"));
    setMdiChild(true);
    Adodc1 = ui::make<ado::DataControl>(this, "Adodc1");
    DataGrid1 = ui::make<ado::DataGrid>(this, "DataGrid1");
    Adodc1Caption = ui::label(this, "Adodc1Caption");
    auto* v = new QVBoxLayout(this);
    v->addWidget(DataGrid1, 1);
    v->addWidget(Adodc1Caption);
    resize(640, 420);   // room for the log's four columns
}

void userlogin::Form_Load() {
    placeTopLeft(this);
    writeStatus();
    const core::Session& s = core::session();
    Adodc1->ConnectionString = s.ServerConnStr;
    Adodc1->RecordSource = QStringLiteral("select userid, dotype, addtime, ip from userip where userid=") + sql::value(s.CurrentUserId) +
                           QStringLiteral(" and logtype='登录日志' order by addtime desc");
    Adodc1->Refresh();
    DataGrid1->setDataSource(Adodc1);
    // Connected only after the data source is set, since a Qt view gets a new selection model with
    // a new model.
    ui::on(DataGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &userlogin::Adodc1_WillMove);
}

void userlogin::Adodc1_WillMove() {
    // With no current row, as in an empty log, the caption keeps its text.
    if (DataGrid1->currentIndex().isValid()) Adodc1Caption->setText(DataGrid1->cellText(0));
}

UI_REGISTER_FORM(userlogin);

} // namespace admin

/*
 * Shows in a grid the lines of the diary that is the current row in mymoneybank2. The window takes
 * no arguments: on load it reads the kind and key from that row's texts, builds the query and
 * refreshes the data control. When that window is not loaded or has no current row, it stops early
 * and the grid gets no data.
 */
#include "accounts/myhomebank3.h"

#include "accounts/accounts_common.h"
#include "accounts/mymoneybank2.h"
#include "core/session.h"
#include "core/ui/controls.h"
#include "platform/ado/datagrid.h"

#include <QTreeWidget>
#include <QVBoxLayout>

namespace accounts {

myhomebank3::myhomebank3() {
    setWindowTitle(QStringLiteral("目录汇总查看"));
    Adodc1 = ui::make<ado::DataControl>(this, "Adodc1");
    DataGrid1 = ui::make<ado::DataGrid>(this, "DataGrid1");
    auto* v = new QVBoxLayout(this);
    v->addWidget(DataGrid1);
    resize(720, 460);
    // One heading for each of the first five selected columns, in the same order; the empty one
    // belongs to the blank column.
    const QStringList headings{QStringLiteral("pame"), QStringLiteral("金额"), QStringLiteral("addtime"), QStringLiteral("bz"), QString()};
    for (int i = 0; i < headings.size(); ++i) Adodc1->setHeading(i, headings[i]);
}

void myhomebank3::Form_Load() {
    writeStatus();
    Adodc1->ConnectionString = core::session().ServerConnStr;
    // the money diary selected in the catalogue summary: its kind and key
    if (!ui::formLoaded<mymoneybank2>()) return;
    const QTreeWidgetItem* row = ui::form<mymoneybank2>().ListView1->currentItem();
    if (!row) return;
    // Columns 4 and 7 must match the order in which mymoneybank2::addXX fills its rows: 4 holds
    // atype, 7 holds id_key.
    const QString atype = row->text(4);
    const ado::Bound lines = diaryLines(atype, row->text(7));
    Adodc1->RecordSource = QStringLiteral("select pname, abs(okmoney) as cc, addtime, bz, '' as blank, userid, pbank2 from softworker where ") + lines +
                           (atype == kCustomKind ? QString() : QStringLiteral(" order by addtime, pid"));
    Adodc1->Refresh();
    DataGrid1->setDataSource(Adodc1);
    // the selection carries owner and card too; the grid shows five columns
    DataGrid1->setColumnHidden(5, true);
    DataGrid1->setColumnHidden(6, true);
    DataGrid1->resizeColumnsToContents();
}

UI_REGISTER_MODAL_FORM(myhomebank3);

} // namespace accounts

/*
 * Adds publish records to the Performance table and shows the stored ones with the category path
 * of the current row. The three pickers form a chain: a choice in Combo1 refills midclass, and a
 * change of midclass refills Combo3, each through the id inside the picker text. Command1_Click
 * turns the same texts into the ids it stores, and Adodc1_MoveComplete turns stored ids back into
 * names. Both sides must agree on what orders, Credit, ok and pid hold.
 */
#include "products/proadd.h"

#include "core/helpers.h"
#include "core/session.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "core/ui/msgbox.h"
#include "core/ui/picklist.h"
#include "core/ui/textlines.h"
#include "platform/ado/datagrid.h"
#include "products/catalogue.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

namespace products {

namespace {

// The picker entries of the Class rows a statement reads, in the database's order.
QStringList classEntries(const QString& sql, const QVariantList& args, bool category) {
    const ado::Rows rows = core::session().ServerConn.Select(sql, args);
    // The statements use "select *", so the columns are found by name and not by position.
    const int id = rows.column(QStringLiteral("Classid")), name = rows.column(QStringLiteral("ClassName"));
    QStringList entries;
    for (const auto& r : rows.rows)
        entries << (category ? categoryEntry(r.at(name).toString(), r.at(id).toString())
                             : subCategoryEntry(r.at(name).toString(), r.at(id).toString()));
    return entries;
}

// The live children of a picked level; none for a text that names no id.
QStringList childEntries(const std::optional<int>& parent) {
    // Without this, a placeholder or a half-typed text would have no parent id to query; the empty
    // list clears the level below instead.
    if (!parent) return {};
    return classEntries(QStringLiteral("select * from Class where delf=0 and ParentID=?"), {*parent}, false);
}

QString className(const QVariant& id) {
    return core::session().ServerConn.Scalar(QStringLiteral("select classname from Class where classid=?"), {id}).toString();
}

} // namespace

proadd::proadd() {
    setObjectName(QStringLiteral("proadd"));
    setWindowTitle(QStringLiteral("增加产品"));
    Text1 = ui::make<QPlainTextEdit>(this, "Text1", QStringLiteral("Text1"));
    Text2 = ui::lineEdit(this, "Text2", QStringLiteral("Text2"));
    mylm = ui::check(this, "mylm", QStringLiteral("是否类目"));
    Check2 = ui::check(this, "Check2", QStringLiteral("是否链接"));
    Combo1 = ui::editableCombo(this, "Combo1");
    Combo1->setEditText(QStringLiteral("Combo1"));
    midclass = ui::editableCombo(this, "midclass");
    midclass->setEditText(QStringLiteral("Combo2"));
    Combo3 = ui::editableCombo(this, "Combo3");
    Combo3->setEditText(QStringLiteral("Combo3"));
    Command1 = ui::button(this, "Command1", QStringLiteral("增加"));
    Adodc1 = ui::make<ado::DataControl>(this, "Adodc1");
    DataGrid1 = ui::make<ado::DataGrid>(this, "DataGrid1");
    // The grid only shows records; new ones come in through Command1_Click.
    DataGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DataGrid1->setDataSource(Adodc1);
    proml = ui::label(this, "proml", QStringLiteral("Label1"));
    proml->setWordWrap(true);

    auto* form = new QGridLayout;
    form->addWidget(new QLabel(QStringLiteral("名称："), this), 0, 0);
    form->addWidget(Text2, 0, 1, 1, 2);
    form->addWidget(mylm, 1, 0);
    form->addWidget(Check2, 1, 1);
    form->addWidget(Combo1, 2, 0);
    form->addWidget(midclass, 2, 1);
    form->addWidget(Combo3, 2, 2);
    form->addWidget(Text1, 3, 0, 1, 3);
    form->addWidget(Command1, 4, 2);
    auto* list = new QVBoxLayout;
    list->addWidget(DataGrid1, 1);
    list->addWidget(proml);
    auto* lay = new QHBoxLayout(this);
    lay->addLayout(form, 3);
    lay->addLayout(list, 2);
    resize(820, 460);

    // The connections are made after the placeholder texts are set, so setting "Combo2" above does
    // not run midclass_Change and query the database from the constructor.
    ui::on(Combo1, &QComboBox::activated, this, &proadd::Combo1_Click);
    ui::on(midclass, &QComboBox::editTextChanged, this, &proadd::midclass_Change);
    // Qt emits activated even when the entry already shown is picked again, which leaves the text
    // unchanged. editTextChanged covers typed text and fills made in code.
    ui::on(midclass, &QComboBox::activated, this, &proadd::midclass_Change);
    ui::on(Command1, &QPushButton::clicked, this, &proadd::Command1_Click);
    ui::on(Adodc1, &ado::DataControl::MoveComplete, this, &proadd::Adodc1_MoveComplete);
}

void proadd::Form_Load() {
    Adodc1->ConnectionString = core::session().ServerConnStr2;
    Adodc1->RecordSource = QStringLiteral(
        "select userqx as [名称],orders,Credit,ok,pid,id_key from Performance where ptype='产品发布'");
    Adodc1->Refresh();
    // The count is known only after Refresh. Column 0, the name, stays visible; the others are
    // hidden but must stay in the select, because Adodc1_MoveComplete reads orders, Credit, ok and
    // pid from the current row.
    for (int c = 1; c < Adodc1->columnCount(); ++c) DataGrid1->setColumnHidden(c, true);
    DataGrid1->horizontalHeader()->setStretchLastSection(true);

    // no category at all keeps the placeholder; the sub-categories are emptied
    const QStringList categories = classEntries(QStringLiteral("select * from Class where ParentID=289"), {}, true);
    if (!categories.isEmpty()) ui::fillPicker(Combo1, categories);
    // Called by hand because Combo1 is connected through activated only, which Qt emits for a
    // user's choice and not for a fill in code.
    Combo1_Click();
}

// Each level follows the one above whenever that is filled or changes: the
// first entry set by the fill counts as a change (ui::fillPicker).
void proadd::Combo1_Click() { ui::fillPicker(midclass, childEntries(pickNumber(Combo1->currentText(), true))); }

void proadd::midclass_Change() { ui::fillPicker(Combo3, childEntries(pickNumber(midclass->currentText(), false))); }

void proadd::Command1_Click() {
    // columns and values run in parallel: whatever is appended to one must be appended to the
    // other at the same place. A plain record has five columns, the link mark adds one and the
    // category path five more.
    QStringList columns{QStringLiteral("userqx"), QStringLiteral("userid"), QStringLiteral("id_key"), QStringLiteral("ptype"),
                        QStringLiteral("pcontent2")};
    QVariantList values{Text2->text(), core::session().CurrentUserId, core::NewRecordKey(), QStringLiteral("产品发布"),
                        ui::boxText(Text1)};
    if (Check2->isChecked()) {
        columns << QStringLiteral("pname");
        values << QStringLiteral("是");
    }
    if (mylm->isChecked()) {
        // the path's ids are whole numbers: a picker text that gives none is refused
        const auto category = pickNumber(Combo1->currentText(), true);
        const auto sub = pickNumber(midclass->currentText(), false);
        // The third level is optional. A Combo3 text without "(" counts as not picked, and pid
        // then repeats the sub-category id.
        const bool third = Combo3->currentText().contains(QLatin1Char('('));
        const auto thirdId = third ? pickNumber(Combo3->currentText(), false) : sub;
        if (!category || !sub || !thirdId) {
            msg::info(QStringLiteral("请选择类目：类目编号必须是整数！"));
            // Leaves before the insert, so nothing is stored and the boxes keep their contents.
            return;
        }
        columns << QStringLiteral("orders") << QStringLiteral("State") << QStringLiteral("Credit") << QStringLiteral("ok")
                << QStringLiteral("pid");
        // Example: "Toys (SC12)", "Cars (34)" and "Red (56)" store orders 1, State "SC12", Credit
        // 12, ok 34 and pid 56. With Combo3 empty, pid is 34.
        values << 1 << QString(QStringLiteral("SC") + QString::number(*category)) << *category << *sub << *thirdId;
    }
    QStringList marks;
    // One mark per column, so the optional columns need no statement of their own.
    for (int i = 0; i < columns.size(); ++i) marks << QStringLiteral("?");
    core::session().ServerConn.Execute(QStringLiteral("insert into Performance (") + columns.join(QLatin1Char(','))
                                           + QStringLiteral(") values (") + marks.join(QLatin1Char(',')) + QStringLiteral(")"),
                                       values);
    // Only the content is emptied. The name, the check boxes and the pickers stay for the next
    // record.
    Text1->clear();
    Adodc1->Refresh();
    msg::info(QStringLiteral("增加成功!!!"));
}

void proadd::Adodc1_MoveComplete() {
    // Without a current row there is nothing to read, and the label keeps its last text.
    if (Adodc1->eof()) return;
    // Command1_Click writes orders as 1 only together with a category path. A record without one
    // has no such value, which reads as 0.
    if (Adodc1->current(QStringLiteral("orders")).toInt() != 1) {
        proml->setText(QStringLiteral("无目录"));
        return;
    }
    const QVariant pid = Adodc1->current(QStringLiteral("pid"));
    // The third name is looked up only if pid has a row in Class; otherwise the path ends after
    // the second slash.
    const bool third = core::session().ServerConn.Scalar(QStringLiteral("select count(classid) from Class where classid=?"), {pid}).toInt() > 0;
    proml->setText(className(Adodc1->current(QStringLiteral("Credit"))) + QStringLiteral(" /")
                   + className(Adodc1->current(QStringLiteral("ok"))) + QStringLiteral(" /") + (third ? className(pid) : QString()));
}

} // namespace products

using products::proadd;
UI_REGISTER_MODAL_FORM(proadd);

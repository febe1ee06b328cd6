/*
 * Two small modal windows, each showing the user's own softworker rows of one kind in a grid with
 * edit boxes below. In both, Form_Load sets the query and fills the grid, picking a row copies its
 * fields into the boxes, and the add button makes a new row from the boxes. They part at the
 * second button: bbtg2 appends its text to a box of the promotion plan editor, while bbtgren
 * writes the finished count back to the current row.
 */
#include "titles/phrases.h"

#include "core/session.h"
#include "core/ui/calls.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "core/ui/msgbox.h"
#include "core/ui/textlines.h"
#include "titles/titles_common.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace titles {

namespace {
// Each kind is used both when a row is added and as the atype of the window's query. The two uses
// must stay equal, or added rows would not appear in the grid.
const QString kPhraseKind = QStringLiteral("快捷用语要求");
const QString kMonitorKind = QStringLiteral("产品推广-任务监控表");
// a field of the current row into its box; a field without value leaves the box
void copyField(const RowList* list, const QString& field, QLineEdit* box) {
    if (auto v = list->current(field)) box->setText(v->toString());
}
} // namespace

bbtg2::bbtg2() {
    setWindowTitle(QStringLiteral("快捷用语"));
    resize(560, 460);
    DataGrid1 = ui::reportList(this, "DataGrid1");
    // The grid has a column for the name alone; pcontent is in the query for the sake of Text1.
    Adodc1 = new RowList(DataGrid1, {{QStringLiteral("pname"), QStringLiteral("名称")}}, QStringLiteral("Adodc1"));
    Text2 = ui::lineEdit(this, "Text2");
    Text1 = ui::make<QPlainTextEdit>(this, "Text1");
    // With the bar permanently shown, the wrap width stays the same when the text outgrows the
    // box.
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Command1 = ui::button(this, "Command1", QStringLiteral("新增"));
    Command2 = ui::button(this, "Command2", QStringLiteral("插入"));
    Command3 = ui::button(this, "Command3", QStringLiteral("del"));
    auto* v = new QVBoxLayout(this);
    v->addWidget(DataGrid1, 2);
    v->addWidget(Text2);
    v->addWidget(Text1, 1);
    auto* h = new QHBoxLayout;
    h->addWidget(Command1);
    h->addWidget(Command2);
    h->addWidget(Command3);
    h->addStretch();
    v->addLayout(h);
    // The two fields are copied independently, so a row without content still brings its name.
    ui::on(Adodc1, &RowList::picked, this, [this] {
        if (auto v = Adodc1->current(QStringLiteral("pname"))) Text2->setText(v->toString());
        if (auto v = Adodc1->current(QStringLiteral("pcontent"))) Text1->setPlainText(v->toString());
    });
    ui::on(Command1, &QPushButton::clicked, this, [this] {
        // Both texts are trimmed, so blank lines at the start or end of a phrase are not stored.
        addOwnRow(Adodc1, kPhraseKind,
                  {{QStringLiteral("pname"), Text2->text().trimmed()}, {QStringLiteral("pcontent"), ui::boxText(Text1).trimmed()}});
    });
    ui::on(Command2, &QPushButton::clicked, this, &bbtg2::Command2_Click);
    ui::on(Command3, &QPushButton::clicked, this, [this] { deleteCurrent(Adodc1); });
}

void bbtg2::Form_Load() {
    // Sorted newest first, with pid deciding between rows of equal addtime.
    Adodc1->setQuery(QStringLiteral("select pid, pname, pcontent from softworker where atype=? and userid=? "
                                    "order by addtime desc, pid desc"),
                     {kPhraseKind, core::session().CurrentUserId});
    Adodc1->refresh();
}

// Finds the target by window and control name, so renaming bbtgadd or its Text15 breaks the
// insertion without a compile error. The cast gives null both for a missing box and for one of
// another type, and either case ends in the warning.
void bbtg2::Command2_Click() {
    auto* box = qobject_cast<QPlainTextEdit*>(ui::windowControl(QStringLiteral("bbtgadd"), QStringLiteral("Text15")));
    if (!box) {
        msg::warn(QStringLiteral("增加宝贝推广窗口没有打开，无法插入。"));
        return;
    }
    // The phrase goes to the end, not to the cursor, and with no separator: "ab" and "cd" give
    // "abcd". It is taken from Text1 as it stands, so unsaved edits are inserted too. setPlainText
    // replaces the whole document and clears its undo history.
    box->setPlainText(box->toPlainText() + Text1->toPlainText());
    msg::info(QStringLiteral("操作成功！"));
}

bbtgren::bbtgren() {
    setWindowTitle(QStringLiteral("任务监控表"));
    resize(620, 440);
    DataGrid1 = ui::reportList(this, "DataGrid1");
    Adodc1 = new RowList(DataGrid1,
                         {{QStringLiteral("addtime"), QStringLiteral("时间")},
                          {QStringLiteral("pbank"), QStringLiteral("计划数")},
                          {QStringLiteral("pbank2"), QStringLiteral("实际完成数")},
                          {QStringLiteral("pname"), QStringLiteral("平台")}},
                         QStringLiteral("Adodc1"));
    // Column 0 is addtime, the first entry of the list above; the index must follow if the columns
    // are reordered.
    DataGrid1->setColumnWidth(0, 160);
    Text3 = ui::lineEdit(this, "Text3");
    Text1 = ui::lineEdit(this, "Text1");
    Text2 = ui::lineEdit(this, "Text2");
    Command1 = ui::button(this, "Command1", QStringLiteral("增加"));
    Command2 = ui::button(this, "Command2", QStringLiteral("修改"));
    Command3 = ui::button(this, "Command3", QStringLiteral("删除"));
    auto* v = new QVBoxLayout(this);
    v->addWidget(DataGrid1, 1);
    auto* g = new QGridLayout;
    g->addWidget(ui::label(this, "Label1", QStringLiteral("任务平台：")), 0, 0);
    g->addWidget(Text3, 0, 1);
    g->addWidget(ui::label(this, "Label2", QStringLiteral("计划数")), 0, 2);
    g->addWidget(Text1, 0, 3);
    g->addWidget(ui::label(this, "Label3", QStringLiteral("实际完成数")), 0, 4);
    g->addWidget(Text2, 0, 5);
    v->addLayout(g);
    auto* h = new QHBoxLayout;
    h->addWidget(Command1);
    h->addWidget(Command2);
    h->addWidget(Command3);
    h->addStretch();
    v->addLayout(h);
    // The box numbers do not follow the columns: Text1 is the planned count, Text2 the finished
    // count and Text3 the platform.
    ui::on(Adodc1, &RowList::picked, this, [this] {
        copyField(Adodc1, QStringLiteral("pbank"), Text1);
        copyField(Adodc1, QStringLiteral("pbank2"), Text2);
        copyField(Adodc1, QStringLiteral("pname"), Text3);
    });
    ui::on(Command1, &QPushButton::clicked, this, [this] {
        addOwnRow(Adodc1, kMonitorKind,
                  {{QStringLiteral("pbank"), Text1->text().trimmed()},
                   {QStringLiteral("pbank2"), Text2->text().trimmed()},
                   {QStringLiteral("pname"), Text3->text().trimmed()}});
    });
    ui::on(Command2, &QPushButton::clicked, this, &bbtgren::Command2_Click);
    ui::on(Command3, &QPushButton::clicked, this, [this] { deleteCurrent(Adodc1); });
}

void bbtgren::Form_Load() {
    // pid has no column in the grid but must stay in the select, because Command2_Click reads it
    // to address the row.
    Adodc1->setQuery(QStringLiteral("select pid, addtime, pbank, pbank2, pname from softworker where atype=? and userid=? "
                                    "order by addtime desc, pid desc"),
                     {kMonitorKind, core::session().CurrentUserId});
    Adodc1->refresh();
}

// Updates the finished count alone; the planned count and platform of a row stay as they were
// added. With no current pid it returns without a message.
void bbtgren::Command2_Click() {
    auto pid = Adodc1->current(QStringLiteral("pid"));
    if (!pid) return;
    // The values fill the question marks in order, the count first and the pid second.
    core::session().ServerConn.Execute(QStringLiteral("update softworker set pbank2=? where pid=?"),
                                       {Text2->text().trimmed(), *pid});
    // Reloads the grid so that it shows the new count before the message appears.
    Adodc1->refresh();
    msg::info(QStringLiteral("修改成功 ok"));
}

UI_REGISTER_MODAL_FORM(bbtg2);
UI_REGISTER_MODAL_FORM(bbtgren);

} // namespace titles

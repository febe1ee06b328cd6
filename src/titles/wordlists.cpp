/*
 * Lists stored titles, which can be narrowed by product and target group, and two word lists whose
 * entries can be appended to a line of the naming window. Each window rebuilds its select for the
 * chosen filter and hands it to a RowList. That select stays in force, so the refresh after an add
 * or delete shows the same filtered view. Rows are kept in softworker by user and by the kind in
 * atype.
 */
#include "titles/wordlists.h"

#include "core/session.h"
#include "core/ui/calls.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "core/sql_bound.h"
#include "core/ui/msgbox.h"
#include "titles/titles_common.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace titles {

namespace {
// Starts with a blank because it is appended straight after kTitles or after a condition.
// Conditions go between the two parts and need a leading " and" of their own.
const QString kOrder = QStringLiteral(" order by addtime desc, pid desc");
const QString kTitles = QStringLiteral("select pid, pname, addtime from softworker where atype=? and userid=?");
} // namespace

bbtgbtk::bbtgbtk() {
    setWindowTitle(QStringLiteral("宝贝标题库存"));
    resize(640, 460);
    Text2 = ui::editableCombo(this, "Text2");
    Text3 = ui::editableCombo(this, "Text3");
    Text2->setMinimumWidth(180);
    Text3->setMinimumWidth(180);
    Command1 = ui::button(this, "Command1", QStringLiteral("del"));
    DataGrid1 = ui::reportList(this, "DataGrid1");
    Adodc1 = new RowList(DataGrid1, {{QStringLiteral("pname"), QStringLiteral("标题")}, {QStringLiteral("addtime"), QStringLiteral("更新时间")}},
                         QStringLiteral("Adodc1"));
    DataGrid1->setColumnWidth(0, 420);
    auto* v = new QVBoxLayout(this);
    auto* h = new QHBoxLayout;
    h->addWidget(Text2);
    h->addWidget(Text3);
    h->addStretch();
    h->addWidget(Command1);
    v->addLayout(h);
    v->addWidget(DataGrid1, 1);
    // a pick from the drop-down (typing does not filter)
    ui::on(Text2, &QComboBox::activated, this, &bbtgbtk::Text2_Click);
    ui::on(Text3, &QComboBox::activated, this, &bbtgbtk::Text3_Click);
    // The pid comes with the select but has no column in the grid. Without a current row the click
    // does nothing and shows no message.
    ui::on(Command1, &QPushButton::clicked, this, [this] {
        auto pid = Adodc1->current(QStringLiteral("pid"));
        if (!pid) return;
        deleteItem(*pid);
        Adodc1->refresh();
        msg::info(QStringLiteral("delete ok"));
    });
}

// Starts with the user's titles for every product and group. Filling the boxes raises no activated
// signal, so the prompts don't act as filters.
void bbtgbtk::Form_Load() {
    fillPickList(Text2, userEntries(kProductNames), QStringLiteral("产品名称"));
    fillPickList(Text3, userEntries(kTargetGroups), QStringLiteral("人群"));
    Adodc1->setQuery(kTitles + kOrder, {kTitleStore, core::session().CurrentUserId});
    Adodc1->refresh();
}

// Replaces any earlier filter with the product alone; a group chosen before no longer counts,
// although its box still shows it.
void bbtgbtk::Text2_Click() {
    Adodc1->setQuery(kTitles + QStringLiteral(" and delf=0 and pbank=?") + kOrder,
                     {kTitleStore, core::session().CurrentUserId, Text2->currentText()});
    Adodc1->refresh();
}

// Uses the product box's present text too, even if that is still the prompt, so a product has to
// be chosen first for the group to find its titles.
void bbtgbtk::Text3_Click() {
    Adodc1->setQuery(kTitles + QStringLiteral(" and delf=0 and pbank=? and pbank2=?") + kOrder,
                     {kTitleStore, core::session().CurrentUserId, Text2->currentText(), Text3->currentText()});
    Adodc1->refresh();
}

SearchWordList::SearchWordList(const QString& kind_, const QString& caption) : kind(kind_) {
    setWindowTitle(caption);
    resize(520, 420);
    Text1 = ui::lineEdit(this, "Text1");
    Text2 = ui::lineEdit(this, "Text2");
    ss = ui::lineEdit(this, "ss");
    Command1 = ui::button(this, "Command1", QStringLiteral("增加"));
    Command2 = ui::button(this, "Command2", QStringLiteral("删除"));
    Command3 = ui::button(this, "Command3", QStringLiteral("搜索"));
    Command4 = ui::button(this, "Command4", QStringLiteral("插入微调"));
    DataGrid1 = ui::reportList(this, "DataGrid1");
    Adodc1 = new RowList(DataGrid1, {{QStringLiteral("pname"), QStringLiteral("名称")}, {QStringLiteral("pbank"), QStringLiteral("数值")}},
                         QStringLiteral("Adodc1"));
    DataGrid1->setColumnWidth(0, 300);
    auto* v = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    g->addWidget(ui::label(this, "Label1", QStringLiteral("名称")), 0, 0);
    g->addWidget(Text1, 0, 1);
    g->addWidget(ui::label(this, "Label2", QStringLiteral("数值")), 0, 2);
    g->addWidget(Text2, 0, 3);
    g->addWidget(Command1, 0, 4);
    g->addWidget(Command2, 0, 5);
    g->addWidget(ss, 1, 1, 1, 3);
    g->addWidget(Command3, 1, 4);
    g->addWidget(Command4, 1, 5);
    v->addLayout(g);
    v->addWidget(DataGrid1, 1);
    // The list is sorted oldest first, so a new word normally lands at the end while the refresh
    // makes the first row current. Deleting or inserting right after an add therefore acts on that
    // first row unless another is picked.
    ui::on(Command1, &QPushButton::clicked, this, [this] {
        addItem({{QStringLiteral("userid"), core::session().CurrentUserId.trimmed()},
                 {QStringLiteral("atype"), kind},
                 {QStringLiteral("pname"), Text1->text().trimmed()},
                 {QStringLiteral("pbank"), Text2->text().trimmed()}});
        Adodc1->refresh();
        msg::info(QStringLiteral("add ok"));
    });
    ui::on(Command2, &QPushButton::clicked, this, [this] {
        auto pid = Adodc1->current(QStringLiteral("pid"));
        if (!pid) return;
        deleteItem(*pid);
        Adodc1->refresh();
        msg::info(QStringLiteral("delete ok"));
    });
    ui::on(Command3, &QPushButton::clicked, this, &SearchWordList::Command3_Click);
    ui::on(Command4, &QPushButton::clicked, this, &SearchWordList::Command4_Click);
}

void SearchWordList::Form_Load() {
    Adodc1->setQuery(QStringLiteral("select pid, pname, pbank from softworker where atype=? and userid=? order by addtime, pid"),
                     {kind, core::session().CurrentUserId});
    Adodc1->refresh();
}

// Joining Bound pieces keeps text and values in step: the kind and user fill the first two
// placeholders and the search text the third. An empty search is not refused; its pattern "%%"
// matches every name that isn't null, which brings the full list back.
void SearchWordList::Command3_Click() {
    const ado::Bound q = ado::Bound(QStringLiteral("select pid, pname, pbank from softworker where atype=? and userid=? and pname like "),
                                    {kind, core::session().CurrentUserId}) +
                         sql::contains(ss->text().trimmed()) + QStringLiteral(" order by addtime, pid");
    Adodc1->setQuery(q.text, q.values);
    Adodc1->refresh();
}

// Appends the current word to the line in the open naming window, so "a b" and the word "c" give
// "a b c"; an empty line ends up with a leading blank. This window stays open, and several words
// can be added one after another.
void SearchWordList::Command4_Click() {
    // with no current row the workshop's line stays as it was
    if (!Adodc1->hasRow()) return;
    // The window and box are found by name, so renaming either one there would make this end in
    // the warning below.
    auto* line = qobject_cast<QLineEdit*>(ui::windowControl(QStringLiteral("bbtggjc"), QStringLiteral("Text16")));
    if (!line) {
        msg::warn(QStringLiteral("宝贝起名窗口没有打开，无法插入微调。"));
        return;
    }
    line->setText(line->text() + QLatin1Char(' ') + Adodc1->currentText(QStringLiteral("pname")));
    msg::info(QStringLiteral("ok"));
}

// The first text is the kind stored in atype and must stay as it is for saved words to be found;
// the second is only the window title.
bbtgc1::bbtgc1() : SearchWordList(QStringLiteral("产品人群-搜飙"), QStringLiteral("搜飙")) {}
bbtgc2::bbtgc2() : SearchWordList(QStringLiteral("产品人群-稳定"), QStringLiteral("稳定组合")) {}

UI_REGISTER_MODAL_FORM(bbtgbtk);
UI_REGISTER_MODAL_FORM(bbtgc1);
UI_REGISTER_MODAL_FORM(bbtgc2);

} // namespace titles

/*
 * Keeps a plan's ranking records, the user's keyword library and two plain name lists, all as rows
 * of the one softworker table, told apart by the text in atype. Each window sets a select on its
 * RowList and refreshes it. The refresh makes the first row current, and the picked signal then
 * copies that row into the edit boxes where a window listens for it. Every add writes a new row
 * and then refreshes, so the boxes must be read before the refresh. The keyword window also
 * reaches into the open ranking window, to check that it has records and to put a keyword into its
 * first box.
 */
#include "titles/ranking.h"

#include "core/session.h"
#include "core/ui/calls.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "core/ui/msgbox.h"
#include "titles/titles_common.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace titles {

namespace {
// Stored in atype by the add and matched by the select, so rows saved under one text are no longer
// listed once the text is changed.
const QString kRankingKind = QStringLiteral("搜索排名");
const QString kLibraryKind = QStringLiteral("词库管理");
// box, label, field of a ranking record
struct RankField {
    // Box and field names are read as Latin-1 and must stay plain ASCII; the label is read as
    // UTF-8 and may hold Chinese.
    const char* box;
    const char* label;
    const char* field;
};
// The position in this table ties everything together: entry i belongs to the i-th box in the
// constructor, in the picked handler and in Command1_Click. Reordering it without reordering both
// box arrays would save values into the wrong columns. The field names don't describe their
// content here, for example tel holds a ranking and email a traffic figure.
const RankField kRankFields[9] = {
    {"Text1", "关键词：", "pname"},        {"Text2", "宝贝昨天权值：", "pbank"}, {"Text3", "宝贝今天权值：", "pbank2"},
    {"Text4", "淘宝昨天排名：", "tel"},    {"Text5", "淘宝今天排名：", "adder"}, {"Text6", "商城昨天排名：", "zip"},
    {"Text7", "商城今天排名 ：", "pcontent"}, {"Text8", "昨天流量：", "email"},  {"Text9", "今天流量：", "okdate"},
};
} // namespace

bbtgpm::bbtgpm() {
    setWindowTitle(QStringLiteral("搜索排名"));
    resize(1000, 560);
    DataGrid1 = ui::reportList(this, "DataGrid1");
    Adodc1 = new RowList(DataGrid1,
                         {{QStringLiteral("pname"), QStringLiteral("关键词")},
                          {QStringLiteral("tel"), QStringLiteral("淘宝昨天排名")},
                          {QStringLiteral("adder"), QStringLiteral("淘宝今天排名")},
                          {QStringLiteral("zip"), QStringLiteral("商城昨天排名")},
                          {QStringLiteral("pcontent"), QStringLiteral("商城今天排名")},
                          {QStringLiteral("pbank"), QStringLiteral("宝贝昨天权值")},
                          {QStringLiteral("pbank2"), QStringLiteral("宝贝今天权值")},
                          {QStringLiteral("email"), QStringLiteral("昨天流量")},
                          {QStringLiteral("okdate"), QStringLiteral("今天流量")},
                          {QStringLiteral("addtime"), QStringLiteral("更新时间")}},
                         QStringLiteral("Adodc1"));
    // The grid is still empty at this point, so the widths come from the headings. The 10 has to
    // follow the number of columns listed above.
    for (int c = 0; c < 10; ++c) DataGrid1->resizeColumnToContents(c);
    Frame1 = ui::make<QGroupBox>(this, "Frame1", QStringLiteral("操作区"));
    // Holds the addresses of the members, not their values, because the boxes are only created in
    // the loop below. The picked handler copies this array, and the addresses stay good for as
    // long as the form exists.
    QLineEdit** boxes[9] = {&Text1, &Text2, &Text3, &Text4, &Text5, &Text6, &Text7, &Text8, &Text9};
    auto* g = new QGridLayout(Frame1);
    for (int i = 0; i < 9; ++i) {
        *boxes[i] = ui::lineEdit(Frame1, QString::fromLatin1(kRankFields[i].box));
        // The keyword box gets row 0 to itself, and the other eight fill two rows of four label
        // and box pairs. For i = 6 the row is 1 + 5 / 4 = 2 and the label column is (5 % 4) * 2 =
        // 2, so the box lands in column 3.
        const int r = i == 0 ? 0 : 1 + (i - 1) / 4, c = i == 0 ? 0 : ((i - 1) % 4) * 2;
        g->addWidget(ui::label(Frame1, QStringLiteral("Label") + QString::number(i + 1), QString::fromUtf8(kRankFields[i].label)), r, c);
        if (i == 0) g->addWidget(Text1, 0, 1, 1, 3);
        else g->addWidget(*boxes[i], r, c + 1);
    }
    Command1 = ui::button(Frame1, "Command1", QStringLiteral("增加记录"));
    Command2 = ui::button(Frame1, "Command2", QStringLiteral("查询淘宝排名"));
    Command3 = ui::button(Frame1, "Command3", QStringLiteral("查询商城排名"));
    Command4 = ui::button(Frame1, "Command4", QStringLiteral("词库管理"));
    auto* h = new QHBoxLayout;
    for (QPushButton* b : {Command1, Command2, Command3, Command4}) h->addWidget(b);
    // Text1 spans columns 1 to 3 of row 0, which leaves columns 4 to 7 for the buttons.
    g->addLayout(h, 0, 4, 1, 4);
    auto* v = new QVBoxLayout(this);
    v->addWidget(DataGrid1, 1);
    v->addWidget(Frame1);

    // Runs after each refresh that finds rows as well as on a user's choice, so typed text is
    // replaced by the current record. A field without a value leaves its box unchanged.
    ui::on(Adodc1, &RowList::picked, this, [this, boxes] {
        for (int i = 0; i < 9; ++i)
            if (auto v = Adodc1->current(QString::fromLatin1(kRankFields[i].field))) (*boxes[i])->setText(v->toString());
    });
    ui::on(Command1, &QPushButton::clicked, this, &bbtgpm::Command1_Click);
    // The setting key passed here must be the one marketSearchPage reads, since it is used only to
    // tell the user which setting stopped the page. The same holds for the mall search below.
    ui::on(Command2, &QPushButton::clicked, this, [this] {
        openMarketPage(marketSearchPage(Text1->text().trimmed()), QStringLiteral("market/search_host"));
    });
    ui::on(Command3, &QPushButton::clicked, this, [this] {
        openMarketPage(mallSearchPage(Text1->text().trimmed()), QStringLiteral("market/mall_search_host"));
    });
    ui::on(Command4, &QPushButton::clicked, this, [] { ui::form<bbgjc>().ShowModal(); });
}

// Lists the records of the picked plan, whose id is kept in okbz. The values are bound by
// position: atype, okbz, userid. The pid is selected but has no column in the grid; it also
// settles the order of rows with the same addtime.
void bbtgpm::Form_Load() {
    Adodc1->setQuery(QStringLiteral("select pid, pname, tel, adder, zip, pcontent, pbank, pbank2, email, okdate, addtime "
                                    "from softworker where atype=? and okbz=? and userid=? and delf=0 "
                                    "order by addtime desc, pid desc"),
                     {kRankingKind, core::session().PickedRecordId, core::session().CurrentUserId});
    Adodc1->refresh();
}

// Always inserts, even when the boxes were filled from an existing record. Neither pid, addtime
// nor delf is supplied, so the table has to fill them for the new row to pass the delf=0 filter
// and sort first.
void bbtgpm::Command1_Click() {
    QList<QPair<QString, QVariant>> fields{{QStringLiteral("okbz"), core::session().PickedRecordId},
                                           {QStringLiteral("userid"), core::session().CurrentUserId.trimmed()},
                                           {QStringLiteral("atype"), kRankingKind}};
    QLineEdit* boxes[9] = {Text1, Text2, Text3, Text4, Text5, Text6, Text7, Text8, Text9};
    for (int i = 0; i < 9; ++i) fields.append({QString::fromLatin1(kRankFields[i].field), boxes[i]->text().trimmed()});
    addItem(fields);
    Adodc1->refresh();
    msg::info(QStringLiteral("add ok"));
}

bbgjc::bbgjc() {
    setWindowTitle(QStringLiteral("关键词"));
    resize(560, 460);
    Text2 = ui::editableCombo(this, "Text2");
    Text3 = ui::editableCombo(this, "Text3");
    Text2->setMinimumWidth(150);
    Text3->setMinimumWidth(150);
    Text1 = ui::lineEdit(this, "Text1");
    Command1 = ui::button(this, "Command1", QStringLiteral("增加"));
    Command2 = ui::button(this, "Command2", QStringLiteral("删除"));
    Command3 = ui::button(this, "Command3", QStringLiteral("插入"));
    Command4 = ui::button(this, "Command4", QStringLiteral("自己ID"));
    Command5 = ui::button(this, "Command5", QStringLiteral("m"));
    Command6 = ui::button(this, "Command6", QStringLiteral("r"));
    DataGrid1 = ui::reportList(this, "DataGrid1");
    Adodc1 = new RowList(DataGrid1, {{QStringLiteral("pname"), QStringLiteral("名称")}}, QStringLiteral("Adodc1"));
    auto* v = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(Text2);
    top->addWidget(Command5);
    top->addWidget(Text3);
    top->addWidget(Command6);
    top->addStretch();
    v->addLayout(top);
    auto* mid = new QHBoxLayout;
    mid->addWidget(Text1, 1);
    for (QPushButton* b : {Command1, Command2, Command3, Command4}) mid->addWidget(b);
    v->addLayout(mid);
    v->addWidget(DataGrid1, 1);

    ui::on(Adodc1, &RowList::picked, this, [this] {
        if (auto v = Adodc1->current(QStringLiteral("pname"))) Text1->setText(v->toString());
    });
    // The activated signal comes only from a user's choice, not from changes made by code, so
    // filling the lists does not run a query.
    ui::on(Text2, &QComboBox::activated, this, &bbgjc::Text2_Click);
    ui::on(Text3, &QComboBox::activated, this, &bbgjc::Text3_Click);
    ui::on(Command1, &QPushButton::clicked, this, &bbgjc::Command1_Click);
    ui::on(Command2, &QPushButton::clicked, this, [this] { deleteCurrent(Adodc1); });
    ui::on(Command3, &QPushButton::clicked, this, &bbgjc::Command3_Click);
    ui::on(Command4, &QPushButton::clicked, this, &bbgjc::Command4_Click);
    ui::on(Command5, &QPushButton::clicked, this, [] { ui::form<bbtg3>().ShowModal(); });
    ui::on(Command6, &QPushButton::clicked, this, [] { ui::form<bbtg5>().ShowModal(); });
}

// Puts the condition after the fixed part of the select, so its values must follow the two fixed
// ones. For Text3_Click the bound values are kind, user, product, group. The condition may not be
// empty, because the text before it ends in "and". The query stays set, and later adds and deletes
// refresh the list under the same condition.
void bbgjc::list(const QString& condition, const QVariantList& params) {
    QVariantList all{kLibraryKind, core::session().CurrentUserId};
    all += params;
    Adodc1->setQuery(QStringLiteral("select pid, pname from softworker where atype=? and userid=? and delf=0 and ") + condition +
                         QStringLiteral(" order by addtime desc, pid desc"),
                     all);
    Adodc1->refresh();
}

// The explicit Text3_Click is needed because filling the boxes raises no activated signal. Both
// boxes still show their prompts then, so the first query looks for rows filed under those very
// texts.
void bbgjc::Form_Load() {
    fillPickList(Text2, userEntries(kProductNames), QStringLiteral("产品名称"));
    fillPickList(Text3, userEntries(kTargetGroups), QStringLiteral("人群"));
    Text3_Click();
}

// Filters by product alone, whatever group the other box shows.
void bbgjc::Text2_Click() { list(QStringLiteral("pbank=?"), {Text2->currentText()}); }

void bbgjc::Text3_Click() {
    list(QStringLiteral("pbank=? and pbank2=?"), {Text2->currentText(), Text3->currentText()});
}

// Shows the keywords saved under the picked plan, across all products and groups.
void bbgjc::Command4_Click() { list(QStringLiteral("okbz=?"), {core::session().PickedRecordId}); }

// Files the keyword under the picked plan with the chosen product and group. The check for a
// ranking record looks at the rows in the ranking window's grid, not at the database, so the add
// is refused when that window can't be found.
void bbgjc::Command1_Click() {
    // a keyword belongs to a plan that already has a ranking record
    auto* ranking = qobject_cast<QTreeWidget*>(ui::windowControl(QStringLiteral("bbtgpm"), QStringLiteral("DataGrid1")));
    // The two texts must equal the prompts set in Form_Load, as that is how an unchosen box is
    // recognised.
    if (Text2->currentText() == QStringLiteral("产品名称") || Text3->currentText() == QStringLiteral("人群") || !ranking ||
        ranking->topLevelItemCount() == 0) {
        msg::info(QStringLiteral("请选择产品或者人群 或者。不存在。父。ID"));
        return;
    }
    addItem({{QStringLiteral("okbz"), core::session().PickedRecordId},
             {QStringLiteral("userid"), core::session().CurrentUserId.trimmed()},
             {QStringLiteral("atype"), kLibraryKind},
             {QStringLiteral("pname"), Text1->text().trimmed()},
             {QStringLiteral("pbank"), Text2->currentText().trimmed()},
             {QStringLiteral("pbank2"), Text3->currentText().trimmed()}});
    Adodc1->refresh();
    msg::info(QStringLiteral("add ok"));
}

// Changes only the text in the ranking window's box; nothing is stored until a record is added
// there.
void bbgjc::Command3_Click() {
    auto* box = qobject_cast<QLineEdit*>(ui::windowControl(QStringLiteral("bbtgpm"), QStringLiteral("Text1")));
    if (!box) {
        msg::warn(QStringLiteral("搜索排名窗口没有打开，无法插入。"));
        return;
    }
    box->setText(Text1->text());
    msg::info(QStringLiteral("操作成功！"));
}

NameList::NameList(const QString& kind_, const QString& caption) : kind(kind_) {
    setWindowTitle(caption);
    resize(400, 420);
    Text1 = ui::lineEdit(this, "Text1");
    Command1 = ui::button(this, "Command1", QStringLiteral("增加"));
    Command2 = ui::button(this, "Command2", QStringLiteral("删除"));
    DataGrid1 = ui::reportList(this, "DataGrid1");
    Adodc1 = new RowList(DataGrid1, {{QStringLiteral("pname"), QStringLiteral("名称")}}, QStringLiteral("Adodc1"));
    auto* v = new QVBoxLayout(this);
    auto* h = new QHBoxLayout;
    h->addWidget(Text1, 1);
    h->addWidget(Command1);
    h->addWidget(Command2);
    v->addLayout(h);
    v->addWidget(DataGrid1, 1);
    // No picked handler is attached in this window, so the typed name stays in the box after the
    // refresh.
    ui::on(Command1, &QPushButton::clicked, this, [this] {
        addItem({{QStringLiteral("userid"), core::session().CurrentUserId.trimmed()},
                 {QStringLiteral("atype"), kind},
                 {QStringLiteral("pname"), Text1->text().trimmed()}});
        Adodc1->refresh();
        msg::info(QStringLiteral("add ok"));
    });
    ui::on(Command2, &QPushButton::clicked, this, [this] { deleteCurrent(Adodc1); });
}

void NameList::Form_Load() {
    Adodc1->setQuery(QStringLiteral("select pid, pname from softworker where atype=? and userid=? order by addtime desc, pid desc"),
                     {kind, core::session().CurrentUserId});
    Adodc1->refresh();
}

// These kinds are the same constants userEntries is called with, which is how names added here
// reach the drop-downs. A drop-down already filled shows them only after it is filled again.
bbtg3::bbtg3() : NameList(kProductNames, QStringLiteral("产品名称")) {}
bbtg5::bbtg5() : NameList(kTargetGroups, QStringLiteral("人群")) {}

UI_REGISTER_MODAL_FORM(bbtgpm);
UI_REGISTER_MODAL_FORM(bbgjc);
UI_REGISTER_MODAL_FORM(bbtg3);
UI_REGISTER_MODAL_FORM(bbtg5);

} // namespace titles

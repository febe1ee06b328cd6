/*
 * Lists Performance rows from the private cloud database and edits one of them in a modal window.
 * The list keeps its current statement in query_: load and search set it, and addXX() runs it
 * again for paging, refresh and after a change. The two windows talk through the session: the list
 * sets RecordEditMode, and for an edit PickedRecordId, before openEditor(), and the editor's
 * Form_Load() reads them. After a write the editor calls addXX() by name. The list can hold
 * investment rows as well as promotion plans, but the editor's updates touch only rows of kind
 * kPlanKind.
 */
#include "titles/bbtg.h"

#include "core/cloud.h"
#include "core/helpers.h"
#include "core/session.h"
#include "core/sql.h"
#include "core/sql_bound.h"
#include "core/ui/calls.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "core/ui/msgbox.h"
#include "core/ui/pagedlist.h"
#include "core/ui/textlines.h"
#include "core/ui/treewidget.h"
#include "platform/browser/browser.h"
#include "titles/phrases.h"
#include "titles/ranking.h"
#include "titles/titles_common.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <optional>

namespace titles {

// ---- the list ----

bbtg::bbtg() {
    setWindowTitle(QStringLiteral("投资系统"));
    setMdiChild(true);
    resize(1000, 600);
    ListView1 = ui::reportList(this, "ListView1");
    // The second column has width 0: the id is hidden from the user but read back by double-click
    // and delete. The order here must match the item indexes 0 to 5 filled in addXX().
    ui::setupReportList(ListView1, {{QStringLiteral("序号"), 1000},
                                    {QStringLiteral("id"), 0},
                                    {QStringLiteral("投资名称"), 3300},
                                    {QStringLiteral("时间"), 3000},
                                    {QStringLiteral("推广手段"), 3000},
                                    {QStringLiteral("发布时间"), 3000}});
    Frame1 = ui::make<QGroupBox>(this, "Frame1", QStringLiteral("操作区"));
    Text1 = ui::lineEdit(Frame1, "Text1");
    Text1->setMinimumWidth(160);
    Combo1 = ui::editableCombo(Frame1, "Combo1", {QStringLiteral("货号"), QStringLiteral("产品名称"), QStringLiteral("投放平台")});
    Combo1->setEditText(QStringLiteral("货号"));
    Command1 = ui::button(Frame1, "Command1", QStringLiteral("搜索"));
    Command2 = ui::button(Frame1, "Command2", QStringLiteral("刷新"));
    Command3 = ui::button(Frame1, "Command3", QStringLiteral("增加"));
    Command4 = ui::button(Frame1, "Command4", QStringLiteral("删除"));
    const ui::PageButtons pb = ui::makePageButtons(Frame1, QStringLiteral("Command5"), QStringLiteral("Command6"),
                                                   QStringLiteral("Command7"), QStringLiteral("Command8"));
    Command5 = static_cast<QPushButton*>(pb.first);
    Command6 = static_cast<QPushButton*>(pb.previous);
    Command7 = static_cast<QPushButton*>(pb.next);
    Command8 = static_cast<QPushButton*>(pb.last);
    auto* h = new QHBoxLayout(Frame1);
    for (QWidget* w : std::initializer_list<QWidget*>{Text1, Combo1, Command1, Command2, Command3, Command4, Command5,
                                                      Command6, Command7, Command8})
        h->addWidget(w);
    h->addStretch();
    auto* v = new QVBoxLayout(this);
    v->addWidget(Frame1);
    v->addWidget(ListView1, 1);

    pages = new ui::PagedList(ListView1, this);
    pages->pager.pageno = 0;   // no page until the first fill that finds rows
    pages->setButtons(pb);
    pages->setRefill([this] { addXX(); });
    ui::on(Command1, &QPushButton::clicked, this, &bbtg::Command1_Click);
    ui::on(Command2, &QPushButton::clicked, this, [this] { addXX(); });
    ui::on(Command3, &QPushButton::clicked, this, &bbtg::Command3_Click);
    ui::on(Command4, &QPushButton::clicked, this, &bbtg::Command4_Click);
    ui::onDoubleClick(ListView1, this, &bbtg::ListView1_DblClick);
}

void bbtg::Form_Load() {
    // Selects investment rows of every user. isnull() turns a missing title into '', so such rows
    // pass the <> test, which a NULL would fail. id settles the order of rows with the same
    // addtime, so it does not vary from one run to the next.
    query_ = QStringLiteral("select id, title2, id_key, title5, zhangtao from Performance where ptype='tz-chongwushop' "
                            "and isnull(title,'')<>'已完结' order by addtime desc, id desc");
    addXX();
}

// Empties the list, runs query_ and lets the pager fill in rows, then puts the pager's footer in
// the frame title. Returns the pager's record count. The editor calls this by name, so the name
// and the empty parameter list must stay in step with refreshList().
int bbtg::addXX() {
    ListView1->clear();
    int count = 0;
    {
        core::PrivateCloud cloud;
        ado::Recordset rs(query_, cloud.conn());
        // Restarts at 0 on each refill, so the first row filled is numbered 1 whatever page it is
        // on. The lambda holds it by reference and must not be kept after this call.
        int no = 0;
        pages->fill(rs, [&no](ado::Recordset& r, QTreeWidgetItem* item) {
            item->setText(0, QString::number(++no));
            item->setText(1, r.text(QStringLiteral("id")));
            item->setText(2, r.text(QStringLiteral("title2")));
            item->setText(3, r.text(QStringLiteral("id_key")));
            item->setText(4, r.text(QStringLiteral("title5")));
            item->setText(5, r.text(QStringLiteral("zhangtao")));
            // Gives the row its tick box, read by Command4_Click(). Each refill starts from a
            // cleared list, so ticks do not survive a page change or a refresh.
            item->setCheckState(0, Qt::Unchecked);
        });
        count = pages->pager.recordCount;
        rs.Close();
    }
    Frame1->setTitle(pages->pager.footer());
    return count;
}

// Three outcomes: no condition object leaves the list as it is, an empty condition runs the
// current query_ again, and any other replaces query_. From then on refresh and paging repeat the
// search.
void bbtg::Command1_Click() {
    const std::optional<ado::Bound> condition = titles::searchBound(Text1->text(), Combo1->currentText());
    if (!condition) return;
    // The search looks at another set than the load does: rows of kind 宝贝推广计划 belonging to the
    // current user, instead of investment rows of all users. Form_Load() is what sets the first
    // statement.
    if (!condition->isEmpty())
        query_ = QStringLiteral("select id, title2, id_key, title5, zhangtao from Performance where ") + *condition +
                 QStringLiteral(" and ptype='宝贝推广计划' and userid=") + sql::value(core::session().CurrentUserId) +
                 QStringLiteral(" order by id");
    addXX();
}

void bbtg::Command3_Click() {
    core::session().RecordEditMode = QStringLiteral("增加");
    openEditor();
}

void bbtg::openEditor() {
    // the editor reads its mode and record at its load: a window still there
    // from before goes first, so it loads what was handed over now
    if (ui::formLoaded<bbtgadd>()) ui::form<bbtgadd>().Unload();
    ui::form<bbtgadd>().ShowModal();
}

// Opens the current row for editing. For a row with id 57, PickedRecordId becomes 57 and the mode
// 修改; with an empty list or no current row the session stays unchanged.
void bbtg::ListView1_DblClick() {
    QTreeWidgetItem* item = ListView1->currentItem();
    if (ListView1->topLevelItemCount() == 0 || !item) {
        msg::info(QStringLiteral("没有选择任何数据!"), QStringLiteral("操作提示"));
        return;
    }
    core::Session& s = core::session();
    s.PickedRecordId = item->text(1).toInt();
    s.RecordEditMode = QStringLiteral("修改");
    openEditor();
}

// Works on the ticked rows, not on the selected one, and sees just the items now in the list, so
// ticks count for the filled page alone.
void bbtg::Command4_Click() {
    QStringList ids;
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
        QTreeWidgetItem* it = ListView1->topLevelItem(i);
        if (it->checkState(0) == Qt::Checked) ids << it->text(1);
    }
    if (ids.isEmpty()) {
        msg::info(QStringLiteral("您什么也没有选择 无法操作！！！  "));
        return;
    }
    const auto list = sql::idList(ids);
    if (!list) {
        msg::warn(QStringLiteral("选择的记录编号有误，没有删除。"));
        return;
    }
    {
        core::PrivateCloud cloud;
        // Removes the rows for good instead of setting a delete mark. The ptype test keeps the
        // statement to the two kinds this list shows, even if an id belongs to a row of another
        // kind.
        cloud->Execute(QStringLiteral("delete from Performance where id in (") + *list +
                       QStringLiteral(",0) and ptype in ('tz-chongwushop','宝贝推广计划')"));
    }
    addXX();
    msg::info(QStringLiteral("delete ok"));
}

// ---- the editor ----

bbtgadd::bbtgadd() {
    setWindowTitle(QStringLiteral("增加宝贝推广"));
    Combo1 = ui::editableCombo(this, "Combo1");
    Combo2 = ui::editableCombo(this, "Combo2", {QStringLiteral("开仓"), QStringLiteral("平仓")});
    Combo2->setMinimumWidth(80);
    Combo1->setMinimumWidth(120);
    auto box = [this](const char* name) { return ui::lineEdit(this, QString::fromLatin1(name)); };
    Text1 = box("Text1");
    Text2 = box("Text2");
    Text3 = box("Text3");
    Text4 = box("Text4");
    Text5 = box("Text5");
    Text6 = box("Text6");
    Text7 = box("Text7");
    Text8 = box("Text8");
    Text9 = box("Text9");
    Text10 = box("Text10");
    Text11 = box("Text11");
    Text12 = box("Text12");
    Text13 = box("Text13");
    Text14 = box("Text14");
    Text16 = box("Text16");
    Text17 = box("Text17");
    Text18 = box("Text18");
    Text19 = box("Text19");
    Text20 = box("Text20");
    // The one multi-line box, so it is not made by box() and is absent from plainFields(); its
    // column title12 is handled apart on load and save.
    Text15 = ui::make<QPlainTextEdit>(this, "Text15");
    Text15->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text15->setMinimumHeight(110);
    auto btn = [this](const char* name, const QString& text) { return ui::button(this, QString::fromLatin1(name), text); };
    Command1 = btn("Command1", QStringLiteral("增加并保存"));
    Command2 = btn("Command2", QStringLiteral("修改"));
    Command3 = btn("Command3", QStringLiteral("修改并保存"));
    Command4 = btn("Command4", QStringLiteral("完成任务"));
    Command5 = btn("Command5", QStringLiteral("重做任务"));
    Command6 = btn("Command6", QStringLiteral("附件"));
    Command7 = btn("Command7", QStringLiteral("初始化内容"));
    Command8 = btn("Command8", QStringLiteral("插入其他快捷要求"));
    Command9 = btn("Command9", QStringLiteral("任务监控表"));
    Command10 = btn("Command10", QStringLiteral("搜索排名效果监控表"));
    Command11 = btn("Command11", QStringLiteral("获取"));
    Command12 = btn("Command12", QStringLiteral("获取"));
    Command13 = btn("Command13", QStringLiteral("打开"));
    Command14 = btn("Command14", QStringLiteral("打开"));
    Command15 = btn("Command15", QStringLiteral("打开"));

    auto* g = new QGridLayout;
    // Labels are named in the order lab() is called, not by their place: 投放数量 becomes Label9 and
    // 正常销量价 Label10, though the latter stands to its left. A call put in between renames all later
    // labels.
    int labelNo = 0;
    auto lab = [this, &labelNo](const QString& t) {
        return ui::label(this, QStringLiteral("Label") + QString::number(++labelNo), t);
    };
    int r = 0;
    auto* task = new QHBoxLayout;
    task->addWidget(Combo1);
    task->addWidget(Text1, 1);
    g->addWidget(lab(QStringLiteral("推广任务名称")), r, 0);
    g->addLayout(task, r, 1, 1, 3);
    g->addWidget(Command10, r, 4, 1, 2);
    ++r;
    g->addWidget(lab(QStringLiteral("产品货号")), r, 0);
    g->addWidget(Text20, r, 1);
    g->addWidget(lab(QStringLiteral("产品名称")), r, 2);
    g->addWidget(Text2, r, 3, 1, 3);
    ++r;
    g->addWidget(lab(QStringLiteral("产品链接")), r, 0);
    g->addWidget(Text17, r, 1, 1, 4);
    g->addWidget(Command14, r, 5);
    ++r;
    g->addWidget(lab(QStringLiteral("淘宝客链接")), r, 0);
    g->addWidget(Text18, r, 1, 1, 4);
    g->addWidget(Command15, r, 5);
    ++r;
    auto* means = new QHBoxLayout;
    means->addWidget(Combo2);
    means->addWidget(Text3, 1);
    g->addWidget(lab(QStringLiteral("推广手段")), r, 0);
    g->addLayout(means, r, 1, 1, 5);
    ++r;
    g->addWidget(lab(QStringLiteral("投放平台")), r, 0);
    g->addWidget(Text4, r, 1);
    g->addWidget(lab(QStringLiteral("平台负责人")), r, 2);
    g->addWidget(Text5, r, 3, 1, 3);
    ++r;
    auto* prices = new QHBoxLayout;
    prices->addWidget(Text7);
    prices->addWidget(lab(QStringLiteral("投放数量")));
    prices->addWidget(Text8);
    g->addWidget(lab(QStringLiteral("正常销量价")), r, 0);
    g->addWidget(Text6, r, 1);
    g->addWidget(lab(QStringLiteral("投放价")), r, 2);
    g->addLayout(prices, r, 3, 1, 3);
    ++r;
    g->addWidget(lab(QStringLiteral("负责人")), r, 0);
    g->addWidget(Text9, r, 1);
    g->addWidget(lab(QStringLiteral("投放网址")), r, 2);
    g->addWidget(Text16, r, 3, 1, 2);
    g->addWidget(Command13, r, 5);
    ++r;
    g->addWidget(lab(QStringLiteral("需要达到的效果")), r, 0);
    g->addWidget(Text10, r, 1);
    g->addWidget(lab(QStringLiteral("实际效果")), r, 2);
    g->addWidget(Text19, r, 3, 1, 3);
    ++r;
    g->addWidget(lab(QStringLiteral("预估资金")), r, 0);
    g->addWidget(Text11, r, 1);
    g->addWidget(lab(QStringLiteral("预估周期")), r, 2);
    g->addWidget(Text12, r, 3, 1, 3);
    ++r;
    auto* start = new QHBoxLayout;
    start->addWidget(Text13, 1);
    start->addWidget(Command11);
    auto* end = new QHBoxLayout;
    end->addWidget(Text14, 1);
    end->addWidget(Command12);
    g->addWidget(lab(QStringLiteral("预估开始时间")), r, 0);
    g->addLayout(start, r, 1);
    g->addWidget(lab(QStringLiteral("预估结束时间")), r, 2);
    g->addLayout(end, r, 3, 1, 3);
    ++r;
    auto* side = new QVBoxLayout;
    side->addWidget(lab(QStringLiteral("投放要求/投放格式")));
    side->addWidget(Command7);
    side->addWidget(Command8);
    side->addWidget(Command9);
    side->addStretch();
    g->addLayout(side, r, 0);
    g->addWidget(Text15, r, 1, 1, 5);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    auto* bottom = new QHBoxLayout;
    for (QPushButton* b : {Command4, Command5, Command6, Command2, Command3, Command1}) bottom->addWidget(b);
    auto* v = new QVBoxLayout(this);
    v->addLayout(g, 1);
    v->addLayout(bottom);
    resize(860, 600);

    ui::on(Command1, &QPushButton::clicked, this, &bbtgadd::Command1_Click);
    // Command2 saves nothing itself: it only unlocks Command3. The boxes can be edited before
    // that, but not saved.
    ui::on(Command2, &QPushButton::clicked, this, [this] {
        Command3->setEnabled(true);
        Command1->setEnabled(false);
    });
    ui::on(Command3, &QPushButton::clicked, this, &bbtgadd::Command3_Click);
    ui::on(Command4, &QPushButton::clicked, this, &bbtgadd::Command4_Click);
    ui::on(Command5, &QPushButton::clicked, this, &bbtgadd::Command5_Click);
    // the attachment window belongs to the notebooks: reached by name, and the
    // button stays disabled while no such window is built
    ui::on(Command6, &QPushButton::clicked, this, [] {
        if (auto open = ui::windowOpener(QStringLiteral("fj"))) open();
    });
    // Replaces all of Text15 with the link in Text18 followed directly by the product name, so
    // text typed there before is gone.
    ui::on(Command7, &QPushButton::clicked, this, [this] { Text15->setPlainText(Text18->text() + Text2->text()); });
    ui::on(Command8, &QPushButton::clicked, this, [] { ui::form<bbtg2>().ShowModal(); });
    ui::on(Command9, &QPushButton::clicked, this, [] { ui::form<bbtgren>().ShowModal(); });
    ui::on(Command10, &QPushButton::clicked, this, [] { ui::form<bbtgpm>().ShowModal(); });
    ui::on(Command11, &QPushButton::clicked, this, [this] { Text13->setText(core::nowStamp()); });
    ui::on(Command12, &QPushButton::clicked, this, [this] { Text14->setText(core::nowStamp()); });
    ui::on(Command13, &QPushButton::clicked, this, [this] { openBox(Text16); });
    ui::on(Command14, &QPushButton::clicked, this, [this] { openBox(Text17); });
    ui::on(Command15, &QPushButton::clicked, this, [this] { openBox(Text18); });
}

// The one table of column and box pairs for fields saved as trimmed single-line text. Load, insert
// and update all walk it, so a pair added here reaches the three of them. title, month2 and
// title12 are handled apart, and title17 belongs to setTaskState(). The names go into the SQL text
// as they stand, so they must be real column names written as literals.
QList<QPair<QString, QLineEdit*>> bbtgadd::plainFields() const {
    return {{QStringLiteral("State"), Text2},    {QStringLiteral("shijian"), Text4},  {QStringLiteral("title2"), Text5},
            {QStringLiteral("title3"), Text6},   {QStringLiteral("title4"), Text7},   {QStringLiteral("title5"), Text8},
            {QStringLiteral("title6"), Text9},   {QStringLiteral("title7"), Text10},  {QStringLiteral("title8"), Text11},
            {QStringLiteral("title9"), Text12},  {QStringLiteral("title10"), Text13}, {QStringLiteral("title11"), Text14},
            {QStringLiteral("title13"), Text16}, {QStringLiteral("title14"), Text17}, {QStringLiteral("title15"), Text18},
            {QStringLiteral("title16"), Text20}, {QStringLiteral("title18"), Text19}};
}

// Sets the buttons for the mode, then, when editing, fills the boxes from the record in
// PickedRecordId. In add mode it returns before any record is read, so an id left over from an
// earlier edit plays no part.
void bbtgadd::Form_Load() {
    Command6->setEnabled(ui::windowBuilt(QStringLiteral("fj")));
    core::PrivateCloud cloud;
    QStringList categories;
    for (const auto& row : cloud->Select(QStringLiteral("select ClassName from Class where ParentID=1056 order by Classid")).rows)
        categories << row[0].toString();
    fillPickList(Combo1, categories, QStringLiteral("请选择"));
    const core::Session& s = core::session();
    if (s.RecordEditMode == QStringLiteral("增加")) {
        Command2->setEnabled(false);
        Command3->setEnabled(false);
        Command1->setEnabled(true);
        Command4->setVisible(false);
        Command5->setVisible(false);
        ql();
        return;
    }
    Command1->setEnabled(false);
    Command3->setEnabled(false);
    Command2->setEnabled(true);
    Command4->setVisible(true);
    Command5->setVisible(true);
    const ado::Rows rows = cloud->Select(QStringLiteral("select * from Performance where id=?"), {s.PickedRecordId});
    // A record deleted meanwhile leaves the boxes unfilled; a later save then finds no row and
    // says so.
    if (rows.rows.empty()) return;
    const QVariantList& row = rows.rows.front();
    auto col = [&](const QString& name) { return rows.column(name) >= 0 ? row[rows.column(name)] : QVariant(); };
    // State and month2 show a NULL as 0, and a later save writes that 0 back to the record.
    auto orZero = [](const QVariant& v) { return v.isNull() ? QStringLiteral("0") : v.toString(); };
    // The stored title goes whole into Text1 and is not split back into Combo1. Command3_Click()
    // saves Text1 alone, so the prefix is not put in front a second time.
    Text1->setText(col(QStringLiteral("title")).toString());
    Text3->setText(orZero(col(QStringLiteral("month2"))));
    for (const auto& [column, box] : plainFields())
        box->setText(column == QStringLiteral("State") ? orZero(col(column)) : col(column).toString());
    Text15->setPlainText(col(QStringLiteral("title12")).toString());
    // Only the exact text that Command4_Click() stores counts as done; a NULL or 进行中... counts as
    // open. Changing the text in one place breaks the other.
    const bool done = col(QStringLiteral("title17")).toString() == QStringLiteral("已完成");
    Command4->setEnabled(!done);
    if (done) Command4->setText(QStringLiteral("已经完成"));
    Command5->setEnabled(done);
}

// Called at load in add mode and after an insert, which lets several plans be entered in one
// opening of the window.
void bbtgadd::ql() {
    for (QLineEdit* b : {Text1, Text2, Text3, Text4, Text5, Text6, Text7, Text8, Text9, Text10, Text11, Text12, Text13,
                         Text14, Text16, Text17, Text18, Text19})
        b->clear();
    Text15->clear();
}

// Goes through the window's and the method's names as text, so the compiler does not notice when
// bbtg or addXX is renamed.
void bbtgadd::refreshList() { ui::callWindow(QStringLiteral("bbtg"), QStringLiteral("addXX")); }

void bbtgadd::Command1_Click() {
    // cols and values must grow in step, as the marks are bound by position: 5 fixed columns and
    // the 17 of plainFields() give 22 names, 22 values and 22 marks.
    QStringList cols{QStringLiteral("userid"), QStringLiteral("ptype"), QStringLiteral("title"), QStringLiteral("month2"),
                     QStringLiteral("title12")};
    // The combo text is joined to the box without a separator: 开仓 and 100 are stored in month2 as
    // 开仓100, which the editor later shows whole in Text3. Just the box part is trimmed.
    QVariantList values{core::session().CurrentUserId, kPlanKind, QString(Combo1->currentText() + Text1->text().trimmed()),
                        QString(Combo2->currentText() + Text3->text().trimmed()), ui::boxText(Text15).trimmed()};
    for (const auto& [column, box] : plainFields()) {
        cols << column;
        values << box->text().trimmed();
    }
    QStringList marks;
    for (int i = 0; i < cols.size(); ++i) marks << QStringLiteral("?");
    {
        core::PrivateCloud cloud;
        cloud->Execute(QStringLiteral("insert into Performance (") + cols.join(QLatin1Char(',')) + QStringLiteral(") values (") +
                           marks.join(QLatin1Char(',')) + QLatin1Char(')'),
                       values);
    }
    ql();
    refreshList();
    Command2->setEnabled(false);
    msg::info(QStringLiteral("增加成功！"));
}

void bbtgadd::Command3_Click() {
    // Switched before the outcome is known: after a refusal as well as after a success, 修改 must be
    // pressed again before another save.
    Command2->setEnabled(true);
    Command3->setEnabled(false);
    const int id = core::session().PickedRecordId;
    int changed = 0;
    {
        core::PrivateCloud cloud;
        // only a plan is changed here: an investment record opened from the list stays as stored
        const QVariant kind = cloud->Scalar(QStringLiteral("select ptype from Performance where id=?"), {id});
        // A missing record or a NULL ptype passes this test, but the ptype=? of the update then
        // matches no row, and changed == 0 reports it below.
        if (kind.isValid() && !kind.isNull() && kind.toString() != kPlanKind) {
            msg::warn(QStringLiteral("这是投资记录，不是宝贝推广计划，不能修改。"));
            return;
        }
        // Each mark takes the value at its own position: 3 fixed and 17 plain fields, then id and
        // kind for the where part, 22 in all. The two combos are not saved here.
        QStringList sets{QStringLiteral("title=?"), QStringLiteral("month2=?"), QStringLiteral("title12=?")};
        QVariantList values{Text1->text().trimmed(), Text3->text().trimmed(), ui::boxText(Text15).trimmed()};
        for (const auto& [column, box] : plainFields()) {
            sets << column + QStringLiteral("=?");
            values << box->text().trimmed();
        }
        values << id << kPlanKind;
        changed = cloud->Execute(QStringLiteral("update Performance set ") + sets.join(QLatin1Char(',')) +
                                     QStringLiteral(" where id=? and ptype=?"),
                                 values);
    }
    if (changed == 0) {
        msg::warn(QStringLiteral("没有找到这个推广计划，没有修改。"));
        return;
    }
    refreshList();
    msg::info(QStringLiteral("修改成功！"));
}

namespace {
// the task state of the plan in PickedRecordId; the rows changed
int setTaskState(const QString& state) {
    // Writes the state alone, so pressing 完成任务 or 重做任务 does not save edits made in the boxes. An
    // investment record or a deleted plan gives 0, which both callers report before touching the
    // buttons.
    core::PrivateCloud cloud;
    return cloud->Execute(QStringLiteral("update Performance set title17=? where id=? and ptype=?"),
                          {state, core::session().PickedRecordId, kPlanKind});
}
} // namespace

void bbtgadd::Command4_Click() {
    if (setTaskState(QStringLiteral("已完成")) == 0) {
        msg::warn(QStringLiteral("没有找到这个推广计划，任务状态没有改变。"));
        return;
    }
    // The stored state changes first and the buttons swap afterwards, so they show what the
    // database holds, with one of the two enabled, as after a load.
    refreshList();
    Command4->setEnabled(false);
    Command5->setEnabled(true);
    msg::info(QStringLiteral("已完成！"));
}

void bbtgadd::Command5_Click() {
    if (setTaskState(QStringLiteral("进行中...")) == 0) {
        msg::warn(QStringLiteral("没有找到这个推广计划，任务状态没有改变。"));
        return;
    }
    refreshList();
    Command4->setEnabled(true);
    Command5->setEnabled(false);
    msg::info(QStringLiteral("操作完成！"));
}

void bbtgadd::openBox(QLineEdit* box) {
    // stored text is opened only as a web address (the browser layer's door tells
    // an empty or refused one): a shell open of anything else could start a program
    browser::openExternal(box->text().trimmed());
}

// The list registers as an ordinary window, in line with setMdiChild(true), and the editor as a
// modal one, in line with ShowModal() in openEditor().
UI_REGISTER_FORM(bbtg);
UI_REGISTER_MODAL_FORM(bbtgadd);

} // namespace titles

/*
 * Shows a user's plan tasks in a tree and edits what hangs on the chosen one. tree() fills the
 * tree from Performance, and a click on a task node sets taskId_, binds three grids to that task's
 * softworker lines and loads its plan and summary texts. The button handlers test taskId_ before
 * they write or print, so a task must be chosen first. Lines of each kind share the softworker
 * table and are told apart by atype, with ppid holding the task id. After a line is added or
 * changed, the total in the title of cz and the grid are brought up to date.
 */
#include "plans/myjhgl.h"

#include "core/sql_bound.h"
#include "core/helpers.h"
#include "core/session.h"
#include "core/ui/controls.h"
#include "core/ui/datetree.h"
#include "core/ui/guard.h"
#include "core/ui/msgbox.h"
#include "core/ui/textlines.h"
#include "platform/ado/ado.h"
#include "platform/ado/datagrid.h"
#include "plans/plans_common.h"
#include "plans/rwjh2.h"

#include <QDate>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

namespace plans {

namespace {
// The size of this list is also passed to refreshGrid after a budget line is added or changed, so
// a column added here must be matched in the select list in TreeView1_Click. That statement reads
// pid after the seven headed fields.
const QList<Column> kBudgetColumns{{QStringLiteral("任务名称"), 2400}, {QStringLiteral("执行开始时间"), 1500},
                                   {QStringLiteral("执行结束时间"), 1500}, {QStringLiteral("加入提醒"), 900},
                                   {QStringLiteral("费用"), 1000},      {QStringLiteral("执行人"), 1100},
                                   {QStringLiteral("是否完成"), 1100}};
const QList<Column> kAchievementColumns{{QStringLiteral("名称"), 3000}, {QStringLiteral("业绩"), 1200}, {QStringLiteral("时间"), 2000}};
const QList<Column> kProfitColumns{{QStringLiteral("名称"), 3000}, {QStringLiteral("利润"), 1200}, {QStringLiteral("时间"), 2000}};
// Marks a task node. A task key is the four-letter branch word, this mark and the id, for example
// worktreepid_K_57. Year and month keys hold K_ as well, so tests must look for the whole mark.
const QString kTaskMark = QStringLiteral("treepid_K_");

QString stamp() { return now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

// Builds the statement for one kind of line of one task. The task id and atype go through
// sql::value, but columns is joined in as plain SQL text, so callers must pass fixed column lists
// and not typed input. Ordering by pid after addtime keeps lines with the same time in a stable
// order.
ado::Bound linesOf(int task, const QString& columns, const QString& atype) {
    return QStringLiteral("select ") + columns + QStringLiteral(" from softworker where delf=0 and ppid=") + sql::value(task) +
           QStringLiteral(" and atype=") + sql::value(atype) + QStringLiteral(" order by addtime asc, pid asc");
}
} // namespace

// Builds the widgets first, then the tabs and layouts, and connects signals last, because the
// connections use pointers that budgetBoxes and lineTab fill in on the way. No data is read here;
// that waits for Form_Load.
myjhgl::myjhgl() {
    setWindowTitle(QStringLiteral("计划管理"));
    resize(1100, 640);
    Toolbar1 = ui::make<QToolBar>(this, "Toolbar1");
    // The numbers 2, 4 and 6 are what Toolbar1_ButtonClick compares with, so a button added or
    // renumbered here needs its branch there.
    ui::buildPictureToolbar(Toolbar1,
                            {{2, QStyle::SP_FileDialogNewFolder, "增加计划"}, {4, QStyle::SP_TrashIcon, "删除"}, {6, QStyle::SP_DialogSaveButton, "保存"}},
                            this, [this](int i) { Toolbar1_ButtonClick(i); });
    Frame1 = ui::make<QGroupBox>(this, "Frame1", QStringLiteral("数据导航区"));
    TreeView1 = ui::treeView(Frame1, "TreeView1");
    cz = ui::make<QGroupBox>(this, "cz", QStringLiteral("显示区"));
    SSTab1 = ui::make<QTabWidget>(cz, "SSTab1");
    id_key = ui::label(this, "id_key");
    id_key->hide();

    Text4 = ui::make<QPlainTextEdit>(SSTab1, "Text4");
    auto* budget = new QWidget(SSTab1);
    Adodc1 = ui::make<ado::DataControl>(this, "Adodc1");
    DataGrid1 = ui::make<ado::DataGrid>(budget, "DataGrid1");
    Frame3 = ui::make<QGroupBox>(budget, "Frame3", QStringLiteral("任务操作区"));
    // budgetBoxes sets the five box pointers and returns the frame's grid layout. The remark box
    // and the button row are then added to it at rows 3 and 4, so a change to the rows in
    // budgetBoxes has to be carried over here.
    QGridLayout* f3 = budgetBoxes(Frame3, Text3, Text2, Text1, st1, st2);
    Text10 = ui::lineEdit(Frame3, "Text10");
    Command3 = ui::button(Frame3, "Command3", QStringLiteral("增加"));
    Command4 = ui::button(Frame3, "Command4", QStringLiteral("修改"));
    Command6 = ui::button(Frame3, "Command6", QStringLiteral("重置"));
    Command7 = ui::button(budget, "Command7", QStringLiteral("实际执行"));
    Command5 = ui::button(budget, "Command5", QStringLiteral("打印"));
    f3->addWidget(ui::label(Frame3, "Label6", QStringLiteral("备注：")), 3, 0);
    f3->addWidget(Text10, 3, 1, 1, 3);
    buttonRow(f3, 4, {Command3, Command4, Command6});
    gridOverFrame(budget, DataGrid1, Frame3, {Command7, Command5});

    // Builds one page with a grid above a name and amount row, and stores the new widgets in the
    // member pointers passed by reference. The achievement and profit pages share it and differ
    // only in object names and the amount label. The amount starts at 0, the value addLine puts
    // back after an insert.
    auto lineTab = [this](const char* grid, ado::DataGrid*& g, const char* frame, QGroupBox*& f, const char* nameBox, QLineEdit*& n,
                          const char* amountBox, QLineEdit*& a, const QString& amountLabel, const char* button, QPushButton*& b,
                          const char* l1, const char* l2) {
        auto* page = new QWidget(SSTab1);
        g = ui::make<ado::DataGrid>(page, grid);
        f = ui::make<QGroupBox>(page, frame, QStringLiteral("操作区"));
        n = ui::lineEdit(f, nameBox);
        a = ui::lineEdit(f, amountBox, QStringLiteral("0"));
        b = ui::button(f, button, QStringLiteral("增加"));
        auto* row = new QHBoxLayout(f);
        row->addWidget(ui::label(f, l1, QStringLiteral("任务名称：")));
        row->addWidget(n, 2);
        row->addWidget(ui::label(f, l2, amountLabel));
        row->addWidget(a, 1);
        row->addWidget(b);
        auto* v = new QVBoxLayout(page);
        v->addWidget(g, 1);
        v->addWidget(f);
        return page;
    };
    QWidget* achievement = lineTab("DataGrid3", DataGrid3, "Frame2", Frame2, "Text6", Text6, "Text7", Text7, QStringLiteral("业绩："),
                                   "Command1", Command1, "Label7", "Label8");
    QWidget* profit = lineTab("DataGrid2", DataGrid2, "Frame4", Frame4, "Text8", Text8, "Text9", Text9, QStringLiteral("利润:"),
                              "Command2", Command2, "Label9", "Label10");
    Adodc2 = ui::make<ado::DataControl>(this, "Adodc2");
    Adodc3 = ui::make<ado::DataControl>(this, "Adodc3");
    Text5 = ui::make<QPlainTextEdit>(SSTab1, "Text5");
    // The order of the tabs is part of the logic: showTabTotal reads index 1 as budget, 2 as
    // achievement and 3 as profit. Inserting or moving a tab means changing that mapping too.
    SSTab1->addTab(Text4, QStringLiteral("计划书"));
    SSTab1->addTab(budget, QStringLiteral("时间经费安排及进度管理"));
    SSTab1->addTab(achievement, QStringLiteral("业绩"));
    SSTab1->addTab(profit, QStringLiteral("利润"));
    SSTab1->addTab(Text5, QStringLiteral("总结"));

    auto* left = new QVBoxLayout(Frame1);
    left->addWidget(TreeView1);
    auto* right = new QVBoxLayout(cz);
    right->addWidget(SSTab1);
    auto* body = new QHBoxLayout;
    body->addWidget(Frame1, 1);
    body->addWidget(cz, 3);
    auto* main = new QVBoxLayout(this);
    main->addWidget(Toolbar1);
    main->addLayout(body, 1);

    ui::on(TreeView1, &QTreeWidget::itemClicked, this, [this] { TreeView1_Click(); });
    // Connected after the tabs are added, because QTabWidget emits currentChanged when its first
    // tab goes in.
    ui::on(SSTab1, &QTabWidget::currentChanged, this, [this] { showTabTotal(); });
    ui::on(Command3, &QPushButton::clicked, this, &myjhgl::Command3_Click);
    // Enter in the amount or remark box adds a budget line just as the button does. Enter in the
    // name box has no such connection.
    ui::on(Text2, &QLineEdit::returnPressed, this, &myjhgl::Command3_Click);
    ui::on(Text10, &QLineEdit::returnPressed, this, &myjhgl::Command3_Click);
    ui::on(Command4, &QPushButton::clicked, this, &myjhgl::Command4_Click);
    ui::on(Command6, &QPushButton::clicked, this, &myjhgl::Command6_Click);
    ui::on(Command1, &QPushButton::clicked, this, &myjhgl::Command1_Click);
    ui::on(Command2, &QPushButton::clicked, this, &myjhgl::Command2_Click);
    ui::on(Command7, &QPushButton::clicked, this, &myjhgl::Command7_Click);
    ui::on(Command5, &QPushButton::clicked, this, &myjhgl::Command5_Click);
    // Each move in the budget lines copies the current line into the edit boxes, so that
    // Command4_Click changes the line the user sees there.
    ui::on(Adodc1, &ado::DataControl::MoveComplete, static_cast<QObject*>(this), [this] { fillBudgetBoxes(); });
}

// Fills the tree and sets today's date and the signed-in user as defaults. The budget frame stays
// disabled until TreeView1_Click finds a task node.
void myjhgl::Form_Load() {
    writeStatus();
    st1->setDate(QDate::currentDate());
    st2->setDate(QDate::currentDate());
    tree();
    Frame3->setEnabled(false);
    Text1->setText(core::session().CurrentUserId);
}

// Rebuilds both branches from the database. clear() deletes every item, so a QTreeWidgetItem
// pointer taken before this call must not be used after it. The user's jhdate gives the earliest
// addtime shown, and an empty bound means no date limit.
void myjhgl::tree() {
    core::Session& s = core::session();
    const QString bound =
        ui::DateTreeBuilder::lowerBound(s.ServerConn2.Scalar(QStringLiteral("select jhdate from buser where userid=?"), {s.CurrentUserId}));
    TreeView1->clear();
    buildBranch(QStringLiteral("work"), QStringLiteral("工作计划管理"), kWorkTask, bound);
    buildBranch(QStringLiteral("life"), QStringLiteral("生活计划管理"), kLifeTask, bound);
}

// Adds one root with year, month and task nodes below it. word must be exactly four characters,
// because TreeView1_Click cuts four from the key and Toolbar1_ButtonClick takes the first four to
// find the branch again.
void myjhgl::buildBranch(const QString& word, const QString& rootText, const QString& type, const QString& bound) {
    core::Session& s = core::session();
    auto* root = new QTreeWidgetItem(TreeView1, {rootText});
    root->setData(0, Qt::UserRole, QString(word + QStringLiteral("boot")));
    QVariantList params{kTask, s.CurrentAccountSet, type, kOpen, s.CurrentUserId};
    QString sql = QStringLiteral("select id, pname, addtime from Performance where delf=0 and ptype=? and zhangtao=? and pcontent2=? "
                                 "and State=? and lj=?");
    // The date condition is appended last in both the text and the parameter list, since the
    // question marks are filled by position.
    if (!bound.isEmpty()) {
        sql += QStringLiteral(" and addtime>=?");
        params << bound;
    }
    sql += QStringLiteral(" order by addtime asc, id asc");
    const ado::Rows rows = s.MainConn.Select(sql, params);
    int lastYear = 0, lastMonth = 0;
    QTreeWidgetItem *year = nullptr, *month = nullptr;
    // Grouping works by comparing each row with the one before it, so it depends on the order by
    // addtime. Unsorted rows would open the same year or month node several times.
    for (const QVariantList& r : rows.rows) {
        const QDate d = dateOf(r.value(2));
        if (!year || d.year() != lastYear) {
            year = new QTreeWidgetItem(root, {QString::number(d.year()) + QStringLiteral("年")});
            year->setData(0, Qt::UserRole, QString(word + QStringLiteral("K_") + QString::number(d.year())));
            // A new year drops the month node. Otherwise a task of December 2024 that follows one
            // of December 2023 would be hung under the month of the old year.
            month = nullptr;
        }
        if (!month || d.month() != lastMonth || d.year() != lastYear) {
            month = new QTreeWidgetItem(year, {QString::number(d.month()) + QStringLiteral("月")});
            month->setData(0, Qt::UserRole, QString(word + QStringLiteral("K_D_") + d.toString(QStringLiteral("yyyyMM"))));
        }
        lastYear = d.year();
        lastMonth = d.month();
        auto* task = new QTreeWidgetItem(month, {r.value(1).toString().trimmed()});
        task->setData(0, Qt::UserRole, QString(word + kTaskMark + r.value(0).toString()));
    }
    root->setExpanded(true);
}

// Makes the clicked node the current task, or clears the task when a root, year or month is
// clicked. In that second case the grids keep their former rows, and the handlers rely on taskId_
// being 0 to leave them alone.
void myjhgl::TreeView1_Click() {
    QTreeWidgetItem* node = TreeView1->currentItem();
    if (!node) {
        msg::info(QStringLiteral("没有选择节点"));
        return;
    }
    const QString key = node->data(0, Qt::UserRole).toString();
    // Cuts the branch word and then the mark: worktreepid_K_57 becomes treepid_K_57 and then 57.
    // For a month node the rest, such as K_D_202403, is not a number, which is why taskId_ is read
    // only after the mark has been checked.
    id_key->setText(QString(key).remove(0, 4).remove(kTaskMark));
    if (!key.contains(kTaskMark)) {
        taskId_ = 0;
        Frame3->setEnabled(false);
        return;
    }
    taskId_ = id_key->text().toInt();
    core::Session& s = core::session();
    Frame3->setEnabled(true);
    // The defaults are set before the grids are bound, so values that a move in Adodc1 brings into
    // these boxes are not overwritten by today's date.
    st1->setDate(QDate::currentDate());
    st2->setDate(QDate::currentDate());
    Text1->setText(s.CurrentUserId);
    bindGrid(Adodc1, DataGrid1, s.ServerConnStr,
             linesOf(taskId_, QStringLiteral("pname, starttime, overtime, ok, okmoney, moneyuser, pbank, pid"), kBudget), kBudgetColumns);
    // The numbers cross over here: achievement uses Adodc3 with DataGrid3, and profit uses Adodc2
    // with DataGrid2. Command1_Click and Command2_Click have to pass the same pairs.
    bindGrid(Adodc3, DataGrid3, s.ServerConnStr, linesOf(taskId_, QStringLiteral("pname, okmoney, addtime, pid"), kAchievement),
             kAchievementColumns);
    bindGrid(Adodc2, DataGrid2, s.ServerConnStr, linesOf(taskId_, QStringLiteral("pname, okmoney, addtime, pid"), kProfit), kProfitColumns);
    const ado::Rows task = s.MainConn.Select(QStringLiteral("select pname, pcontent2, State from Performance where id=? and delf=0"), {taskId_});
    // If the task has been deleted meanwhile, row is an empty list. value() then yields an invalid
    // QVariant that reads as empty text, so the lines below need no check of their own.
    const QVariantList row = task.rows.empty() ? QVariantList() : task.rows.front();
    Frame3->setTitle(row.value(0).toString() + QStringLiteral("计划任务操作区"));
    // the task's own plan and summary texts; the summary falls back to the type
    const ado::Rows texts = s.MainConn.Select(
        QStringLiteral("select top 1 pcontent, pcontent2 from softworker where delf=0 and atype=? and ppid=? order by pid asc"),
        {kPlanTexts, taskId_});
    if (texts.rows.empty()) {
        Text4->setPlainText(QString());
        Text5->setPlainText(row.value(1).toString());
    } else {
        Text4->setPlainText(texts.rows.front().value(0).toString());
        Text5->setPlainText(texts.rows.front().value(1).toString());
    }
    // The whole right side can be edited only while the task is in the open state. It is read
    // afresh on each click, because the task may have been closed since the tree was built.
    cz->setEnabled(row.value(2).toString() == kOpen);
    showTabTotal();
}

// Puts the total of the visible kind of line into the title of cz. It runs on a tab change and at
// the end of a task click. On the plan and summary tabs kind stays empty and the former title
// remains.
void myjhgl::showTabTotal() {
    if (!taskId_) return;
    const int tab = SSTab1->currentIndex();
    const QString kind = tab == 1 ? kBudget : tab == 2 ? kAchievement : tab == 3 ? kProfit : QString();
    if (kind.isEmpty()) return;
    cz->setTitle(totalCaption(taskTotal(taskId_, kind)));
}

// The remark box is cleared separately, as it is not among the five boxes that clearBudgetLine
// takes.
void myjhgl::resetBudgetBoxes() {
    clearBudgetLine({Text3, Text2, Text1, st1, st2});
    Text10->clear();
}

// Runs on each move in Adodc1. When showBudgetLine returns false the remark is emptied too, so the
// text of an earlier line does not stay behind.
void myjhgl::fillBudgetBoxes() {
    if (!showBudgetLine({Text3, Text2, Text1, st1, st2}, Adodc1, QStringLiteral("moneyuser"), QStringLiteral("okmoney"))) {
        Text10->clear();
        return;
    }
    Text10->setText(Adodc1->currentText(QStringLiteral("pbank")));
}

// Hands the boxes and three callbacks to addAmountLine: the insert, the total and the grid
// refresh. The total is passed as a function and not as a number, so that it can be worked out
// after the insert and include the new line.
void myjhgl::Command3_Click() {
    if (!taskId_) return;
    addAmountLine(
        {cz, Text3, Text2, Text1, Text10}, QStringLiteral("所需的经理额度"),
        [this](const core::Amount& amount) {
            core::Session& s = core::session();
            // The task's type is copied into pbank2 of the new line, so it is looked up at the
            // moment of the insert and not taken from the tree.
            const QVariant type = s.MainConn.Scalar(QStringLiteral("select pcontent2 from Performance where id=?"), {taskId_});
            s.MainConn.Execute(QStringLiteral("insert into softworker (pbank2, pbank, moneyuser, userid, id_key, pname, starttime, overtime, "
                                              "ppid, okmoney, atype) values (?,?,?,?,?,?,?,?,?,?,?)"),
                               {type.toString(), Text10->text(), Text1->text(), s.CurrentUserId, core::NewRecordKey(),
                                Text3->text().trimmed(), storedDate(st1), storedDate(st2), taskId_, amount.toSql(), kBudget});
        },
        [this] { return taskTotal(taskId_, kBudget); },
        [this] { refreshGrid(Adodc1, DataGrid1, static_cast<int>(kBudgetColumns.size())); });
}

// Overwrites the current budget line with the contents of the boxes. The line is found by its pid
// alone, read before the grid is refreshed. An amount that typedAmount does not accept ends the
// call before anything is written.
void myjhgl::Command4_Click() {
    if (!taskId_ || Adodc1->eof()) return;
    const std::optional<core::Amount> amount = typedAmount(Text2->text(), QStringLiteral("所需的经理额度"));
    if (!amount) return;
    const int pid = Adodc1->current(QStringLiteral("pid")).toInt();
    const int n = core::session().ServerConn.Execute(
        QStringLiteral("update softworker set moneyuser=?, pname=?, pbank=?, starttime=?, overtime=?, okmoney=? where pid=?"),
        {Text1->text().trimmed(), Text3->text().trimmed(), Text10->text().trimmed(), storedDate(st1), storedDate(st2), amount->toSql(), pid});
    cz->setTitle(totalCaption(taskTotal(taskId_, kBudget)));
    refreshGrid(Adodc1, DataGrid1, static_cast<int>(kBudgetColumns.size()));
    // n is the number of rows changed. Zero means the line was removed after the grid was loaded,
    // and the user is told that nothing was changed.
    msg::info(n ? QStringLiteral("修改成功！") : QStringLiteral("这条计划已不存在，没有修改任何数据！"));
}

void myjhgl::Command6_Click() { resetBudgetBoxes(); }

// Adds an achievement or profit line. atype serves both as the stored kind and as the amount's
// label in typedAmount. The boxes are reset only after the insert, so input that is turned down
// stays there to be corrected.
void myjhgl::addLine(const QString& atype, QLineEdit* name, QLineEdit* amountBox, ado::DataControl* dc, ado::DataGrid* grid) {
    if (!taskId_) {
        msg::info(QStringLiteral("您没有选择任务！"));
        return;
    }
    const std::optional<core::Amount> amount = typedAmount(amountBox->text(), atype);
    if (!amount) return;
    core::session().MainConn.Execute(QStringLiteral("insert into softworker (id_key, pname, ppid, okmoney, atype) values (?,?,?,?,?)"),
                                     {core::NewRecordKey(), name->text().trimmed(), taskId_, amount->toSql(), atype});
    cz->setTitle(totalCaption(taskTotal(taskId_, atype)));
    name->clear();
    amountBox->setText(QStringLiteral("0"));
    // 3 is the number of headed columns in both kAchievementColumns and kProfitColumns. If either
    // list changes its length, this number must follow.
    refreshGrid(dc, grid, 3);
    msg::info(QStringLiteral("ok"));
}

void myjhgl::Command1_Click() { addLine(kAchievement, Text6, Text7, Adodc3, DataGrid3); }
void myjhgl::Command2_Click() { addLine(kProfit, Text8, Text9, Adodc2, DataGrid2); }

void myjhgl::Command7_Click() {
    if (!taskId_ || Adodc1->eof()) {
        msg::info(QStringLiteral("无任务信息，无法操作!"));
        return;
    }
    // The pid of the current line travels through the session, so it must be set before rwjh2 is
    // opened.
    core::session().PlanItemPid = Adodc1->current(QStringLiteral("pid")).toInt();
    rwjh2::open();
}

void myjhgl::Command5_Click() {
    if (!taskId_ || Adodc1->eof()) {
        msg::info(QStringLiteral("无数据可打！"));
        return;
    }
    core::Session& s = core::session();
    ado::Recordset rs;
    // Uses the same linesOf as the grid, so the printout has the same lines in the same order. All
    // fields are selected, because kBudgetPrintFields picks what is printed.
    rs.Open(linesOf(taskId_, QStringLiteral("*"), kBudget), s.MainConn);
    const QString name = s.MainConn.Scalar(QStringLiteral("select pname from Performance where id=?"), {taskId_}).toString();
    const QString title = printTitle(name, taskCount(taskId_, kBudget), taskTotal(taskId_, kBudget),
                                     now().toString(QStringLiteral("yyyy/M/d H:mm:ss")));
    printRows(rs, title, kBudgetPrintHeadings, kBudgetPrintFields);
}

// Acts on the button numbers given in the constructor: 2 adds a plan, 4 only tells the user that
// plans cannot be deleted, and 6 saves the plan and summary texts. key is a copy of the node's
// text, so it outlives the node.
void myjhgl::Toolbar1_ButtonClick(int index) {
    QTreeWidgetItem* node = TreeView1->currentItem();
    const QString key = node ? node->data(0, Qt::UserRole).toString() : QString();
    if (index == 2) {
        if (!node) {
            msg::info(QStringLiteral("您没有选择节点!!!"));
            return;
        }
        const std::optional<QString> name = msg::input(QStringLiteral("请输入要增加计划名称:"), QStringLiteral("增加内容"));
        if (!name) return;
        core::session().MainConn.Execute(QStringLiteral("insert into softworker (addtime, UserId, pname, atype, id_key) values (?,?,?,?,?)"),
                                         {stamp(), core::session().CurrentUserId, *name,
                                          key.startsWith(QStringLiteral("life")) ? kLifeEntry : kWorkEntry, core::NewRecordKey()});
        msg::info(QStringLiteral("ok!!!!"));
        // The branch is taken from the copied key, since tree() deletes the item node points to.
        // In March 2024 the work branch then gives workK_2024 and workK_D_202403, and the loop
        // opens these nodes again. A key not in the tree simply matches nothing.
        const QString word = key.left(4);
        tree();
        const QDate today = QDate::currentDate();
        const QStringList keys{QString(word + QStringLiteral("K_") + QString::number(today.year())),
                               QString(word + QStringLiteral("K_D_") + today.toString(QStringLiteral("yyyyMM")))};
        for (const QString& k : keys) {
            for (QTreeWidgetItemIterator it(TreeView1); *it; ++it)
                if ((*it)->data(0, Qt::UserRole).toString() == k) (*it)->setExpanded(true);
        }
        return;
    }
    if (index == 4) {
        msg::info(QStringLiteral("计划是无法删除的!"));
        return;
    }
    if (index == 6) {
        if (!node || !key.contains(kTaskMark) || node->childCount() > 0 || !taskId_) {
            msg::info(QStringLiteral("您没有选择对像。无法保存"));
            return;
        }
        core::Session& s = core::session();
        // The update runs first, and only when it changes no row is a row inserted, so the first
        // save creates the text row and later saves reuse it. Both steps share one transaction
        // that is committed after them.
        ado::Transaction t(s.MainConn);
        const int n = s.MainConn.Execute(
            QStringLiteral("update softworker set pcontent=?, pcontent2=?, updatetime=? where delf=0 and atype=? and ppid=?"),
            {ui::boxText(Text4).trimmed(), ui::boxText(Text5).trimmed(), stamp(), kPlanTexts, taskId_});
        if (n == 0)
            s.MainConn.Execute(QStringLiteral("insert into softworker (id_key, ppid, atype, pcontent, pcontent2, updatetime, userid) "
                                              "values (?,?,?,?,?,?,?)"),
                               {core::NewRecordKey(), taskId_, kPlanTexts, ui::boxText(Text4).trimmed(), ui::boxText(Text5).trimmed(),
                                stamp(), s.CurrentUserId});
        t.commit();
        msg::info(QStringLiteral("保存成功！！！"));
    }
}

UI_REGISTER_MODAL_FORM(myjhgl);

} // namespace plans

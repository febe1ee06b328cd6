/*
 * Shows one person's reports of one kind as a date tree beside an editor, and creates, saves or
 * approves them from the toolbar. ReportWindow does the work; the three derived classes supply the
 * kind, the flags and, through owner(), whose reports are listed. tree() rebuilds the nodes from
 * `Performance`, and a click on a day loads that record into `sections`. Saving and approving then
 * work on the record held there, so a day has to be clicked first.
 */
#include "staff/work_reports.h"

#include "core/helpers.h"
#include "core/rows.h"
#include "core/session.h"
#include "core/ui/controls.h"
#include "core/ui/datetree.h"
#include "core/ui/guard.h"
#include "core/ui/msgbox.h"
#include "core/ui/treekeys.h"
#include "staff/staff_common.h"

#include <QAction>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace staff {

namespace {
// The builder, the day keys and expandMonth share this prefix; with different ones the nodes would
// not be found again.
const QString kPrefix = QStringLiteral("ybtree");
} // namespace

// `kind` is matched against the `ok` column, `submittedOnly` adds `tflag=1` to the listing, and
// `expandAfterCreate` opens the current month once create() has run.
ReportWindow::ReportWindow(int kind, bool submittedOnly, bool expandAfterCreate)
    : kind_(kind), submittedOnly_(submittedOnly), expandAfterCreate_(expandAfterCreate) {
    setWindowTitle(QStringLiteral("工作提交"));
    resize(980, 620);
    Toolbar1 = ui::make<QToolBar>(this, "Toolbar1");
    Toolbar1->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // The numbers 2, 4 and 6 are the ones Toolbar1_ButtonClick switches on.
    buildPictureToolbar(Toolbar1,
                        {{2, QStyle::SP_FileIcon, "新建今天的上报"}, {4, QStyle::SP_DialogSaveButton, "保存"},
                         {6, QStyle::SP_DialogApplyButton, "审核上报"}},
                        this, [this](int i) { Toolbar1_ButtonClick(i); });
    TreeView1 = ui::treeView(this, "TreeView1");
    sections.build(this);
    auto* split = new QSplitter(this);
    split->addWidget(TreeView1);
    split->addWidget(SSTab1);
    split->setStretchFactor(1, 1);
    split->setSizes({260, 700});
    auto* main = new QVBoxLayout(this);
    main->addWidget(Toolbar1);
    main->addWidget(split, 1);
    ui::on(TreeView1, &QTreeWidget::itemClicked, this, &ReportWindow::TreeView1_Click);
}

void ReportWindow::Form_Load() { tree(); }

QTreeWidgetItem* ReportWindow::findNode(const QString& key) const { return ui::findNode(TreeView1, key); }

// Builds the tree anew, which drops the selection and the opened months; callers that want a month
// open expand it afterwards. Without an owner just the root is left.
void ReportWindow::tree() {
    TreeView1->clear();
    const std::optional<QString> who = owner();
    const QString bound = reportLowerBound();
    ui::DateTreeBuilder b(TreeView1, kPrefix, QStringLiteral("上报目录"));
    if (who) {
        QString q = QStringLiteral("select id_key, addtime, Credit from Performance where delf=0 and userid=? and ok=? and pid_key='0'");
        QVariantList args{*who, kind_};
        if (submittedOnly_) q += QStringLiteral(" and tflag=1");
        // The condition and its argument are added together, since the placeholders are filled by
        // position.
        if (!bound.isEmpty()) {
            q += QStringLiteral(" and addtime>=?");
            args << bound;
        }
        const ado::Rows rows = core::session().MainConn.Select(q + QStringLiteral(" order by addtime asc"), args);
        for (const QVariantList& r : rows.rows)
            b.addDay(ui::DateTreeBuilder::dateOf(r.value(1)), r.value(0).toString(),
                     r.value(2).toInt() == 1 ? QStringLiteral("[审]") : QString());
    }
    b.root()->setExpanded(true);
}

// Reacts to day leaves; a click on the root, a month or another node with children leaves the
// editor as it is.
void ReportWindow::TreeView1_Click() {
    QTreeWidgetItem* n = TreeView1->currentItem();
    const QString key = ui::nodeKey(n);
    if (!n || !key.contains(QStringLiteral("treeid_")) || n->childCount() > 0) return;
    // The key of a day node is a fixed start followed by the record's `id_key`. Building a day key
    // with an empty record gives the length of that start, and the rest is the key to load.
    sections.load(core::session().MainConn, key.mid(ui::DateTreeBuilder::dayKey(kPrefix, QString()).size()));
}

// Looks at the tree alone; save() and approve() take the record key from `sections`.
bool ReportWindow::dayNodeSelected() const {
    return ui::nodeKey(TreeView1->currentItem()).contains(QStringLiteral("tree_treeid_K_"));
}

void ReportWindow::Toolbar1_ButtonClick(int index) {
    switch (index) {
    case 2: create(); break;
    case 4: save(); break;
    case 6: approve(); break;
    default: break;
    }
}

// Keeps one report per owner, kind and day. Some node must be selected, but which one does not
// matter, as the report is made for today.
void ReportWindow::create() {
    if (!TreeView1->currentItem()) {
        msg::info(QStringLiteral("您没有选择节点!!!"));
        return;
    }
    const std::optional<QString> who = owner();
    if (!who) return;
    core::Session& s = core::session();
    const QString key = core::NewRecordKey();
    // Deleted reports are not counted, so a day whose report was deleted can get a new one.
    const int existing = s.MainConn
                             .Scalar(QStringLiteral("select count(*) from Performance where delf=0 and userid=? and ok=? and dateflag=?"),
                                     {*who, kind_, todayFlag()})
                             .toInt();
    if (existing == 0) {
        s.MainConn.Execute(QStringLiteral("insert into Performance (id_key, UserId, dateflag, pcontent, ok) values (?,?,?,?,?)"),
                           {key, *who, todayFlag(), QStringLiteral(" "), kind_});
        // An empty note means the creation is not logged, as in user_work2.
        if (!createNote_.isEmpty()) core::LogChange(QStringLiteral("Performance"), key, createNote_);
        msg::info(QStringLiteral("ok!!!!"));
    } else {
        msg::info(QStringLiteral("已经存在可以直接编辑!!!"));
    }
    // Rebuilt in both cases, so a report that already existed shows up too if it was added since
    // the last listing.
    tree();
    if (expandAfterCreate_) ui::DateTreeBuilder::expandMonth(TreeView1, kPrefix, QDate::currentDate());
}

void ReportWindow::save() {
    if (!dayNodeSelected()) {
        msg::info(QStringLiteral("您没有选择对像。无法保存"));
        return;
    }
    // A count of 0 means the record is gone; the log entry is written after a successful save
    // only.
    if (sections.save(core::session().MainConn) == 0) {
        msg::info(QStringLiteral("这份上报已不存在，没有保存任何内容！"));
        return;
    }
    core::LogChange(QStringLiteral("Performance"), sections.id_key->text(), QStringLiteral("更新 日记内容...."));
    msg::info(QStringLiteral("保存成功！！！"));
}

void ReportWindow::approve() {
    if (!dayNodeSelected()) {
        msg::info(QStringLiteral("您没有选择对像。无法审核上报"));
        return;
    }
    core::Session& s = core::session();
    const QString key = sections.id_key->text();
    // The update count doubles as the existence test: a deleted or missing report changes 0 rows
    // and is neither logged nor announced as approved.
    if (s.MainConn.Execute(QStringLiteral("update Performance set Credit=1 where id_key=? and delf=0"), {key}) == 0) {
        msg::info(QStringLiteral("这份上报已不存在，无法审核上报！"));
        return;
    }
    core::LogChange(QStringLiteral("Performance"), key, QStringLiteral("更新 上报 日记内容...."));
    // The report's own date decides which month is reopened, as it may lie well before today.
    // expandMonth has to follow tree(), which throws the old nodes away.
    const QVariant added = s.MainConn.Scalar(QStringLiteral("select addtime from Performance where delf=0 and id_key=?"), {key});
    tree();
    ui::DateTreeBuilder::expandMonth(TreeView1, kPrefix, ui::DateTreeBuilder::dateOf(added));
    msg::info(QStringLiteral("上报审核成功！！！"));
}

// ---- the three windows --------------------------------------------------------

user_work1::user_work1() : ReportWindow(kDailyReport, false, true) { createNote_ = QStringLiteral("增加新的日记内容...."); }
std::optional<QString> user_work1::owner() const { return core::session().CurrentUserId; }

// Sets no note, so reports created here leave no log entry.
user_work2::user_work2() : ReportWindow(kMonthlyReport, false, false) {}
std::optional<QString> user_work2::owner() const { return core::session().CurrentUserId; }

user_work::user_work() : ReportWindow(kMonthlyReport, true, true) { createNote_ = QStringLiteral("增加新的日记内容...."); }
// Asked anew on each call, so tree() and create() follow the member picked at that moment.
std::optional<QString> user_work::owner() const {
    if (const std::optional<Member> m = pickedMember()) return m->userId;
    return std::nullopt;
}

UI_REGISTER_FORM(user_work1);
UI_REGISTER_FORM(user_work2);
UI_REGISTER_FORM(user_work);

} // namespace staff

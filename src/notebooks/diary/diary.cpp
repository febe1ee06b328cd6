/*
 * Keeps a diary as rows of Performance and shows the current year's entries as a tree of year,
 * month and day. tree() writes each entry's id into the key of its day node; loading, saving and
 * printing take the id back out of that key. A click on a node also leaves its id or key in the
 * session as AttachmentParentKey, from which the diary's page addresses are made, so the node has
 * to be clicked before a page can fit it. Creating an entry and saving a flagged one rebuild the
 * tree and then expand the month concerned.
 */
#include "notebooks/diary/diary.h"
#include "core/cloud.h"
#include "core/page_urls.h"
#include "core/report/report.h"
#include "core/session.h"
#include "core/settings.h"
#include "core/sql_bound.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "core/ui/msgbox.h"
#include "core/ui/textlines.h"
#include "core/ui/treekeys.h"
#include "notebooks/diary/notebook_util.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSet>
#include <QSplitter>
#include <QStyle>
#include <QVBoxLayout>

namespace notebooks {

namespace {
// The prefix tells a node's level. The month prefix itself begins with the year prefix, so a
// startsWith test for years would catch months too; years and months are therefore compared by
// whole key, and only day keys are tested by prefix.
const QString kRootKey = QStringLiteral("ybtree_boot");
const QString kYearPrefix = QStringLiteral("ybtree_K_");
const QString kMonthPrefix = QStringLiteral("ybtree_K_D_");
const QString kDayPrefix = QStringLiteral("ybtree_treeid_K_");

// fromUtf16() without a length reads up to the terminating zero, so kDiaryKind has to end in one.
QString kind() { return QString::fromUtf16(kDiaryKind); }
} // namespace

// ---------------------------------------------------------------- rjgl2019

rjgl2019::rjgl2019() {
    setWindowTitle(QStringLiteral("每天日记"));
    setMdiChild(true);

    Toolbar1 = ui::make<QToolBar>(this, "Toolbar1");
    Toolbar1->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // the toolbar numbers its buttons from 1; separators take 1, 3 and 5
    Toolbar1->addSeparator();
    QAction* create = Toolbar1->addAction(style()->standardIcon(QStyle::SP_FileIcon), QStringLiteral("今日日记"));
    create->setObjectName(QStringLiteral("Button2"));
    create->setToolTip(QStringLiteral("建立今天的日记"));
    Toolbar1->addSeparator();
    QAction* saveAct = Toolbar1->addAction(style()->standardIcon(QStyle::SP_DialogSaveButton), QStringLiteral("保存"));
    saveAct->setObjectName(QStringLiteral("Button4"));
    Toolbar1->addSeparator();
    QAction* pick = Toolbar1->addAction(style()->standardIcon(QStyle::SP_DirOpenIcon), QStringLiteral("选择"));
    pick->setObjectName(QStringLiteral("Button6"));
    Toolbar1->addSeparator();
    // The numbers passed on are the toolbar positions, with the separators counted, and have to
    // match the branches in Toolbar1_ButtonClick() and the object names above.
    ui::on(create, &QAction::triggered, this, [this] { Toolbar1_ButtonClick(2); });
    ui::on(saveAct, &QAction::triggered, this, [this] { Toolbar1_ButtonClick(4); });
    ui::on(pick, &QAction::triggered, this, [this] { Toolbar1_ButtonClick(6); });

    Combo1 = ui::editableCombo(this, QStringLiteral("Combo1"), {QStringLiteral("嘉兴"), QStringLiteral("徐州")});
    Combo1->setMinimumWidth(90);
    Toolbar1->addWidget(Combo1);
    Command3 = ui::button(this, QStringLiteral("Command3"), QStringLiteral("web版显示"));
    Toolbar1->addWidget(Command3);
    Command2 = ui::button(this, QStringLiteral("Command2"), QStringLiteral("每日附件"));
    Command1 = ui::button(this, QStringLiteral("Command1"), QStringLiteral("打印此内容"));

    TreeView1 = ui::treeView(this, QStringLiteral("TreeView1"));
    TreeView1->setMinimumWidth(180);
    Text1 = ui::make<QPlainTextEdit>(this, QStringLiteral("Text1"));
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ts = ui::check(this, QStringLiteral("ts"), QStringLiteral("特殊记事/每日提醒显示"));
    // The grid shows whatever Adodc1 holds; TreeView1_Click() gives the control its connection and
    // query, so there is nothing to show before the first click.
    Adodc1 = ui::make<ado::DataControl>(this, QStringLiteral("Adodc1"));
    DataGrid1 = ui::make<ado::DataGrid>(this, QStringLiteral("DataGrid1"));
    DataGrid1->setDataSource(Adodc1);

    auto* right = new QWidget(this);
    auto* rightLay = new QVBoxLayout(right);
    rightLay->setContentsMargins(0, 0, 0, 0);
    rightLay->addWidget(Text1, 3);
    auto* row = new QHBoxLayout;
    row->addWidget(ts);
    row->addStretch(1);
    row->addWidget(Command2);
    row->addWidget(Command1);
    rightLay->addLayout(row);
    rightLay->addWidget(DataGrid1, 1);
    auto* split = new QSplitter(Qt::Horizontal, this);
    split->addWidget(TreeView1);
    split->addWidget(right);
    split->setStretchFactor(1, 1);
    // Keeps the user from dragging the tree or the text down to nothing.
    split->setChildrenCollapsible(false);

    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(4, 4, 4, 4);
    lay->addWidget(Toolbar1);
    lay->addWidget(split, 1);
    resize(900, 560);

    ui::on(TreeView1, &QTreeWidget::itemClicked, this, &rjgl2019::TreeView1_Click);
    ui::on(Command1, &QPushButton::clicked, this, &rjgl2019::Command1_Click);
    ui::on(Command2, &QPushButton::clicked, this, &rjgl2019::Command2_Click);
    ui::on(Command3, &QPushButton::clicked, this, &rjgl2019::Command3_Click);
}

void rjgl2019::Form_Load() {
    // The status is written in the 主程序 run mode only; the tree is built in any mode.
    if (core::session().RunMode == QStringLiteral("主程序")) writeStatus();
    tree();
}

// Builds the whole tree anew, which removes the current node and folds the months. Callers that
// want a day in view call expandDate() afterwards.
void rjgl2019::tree() {
    core::PrivateCloud cloud;
    TreeView1->clear();
    QTreeWidgetItem* root = ui::addNode(TreeView1, nullptr, kRootKey, QStringLiteral("日记管理"));
    // Only this year is read. The range takes in its start and leaves out its end: for 2024 it
    // runs from 2024-01-01 00:00:00 up to, but not including, 2025-01-01 00:00:00.
    const int year = QDate::currentDate().year();
    // the year's rows by a range on addtime, so the index on it serves
    ado::Rows rows = cloud->Select(QStringLiteral("select id, tflag, addtime from Performance where ptype=? and addtime>=? and addtime<? "
                                                  "order by addtime"),
                                   {kind(), QStringLiteral("%1-01-01 00:00:00").arg(year), QStringLiteral("%1-01-01 00:00:00").arg(year + 1)});
    const int cId = rows.column(QStringLiteral("id")), cFlag = rows.column(QStringLiteral("tflag")), cAdd = rows.column(QStringLiteral("addtime"));
    // Days that already have a node. The rows come ordered by addtime, so the earliest entry of a
    // day is the one that gets it.
    QSet<QString> days;
    for (const QVariantList& r : rows.rows) {
        const QDateTime at = dateTimeOf(r.value(cAdd));
        // A row whose addtime cannot be read as a date has no place in the tree and is passed
        // over.
        if (!at.isValid()) continue;
        const QDate d = at.date();
        const QString yearKey = kYearPrefix + QString::number(d.year());
        // Year and month nodes are made when the first row that needs them turns up, so months
        // without entries do not appear.
        QTreeWidgetItem* yearNode = ui::findNode(TreeView1, yearKey);
        if (!yearNode) yearNode = ui::addNode(TreeView1, root, yearKey, QString::number(d.year()) + QStringLiteral("年"));
        yearNode->setExpanded(true);
        // month keys carry no year, as the stored keys do; the year node holds one year
        const QString monthKey = kMonthPrefix + QString::number(d.month());
        QTreeWidgetItem* monthNode = nullptr;
        for (int i = 0; i < yearNode->childCount(); ++i)
            if (ui::nodeKey(yearNode->child(i)) == monthKey) monthNode = yearNode->child(i);
        if (!monthNode) monthNode = ui::addNode(TreeView1, yearNode, monthKey, QString::number(d.month()) + QStringLiteral("月"));
        const QString dayId = d.toString(QStringLiteral("yyyy-M-d"));
        if (days.contains(dayId)) continue;   // a later row of the same day gets no node
        days.insert(dayId);
        QString text = QString::number(d.day()) + QStringLiteral("日");
        // A tflag of 1 marks the day as special. Row 57 of 3 May with that flag gets the text
        // "3日[特]" and the key "ybtree_treeid_K_57".
        if (r.value(cFlag).toInt() == 1) text += QStringLiteral("[特]");
        ui::addNode(TreeView1, monthNode, kDayPrefix + r.value(cId).toString(), text);
    }
    root->setExpanded(true);
}

// Does nothing when the year has no node, as with a date outside the current year. The month is
// looked for under its year because month keys carry no year.
void rjgl2019::expandDate(const QDate& d) {
    if (QTreeWidgetItem* y = ui::findNode(TreeView1, kYearPrefix + QString::number(d.year()))) {
        y->setExpanded(true);
        const QString monthKey = kMonthPrefix + QString::number(d.month());
        for (int i = 0; i < y->childCount(); ++i)
            if (ui::nodeKey(y->child(i)) == monthKey) y->child(i)->setExpanded(true);
    }
}

// Returns 0 when no day node is selected, which callers take as "no entry". The key
// "ybtree_treeid_K_57" gives 57.
int rjgl2019::selectedEntryId() const {
    QTreeWidgetItem* n = TreeView1->currentItem();
    // Being current is not enough: Qt can make a node current without selecting it, for example
    // when the tree receives the focus.
    if (!n || !n->isSelected()) return 0;
    const QString key = ui::nodeKey(n);
    if (!key.startsWith(kDayPrefix)) return 0;
    return key.mid(kDayPrefix.size()).toInt();
}

void rjgl2019::TreeView1_Click() {
    QTreeWidgetItem* n = TreeView1->currentItem();
    if (!n) return;
    const QString key = ui::nodeKey(n);
    auto& s = core::session();
    // A day leaves its bare id, such as "57"; other nodes leave their whole key, such as
    // "ybtree_K_D_5" for May.
    s.AttachmentParentKey = key.startsWith(kDayPrefix) ? key.mid(kDayPrefix.size()) : key;
    // Only day keys contain "treeid_", so a click on a year or month leaves the text box as it
    // was.
    if (key.contains(QLatin1String("treeid_")) && n->childCount() == 0) {
        core::PrivateCloud cloud;
        ado::Rows rows = cloud->Select(QStringLiteral("select pcontent, tflag from Performance where id=?"), {key.mid(kDayPrefix.size()).toInt()});
        if (!rows.rows.empty()) {
            const QVariant text = rows.rows.front().value(0);
            if (text.isNull()) {
                Text1->clear();
            } else {
                ts->setChecked(rows.rows.front().value(1).toInt() == 1);
                Text1->setPlainText(storedToShown(text.toString()));
            }
        }
    }
    // the entry's child rows; any other node shows none
    Adodc1->ConnectionString = core::privateCloudConnStr();
    // pid_key is compared as text, since the value may be an id or a node key. Connection and
    // query have to be set before Refresh(), which loads the rows into the grid.
    Adodc1->RecordSource = QStringLiteral("select * from Performance where pid_key=") + sql::value(s.AttachmentParentKey) +
                           QStringLiteral(" order by addtime");
    Adodc1->Refresh();
}

void rjgl2019::Toolbar1_ButtonClick(int index) {
    if (index == 2) createToday();
    else if (index == 4) save();
    else if (index == 6 && !TreeView1->currentItem()) msg::info(QStringLiteral("您没有选择节点!!!"));
}

// Adds today's entry unless there is one, then shows its month. Some node has to be current,
// though which one makes no difference to the entry.
void rjgl2019::createToday() {
    if (!TreeView1->currentItem()) {
        msg::info(QStringLiteral("您没有选择节点!!!"));
        return;
    }
    const QString place = Combo1->currentText();
    msg::info(place);
    const QDate today = QDate::currentDate();
    bool added = false;
    {
        core::PrivateCloud cloud;
        // counted and added in one transaction: two windows cannot both add the day's row
        ado::Transaction tx(cloud.conn());
        // updlock and holdlock keep the counted range locked until the commit, so a second window
        // waits here and then counts 1. datediff counts midnights passed, not hours: 23:59
        // yesterday is already 1 day away at 00:01.
        const int n = cloud->Scalar(QStringLiteral("select count(*) from Performance with (updlock, holdlock) where ptype=? "
                                                   "and datediff(day, addtime, getdate())=0"),
                                    {kind()})
                          .toInt();
        if (n == 0) {
            // The place is joined on after the arg() calls, so a "%1" typed into the box stays
            // plain text. For 3 May 2024 and 嘉兴 the title is "日记：2024年5 月3日 嘉兴".
            const QString title = QStringLiteral("日记：%1年%2 月%3日 ").arg(today.year()).arg(today.month()).arg(today.day()) + place;
            // No addtime is given, so the database has to supply it; both the count above and
            // tree() go by that column.
            cloud->Execute(QStringLiteral("insert into Performance (pcontent, title, tflag, ptype) values (?, ?, 0, ?)"),
                           {QStringLiteral("日记:"), title, kind()});
            added = true;
        }
        // Committed also when nothing was added, which ends the transaction and gives up the
        // locks.
        tx.commit();
    }
    msg::info(added ? QStringLiteral("ok!!!!") : QStringLiteral("已经存在可以直接编辑!!!"));
    tree();
    expandDate(today);
}

void rjgl2019::save() {
    QTreeWidgetItem* n = TreeView1->currentItem();
    if (!n) return;
    // The text tested for is the tail of kDayPrefix, so day nodes pass while the root, year and
    // month keys do not. The id can then be cut off by the length of the prefix.
    if (!ui::nodeKey(n).contains(QLatin1String("tree_treeid_K_"))) {
        msg::info(QStringLiteral("您没有选择对像。无法保存"));
        return;
    }
    const int id = ui::nodeKey(n).mid(kDayPrefix.size()).toInt();
    const bool flagged = ts->isChecked();
    QDateTime at;
    {
        core::PrivateCloud cloud;
        // bound as it stands: apostrophes are part of the text
        cloud->Execute(QStringLiteral("update Performance set pcontent=?, tflag=? where id=?"),
                       {ui::boxText(Text1), flagged ? 1 : 0, id});
        // The entry's own date is fetched while the connection is still open; it may be any day of
        // the tree, so today's date would not do for expandDate().
        if (flagged) at = dateTimeOf(cloud->Scalar(QStringLiteral("select addtime from Performance where id=?"), {id}));
    }
    if (flagged) {
        // The rebuild puts the "[特]" mark on the day. It removes all the nodes, so n must not be
        // used after it.
        tree();
        if (at.isValid()) expandDate(at.date());
    }
    msg::info(QStringLiteral("保存成功！！！"));
}

void rjgl2019::Command1_Click() {
    const int id = selectedEntryId();
    if (!id) {
        msg::info(QStringLiteral("无数据可打！"));
        return;
    }
    // Connection and recordset live until the end of the method, and not in an inner block,
    // because the report reads its rows through them.
    core::PrivateCloud cloud;
    setWindowTitle(QStringLiteral("内容：") + QString::number(id));
    // The id can be joined into the text because it went through toInt() and is a plain number.
    ado::Recordset rs(QStringLiteral("select * from Performance where id=") + QString::number(id), cloud.conn());
    auto& r = report::DataReport3::instance();
    const QDate today = QDate::currentDate();
    // The report object comes from instance() and is set up again for each print. Entry 57 printed
    // on 3 May gets the caption "内容：    事项：57打印时间：5月3日".
    r.Sections(QStringLiteral("Section4")).Controls(QStringLiteral("label1")).Caption =
        QStringLiteral("内容：    事项：") + QString::number(id) + QStringLiteral("打印时间：") + QString::number(today.month()) +
        QStringLiteral("月") + QString::number(today.day()) + QStringLiteral("日");
    r.Sections(QStringLiteral("Section2")).Controls(QStringLiteral("label2")).Caption = QStringLiteral("序号");
    r.Sections(QStringLiteral("Section1")).Controls(QStringLiteral("Text1")).DataField = QStringLiteral("pcontent");
    r.Sections(QStringLiteral("Section4")).Height = 10;
    r.Sections(QStringLiteral("Section1")).Height = 10;
    // The report is given the address of a local recordset, so it has to finish reading before
    // this method returns.
    r.DataSource = &rs;
    r.Show(true);
}

void rjgl2019::Command2_Click() {
    // Set before the window opens, because diaryAttachmentAddress() takes the key from the
    // session.
    core::session().AttachmentSiteKey = diaryAttachmentKey();
    ui::windowOpener(QStringLiteral("fj2"))();
}

void rjgl2019::Command3_Click() { ui::windowOpener(QStringLiteral("rj2"))(); }

// ---------------------------------------------------------------- pages

std::optional<QString> diaryArticleAddress() {
    // ArticleID is the entry's id only after a click on a day; after a click on a year or month it
    // is that node's key.
    const auto& s = core::session();
    return browser::sitePage(core::publicServerSite(),
                             QStringLiteral("/everdy_tavorinq_com/cloud_tavorinq_com_article.asp?ArticleID=") + s.AttachmentParentKey);
}

std::optional<QString> diaryAttachmentAddress() {
    // Both keys go into one pid: the site key, "_small|" and the parent key, so entry 57 makes it
    // end in "_small|57".
    const auto& s = core::session();
    return browser::sitePage(core::publicServerSite(), QStringLiteral("/everdy_tavorinq_com/fj_cloud_tavorinq_com.asp?pid=") +
                                                           s.AttachmentSiteKey + QStringLiteral("_small|") + s.AttachmentParentKey);
}

std::optional<QString> planAttachmentAddress() {
    // Uses PickedRecordId, not the diary's AttachmentParentKey; record 12 gives
    // "pid=smallqhfj_12".
    const auto& s = core::session();
    return browser::sitePage(core::publicServerSite(),
                             QStringLiteral("/cloud_tavorinq_com/fj_cloud_tavorinq_com.asp?pid=smallqhfj_") + QString::number(s.PickedRecordId));
}

PageWindow::PageWindow(const char* name) {
    setObjectName(QString::fromLatin1(name));
    setWindowTitle(QStringLiteral("附件上传"));
    WebBrowser1 = ui::make<browser::WebView>(this, QStringLiteral("WebBrowser1"));
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(WebBrowser1);
    resize(800, 560);
}

// The address is asked for at loading and not in the constructor, so it reflects what the session
// holds when the window opens.
void PageWindow::Form_Load() { WebBrowser1->Navigate(address()); }

} // namespace notebooks

using namespace notebooks;
// The names registered here and below are the ones windowOpener() is called with, such as "rj2" in
// Command3_Click() and "fj2" in Command2_Click(), so both sides must change together.
UI_REGISTER_FORM(rjgl2019);
UI_REGISTER_FORM(rj2);
// the two attachment windows are modal and load anew at each opening
static ::ui::WindowRegistration ui_reg_fj2("fj2", [] { showFresh<fj2>(); }, ::ui::formAccess<fj2>());
static ::ui::WindowRegistration ui_reg_fj("fj", [] { showFresh<fj>(); }, ::ui::formAccess<fj>());

/*
 * Keeps questions and answers as heads in two date trees and the entries of the clicked head in a
 * grid. Clicking a head stores its key in the hidden id_key label and points Adodc1 at its
 * entries; each move in that data control then copies the current entry into Text1. Adding an
 * entry relies on the stored key, and marking one done relies on the control's current row. After
 * each change the trees are rebuilt, so that their open counts are right, and today's branch is
 * opened again.
 */
#include "store_orders/settlement/aandq.h"
#include "core/helpers.h"
#include "core/session.h"
#include "core/sql.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "core/ui/msgbox.h"
#include "core/ui/textlines.h"
#include "core/ui/treekeys.h"
#include "platform/ado/ado.h"
#include "store_orders/settlement/settlement_rules.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QHash>
#include <QVBoxLayout>

namespace settlement {

namespace {
// These words are data as well as labels: they are offered in myq, stored in pname of a head and
// in Publisher of an entry, and matched when the trees are built. Changing one would hide the
// records already stored under it.
const QString kQuestion = QStringLiteral("问题");
const QString kAnswer = QStringLiteral("解答");

// The key prefixes of one tree.
struct TreeKeys {
    // A reference to one of the two constants above, not a copy, so it must be bound to a string
    // that lives as long as the table.
    const QString& kind;
    // Plain UTF-8 literals, which is why each use goes through QString::fromUtf8.
    const char *root, *rootText, *year, *month, *day, *head;
};
// Both trees share one widget and nodes are searched by key across it, so no key may occur in
// both. 5 March 2024 gives K_2024, K_D_2024_3 and 2024_3_5 in the first, sjK_2024, sjK_D_2024_3
// and sj_2024_3_5 in the second. Both head prefixes end in treepid_K_, the part TreeView1_Click()
// looks for.
const TreeKeys kTrees[2] = {
    {kQuestion, "boot", "问题管理中心", "K_", "K_D_", "", "wttree_treepid_K_"},
    {kAnswer, "sjboot", "商家见意管理中心", "sjK_", "sjK_D_", "sj_", "jdtree_treepid_K_"},
};

// Takes a real date and time as it is and reads anything else as text, cut to 19 characters so
// that a fraction after the seconds does not spoil the match. Text in another form gives an
// invalid time.
QDateTime timeOf(const QVariant& v) {
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime();
    return QDateTime::fromString(v.toString().left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}
// Writes the numbers without leading zeros, 2024-03-05 as 2024_3_5. tree() and expandToday() both
// build their day keys with it, which keeps them equal.
QString ymd(const QDate& d, const char* sep = "_") {
    return QString::number(d.year()) + QString::fromUtf8(sep) + QString::number(d.month()) + QString::fromUtf8(sep) + QString::number(d.day());
}
} // namespace

aandq::aandq() {
    setWindowTitle(QStringLiteral("问题与解答"));
    myq = ui::editableCombo(this, "myq", {kQuestion, kAnswer});
    myq->setEditText(kQuestion);
    hbhy = ui::editableCombo(this, "hbhy");
    hbhy->setMinimumWidth(200);
    Command1 = ui::button(this, "Command1", QStringLiteral("新建"));
    Frame1 = ui::make<QGroupBox>(this, "Frame1", QStringLiteral("导航区"));
    TreeView1 = ui::treeView(Frame1, "TreeView1");
    auto* nav = new QVBoxLayout(Frame1);
    nav->addWidget(TreeView1);
    Frame1->setMinimumWidth(260);

    Frame2 = ui::make<QGroupBox>(this, "Frame2", QStringLiteral("显示区"));
    Command2 = ui::button(Frame2, "Command2", QStringLiteral("保存内容"));
    Command3 = ui::button(Frame2, "Command3", QStringLiteral("新建内容"));
    Command4 = ui::button(Frame2, "Command4", QStringLiteral("完成事件"));
    Text1 = ui::make<QPlainTextEdit>(Frame2, "Text1");
    Adodc1 = ui::make<ado::DataControl>(this, "Adodc1");
    DataGrid1 = ui::make<ado::DataGrid>(Frame2, "DataGrid1");
    // Holds the key of the clicked head. The initial text "id_key" means that none has been
    // clicked, and headKey() turns it into an empty string.
    id_key = ui::label(this, "id_key", QStringLiteral("id_key"));
    id_key->hide();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Command2);
    buttons->addWidget(Command3);
    buttons->addWidget(Command4);
    buttons->addStretch(1);
    auto* show = new QVBoxLayout(Frame2);
    show->addLayout(buttons);
    show->addWidget(Text1, 1);
    show->addWidget(DataGrid1, 1);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("类型："), this));
    top->addWidget(myq);
    top->addWidget(new QLabel(QStringLiteral("厂家："), this));
    top->addWidget(hbhy);
    top->addWidget(Command1);
    top->addStretch(1);
    auto* body = new QHBoxLayout;
    body->addWidget(Frame1);
    body->addWidget(Frame2, 1);
    auto* root = new QVBoxLayout(this);
    root->addLayout(top);
    root->addLayout(body, 1);
    resize(900, 560);

    ui::on(TreeView1, &QTreeWidget::itemClicked, this, [this] { TreeView1_Click(); });
    // Ties the text box to the grid: moving to another entry runs Adodc1_MoveComplete(), with no
    // call from the click handlers.
    ui::on(Adodc1, &ado::DataControl::MoveComplete, this, &aandq::Adodc1_MoveComplete);
    ui::on(Command1, &QPushButton::clicked, this, &aandq::Command1_Click);
    ui::on(Command2, &QPushButton::clicked, this, &aandq::Command2_Click);
    ui::on(Command3, &QPushButton::clicked, this, &aandq::Command3_Click);
    ui::on(Command4, &QPushButton::clicked, this, &aandq::Command4_Click);
}

void aandq::Form_Load() {
    writeStatus();
    core::Session& s = core::session();
    // The data control gets its own connection string, whereas the other statements of this form
    // run on the session's ServerConn.
    Adodc1->ConnectionString = s.ServerConnStr2;
    DataGrid1->setDataSource(Adodc1);
    const ado::Rows r = s.ServerConn.Select(QStringLiteral("select pscr from pstable where delf=0 and psid='合并采购' and atype='货源' and zip='进货货源' "
                                                           "and zhangtao=? and xiangmu=?"),
                                            {s.CurrentAccountSet, s.CurrentProject});
    for (const QVariantList& v : r.rows) hbhy->addItem(v.value(0).toString());
    // A combo box selects its first item as soon as one is added, so the text is emptied to leave
    // no supplier chosen by default.
    hbhy->setEditText(QString());
    tree();
}

// Clearing the widget also loses which branches were open, so callers that rebuild after a change
// run expandToday() next. The clicked head survives, because its key is kept in the id_key label
// and not in a node.
void aandq::tree() {
    TreeView1->clear();
    core::Session& s = core::session();
    const QVariantList scope{s.CurrentAccountSet, s.CurrentProject};
    // open entries per head, read once for both trees
    QHash<QString, int> open;
    // One grouped query instead of one for each head. A head without open entries has no row here,
    // and open.value() then yields 0 for it.
    for (const QVariantList& v : s.ServerConn
                                     .Select(QStringLiteral("select pid_key, count(*) from news where delf=0 and Source='未完成' and zhangtao=? "
                                                            "and xiangmu=? group by pid_key"),
                                             scope)
                                     .rows)
        open.insert(v.value(0).toString(), v.value(1).toInt());
    for (const TreeKeys& t : kTrees) {
        // Counted by Publisher, independently of the heads, so an open entry counts here even if
        // its head is not listed below.
        const int rootCount = s.ServerConn
                                  .Scalar(QStringLiteral("select count(*) from news where delf=0 and Publisher=? and Source='未完成' and zhangtao=? and xiangmu=?"),
                                          {t.kind, s.CurrentAccountSet, s.CurrentProject})
                                  .toInt();
        QTreeWidgetItem* root = ui::addNode(TreeView1, nullptr, QString::fromUtf8(t.root),
                                            QString::fromUtf8(t.rootText) + QStringLiteral("(?=") + QString::number(rootCount) + QLatin1Char(')'));
        const ado::Rows heads = s.ServerConn.Select(QStringLiteral("select id_key, taobaodanhao, addtime from xinyu where delf=0 and worktype='问题清单' "
                                                                   "and pname=? and zhangtao=? and xiangmu=? order by addtime"),
                                                    {t.kind, s.CurrentAccountSet, s.CurrentProject});
        // Heads arrive by ascending addtime, so years, months and days are created in calendar
        // order without sorting. Each level is looked up by key and made only when missing: a
        // second head of the same day finds all three nodes.
        for (const QVariantList& v : heads.rows) {
            const QDate d = timeOf(v.value(2)).date();
            const QString y = QString::number(d.year()), m = QString::number(d.month());
            const QString yearKey = QString::fromUtf8(t.year) + y;
            const QString monthKey = QString::fromUtf8(t.month) + y + QLatin1Char('_') + m;
            const QString dayKey = QString::fromUtf8(t.day) + ymd(d);
            QTreeWidgetItem* year = ui::findNode(TreeView1, yearKey);
            if (!year) year = ui::addNode(TreeView1, root, yearKey, y + QStringLiteral("年"));
            QTreeWidgetItem* month = ui::findNode(TreeView1, monthKey);
            if (!month) month = ui::addNode(TreeView1, year, monthKey, m + QStringLiteral("月"));
            QTreeWidgetItem* day = ui::findNode(TreeView1, dayKey);
            if (!day) day = ui::addNode(TreeView1, month, dayKey, QString::number(d.day()) + QStringLiteral("日"));
            const QString id = v.value(0).toString();
            // The text ends in the open count: a head with two unfinished entries ends in (?=2).
            ui::addNode(TreeView1, day, QString::fromUtf8(t.head) + id,
                        v.value(1).toString() + QStringLiteral("(?=") + QString::number(open.value(id)) + QLatin1Char(')'));
        }
        root->setExpanded(true);
    }
}

QString aandq::headKey() const { return id_key->text() == QLatin1String("id_key") ? QString() : id_key->text(); }

// Makes the clicked head the current one: its key goes to id_key, its kind to myq and its entries
// to the grid. Clicks on date or root nodes change nothing.
void aandq::TreeView1_Click() {
    QTreeWidgetItem* node = TreeView1->currentItem();
    if (!node) return;
    const QString key = ui::nodeKey(node);
    // In wttree_treepid_K_A1 the mark starts at 7 and is 10 characters long, so the head key A1
    // starts at 17. Searching for the mark makes the split independent of the prefix's length.
    const int at = key.indexOf(QStringLiteral("treepid_K_"));
    if (!key.contains(QStringLiteral("treepid_")) || at < 0) return;
    const QString head = key.mid(at + 10);
    id_key->setText(head);
    core::Session& s = core::session();
    const QVariant kind = s.ServerConn.Scalar(QStringLiteral("select pname from xinyu where id_key=? and delf=0"), {head});
    // expandToday() picks the tree by this text, so after saving an entry the branch opened is
    // that of the head's kind.
    myq->setEditText(kind.toString());
    Adodc1->RecordSource = ado::Bound(QStringLiteral("select Source, NewsTitle, NewsContain, addtime, id_key from news where delf=0 and online=6 and pid_key=? "
                                                     "order by Source desc"),
                                      {head});
    Adodc1->setHeading(0, QStringLiteral("完成"));
    Adodc1->Refresh();
    // Columns 2 to 4 are NewsContain, addtime and id_key. They are hidden rather than left out of
    // the query, because the text box, the frame title and Command4_Click() read them from the
    // current row.
    for (int c = 2; c <= 4; ++c) DataGrid1->setColumnHidden(c, true);
    DataGrid1->setColumnWidth(0, 60);
    DataGrid1->setColumnWidth(1, 360);
}

void aandq::Adodc1_MoveComplete() {
    // Without a current row there is nothing to copy, and the text box and title keep what they
    // showed.
    if (Adodc1->eof()) return;
    Text1->setPlainText(Adodc1->currentText(QStringLiteral("NewsContain")));
    Frame2->setTitle(timeOf(Adodc1->current(QStringLiteral("addtime"))).toString(QStringLiteral("yyyy/M/d H:mm:ss")));
}

// Opens today's year, month and day in the tree of the kind shown in myq. All three are needed,
// since a day stays out of sight while its year or month is closed. The keys must be built just as
// in tree(); a node that does not exist is skipped.
void aandq::expandToday() {
    const QDate d = QDate::currentDate();
    for (const TreeKeys& t : kTrees) {
        if (myq->currentText() != t.kind) continue;
        const QString y = QString::number(d.year());
        for (const QString& key : QStringList{QString::fromUtf8(t.year) + y, QString::fromUtf8(t.month) + y + QLatin1Char('_') + QString::number(d.month()),
                                   QString::fromUtf8(t.day) + ymd(d)})
            if (QTreeWidgetItem* n = ui::findNode(TreeView1, key)) n->setExpanded(true);
    }
}

void aandq::Command1_Click() {
    const QString kind = myq->currentText().trimmed();
    const QString supplier = hbhy->currentText().trimmed();
    // The duplicate check takes the day as a half-open range: on 5 March 2024, from 2024-03-05 up
    // to but not including 2024-03-06, so any time on that day counts.
    const QDate today = QDate::currentDate();
    core::Session& s = core::session();
    // one head per kind, supplier and day of creation
    const int same = s.ServerConn
                         .Scalar(QStringLiteral("select count(*) from xinyu where delf=0 and worktype='问题清单' and pname=? and taobaodanhao=? "
                                                "and addtime>=? and addtime<?"),
                                 {kind, supplier, today.toString(QStringLiteral("yyyy-MM-dd")), today.addDays(1).toString(QStringLiteral("yyyy-MM-dd"))})
                         .toInt();
    if (same > 0) {
        msg::info(QStringLiteral("对不起！ 存在此项。。 ！!"), QString(), msg::Icon::Critical);
        return;
    }
    // addtime is not among the inserted columns, yet the duplicate check and the tree both read
    // it, so the table has to supply it.
    s.ServerConn.Execute(QStringLiteral("insert into xinyu (pname, taobaodanhao, worktype, id_key, SC, zhangtao, xiangmu) values (?, ?, '问题清单', ?, ?, ?, ?)"),
                         {kind, supplier, core::NewRecordKey(), dayStamp(today), s.CurrentAccountSet, s.CurrentProject});
    msg::info(QStringLiteral("增加成功！！！"));
    tree();
    expandToday();
}

// Stores the text as a new entry under the clicked head. An entry that was showing in the box is
// not altered, even when its text was the starting point.
void aandq::Command2_Click() {
    core::Session& s = core::session();
    const QString head = headKey();
    // The kind comes from the stored head and not from myq, whose text can be edited at will. The
    // same query makes sure that the head still exists in this account set and project; otherwise
    // the kind is invalid and nothing is saved.
    const QVariant kind = head.isEmpty() ? QVariant()
                                         : s.ServerConn.Scalar(QStringLiteral("select pname from xinyu where id_key=? and delf=0 and zhangtao=? and xiangmu=?"),
                                                               {head, s.CurrentAccountSet, s.CurrentProject});
    if (!kind.isValid()) {
        msg::info(QStringLiteral("请先在导航区中选择一个问题或解答！"));
        return;
    }
    const QString text = ui::boxText(Text1).trimmed();
    // The title is the first 50 characters of the text. online 6 is what the grid's query asks
    // for, and 未完成 is what the open counts look for, so the entry shows up in both.
    s.ServerConn.Execute(QStringLiteral("insert into news (NewsTitle, NewsContain, pid_key, id_key, online, Source, Publisher, zhangtao, xiangmu) "
                                        "values (?, ?, ?, ?, 6, '未完成', ?, ?, ?)"),
                         {text.left(50), text, head, core::NewRecordKey(), kind.toString(), s.CurrentAccountSet, s.CurrentProject});
    // Runs the query of the last clicked head again, which is the head the entry was just added
    // to.
    Adodc1->Refresh();
    tree();
    expandToday();
    msg::info(QStringLiteral("ok!!!!"));
}

// Only empties the box; nothing is stored until Command2_Click().
void aandq::Command3_Click() { Text1->clear(); }

void aandq::Command4_Click() {
    if (Adodc1->eof()) {
        msg::info(QStringLiteral("请先选择一条内容！"));
        return;
    }
    core::Session& s = core::session();
    // The entry's key is read from the current row here, before the refresh below can move it. The
    // update is limited to the account set and project, which the grid's query is not, so zero
    // changed rows is possible and is reported at the end.
    const int changed = s.ServerConn.Execute(QStringLiteral("update news set Source='完成', updatetime=? where id_key=? and delf=0 and zhangtao=? and xiangmu=?"),
                                             {core::nowStamp(), Adodc1->currentText(QStringLiteral("id_key")), s.CurrentAccountSet, s.CurrentProject});
    Adodc1->Refresh();
    tree();
    expandToday();
    if (changed == 0) msg::info(QStringLiteral("这条内容不属于本账套，没有任何修改。"));
    else msg::info(QStringLiteral("成功操作!!!"));
}

} // namespace settlement

using settlement::aandq;
UI_REGISTER_MODAL_FORM(aandq);

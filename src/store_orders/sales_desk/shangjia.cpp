/*
 * Shows a user's purchase batches and shipping lists in two date trees and fills one shared list
 * view from whatever is clicked. Loading reads the user's start date and builds both trees; a
 * record node's key starts with a seven-character kind and ends with the record's own key, and the
 * click handler splits it to choose what to list. Batches, shipping lists and the stock query each
 * set the columns of ListView1 anew before filling it. Showing a shipping list also remembers its
 * key in shownList_, and saving the note writes to that record, so a list has to be shown before a
 * note can be stored.
 */
#include "store_orders/sales_desk/shangjia.h"
#include "core/helpers.h"
#include "core/rows.h"
#include "core/session.h"
#include "core/settings.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "core/ui/msgbox.h"
#include "core/ui/pagedlist.h"
#include "core/ui/textlines.h"
#include "core/ui/treekeys.h"
#include "platform/ado/ado.h"
#include "platform/browser/address.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QPixmap>
#include <QUrl>
#include <QVBoxLayout>

namespace sales_desk {

namespace {
// Found only in the keys of record nodes, so a click on a root, year, month or day node is told
// apart by its absence.
const QString kTreeMark = QStringLiteral("treepid_");

// Tries the variant's own conversion first, then the first 19 characters as text, which cuts off a
// fraction such as ".123" after the seconds. The result stays invalid when neither reading works;
// tree() tests for that on the start date.
QDateTime dateOf(const QVariant& v) {
    QDateTime d = v.toDateTime();
    if (!d.isValid()) d = QDateTime::fromString(v.toString().left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return d;
}

// Year, month and day nodes under a root, added once each, then the record node.
struct DateTree {
    // The tree view is only borrowed here; nodes are created in it through ui::addNode and hang
    // under root.
    QTreeWidget* tree;
    QTreeWidgetItem* root;
    // The prefixes keep the levels apart: with phK_, phK_D_ and ph_, 5 March 2024 gives phK_2024,
    // phK_D_2024_3 and ph_2024_3_5.
    QString yearKey, monthKey, dayKey;   // prefixes
    // Nodes already made, by full key. The pointers hold because a DateTree lives within a single
    // run of tree(), which clears the view only at its start.
    QHash<QString, QTreeWidgetItem*> nodes;

    // Returns the node made earlier for this key or creates and remembers it. The key must spell
    // out the whole date down to its level: by month number alone, March 2023 and March 2024 would
    // share one node.
    QTreeWidgetItem* node(QTreeWidgetItem* parent, const QString& key, const QString& text) {
        if (QTreeWidgetItem* n = nodes.value(key)) return n;
        QTreeWidgetItem* n = ui::addNode(tree, parent, key, text);
        nodes.insert(key, n);
        return n;
    }
    // Walks down year, month and day, creating what is missing, and hangs the record under its
    // day. Record nodes bypass the cache, so each call adds one, in the order the rows were read.
    void add(const QDateTime& at, const QString& recordKey, const QString& text) {
        const QString y = QString::number(at.date().year()), m = QString::number(at.date().month()), d = QString::number(at.date().day());
        QTreeWidgetItem* yn = node(root, yearKey + y, y + QStringLiteral("年"));
        QTreeWidgetItem* mn = node(yn, monthKey + y + QLatin1Char('_') + m, m + QStringLiteral("月"));
        QTreeWidgetItem* dn = node(mn, dayKey + y + QLatin1Char('_') + m + QLatin1Char('_') + d, d + QStringLiteral("日"));
        ui::addNode(tree, dn, recordKey, text);
    }
};
} // namespace

shangjia::shangjia() {
    setWindowTitle(QStringLiteral("商家信息"));
    Frame1 = ui::make<QGroupBox>(this, "Frame1", QStringLiteral("导航区"));
    TreeView1 = ui::treeView(Frame1, "TreeView1");
    auto* nav = new QVBoxLayout(Frame1);
    nav->addWidget(TreeView1);

    Frame2 = ui::make<QGroupBox>(this, "Frame2", QStringLiteral("当前货号：2202"));
    SSTab1 = ui::make<QTabWidget>(Frame2, "SSTab1");
    auto* data = new QWidget(SSTab1);
    ListView1 = ui::reportList(data, "ListView1");
    ListView1->setIconSize(QSize(32, 32));
    ListView1->setHeaderLabel(QString());   // no columns until something is listed
    Label1 = ui::label(data, "Label1", QStringLiteral("Label1"));
    auto* dl = new QVBoxLayout(data);
    dl->addWidget(ListView1, 1);
    dl->addWidget(Label1);
    auto* events = new QWidget(SSTab1);
    Text1 = ui::make<QPlainTextEdit>(events, "Text1", QStringLiteral("Text1"));
    Command3 = ui::button(events, "Command3", QStringLiteral("=>保存"));
    auto* el = new QVBoxLayout(events);
    el->addWidget(Text1, 1);
    el->addWidget(Command3, 0, Qt::AlignLeft);
    SSTab1->addTab(data, QStringLiteral("数据"));
    SSTab1->addTab(events, QStringLiteral("事件记录"));

    Command1 = ui::button(Frame2, "Command1", QStringLiteral("快递速度查询库存"));
    Command2 = ui::button(Frame2, "Command2", QStringLiteral("显示库存"));
    i = ui::label(Frame2, "i", QStringLiteral("Label1"));
    i->setVisible(false);
    propic = ui::label(Frame2, "propic");
    // The fixed size and the scaled contents belong together: a picture of any size is fitted into
    // 96 by 96 and cannot stretch the button row.
    propic->setFixedSize(96, 96);
    propic->setScaledContents(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    buttons->addStretch(1);
    buttons->addWidget(propic);
    auto* right = new QVBoxLayout(Frame2);
    right->addWidget(SSTab1, 1);
    right->addLayout(buttons);

    auto* root = new QHBoxLayout(this);
    root->addWidget(Frame1, 1);
    root->addWidget(Frame2, 2);
    resize(960, 600);

    // The lambda drops the item and column the signal carries; the handler reads the tree's
    // current item instead.
    ui::on(TreeView1, &QTreeWidget::itemClicked, this, [this] { TreeView1_NodeClick(); });
    ui::on(Command1, &QPushButton::clicked, this, &shangjia::Command1_Click);
    ui::on(Command3, &QPushButton::clicked, this, &shangjia::Command3_Click);
}

void shangjia::Form_Load() {
    writeStatus();
    tree();
}

// Rebuilds both trees from nothing: the start date is settled first, because both queries take it
// as their lower bound. Each tree has its own DateTree, and thus its own node cache and key
// prefixes.
void shangjia::tree() {
    TreeView1->clear();
    core::Session& s = core::session();
    ado::Connection& c = s.ServerConn;
    // The user's row is read over the second connection when that is open, else over the main one;
    // the records themselves come from the main one either way.
    ado::Connection& users = s.ServerConn2.IsOpen() ? s.ServerConn2 : s.ServerConn;
    const QVariant start = users.Scalar(QStringLiteral("select sjdate from buser where userid=?"), {s.CurrentUserId});
    // without a start date the trees show every record
    QDateTime since = dateOf(start);
    // A start that dateOf() could not read still counts when its first ten characters form a date;
    // it then means the start of that day.
    if (!since.isValid()) {
        const QDate d = QDate::fromString(start.toString().left(10), QStringLiteral("yyyy-MM-dd"));
        if (d.isValid()) since = d.startOfDay();
    }
    // With the 1900 bound the same two queries serve users without a start date, so no second form
    // of the SQL is needed.
    const QString from = since.isValid() ? since.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QStringLiteral("1900-01-01 00:00:00");
    // The order matters: the values are bound to zhangtao, xiangmu and addtime, which both queries
    // below name in this order.
    const QVariantList scope{s.CurrentAccountSet, s.CurrentProject, from};

    QTreeWidgetItem* batches = ui::addNode(TreeView1, nullptr, QStringLiteral("phboot"), QStringLiteral("商家配货管理中心"));
    DateTree bt{TreeView1, batches, QStringLiteral("phK_"), QStringLiteral("phK_D_"), QStringLiteral("ph_"), {}};
    const ado::Rows b = c.Select(QStringLiteral("select id_key, addtime, pricename from pricetable where delf=0 and f in (110,113) and "
                                                "zhangtao=? and xiangmu=? and addtime>=? order by id"),
                                 scope);
    // Fields are taken by position: 0 is id_key, 1 addtime, 2 pricename. A batch with key A1 gets
    // the node key phtree_treepid_K_A1, which TreeView1_NodeClick() takes apart again.
    for (const QVariantList& r : b.rows)
        bt.add(dateOf(r.value(1)), QStringLiteral("phtree_treepid_K_") + r.value(0).toString(), r.value(2).toString());
    batches->setExpanded(true);

    QTreeWidgetItem* lists = ui::addNode(TreeView1, nullptr, QStringLiteral("boot"), QStringLiteral("商家发货管理中心"));
    // Days have no prefix in this tree, so 5 March 2024 is 2024_3_5 here and ph_2024_3_5 above;
    // years and months differ by their prefixes as well, so no date key occurs in both trees.
    DateTree lt{TreeView1, lists, QStringLiteral("K_"), QStringLiteral("K_D_"), QString(), {}};
    const ado::Rows l = c.Select(QStringLiteral("select id_key, addtime, taobaodanhao from xinyu where delf=0 and worktype='发货清单' and "
                                                "zhangtao=? and xiangmu=? and addtime>=? order by addtime"),
                                 scope);
    for (const QVariantList& r : l.rows)
        lt.add(dateOf(r.value(1)), QStringLiteral("fhtree_treepid_K_") + r.value(0).toString(), r.value(2).toString());
    lists->setExpanded(true);
}

// Splits the key by fixed lengths. For phtree_treepid_K_A1 the first 7 characters give the kind
// phtree_, and skipping 7 + 10 = 17 leaves the record key A1. A new kind of record node therefore
// needs a seven-character prefix too.
void shangjia::TreeView1_NodeClick() {
    const QString key = ui::nodeKey(TreeView1->currentItem());
    if (!key.contains(kTreeMark)) return;
    const QString kind = key.left(7);
    const QString record = key.mid(7 + QStringLiteral("treepid_K_").size());
    if (kind == QStringLiteral("phtree_")) listCounters(record);
    else if (kind == QStringLiteral("fhtree_")) listShipList(record);
}

// Turns a stored picture path into an icon, loading each address at most once per form. An empty
// icon comes back when the path lacks pic/digi, when no picture base is set, or when the joined
// address is not a web address.
QIcon shangjia::pictureOf(const QString& imgPrev) {
    if (!imgPrev.contains(QStringLiteral("pic/digi"))) return {};
    const QString base = core::setting(u"store_orders/picture_base");
    if (base.isEmpty() || !browser::isWebAddress(base + imgPrev)) return {};
    const QUrl url(base + imgPrev);
    // A failed load is stored as an empty icon, so an address that does not answer is not tried
    // again for every row that uses it.
    if (!pictures_.contains(url.toString())) {
        const QImage img = core::LoadPictureFromUrl(url.toString());
        pictures_.insert(url.toString(), img.isNull() ? QIcon() : QIcon(QPixmap::fromImage(img)));
        // The large preview changes only on a first successful load; an icon taken from the cache
        // leaves it as it is.
        if (!img.isNull()) propic->setPixmap(QPixmap::fromImage(img));
    }
    return pictures_.value(url.toString());
}

// Goes from the batch to its SCPID, then to the f=1121 rows with the same SCPID in this account
// set and project. Text1 and shownList_ are not touched, so the note of the shipping list shown
// before can still be saved.
void shangjia::listCounters(const QString& batchKey) {
    ui::setupReportList(ListView1, {{QStringLiteral("编号"), 2200}, {QStringLiteral("购机日期"), 1200}});
    ListView1->clear();
    core::Session& s = core::session();
    ado::Connection& c = s.ServerConn;
    const QVariant day = c.Scalar(QStringLiteral("select SCPID from pricetable where delf=0 and id_key=? and zhangtao=? and xiangmu=?"),
                                  {batchKey, s.CurrentAccountSet, s.CurrentProject});
    // The columns are already set and the old rows gone, so a batch that cannot be found leaves an
    // empty list.
    if (!day.isValid()) return;
    const ado::Rows counters = c.Select(QStringLiteral("select pricename, addtime from pricetable where delf=0 and f=1121 and SCPID=? and "
                                                       "zhangtao=? and xiangmu=?"),
                                        {day, s.CurrentAccountSet, s.CurrentProject});
    for (const QVariantList& r : counters.rows) {
        // The counter's pricename serves as the product's ProdId here. This is one query for each
        // row, plus a picture load when the address is new.
        const QVariant img = c.Scalar(QStringLiteral("select top 1 ImgPrev from bproduc where delf=0 and ProdId=?"), {r.value(0)});
        auto* it = new QTreeWidgetItem(ListView1, {r.value(0).toString(), r.value(1).toString()});
        it->setIcon(0, pictureOf(img.toString()));
    }
}

void shangjia::listShipList(const QString& listKey) {
    core::Session& s = core::session();
    ado::Connection& c = s.ServerConn;
    const ado::Rows head = c.Select(QStringLiteral("select txt1 from xinyu where delf=0 and id_key=? and worktype='发货清单' and zhangtao=? and xiangmu=?"),
                                    {listKey, s.CurrentAccountSet, s.CurrentProject});
    // Leaves before anything on screen changes, so the note in Text1 and the key in shownList_
    // keep belonging to the same list.
    if (head.rows.empty()) return;
    Text1->setPlainText(head.rows.front().value(0).toString());
    Label1->setText(listKey);
    // Set together with Text1, since Command3_Click() writes whatever the box holds to this key.
    shownList_ = listKey;
    ui::setupReportList(ListView1, {{QStringLiteral("编号"), 1200}, {QStringLiteral("姓名"), 1200}, {QStringLiteral("发货情况"), 6200}});
    ListView1->clear();
    // The entries are found by their parent key alone; the head read above has already been
    // matched against the account set and project.
    const ado::Rows entries = c.Select(QStringLiteral("select kehurealname, pbank2, zf, timing from xinyu where delf=0 and pid_key=? order by addtime desc"),
                                       {listKey});
    Frame2->setTitle(QStringLiteral("发货总数：") + QString::number(entries.rows.size()));
    // Counts from 1 in reading order. The newest entry comes first, so it is number 1.
    int n = 0;
    for (const QVariantList& r : entries.rows)
        new QTreeWidgetItem(ListView1, {QString::number(++n), r.value(0).toString(),
                                        QStringLiteral("［") + r.value(1).toString() + QLatin1Char('(') + r.value(2).toString() +
                                            QStringLiteral(") ") + r.value(3).toString() + QStringLiteral("］")});
}

// Looks the article up first and then lists its variants with their stock. A cancelled prompt
// becomes an empty number and takes the same path.
void shangjia::Command1_Click() {
    const QString number = msg::input(QStringLiteral("请输入要查询的货号:"), QStringLiteral("查询的货号")).value_or(QString()).trimmed();
    ui::setupReportList(ListView1, {{QStringLiteral("货号"), 2200}, {QStringLiteral("库存"), 1200}, {QStringLiteral("产品名称"), 5200}});
    ListView1->clear();
    ado::Connection& c = core::session().ServerConn;
    // Field 0 is ProdNum and field 1 is id_key. The variants query binds them the other way round,
    // id_key to pid_key and ProdNum to propid, so a change to this column list must be followed
    // there.
    const ado::Rows product = c.Select(QStringLiteral("select top 1 ProdNum, id_key from bproduc where delf=0 and ProdId=?"), {number});
    if (product.rows.empty()) {
        msg::info(QStringLiteral("此货号不存在"));
        return;
    }
    // variants hang on their product by its key (the catalogue's link) or by its number
    const ado::Rows variants = c.Select(QStringLiteral("select ProdId, Quantity, ProdName, ImgPrev from bproduc where delf=0 and tejia='1' and rk2=1 "
                                                       "and (pid_key=? or propid=?)"),
                                        {product.rows.front().value(1), product.rows.front().value(0)});
    for (const QVariantList& r : variants.rows) {
        auto* it = new QTreeWidgetItem(ListView1, {r.value(0).toString(), r.value(1).toString(), r.value(2).toString()});
        it->setIcon(0, pictureOf(r.value(3).toString()));
    }
}

// Stores the note under the list remembered in shownList_, not under the node now selected in the
// tree, which may be a batch.
void shangjia::Command3_Click() {
    if (shownList_.isEmpty()) {
        msg::info(QStringLiteral("请先在“商家发货管理中心”中选择一个发货清单，备注没有保存。"));
        return;
    }
    core::Session& s = core::session();
    const int n = s.ServerConn.Execute(QStringLiteral("update xinyu set updatetime=?, txt1=? where id_key=? and worktype='发货清单' and "
                                                      "zhangtao=? and xiangmu=?"),
                                       {core::nowStamp(), ui::boxText(Text1), shownList_, s.CurrentAccountSet, s.CurrentProject});
    // Zero rows means that no shipping list with this key matched the account set and project. The
    // change log and the success message are then skipped, so both stand only for a note that was
    // written.
    if (n == 0) {
        msg::info(QStringLiteral("这个发货清单已不存在，备注没有保存。"));
        return;
    }
    core::LogChange3(QStringLiteral("xinyu"), shownList_, QStringLiteral("增加"));
    msg::info(QStringLiteral("ok!!!"));
}

} // namespace sales_desk

using sales_desk::shangjia;
// The using line above lifts the class out of its namespace, so the macro can be given the bare
// name.
UI_REGISTER_MODAL_FORM(shangjia);

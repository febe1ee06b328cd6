/*
 * Fills a two-level category tree and lists the records filed under the sub-category that is
 * clicked. tree2 gives each node a key, TreeView1_NodeClick lets only sub-category keys through,
 * and addXX turns such a key into a name and selects the records carrying it. Tree and records
 * come from ServerConn but the name from MainConn, so a Classid has to mean the same category in
 * both databases.
 */
#include "category_ledgers/navigators.h"

#include "category_ledgers/category_data.h"
#include "core/session.h"
#include "core/ui/guard.h"
#include "core/ui/treekeys.h"
#include "ledger/ledger_common.h"

#include <QApplication>
#include <QStyle>
#include <QTreeWidget>

namespace category_ledgers {

namespace {

// showRows puts the running number in front of the cells, so a row from addXX needs eight cells
// for these nine columns, in this order. The id column has width 0: carried in the row but not
// seen.
const QList<ui::ListColumn> kColumns{
    {QStringLiteral("单号"), 1800},   {QStringLiteral("id"), 0},         {QStringLiteral("订单类型"), 2500},
    {QStringLiteral("供货商"), 1000}, {QStringLiteral("联系人"), 2000},   {QStringLiteral("联系电话"), 2000},
    {QStringLiteral("开单时间"), 2000}, {QStringLiteral("快递信息"), 2000}, {QStringLiteral("订单性质"), 2000},
};

} // namespace

CategoryNavigator::CategoryNavigator(const QString& caption, int root)
    : LedgerFrame(caption, QStringLiteral("cg_show")), root_(root) {
    buildQueryFrame();
    ui::on(TreeView1, &QTreeWidget::itemClicked, this, &CategoryNavigator::TreeView1_NodeClick);
}

void CategoryNavigator::Form_Load() { loadFrame(kColumns); }

void CategoryNavigator::tree2() {
    TreeView1->clear();
    ado::Connection& conn = core::session().ServerConn;
    const QIcon top = QApplication::style()->standardIcon(QStyle::SP_DirIcon);
    const QIcon sub = QApplication::style()->standardIcon(QStyle::SP_FileIcon);
    const ado::Rows tops = conn.Select(QStringLiteral("select Classid, ClassName from Class where ParentID=? order by Classid"), {root_});
    int i = 0;
    for (const QVariantList& t : tops.rows) {
        // Top nodes are keyed by position ("n0 1", "n0 2"), sub-nodes by Classid ("m57"). The
        // letter m marks a key that lists records, so a top key must not contain one.
        QTreeWidgetItem* node = ui::addNode(TreeView1, nullptr, QStringLiteral("n0 ") + QString::number(++i), t.value(1).toString());
        node->setIcon(0, top);
        node->setExpanded(true);
        const ado::Rows subs =
            conn.Select(QStringLiteral("select Classid, ClassName from Class where ParentID=? order by Classid"), {t.value(0).toInt()});
        for (const QVariantList& s : subs.rows)
            ui::addNode(TreeView1, node, QStringLiteral("m") + QString::number(s.value(0).toInt()), s.value(1).toString())->setIcon(0, sub);
    }
    TreeView1->setCurrentItem(nullptr);
}

void CategoryNavigator::TreeView1_NodeClick() {
    const QString key = ui::nodeKey(TreeView1->currentItem());
    if (key.contains(QLatin1Char('m'))) addXX(key);
}

int CategoryNavigator::addXX(const QString& key) {
    // Cleared before the lookup, so an unknown category leaves an empty list and not the previous
    // one's rows.
    ListView1->clear();
    core::Session& s = core::session();
    // the name from the cloud database, the records from the server database
    const std::optional<QString> name = className(s.MainConn, classIdOfKey(key));
    if (!name) return 0;
    // The match is on the name in lj, so two sub-categories with the same name list the same
    // records; id settles the order of equal times.
    const ado::Rows rows = s.ServerConn.Select(
        QStringLiteral("select id, zhangtao, title2, title, pname, addtime, pdate from Performance where lj=? order by addtime, id"), {*name});
    // The empty seventh cell keeps pdate under the last heading.
    QList<QStringList> list;
    for (const QVariantList& r : rows.rows)
        list.append({r.value(0).toString(), r.value(1).toString(), r.value(2).toString(), r.value(3).toString(), r.value(4).toString(),
                    ledger::timeText(r.value(5)), QString(), r.value(6).toString()});
    showRows(list);
    return static_cast<int>(rows.rows.size());
}

// Four of the windows share a caption; the root id alone sets their trees apart.
cg_wg_jh::cg_wg_jh() : CategoryNavigator(QStringLiteral("Quorvel资本进账系统（不公开）"), 1197) {}
zsxt::zsxt() : CategoryNavigator(QStringLiteral("进货系统"), 1388) {}
jkxt::jkxt() : CategoryNavigator(QStringLiteral("进货系统"), 1392) {}
tgxt::tgxt() : CategoryNavigator(QStringLiteral("进货系统"), 1393) {}
shxt::shxt() : CategoryNavigator(QStringLiteral("进货系统"), 1394) {}

UI_REGISTER_FORM(cg_wg_jh);
UI_REGISTER_FORM(zsxt);
UI_REGISTER_FORM(jkxt);
UI_REGISTER_FORM(tgxt);
UI_REGISTER_FORM(shxt);

} // namespace category_ledgers

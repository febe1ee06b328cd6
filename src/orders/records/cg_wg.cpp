/*
 * Fills a tree with modules from the server database and, when a module is clicked, lists the
 * records of its kind. The node keys link the two: tree2 gives headings keys that start with n0
 * and modules the letter m plus their id, and TreeView1_Click passes on only keys that contain an
 * m. addXX turns the id into the module's url, the url into a kind, and the kind into rows from
 * Performance. A double-click leaves the row's id in SelectedRecordId before it opens the viewer.
 */
#include "orders/records/cg_wg.h"
#include "core/session.h"
#include "core/ui/calls.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "core/ui/msgbox.h"
#include "core/ui/pagedlist.h"
#include "core/ui/treekeys.h"
#include "core/ui/treewidget.h"
#include "platform/ado/ado.h"

#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QStyle>

namespace records {

// For example, "w.asp?wt=5" gives "5". A url without that text comes back unchanged and serves
// whole as the kind.
QString moduleKind(const QString& url) {
    QString kind = url;
    kind.remove(QStringLiteral("w.asp?wt="));
    return kind;
}

// A plain number has no m to lose, so 12 passes through as "12" and a caller need not build a node
// key.
QString moduleIdOf(const QVariant& key) {
    QString id = key.toString();
    id.remove(QLatin1Char('m'));
    return id;
}

} // namespace records

namespace {
const QString kNoRow = QStringLiteral("没有选择任何数据!");

// The order of these eleven columns is a contract: addXX fills its cells by position, and
// ListView1_DblClick reads the id from column 1, which is given width 0.
const QList<ui::ListColumn>& recordColumns() {
    static const QList<ui::ListColumn> cols{
        {QStringLiteral("序号"), 1000}, {QStringLiteral("id"), 0},       {QStringLiteral("年度"), 1300},   {QStringLiteral("名称"), 3000},
        {QStringLiteral("销售额"), 1500}, {QStringLiteral("成本"), 1500}, {QStringLiteral("损耗"), 1500},   {QStringLiteral("利润"), 1500},
        {QStringLiteral("时间"), 2000},  {QStringLiteral("预支款"), 1500}, {QStringLiteral("预支款支出"), 1440},
    };
    return cols;
}
} // namespace

cg_wg::cg_wg() {
    setWindowTitle(QStringLiteral("销售系统"));
    setMdiChild(true);
    keepMaximized();

    // the console's layout, its toolbar and operations without handlers here
    console::LayoutOptions layout;
    for (int i = 1; i <= 7; ++i) layout.toolNames << QStringLiteral("tb%1").arg(i);
    layout.searchKinds = {QStringLiteral("模糊查询")};
    layout.pageSizes = {QStringLiteral("10"), QStringLiteral("27"), QStringLiteral("100")};
    buildConsoleLayout(this, layout);
    ListView1->setHeaderLabel(QString());   // no columns until a module is listed
    // every row gets its tick box, whoever fills the list (the store-order desk too)
    ui::on(ListView1->model(), &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex& parent, int first, int last) {
        // Rows inserted under another row are not records and get no box.
        if (parent.isValid()) return;
        for (int i = first; i <= last; ++i) {
            QTreeWidgetItem* it = ListView1->topLevelItem(i);
            // A row that already has a check state keeps it. addXX sets its boxes before it adds
            // the rows, so they pass through here unchanged.
            if (!it || it->data(0, Qt::CheckStateRole).isValid()) continue;
            it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
            it->setCheckState(0, Qt::Unchecked);
        }
    });

    checkendlist = ui::label(this, "checkendlist");
    spid = ui::label(this, "spid");
    tjs = ui::label(this, "tjs");
    for (QLabel* l : {checkendlist, spid, tjs}) l->setVisible(false);
    resize(1300, 640);

    ui::on(TreeView1, &QTreeWidget::itemClicked, this, [this] { TreeView1_Click(); });
    ui::on(ListView1, &QTreeWidget::itemClicked, this, [this] { ListView1_Click(); });
    ui::onDoubleClick(ListView1, this, [this] { ListView1_DblClick(); });
}

bool cg_wg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ListView1->viewport() && ListView1->topLevelItemCount() == 0) {
        // With rows present the count test above fails, which leaves row clicks to the itemClicked
        // connection and avoids handling them twice.
        if (event->type() == QEvent::MouseButtonRelease) ui::guarded([this] { ListView1_Click(); });
    }
    return ui::FormBase::eventFilter(watched, event);
}

void cg_wg::Form_Load() {
    // OrderListOpen follows the registry (core::orderListOpen): nothing stored
    da1->setDate(QDate::currentDate());
    da2->setDate(QDate::currentDate());
    // from here on a failing step is skipped and the load goes on
    auto step = [](auto&& f) {
        // Each step has its own try, so a failure to write the status text does not keep the tree
        // from being filled. Exceptions not derived from std::exception still get out.
        try {
            f();
        } catch (const std::exception&) {
        }
    };
    step([] { ui::writeStatusText(QStringLiteral("销售系统")); });
    // Lets pending events such as painting run before the queries in tree2 occupy the thread.
    step([] { QApplication::processEvents(); });
    step([this] { tree2(); });
}

// A null becomes text here, not the 0 that OrderWindow::donull returns, so the result is for
// display and not for sums.
QVariant cg_wg::donull(const QVariant& v) const {
    if (!v.isValid() || v.isNull()) return QStringLiteral("无数据");
    return v;
}

// Reads two levels with one statement: parentid 0 gives the headings, then each heading's moduleid
// gives the modules below it. Anything nested deeper is not read. The tree is cleared first, so a
// query that throws leaves it empty or partly filled.
void cg_wg::tree2() {
    TreeView1->clear();
    ado::Connection& sc = core::session().ServerConn;
    const QString children = QStringLiteral("select moduleid, modulename from Rc_moduleinfo where parentid=? order by orders");
    const ado::Rows tops = sc.Select(children, {0});
    int k = 0;
    for (const QVariantList& t : tops.rows) {
        // Headings are numbered by position, n01, n02 and so on. Their keys must stay free of the
        // letter m, or a click on a heading would be taken for a module.
        QTreeWidgetItem* top = ui::addNode(TreeView1, nullptr, QStringLiteral("n0") + QString::number(++k), t.value(1).toString());
        top->setIcon(0, style()->standardIcon(QStyle::SP_DirIcon));
        top->setExpanded(true);
        const ado::Rows mods = sc.Select(children, {t.value(0)});
        for (const QVariantList& m : mods.rows) {
            // Module 12 gets the key m12, from which addXX recovers the id. Trimming keeps padding
            // around the id out of the key and so out of the later query.
            QTreeWidgetItem* node = ui::addNode(TreeView1, top, QStringLiteral("m") + m.value(0).toString().trimmed(), m.value(1).toString());
            node->setIcon(0, style()->standardIcon(QStyle::SP_FileIcon));
        }
    }
}

// The list is emptied before the module is looked up, so an unknown module or a null url leaves no
// rows and returns 0. The url is read through MainConn, while the records, like the tree, come
// through ServerConn.
int cg_wg::addXX(const QVariant& key) {
    ui::setupReportList(ListView1, recordColumns());
    // The last column takes the header's default width in place of the one in the column table.
    ListView1->setColumnWidth(10, ListView1->header()->defaultSectionSize());
    if (QTreeWidgetItem* h = ListView1->headerItem()) h->setIcon(0, style()->standardIcon(QStyle::SP_FileDialogListView));
    ListView1->clear();
    core::Session& s = core::session();
    const QVariant url = s.MainConn.Scalar(QStringLiteral("select url from Rc_moduleinfo where moduleid=?"), {records::moduleIdOf(key)});
    if (!url.isValid() || url.isNull()) return 0;
    const ado::Rows rows = s.ServerConn.Select(QStringLiteral("select id, title, addtime from Performance where ptype=? order by addtime"),
                                               {records::moduleKind(url.toString())});
    const QIcon icon = style()->standardIcon(QStyle::SP_FileIcon);
    QList<QTreeWidgetItem*> items;
    int n = 0;
    for (const QVariantList& r : rows.rows) {
        // Only a null title is replaced; an empty one stays empty.
        QString title = r.value(1).isNull() ? QStringLiteral("no data") : r.value(1).toString();
        title.remove(QLatin1Char('\\'));
        // columns of the yearly figures hold nothing for module records: profit 0
        auto* it = new QTreeWidgetItem(QStringList{QString::number(++n), r.value(0).toString(), QString(), title, QString(), QString(),
                                                   QString(), QStringLiteral("0"), r.value(2).toString(), QString(), QString()});
        it->setIcon(0, icon);
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        it->setCheckState(0, Qt::Unchecked);
        items << it;
    }
    // The rows were created without a parent; the list takes ownership of them here, in one
    // insertion.
    ListView1->addTopLevelItems(items);
    return n;
}

void cg_wg::TreeView1_Click() {
    QTreeWidgetItem* node = TreeView1->currentItem();
    if (!node) return;
    const QString key = ui::nodeKey(node);
    if (key.contains(QLatin1Char('m'))) addXX(key);
}

// Row clicks arrive here too, and do nothing because the list is not empty.
void cg_wg::ListView1_Click() {
    if (ListView1->topLevelItemCount() == 0) msg::info(kNoRow, QStringLiteral("操作提示"));
}

void cg_wg::ListView1_DblClick() {
    if (ListView1->topLevelItemCount() == 0) {
        msg::info(kNoRow, QStringLiteral("操作提示"));
        return;
    }
    QTreeWidgetItem* row = ListView1->currentItem();
    if (!row) return;
    // The id is stored before the viewer opens, so that it can be read while loading. It is stored
    // even if no such window is registered.
    core::session().SelectedRecordId = row->text(1);
    // the record viewer comes with the category ledgers; until then nothing opens
    if (auto open = ui::windowOpener(QStringLiteral("show01"))) open();
}

UI_REGISTER_FORM(cg_wg);

#include "orders/records/cg_wg.h"
#include "core/session.h"
#include "core/ui/calls.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "core/ui/msgbox.h"
#include "core/ui/pagedlist.h"
#include "core/ui/treekeys.h"
#include "platform/ado/ado.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace records {

QString moduleKind(const QString& url) {
    QString kind = url;
    kind.remove(QStringLiteral("w.asp?wt="));
    return kind;
}

QString moduleIdOf(const QVariant& key) {
    QString id = key.toString();
    id.remove(QLatin1Char('m'));
    return id;
}

} // namespace records

namespace {
const QString kNoRow = QStringLiteral("没有选择任何数据!");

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

    Frame11 = ui::make<QGroupBox>(this, "Frame11", QStringLiteral("导航区"));
    Check2 = ui::check(Frame11, "Check2", QStringLiteral("显示数量(导航区)"));
    TreeView1 = ui::treeView(Frame11, "TreeView1");
    auto* nav = new QVBoxLayout(Frame11);
    nav->addWidget(Check2);
    nav->addWidget(TreeView1, 1);
    Frame11->setFixedWidth(210);
    Image1 = ui::paneToggle(this, "Image1", Qt::LeftArrow);

    // the console's toolbar faces, without handlers here
    Toolbar1 = ui::make<QToolBar>(this, "Toolbar1");
    Toolbar1->setIconSize(QSize(20, 20));
    const std::pair<const char*, QStyle::StandardPixmap> faces[] = {
        {"还原刷新", QStyle::SP_BrowserReload},   {"所有业务", QStyle::SP_FileDialogDetailedView}, {"产品删除", QStyle::SP_TrashIcon},
        {"问题解答", QStyle::SP_MessageBoxQuestion}, {"退货查询", QStyle::SP_ArrowBack},            {"数据统计", QStyle::SP_FileDialogInfoView},
        {"产品查询", QStyle::SP_FileDialogContentsView},
    };
    int n = 0;
    for (const auto& [tip, icon] : faces) {
        auto* b = ui::make<QToolButton>(Toolbar1, QStringLiteral("tb%1").arg(++n));
        b->setToolTip(QString::fromUtf8(tip));
        b->setIcon(style()->standardIcon(icon));
        b->setAutoRaise(true);
        Toolbar1->addWidget(b);
        Toolbar1->addSeparator();
    }

    Picture1 = ui::make<QWidget>(this, "Picture1");
    hhh = ui::lineEdit(Picture1, "hhh");
    Command11 = ui::button(Picture1, "Command11", QStringLiteral("产品查询"));
    Text3 = ui::lineEdit(Picture1, "Text3");
    Command12 = ui::button(Picture1, "Command12", QStringLiteral("快递分配"));
    Text4 = ui::lineEdit(Picture1, "Text4");
    Command13 = ui::button(Picture1, "Command13", QStringLiteral("退货查询"));
    Combo4 = ui::combo(Picture1, "Combo4", {QStringLiteral("按时间排序/RegTime"), QStringLiteral("按省份排序/Province"),
                                            QStringLiteral("按城市排序/city"), QStringLiteral("发货情况/issd")});
    Combo3 = ui::combo(Picture1, "Combo3", {QStringLiteral("三个月"), QStringLiteral("半年"), QStringLiteral("一年"), QStringLiteral("全部")});
    Combo5 = ui::editableCombo(Picture1, "Combo5");
    Combo5->setEditText(QStringLiteral("Combo5"));
    Combo5->setMinimumWidth(90);
    auto* pic = new QHBoxLayout(Picture1);
    pic->setContentsMargins(0, 0, 0, 0);
    for (QWidget* w : std::initializer_list<QWidget*>{hhh, Command11, Text3, Command12, Text4, Command13}) pic->addWidget(w);
    pic->addStretch(1);
    for (QWidget* w : std::initializer_list<QWidget*>{Combo4, Combo3, Combo5}) pic->addWidget(w);

    Frame8 = ui::make<QGroupBox>(this, "Frame8", QStringLiteral("查询区"));
    search = ui::lineEdit(Frame8, "search");
    searchlb = ui::editableCombo(Frame8, "searchlb", {QStringLiteral("模糊查询")});
    searchlb->setMinimumWidth(130);
    Text2 = ui::lineEdit(Frame8, "Text2", QStringLiteral("所有"));
    Text2->setMaximumWidth(90);
    da1 = ui::dateEdit(Frame8, "da1");
    da2 = ui::dateEdit(Frame8, "da2");
    mycss = ui::button(Frame8, "mycss", QStringLiteral("=> 查询"));
    const auto pages = ui::makePageButtons(Frame8, QStringLiteral("Command5"), QStringLiteral("Command6"), QStringLiteral("Command7"),
                                           QStringLiteral("Command8"));
    Command5 = static_cast<QPushButton*>(pages.first);
    Command6 = static_cast<QPushButton*>(pages.previous);
    Command7 = static_cast<QPushButton*>(pages.next);
    Command8 = static_cast<QPushButton*>(pages.last);
    Command8->setText(QStringLiteral("尾页"));
    Combo1 = ui::editableCombo(Frame8, "Combo1", {QStringLiteral("10"), QStringLiteral("27"), QStringLiteral("100")});
    Combo1->setEditText(QStringLiteral("27"));
    Combo1->setMinimumWidth(70);
    auto* q = new QGridLayout(Frame8);
    q->addWidget(ui::label(Frame8, "Label1", QStringLiteral("查询内容：")), 0, 0);
    q->addWidget(search, 0, 1);
    q->addWidget(ui::label(Frame8, "Label2", QStringLiteral("类别：")), 0, 2);
    q->addWidget(searchlb, 0, 3);
    q->addWidget(ui::label(Frame8, "Label3", QStringLiteral("地区：")), 0, 4);
    q->addWidget(Text2, 0, 5);
    q->addWidget(da1, 0, 6);
    q->addWidget(ui::label(Frame8, "Label4", QStringLiteral("-")), 0, 7);
    q->addWidget(da2, 0, 8);
    q->addWidget(mycss, 0, 9);
    auto* paging = new QHBoxLayout;
    paging->addStretch(1);
    for (QWidget* w : std::initializer_list<QWidget*>{Command5, Command6, Command7, Command8}) paging->addWidget(w);
    paging->addWidget(ui::label(Frame8, "Label5", QStringLiteral("条数")));
    paging->addWidget(Combo1);
    q->addLayout(paging, 1, 0, 1, 10);
    q->setColumnStretch(1, 1);

    ListView1 = ui::reportList(this, "ListView1");
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1->setAllColumnsShowFocus(true);
    ListView1->setMinimumHeight(120);
    ListView1->setHeaderLabel(QString());   // no columns until a module is listed
    ListView1->viewport()->installEventFilter(this);
    // every row gets its tick box, whoever fills the list (the store-order desk too)
    connect(ListView1->model(), &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex& parent, int first, int last) {
        if (parent.isValid()) return;
        for (int i = first; i <= last; ++i) {
            QTreeWidgetItem* it = ListView1->topLevelItem(i);
            if (!it || it->data(0, Qt::CheckStateRole).isValid()) continue;
            it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
            it->setCheckState(0, Qt::Unchecked);
        }
    });

    Frame1 = ui::make<QGroupBox>(this, "Frame1");
    Check1 = ui::check(Frame1, "Check1", QStringLiteral("全选"));
    Combo2 = ui::editableCombo(Frame1, "Combo2");
    Combo2->setEditText(QStringLiteral("请选择操作类型"));
    Combo2->setMinimumWidth(200);
    Command1 = ui::button(Frame1, "Command1", QStringLiteral("提交"));
    Text1 = ui::lineEdit(Frame1, "Text1");
    Command4 = ui::button(Frame1, "Command4", QStringLiteral("合并订单"));
    Command10 = ui::button(Frame1, "Command10", QStringLiteral("报货"));
    Command2 = ui::button(Frame1, "Command2", QStringLiteral("原网页"));
    Command3 = ui::button(Frame1, "Command3", QStringLiteral("新网页"));
    Command9 = ui::button(Frame1, "Command9", QStringLiteral("其他"));
    auto* ops = new QHBoxLayout(Frame1);
    ops->addWidget(Check1);
    ops->addWidget(ui::label(Frame1, "Label6", QStringLiteral("操作：")));
    ops->addWidget(Combo2);
    ops->addWidget(Command1);
    ops->addWidget(Text1, 1);
    for (QWidget* w : std::initializer_list<QWidget*>{Command4, Command10, Command2, Command3, Command9}) ops->addWidget(w);

    checkendlist = ui::label(this, "checkendlist");
    spid = ui::label(this, "spid");
    id_key = ui::label(this, "id_key");
    tjs = ui::label(this, "tjs");
    for (QLabel* l : {checkendlist, spid, id_key, tjs}) l->setVisible(false);

    auto* right = new QVBoxLayout;
    right->setContentsMargins(0, 0, 0, 0);
    right->addWidget(Picture1);
    right->addWidget(Frame8);
    right->addWidget(ListView1, 1);
    right->addWidget(Frame1);
    auto* body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->addWidget(Frame11);
    body->addWidget(Image1);
    body->addLayout(right, 1);
    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(4, 2, 4, 4);
    top->setSpacing(2);
    top->addWidget(Toolbar1);
    top->addLayout(body, 1);
    resize(1300, 640);

    ui::on(TreeView1, &QTreeWidget::itemClicked, this, [this] { TreeView1_Click(); });
    ui::on(ListView1, &QTreeWidget::itemClicked, this, [this] { ListView1_Click(); });
    ui::on(ListView1, &QTreeWidget::itemDoubleClicked, this, [this] { ListView1_DblClick(); });
}

bool cg_wg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ListView1->viewport() && ListView1->topLevelItemCount() == 0) {
        if (event->type() == QEvent::MouseButtonRelease) ui::guarded([this] { ListView1_Click(); });
        else if (event->type() == QEvent::MouseButtonDblClick) ui::guarded([this] { ListView1_DblClick(); });
    }
    return ui::FormBase::eventFilter(watched, event);
}

void cg_wg::Form_Load() {
    // OrderListOpen follows the registry (core::orderListOpen): nothing stored
    da1->setDate(QDate::currentDate());
    da2->setDate(QDate::currentDate());
    // from here on a failing step is skipped and the load goes on
    auto step = [](auto&& f) {
        try {
            f();
        } catch (const std::exception&) {
        }
    };
    step([] { ui::writeStatusText(QStringLiteral("销售系统")); });
    step([] { QApplication::processEvents(); });
    step([this] { tree2(); });
}

QVariant cg_wg::donull(const QVariant& v) const {
    if (!v.isValid() || v.isNull()) return QStringLiteral("无数据");
    return v;
}

void cg_wg::tree2() {
    TreeView1->clear();
    ado::Connection& sc = core::session().ServerConn;
    const QString children = QStringLiteral("select moduleid, modulename from Rc_moduleinfo where parentid=? order by orders");
    const ado::Rows tops = sc.Select(children, {0});
    int k = 0;
    for (const QVariantList& t : tops.rows) {
        QTreeWidgetItem* top = ui::addNode(TreeView1, nullptr, QStringLiteral("n0") + QString::number(++k), t.value(1).toString());
        top->setIcon(0, style()->standardIcon(QStyle::SP_DirIcon));
        top->setExpanded(true);
        const ado::Rows mods = sc.Select(children, {t.value(0)});
        for (const QVariantList& m : mods.rows) {
            QTreeWidgetItem* node = ui::addNode(TreeView1, top, QStringLiteral("m") + m.value(0).toString().trimmed(), m.value(1).toString());
            node->setIcon(0, style()->standardIcon(QStyle::SP_FileIcon));
        }
    }
}

int cg_wg::addXX(const QVariant& key) {
    ui::setupReportList(ListView1, recordColumns());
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
    ListView1->addTopLevelItems(items);
    return n;
}

void cg_wg::TreeView1_Click() {
    QTreeWidgetItem* node = TreeView1->currentItem();
    if (!node) return;
    const QString key = ui::nodeKey(node);
    if (key.contains(QLatin1Char('m'))) addXX(key);
}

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
    core::session().SelectedRecordId = row->text(1);
    // the record viewer comes with the category ledgers; until then nothing opens
    if (auto open = ui::windowOpener(QStringLiteral("show01"))) open();
}

UI_REGISTER_FORM(cg_wg);

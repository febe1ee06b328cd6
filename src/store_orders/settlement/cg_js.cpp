/*
 * Runs the settlement desk: a toolbar that opens other windows, a navigation tree with order
 * counts by settlement state, and a list of orders. The tree, the search and the refresh button
 * each choose a statement and put it in current_; addXX() then runs that statement and refills the
 * list. current_ must therefore be set before the first addXX(), which the load does with today's
 * orders. Windows opened from here get their order key or page address through the session,
 * written just before they open.
 */
#include "store_orders/settlement/cg_js.h"
#include "core/helpers.h"
#include "core/page_urls.h"
#include "core/session.h"
#include "core/settings.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "core/ui/msgbox.h"
#include "core/ui/pagedlist.h"
#include "core/ui/treekeys.h"
#include "core/ui/treewidget.h"
#include "platform/ado/ado.h"
#include "platform/browser/site.h"

#include <QDate>
#include <QHBoxLayout>
#include <QMenu>
#include <QStyle>
#include <QVBoxLayout>

namespace settlement {

namespace {
// Does nothing when the name yields no opener, so callers need no check of their own.
void openWindow(const QString& name) {
    if (auto open = ui::windowOpener(name)) open();
}
// The last of the nine list columns. It is hidden and carries the record key that selectedKey()
// returns.
const int kKeyColumn = 8;
} // namespace

cg_js::cg_js() {
    setWindowTitle(QStringLiteral("账款结算系统"));
    setMdiChild(true);
    keepMaximized();

    Toolbar1 = ui::make<QToolBar>(this, "Toolbar1");
    struct Tool {
        // Place on the toolbar, counted from 1. The same number names the button and selects the
        // case in Toolbar1_ButtonClick().
        int position;
        const char* tip;
        QStyle::StandardPixmap pic;
        const char* target;   // the window it opens (the button is off until it is built)
    };
    const QList<Tool> tools{
        {2, "还原刷新", QStyle::SP_BrowserReload, nullptr},
        {4, "下单", QStyle::SP_FileDialogNewFolder, "addku"},
        {6, "产品删除", QStyle::SP_TrashIcon, "del"},
        {8, "问题解答", QStyle::SP_MessageBoxQuestion, "aandq"},
        {10, "库存配货发货等清单", QStyle::SP_FileDialogDetailedView, "fromie2"},
        {12, "多重查询", QStyle::SP_FileDialogContentsView, "cx2"},
        {14, "打吊牌", QStyle::SP_FileDialogDetailedView, "printdp"},
    };
    QHash<int, QToolButton*> buttons;
    // Positions without a tool become separators. With tools at the even places 2 to 14, the odd
    // places 1 to 15 are the gaps between and around them.
    for (int position = 1; position <= 15; ++position) {
        const Tool* tool = nullptr;
        for (const Tool& t : tools)
            if (t.position == position) tool = &t;
        if (!tool) {
            Toolbar1->addSeparator();
            continue;
        }
        auto* b = ui::make<QToolButton>(Toolbar1, QStringLiteral("Button%1").arg(position));
        b->setToolTip(QString::fromUtf8(tool->tip));
        b->setIcon(style()->standardIcon(tool->pic));
        // A tool without a target, such as the refresh at position 2, needs no other window and is
        // always on.
        b->setEnabled(!tool->target || ui::windowBuilt(QString::fromUtf8(tool->target)));
        // The position is captured by value, because the loop variable is gone by the time the
        // button is clicked.
        ui::on(b, &QToolButton::clicked, this, [this, position] { Toolbar1_ButtonClick(position); });
        Toolbar1->addWidget(b);
        buttons.insert(position, b);
    }
    // Indexing a QHash by a missing key yields a null pointer here, and Button4 is used right
    // below, so the table above has to keep an entry for each of these positions.
    Button2 = buttons[2], Button4 = buttons[4], Button6 = buttons[6], Button8 = buttons[8];
    Button10 = buttons[10], Button12 = buttons[12], Button14 = buttons[14];
    ButtonMenu4 = ui::make<QMenu>(Button4, "ButtonMenu4");
    struct Item {
        const char* text;
        const char* key;
        const char* target;
    };
    // The key, not the visible text, goes to Toolbar1_ButtonMenuClick(), so a caption can change
    // freely while a key must match the comparisons there.
    for (const Item& it : {Item{"打开下单功能", "打开", "addku"}, Item{"老客房营销", "关闭", "oldkh"}, Item{"其他操作", "其他", "otherdo"}}) {
        QAction* a = ButtonMenu4->addAction(QString::fromUtf8(it.text));
        const QString key = QString::fromUtf8(it.key);
        a->setObjectName(key);
        a->setEnabled(ui::windowBuilt(QString::fromUtf8(it.target)));
        ui::on(a, &QAction::triggered, this, [this, key] { Toolbar1_ButtonMenuClick(key); });
    }
    Button4->setMenu(ButtonMenu4);
    // Splits the button: its face still acts as position 4, and only the arrow beside it opens the
    // menu.
    Button4->setPopupMode(QToolButton::MenuButtonPopup);

    Frame11 = ui::make<QGroupBox>(this, "Frame11", QStringLiteral("导航区"));
    TreeView1 = ui::treeView(Frame11, "TreeView1");
    auto* navLay = new QVBoxLayout(Frame11);
    navLay->addWidget(TreeView1);
    Frame11->setFixedWidth(200);
    Image1 = ui::paneToggle(this, "Image1", Qt::LeftArrow);

    Picture1 = ui::label(this, "Picture1");
    Picture1->setPixmap(style()->standardIcon(QStyle::SP_FileDialogInfoView).pixmap(32, 32));
    Picture1->setFixedHeight(40);

    Frame8 = ui::make<QGroupBox>(this, "Frame8", QStringLiteral("查询区"));
    pty = ui::editableCombo(Frame8, "pty", searchKinds());
    pty->setEditText(QStringLiteral("默认为所有类型"));
    pty->setMinimumWidth(170);
    searchlb = ui::editableCombo(Frame8, "searchlb", searchFields());
    searchlb->setEditText(QStringLiteral("客户单号"));
    searchlb->setMinimumWidth(130);
    search = ui::lineEdit(Frame8, "search");
    search->setMinimumWidth(200);
    Command1 = ui::button(Frame8, "Command1", QStringLiteral("查询"));
    tjs = ui::label(Frame8, "tjs", QStringLiteral("0"));
    tjs->setMinimumWidth(40);
    auto* q = new QHBoxLayout(Frame8);
    q->addWidget(new QLabel(QStringLiteral("类别："), Frame8));
    q->addWidget(pty);
    q->addWidget(searchlb);
    q->addWidget(new QLabel(QStringLiteral("查询内容："), Frame8));
    q->addWidget(search, 1);
    q->addWidget(Command1);
    q->addWidget(tjs);

    ListView1 = ui::reportList(this, "ListView1");
    // The order of these columns is fixed by addXX(), which fills them by number.
    ui::setupReportList(ListView1, {{QStringLiteral("单号"), 2300},
                                    {QStringLiteral("来源"), 2300},
                                    {QStringLiteral("结算状态"), 1500},
                                    {QStringLiteral("实到款"), 1500},
                                    {QStringLiteral("进价"), 1500},
                                    {QStringLiteral("分成比例"), 1500},
                                    {QStringLiteral("分成款"), 1500},
                                    {QStringLiteral("日期"), 2000},
                                    {QStringLiteral("id_key"), 0}});
    ListView1->setColumnHidden(kKeyColumn, true);
    ListView1->headerItem()->setIcon(0, style()->standardIcon(QStyle::SP_FileDialogListView));

    auto* right = new QVBoxLayout;
    right->addWidget(Picture1);
    right->addWidget(Frame8);
    right->addWidget(ListView1, 1);
    auto* body = new QHBoxLayout;
    body->addWidget(Frame11);
    body->addWidget(Image1);
    body->addLayout(right, 1);
    auto* root = new QVBoxLayout(this);
    root->addWidget(Toolbar1);
    root->addLayout(body, 1);
    resize(1100, 640);

    ui::on(Command1, &QPushButton::clicked, this, &cg_js::Command1_Click);
    // Enter in the search box does the same as the query button.
    ui::on(search, &QLineEdit::returnPressed, this, &cg_js::Command1_Click);
    ui::on(TreeView1, &QTreeWidget::itemClicked, this, [this] { TreeView1_NodeClick(); });
    ui::onDoubleClick(ListView1, this, [this] { ListView1_DblClick(); });
    ui::on(Image1, &QPushButton::clicked, this, &cg_js::Image1_Click);
}

// Read from the session at each call, so a statement built after a change of account set or
// project uses the new one. The statement already in current_ keeps the parameters it was built
// with.
Scope cg_js::scope() const {
    core::Session& s = core::session();
    return {s.CurrentAccountSet, s.CurrentProject};
}

void cg_js::Form_Load() {
    // each step of the load goes on when an earlier one failed
    ui::guarded([this] { writeStatus(); });
    ui::guarded([this] { tree2(); });
    // Stands between the guarded steps because addXX() runs whatever current_ holds.
    current_ = todaysOrders(scope(), QDate::currentDate());
    ui::guarded([this] { addXX(); });
}

// Runs current_ and replaces the list with its rows. It returns their number, which
// Command1_Click() uses to report an empty result. Fields are read by position, so a statement
// placed in current_ must select the nine columns named below in that order.
int cg_js::addXX() {
    ListView1->clear();
    const ado::Rows r = core::session().ServerConn.Select(current_.sql, current_.params);
    const QIcon icon = style()->standardIcon(QStyle::SP_FileIcon);
    QList<QTreeWidgetItem*> items;
    items.reserve(int(r.rows.size()));
    for (const QVariantList& v : r.rows) {
        // columns: shopscr, taobaodanhao, id_key, js_wd, js_sd, js_jj, js_fc, js_js1, addtime
        auto* it = new QTreeWidgetItem;
        // The first two fields change places: the order number, field 1, leads the list, and the
        // source, field 0, follows.
        it->setText(0, v.value(1).toString());
        it->setIcon(0, icon);
        it->setText(1, v.value(0).toString());
        it->setText(2, stateOf(v.value(3).toString()));
        // Fields 4 to 7 go one column to the left, js_sd to column 3 up to js_js1 in column 6,
        // because id_key, field 2, moves to the hidden last column.
        for (int c = 4; c <= 7; ++c) it->setText(c - 1, v.value(c).toString());
        it->setText(7, v.value(8).toString());
        it->setText(kKeyColumn, v.value(2).toString());
        items << it;
    }
    // The rows are built without a parent and handed over in one call, which spares the view an
    // update for each row; from then on the list owns them.
    ListView1->addTopLevelItems(items);
    // the first row stands selected, as a refilled list shows it
    if (!items.isEmpty()) ListView1->setCurrentItem(items.front());
    const int n = int(items.size());
    tjs->setText(QString::number(n));
    Frame8->setTitle(QStringLiteral("查询结果：") + QString::number(n) + QStringLiteral(" 条记录！"));
    return n;
}

// Rebuilds the navigation with one count query for each state, giving labels such as state[12].
// The counts are a snapshot and change only when this runs again, at load or on refresh.
void cg_js::tree2() {
    TreeView1->clear();
    QTreeWidgetItem* root = ui::addNode(TreeView1, nullptr, QStringLiteral("n01"), QStringLiteral("结款导航"));
    // TreeView1_NodeClick() finds this node by its key m1 and treats only its direct children as
    // states.
    QTreeWidgetItem* shares = ui::addNode(TreeView1, root, QStringLiteral("m1"), QStringLiteral("股份结款"));
    root->setIcon(0, style()->standardIcon(QStyle::SP_DirOpenIcon));
    shares->setIcon(0, style()->standardIcon(QStyle::SP_DirIcon));
    ado::Connection& c = core::session().ServerConn;
    // The nodes get an empty key; a click identifies them by their place under the parent. They
    // must stay in the order of states(), with nothing else added among them.
    for (const QString& state : states()) {
        const Statement st = stateCount(scope(), state);
        const QString n = QString::number(c.Scalar(st.sql, st.params).toInt());
        QTreeWidgetItem* node = ui::addNode(TreeView1, shares, QString(), state + QLatin1Char('[') + n + QLatin1Char(']'));
        node->setIcon(0, style()->standardIcon(QStyle::SP_FileIcon));
    }
    root->setExpanded(true);
    shares->setExpanded(true);
}

// Gives an empty string when no row is current, which callers have to test before using the key.
QString cg_js::selectedKey() const {
    QTreeWidgetItem* it = ListView1->currentItem();
    return it ? it->text(kKeyColumn) : QString();
}

void cg_js::Command1_Click() {
    if (search->text().isEmpty()) {
        msg::warn(QStringLiteral("信息不能为空"));
        return;
    }
    QString text = search->text();
    // Spaces and line breaks are taken out anywhere in the text, so a pasted "12 34" is searched
    // as 1234. The result is written back to the box to show what was really looked for.
    text.remove(QLatin1Char(' '));
    text = core::StripLineBreaks(text);
    search->setText(text);
    // When no statement can be built from the chosen kind and field, current_ stays as it was and
    // the list is filled from it again.
    if (auto st = searchStatement(scope(), pty->currentText(), searchlb->currentText(), text)) current_ = *st;
    if (addXX() == 0) msg::info(QStringLiteral("没有信息！！！"));
}

// A state node switches the list to that state; any other node just reloads the current list.
void cg_js::TreeView1_NodeClick() {
    QTreeWidgetItem* node = TreeView1->currentItem();
    if (!node) return;
    QTreeWidgetItem* shares = ui::findNode(TreeView1, QStringLiteral("m1"));
    // The second test matters: a top-level node has a null parent, which would equal shares if the
    // m1 node were not found.
    if (node->parent() == shares && shares) {
        // The position leads back to the state, as the label has the count appended and would not
        // match the plain name.
        const int i = shares->indexOfChild(node);
        if (i >= 0 && i < states().size()) current_ = stateList(scope(), states().at(i));
    }
    addXX();
}

void cg_js::ListView1_DblClick() {
    if (ListView1->topLevelItemCount() == 0) return;
    openWindow(QStringLiteral("js_do"));
}

void cg_js::Toolbar1_ButtonClick(int position) {
    core::Session& s = core::session();
    switch (position) {
    case 2:
        // Refreshing shows the recentOrders() statement, not the todaysOrders() one the form
        // starts with, and drops any search or state chosen before.
        current_ = recentOrders(scope(), QDate::currentDate());
        tree2();
        addXX();
        break;
    case 4: openWindow(QStringLiteral("addku")); break;
    case 6:
        // The right is checked before the window opens, so a user whose IsBoss is 0 never gets to
        // it from here.
        if (s.IsBoss == 0) {
            msg::info(QStringLiteral("您没有删除权限"));
            return;
        }
        openWindow(QStringLiteral("del"));
        break;
    case 8: openWindow(QStringLiteral("aandq")); break;
    case 10: {
        // the list page is built on the site's base; a refused site is told there
        const auto base = browser::siteBase(core::siteUrlSite());
        if (!base) return;
        // Written to the session ahead of the call below, since openWindow() passes nothing but
        // the window's name.
        s.BrowserUrl = listPageUrl(*base, core::setting(u"store_orders/firm_name"), core::setting(u"store_orders/group_name"));
        openWindow(QStringLiteral("fromie2"));
        break;
    }
    case 12: openWindow(QStringLiteral("cx2")); break;
    case 14: openWindow(QStringLiteral("printdp")); break;
    default: break;
    }
}

void cg_js::Toolbar1_ButtonMenuClick(const QString& key) {
    if (key == QStringLiteral("打开")) {
        openWindow(QStringLiteral("addku"));
    } else if (key == QStringLiteral("关闭")) {
        openWindow(QStringLiteral("oldkh"));
    } else if (key == QStringLiteral("其他")) {
        // the handling marks of the selected store order
        const QString k = selectedKey();
        if (k.isEmpty()) {
            msg::info(QStringLiteral("您没有选择订单！！！"));
            return;
        }
        // Hands the chosen order over through the session and must come before the window opens.
        core::session().OrderTradeId = k;
        openWindow(QStringLiteral("otherdo"));
    }
}

// paneFlag_ is 0 while the navigation pane is visible and 1 while it is hidden. The arrow shows
// what the next click does: left folds the pane away, right brings it back. The constructor starts
// with the left arrow to match 0.
void cg_js::Image1_Click() {
    if (paneFlag_ == 0) {
        Frame11->hide();
        ui::setPaneToggle(Image1, Qt::RightArrow);
        paneFlag_ = 1;
    } else {
        Frame11->show();
        ui::setPaneToggle(Image1, Qt::LeftArrow);
        paneFlag_ = 0;
    }
}

} // namespace settlement

using settlement::cg_js;
UI_REGISTER_FORM(cg_js);

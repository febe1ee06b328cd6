/*
 * Shows link groups and their links from the book table as a tree, loads the clicked link in the
 * embedded browser and lets the user edit its note. Form_Load builds the connection string first,
 * because each database action opens the connection with it and closes it again when the action
 * ends. The tree's node keys carry the row ids, and the handlers get the id back from the key of
 * the selected node. After an insert or a delete the whole tree is read again instead of being
 * patched in place.
 */
#include "shell/myie.h"
#include "core/rows.h"
#include "core/session.h"
#include "core/settings.h"
#include "core/sql_bound.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "core/ui/msgbox.h"
#include "core/ui/treekeys.h"
#include "platform/browser/address.h"

#include <QHBoxLayout>
#include <QStyle>
#include <QVBoxLayout>

namespace shell {

namespace {
// Row 7 becomes xxtree_treepid_K_7 as a link and xxtree_K_7 as a group. Neither prefix begins with
// the other, so a startsWith test for a group cannot match a link.
const QString kLinkPrefix = QStringLiteral("xxtree_treepid_K_");
const QString kGroupPrefix = QStringLiteral("xxtree_K_");

// nullopt when the setting is not a web address (told, naming it)
std::optional<QString> homePage() {
    const QString page = core::setting(u"web/favourites_home_page");
    if (!browser::checkExternal(page, core::settingSite(u"web/favourites_home_page"))) return std::nullopt;
    return page;
}

// Closes the window's connection when the action ends, however it ends.
struct Closer {
    // Held by reference, so the connection has to outlive this object. Declare the Closer before
    // any recordset: locals are destroyed in reverse order, and the recordsets then go while the
    // connection is still open.
    ado::Connection& c;
    ~Closer() { c.Close(); }
};
} // namespace

myie::myie() {
    setObjectName(QStringLiteral("myie"));
    setWindowTitle(QStringLiteral("常用工具"));
    setMdiChild(true);

    Toolbar1 = ui::make<QToolBar>(this, "Toolbar1");
    const QStyle::StandardPixmap pictures[] = {QStyle::SP_DirHomeIcon, QStyle::SP_FileDialogNewFolder,
                                               QStyle::SP_FileDialogInfoView, QStyle::SP_TrashIcon};
    int picture = 0;
    // Odd positions become separators and even ones buttons, so the four pictures go to positions
    // 2, 4, 6 and 8. The position is also the index that Toolbar1_ButtonClick tests, so moving a
    // button changes what it does.
    for (int i = 1; i <= 9; ++i) {
        if (i % 2 == 1) {
            Toolbar1->addSeparator();
            continue;
        }
        QAction* a = Toolbar1->addAction(style()->standardIcon(pictures[picture++]), QString());
        a->setObjectName(QStringLiteral("Button%1").arg(i));
        ui::on(a, &QAction::triggered, this, [this, i] { Toolbar1_ButtonClick(i); });
    }
    Text2 = ui::lineEdit(this, "Text2");
    Text2->setMaximumWidth(120);
    Text1 = ui::lineEdit(this, "Text1");
    Command1 = ui::button(this, "Command1", QStringLiteral("保存备注"));
    Toolbar1->addWidget(Text2);
    Toolbar1->addWidget(Text1);
    Toolbar1->addWidget(Command1);

    Frame1 = ui::make<QGroupBox>(this, "Frame1", QStringLiteral("数目区"));
    TreeView1 = ui::treeView(Frame1, "TreeView1");
    (new QVBoxLayout(Frame1))->addWidget(TreeView1);
    Frame1->setFixedWidth(200);
    Image1 = ui::paneToggle(this, "Image1", Qt::LeftArrow);
    WebBrowser1 = ui::make<browser::WebView>(this, "WebBrowser1");

    auto* row = new QHBoxLayout;
    row->addWidget(Frame1);
    row->addWidget(Image1);
    row->addWidget(WebBrowser1, 1);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(Toolbar1);
    lay->addLayout(row, 1);
    resize(1000, 700);

    ui::on(TreeView1, &QTreeWidget::itemClicked, this, &myie::TreeView1_Click);
    ui::on(Command1, &QPushButton::clicked, this, &myie::Command1_Click);
    ui::on(Image1, &QPushButton::clicked, this, &myie::Image1_Click);
    keepMaximized();
}

void myie::Form_Load() {
    const core::Session& s = core::session();
    const core::Settings& st = core::settings();
    // Has to be set before tree() runs below, since open() uses this string.
    connStr_ = core::buildConnStr(s.CloudServer, st.dbLogin(), st.dbPassword(), st.cloudDatabase);
    panelHidden = 0;
    writeStatus();
    WebBrowser1->setSilent(true);
    WebBrowser1->setNewWindow(browser::WebView::NewWindow::Inside);
    // the home page is optional: loaded by itself only when it is set (a refused
    // value is told); asked for by its button, a missing one is told too
    if (!core::setting(u"web/favourites_home_page").trimmed().isEmpty()) WebBrowser1->Navigate(homePage());
    tree();
}

void myie::open() {
    // An already open connection is kept. Callers create a Closer straight after this call, so the
    // connection does not stay open between actions.
    if (!netconntv.IsOpen()) netconntv.Open(connStr_);
}

QString myie::nodeKey(const QTreeWidgetItem* n) { return ui::nodeKey(n); }

QTreeWidgetItem* myie::addNode(QTreeWidgetItem* parent, const QString& key, const QString& text) {
    return ui::addNode(TreeView1, parent, key, text);
}

QTreeWidgetItem* myie::findNode(const QString& key) const { return ui::findNode(TreeView1, key); }

void myie::tree() {
    open();
    Closer closer{netconntv};
    // This also discards the selection and the expanded state, and pointers to the old items
    // become invalid.
    TreeView1->clear();
    QTreeWidgetItem* root = addNode(nullptr, QStringLiteral("xxtree_boot"), QStringLiteral("我的web"));
    // One query reads the groups and a further one reads the links of each group. Sorting by id
    // after addtime keeps rows with equal times in a fixed order.
    ado::Recordset groups(QStringLiteral("select id, title from book where ptype='我的web' order by addtime, id"), netconntv);
    while (!groups.eof()) {
        const int gid = groups[QStringLiteral("id")].toInt();
        QTreeWidgetItem* g = addNode(root, kGroupPrefix + QString::number(gid), groups.text(QStringLiteral("title")));
        // A link row holds its group's id in pid.
        ado::Recordset links(QStringLiteral("select id, title from book where pid=%1 order by addtime, id").arg(gid), netconntv);
        while (!links.eof()) {
            addNode(g, kLinkPrefix + QString::number(links[QStringLiteral("id")].toInt()), links.text(QStringLiteral("title")));
            links.MoveNext();
        }
        root->setExpanded(true);
        groups.MoveNext();
    }
}

int myie::selectedLinkId() const {
    QTreeWidgetItem* n = TreeView1->currentItem();
    const QString key = nodeKey(n);
    // The root and the groups lack the treepid_ part and give 0. For a link the prefix is cut off,
    // so xxtree_treepid_K_42 gives 42; a remainder that is no number also gives 0, which callers
    // treat as no link.
    if (!n || !key.contains(QStringLiteral("treepid_")) || n->childCount() > 0) return 0;
    return QString(key).remove(kLinkPrefix).toInt();
}

void myie::TreeView1_Click() {
    const int id = selectedLinkId();
    if (id <= 0) return;
    open();
    Closer closer{netconntv};
    ado::Recordset rs(QStringLiteral("select pcontent, info, title from book where id=%1").arg(id), netconntv);
    // The row may have been deleted since the tree was read; the page and both text boxes then
    // keep their contents.
    if (rs.eof()) return;
    // a favourite is often kept without its scheme: a bare host means http
    WebBrowser1->Navigate(browser::withWebScheme(rs.text(QStringLiteral("pcontent"))));
    Text1->setText(rs.text(QStringLiteral("info")));
    Text2->setText(rs.text(QStringLiteral("title")));
}

void myie::Toolbar1_ButtonClick(int index) {
    if (index == 2) {
        WebBrowser1->Navigate(homePage());
        return;
    }
    if (index == 4) {
        // The selected node decides what is added: the root takes a new group, a group takes a new
        // link, and on a link nothing is inserted and the tree is only read again.
        QTreeWidgetItem* n = TreeView1->currentItem();
        if (!n) {
            msg::info(QStringLiteral("您没有选择节点!!!"));
            return;
        }
        const QString key = nodeKey(n);
        QString expandKey;
        if (key == QLatin1String("xxtree_boot")) {
            const QString name = msg::input(QStringLiteral("请输入要增加分类名称:"), QStringLiteral("增加分类")).value_or(QString()).trimmed();
            // Opened after the prompt has returned, so no connection is held while the user types.
            open();
            Closer closer{netconntv};
            ado::execute(netconntv, QStringLiteral("insert into book (title, ptype) values (") + sql::value(name) + QStringLiteral(", '我的web')"));
        } else if (key.startsWith(kGroupPrefix)) {
            const int gid = QString(key).remove(kGroupPrefix).toInt();
            const QString name = msg::input(QStringLiteral("请输入要增加分类名称:"), QStringLiteral("增加分类")).value_or(QString()).trimmed();
            const QString address = msg::input(QStringLiteral("请输入链接 如: http://www.example.com"), QStringLiteral("增加内容")).value_or(QString()).trimmed();
            open();
            Closer closer{netconntv};
            // The values are bound in the order info, title, pcontent, pid. The note starts out as
            // the address followed by 备注.
            netconntv.Execute(QStringLiteral("insert into book (info, title, ptype, pcontent, pid) values (?, ?, '我的web_id', ?, ?)"),
                              {QString(address + QStringLiteral(" 备注")), name, address, gid});
            // The key is kept rather than the item pointer, because tree() deletes the items; the
            // group is found again by its key afterwards.
            expandKey = key;
        }
        tree();
        if (QTreeWidgetItem* g = expandKey.isEmpty() ? nullptr : findNode(expandKey)) g->setExpanded(true);
        return;
    }
    if (index == 8) {
        const int id = selectedLinkId();
        if (id <= 0) return;
        open();
        {
            // The inner block closes the connection before tree() opens it for its own queries.
            Closer closer{netconntv};
            netconntv.Execute(QStringLiteral("delete from book where id=%1").arg(id));
        }
        tree();
    }
}

void myie::Command1_Click() {
    const int id = selectedLinkId();
    if (id <= 0) return;
    open();
    Closer closer{netconntv};
    // Bound parameters let the note contain quotes without any escaping.
    netconntv.Execute(QStringLiteral("update book set info=? where id=?"), {Text1->text().trimmed(), id});
    msg::info(QStringLiteral("ok"));
}

void myie::Image1_Click() {
    // Uses the state from before the click, so it has to come before the toggle: at 0 the panel is
    // hidden, the state becomes 1 and the arrow turns to the right.
    Frame1->setVisible(panelHidden == 1);
    panelHidden = panelHidden == 1 ? 0 : 1;
    ui::setPaneToggle(Image1, panelHidden == 1 ? Qt::RightArrow : Qt::LeftArrow);
}

} // namespace shell

using namespace shell;
UI_REGISTER_FORM(myie);

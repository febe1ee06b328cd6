/*
 * Runs a window with a category tree on the left and a paged record list on the right, leaving
 * columns, row texts and queries to subclasses through virtual methods. Form_Load takes the
 * opening query from loadQuery(), and a click on a category replaces it with the one from
 * categoryQuery(). Paging buttons only change page_; addXX() then runs the stored query again and
 * redraws the list. A subclass constructor has to call buildToolbar(), which is what puts the
 * paging and search controls on the toolbar.
 */
#include "admin/user_list.h"
#include "core/ui/pagedlist.h"

#include "admin/admin_common.h"
#include "core/session.h"
#include "core/sql.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "core/ui/watch.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace admin {

namespace {
// usertype() puts this before each category and TreeView1_NodeClick strips it again. Its
// "treepid_" part is also what marks a node as a category there, so the two must change together.
const QString kCategoryPrefix = QStringLiteral("bktree_treepid_K_");
}

UserListBase::UserListBase() {
    setMdiChild(true);
    keepMaximized();
    Frame1 = ui::make<QGroupBox>(this, "Frame1", QStringLiteral("用户类别"));
    TreeView1 = ui::treeView(Frame1, "TreeView1");
    auto* fl = new QVBoxLayout(Frame1);
    fl->addWidget(TreeView1);
    Frame1->setFixedWidth(twips(3000));

    Toolbar1 = ui::make<QToolBar>(this, "Toolbar1");
    Command5 = ui::button(this, "Command5", QStringLiteral("首页"));
    Command6 = ui::button(this, "Command6", QStringLiteral("上一页"));
    Command7 = ui::button(this, "Command7", QStringLiteral("下一页"));
    Command2 = ui::button(this, "Command2", QStringLiteral("末页"));
    Command3 = ui::button(this, "Command3", QString());
    Combo1 = ui::combo(this, "Combo1");
    Combo1->addItem(QStringLiteral("姓名"));
    Text1 = ui::lineEdit(this, "Text1");
    Command1 = ui::button(this, "Command1", QStringLiteral("搜索"));

    ListView1 = ui::reportList(this, "ListView1");
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->setAllColumnsShowFocus(true);

    auto* right = new QVBoxLayout;
    right->addWidget(Toolbar1);
    right->addWidget(ListView1, 1);
    auto* main = new QHBoxLayout(this);
    main->addWidget(Frame1);
    main->addLayout(right, 1);

    ui::on(Command5, &QPushButton::clicked, this, &UserListBase::Command5_Click);
    ui::on(Command6, &QPushButton::clicked, this, &UserListBase::Command6_Click);
    ui::on(Command7, &QPushButton::clicked, this, &UserListBase::Command7_Click);
    ui::on(Command2, &QPushButton::clicked, this, &UserListBase::Command2_Click);
    ui::on(TreeView1, &QTreeWidget::itemClicked, this, &UserListBase::TreeView1_NodeClick);
}

// Odd positions become separators and even ones real buttons, so a count of 5 gives buttons at 2
// and 4. Position i is stored at buttons[i - 1].
void UserListBase::buildToolbar(int count) {
    for (int i = 1; i <= count; ++i) {
        auto* a = ui::make<QAction>(this, QStringLiteral("Toolbar1_Button%1").arg(i));
        if (i % 2 == 1) a->setSeparator(true);
        buttons << a;
        Toolbar1->addAction(a);
    }
    Toolbar1->addSeparator();
    for (QWidget* w : std::initializer_list<QWidget*>{Command5, Command6, Command7, Command2, Command3, Combo1, Text1, Command1})
        Toolbar1->addWidget(w);
}

void UserListBase::Form_Load() {
    page_ = 1;
    writeStatus();
    ui::WindowWatch watch{this};
    ui::letEvents();
    usertype();
    ui::writeStatusText(QStringLiteral("用户管理系统 "));
    // The virtual methods are called here rather than in the constructor, where the subclass part
    // does not exist yet and they are still pure.
    query_ = loadQuery();
    const QStringList heads = headings();
    const QList<int> w = widths();
    ListView1->setColumnCount(heads.size());
    ListView1->setHeaderLabels(heads);
    for (int i = 0; i < w.size(); ++i) {
        // A width of 0 hides the column but keeps its text readable, so a row can carry a record
        // key the user does not see.
        if (w[i] == 0) ListView1->setColumnHidden(i, true);
        else ui::setColumnWidthShowingHeading(ListView1, i, twips(w[i]));
    }
    addXX();
}

void UserListBase::Form_Resize() {}

void UserListBase::usertype() {
    TreeView1->clear();
    auto* root = new QTreeWidgetItem(TreeView1, QStringList(QStringLiteral("用户管理")));
    // This key lacks "treepid_", so a click on the root leaves the list as it is.
    root->setData(0, Qt::UserRole, QStringLiteral("bktree_boot"));
    ado::Recordset rs(QStringLiteral("select usertype from usertype where delf=0"), core::session().ServerConn);
    for (; !rs.eof(); rs.MoveNext()) {
        const QString cat = rs.text(QStringLiteral("usertype"));
        auto* node = new QTreeWidgetItem(root, QStringList(cat.trimmed()));
        // The label is trimmed but the key keeps the category exactly as read, and that unchanged
        // text is what reaches categoryQuery().
        node->setData(0, Qt::UserRole, QString(kCategoryPrefix + cat));
    }
    root->setExpanded(true);
}

int UserListBase::addXX() {
    ListView1->clear();
    int count = 0;
    ado::Recordset rs(query_, core::session().ServerConn);
    if (!rs.eof()) {
        // The page count depends on the page size, so the size must be set first.
        rs.PageSize = 27;
        if (page_ == 0) page_ = 1;
        pageCount_ = rs.PageCount();
        // Records may have gone, or the query changed, since page_ was set. With 60 records there
        // are 3 pages, so a page_ of 5 becomes 3 and the list shows the last 6 rows.
        if (page_ > pageCount_) page_ = pageCount_;
        count = rs.RecordCount();
        rs.setAbsolutePage(page_);
        // The 27 here must match PageSize, or pages would overlap or skip rows; the eof test ends
        // a short last page.
        for (int n = 0; n < 27 && !rs.eof(); ++n, rs.MoveNext()) {
            auto* row = new QTreeWidgetItem(ListView1, rowValues(rs));
            // A row gets a check box only once a check state is set.
            if (checkableRows()) row->setCheckState(0, Qt::Unchecked);
            afterRowAdded(row, rs);
        }
    }
    Command3->setText(QStringLiteral("共") + QString::number(count) + QStringLiteral("条记录 当前页:") +
                      QString::number(page_) + QStringLiteral(" / ") + QString::number(pageCount_));
    return count;
}

// At the first page nothing moves, yet addXX() still runs, so the button also rereads the data;
// the other three paging buttons do the same at their limits.
void UserListBase::Command5_Click() {
    if (page_ > 1) page_ = 1;
    addXX();
}
void UserListBase::Command6_Click() {
    if (page_ > 1) --page_;
    addXX();
}
void UserListBase::Command7_Click() {
    if (page_ < pageCount_) ++page_;
    addXX();
}
void UserListBase::Command2_Click() {
    if (page_ < pageCount_) page_ = pageCount_;
    addXX();
}

void UserListBase::TreeView1_NodeClick(QTreeWidgetItem* node, int) {
    const QString key = nodeKey(node);
    if (!key.contains(QStringLiteral("treepid_"))) return;
    QString category = key;
    // For example, "bktree_treepid_K_系统用户" becomes "系统用户".
    if (category.startsWith(kCategoryPrefix)) category = category.mid(kCategoryPrefix.size());
    query_ = categoryQuery(category);
    addXX();
}

} // namespace admin

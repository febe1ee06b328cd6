/*
 * Shows the company forum, its maintenance dialog, the scrolling notice and a notice web page.
 * Categories and posts are rows of the server table `xmbbs`: the forum window builds its tree from
 * them, adds rows and opens a web page for a clicked leaf, while the dialog deletes rows and marks
 * one as the notice. That mark, `tx`, is what the notice window looks up when it loads. Titles,
 * keys and flags therefore tie the windows together through the table rather than through calls.
 * User, role and connection come from the shared session.
 */
#include "shell/forum.h"
#include "core/helpers.h"
#include "core/rows.h"
#include "core/session.h"
#include "core/sql_bound.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "core/ui/msgbox.h"
#include "core/ui/treekeys.h"
#include "shell/page_urls.h"

#include <QHBoxLayout>
#include <QMdiSubWindow>
#include <QScreen>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStyle>
#include <QVBoxLayout>
#include <cmath>

namespace shell {

namespace {
// The prefix of a node key tells its level: root, category or leaf. None of the three strings
// contains another, so the `contains` tests in the click handlers cannot confuse levels, and
// removing the prefix gives back the row's id_key.
const QString kRoot = QStringLiteral("bktree_boot");
const QString kCategory = QStringLiteral("bktree_K_");
const QString kSecond = QStringLiteral("bktree_treepid_K_");

} // namespace

// The Chinese word may stand anywhere in the role, so "销售经理" passes, but "BOSS" must be the whole
// role, in capitals. bbs uses the answer to show its buttons and bbsclass to enable its own.
bool forumManager(const QString& role) {
    return role.contains(QStringLiteral("经理")) || role == QLatin1String("BOSS");
}

// ---------------------------------------------------------------- bbs

bbs::bbs() {
    setObjectName(QStringLiteral("bbs"));
    setWindowTitle(QStringLiteral("业务论坛"));
    setMdiChild(true);
    Frame1 = ui::make<QGroupBox>(this, "Frame1", QStringLiteral("导航栏"));
    ma = ui::button(Frame1, "ma", QStringLiteral("增加分类"));
    Command1 = ui::button(Frame1, "Command1", QStringLiteral("删除分类"));
    TreeView1 = ui::treeView(Frame1, "TreeView1");
    auto* pane = new QVBoxLayout(Frame1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ma);
    buttons->addWidget(Command1);
    pane->addLayout(buttons);
    pane->addWidget(TreeView1, 1);
    // The pane keeps its 220 pixels; the browser has the stretch factor and takes the remaining
    // width, also when Image1 hides the pane.
    Frame1->setFixedWidth(220);
    Image1 = ui::paneToggle(this, "Image1", Qt::LeftArrow);
    WebBrowser1 = ui::make<browser::WebView>(this, "WebBrowser1");
    id_key = ui::label(this, "id_key", QStringLiteral("Label1"));
    id_key->hide();
    auto* lay = new QHBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(Frame1);
    lay->addWidget(Image1);
    lay->addWidget(WebBrowser1, 1);
    resize(1000, 700);
    ui::on(ma, &QPushButton::clicked, this, &bbs::ma_Click);
    ui::on(Command1, &QPushButton::clicked, this, &bbs::Command1_Click);
    ui::on(TreeView1, &QTreeWidget::itemClicked, this, &bbs::TreeView1_Click);
    ui::on(Image1, &QPushButton::clicked, this, &bbs::Image1_Click);
    keepMaximized();
}

// Shows the start page and fills the tree; the page is the same one that the first fixed leaf
// opens.
void bbs::Form_Load() {
    // the role rule holds from the start, not only after the first resize
    applyRoleRule();
    WebBrowser1->setSilent(true);
    WebBrowser1->setNewWindow(browser::WebView::NewWindow::Inside);
    WebBrowser1->Navigate(browser::sitePage(core::serverSite(), QStringLiteral("/") + QStringLiteral("sd/taobao.asp")));
    tree();
}

void bbs::Form_Resize() { applyRoleRule(); }

// Visibility is set anew from the session's role at load and on each resize. It only hides buttons
// here; bbsclass tests the role again for its own.
void bbs::applyRoleRule() {
    const bool on = forumManager(core::session().UserRole);
    ma->setVisible(on);
    Command1->setVisible(on);
}

QString bbs::nodeKey(const QTreeWidgetItem* n) { return ui::nodeKey(n); }

QTreeWidgetItem* bbs::addNode(QTreeWidgetItem* parent, const QString& key, const QString& text) {
    return ui::addNode(TreeView1, parent, key, text);
}

QTreeWidgetItem* bbs::findNode(const QString& key) const { return ui::findNode(TreeView1, key); }

// Rebuilds the whole tree from the table, so the selection and the expanded branches are lost;
// ma_Click reopens the branch it needs afterwards. The "快速导航" branch and its two leaves are fixed
// and have no row behind them. Rows with f=0 are categories, and a second query for each category
// fetches its posts, matched by pid_key.
void bbs::tree() {
    TreeView1->clear();
    QTreeWidgetItem* root = addNode(nullptr, kRoot, QStringLiteral("项目论坛"));
    QTreeWidgetItem* nav = addNode(root, QStringLiteral("bktree_K_001"), QStringLiteral("快速导航"));
    addNode(nav, QStringLiteral("bktree_treepid_K_001"), QStringLiteral("淘宝运营"));
    addNode(nav, QStringLiteral("bktree_treepid_K_002"), QStringLiteral("刷单群"));
    ado::Connection& conn = core::session().ServerConn;
    ado::Recordset cats(QStringLiteral("select id_key, title from xmbbs where f=0 order by id"), conn);
    while (!cats.eof()) {
        const QString key = cats.text(QStringLiteral("id_key"));
        QTreeWidgetItem* c = addNode(root, kCategory + key, cats.text(QStringLiteral("title")).trimmed());
        // the server compares text without trailing blanks; say so for every back end
        ado::Recordset posts(QStringLiteral("select id_key, title from xmbbs where rtrim(pid_key)=") + sql::value(key.trimmed())
                                 + QStringLiteral(" and connected=0 order by id"),
                             conn);
        while (!posts.eof()) {
            addNode(c, kSecond + posts.text(QStringLiteral("id_key")), posts.text(QStringLiteral("title")).trimmed());
            posts.MoveNext();
        }
        cats.MoveNext();
    }
    root->setExpanded(true);
}

// Records the clicked key, then opens a page only for a leaf. Root and category clicks leave the
// browser as it is.
void bbs::TreeView1_Click() {
    QTreeWidgetItem* n = TreeView1->currentItem();
    if (!n) return;
    WebBrowser1->setSilent(true);
    const QString key = nodeKey(n);
    const core::Session& s = core::session();
    // the key is the node last clicked whether or not its page opens (a refused
    // server is told by the gate)
    id_key->setText(key);
    if (key.contains(kSecond) && n->childCount() == 0) {
        // Without a usable base address no page can be built, so the browser keeps what it shows.
        const auto base = browser::siteBase(core::serverSite());
        if (!base) return;
        const QString& host = *base;
        // The two fixed leaves have pages of their own; other leaves are posts and go to the
        // viewer page.
        if (key.contains(QStringLiteral("bktree_treepid_K_001"))) {
            WebBrowser1->Navigate(host + QStringLiteral("/sd/taobao.asp"));
        } else if (key.contains(QStringLiteral("bktree_treepid_K_002"))) {
            WebBrowser1->Navigate(host + QStringLiteral("/sd/sdqun.asp"));
        } else {
            // User, account set, project and key are encoded one by one, so that characters such
            // as & or Chinese text cannot break the query. The key goes without its prefix: node
            // "bktree_treepid_K_A17" sends id_key=A17. `remove` changes its string in place, hence
            // the copy of the const key.
            WebBrowser1->Navigate(host + QStringLiteral("/yunying_bbs/view.asp?moduleid=423&bbsname=") + queryValue(QStringLiteral("销售区"))
                                  + QStringLiteral("&ztsoft=1&userid=") + queryValue(s.CurrentUserId) + QStringLiteral("&zhangtao=")
                                  + queryValue(s.CurrentAccountSet) + QStringLiteral("&xiangmu=") + queryValue(s.CurrentProject)
                                  + QStringLiteral("&id_key=") + queryValue(QString(key).remove(kSecond)));
        }
    }
}

// Adds a row one level below the selected node: a category under the root, a post under a
// category. A leaf is refused with a hint to select the level above. The tree is then read again
// from the table, so the new node appears with its stored key.
void bbs::ma_Click() {
    QTreeWidgetItem* n = TreeView1->currentItem();
    if (!n) return;
    const QString key = nodeKey(n);
    const core::Session& s = core::session();
    QString expand;
    if (key.contains(kRoot)) {
        const QString title = msg::input(QStringLiteral("请输入要增加名称:"), QStringLiteral("增加内容")).value_or(QString());
        // f=0 makes the row a category, which is the condition tree() reads it by.
        core::InsertServerRow(QStringLiteral("xmbbs"), QStringLiteral("corvaneuser,xmname,f,title,id_key"),
                              sql::values({s.CurrentAccountSet, s.CurrentProject, 0, title, core::NewRecordKey()}));
    } else if (key.contains(kSecond)) {
        msg::info(QStringLiteral("选择上一级增加!!!"));
        return;
    } else if (key.contains(kCategory)) {
        const QString catKey = QString(key).remove(kCategory);
        // The category is looked up before the user is asked for a title, because its own title is
        // stored with the post and a fixed node has none.
        ado::Recordset cat(QStringLiteral("select title from xmbbs where id_key=") + sql::value(catKey), core::session().ServerConn);
        if (cat.eof()) {
            // a fixed node ("快速导航") is no category of the table
            msg::info(QStringLiteral("选择上一级增加!!!"));
            return;
        }
        const QString bbsname = cat.text(QStringLiteral("title"));
        const QString title = msg::input(QStringLiteral("请输入要增加名称  "), QStringLiteral("增加内容")).value_or(QString());
        // A post is linked to its category twice: pid_key carries the category's key, which tree()
        // matches, and bbsname carries its title, which bbsclass filters by. The key is stored
        // with a trailing blank, "A17" as "A17 ", so comparisons must trim it as tree() does with
        // rtrim. connected=0 is needed for the post to be listed in either window.
        core::InsertServerRow(QStringLiteral("xmbbs"), QStringLiteral("corvaneuser,xmname,connected,bbsname,f,title,autor,pid_key,id_key"),
                              sql::values({s.CurrentAccountSet, s.CurrentProject, 0, bbsname, 1, title, s.CurrentUserId,
                                           QString(catKey + QLatin1Char(' ')), core::NewRecordKey()}));
        expand = key;
    } else {
        return;
    }
    tree();
    // The old items were destroyed by tree(), so the category is found again by its key, which
    // stays the same across rebuilds. After adding under the root there is nothing to reopen.
    if (QTreeWidgetItem* c = expand.isEmpty() ? nullptr : findNode(expand)) c->setExpanded(true);
}

void bbs::Command1_Click() { ui::form<bbsclass>().ShowModal(); }

// The arrow points left while the pane is shown and right while it is hidden; paneShown holds the
// state between clicks.
void bbs::Image1_Click() {
    paneShown = !paneShown;
    Frame1->setVisible(paneShown);
    ui::setPaneToggle(Image1, paneShown ? Qt::LeftArrow : Qt::RightArrow);
}

// ---------------------------------------------------------------- bbsclass

bbsclass::bbsclass() {
    setObjectName(QStringLiteral("bbsclass"));
    setWindowTitle(QStringLiteral("bbsclass"));
    Adodc1 = ui::make<ado::DataControl>(this, "Adodc1");
    Adodc2 = ui::make<ado::DataControl>(this, "Adodc2");
    DataGrid1 = ui::make<ado::DataGrid>(this, "DataGrid1");
    DataGrid2 = ui::make<ado::DataGrid>(this, "DataGrid2");
    DataGrid1->setDataSource(Adodc1);
    DataGrid2->setDataSource(Adodc2);
    auto* frame = new QGroupBox(QStringLiteral("操作区"), this);
    myl = ui::combo(frame, "myl");
    myl->addItems({QStringLiteral("小类"), QStringLiteral("大类")});
    Text1 = ui::lineEdit(frame, "Text1", QStringLiteral("0"));
    Command1 = ui::button(frame, "Command1", QStringLiteral("删除"));
    Command3 = ui::button(frame, "Command3", QStringLiteral("提醒"));
    zc1 = ui::label(this, "zc1");
    zc1->hide();
    auto* ops = new QHBoxLayout(frame);
    ops->addWidget(myl);
    ops->addWidget(Command1);
    ops->addWidget(Text1);
    ops->addWidget(Command3);
    ops->addStretch(1);
    auto* grids = new QHBoxLayout;
    grids->addWidget(DataGrid1, 1);
    grids->addWidget(DataGrid2, 2);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(grids, 1);
    lay->addWidget(frame);
    resize(800, 500);
    ui::on(Command1, &QPushButton::clicked, this, &bbsclass::Command1_Click);
    ui::on(Command3, &QPushButton::clicked, this, &bbsclass::Command3_Click);
}

// The indexes follow the select lists: id_key is column 1 of "title, id_key" and column 3 of
// "title, tx, wz, id_key". A change to either list must be matched here. It is called again after
// each Refresh.
void bbsclass::showColumns() {
    // the key column is there to address rows, not to be seen
    DataGrid1->setColumnHidden(1, true);
    DataGrid2->setColumnHidden(3, true);
}

void bbsclass::Form_Load() {
    // the dialog changes rows of every user: managers only
    const bool manager = forumManager(core::session().UserRole);
    Command1->setEnabled(manager);
    Command3->setEnabled(manager);
    const QString cs = core::session().ServerConnStr2;
    Adodc1->ConnectionString = cs;
    Adodc1->RecordSource = QStringLiteral("select title, id_key from xmbbs where f=0 order by id");
    Adodc1->Refresh();
    Adodc2->ConnectionString = cs;
    Adodc2->RecordSource = QStringLiteral("select title, tx, wz, id_key from xmbbs where connected=0 order by id");
    Adodc2->Refresh();
    showColumns();
    // The first category is selected before the handler is connected, so the selection does not
    // filter yet and the dialog opens with the posts of all categories.
    setCurrentRow(DataGrid1, 0);
    setCurrentRow(DataGrid2, 0);
    // from here on the post list follows the category list
    ui::on(DataGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &bbsclass::Adodc1_MoveComplete);
}

// A row outside the grid is ignored, so an empty grid keeps no current row and callers need not
// check the count. With 3 rows, 0 to 2 are accepted.
void bbsclass::setCurrentRow(ado::DataGrid* g, int row) {
    if (row >= 0 && row < g->model()->rowCount()) g->setCurrentIndex(g->model()->index(row, 0));
}

// Reads the last column, which works for both grids only because both queries select id_key last.
// Empty when no row is current.
QString bbsclass::currentKey(ado::DataGrid* g) {
    if (!g->currentIndex().isValid()) return QString();
    return g->cellText(g->model()->columnCount() - 1);
}

// Narrows the post list to the selected category by comparing bbsname with its title, the copy
// ma_Click stored with the post.
void bbsclass::Adodc1_MoveComplete() {
    if (!DataGrid1->currentIndex().isValid()) return;
    const QString title = DataGrid1->cellText(0);
    Adodc2->RecordSource = QStringLiteral("select title, tx, wz, id_key from xmbbs where bbsname=") + sql::value(title)
                         + QStringLiteral(" and connected=0 order by id");
    Adodc2->Refresh();
    showColumns();
    setCurrentRow(DataGrid2, 0);
}

void bbsclass::Command1_Click() {
    // The combo box decides which grid the deletion applies to, whichever grid was clicked last.
    const bool posts = myl->currentText() == QStringLiteral("小类");
    ado::DataGrid* g = posts ? DataGrid2 : DataGrid1;
    const QString key = currentKey(g);
    if (!g->currentIndex().isValid()) {
        msg::info(QStringLiteral("请先选择要删除的行!!!"));
        return;
    }
    ado::execute(core::session().ServerConn, QStringLiteral("delete from xmbbs where id_key=") + sql::value(key));
    // Queries again with the current RecordSource, so a post list narrowed to one category stays
    // narrowed after the deletion.
    g->dataSource()->Refresh();
    showColumns();
    setCurrentRow(g, 0);
    msg::info(QStringLiteral("操作成功!!!"));
}

// Makes the row whose id is typed in Text1 the company notice that gstong shows. Text that is not
// a whole number ends the command before any change.
void bbsclass::Command3_Click() {
    auto id = core::parseWholeNumber(Text1->text(), QStringLiteral("提醒"));
    if (!id) return;
    ado::Connection& conn = core::session().ServerConn;
    {
        // The old mark is cleared on all rows and the new one set in one transaction, so the table
        // is not left without a notice if the second update fails. A number that matches no id
        // leaves each row at '否', and gstong then shows its closing line only.
        ado::Transaction t(conn);
        conn.Execute(QStringLiteral("update xmbbs set tx='否'"));
        conn.Execute(QStringLiteral("update xmbbs set tx='是' where id=%1").arg(*id));
        t.commit();
    }
    // Refresh reads the rows anew, so the position is noted first and selected again afterwards.
    const int row = DataGrid2->currentIndex().isValid() ? DataGrid2->currentIndex().row() : 0;
    zc1->setText(QString::number(row));
    Adodc2->Refresh();
    showColumns();
    setCurrentRow(DataGrid2, row);
    msg::info(QStringLiteral("操作成功!!!"));
}

// ---------------------------------------------------------------- gstong

gstong::gstong() {
    setObjectName(QStringLiteral("gstong"));
    setWindowTitle(QStringLiteral("公司公告"));
    setMdiChild(true);
    txt1 = ui::make<QPlainTextEdit>(this, "txt1");
    txt1->hide();
    txt2 = ui::make<QPlainTextEdit>(this, "txt2");
    txt2->setReadOnly(true);
    Label1 = ui::label(this, "Label1", QStringLiteral("请每一位员工按时完成!!!"));
    Label2 = ui::label(this, "Label2");
    auto* foot = new QHBoxLayout;
    foot->addWidget(Label2);
    foot->addStretch(1);
    foot->addWidget(Label1);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(txt2, 1);
    lay->addLayout(foot);
    resize(520, 380);
    trm1 = ui::make<QTimer>(this, "trm1");
    // One character per tick: a notice of 100 characters takes about 12 seconds to appear. Both
    // timers are only prepared here and start in Form_Load.
    trm1->setInterval(120);
    Timer1 = ui::make<QTimer>(this, "Timer1");
    Timer1->setInterval(300);
    // errors within these ticks are ignored: a colour or a character less
    ui::on(trm1, &QTimer::timeout, this, [this] { try { trm1_Timer(); } catch (...) {} });
    ui::on(Timer1, &QTimer::timeout, this, [this] { try { Timer1_Timer(); } catch (...) {} });
}

// Changes the caller's string in place and also returns it; Form_Load relies on the former. Tags
// become a blank so that the words around them do not run together: "<p>Hi</p>" turns into " Hi ".
QString gstong::nohtml(QString& text) {
    static const QRegularExpression open(QStringLiteral("(\\<.[^\\<]*\\>)"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression close(QStringLiteral("(\\<\\/[^\\<]*\\>)"), QRegularExpression::CaseInsensitiveOption);
    text.replace(open, QStringLiteral(" "));
    text.replace(close, QStringLiteral(" "));
    text.remove(QStringLiteral("&nbsp;"));
    return text;
}

// generateDouble gives values from 0 up to but not including 1, so the rounded parts stay within
// the 0 to 255 that QColor accepts.
QColor gstong::randomColour() {
    auto part = [](double scale) { return int(std::nearbyint(QRandomGenerator::global()->generateDouble() * scale)); };
    const int r = part(255), g = part(254), b = part(255);
    return QColor(r, g, b);
}

// Composes the notice from the first marked row, or just the closing line when no row is marked.
// The count is taken first, so the recordset is read only when there is a row.
void gstong::Form_Load() {
    Timer1->start();
    ado::Connection& conn = core::session().ServerConn;
    QString text;
    if (conn.Scalar(QStringLiteral("select count(*) from xmbbs where tx='是'")).toInt() > 0) {
        ado::Recordset rs(QStringLiteral("select title, message from xmbbs where tx='是'"), conn);
        QString body = rs.text(QStringLiteral("message"));
        nohtml(body);
        text = QStringLiteral("\r\n") + rs.text(QStringLiteral("title")) + QStringLiteral("\r\n\r\n") + QStringLiteral("\r\n") + body
             + QStringLiteral("\r\n\r\n");
    }
    text += QStringLiteral("\r\n\r\n具体详情请点击公告侧下拉菜单!!!  ");
    text_ = text;
    txt1->setPlainText(text);
    writeStatus();
    Label2->setText(QStringLiteral("公告时间：") + QDate::currentDate().toString(QStringLiteral("yyyy/M/d")));
    // Started last, because each tick reads text_.
    trm1->start();
}

// Places the window on its first show only, so a position the user chose later survives hiding and
// showing.
void gstong::showEvent(QShowEvent* e) {
    FormBase::showEvent(e);
    if (placed_) return;
    placed_ = true;
    // near the right edge, a quarter down, 1000 twips (about 67 pixels) in from both
    QWidget* frame = qobject_cast<QMdiSubWindow*>(parentWidget()) ? parentWidget() : this;
    const QRect screen = this->screen() ? this->screen()->geometry() : QRect(0, 0, 1024, 768);
    // On a 1920 x 1080 screen a frame of 520 x 380 goes to x = 1920 - 520 - 67 = 1333 and y = 700
    // / 4 - 67 = 108.
    frame->move(screen.width() - frame->width() - 67, (screen.height() - frame->height()) / 4 - 67);
}

// Shows one character more per tick: "abc" appears as "a", "ab", "abc". A line break in text_ is
// two characters and takes two ticks.
void gstong::trm1_Timer() {
    const QString part = text_.left(typed + 1);
    typed += 1;
    txt2->setPlainText(part);
    txt2->moveCursor(QTextCursor::End);
    // Compares with text_, not with the widget's text, since the editor changes line ends. Once
    // complete, the timer stops and the notice takes one random colour.
    if (part == text_) {
        trm1->stop();
        QPalette pal = txt2->palette();
        pal.setColor(QPalette::Text, randomColour());
        txt2->setPalette(pal);
    }
}

// Gives the reminder line a new colour every 300 ms, also after the typing has ended.
void gstong::Timer1_Timer() {
    QPalette pal = Label1->palette();
    pal.setColor(QPalette::WindowText, randomColour());
    Label1->setPalette(pal);
}

// ---------------------------------------------------------------- tongzhi

tongzhi::tongzhi() {
    setObjectName(QStringLiteral("tongzhi"));
    setWindowTitle(QStringLiteral("通知"));
    setMdiChild(true);
    Toolbar1 = ui::make<QToolBar>(this, "Toolbar1");
    Toolbar1->addSeparator();
    Toolbar1->addAction(style()->standardIcon(QStyle::SP_MessageBoxInformation), QString());
    Toolbar1->addSeparator();
    WebBrowser1 = ui::make<browser::WebView>(this, "WebBrowser1");
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(Toolbar1);
    lay->addWidget(WebBrowser1, 1);
    resize(1000, 700);
    keepMaximized();
}

// Builds the sign-in address for the notice page, or returns nullopt when the saved setting gives
// no usable base. The label passed along names the setting in the refusal the user sees.
std::optional<QString> tongzhi::address() {
    // the web-page editor's address as the settings window last saved it
    const auto base = browser::siteBase({QStringLiteral("系统设置 › 网址设置 › 网页编辑器"), core::session().SavedNewsTitle});
    if (!base) return std::nullopt;
    return MenuSignInUrlOn(*base, QStringLiteral("/soft_login_submit.asp"), QStringLiteral("systemInfo.asp?moduleid=426"));
}

void tongzhi::Form_Load() { WebBrowser1->Navigate(address()); }

} // namespace shell

using namespace shell;
// The macros take the bare class names, which the using directive above makes visible. bbsclass
// has the modal form of the macro, matching the ShowModal call in bbs.
UI_REGISTER_FORM(bbs);
UI_REGISTER_MODAL_FORM(bbsclass);
UI_REGISTER_FORM(gstong);
UI_REGISTER_FORM(tongzhi);

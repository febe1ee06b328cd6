/*
 * Runs windows that play a list of videos one after another. The base class builds the widgets and
 * does the playing; its subclasses supply the folder tree, the query behind a folder and the
 * address and text of a row. A folder click refills list1, a move of its current row hands that
 * row's address to the player, and Timer1 polls the player and steps on when a video has ended.
 * Two flags join these paths: ticking_ silences the move handler while the tick moves rows, and
 * strict_ makes a missing media server row throw during the tick.
 */
#include "media/video.h"

#include "core/cloud.h"
#include "core/session.h"
#include "core/settings.h"
#include "core/sql_bound.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "media/media_common.h"
#include "platform/ado/ado.h"
#include "platform/ado/datagrid.h"
#include "platform/media/player.h"
#include "platform/media/poller.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QStyle>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace media {

namespace {
// The root's key does not begin with the folder prefix, and folderKey relies on that to answer a
// root click with an empty key.
const QString kRootKey = QStringLiteral("xxtree_boot");
const QString kFolderPrefix = QStringLiteral("xxtree_K_");
constexpr int kKeyRole = Qt::UserRole;

// A value of the current row as text; a missing column counts as a failed read.
QString field(GridList* l, const QString& name) {
    if (!l->hasField(name)) throw ado::Error(QStringLiteral("字段不存在: ") + name);
    return l->current(name).toString();
}
} // namespace

// Reads and creates in one step: when no tvip row exists, one is inserted and nullopt tells the
// caller that no address was stored yet, so tv::Form_Load leaves TvAddress as it was.
std::optional<QString> ensureTvip(ado::Connection& conn) {
    const ado::Rows r = conn.Select(QStringLiteral("select top 1 title from Performance where ptype='tvip' order by id"));
    if (!r.rows.empty()) return r.rows.front().value(0).toString();
    conn.Execute(QStringLiteral("insert into Performance (title, ptype) values ('ip', 'tvip')"));
    return std::nullopt;
}

VideoWindow::VideoWindow() {
    setWindowTitle(QStringLiteral("我的视频"));
    setMdiChild(true);
    keepMaximized();
    Toolbar1 = ui::make<QToolBar>(this, "Toolbar1");
    Check1 = ui::check(Toolbar1, "Check1", QStringLiteral("是否循环播放"));
    Command1 = ui::button(Toolbar1, "Command1", QStringLiteral("播放中："));
    Command1->setFlat(true);
    Toolbar1->addWidget(Check1);
    Toolbar1->addWidget(Command1);

    Frame1 = ui::make<QGroupBox>(this, "Frame1", QStringLiteral("数目区"));
    TreeView1 = ui::treeView(Frame1, "TreeView1");
    Adodc1 = ui::make<ado::DataControl>(this, "Adodc1");
    DataGrid1 = ui::make<ado::DataGrid>(Frame1, "DataGrid1");
    DataGrid1->horizontalHeader()->setStretchLastSection(true);
    auto* f = new QVBoxLayout(Frame1);
    f->addWidget(TreeView1, 2);
    f->addWidget(DataGrid1, 3);
    Frame1->setFixedWidth(360);

    Image1 = ui::make<ClickLabel>(this, "Image1");
    Image1->setPixmap(style()->standardIcon(QStyle::SP_ArrowLeft).pixmap(24, 24));
    Image1->setToolTip(QStringLiteral("显示/隐藏列表"));
    Image1->setAlignment(Qt::AlignTop);
    WindowsMediaPlayer1 = ui::make<Player>(this, "WindowsMediaPlayer1");
    WindowsMediaPlayer1->setMinimumSize(320, 240);

    auto* body = new QHBoxLayout;
    body->addWidget(Frame1);
    body->addWidget(Image1);
    body->addWidget(WindowsMediaPlayer1, 1);
    auto* v = new QVBoxLayout(this);
    v->addWidget(Toolbar1);
    v->addLayout(body, 1);
    resize(1100, 620);

    list1 = new GridList(Adodc1, DataGrid1, this);
    list1->moved = [this] { ui::guarded([this] { Adodc1_MoveComplete(); }); };
    // a row picked by the user starts the automatic advance again
    ui::on(DataGrid1, &QAbstractItemView::clicked, this, [this] { Timer1->resume(); });
    // The click handler connected above reads Timer1 when a click comes, not when it is connected,
    // so Timer1 may be assigned after it.
    Timer1 = windowPoller(WindowsMediaPlayer1, this, [this] { Timer1_Timer(); });

    ui::on(TreeView1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item, int) {
        const QString key = folderKey(item);
        // The root and, in myvedio, the second-level nodes give an empty key; such clicks must
        // leave the list and the poll alone.
        if (key.isEmpty()) return;
        Timer1->resume();
        folderClicked(key);
    });
    ui::on(Image1, &ClickLabel::clicked, this, &VideoWindow::Image1_Click);
}

// Leaves the tree with just its root, which addFolder then takes as top-level item 0. A subclass's
// tree() therefore has to call this before it adds folders.
void VideoWindow::clearTree() {
    TreeView1->clear();
    auto* root = new QTreeWidgetItem(TreeView1, {QStringLiteral("视频区")});
    root->setData(0, kKeyRole, kRootKey);
}

// The key is stored in the node with the prefix in front: key 12 becomes "xxtree_K_12", and
// folderKey cuts it back to "12".
void VideoWindow::addFolder(const QString& key, const QString& text) {
    QTreeWidgetItem* root = TreeView1->topLevelItem(0);
    auto* n = new QTreeWidgetItem(root, {text});
    n->setData(0, kKeyRole, QString(kFolderPrefix + key));
    root->setExpanded(true);
}

QString VideoWindow::folderKey(QTreeWidgetItem* item) {
    const QString k = item ? item->data(0, kKeyRole).toString() : QString();
    return k.startsWith(kFolderPrefix) ? k.mid(kFolderPrefix.size()) : QString();
}

void VideoWindow::Adodc1_MoveComplete() {
    // During a tick Timer1_Timer starts the row it ends on itself, through playCurrent; reacting
    // to its moves here as well would load a video twice.
    if (ticking_ || !list1->hasRow()) return;
    // Address, title and details are separate quiet steps, so a failed read in one does not keep
    // the others from running.
    quietly([this] { WindowsMediaPlayer1->setUrl(videoAddress()); });
    QString head;
    quietly([&] {
        head = playingHead();
        Command1->setText(head);
    });
    // If the title could not be read, head is empty and the details are appended to whatever the
    // button shows at present.
    quietly([&] { Command1->setText((head.isEmpty() ? Command1->text() : head) + playingTail()); });
}

// The tick's start of the current row: a failed read is reported (once, the poll halts).
void VideoWindow::playCurrent() {
    // While this is set, mediaServerAddress throws for a missing row instead of giving an empty
    // address.
    strict_ = true;
    try {
        WindowsMediaPlayer1->setUrl(videoAddress());
        Command1->setText(playingHead() + playingTail());
    } catch (...) {
        // Cleared on the way out too, or a later row move would run under the tick's strict rule.
        strict_ = false;
        throw;
    }
    strict_ = false;
}

// Goes on to the next video once the player has finished. Take a list of three rows whose third
// video has ended: with Stop, moveNext leaves the list past the end and nothing more starts; with
// Wrap, moveFirst follows in the same tick and row one plays; with WrapNextTick this tick returns
// past the end, and the next one that gets through moves to row one and plays it.
void VideoWindow::Timer1_Timer() {
    if (!Timer1->finished()) return;
    const AtEnd rule = atEnd();
    // WrapNextTick is the one rule that may go on from past the end, so it asks for rows in the
    // list; the other two need a current row.
    if (rule == AtEnd::WrapNextTick ? list1->count() <= 0 : !list1->hasRow()) return;
    // Looping loads the current row again and does not move the list.
    if (Check1->isChecked()) {
        if (list1->hasRow()) playCurrent();
        return;
    }
    ticking_ = true;
    if (list1->pastEnd()) list1->moveFirst();
    else list1->moveNext();
    if (list1->pastEnd() && rule == AtEnd::Wrap) list1->moveFirst();
    ticking_ = false;
    if (!list1->hasRow()) return;   // past the last row
    playCurrent();
}

// panelFlag is 0 while the list panel is visible and 1 while it is hidden. The Form_Load methods
// set it to 0, so the first click hides the panel, turns the arrow to the right and sets the flag
// to 1.
void VideoWindow::Image1_Click() {
    const bool show = panelFlag == 1;
    Frame1->setVisible(show);
    Image1->setPixmap(style()->standardIcon(show ? QStyle::SP_ArrowLeft : QStyle::SP_ArrowRight).pixmap(24, 24));
    panelFlag = show ? 0 : 1;
}

// ---- tv ----

tv::tv() {
    sssss = ui::button(Toolbar1, "sssss", QStringLiteral("Command2"));
    sssss->setToolTip(QStringLiteral("上传到所选目录"));
    Toolbar1->addWidget(sssss);
    // The size shown to the user comes from authorname; playingTail prints the same column under
    // the same word.
    list1->setColumns({{QStringLiteral("articleid"), QStringLiteral("编号")},
                       {QStringLiteral("title"), QStringLiteral("标题")},
                       {QStringLiteral("UpdateTime"), QStringLiteral("上传时间")},
                       {QStringLiteral("authorname"), QStringLiteral("大小")}});
    ui::on(sssss, &QPushButton::clicked, this, [] {
        if (auto open = ui::windowOpener(QStringLiteral("sc"))) open();
    });
}

void tv::Form_Load() {
    core::Session& s = core::session();
    {
        // The inner block ends the life of this connection object before tree() creates its own.
        core::PrivateCloud netconntv;
        if (auto title = ensureTvip(netconntv.conn())) s.TvAddress = *title;
    }
    panelFlag = 0;
    writeStatus();
    Timer1->start();
    tree();
}

void tv::tree() {
    core::PrivateCloud netconntv;
    clearTree();
    // pid serves as the folder key because folderClicked compares it with an article's classid;
    // myvedio2 uses the folder's id instead.
    const ado::Rows rows = netconntv->Select(
        QStringLiteral("select top 17 pid, title from Performance where title15='tvzhongk开放目录' and pid>0 order by id"));
    for (const QVariantList& r : rows.rows) addFolder(r.value(0).toString(), r.value(1).toString());
}

void tv::folderClicked(const QString& key) {
    core::Session& s = core::session();
    bool ok = false;
    const qlonglong folder = key.toLongLong(&ok);
    if (!ok) return;
    // Read again at each folder click, so the filter follows a changed address without reopening
    // the window.
    const ado::Rows r =
        s.MainConn.Select(QStringLiteral("select top 1 title from Performance where ptype='tvip' order by id"));
    // without a tvip row there is no server to list videos of
    const QString server = r.rows.empty() ? QString() : r.rows.front().value(0).toString();
    // The condition 1=0 keeps the statement complete while matching no row.
    const ado::Bound serverTest =
        r.rows.empty() ? ado::Bound(QStringLiteral("1=0")) : QStringLiteral("server_ip like ") + sql::contains(server);
    s.MediaNodeKey = key;
    sssss->setText(key);
    // server_ip and DefaultPic are selected though the grid has no column for them, since
    // videoAddress reads them from the current row and field throws if they are missing. articleid
    // breaks ties between equal times, which keeps the playing order fixed.
    list1->setQuery(core::privateCloudConnStr(),
                    QStringLiteral("select top 50 articleid, title, DefaultPic, server_ip, UpdateTime, authorname from article "
                                   "where (DefaultPic like '%mp4%' or DefaultPic like '%mp3%' or DefaultPic like '%mov%') "
                                   "and classid=") +
                        sql::value(folder) + QStringLiteral(" and ") + serverTest +
                        QStringLiteral(" order by UpdateTime desc, articleid desc"));
    fitColumns(list1);
}

// The server comes from the row itself; TvAddress is merely displayed by playingTail.
QString tv::videoAddress() {
    return field(list1, QStringLiteral("server_ip")) + QStringLiteral("/tv_iis_tavorinq_com/") + field(list1, QStringLiteral("DefaultPic"));
}
QString tv::playingHead() {
    return QStringLiteral("播放中：【") + field(list1, QStringLiteral("articleid")) + QStringLiteral("】 ") + field(list1, QStringLiteral("title"));
}
QString tv::playingTail() {
    return QStringLiteral("    上传时间：") + field(list1, QStringLiteral("UpdateTime")) + QStringLiteral("   大小：") +
           field(list1, QStringLiteral("authorname")) + QStringLiteral(" tvip:") + core::session().TvAddress;
}

// ---- myvedio2 ----

namespace {
// The now-playing text of a server video entry (Performance row).
QString entryHead(GridList* l) {
    return QStringLiteral("播放中：【") + field(l, QStringLiteral("id")) + QStringLiteral("】 ") + field(l, QStringLiteral("pname"));
}
// Does not insist on the server address, so the details still appear when its row is missing. In a
// tick videoAddress has run before this and has already thrown.
QString entryTail(GridList* l) {
    return QStringLiteral("    上传时间：") + field(l, QStringLiteral("addtime")) + QStringLiteral("   大小：") + field(l, QStringLiteral("State")) +
           QStringLiteral(" tvip:") + mediaServerAddress(false);
}
} // namespace

myvedio2::myvedio2() {
    Command2 = ui::button(Toolbar1, "Command2", QStringLiteral("av2"));
    Toolbar1->addWidget(Command2);
    list1->setColumns({{QStringLiteral("id"), QStringLiteral("编号")},
                       {QStringLiteral("pname"), QStringLiteral("名称")},
                       {QStringLiteral("addtime"), QStringLiteral("上传时间")},
                       {QStringLiteral("State"), QStringLiteral("大小")}});
    ui::on(Command2, &QPushButton::clicked, this, [] {
        if (auto open = ui::windowOpener(QStringLiteral("musicav"))) open();
    });
}

QString myvedio2::siteName() const { return core::setting(u"media/site_name"); }

// The mode is kept in the window title alone. With the site name "x", Form_Load sets "av_x" and
// this gives false; folderClicked sets "av2_x" and this gives true. Another title would also count
// as folder mode and change the path that videoAddress builds.
bool myvedio2::folderMode() const { return windowTitle() != QStringLiteral("av_") + siteName(); }

void myvedio2::Form_Load() {
    core::Session& s = core::session();
    // Set before the query, because videoAddress depends on the title through folderMode as soon
    // as a row is moved to.
    setWindowTitle(QStringLiteral("av_") + siteName());
    panelFlag = 0;
    writeStatus();
    Timer1->start();
    list1->setQuery(s.ServerConnStr2, QStringLiteral("select id, pname, pics, addtime, State from Performance where id_key=") +
                                          sql::value(avEntryKey()) +
                                          QStringLiteral(" order by addtime desc, id desc"));
    fitColumns(list1);
    tree();
}

void myvedio2::tree() {
    clearTree();
    const ado::Rows rows = core::session().ServerConn.Select(
        QStringLiteral("select id, title from Performance where title15='开放目录' order by id"));
    for (const QVariantList& r : rows.rows) addFolder(r.value(0).toString(), r.value(1).toString());
}

void myvedio2::folderClicked(const QString& key) {
    bool ok = false;
    const qlonglong folder = key.toLongLong(&ok);
    if (!ok) return;
    setWindowTitle(QStringLiteral("av2_") + siteName());
    list1->setQuery(core::session().ServerConnStr2,
                    QStringLiteral("select id, pname, pics, addtime, State from Performance where pid=%1 "
                                   "order by addtime desc, id desc")
                        .arg(folder));
    fitColumns(list1);
}

// Class 1381's address. The move-complete event plays with an empty address when
// the row is missing; the tick reports it.
QString mediaServerAddress(bool mustExist) {
    // Nothing is cached: the address and the details text each ask the database again, so a
    // changed LinkUrl counts from the next video on.
    const ado::Rows r = core::session().MainConn.Select(QStringLiteral("select LinkUrl from Class where Classid=1381"));
    if (r.rows.empty()) {
        if (mustExist) throw ado::Error(QStringLiteral("没有媒体服务器地址（Class 1381），无法播放。"));
        return {};
    }
    return r.rows.front().value(0).toString();
}

QString myvedio2::videoAddress() {
    return mediaServerAddress(strict()) +
           (folderMode() ? QStringLiteral("/admin/v/2/") : QStringLiteral("/av_tavorinq_com/")) + field(list1, QStringLiteral("pics"));
}
QString myvedio2::playingHead() { return entryHead(list1); }
QString myvedio2::playingTail() { return entryTail(list1); }

// ---- myvedio ----

namespace {
// This does not start with kFolderPrefix, so folderKey returns an empty key for second-level nodes
// and a click on them lists nothing.
const QString kSecondPrefix = QStringLiteral("xxtree_treepid_K_");
QString videoMarker() { return QStringLiteral("veidos_") + core::setting(u"media/site_name"); }
} // namespace

myvedio::myvedio() {
    // The grid shows the name alone, but the query must still fetch id, pics, addtime and State,
    // from which the address and the text are made.
    list1->setColumns({{QStringLiteral("pname"), QStringLiteral("pname")}});
}

void myvedio::Form_Load() {
    panelFlag = 0;
    writeStatus();
    Timer1->start();
    tree();
}

void myvedio::tree() {
    clearTree();
    ado::Connection& c = core::session().ServerConn;
    const ado::Rows first = c.Select(QStringLiteral("select Classid, ClassName from Class where ParentID=993 order by Classid"));
    QTreeWidgetItem* root = TreeView1->topLevelItem(0);
    for (const QVariantList& r : first.rows) {
        // The category's name is both key and text, because folderClicked compares it with
        // pid_key.
        addFolder(r.value(1).toString(), r.value(1).toString());
        // addFolder returns nothing, so the new node is fetched as the last child: after the third
        // folder childCount is 3 and the node is child 2.
        QTreeWidgetItem* node = root->child(root->childCount() - 1);
        const ado::Rows second =
            c.Select(QStringLiteral("select ClassName from Class where ParentID=? order by Classid"), {r.value(0)});
        for (const QVariantList& r2 : second.rows) {
            auto* n = new QTreeWidgetItem(node, {r2.value(0).toString()});
            n->setData(0, kKeyRole, QString(kSecondPrefix + r2.value(0).toString()));
        }
    }
}

void myvedio::folderClicked(const QString& key) {
    // The key is a name here, so unlike in the other two windows it is not parsed as a number.
    list1->setQuery(core::session().ServerConnStr2,
                    QStringLiteral("select id, pname, pics, addtime, State from Performance where id_key=") + sql::value(videoMarker()) +
                        QStringLiteral(" and pid_key=") + sql::value(key) + QStringLiteral(" order by addtime desc, id desc"));
    fitColumns(list1);
}

QString myvedio::videoAddress() {
    return mediaServerAddress(strict()) + QStringLiteral("/admin/v/2/") + field(list1, QStringLiteral("pics"));
}
QString myvedio::playingHead() { return entryHead(list1); }
QString myvedio::playingTail() { return entryTail(list1); }

UI_REGISTER_FORM(myvedio);
UI_REGISTER_FORM(tv);
UI_REGISTER_FORM(myvedio2);

} // namespace media

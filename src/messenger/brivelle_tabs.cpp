/*
 * Implements the tabs of a messenger panel, from a song player and shop lookups to notes, tips,
 * tasks and friends. Constructors build the widgets and connect the signals; separate load and
 * tree methods then read the data through the connections and user fields of core::session(), so
 * the session must be filled before they run. Where a grid is used, a GridList ties it to its data
 * control, and its moved callback reacts to a new current row. The trees store a row's key behind
 * a prefix in the node key, and the click handlers test that prefix and cut it off to find the row
 * again.
 */
#include "messenger/brivelle_tabs.h"

#include "core/helpers.h"
#include "core/page_urls.h"
#include "core/rows.h"
#include "core/session.h"
#include "core/settings.h"
#include "core/sql.h"
#include "core/sql_bound.h"
#include "core/ui/calls.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "core/ui/msgbox.h"
#include "core/ui/treekeys.h"
#include "core/ui/treewidget.h"
#include "messenger/chat.h"
#include "messenger/panel_logic.h"
#include "notebooks/trees/notetree.h"
#include "platform/ado/datagrid.h"
#include "platform/browser/browser.h"
#include "platform/media/player.h"
#include "platform/media/poller.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace messenger {

namespace {
// These two are button captions and also the two values of PlayState, which songMoved and tick
// compare as text.
const QString kPlay = QStringLiteral("播放");
const QString kPause = QStringLiteral("暂停");
// FirstPlayMark holds this until Command7 is first used on a list with songs; kStart does the same
// for FullListMark until the full song list has been loaded.
const QString kFirst = QStringLiteral("首次");
const QString kStart = QStringLiteral("开始");
const QString kAllSongs = QStringLiteral("全部歌曲");
const QString kNoTip = QStringLiteral("无信息！！！");
const QString kEmptyInfo = QStringLiteral("信息不能为空");
const QString kNotFound = QStringLiteral("查询失败。无信息！");
const QString kEmptyOperation = QStringLiteral("操作信息不能为空！");
const QString kBadSource = QStringLiteral("原信息错误，无法完成此功能！");
// Stored in atype by Picture2_Click and used by tree3 to find the folders, so a changed text would
// hide the folders already saved.
const QString kToolKind = QStringLiteral("工具区");

QString crlf() { return QStringLiteral("\r\n"); }

// The opener may be empty for a name, and then nothing happens.
void openByName(const QString& name) {
    if (auto open = ui::windowOpener(name)) open();
}
} // namespace

QPushButton* pictureButton(QWidget* parent, const char* name, QStyle::StandardPixmap icon, const QString& tip) {
    auto* b = ui::button(parent, QString::fromLatin1(name));
    b->setIcon(parent->style()->standardIcon(icon));
    b->setIconSize(QSize(22, 22));
    b->setToolTip(tip);
    b->setFixedSize(40, 34);
    return b;
}

// ---- music ----

BrivelleMusic::BrivelleMusic(QWidget* owner) {
    QWidget* w = this;
    WindowsMediaPlayer2 = ui::make<media::Player>(w, "WindowsMediaPlayer2");
    WindowsMediaPlayer2->setMinimumHeight(90);
    Adodc6 = ui::make<ado::DataControl>(owner, "Adodc6");
    DataGrid6 = ui::make<ado::DataGrid>(w, "DataGrid6");
    Command7 = ui::button(w, "Command7", kPlay);
    Command8 = ui::button(w, "Command8", kPause);
    Command13 = ui::button(w, "Command13", kAllSongs);
    xh = ui::check(w, "xh", QStringLiteral("单曲循环"));
    do1 = ui::editableCombo(w, "do1");
    do2 = ui::editableCombo(w, "do2");
    Label6 = ui::label(w, "Label6", QStringLiteral("歌曲名称："));
    Label7 = ui::label(w, "Label7");
    Label8 = ui::label(w, "Label8");
    Label9 = ui::label(w, "Label9");
    auto* g = new QGridLayout(w);
    g->addWidget(WindowsMediaPlayer2, 0, 0, 1, 4);
    g->addWidget(Label6, 1, 0);
    g->addWidget(Label7, 1, 1, 1, 3);
    g->addWidget(Label8, 2, 0, 1, 4);
    g->addWidget(Label9, 3, 0, 1, 4);
    g->addWidget(Command7, 4, 0);
    g->addWidget(Command8, 4, 1);
    g->addWidget(Command13, 4, 2);
    g->addWidget(xh, 4, 3);
    g->addWidget(do1, 5, 0, 1, 2);
    g->addWidget(do2, 5, 2, 1, 2);
    g->addWidget(DataGrid6, 6, 0, 1, 4);
    g->setRowStretch(6, 1);
    songs_ = new media::GridList(Adodc6, DataGrid6, this);
    songs_->setColumns({{QStringLiteral("musicname"), QStringLiteral("歌曲名称")},
                        {QStringLiteral("userid"), QStringLiteral("上传者")}});
    DataGrid6->horizontalHeader()->setStretchLastSection(true);
    // The player follows the list through this callback: tick and the user's own row changes start
    // a song by moving the row.
    songs_->moved = [this] { songMoved(); };
    ui::on(Command7, &QPushButton::clicked, this, &BrivelleMusic::Command7_Click);
    ui::on(Command8, &QPushButton::clicked, this, &BrivelleMusic::Command8_Click);
    ui::on(Command13, &QPushButton::clicked, this, &BrivelleMusic::Command13_Click);
    ui::on(do1, &QComboBox::activated, this, &BrivelleMusic::do1_Click);
    ui::on(do2, &QComboBox::editTextChanged, this, &BrivelleMusic::do2_Change);
    categories_ = media::SongCategories(do1, do2);
}

// The songs' folder on the server's site (the site gate, silent: the player plays
// what it can); empty when the server address is refused.
static QString musicBase() {
    const auto base = browser::siteBaseOf(core::session().ServerHost);
    return base ? *base + QLatin1Char('/') : QString();
}

// Starts with a short list of ten songs. FullListMark records that the full list is still to come;
// it is fetched when a song first ends or when Command13 is pressed, whichever is earlier.
void BrivelleMusic::load() {
    core::Session& s = core::session();
    FirstPlayMark = kFirst;
    FullListMark = kStart;
    songList(ado::Bound(QStringLiteral("t='music'")), 10);
    MusicBaseUrl = musicBase();
    // In the paused state a row move updates the labels without loading a song, until Command7 is
    // pressed.
    PlayState = kPause;
    categories_.fill(s.MainConn);
}

void BrivelleMusic::songList(const ado::Bound& condition, int top) {
    media::showRows(songs_, Adodc6, core::session().ServerConnStr, media::songListSql(condition, top));
}

void BrivelleMusic::songLabels() {
    Label7->setText(songs_->current(QStringLiteral("musicname")).toString());
    Label8->setText(QStringLiteral("上传作者：") + songs_->current(QStringLiteral("userid")).toString());
    Label9->setText(QStringLiteral("上传时间：") + songs_->current(QStringLiteral("addtime")).toString());
}

// While PlayState is kPlay, a move to another row loads that song, which is how tick gets the next
// one to play. While paused, the labels alone follow the row.
void BrivelleMusic::songMoved() {
    // the song list's own errors never stop the player (nothing is reported)
    try {
        if (PlayState == kPlay)
            WindowsMediaPlayer2->setUrl(soundAddress(songs_->current(QStringLiteral("musicurl")).toString(), MusicBaseUrl));
        songLabels();
    } catch (const std::exception&) {
    }
}

// Plays a sound that need not be in the song list. The base address is worked out from the session
// on each call instead of being taken from MusicBaseUrl, so this does not depend on load() having
// run.
void BrivelleMusic::playSound(const QVariant& musicurl) {
    WindowsMediaPlayer2->setVolume(100);
    WindowsMediaPlayer2->play();
    WindowsMediaPlayer2->setUrl(soundAddress(musicurl.toString(), musicBase()));
}

// The first press loads the current row and fills the labels. After that, if Label7 still names
// the current row, play() goes on with what the player holds; a different name means the row's own
// address has to be loaded.
void BrivelleMusic::Command7_Click() {
    if (songs_->count() == 0) return;
    try {
        if (FirstPlayMark == kFirst && songs_->hasRow()) {
            WindowsMediaPlayer2->setUrl(soundAddress(songs_->current(QStringLiteral("musicurl")).toString(), MusicBaseUrl));
            songLabels();
        }
        // Past the end there is no row to read a name from, so the list goes back to its first
        // song before the comparison.
        if (songs_->pastEnd()) songs_->moveFirst();
        if (Label7->text() == songs_->current(QStringLiteral("musicname")).toString()) WindowsMediaPlayer2->play();
        else WindowsMediaPlayer2->setUrl(soundAddress(songs_->current(QStringLiteral("musicurl")).toString(), MusicBaseUrl));
    } catch (const std::exception&) {
    }
    // Set outside the try, so the state turns to playing even when a field of the row could not be
    // read.
    FirstPlayMark = QStringLiteral("no首次");
    PlayState = kPlay;
}

void BrivelleMusic::Command8_Click() {
    WindowsMediaPlayer2->pause();
    PlayState = kPause;
}

// Called repeatedly by the panel's poll. It does not load songs itself: moving the row calls
// songMoved, which sets the address because PlayState is kPlay at that point.
void BrivelleMusic::tick() {
    if (songs_->count() > 0 && songs_->pastEnd()) songs_->moveFirst();
    if (PlayState != kPlay || !songs_->hasRow()) return;
    // Repeating one song is a plain play() on each tick, with no test for the end and no move in
    // the list.
    if (xh->isChecked()) {
        WindowsMediaPlayer2->play();
    } else if (media::isFinished(WindowsMediaPlayer2->playState())) {
        // The first song to end swaps the short list for the full one; the mark then keeps later
        // ticks from running the query again.
        if (FullListMark == kStart) {
            songList(ado::Bound(QStringLiteral("t='music'")));
            FullListMark = QStringLiteral("no开始");
        }
        songs_->moveNext();
        // Wraps around: after the last of three songs moveNext leaves the list past the end, and
        // this brings back the first.
        if (songs_->pastEnd()) songs_->moveFirst();
    }
}

// Does nothing once the full list has been loaded, whether by this button or by tick.
void BrivelleMusic::Command13_Click() {
    if (FullListMark != kStart) return;
    songList(ado::Bound(QStringLiteral("t='music'")));
    FullListMark = QStringLiteral("no开始");
}

// onFirstTab is an optional callback; when none is set, the choice is treated as made on the first
// tab.
void BrivelleMusic::do1_Click() { categories_.topChosen(!onFirstTab || onFirstTab()); }

// Connected to the edit text, so the list is queried again for typed changes as well as for a
// picked entry.
void BrivelleMusic::do2_Change() { songList(categories_.songCondition()); }

// ---- order and return lookups ----

OrderLookup::OrderLookup() {
    QWidget* w = this;
    Frame1 = ui::make<QGroupBox>(w, "Frame1", QStringLiteral("发货查询"));
    searchlb = ui::editableCombo(Frame1, "searchlb", searchModes());
    searchlb->setEditText(QStringLiteral("模糊查询"));
    search = ui::lineEdit(Frame1, "search");
    Command2 = ui::button(Frame1, "Command2", QStringLiteral("查"));
    ListView1 = ui::reportList(Frame1, "ListView1");
    ListView1->setColumnCount(3);
    ListView1->setHeaderLabels({QStringLiteral("购买时间"), QStringLiteral("recid"), QStringLiteral("发货情况")});
    ListView1->setColumnWidth(0, 150);   // tag and date whole
    // The hidden column carries the order's recid, which ListView1_DblClick reads with text(1);
    // the column order must stay as it is.
    ListView1->setColumnHidden(1, true);
    ListView1->setColumnWidth(2, 67);    // 1000 twips
    auto* f1 = new QGridLayout(Frame1);
    f1->addWidget(searchlb, 0, 0);
    f1->addWidget(search, 0, 1);
    f1->addWidget(Command2, 0, 2);
    f1->addWidget(ListView1, 1, 0, 1, 3);
    f1->setColumnStretch(1, 1);

    Frame2 = ui::make<QGroupBox>(w, "Frame2", QStringLiteral("退货查询"));
    Text3 = ui::lineEdit(Frame2, "Text3");
    Command3 = ui::button(Frame2, "Command3", QStringLiteral("查询"));
    Command9 = ui::button(Frame2, "Command9", QStringLiteral("快递"));
    Label5 = ui::label(Frame2, "Label5");
    Label5->setTextFormat(Qt::PlainText);   // the result quotes the typed number and a stored name
    Label5->setWordWrap(true);
    Label5->setMinimumHeight(32);
    auto* f2 = new QGridLayout(Frame2);
    f2->addWidget(Text3, 0, 0);
    f2->addWidget(Command3, 0, 1);
    f2->addWidget(Command9, 0, 2);
    f2->addWidget(Label5, 1, 0, 1, 3);
    f2->setColumnStretch(0, 1);

    Frame3 = ui::make<QGroupBox>(w, "Frame3", QStringLiteral("其他操作"));
    Command12 = ui::button(Frame3, "Command12", QStringLiteral("智能分单"));
    auto* f3 = new QHBoxLayout(Frame3);
    f3->addWidget(Command12);
    f3->addStretch(1);

    auto* v = new QVBoxLayout(w);
    v->addWidget(Frame1, 1);
    v->addWidget(Frame2);
    v->addWidget(Frame3);
    // The button and the Enter key both go through searchClicked, which complains about an empty
    // box. Command2_Click is the silent entry for a repeated search.
    ui::on(Command2, &QPushButton::clicked, this, &OrderLookup::searchClicked);
    ui::on(search, &QLineEdit::returnPressed, this, &OrderLookup::searchClicked);
    ui::on(Command3, &QPushButton::clicked, this, &OrderLookup::Command3_Click);
    ui::on(Text3, &QLineEdit::returnPressed, this, &OrderLookup::Command3_Click);
    ui::on(Command9, &QPushButton::clicked, this, &OrderLookup::Command9_Click);
    ui::onDoubleClick(ListView1, this, &OrderLookup::ListView1_DblClick);
    ui::on(ListView1, &QTreeWidget::itemClicked, this, [this] {
        if (ListView1->topLevelItemCount() == 0)
            msg::info(QStringLiteral("没有选择任何数据!"), QStringLiteral("操作提示"));
    });
}

void OrderLookup::searchClicked() { runSearch(true); }

void OrderLookup::Command2_Click() { runSearch(false); }

// Cleans the typed text, lets orderQuery turn the mode and text into a statement or a refusal, and
// lists the rows found. The cleaned text is written back to the box, so "12 34" is shown and
// searched as "1234".
void OrderLookup::runSearch(bool fromButton) {
    if (search->text().trimmed().isEmpty()) {
        // an order window repeating the search over an empty box says nothing
        if (fromButton) msg::info(kEmptyInfo, QString(), msg::Icon::Warning);
        return;
    }
    QString t = search->text();
    t.remove(QLatin1Char(' '));
    t = core::StripLineBreaks(t);
    search->setText(t);
    // Cleared before the query is built, so a refused or empty search does not leave the previous
    // results on show.
    ListView1->clear();
    const QString mode = searchlb->currentText().trimmed();
    const OrderQuery q = orderQuery(mode, t, core::session().UserShopList);
    // The mode is added to the message so the user sees which kind of search wants a number.
    if (q.result == OrderQuery::NotNumber) {
        msg::info(QStringLiteral("请输入数字：") + mode);
        return;
    }
    if (q.result == OrderQuery::NoSearch) {
        msg::info(kNotFound);
        return;
    }
    const ado::Rows rows = core::session().ShopConn.Select(q.sql, q.params);
    if (rows.rows.empty()) {
        msg::info(kNotFound);
        return;
    }
    QList<QTreeWidgetItem*> items;
    for (const QVariantList& r : rows.rows) {
        QDateTime reg = r.value(1).toDateTime();
        // A date that does not convert directly is read from its text. The first 19 characters of
        // "2024-01-02 03:04:05.000" drop the fraction and fit the format; if that fails too, the
        // first ten characters are shown unparsed.
        if (!reg.isValid()) reg = QDateTime::fromString(r.value(1).toString().left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        const QString day = reg.isValid() ? reg.date().toString(QStringLiteral("yyyy-MM-dd")) : r.value(1).toString().left(10);
        // The list's columns are not in the order of the query: the kind tag from value 2 and the
        // day from value 1 come first, then the hidden recid from value 0, then the shipping state
        // from value 3, with a fixed text when it is null.
        items << new QTreeWidgetItem(QStringList{kindTag(r.value(2)) + day, r.value(0).toString(),
                                                 r.value(3).isNull() ? QStringLiteral("无数据") : r.value(3).toString()});
    }
    ListView1->addTopLevelItems(items);
}

void OrderLookup::ListView1_DblClick() {
    if (ListView1->topLevelItemCount() == 0) {
        msg::info(QStringLiteral("没有选择任何数据!"), QStringLiteral("操作提示"));
        return;
    }
    QTreeWidgetItem* item = ListView1->currentItem();
    if (!item) return;
    // Stored before the window is opened, so the chosen order is already in the session when
    // showxy starts.
    core::session().OrderTradeId = item->text(1);
    openByName(QStringLiteral("showxy"));
}

// Looks up the newest scan of a returned parcel. The number is compared trimmed and in upper case,
// while the title and the result quote it as it was typed.
void OrderLookup::Command3_Click() {
    if (Text3->text().trimmed().isEmpty()) {
        msg::info(kEmptyInfo, QString(), msg::Icon::Warning);
        return;
    }
    const ado::Rows rows = core::session().ShopConn.Select(
        QStringLiteral("select top 1 datea, userid from thh where wldh=? order by id desc"), {Text3->text().toUpper().trimmed()});
    // The title changes before the result is known, so it also names the number when nothing was
    // found.
    Frame2->setTitle(QStringLiteral("单号[") + Text3->text() + QStringLiteral("] 查询结果"));
    if (rows.rows.empty()) {
        Label5->setText(QStringLiteral("仓库  未收到此货"));
        return;
    }
    const QVariantList& r = rows.rows.front();
    Label5->setText(QStringLiteral("恭喜：") + Text3->text() + QStringLiteral(" 退货已经收到!    扫件时间：") +
                    r.value(0).toString() + QStringLiteral(" 扫件人：") + r.value(1).toString());
}

void OrderLookup::Command9_Click() {
    const QString number = Text3->text().trimmed();
    if (number.isEmpty()) {
        msg::info(QStringLiteral("单号不能为空！ "));
        return;
    }
    core::openParcelTracking(QStringLiteral("查询单号：") + number, false);
}

// ---- goods lookup ----

GoodsLookup::GoodsLookup(QWidget* owner) {
    QWidget* w = this;
    Text1 = ui::lineEdit(w, "Text1");
    Command1 = ui::button(w, "Command1", QStringLiteral("查询"));
    Adodc1 = ui::make<ado::DataControl>(owner, "Adodc1");
    DataGrid1 = ui::make<ado::DataGrid>(w, "DataGrid1");
    Image14 = ui::label(w, "Image14");
    Image14->setMinimumSize(160, 160);
    Image14->setAlignment(Qt::AlignCenter);
    Image14->setScaledContents(false);
    auto* g = new QGridLayout(w);
    g->addWidget(Text1, 0, 0);
    g->addWidget(Command1, 0, 1);
    g->addWidget(DataGrid1, 1, 0, 1, 2);
    g->addWidget(Image14, 2, 0, 1, 2);
    g->setRowStretch(1, 1);
    goods_ = new media::GridList(Adodc1, DataGrid1, this);
    // Just the goods number is shown, but the queries fetch the whole row because goodsMoved needs
    // GoodsID from it.
    goods_->setColumns({{QStringLiteral("GoodsNO"), QStringLiteral("货号")}});
    DataGrid1->horizontalHeader()->setStretchLastSection(true);
    // goodsMoved reads the database and fetches a picture, so its errors are handled in
    // ui::guarded and not passed on to the list that makes the call.
    goods_->moved = [this] { ui::guarded([this] { goodsMoved(); }); };
    ui::on(Command1, &QPushButton::clicked, this, &GoodsLookup::Command1_Click);
    ui::on(Text1, &QLineEdit::returnPressed, this, &GoodsLookup::Command1_Click);
}

// Fills the list when the tab is loaded, with at most ten goods; Command1_Click uses the same
// condition but allows fifty.
void GoodsLookup::load() {
    media::showRows(goods_, Adodc1, core::session().ShopConnStr,
                    QStringLiteral("select top 10 * from G_Goods_GoodsList where GoodsNO like ") + sql::contains(Text1->text().trimmed()));
}

void GoodsLookup::Command1_Click() {
    // The condition has to be built before the box is cleared, since it takes its text from there.
    const ado::Bound like = sql::contains(Text1->text().trimmed());
    Text1->clear();
    media::showRows(goods_, Adodc1, core::session().ShopConnStr, QStringLiteral("select top 50 * from G_Goods_GoodsList where GoodsNO like ") + like);
}

// Shows the picture of the current goods in two steps: the picture's index comes from the shop
// database, and the image is then fetched from the File folder of the site.
void GoodsLookup::goodsMoved() {
    if (!goods_->hasRow()) return;
    const ado::Rows pic = core::session().ShopConn.Select(QStringLiteral("select top 1 PicIndex from G_Goods_Pic where GoodsID=?"),
                                                          {goods_->current(QStringLiteral("GoodsID"))});
    if (pic.rows.empty()) {   // the address would end in "/File/": no picture
        Image14->clear();
        return;
    }
    const QImage img =
        core::LoadPictureFromUrl(core::session().SiteBaseUrl + QStringLiteral("/File/") + pic.rows.front().value(0).toString());
    // A failed download clears the label, or the previous goods' picture would stand beside the
    // new row. A good image is fitted into the label with its proportions kept: 400 by 200 in a
    // label of 160 by 160 becomes 160 by 80.
    if (img.isNull()) Image14->clear();
    else Image14->setPixmap(QPixmap::fromImage(img).scaled(Image14->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// ---- notes and the operation box ----

NotesBox::NotesBox() {
    QWidget* w = this;
    TreeView3 = ui::treeView(w, "TreeView3");
    Text5 = ui::make<QPlainTextEdit>(w, "Text5");
    Command4 = ui::button(w, "Command4", QStringLiteral("优惠券链接提取"));
    Command11 = ui::button(w, "Command11", QStringLiteral("复制"));
    auto* g = new QGridLayout(w);
    g->addWidget(TreeView3, 0, 0, 1, 2);
    g->addWidget(Text5, 1, 0, 1, 2);
    g->addWidget(Command4, 2, 0);
    g->addWidget(Command11, 2, 1);
    g->setRowStretch(0, 2);
    g->setRowStretch(1, 1);
    notes_ = std::make_unique<notebooks::NoteTree>(
        TreeView3, notebooks::NoteTreeSetup{QStringLiteral("网络存储-工作信息"), QStringLiteral("信息管理中心")});
    ui::on(TreeView3, &QTreeWidget::itemClicked, this, &NotesBox::TreeView3_Click);
    ui::on(Command4, &QPushButton::clicked, this, &NotesBox::Command4_Click);
    ui::on(Command11, &QPushButton::clicked, this, &NotesBox::Command11_Click);
}

// Defined here, where NoteTree is a complete type, because the unique_ptr in notes_ needs that to
// delete it.
NotesBox::~NotesBox() = default;

void NotesBox::load() { notes_->rebuild(); }

// Shows the stored text of a note. Nodes whose key lacks the note prefix, such as the root, leave
// the text box unchanged.
void NotesBox::TreeView3_Click() {
    const QString key = ui::nodeKey(TreeView3->currentItem());
    if (!key.contains(QStringLiteral("xxtree_treepid_K_"))) return;
    const ado::Rows rows = core::session().MainConn.Select(
        QStringLiteral("select pcontent from Performance where id=? and delf=0"), {notebooks::rowIdOf(key)});
    if (rows.rows.empty()) return;   // deleted elsewhere: the box keeps its text
    Text5->setPlainText(rows.rows.front().value(0).toString());
}

// Blank text is refused by a trimmed test, but what goes to the clipboard is the untrimmed text,
// with its outer spaces and line breaks.
void NotesBox::Command11_Click() {
    if (Text5->toPlainText().trimmed().isEmpty()) {
        msg::info(kEmptyOperation);
        return;
    }
    QApplication::clipboard()->setText(Text5->toPlainText());
    msg::info(QStringLiteral("复制到粘贴成功！"));
}

void NotesBox::Command4_Click() {
    const QString t = Text5->toPlainText().trimmed();
    if (t.isEmpty()) {
        msg::info(kEmptyOperation);
        return;
    }
    // No link means the text stays as it was; a link that is found replaces the whole text in the
    // box, not just a part of it.
    const std::optional<QString> link = extractLink(t);
    if (!link) {
        msg::info(kBadSource);
        return;
    }
    Text5->setPlainText(*link);
}

// ---- tool area ----

ToolLinks::ToolLinks() {
    QWidget* w = this;
    TreeView2 = ui::treeView(w, "TreeView2");
    Picture2 = pictureButton(w, "Picture2", QStyle::SP_FileDialogNewFolder, QStringLiteral("增加"));
    Label10 = ui::label(w, "Label10");
    auto* g = new QGridLayout(w);
    g->addWidget(TreeView2, 0, 0, 1, 2);
    g->addWidget(Picture2, 1, 0);
    g->addWidget(Label10, 1, 1);
    g->setRowStretch(0, 1);
    g->setColumnStretch(1, 1);
    ui::on(Picture2, &QPushButton::clicked, this, &ToolLinks::Picture2_Click);
    ui::on(TreeView2, &QTreeWidget::itemClicked, this, &ToolLinks::TreeView2_Click);
}

// Rebuilds the tree from scratch with two levels. Folders are the user's own rows of the tool kind
// with pid_key '0', and the links of a folder are the rows whose pid_key is that folder's id_key,
// read with one query per folder. The node keys tell the two apart: "xxtree_K_" for a folder,
// "xxtree_treepid_K_" for a link.
void ToolLinks::tree3() {
    TreeView2->clear();
    QTreeWidgetItem* root = ui::addNode(TreeView2, nullptr, QStringLiteral("xxtree_boot"), QStringLiteral("我的工具区"));
    core::Session& s = core::session();
    const ado::Rows folders = s.MainConn.Select(
        QStringLiteral("select id_key, pname from softworker where delf=0 and atype=? and pid_key='0' and userid=? "
                       "order by addtime, pid"),
        {kToolKind, s.CurrentUserId});
    for (const QVariantList& f : folders.rows) {
        const QString key = f.value(0).toString();
        QTreeWidgetItem* folder = ui::addNode(TreeView2, root, QStringLiteral("xxtree_K_") + key, f.value(1).toString());
        const ado::Rows links = s.MainConn.Select(
            QStringLiteral("select id_key, pname from softworker where delf=0 and pid_key=? order by addtime, pid"), {key});
        for (const QVariantList& l : links.rows)
            ui::addNode(TreeView2, folder, QStringLiteral("xxtree_treepid_K_") + l.value(0).toString(), l.value(1).toString());
    }
    root->setExpanded(true);
}

// What is added depends on the selected node. The root gets a new folder, a folder gets a link
// inside it, and a link gets a sibling in the same folder. A link asks for an address after the
// name, a folder for the name alone.
void ToolLinks::Picture2_Click() {
    QTreeWidgetItem* node = TreeView2->currentItem();
    if (!node) {
        msg::info(QStringLiteral("您没有选择节点!!!"));
        return;
    }
    const QString key = ui::nodeKey(node);
    if (!key.startsWith(QStringLiteral("xxtree_"))) return;
    const QString title = QStringLiteral("增加内容");
    const QString name = msg::input(QStringLiteral("请输入要增加名称:"), title).value_or(QString()).trimmed();
    const core::Session& s = core::session();
    // Made before the insert because the row and its change log entry must carry the same key.
    const QString newKey = core::NewRecordKey();
    QString folderKey;
    if (key == QStringLiteral("xxtree_boot")) {
        // pid_key is left out here, so the new folder appears in tree3 only if the table fills
        // that column with '0' itself.
        core::InsertRow(QStringLiteral("softworker"), QStringLiteral("id_key,UserId,pname,atype,pcontent"),
                        sql::values({newKey, s.CurrentUserId, name, kToolKind, QStringLiteral(" ")}));
        core::LogChange(QStringLiteral("softworker"), newKey, QStringLiteral("MYIE:增加新的收藏...."));
    } else {
        const bool onFolder = key.startsWith(QStringLiteral("xxtree_K_"));
        // For a selected link the folder is its parent node, so both cases go on with a folder
        // node and store the same kind of pid_key.
        QTreeWidgetItem* folder = onFolder ? node : node->parent();
        if (!folder) return;
        // Kept as text and not as a node pointer, since tree3() below clears the tree and deletes
        // its nodes. "xxtree_K_abc" gives "abc".
        folderKey = ui::nodeKey(folder).mid(QStringLiteral("xxtree_K_").size());
        const QString prompt = onFolder ? QStringLiteral("请输入链接地址 例如: http://www.example.com")
                                        : QStringLiteral("请输入链接地址  例如: http://www.example.com");
        const QString link = msg::input(prompt, title).value_or(QString()).trimmed();
        core::InsertRow(QStringLiteral("softworker"), QStringLiteral("id_key,UserId,pname,pcontent,atype,pid_key"),
                        sql::values({newKey, s.CurrentUserId, name, link, kToolKind, folderKey}));
        core::LogChange(QStringLiteral("softworker"), newKey,
                        onFolder ? QStringLiteral("MYIE:增加名称....") : QStringLiteral("MYIE:增加 输入链接名称...."));
    }
    tree3();
    // The rebuilt folders are new nodes, so the one that received the link is looked up by its key
    // and opened to show the addition. After adding a folder the key is empty and nothing is
    // looked up.
    if (!folderKey.isEmpty())
        if (QTreeWidgetItem* f = ui::findNode(TreeView2, QStringLiteral("xxtree_K_") + folderKey)) f->setExpanded(true);
}

void ToolLinks::TreeView2_Click() {
    QTreeWidgetItem* node = TreeView2->currentItem();
    const QString key = ui::nodeKey(node);
    // The key is tested first, so node is dereferenced only when its key has matched a link.
    if (!key.contains(QStringLiteral("treepid_")) || node->childCount() > 0) return;
    const ado::Rows rows = core::session().MainConn.Select(
        QStringLiteral("select pcontent from softworker where id_key=? and delf=0"),
        {key.mid(QStringLiteral("xxtree_treepid_K_").size())});
    if (rows.rows.empty()) return;
    // links come from data: only web addresses open, any other is told
    browser::openExternal(rows.rows.front().value(0).toString());
}

// Writes weekday, date and time, for example "星期二 2024-01-02 9:05:07". The locale is fixed so that
// the weekday is Chinese whatever the system language, and a single H leaves the hour without a
// leading zero.
void ToolLinks::showClock(const QDateTime& t) {
    const QLocale zh(QLocale::Chinese, QLocale::China);
    Label10->setText(zh.dayName(t.date().dayOfWeek(), QLocale::LongFormat) + QLatin1Char(' ') +
                     t.date().toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ') +
                     t.time().toString(QStringLiteral("H:mm:ss")));
}

// ---- daily tips ----

DailyTips::DailyTips(QWidget* owner) {
    QWidget* w = this;
    Label4 = ui::label(w, "Label4", QStringLiteral("您忘记了吗?"));
    Picture1 = ui::make<QGroupBox>(w, "Picture1");
    Text2 = ui::make<QPlainTextEdit>(Picture1, "Text2");
    Text2->setReadOnly(true);
    (new QVBoxLayout(Picture1))->addWidget(Text2);
    tm = ui::label(w, "tm");
    tm->setMinimumWidth(24);
    cmdNextTip = ui::button(w, "cmdNextTip", QStringLiteral("下一条提示(&N)"));
    Command5 = ui::button(w, "Command5", QStringLiteral("确定完成"));
    Adodc2 = ui::make<ado::DataControl>(owner, "Adodc2");
    auto* g = new QGridLayout(w);
    g->addWidget(Label4, 0, 0, 1, 3);
    g->addWidget(Picture1, 1, 0, 1, 3);
    g->addWidget(tm, 2, 0);
    g->addWidget(cmdNextTip, 2, 1);
    g->addWidget(Command5, 2, 2);
    g->setRowStretch(1, 1);
    ui::on(cmdNextTip, &QPushButton::clicked, this, &DailyTips::cmdNextTip_Click);
    ui::on(Command5, &QPushButton::clicked, this, &DailyTips::Command5_Click);
}

// Loads the user's open tips, newest first, and starts again at number 1. The count on the button
// comes from the control, so it can be written only after Refresh.
void DailyTips::loadTips() {
    Adodc2->ConnectionString = core::session().ServerConnStr;
    Adodc2->RecordSource = QStringLiteral("select addtime, pics, id_key from Performance where money=0 and delf=0 and userid=") +
                           sql::value(core::session().CurrentUserId) + QStringLiteral(" and ok=10001 order by addtime desc, id desc");
    Adodc2->Refresh();
    tm->setText(QStringLiteral("1"));
    cmdNextTip->setText(QStringLiteral("下一条(共") + QString::number(Adodc2->count()) + QStringLiteral("条)"));
    if (Adodc2->count() == 0) Text2->setPlainText(kNoTip);
    else showTip();
}

// The number comes from tm and the text from the control's current row, so callers must have moved
// both before calling this.
void DailyTips::showTip() {
    Text2->setPlainText(QStringLiteral("第") + tm->text() + QStringLiteral("条 创建日期：") +
                        Adodc2->currentText(QStringLiteral("addtime")) + crlf() + crlf() +
                        Adodc2->currentText(QStringLiteral("pics")));
}

void DailyTips::cmdNextTip_Click() {
    // Positions run from 1 to count, and 0 means that there is no current row, so there is nothing
    // to step from.
    if (Adodc2->AbsolutePosition() == 0) {
        msg::info(QStringLiteral("没有记录"));
        return;
    }
    if (Adodc2->AbsolutePosition() >= Adodc2->count()) {
        msg::info(QStringLiteral("已经是最后一条记录！"), QStringLiteral("提示信息"), msg::Icon::Warning);
    } else {
        // The position and the number in tm advance together. With three tips the steps are 1, 2,
        // 3; a further click gives the warning, and showTip draws tip 3 again.
        Adodc2->setAbsolutePosition(Adodc2->AbsolutePosition() + 1);
        tm->setText(QString::number(tm->text().toInt() + 1));
    }
    showTip();
}

// Marks the current tip as done. The two lists separated by "|" go together by place: money gets 1
// and updatetime the present time. Since loadTips asks for money=0, the tip drops out of the
// reloaded list, which starts at its first tip again.
void DailyTips::Command5_Click() {
    if (Adodc2->AbsolutePosition() == 0) return;
    core::UpdateFirstRow(QStringLiteral(" Performance  where id_key=") + sql::value(Adodc2->currentText(QStringLiteral("id_key"))) +
                             QStringLiteral(" "),
                         QStringLiteral("money|updatetime"), QStringLiteral("1|") + core::nowStamp());
    loadTips();
    msg::info(QStringLiteral("设置成功！！！"));
}

// ---- company tasks ----

CompanyTasks::CompanyTasks(QWidget* owner) {
    QWidget* w = this;
    // Command10_Click takes its date from this function, so the clock can be replaced by assigning
    // another one.
    now = [] { return QDateTime::currentDateTime(); };
    Adodc3 = ui::make<ado::DataControl>(owner, "Adodc3");
    DataGrid3 = ui::make<ado::DataGrid>(w, "DataGrid3");
    Command6 = ui::button(w, "Command6", QStringLiteral("任务的执行计划例表"));
    Command10 = ui::button(w, "Command10", QStringLiteral("完成"));
    auto* g = new QGridLayout(w);
    g->addWidget(DataGrid3, 0, 0, 1, 2);
    g->addWidget(Command6, 1, 0);
    g->addWidget(Command10, 1, 1);
    g->setRowStretch(0, 1);
    tasks_ = new media::GridList(Adodc3, DataGrid3, this);
    tasks_->setColumns({{QStringLiteral("addtime"), QStringLiteral("发布时间")}, {QStringLiteral("pname"), QStringLiteral("任务名称")}});
    DataGrid3->horizontalHeader()->setStretchLastSection(true);
    ui::on(Command10, &QPushButton::clicked, this, &CompanyTasks::Command10_Click);
}

// loadTasks sorts by time ascending, so the last position is the latest task. The reload in
// Command10_Click does not make this move.
void CompanyTasks::load() {
    loadTasks();
    if (tasks_->count() > 0) Adodc3->setAbsolutePosition(tasks_->count());   // the newest task
}

// Lists the user's tasks of the current account set whose State is still '否'. Completing a task
// changes State, so the next call leaves it out.
void CompanyTasks::loadTasks() {
    const core::Session& s = core::session();
    media::showRows(tasks_, Adodc3, s.ServerConnStr2,
                    QStringLiteral("select * from Performance where delf=0 and ptype='公司任务发布' and zhangtao=") + sql::value(s.CurrentAccountSet) +
                        QStringLiteral(" and State='否' and lj=") + sql::value(s.CurrentUserId) + QStringLiteral(" order by addtime, id"));
}

void CompanyTasks::Command10_Click() {
    if (tasks_->count() == 0) return;
    core::Session& s = core::session();
    const QVariant id = tasks_->current(QStringLiteral("id"));
    // Checks that the chosen task belongs to the user before anything is written, and fetches the
    // due date in the same query.
    const ado::Rows rows = s.ServerConn.Select(QStringLiteral("select enddate from Performance where lj=? and id=?"),
                                               {s.CurrentUserId, id});
    if (rows.rows.empty()) {
        msg::info(QStringLiteral("这是别人的任务,只能完成自己的任务!!!"));
        return;
    }
    const QDate today = now().date();
    const QString day = today.toString(QStringLiteral("yyyy-MM-dd"));
    const QVariant due = rows.rows.front().value(0);
    QDate dueDay = due.toDate();
    // A due date stored as text is read from its first ten characters, so "2024-05-01 00:00:00"
    // gives 2024-05-01.
    if (!dueDay.isValid()) dueDay = QDate::fromString(due.toString().left(10), QStringLiteral("yyyy-MM-dd"));
    const QString note = (dueDay == today ? QStringLiteral("按时完成:") : QStringLiteral("没按时完成:")) + day;
    // The user is part of the condition here as well, so the update cannot touch another user's
    // task.
    s.ServerConn.Execute(QStringLiteral("update Performance set userid=?, State=?, month2=?, pcontent2=? where lj=? and id=?"),
                         {s.CurrentUserId, QStringLiteral("完成"), day, note, s.CurrentUserId, id});
    // Reloaded before the message, so the finished task has already left the list when the user
    // reads it.
    loadTasks();
    msg::info(QStringLiteral("成功!!!"));
}

// ---- company pages ----

CompanyPages::CompanyPages() {
    QWidget* w = this;
    Image10 = pictureButton(w, "Image10", QStyle::SP_DirHomeIcon, QStringLiteral("管理页面"));
    Image11 = pictureButton(w, "Image11", QStyle::SP_DialogApplyButton, QStringLiteral("考勤打卡"));
    Image12 = pictureButton(w, "Image12", QStyle::SP_DirLinkIcon, QStringLiteral("公司主页"));
    Image13 = pictureButton(w, "Image13", QStyle::SP_FileLinkIcon, QStringLiteral("公司网站"));
    auto* g = new QGridLayout(w);
    g->addWidget(Image10, 0, 0);
    g->addWidget(Image11, 0, 1);
    g->addWidget(Image12, 1, 0);
    g->addWidget(Image13, 1, 1);
    g->setRowStretch(2, 1);
    g->setColumnStretch(2, 1);
    ui::on(Image10, &QPushButton::clicked, this, &CompanyPages::Image10_Click);
    ui::on(Image11, &QPushButton::clicked, this, [this] { companyPage(QStringLiteral("messenger/clock_in_page")); });
    ui::on(Image12, &QPushButton::clicked, this, [this] { companyPage(QStringLiteral("messenger/company_home")); });
    ui::on(Image13, &QPushButton::clicked, this, [this] { companyPage(QStringLiteral("messenger/company_page2")); });
}

// Builds the page's address from the keywords site, a configured page name and the account set,
// user and project. opened stays false for a role other than BOSS, which leads to the same message
// as a browser that did not start.
void CompanyPages::Image10_Click() {
    const core::Session& s = core::session();
    bool opened = false;
    if (s.UserRole == QStringLiteral("BOSS")) {
        const auto base = browser::siteBase(core::keywordsSite());
        if (!base) return;
        const QString address = *base + QStringLiteral("/boss/") +
                                core::setting(u"messenger/boss_page") +
                                QStringLiteral("?corvaneuser=") + core::queryValue(s.CurrentAccountSet) +
                                QStringLiteral("&UserId=") + core::queryValue(s.CurrentUserId) +
                                QStringLiteral("&xiangmu=") + core::queryValue(s.CurrentProject);
        // a refused address is told as such, not as a failed browser
        if (!browser::checkExternal(address, core::keywordsSite())) return;
        opened = browser::openExternalOwnWords(address, core::keywordsSite());
    }
    if (!opened) msg::error(QStringLiteral("调用浏览器错误！"), QStringLiteral("错误："));
}

// The one setting key supplies both the page's address and the site it is checked against, so the
// two always belong together. The user goes out as "shjianame" here, but as "UserId" on the BOSS
// page.
void CompanyPages::companyPage(const QString& settingKey) {
    const core::Session& s = core::session();
    browser::openExternal(core::setting(settingKey) + QStringLiteral("?corvaneuser=") +
                          core::queryValue(s.CurrentAccountSet) + QStringLiteral("&shjianame=") +
                          core::queryValue(s.CurrentUserId) + QStringLiteral("&xiangmu=") +
                          core::queryValue(s.CurrentProject),
                          core::settingSite(settingKey));
}

// ---- friends ----

FriendList::FriendList() {
    TreeView1 = ui::treeView(this, "TreeView1");
    (new QVBoxLayout(this))->addWidget(TreeView1);
    ui::onDoubleClick(TreeView1, this, &FriendList::TreeView1_DblClick);
}

// Lists the rows that link the current user, in pid_userid, to a friend, in userid. The link row's
// id_key goes into the node key, and the name is trimmed for display.
void FriendList::tree1() {
    TreeView1->clear();
    QTreeWidgetItem* root = ui::addNode(TreeView1, nullptr, QStringLiteral("bktree_boot"), QStringLiteral("我的好友管理"));
    const ado::Rows rows = core::session().ServerConn2.Select(
        QStringLiteral("select id_key, userid from buser where pid_userid=? and usertype=?"),
        {core::session().CurrentUserId, QStringLiteral("我的好友")});
    for (const QVariantList& r : rows.rows)
        ui::addNode(TreeView1, root, QStringLiteral("bktree_treepid_K_") + r.value(0).toString(), r.value(1).toString().trimmed());
    root->setExpanded(true);
}

// Opens a chat with the friend behind the node. The name is read again by id_key and not taken
// from the node, whose text was trimmed and may be out of date.
void FriendList::TreeView1_DblClick() {
    QTreeWidgetItem* node = TreeView1->currentItem();
    const QString key = ui::nodeKey(node);
    if (!key.contains(QStringLiteral("treepid_")) || node->childCount() > 0) return;
    const QString linkKey = key.mid(QStringLiteral("bktree_treepid_K_").size());
    const ado::Rows rows = core::session().ServerConn2.Select(
        QStringLiteral("select top 1 userid from buser where id_key=?"), {linkKey});
    if (rows.rows.empty()) return;   // the link row is gone: nothing to open
    const QString partner = rows.rows.front().value(0).toString();
    // Slot 0 means that no dialog place is free, so the user is told and no message is routed;
    // otherwise the slot's text form picks the dialog for this partner.
    const int slot = slotFor(partner);
    if (slot == 0) {
        msg::info(tooManyDialogsText());
        return;
    }
    RouteChatMessage(SlotTable::slotText(slot), partner, QStringLiteral("0"), QStringLiteral("0"), 1);
}

} // namespace messenger

/*
 * Plays uploaded songs from a cloud table and files from a local list, with an upload page on a
 * tab of its own. Three texts, PlayState, FirstPlay and ListFirstRun, steer the window: buttons
 * set them, and the list callback and the poll read them. While playing, moving the song list is
 * what loads a song, so the poll advances tab 0 simply by moving the row. Form_Load must set the
 * connection string and these states before it fills the list.
 */
#include "media/cloud_music.h"

#include "core/cloud.h"
#include "core/session.h"
#include "core/sql_bound.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "core/ui/msgbox.h"
#include "media/media_common.h"
#include "media/music_pages.h"
#include "platform/ado/datagrid.h"
#include "platform/browser/browser.h"
#include "platform/browser/address.h"
#include "platform/media/player.h"
#include "platform/media/poller.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace media {

namespace {
// The state fields hold these texts and are compared with them directly, so a new state needs its
// own distinct text.
const QString kPlay = QStringLiteral("播放");
const QString kPause = QStringLiteral("暂停");
const QString kFirst = QStringLiteral("首次");
const QString kNotFirst = QStringLiteral("no首次");
const QString kStart = QStringLiteral("开始");
// Selects all the columns the row steps read; the search statement selects fewer, and column()
// covers the difference.
const QString kAllSongs = QStringLiteral("select id, id_key, title, pics, userid, addtime from cloud_tavorinq_com "
                                         "where ptype='yccloudiis_mp3_tavorinq_com' order by addtime desc, id desc");
} // namespace

std::optional<QString> mp3UploadPage(const browser::Site& uploadServer) {
    return browser::sitePageIfSet(uploadServer,
                                  QStringLiteral("/cloud_tavorinq_com/savepth_ptye_pid_flashptype.asp?pid=tavorinq_com|yccloudiis_mp3_tavorinq_com|6818"));
}

mp3::mp3() {
    setWindowTitle(QStringLiteral("我的音乐"));
    setMdiChild(true);
    Toolbar1 = musicToolbar(this, &Toolbar1_Button2);
    Image4 = ui::button(Toolbar1, "Image4");
    Image4->setIcon(style()->standardIcon(QStyle::SP_DialogDiscardButton));
    Image4->setFixedSize(30, 26);
    Image4->setEnabled(false);   // the list holds cloud files, never a favourite song row
    Toolbar1->addWidget(Image4);

    Frame1 = songFrame(this, &SSTab1);
    auto* tab0 = new QWidget;
    Adodc1 = ui::make<ado::DataControl>(this, "Adodc1");
    DataGrid1 = ui::make<ado::DataGrid>(tab0, "DataGrid1");
    DataGrid1->horizontalHeader()->setStretchLastSection(true);
    Adodc1Caption = ui::label(tab0, "Adodc1Caption");
    Adodc1Caption->setFrameShape(QFrame::StyledPanel);
    Text1 = ui::lineEdit(tab0, "Text1");
    Command11 = ui::button(tab0, "Command11", QStringLiteral("search!"));
    auto* t0 = new QGridLayout(tab0);
    t0->addWidget(DataGrid1, 0, 0, 1, 2);
    t0->addWidget(Adodc1Caption, 1, 0, 1, 2);
    t0->addWidget(Text1, 2, 0);
    t0->addWidget(Command11, 2, 1);
    t0->setRowStretch(0, 1);
    // The order of the tabs matters: Command7_Click and Timer1_Timer recognise the song list by
    // index 0, and the poll expects the local list at index 2. A tab inserted before them would
    // shift both.
    SSTab1->addTab(tab0, QStringLiteral("所有歌曲"));
    auto* tab1 = new QWidget;
    WebBrowser1 = ui::make<browser::WebView>(tab1, "WebBrowser1");
    auto* t1 = new QVBoxLayout(tab1);
    t1->addWidget(WebBrowser1);
    SSTab1->addTab(tab1, QStringLiteral("上传MP3"));
    local = addLocalTab(this, SSTab1);

    // Must come before the poller and the button connections below, which use the player, Command7
    // and Command8 from the panel.
    buildPlayPanel(this, Toolbar1, Frame1, true);

    list1 = new GridList(Adodc1, DataGrid1, this);
    list1->setColumns({{QStringLiteral("title"), QStringLiteral("名称")}});
    // Called by the list rather than connected through ui::on, so the guard is applied here.
    list1->moved = [this] { ui::guarded([this] { Adodc1_MoveComplete(); }); };
    Timer1 = windowPoller(WindowsMediaPlayer1, this, [this] { Timer1_Timer(); });
    // a row the user picks is a choice: the poll goes on again
    ui::on(DataGrid1, &QAbstractItemView::clicked, this, [this] { Timer1->resume(); });

    // The local list decides which file is next, and playLocal sets the window's play states
    // before starting it.
    local->play = [this](const QString& name, const QString& path) { playLocal(name, path); };

    ui::on(Command7, &QPushButton::clicked, this, &mp3::Command7_Click);
    ui::on(Command8, &QPushButton::clicked, this, &mp3::Command8_Click);
    ui::on(Command11, &QPushButton::clicked, this, &mp3::Command11_Click);
    ui::on(Text1, &QLineEdit::returnPressed, this, &mp3::Command11_Click);
    ui::on(Toolbar1_Button2, &QAction::triggered, this, [] { ui::form<musicclassadd>().ShowModal(); });
}

void mp3::Form_Load() {
    core::Session& s = core::session();
    // the installation's cloud database, whatever server address the session holds
    ListConnStr = core::privateCloudConnStr();
    writeStatus();
    // the upload tab loads by itself: blank while the upload server is not set
    WebBrowser1->Navigate(mp3UploadPage(uploadServerSite()));
    ListFirstRun = kStart;
    FirstPlay = kFirst;
    // Set before the list is filled: Adodc1_MoveComplete loads the row's song when it finds 播放
    // here, and opening the window should not load one.
    PlayState = kPause;
    showAllSongs();
    resetCategoryLists();
    WindowsMediaPlayer1->pause();
    setWindowTitle(QStringLiteral("ip:") + s.UploadServer);
    Timer1->start();
}

void mp3::showAllSongs() { list1->setQuery(ListConnStr, kAllSongs); }

namespace {
// A column of the current row, or nothing when the list's statement lacks it or
// the value is NULL: the step that needs it is left out.
std::optional<QString> column(GridList* l, const char* name) {
    const QString field = QString::fromLatin1(name);
    // Asked first because a search result has no id, id_key or userid. An empty text that is not
    // NULL still counts as a value.
    if (!l->hasField(field)) return std::nullopt;
    const QVariant v = l->current(field);
    if (v.isNull() || !v.isValid()) return std::nullopt;
    return v.toString();
}
} // namespace

void mp3::loadCurrentSong() {
    if (!list1->hasField(QStringLiteral("pics"))) return;
    const QVariant pics = list1->current(QStringLiteral("pics"));
    if (pics.isNull()) return;
    // With a missing or NULL pics, or one that gives no address, the player keeps the address it
    // had.
    if (const auto address = uploadedFileAddress(pics.toString())) WindowsMediaPlayer1->setUrl(*address);
}

// The song name, key, uploader and time of the current row.
void mp3::showRowDetails() {
    // Each label stands alone: on a search result the title and time change, while the uploader
    // and key keep their earlier text.
    if (const auto title = column(list1, "title")) Label4->setText(*title);
    if (const auto id = column(list1, "id")) id_key->setText(*id);
    if (const auto user = column(list1, "userid")) Label6->setText(QStringLiteral("上传作者：") + *user);
    if (const auto added = column(list1, "addtime")) Label7->setText(QStringLiteral("上传时间：") + *added);
}

void mp3::Adodc1_MoveComplete() {
    // Past the last row there is nothing to show, so the captions of the last song stay until the
    // list is moved back or refilled.
    if (!list1->hasRow()) return;
    if (const auto title = column(list1, "title")) Adodc1Caption->setText(*title);
    if (const auto key = column(list1, "id_key")) id_key->setText(*key);
    // This is the step by which moveNext and moveFirst in the poll change songs; while paused,
    // moving through the list loads nothing.
    if (PlayState == kPlay) loadCurrentSong();
    showRowDetails();
}

void mp3::Command7_Click() {
    if (SSTab1->currentIndex() == 0 && list1->hasRow()) {
        // Form_Load leaves the window paused, so filling the list has loaded no song; the first
        // press does it for the current row.
        if (FirstPlay == kFirst) {
            loadCurrentSong();
            showRowDetails();
        }
        const auto title = column(list1, "title");
        if (title && Label4->text() == *title) WindowsMediaPlayer1->play();
        else loadCurrentSong();
    }
    FirstPlay = kNotFirst;
    PlayState = kPlay;
    WindowsMediaPlayer1->play();
    Timer1->resume();
}

void mp3::Command8_Click() {
    WindowsMediaPlayer1->pause();
    // Stops the poll at its first test and keeps row moves from loading songs, until Command7 or a
    // local file sets 播放 again.
    PlayState = kPause;
}

void mp3::Command11_Click() {
    const QString text = trimBlanks(Text1->text());
    // Input of blanks alone is told to the user and leaves the current list in place.
    if (text.isEmpty()) {
        msg::info(QStringLiteral("no data!"));
        return;
    }
    // title and pics have to stay in this select: the first gives the caption, and without the
    // second loadCurrentSong returns early and no result would play.
    list1->setQuery(ListConnStr, QStringLiteral("select title, pics, addtime from cloud_tavorinq_com where title like ") +
                                     sql::contains(text) + QStringLiteral(" order by addtime desc, id desc"));
}

void mp3::playLocal(const QString& name, const QString& path) {
    // A local file counts as the first play, so a later press of Command7 skips the first-time
    // loading of the song row.
    FirstPlay = kNotFirst;
    PlayState = kPlay;
    startLocal(name, path);
    Timer1->resume();
}

// The shown tab decides which list moves on: the song list on tab 0, the local
// play list on tab 2, none on the upload page.
void mp3::Timer1_Timer() {
    if (PlayState != kPlay || list1->count() <= 0) return;
    // With three songs, the tick that sees song 3 end moves past the last row; the next tick
    // arrives here and goes back to a first row, whose move loads its song. The refill happens
    // once per Form_Load, later ends just rewind, so a search made after that repeats by itself.
    if (list1->pastEnd()) {
        if (ListFirstRun == kStart) {
            // the first end drops a search: the whole list again, from its newest song
            showAllSongs();
            ListFirstRun = QStringLiteral("no开始");
        } else {
            list1->moveFirst();
        }
    }
    // The refilled list can be empty, which leaves no row to go on from.
    if (!list1->hasRow()) return;
    // read once: restarting a song must not also count as its end
    const bool over = Timer1->finished();
    const int tab = SSTab1->currentIndex();
    // A checked xh restarts playback on the tick and returns ahead of both moves, so neither list
    // advances.
    if (xh->isChecked()) {
        WindowsMediaPlayer1->play();
        return;
    }
    if (tab == 0 && over) list1->moveNext();
    if (tab == 2 && over && local->count() > 0) local->next();
}

UI_REGISTER_FORM(mp3);

} // namespace media

/*
 * Runs the launcher's music window, where one grid serves both songs and videos and one player
 * plays the current row. Each list button builds a condition and hands it to showSongs or
 * showVideos, which set the window title, the grid's columns and the query. The title is also the
 * state: videoMode reads it back, and Command1_Click and Command4_Click branch on it. Form_Load
 * has to store the name filter in the session before a video count or list is built, since
 * videoNameCondition takes it from there. Timer1 plays further rows through the same
 * Command1_Click as the play button.
 */
#include "media/launcher_music.h"

#include "core/helpers.h"
#include "core/page_urls.h"
#include "core/session.h"
#include "core/settings.h"
#include "core/sql_bound.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "core/ui/msgbox.h"
#include "media/media_common.h"
#include "platform/ado/datagrid.h"
#include "platform/browser/address.h"
#include "platform/media/player.h"
#include "platform/media/poller.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace media {

namespace {
// Both a caption and the mode flag: videoMode compares the window title with this exact text, so a
// title set differently while videos are listed would make the window treat them as songs.
const QString kVideoMode = QStringLiteral("更在播放MP4...");
const QString kMusicMode = QStringLiteral("更在播放MP3...");
// Stored in do1 and title9 as well as searched for there, so changing the text would lose the
// marks already in the database.
const QString kRecommended = QStringLiteral("加入收藏夹");
// Ends inside the where clause, so a condition added to it must begin with " and", and an empty
// one leaves all songs.
const QString kSongColumns = QStringLiteral("select id, id_key, musicname, musicurl, addtime, lb, do1 from usermusic where t='music'");
} // namespace

// Builds the controls and connects them but reads no data; the lists, the counts and the start of
// the poll wait for Form_Load.
music90127384650::music90127384650() {
    WindowsMediaPlayer1 = ui::make<Player>(this, "WindowsMediaPlayer1");
    WindowsMediaPlayer1->setMinimumSize(420, 300);
    Adodc1 = ui::make<ado::DataControl>(this, "Adodc1");
    DataGrid1 = ui::make<ado::DataGrid>(this, "DataGrid1");
    DataGrid1->setMinimumWidth(300);
    DataGrid1->horizontalHeader()->setStretchLastSection(false);
    Adodc1Caption = ui::label(this, "Adodc1Caption");
    Adodc1Caption->setFrameShape(QFrame::StyledPanel);
    Command1 = ui::button(this, "Command1", QStringLiteral("播放"));
    Command1->setMinimumSize(80, 60);
    Label1 = ui::label(this, "Label1");
    Label1->setMinimumWidth(200);
    Check1 = ui::check(this, "Check1", QStringLiteral("单曲循环"));
    Command5 = ui::button(this, "Command5", QStringLiteral("MP4"));
    Command2 = ui::button(this, "Command2", QStringLiteral("系统推荐"));
    Command3 = ui::button(this, "Command3", QStringLiteral("全部"));
    Command4 = ui::button(this, "Command4", QStringLiteral("加入收藏"));
    Frame1 = ui::make<QGroupBox>(this, "Frame1", QStringLiteral("精选"));
    auto* fl = new QVBoxLayout(Frame1);
    fl->setSpacing(2);
    // Makes 17 buttons, 0 to 16, while Form_Load takes at most 16 folders, so button 16 stays a
    // disabled placeholder.
    for (int i = 0; i <= 16; ++i) {
        auto* b = ui::button(Frame1, QStringLiteral("Command7_%1").arg(i), QStringLiteral("敬请期待"));
        b->setMinimumHeight(24);
        Command7 << b;
        fl->addWidget(b);
        // The index is captured by value, because the loop variable is gone by the time a button
        // is clicked.
        ui::on(b, &QPushButton::clicked, this, [this, i] { Command7_Click(i); });
    }
    fl->addStretch(1);

    auto* gridCol = new QGridLayout;
    gridCol->addWidget(DataGrid1, 0, 0, 1, 2);
    gridCol->addWidget(Adodc1Caption, 1, 0);
    gridCol->addWidget(Command1, 1, 1);
    auto* top = new QHBoxLayout;
    top->addWidget(WindowsMediaPlayer1, 3);
    top->addLayout(gridCol, 2);
    top->addWidget(Frame1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(Label1, 1);
    bottom->addWidget(Check1);
    bottom->addWidget(Command5);
    bottom->addWidget(Command2);
    bottom->addWidget(Command3);
    bottom->addWidget(Command4);
    auto* v = new QVBoxLayout(this);
    v->addLayout(top, 1);
    v->addLayout(bottom);
    resize(1100, 620);

    list = new GridList(Adodc1, DataGrid1, this);
    // The handler reads list, Check1 and Timer1 through this when a tick comes, so Timer1 can be
    // named in its own handler. The list must exist before the first tick, so it is created above.
    Timer1 = windowPoller(WindowsMediaPlayer1, this,
                          [this] { Timer1->advance(*list, Check1->isChecked(), [this] { Command1_Click(); }); });
    ui::on(DataGrid1, &QAbstractItemView::clicked, this, [this] { Timer1->resume(); });

    // A press of the button resumes the poll before playing; the poll's own calls go straight to
    // Command1_Click and skip the resume.
    ui::on(Command1, &QPushButton::clicked, this, [this] {
        Timer1->resume();
        Command1_Click();
    });
    ui::on(Command2, &QPushButton::clicked, this, &music90127384650::Command2_Click);
    ui::on(Command3, &QPushButton::clicked, this, &music90127384650::Command3_Click);
    ui::on(Command4, &QPushButton::clicked, this, &music90127384650::Command4_Click);
    ui::on(Command5, &QPushButton::clicked, this, &music90127384650::Command5_Click);
}

QString music90127384650::host() const { return core::session().LauncherServerIp; }
// Key of the site's own entry: with the site name "abc" it is "veidos_abc". recommendedMark
// compares it with id_key.
QString music90127384650::veidosKey() const {
    return QStringLiteral("veidos_") + core::setting(u"media/site_name");
}
// Form_Load puts the site name and address in the title, so a freshly opened window counts as song
// mode, which fits the song list it loads.
bool music90127384650::videoMode() const { return windowTitle() == kVideoMode; }

// Fills the window in a fixed order: the session's filter, the song list, the folder buttons, the
// counts, and the poll last, when there are rows to go through.
void music90127384650::Form_Load() {
    core::Session& s = core::session();
    setWindowTitle(core::setting(u"media/site_name") + QStringLiteral(" 公网：") + s.LauncherServerIp);
    // Must come before updateCounts, whose video count uses the filter. A ClassName without "|"
    // yields an empty filter, which leaves just the built-in name patterns.
    s.MediaNameFilter = nameFilterFromClass(
        s.ServerConn.Scalar(QStringLiteral("select ClassName from Class where Classid=1002")).toString());
    Adodc1Caption->setText(QStringLiteral("music...."));
    list->setColumns({{QStringLiteral("musicname"), QStringLiteral("名称")}, {QStringLiteral("addtime"), QStringLiteral("时间")}});
    list->setQuery(s.ServerConnStr, kSongColumns + QStringLiteral(" order by addtime desc, id desc"));
    // The column is looked up in the opened recordset, so this has to follow setQuery.
    DataGrid1->setColumnWidth(Adodc1->recordset().fieldIndex(QStringLiteral("addtime")), 107);

    ado::Recordset folders(QStringLiteral("select top 16  * from Performance where title15 ='开放目录'"), s.MainConn);
    // Cleared first so that a repeated load does not append keys behind the old ones and shift
    // them against the buttons.
    folderKeys.clear();
    int n = 0;
    // Position n ties Command7[n] to folderKeys[n]; Command7_Click relies on both being filled in
    // step.
    for (; !folders.eof() && n < 16; folders.MoveNext(), ++n) {
        folderKeys << folders[QStringLiteral("id")].toInt();
        Command7[n]->setText(folders.text(QStringLiteral("title")));
        Command7[n]->setEnabled(true);
    }
    // The buttons left over go back to the placeholder: with 5 folders, 5 to 16 are disabled.
    for (int i = n; i <= 16; ++i) {
        Command7[i]->setText(QStringLiteral("敬请期待"));
        Command7[i]->setEnabled(false);
    }
    updateCounts();
    Timer1->start();
}

// Counts over MainConn, whereas the lists are read through ServerConnStr, so a number on a button
// can differ from the rows shown while the two databases differ.
void music90127384650::updateCounts() {
    core::Session& s = core::session();
    const int videos = ado::scalar(s.MainConn, QStringLiteral("select count(*) from Performance where ") +
                                                   videoNameCondition(s.MediaNameFilter) + recommendedMark())
                           .toInt();
    Command5->setText(QStringLiteral("MP4（") + QString::number(videos) + QStringLiteral("个）"));
    const int recommended =
        s.MainConn.Scalar(QStringLiteral("select count(*) from usermusic where t='music' and do1=?"), {kRecommended}).toInt();
    Command2->setText(QStringLiteral("系统推荐（") + QString::number(recommended) + QStringLiteral("个）"));
    const int songs = s.MainConn.Scalar(QStringLiteral("select count(*) from usermusic where t='music'")).toInt();
    Command3->setText(QStringLiteral("全部（") + QString::number(songs) + QStringLiteral("个）"));
}

// Sets the title first, which switches the window to song mode, then replaces columns and query
// together because videos use other field names. The id in the order keeps songs with equal
// addtime in a steady order.
void music90127384650::showSongs(const ado::Bound& condition) {
    setWindowTitle(kMusicMode);
    list->setColumns({{QStringLiteral("musicname"), QStringLiteral("名称")}, {QStringLiteral("addtime"), QStringLiteral("时间")}});
    list->setQuery(core::session().ServerConnStr, kSongColumns + condition + QStringLiteral(" order by addtime desc, id desc"));
}

// Counterpart of showSongs for Performance. The name condition comes in its own parentheses, so
// the added condition, which must begin with " and" or be empty, narrows all of its alternatives.
void music90127384650::showVideos(const ado::Bound& condition) {
    setWindowTitle(kVideoMode);
    list->setColumns({{QStringLiteral("pname"), QStringLiteral("名称")}, {QStringLiteral("addtime"), QStringLiteral("时间")}});
    list->setQuery(core::session().ServerConnStr,
                   QStringLiteral("select id, id_key, pid, pname, pics, State, addtime, title9 from Performance where ") +
                       videoNameCondition(core::session().MediaNameFilter) + condition +
                       QStringLiteral(" order by addtime desc, id desc"));
}

void music90127384650::Command2_Click() { showSongs(QStringLiteral(" and do1=") + sql::value(kRecommended)); }
void music90127384650::Command3_Click() { showSongs(ado::Bound()); }

// the videos marked recommended or of the site's own entry
ado::Bound music90127384650::recommendedMark() const {
    // The parentheses keep the two alternatives together; without them the "or" would let rows of
    // the site's own entry past the name condition.
    return QStringLiteral(" and (title9=") + sql::value(kRecommended) + QStringLiteral(" or id_key=") + sql::value(veidosKey()) +
           QLatin1Char(')');
}

void music90127384650::Command5_Click() { showVideos(recommendedMark()); }

void music90127384650::Command7_Click(int index) {
    // folderKeys holds just the folders found, so this bound also stops the placeholder buttons
    // and a call made before Form_Load.
    if (index < 0 || index >= folderKeys.size()) return;
    showVideos(QStringLiteral(" and pid=") + sql::value(folderKeys[index]));
    // Clears the colour from all the buttons first, so that one folder at most is marked.
    for (QPushButton* b : Command7) b->setStyleSheet(QString());
    Command7[index]->setStyleSheet(QStringLiteral("background-color: rgb(0, 255, 0);"));
}

// The recommended mark is for songs: in video mode, or with no current row, it
// does nothing. The row is found in the cloud copy by its id_key.
void music90127384650::Command4_Click() {
    if (videoMode() || !list->hasRow()) return;
    const QString key = list->current(QStringLiteral("id_key")).toString();
    // With an empty key the update would reach songs whose id_key is empty instead of the chosen
    // one.
    if (key.isEmpty()) return;
    core::Session& s = core::session();
    // Changes the cloud row without reloading the grid, so the displayed list and its current row
    // stay as they are.
    s.MainConn.Execute(QStringLiteral("update usermusic set do1=?, updatetime=? where id_key=? and t='music'"),
                       {kRecommended, core::nowStamp(), key});
    // Counted again after the update rather than raised by one: marking a song that already has
    // the mark leaves the number unchanged.
    const int recommended =
        s.MainConn.Scalar(QStringLiteral("select count(*) from usermusic where t='music' and do1=?"), {kRecommended}).toInt();
    Command2->setText(QStringLiteral("系统推荐（") + QString::number(recommended) + QStringLiteral("个）"));
    msg::info(list->current(QStringLiteral("musicname")).toString() + QStringLiteral("  加入收藏夹 ok!"));
}

// Plays the current row, for the button and for the poll alike; an empty list does nothing. The
// mode decides which fields are read, since the song and video queries return different ones.
void music90127384650::Command1_Click() {
    if (!list->hasRow()) return;
    if (videoMode()) {
        const QVariant name = list->current(QStringLiteral("pname"));
        Adodc1Caption->setText(name.toString());
        // Without a usable base address the player keeps its present address, while the caption
        // and label still change to the new row.
        if (const auto base = browser::siteBase(core::launcherServerSite(), 801))
            WindowsMediaPlayer1->setUrl(*base + QStringLiteral("/admin/v/2/") + list->current(QStringLiteral("pics")).toString());
        Label1->setText(QStringLiteral("播放中：") + name.toString() + QStringLiteral("   上传时间：") +
                        list->current(QStringLiteral("addtime")).toString() + QStringLiteral("   大小：") +
                        list->current(QStringLiteral("State")).toString());
        return;
    }
    const QString name = list->current(QStringLiteral("musicname")).toString();
    Adodc1Caption->setText(name);
    const QVariant url = list->current(QStringLiteral("musicurl"));
    const QString added = list->current(QStringLiteral("addtime")).toString();
    // A full web address is played as stored. A null one also comes here, and the label then shows
    // blanks and the time added.
    if (url.isNull() || browser::mentionsHttp(url.toString())) {
        // no address: the player keeps what it holds
        if (!url.isNull()) WindowsMediaPlayer1->setUrl(url.toString());
        Label1->setText(url.toString() + QStringLiteral("    ") + added);
    } else {
        // Other values are taken as paths below the site's music folder: "x/y.mp3" is appended
        // after the folder's slash.
        if (const auto base = browser::siteBase(core::launcherServerSite(), 801))
            WindowsMediaPlayer1->setUrl(*base + QStringLiteral("/music_tavroinq_com/") + url.toString());
        Label1->setText(QStringLiteral("播放中：") + name + QStringLiteral("  上传时间：") + added + QStringLiteral("  大小：") +
                        list->current(QStringLiteral("lb")).toString());
    }
}

UI_REGISTER_FORM(music90127384650);

} // namespace media

/*
 * Shows two different queries in one grid and reacts to the current row by the fields it has: a
 * row with pid is a folder and a row with pics is a playable file. Form_Load lists the folders and
 * Command11_Click replaces them with search hits. Each move of the list runs Adodc1_MoveComplete,
 * which records the folder in the session's MediaNodeKey and loads its upload page. Command7_Click
 * plays the current file, with FirstPlayFlag and the title in Label4 deciding whether a new
 * address must be set first.
 */
#include "media/sctvf.h"

#include "core/cloud.h"
#include "core/session.h"
#include "core/sql_bound.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "core/ui/msgbox.h"
#include "media/media_common.h"
#include "media/music.h"
#include "media/music_pages.h"
#include "media/upload.h"
#include "platform/ado/datagrid.h"
#include "platform/browser/browser.h"
#include "platform/media/player.h"
#include "platform/media/poller.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace media {

sctvf::sctvf() {
    setWindowTitle(QStringLiteral("我的音乐"));
    setMdiChild(true);
    Toolbar1 = musicToolbar(this, &Toolbar1_Button2);
    Command1 = ui::button(Toolbar1, "Command1", QStringLiteral("视频上传"));
    Command1->setToolTip(QStringLiteral("上传到所选目录"));
    Command2 = ui::button(Toolbar1, "Command2", QStringLiteral("上传歌曲"));
    Command2->setToolTip(QStringLiteral("上传歌曲"));
    Image4 = ui::button(Toolbar1, "Image4");
    Image4->setIcon(style()->standardIcon(QStyle::SP_DialogDiscardButton));
    Image4->setFixedSize(30, 26);
    Image4->setEnabled(false);   // no list here names a song row
    Toolbar1->addWidget(Command1);
    Toolbar1->addWidget(Command2);
    Toolbar1->addWidget(Image4);

    Frame1 = songFrame(this, &SSTab1);
    auto* tab0 = new QWidget;
    Adodc1 = ui::make<ado::DataControl>(this, "Adodc1");
    DataGrid1 = ui::make<ado::DataGrid>(tab0, "DataGrid1");
    DataGrid1->horizontalHeader()->setStretchLastSection(true);
    WebBrowser1 = ui::make<browser::WebView>(tab0, "WebBrowser1");
    Text1 = ui::lineEdit(tab0, "Text1");
    Command11 = ui::button(tab0, "Command11", QStringLiteral("search!"));
    Image2 = ui::button(tab0, "Image2");
    Image2->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    Image2->setFixedSize(30, 26);
    Image2->setEnabled(false);
    auto* t0 = new QGridLayout(tab0);
    t0->addWidget(DataGrid1, 0, 0, 1, 3);
    t0->addWidget(WebBrowser1, 0, 3, 2, 1);
    t0->addWidget(Text1, 1, 0);
    t0->addWidget(Command11, 1, 1);
    t0->addWidget(Image2, 1, 2);
    t0->setColumnStretch(0, 1);
    t0->setColumnStretch(3, 2);
    // The tab order matters: Command7_Click takes index 0 to be the tab with the database list.
    SSTab1->addTab(tab0, QStringLiteral("所有歌曲"));
    SSTab1->addTab(new QWidget, QStringLiteral("上传MP3"));
    local = addLocalTab(this, SSTab1);

    // Needs the finished toolbar and list frame, and creates Command7, Command8 and
    // WindowsMediaPlayer1, so it has to come before the signal connections below.
    buildPlayPanel(this, Toolbar1, Frame1, false);

    list1 = new GridList(Adodc1, DataGrid1, this);
    list1->setColumns({{QStringLiteral("title"), QStringLiteral("名称")}});
    // Set in the constructor, so the handler is in place before Form_Load runs the first query.
    list1->moved = [this] { ui::guarded([this] { Adodc1_MoveComplete(); }); };
    // A local song also ends the first-play state. Otherwise the next press of Command7 on the
    // first tab would take the first-play branch and replace the local song's name in Label4.
    local->play = [this](const QString& name, const QString& path) {
        FirstPlayFlag = QStringLiteral("no首次");
        startLocal(name, path);
    };

    ui::on(Command1, &QPushButton::clicked, this, &sctvf::Command1_Click);
    ui::on(Command2, &QPushButton::clicked, this, &sctvf::Command2_Click);
    ui::on(Command7, &QPushButton::clicked, this, &sctvf::Command7_Click);
    ui::on(Command8, &QPushButton::clicked, this, [this] { WindowsMediaPlayer1->pause(); });
    ui::on(Command11, &QPushButton::clicked, this, &sctvf::Command11_Click);
    ui::on(Text1, &QLineEdit::returnPressed, this, &sctvf::Command11_Click);
    ui::on(Toolbar1_Button2, &QAction::triggered, this, [] { ui::form<musicclassadd>().ShowModal(); });
}

void sctvf::Form_Load() {
    core::Session& s = core::session();
    writeStatus();
    FirstPlayFlag = QStringLiteral("首次");
    // the upload window of the chosen folder belongs to the video windows
    Command1->setEnabled(ui::windowBuilt(QStringLiteral("sc")));
    // These rows have pid but neither pics nor addtime, which is how the handlers recognise a
    // folder row.
    list1->setQuery(core::privateCloudConnStr(),
                    QStringLiteral("select pid, title from Performance where title15='tvzhongk开放目录' and pid>0"));
    resetCategoryLists();
    WindowsMediaPlayer1->pause();
    setWindowTitle(QStringLiteral("ip:") + s.UploadServer);
}

// The TV server's address: the title of the first tvip row, read at each use.
QString sctvf::tvAddress() const {
    return core::session().MainConn.Scalar(QStringLiteral("select top 1 title from Performance where ptype='tvip' order by id")).toString();
}

void sctvf::Adodc1_MoveComplete() {
    if (!list1->hasRow()) return;
    core::Session& s = core::session();
    // Search hits are selected without pid. For them MediaNodeKey keeps the last folder chosen, so
    // an upload still goes to that folder while the user browses hits.
    const bool folderRow = list1->hasField(QStringLiteral("pid"));
    const QString pid = folderRow ? list1->current(QStringLiteral("pid")).toString() : QString();
    if (folderRow) s.MediaNodeKey = pid;
    // The button shows the folder key it will upload to, for example "12", and its plain caption
    // only while no folder has been chosen.
    Command1->setText(s.MediaNodeKey.isEmpty() ? QStringLiteral("视频上传") : s.MediaNodeKey);
    const QString tv = tvAddress();
    // The raw title is shown here, while the page below uses the value filtered by tvSite. With
    // the title "ip" the button reads "ip", but the site value is empty and no page is loaded.
    if (!tv.isEmpty()) Command2->setText(tv);
    // the page follows every folder row the list moves to: while the TV server's
    // address is not set it stays blank without a word, a refused one is told
    const browser::Site site = tvSite(tv);
    if (folderRow && !site.value.trimmed().isEmpty()) WebBrowser1->Navigate(uploadPageAddress(site, pid));
}

// The result is empty when no address can be formed; Command7_Click then leaves the player's
// source as it is.
std::optional<QString> sctvf::fileAddress(const QVariant& pics) const { return uploadedFileAddress(pics.toString()); }

void sctvf::Command11_Click() {
    // A blank search stops before the query, so the list keeps its present rows.
    const QString text = trimBlanks(Text1->text());
    if (text.isEmpty()) {
        msg::info(QStringLiteral("no data!"));
        return;
    }
    // Replaces the folder rows in the same grid. Within this class only Form_Load runs the folder
    // query again.
    list1->setQuery(core::privateCloudConnStr(),
                    QStringLiteral("select title, pics, addtime from cloud_tavorinq_com where title like ") +
                        sql::contains(text) + QStringLiteral(" order by addtime desc"));
}

// Plays or resumes. On another tab, or with no current row, the list is not consulted and the
// player simply continues with the source it already has.
void sctvf::Command7_Click() {
    if (SSTab1->currentIndex() == 0 && list1->hasRow()) {
        const bool file = list1->hasField(QStringLiteral("pics"));
        const QVariant title = list1->current(QStringLiteral("title"));
        // First play after loading: the address is set and the title goes into Label4, so the
        // comparison below matches and playback starts without setting the address a second time.
        // A folder row has no pics, so it changes the label only.
        if (FirstPlayFlag == QStringLiteral("首次")) {
            if (file && !list1->current(QStringLiteral("pics")).isNull()) {
                if (const auto address = fileAddress(list1->current(QStringLiteral("pics")))) WindowsMediaPlayer1->setUrl(*address);
            }
            Label4->setText(title.toString());
            if (file) Label7->setText(QStringLiteral("上传时间：") + list1->current(QStringLiteral("addtime")).toString());
        }
        // A row whose title equals Label4 counts as the song already loaded, so pressing play
        // after a pause resumes it. With "A" in the label and row "B" current, B's address is set
        // instead and the last line starts it.
        if (Label4->text() == title.toString()) WindowsMediaPlayer1->play();
        else if (file && !list1->current(QStringLiteral("pics")).isNull()) {
            if (const auto address = fileAddress(list1->current(QStringLiteral("pics")))) WindowsMediaPlayer1->setUrl(*address);
        }
    }
    FirstPlayFlag = QStringLiteral("no首次");
    WindowsMediaPlayer1->play();
}

void sctvf::Command1_Click() {
    if (auto open = ui::windowOpener(QStringLiteral("sc"))) open();
}

void sctvf::Command2_Click() {
    // The file name is read from the m1 field of the music form, so it must be filled there before
    // music2 can open.
    if (trimBlanks(ui::form<music>().m1->text()).isEmpty()) {
        msg::info(QStringLiteral("文件名为空，无法上传！"));
        return;
    }
    ui::form<music2>().ShowModal();
}

UI_REGISTER_FORM(sctvf);

} // namespace media

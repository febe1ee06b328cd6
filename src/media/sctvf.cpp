#include "media/sctvf.h"

#include "core/cloud.h"
#include "core/session.h"
#include "core/sql.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "core/ui/msgbox.h"
#include "media/media_common.h"
#include "media/music.h"
#include "media/music_pages.h"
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
    Toolbar1 = ui::make<QToolBar>(this, "Toolbar1");
    auto* b1 = ui::make<QAction>(this, "Toolbar1_Button1", style()->standardIcon(QStyle::SP_DirHomeIcon), QStringLiteral("音乐"));
    Toolbar1_Button2 = ui::make<QAction>(this, "Toolbar1_Button2", style()->standardIcon(QStyle::SP_FileDialogDetailedView),
                                         QStringLiteral("栏目管理"));
    Toolbar1->addAction(b1);
    Toolbar1->addAction(Toolbar1_Button2);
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

    Frame1 = ui::make<QGroupBox>(this, "Frame1", QStringLiteral("网络歌曲列表"));
    SSTab1 = ui::make<QTabWidget>(Frame1, "SSTab1");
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
    SSTab1->addTab(tab0, QStringLiteral("所有歌曲"));
    SSTab1->addTab(new QWidget, QStringLiteral("上传MP3"));
    local = new LocalFiles(this);
    SSTab1->addTab(local->panel, QStringLiteral("本地歌曲"));
    auto* f1 = new QVBoxLayout(Frame1);
    f1->addWidget(SSTab1);

    Frame2 = ui::make<QGroupBox>(this, "Frame2", QStringLiteral("歌曲信息"));
    Label3 = ui::label(Frame2, "Label3", QStringLiteral("歌曲名称："));
    Label4 = ui::label(Frame2, "Label4", QStringLiteral("Label4"));
    Label6 = ui::label(Frame2, "Label6", QStringLiteral("上传人："));
    Label7 = ui::label(Frame2, "Label7", QStringLiteral("上传时间："));
    Label8 = ui::label(Frame2, "Label8", QStringLiteral("播放操作："));
    id_key = ui::label(Frame2, "id_key", QStringLiteral("Label9"));
    id_key->hide();
    Command7 = ui::button(Frame2, "Command7", QStringLiteral("播放"));
    Command8 = ui::button(Frame2, "Command8", QStringLiteral("暂停"));
    xh = ui::check(Frame2, "xh", QStringLiteral("单曲循环"));
    do1 = ui::editableCombo(Frame2, "do1");
    do2 = ui::editableCombo(Frame2, "do2");
    do1->setEditText(QStringLiteral("国内金曲"));
    do2->setEditText(QStringLiteral("我的收藏"));
    Label4->setMinimumWidth(60);
    auto* f2 = new QGridLayout(Frame2);
    f2->addWidget(Label3, 0, 0);
    f2->addWidget(Label4, 0, 1, 1, 3);
    f2->addWidget(Label6, 1, 0, 1, 4);
    f2->addWidget(Label7, 2, 0, 1, 4);
    f2->addWidget(Label8, 3, 0);
    f2->addWidget(Command7, 3, 1);
    f2->addWidget(Command8, 3, 2);
    f2->addWidget(xh, 3, 3);
    f2->addWidget(do1, 4, 0, 1, 2);
    f2->addWidget(do2, 4, 2, 1, 2);

    WindowsMediaPlayer1 = ui::make<Player>(this, "WindowsMediaPlayer1");
    WindowsMediaPlayer1->setMinimumSize(300, 200);
    auto* right = new QVBoxLayout;
    right->addWidget(Frame2);
    right->addWidget(WindowsMediaPlayer1, 1);
    auto* body = new QHBoxLayout;
    body->addWidget(Frame1, 3);
    body->addLayout(right, 2);
    auto* v = new QVBoxLayout(this);
    v->addWidget(Toolbar1);
    v->addLayout(body, 1);
    resize(1000, 600);

    list1 = new GridList(Adodc1, DataGrid1, this);
    list1->setColumns({{QStringLiteral("title"), QStringLiteral("名称")}});
    list1->moved = [this] { ui::guarded([this] { Adodc1_MoveComplete(); }); };
    local->play = [this](const QString& name, const QString& path) {
        Label4->setText(name);
        WindowsMediaPlayer1->pause();
        WindowsMediaPlayer1->setUrl(path);
        FirstPlayFlag = QStringLiteral("no首次");
        WindowsMediaPlayer1->play();
    };
    local->emptied = [this] {
        WindowsMediaPlayer1->stop();
        msg::info(QStringLiteral("没有选择项目或者没有歌曲了！！！"));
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
    list1->setQuery(core::privateCloudConnStr(),
                    QStringLiteral("select pid, title from Performance where title15='tvzhongk开放目录' and pid>0"));
    {
        QSignalBlocker b1(do1), b2(do2);
        do1->clear();
        do2->clear();
        do1->addItem(QStringLiteral("全部歌曲"));
        do1->addItem(QStringLiteral("我自己上传的"));
        do1->setEditText(QStringLiteral("全部歌曲"));
    }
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
    const bool folderRow = list1->hasField(QStringLiteral("pid"));
    const QString pid = folderRow ? list1->current(QStringLiteral("pid")).toString() : QString();
    if (folderRow) s.MediaNodeKey = pid;
    Command1->setText(s.MediaNodeKey.isEmpty() ? QStringLiteral("视频上传") : s.MediaNodeKey);
    const QString tv = tvAddress();
    if (!tv.isEmpty()) Command2->setText(tv);
    if (folderRow && !tv.isEmpty())
        WebBrowser1->Navigate(tv + QStringLiteral("/tv_iis_tavorinq_com/savepth_ptye_pid_flashptype.asp?pid=tv_tavorinq_com|yccloudiis_tv") +
                              pid + QLatin1Char('|') + tv);
}

QString sctvf::fileAddress(const QVariant& pics) const {
    const QString p = pics.toString();
    return p.contains(QLatin1String("http")) ? p : core::session().UploadServer + QLatin1Char('/') + p;
}

void sctvf::Command11_Click() {
    const QString text = trimBlanks(Text1->text());
    if (text.isEmpty()) {
        msg::info(QStringLiteral("no data!"));
        return;
    }
    list1->setQuery(core::privateCloudConnStr(),
                    QStringLiteral("select title, pics, addtime from cloud_tavorinq_com where title like ") +
                        sql::likeContains(text) + QStringLiteral(" order by addtime desc"));
}

void sctvf::Command7_Click() {
    if (SSTab1->currentIndex() == 0 && list1->hasRow()) {
        const bool file = list1->hasField(QStringLiteral("pics"));
        const QVariant title = list1->current(QStringLiteral("title"));
        if (FirstPlayFlag == QStringLiteral("首次")) {
            if (file && !list1->current(QStringLiteral("pics")).isNull())
                WindowsMediaPlayer1->setUrl(fileAddress(list1->current(QStringLiteral("pics"))));
            Label4->setText(title.toString());
            if (file) Label7->setText(QStringLiteral("上传时间：") + list1->current(QStringLiteral("addtime")).toString());
        }
        if (Label4->text() == title.toString()) WindowsMediaPlayer1->play();
        else if (file && !list1->current(QStringLiteral("pics")).isNull())
            WindowsMediaPlayer1->setUrl(fileAddress(list1->current(QStringLiteral("pics"))));
    }
    FirstPlayFlag = QStringLiteral("no首次");
    WindowsMediaPlayer1->play();
}

void sctvf::Command1_Click() {
    if (auto open = ui::windowOpener(QStringLiteral("sc"))) open();
}

void sctvf::Command2_Click() {
    if (trimBlanks(ui::form<music>().m1->text()).isEmpty()) {
        msg::info(QStringLiteral("文件名为空，无法上传！"));
        return;
    }
    ui::form<music2>().ShowModal();
}

UI_REGISTER_FORM(sctvf);

} // namespace media

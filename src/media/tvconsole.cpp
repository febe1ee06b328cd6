#include "media/tvconsole.h"

#include "core/cloud.h"
#include "core/session.h"
#include "core/settings.h"
#include "core/sql.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "media/music.h"
#include "media/upload.h"
#include "media/video.h"
#include "platform/ado/ado.h"
#include "platform/ado/datagrid.h"
#include "platform/media/player.h"
#include "platform/media/poller.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace media {

namespace {
const QString kMediaTest =
    QStringLiteral("(DefaultPic like '%mp4%' or DefaultPic like '%mp3%' or DefaultPic like '%mov%')");
const QString kVideoTest = QStringLiteral("(DefaultPic like '%mp4%' or DefaultPic like '%mov%')");
const QString kColumns = QStringLiteral("articleid, title, DefaultPic, server_ip, UpdateTime, authorname");
const QString kAwaiting = QStringLiteral("敬请期待");

QString consoleTitle() { return core::settings().value(QStringLiteral("media/console_title")); }
} // namespace

QString allVideosSql() {
    return QStringLiteral("select ") + kColumns + QStringLiteral(" from article where ") + kVideoTest +
           QStringLiteral(" order by UpdateTime desc, articleid desc");
}

zktv::zktv() {
    setWindowTitle(QStringLiteral("总控tv"));
    Frame1 = ui::make<QGroupBox>(this, "Frame1", QStringLiteral("精选"));
    auto* inside = new QGridLayout(Frame1);
    auto* outside = new QGridLayout;
    int in = 0, out = 0;
    for (int i = 0; i < kFolders; ++i) {
        const bool inFrame = i == 0 || (i >= 2 && i <= 11);
        Command7[i] = ui::button(inFrame ? static_cast<QWidget*>(Frame1) : this, QStringLiteral("Command7(%1)").arg(i), kAwaiting);
        if (inFrame) inside->addWidget(Command7[i], in / 4, in % 4), ++in;
        else outside->addWidget(Command7[i], out / 4, out % 4), ++out;
        ui::on(Command7[i], &QPushButton::clicked, this, [this, i] { Command7_Click(i); });
    }
    Command6 = ui::button(Frame1, "Command6", kAwaiting);
    inside->addWidget(Command6, in / 4, in % 4);
    Command1 = ui::button(this, "Command1", QStringLiteral("播放"));
    Command5 = ui::button(this, "Command5", QStringLiteral("MP4"));
    Command3 = ui::button(this, "Command3", QStringLiteral("mp3"));
    Command2 = ui::button(this, "Command2", core::settings().value(QStringLiteral("media/site_name")));
    Command4 = ui::button(this, "Command4", QStringLiteral("web"));
    Command10 = ui::button(this, "Command10", QStringLiteral("设置"));
    Command8 = ui::button(this, "Command8", QStringLiteral("栏目"));
    Check1 = ui::check(this, "Check1", QStringLiteral("单曲循环"));
    Text1 = ui::lineEdit(this, "Text1");
    Text2 = ui::lineEdit(this, "Text2");
    Text1->setReadOnly(true);
    Text2->setReadOnly(true);
    Label1 = ui::label(this, "Label1", QStringLiteral("等待播放。。。"));
    Label2 = ui::label(this, "Label2");
    Adodc1 = ui::make<ado::DataControl>(this, "Adodc1");
    DataGrid1 = ui::make<ado::DataGrid>(this, "DataGrid1");
    WindowsMediaPlayer1 = ui::make<Player>(this, "WindowsMediaPlayer1");
    WindowsMediaPlayer1->setMinimumSize(360, 240);

    auto* buttons = new QHBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(Command1), static_cast<QWidget*>(Command5), static_cast<QWidget*>(Command3),
                       static_cast<QWidget*>(Command2), static_cast<QWidget*>(Command4), static_cast<QWidget*>(Command10),
                       static_cast<QWidget*>(Command8), static_cast<QWidget*>(Check1)})
        buttons->addWidget(w);
    auto* left = new QVBoxLayout;
    left->addWidget(Frame1);
    left->addLayout(outside);
    left->addWidget(DataGrid1, 1);
    auto* info = new QHBoxLayout;
    info->addWidget(Text1);
    info->addWidget(Text2);
    auto* right = new QVBoxLayout;
    right->addLayout(info);
    right->addWidget(Label1);
    right->addWidget(Label2);
    right->addWidget(WindowsMediaPlayer1, 1);
    auto* body = new QHBoxLayout;
    body->addLayout(left, 2);
    body->addLayout(right, 3);
    auto* v = new QVBoxLayout(this);
    v->addLayout(buttons);
    v->addLayout(body, 1);
    resize(1180, 660);

    list1 = new GridList(Adodc1, DataGrid1, this);
    list1->setColumns({{QStringLiteral("title"), QStringLiteral("名称")}, {QStringLiteral("UpdateTime"), QStringLiteral("时间")}});
    connect(DataGrid1, &QAbstractItemView::clicked, this, [this] { Timer1->resume(); });
    Timer1 = new Poller(WindowsMediaPlayer1, this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->onTick = [this] { Timer1_Timer(); };
    Timer1->onError = [](const std::exception& e) { ui::reportError(e); };

    ui::on(Command1, &QPushButton::clicked, this, [this] {
        Timer1->resume();
        Command1_Click();
    });
    ui::on(Command5, &QPushButton::clicked, this, &zktv::Command5_Click);
    ui::on(Command4, &QPushButton::clicked, this, &zktv::Command4_Click);
    ui::on(Command6, &QPushButton::clicked, this, [] {
        if (auto open = ui::windowOpener(QStringLiteral("sc"))) open();
    });
    const std::pair<QPushButton*, const char*> opens[] = {{Command3, "mp3"}, {Command2, "tavqel"}, {Command10, "server1"}};
    for (const auto& [b, name] : opens) {
        const QString window = QString::fromLatin1(name);
        ui::on(b, &QPushButton::clicked, this, [window] {
            if (auto open = ui::windowOpener(window)) open();
        });
    }
}

QString zktv::tvTitle() {
    return core::session().MainConn.Scalar(QStringLiteral("select top 1 title from Performance where ptype='tvip' order by id")).toString();
}

void zktv::setList(const QString& sql) { list1->setQuery(core::privateCloudConnStr(), sql); }

void zktv::Form_Load() {
    core::Session& s = core::session();
    if (auto title = ensureTvip(s.MainConn)) s.TvAddress = *title;
    const QString tv = tvTitle();
    Text1->setText(QStringLiteral("serverip:") + s.LauncherServerIp);
    adodcCaption_ = QStringLiteral("music....");
    // loading a list does not start playing: the move-complete event plays nothing here
    setList(QStringLiteral("select top 30 ") + kColumns + QStringLiteral(" from article where ") + kMediaTest +
            QStringLiteral(" and server_ip like ") + sql::likeContains(tv) + QStringLiteral(" order by UpdateTime desc, articleid desc"));
    const ado::Rows folders = s.MainConn.Select(
        QStringLiteral("select top 19 pid, title from Performance where title15='tvzhongk开放目录' and pid>0 order by id"));
    folderIds.fill(QString());
    for (int i = 0; i < kFolders; ++i) {
        const bool has = i < int(folders.rows.size());
        if (has) folderIds[i] = folders.rows[i].value(0).toString();
        Command7[i]->setText(has ? folders.rows[i].value(1).toString() : kAwaiting);
        Command7[i]->setEnabled(has);
    }
    Command6->setEnabled(false);
    Command6->setText(kAwaiting);
    const int videos = s.MainConn
                           .Scalar(QStringLiteral("select count(*) from article where ") + kVideoTest +
                                   QStringLiteral(" and server_ip like ") + sql::likeContains(tv))
                           .toInt();
    Command5->setText(QStringLiteral("全部视频（%1个）").arg(videos));
    setWindowTitle(consoleTitle() + QStringLiteral(" tvIP:[") + tv + QStringLiteral("]  域名ip：") + s.LauncherServerIp);
    Timer1->start();
}

void zktv::Command1_Click() {
    if (!list1->hasRow()) return;
    auto quietly = [](auto&& f) {
        try {
            f();
        } catch (const std::exception&) {
        }
    };
    auto text = [this](const char* name) {
        if (!list1->hasField(QString::fromLatin1(name))) throw ado::Error(QString::fromLatin1(name));
        return list1->current(QString::fromLatin1(name)).toString();
    };
    quietly([&] { adodcCaption_ = text("title"); });
    quietly([&] { WindowsMediaPlayer1->setUrl(text("server_ip") + QStringLiteral("/tv_iis_tavorinq_com/") + text("DefaultPic")); });
    quietly([&] { Label1->setText(QStringLiteral("播放中：【") + text("articleid") + QStringLiteral("】 ") + text("title")); });
    quietly([&] { Label2->setText(QStringLiteral("    上传时间：") + text("UpdateTime") + QStringLiteral("   大小：") + text("authorname")); });
    quietly([&] { Text2->setText(text("articleid")); });
    setWindowTitle(WindowsMediaPlayer1->url());
}

void zktv::Command7_Click(int index) {
    core::Session& s = core::session();
    const QString folder = folderIds[index];
    bool ok = false;
    const qlonglong id = folder.toLongLong(&ok);
    if (!ok) return;
    const QString tv = tvTitle();
    const int n = s.MainConn
                      .Scalar(QStringLiteral("select count(*) from article where ") + kMediaTest +
                                  QStringLiteral(" and classid=? and server_ip like ") + sql::likeContains(tv),
                              {id})
                      .toInt();
    setWindowTitle(QStringLiteral("正在播放MP4...   [") + Command7[index]->text() + QStringLiteral("] >> pid:") + folder +
                   QStringLiteral(" >> 共%1 个").arg(n));
    setList(QStringLiteral("select top 50 ") + kColumns + QStringLiteral(" from article where ") + kMediaTest +
            QStringLiteral(" and classid=%1 and server_ip like ").arg(id) + sql::likeContains(tv) +
            QStringLiteral(" order by UpdateTime desc, articleid desc"));
    for (QPushButton* b : Command7) b->setStyleSheet(QString());
    Command7[index]->setStyleSheet(QStringLiteral("background-color: rgb(0, 255, 0);"));
    Command6->setStyleSheet(QStringLiteral("background-color: rgb(0, 255, 0);"));
    Command6->setEnabled(true);
    Command6->setText(QStringLiteral("视频》上传！"));
    s.MediaNodeKey = folder;
    setWindowTitle(tv);
}

void zktv::Command5_Click() {
    music& m = ui::form<music>();
    m.setWindowTitle(QStringLiteral("正在播放MP4...（") + consoleTitle() + QStringLiteral("）"));
    m.Show();
    const int n = core::session().MainConn.Scalar(QStringLiteral("select count(*) from article where ") + kVideoTest).toInt();
    Command5->setText(QStringLiteral("全部视频（%1个）").arg(n));
    setList(allVideosSql());
}

// The TV site's page in the desktop's browser; without a launcher address there
// is no host and nothing opens.
void zktv::Command4_Click() {
    openWebAddress(QStringLiteral("http://") + core::session().LauncherServerIp + QStringLiteral(":6818/tv_tavorinq_com/index2.asp"));
}

void zktv::Timer1_Timer() {
    if (!Timer1->finished() || list1->count() <= 0) return;
    if (Check1->isChecked()) {
        Command1_Click();
        return;
    }
    if (list1->pastEnd()) list1->moveFirst();
    else list1->moveNext();
    Command1_Click();
}

UI_REGISTER_FORM(zktv);

} // namespace media

/*
 * Runs the TV console over the article table: each command builds a select from the shared column
 * list and file tests, and setList loads it into list1. Form_Load prepares the server title, the
 * newest entries, the folder buttons and the timer. Command7_Click narrows the list to one folder
 * and stores its key in the session, where the upload window reads it, and Command5_Click drops
 * the server filter. Most queries match server_ip against the title that tvTitle reads afresh from
 * Performance.
 */
#include "media/tvconsole.h"

#include "core/cloud.h"
#include "core/page_urls.h"
#include "core/session.h"
#include "core/settings.h"
#include "core/sql_bound.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "media/media_common.h"
#include "media/music.h"
#include "media/upload.h"
#include "media/video.h"
#include "platform/ado/ado.h"
#include "platform/media/poller.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>

namespace media {

namespace {
// The outer parentheses are needed because callers append further "and" conditions, which would
// otherwise bind only to the last "like". The same holds for kVideoTest.
const QString kMediaTest =
    QStringLiteral("(DefaultPic like '%mp4%' or DefaultPic like '%mp3%' or DefaultPic like '%mov%')");
const QString kVideoTest = QStringLiteral("(DefaultPic like '%mp4%' or DefaultPic like '%mov%')");
// Command1_Click reads these fields by name from the current row, so each list statement has to
// select all of them.
const QString kColumns = QStringLiteral("articleid, title, DefaultPic, server_ip, UpdateTime, authorname");
} // namespace

// Has neither a row limit nor a server filter, unlike the lists of Form_Load and Command7_Click.
// The articleid in the ordering settles entries with equal UpdateTime.
QString allVideosSql() {
    return QStringLiteral("select ") + kColumns + QStringLiteral(" from article where ") + kVideoTest +
           QStringLiteral(" order by UpdateTime desc, articleid desc");
}

zktv::zktv() : MediaConsole(kFolders) {
    setWindowTitle(QStringLiteral("总控tv"));
    Command3 = ui::button(this, "Command3", QStringLiteral("mp3"));
    Command2 = ui::button(this, "Command2", core::setting(u"media/site_name"));
    Command10 = ui::button(this, "Command10", QStringLiteral("设置"));
    Command8 = ui::button(this, "Command8", QStringLiteral("栏目"));
    // The casts give the braced list a single element type; buttons and Check1 would not deduce to
    // one otherwise.
    for (QWidget* w : {static_cast<QWidget*>(Command1), static_cast<QWidget*>(Command5), static_cast<QWidget*>(Command3),
                       static_cast<QWidget*>(Command2), static_cast<QWidget*>(Command4), static_cast<QWidget*>(Command10),
                       static_cast<QWidget*>(Command8), static_cast<QWidget*>(Check1)})
        commandRow->addWidget(w);
    list1->setColumns({{QStringLiteral("title"), QStringLiteral("名称")}, {QStringLiteral("UpdateTime"), QStringLiteral("时间")}});

    ui::on(Command5, &QPushButton::clicked, this, &zktv::Command5_Click);
    ui::on(Command4, &QPushButton::clicked, this, &zktv::Command4_Click);
    // The opener is looked up at the click and may be empty, in which case the button does
    // nothing.
    ui::on(Command6, &QPushButton::clicked, this, [] {
        if (auto open = ui::windowOpener(QStringLiteral("sc"))) open();
    });
    const std::pair<QPushButton*, const char*> opens[] = {{Command3, "mp3"}, {Command2, "tavqel"}, {Command10, "server1"}};
    for (const auto& [b, name] : opens) {
        // Each handler captures its own copy of the name, because the loop variables and the opens
        // array are gone by the time a button is clicked.
        const QString window = QString::fromLatin1(name);
        ui::on(b, &QPushButton::clicked, this, [window] {
            if (auto open = ui::windowOpener(window)) open();
        });
    }
}

QString zktv::tvTitle() {
    return core::session().MainConn.Scalar(QStringLiteral("select top 1 title from Performance where ptype='tvip' order by id")).toString();
}

void zktv::setList(const ado::Bound& sql) {
    list1->setQuery(core::privateCloudConnStr(), sql);
    // Columns are fitted after each query, so callers should load list1 through setList rather
    // than directly.
    fitColumns(list1);
}

void zktv::Form_Load() {
    core::Session& s = core::session();
    // Comes before tvTitle, which reads the tvip row.
    if (auto title = ensureTvip(s.MainConn)) s.TvAddress = *title;
    const QString tv = tvTitle();
    Text1->setText(QStringLiteral("serverip:") + s.LauncherServerIp);
    adodcCaption = QStringLiteral("music....");
    // loading a list does not start playing: the move-complete event plays nothing here
    setList(QStringLiteral("select top 30 ") + kColumns + QStringLiteral(" from article where ") + kMediaTest +
            QStringLiteral(" and server_ip like ") + sql::contains(tv) + QStringLiteral(" order by UpdateTime desc, articleid desc"));
    // The 19 here is written out and must change together with kFolders, the number of folder
    // buttons handed to MediaConsole.
    const ado::Rows folders = s.MainConn.Select(
        QStringLiteral("select top 19 pid, title from Performance where title15='tvzhongk开放目录' and pid>0 order by id"));
    QList<QPair<QString, QString>> shown;
    for (const QVariantList& r : folders.rows) shown.append({r.value(0).toString(), r.value(1).toString()});
    showFolders(shown);
    // Counts mp4 and mov entries of this server only, without mp3 and without the limit of 30, so
    // the number can differ from the rows listed above.
    const int videos = ado::scalar(s.MainConn, QStringLiteral("select count(*) from article where ") + kVideoTest +
                                                   QStringLiteral(" and server_ip like ") + sql::contains(tv))
                           .toInt();
    Command5->setText(QStringLiteral("全部视频（%1个）").arg(videos));
    setWindowTitle(consoleTitle() + QStringLiteral(" tvIP:[") + tv + QStringLiteral("]  域名ip：") + s.LauncherServerIp);
    Timer1->start();
}

// The file's address is joined from two fields of the row: server_ip "S" and DefaultPic "a.mp4"
// give "S/tv_iis_tavorinq_com/a.mp4".
void zktv::Command1_Click() {
    playRow({"title", "articleid", "title", "UpdateTime", "authorname"},
            [this]() -> QString { return text("server_ip") + QStringLiteral("/tv_iis_tavorinq_com/") + text("DefaultPic"); });
}

void zktv::Command7_Click(int index) {
    core::Session& s = core::session();
    // A button without a folder key yields an empty string, the conversion fails and the method
    // returns before changing the list or the session. The condition below therefore always gets a
    // real number.
    const QString folder = folderKeys.value(index);
    bool ok = false;
    const qlonglong id = folder.toLongLong(&ok);
    if (!ok) return;
    const QString tv = tvTitle();
    // Shared by the count and the list so that both cover the same entries. The count has no limit
    // while the list stops at 50: a folder with 70 entries counts 70 and lists the newest 50.
    const ado::Bound inFolder = QStringLiteral(" and classid=") + sql::value(id) + QStringLiteral(" and server_ip like ") + sql::contains(tv);
    const int n = ado::scalar(s.MainConn, QStringLiteral("select count(*) from article where ") + kMediaTest + inFolder).toInt();
    setWindowTitle(QStringLiteral("正在播放MP4...   [") + Command7[index]->text() + QStringLiteral("] >> pid:") + folder +
                   QStringLiteral(" >> 共%1 个").arg(n));
    setList(QStringLiteral("select top 50 ") + kColumns + QStringLiteral(" from article where ") + kMediaTest +
            inFolder + QStringLiteral(" order by UpdateTime desc, articleid desc"));
    markFolder(index);
    // The upload window reads this key when it loads and again at its browser command, so uploads
    // go to the folder chosen last.
    s.MediaNodeKey = folder;
    setWindowTitle(tv);
}

void zktv::Command5_Click() {
    music& m = ui::form<music>();
    m.setWindowTitle(QStringLiteral("正在播放MP4...（") + consoleTitle() + QStringLiteral("）"));
    m.Show();
    // Counts every server's videos, matching the list loaded below. The button may thus go from,
    // say, 12 for this server after loading to 40 for all of them.
    const int n = core::session().MainConn.Scalar(QStringLiteral("select count(*) from article where ") + kVideoTest).toInt();
    Command5->setText(QStringLiteral("全部视频（%1个）").arg(n));
    setList(ado::Bound(allVideosSql()));
}

// The TV site's page in the desktop's browser, on port 6818 of the launcher's
// server; without a server address nothing opens and the setting is named.
void zktv::Command4_Click() {
    if (const auto page = browser::sitePage(core::launcherServerSite(), QStringLiteral("/tv_tavorinq_com/index2.asp"), 6818)) openWebAddress(*page);
}

UI_REGISTER_FORM(zktv);

} // namespace media

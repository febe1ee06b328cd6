/*
 * Shows and plays entries of the Performance table on the folder buttons, list and player of the
 * base class. Loading reads the media server address and the categories from Class; after that a
 * button picks a condition, and one shared select lists the rows it matches. Counts run on a
 * connection opened per action, while the list is handed the connection string. Playing joins the
 * address kept in the session to the current row's pics, so loading has to come first.
 */
#include "media/avconsole.h"

#include "core/page_urls.h"
#include "core/session.h"
#include "platform/browser/site.h"
#include "core/sql_bound.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "media/media_common.h"
#include "media/upload.h"
#include "platform/ado/ado.h"
#include "platform/ado/datagrid.h"
#include "platform/media/poller.h"

#include <QCheckBox>
#include <QDate>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>

namespace media {

namespace {

const QString kMp3Caption = QStringLiteral(" 【正在播放MP3...】");

// The media server's page in the desktop's browser; the server address (read at
// load from the class table) is the setting named when it is refused.
void openAvPage() {
    const browser::Site site{QStringLiteral("媒体服务器地址（Class 1381）"), core::session().AvMediaServer};
    // A refused address yields no page, and then no browser is opened.
    if (const auto page = browser::sitePage(site, QStringLiteral("/av.asp"))) openWebAddress(*page);
}

// The window's own connection to the server database, open for one action. It
// reaches the data server the session signed in to, with the installation's
// login: the password never goes to an address changed at run time.
class ServerConnection {
public:
    // The handlers declare this object ahead of their captions and list, so when opening throws,
    // the window still shows what it showed before.
    ServerConnection() { conn_.Open(core::session().ServerConnStr); }
    ~ServerConnection() {
        // An exception leaving a destructor would end the program, the more so when the action
        // itself has already thrown.
        try {
            if (conn_.IsOpen()) conn_.Close();
        } catch (...) {
            // closing never throws past the end of an action
        }
    }
    ServerConnection(const ServerConnection&) = delete;
    ServerConnection& operator=(const ServerConnection&) = delete;
    ado::Connection* operator->() { return &conn_; }
    ado::Connection& operator*() { return conn_; }

private:
    ado::Connection conn_;
};

// The condition follows `where` directly, so it must not be empty.
int countOf(ServerConnection& c, const ado::Bound& condition) {
    return ado::scalar(*c, QStringLiteral("select count(id) from Performance where ") + condition).toInt();
}

// A date-and-time value shown as its date (yyyy-MM-dd).
class DateOnly : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QString displayText(const QVariant& value, const QLocale& locale) const override {
        const QString t = value.toString();
        // The first ten characters must form a real date: "2024-03-05 14:20:00" shows as
        // "2024-03-05", while "2024-13-05 14:20:00" fails the check and goes to the default
        // display, as do shorter texts.
        if (t.size() >= 10 && QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd")).isValid()) return t.left(10);
        return QStyledItemDelegate::displayText(value, locale);
    }
};

} // namespace

ado::Bound avListCondition() { return QStringLiteral("id_key=") + sql::value(avEntryKey()); }
ado::Bound avCategoryCondition(const QString& category) {
    return avListCondition() + QStringLiteral(" and pid_key=") + sql::value(category);
}
ado::Bound avFavouriteCondition() { return videoNameCondition(QString()) + QStringLiteral(" and title9='加入收藏夹'"); }
// Narrows the favourites by one more test, so a pinned entry that has not been marked 加入收藏夹 is not
// listed here.
ado::Bound avPinnedCondition() { return QStringLiteral("title19='置顶' and ") + avFavouriteCondition(); }

musicav::musicav() : MediaConsole(kCategories) {
    Command2 = ui::button(this, "Command2", QStringLiteral("推荐"));
    Command3 = ui::button(this, "Command3", QStringLiteral("热点"));
    Command8 = ui::button(this, "Command8", QStringLiteral("下载"));
    // its window lies outside this system
    Command8->setEnabled(false);
    for (QWidget* w : {static_cast<QWidget*>(Command1), static_cast<QWidget*>(Command2), static_cast<QWidget*>(Command3),
                       static_cast<QWidget*>(Command5), static_cast<QWidget*>(Command4), static_cast<QWidget*>(Command8),
                       static_cast<QWidget*>(Check1)})
        commandRow->addWidget(w);
    list1->setColumns({{QStringLiteral("pname"), QStringLiteral("名称")}, {QStringLiteral("addtime"), QStringLiteral("时间")}});
    // The index counts from 0 over id, pname, pics, addtime, state in showList's select;
    // reordering that select would move the date format to another column. The grid is the
    // delegate's parent because setting a delegate does not pass ownership.
    DataGrid1->setItemDelegateForColumn(3, new DateOnly(DataGrid1));   // addtime, the fourth column of every list

    ui::on(Command2, &QPushButton::clicked, this, &musicav::Command2_Click);
    ui::on(Command3, &QPushButton::clicked, this, &musicav::Command3_Click);
    ui::on(Command5, &QPushButton::clicked, this, &musicav::Command5_Click);
    ui::on(Command4, &QPushButton::clicked, this,
           [] { openAvPage(); });
    ui::on(Command6, &QPushButton::clicked, this, [] {
        // The opener may be empty; the click then does nothing.
        if (auto open = ui::windowOpener(QStringLiteral("sc"))) open();
    });
}

void musicav::showList(const ado::Bound& condition, bool newestFirst) {
    // One column list serves every condition, because Command1_Click reads its fields by these
    // names whichever list is shown. The id breaks ties between equal times; without newestFirst
    // no order is requested at all.
    list1->setQuery(core::session().ServerConnStr,
                    QStringLiteral("select id, pname, pics, addtime, state from Performance where ") + condition +
                        (newestFirst ? QStringLiteral(" order by addtime desc, id desc") : QString()));
    fitColumns(list1);
}

void musicav::Form_Load() {
    core::Session& s = core::session();
    ServerConnection netconntv;
    const ado::Rows media = netconntv->Select(QStringLiteral("select LinkUrl from Class where Classid=1381"));
    // Only a missing row stops the load, before any list or count is fetched and before the poll
    // starts; a row with an empty LinkUrl passes.
    if (media.rows.empty()) throw ado::Error(QStringLiteral("没有媒体服务器地址（Class 1381），无法播放。"));
    s.AvMediaServer = media.rows.front().value(0).toString();
    Text1->setText(s.AvMediaServer);
    s.MediaNameFilter = nameFilterFromClass(
        netconntv->Scalar(QStringLiteral("select ClassName from Class where Classid=1002")).toString());
    adodcCaption = QStringLiteral("music....");
    showList(avListCondition());
    // the window has room for 17 categories; further rows are not shown
    const ado::Rows rows = netconntv->Select(
        QStringLiteral("select top 17 ClassName from Class where ParentID=1073 order by Classid"));
    QList<QPair<QString, QString>> categories;
    // ClassName serves as both key and caption, so the text on a folder button is also the value
    // compared with pid_key.
    for (const QVariantList& r : rows.rows) categories.append({r.value(0).toString(), r.value(0).toString()});
    showFolders(categories);
    Command5->setText(QStringLiteral("MP4（%1个）").arg(countOf(netconntv, avFavouriteCondition())));
    Command2->setText(QStringLiteral("推荐（%1个）").arg(countOf(netconntv, avPinnedCondition())));
    Command3->setText(QStringLiteral("全部（%1个）").arg(countOf(netconntv, avListCondition() + QStringLiteral(" and ") +
                                                                             videoNameCondition(QString()))));
    setWindowTitle(consoleTitle() + kMp3Caption);
    // Started last, so the first tick finds the list and folders already set up.
    Timer1->start();
}

void musicav::Command7_Click(int index) {
    // value() gives an empty string for an index out of range, and showFolders stores an empty key
    // for buttons without a category; both end here before a connection is opened.
    const QString category = folderKeys.value(index);
    if (category.isEmpty()) return;
    ServerConnection netconntv;
    const int n = countOf(netconntv, avCategoryCondition(category));
    // The arg call applies to the last literal alone, so a "%1" inside a category name stays as it
    // is. Category "A" with 12 entries gives "正在播放MP4...   [A] >> pid:A >> 共12 个".
    setWindowTitle(QStringLiteral("正在播放MP4...   [") + Command7[index]->text() + QStringLiteral("] >> pid:") + category +
                   QStringLiteral(" >> 共%1 个").arg(n));
    showList(avCategoryCondition(category));
    markFolder(index);
    // Stored after the list has been set, so a query that throws leaves the earlier choice in the
    // session.
    core::session().MediaNodeKey = category;
}

void musicav::Command2_Click() {
    ServerConnection netconntv;
    Command2->setText(QStringLiteral("推荐（%1个）").arg(countOf(netconntv, avPinnedCondition())));
    setWindowTitle(consoleTitle() + kMp3Caption);
    showList(avPinnedCondition());
}

void musicav::Command3_Click() {
    ServerConnection netconntv;
    setWindowTitle(consoleTitle() + kMp3Caption);
    // Count and list share one condition, so the number on the button matches the rows shown.
    Command3->setText(QStringLiteral("热点（%1个）").arg(countOf(netconntv, avListCondition())));
    showList(avListCondition());
}

// "开放" (exactly so) in Class 949 leaves the favourite videos in the database's
// own order; anything else, or no such row, lists them newest first.
void musicav::Command5_Click() {
    ServerConnection netconntv;
    setWindowTitle(QStringLiteral("正在播放MP4..."));
    const ado::Rows order = netconntv->Select(QStringLiteral("select LinkUrl from Class where Classid=949"));
    const bool open = !order.rows.empty() && order.rows.front().value(0).toString() == QStringLiteral("开放");
    Command5->setText(QStringLiteral("MP4（%1个）").arg(countOf(netconntv, avFavouriteCondition())));
    showList(avFavouriteCondition(), !open);
}

void musicav::Command1_Click() {
    // The address is passed as a function so that reading pics happens inside playRow's own
    // guarded step: if the field is missing, the other captions are still filled. With pics
    // "a.mp4" the address ends in "/av_tavorinq_com/a.mp4". The line for the size shows the state
    // column.
    playRow({"pname", "id", "pname", "addtime", "state"},
            [this]() -> QString { return core::session().AvMediaServer + QStringLiteral("/av_tavorinq_com/") + text("pics"); });
}

UI_REGISTER_FORM(musicav);

} // namespace media

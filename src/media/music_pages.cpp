/*
 * Holds three modal windows that serve the song library: one adds categories and lists them in two
 * levels, one shows the upload page for the song named in the music window and carries the stored
 * address back, and one shows the batch upload page. Categories are rows of the same usermusic
 * table as the songs, told apart by t and tied to their parent by lb. In music2 both the button
 * and closing the window go through readBack, and readDone keeps a successful read by the button
 * from being repeated at unload.
 */
#include "media/music_pages.h"

#include "core/helpers.h"
#include "core/page_urls.h"
#include "core/rows.h"
#include "core/session.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "core/ui/msgbox.h"
#include "core/ui/watch.h"
#include "media/media_common.h"
#include "media/music.h"
#include "platform/browser/browser.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace media {

// ---- musicclassadd ----

musicclassadd::musicclassadd() {
    setWindowTitle(QStringLiteral("栏目管理"));
    Frame1 = ui::make<QGroupBox>(this, "Frame1", QStringLiteral("栏目管理"));
    Label1 = ui::label(Frame1, "Label1", QStringLiteral("名称："));
    Text1 = ui::lineEdit(Frame1, "Text1");
    Combo1 = ui::editableCombo(Frame1, "Combo1", {QStringLiteral("大类"), QStringLiteral("小类")});
    Combo1->setEditText(QStringLiteral("大类"));
    Command1 = ui::button(Frame1, "Command1", QStringLiteral("增加"));
    Command2 = ui::button(Frame1, "Command2", QStringLiteral("修改"));
    Command2->setEnabled(false);   // renaming a category is not offered
    List1 = ui::make<QListWidget>(Frame1, "List1");
    List2 = ui::make<QListWidget>(Frame1, "List2");
    auto* g = new QGridLayout(Frame1);
    g->addWidget(Label1, 0, 0);
    g->addWidget(Text1, 0, 1);
    g->addWidget(Combo1, 0, 2);
    g->addWidget(Command1, 0, 3);
    g->addWidget(Command2, 0, 4);
    g->addWidget(List1, 1, 0, 1, 3);
    g->addWidget(List2, 1, 3, 1, 2);
    auto* v = new QVBoxLayout(this);
    v->addWidget(Frame1);
    resize(520, 360);
    ui::on(Command1, &QPushButton::clicked, this, &musicclassadd::Command1_Click);
    ui::on(List1, &QListWidget::itemClicked, this, &musicclassadd::List1_Click);
}

void musicclassadd::Form_Load() { mlist(); }

void musicclassadd::mlist() {
    // Emptied first because Command1_Click calls this again after an insert, and the entries would
    // otherwise appear twice. The id in the order settles rows with the same addtime.
    List1->clear();
    const ado::Rows rows = core::session().MainConn.Select(
        QStringLiteral("select musicname from usermusic where delf=0 and t='do1' order by addtime, id"));
    for (const QVariantList& r : rows.rows) List1->addItem(r.value(0).toString());
}

// The parent is found by name: for the top category 流行 the query looks for lb = "do1流行". Renaming
// a parent row would therefore cut off its children. Without a current item only "do1" is looked
// for.
void musicclassadd::List1_Click() {
    List2->clear();
    const QString top = List1->currentItem() ? List1->currentItem()->text() : QString();
    const ado::Rows rows = core::session().MainConn.Select(
        QStringLiteral("select musicname from usermusic where delf=0 and lb=? and t='do2' order by addtime, id"),
        {QString(QStringLiteral("do1") + top)});
    for (const QVariantList& r : rows.rows) List2->addItem(r.value(0).toString());
}

void musicclassadd::Command1_Click() {
    core::Session& s = core::session();
    const QString key = core::NewRecordKey();
    // The box can be typed in, and any text other than 大类, even an empty one, makes the new row a
    // lower category.
    const bool top = Combo1->currentText() == QStringLiteral("大类");
    if (top) {
        // Neither delf nor addtime is given, so the row appears in the lists only if the database
        // itself fills delf with 0.
        s.MainConn.Execute(QStringLiteral("insert into usermusic (id_key, musicname, t, userid) values (?, ?, 'do1', ?)"),
                           {key, Text1->text(), s.CurrentUserId});
    } else {
        const QString parent = List1->currentItem() ? List1->currentItem()->text() : QString();
        // lb must be built exactly as List1_Click builds it, or the new row would not be found
        // under its parent.
        s.MainConn.Execute(QStringLiteral("insert into usermusic (id_key, musicname, t, lb, userid) values (?, ?, 'do2', ?, ?)"),
                           {key, Text1->text(), QString(QStringLiteral("do1") + parent), s.CurrentUserId});
    }
    core::LogChange(QStringLiteral("usermusic"), key, QStringLiteral("音乐类目增加成功...."));
    if (top) mlist();
    else List1_Click();
    Text1->clear();
    msg::info(QStringLiteral("ok"));
}

UI_REGISTER_MODAL_FORM(musicclassadd);

// ---- music2 ----

music2::music2() {
    setWindowTitle(QStringLiteral("上传"));
    WebBrowser1 = ui::make<browser::WebView>(this, "WebBrowser1");
    Command1 = ui::button(this, "Command1", QStringLiteral("读取地址"));
    Text1 = ui::lineEdit(this, "Text1", QStringLiteral("Text1"));
    auto* row = new QHBoxLayout;
    row->addWidget(Command1);
    row->addWidget(Text1, 1);
    auto* v = new QVBoxLayout(this);
    v->addWidget(WebBrowser1, 1);
    v->addLayout(row);
    resize(700, 460);
    ui::on(Command1, &QPushButton::clicked, this, &music2::Command1_Click);
}

// Joins the inner HTML of every element, each after a carriage return, so nested text occurs
// several times: a body holding <p>a</p> adds "<p>a</p>" and then "a". A script that yields no
// value gives an empty text, which readBack reports as a failed read.
QString music2::getWebHtml(browser::WebView* view) {
    const auto v = view->evaluate(QStringLiteral(
        "(function(){var s='';var a=document.getElementsByTagName('*');"
        "for(var i=0;i<a.length;i++){s+='\\r'+a[i].innerHTML;}return s;})()"));
    return v ? v->toString() : QString();
}

void music2::Form_Load() {
    // Reset at each load, so a success from an earlier showing does not stop Form_Unload from
    // reading this time.
    readDone = 0;
    const QString name = ui::form<music>().m1->text();
    if (const auto page = songUploadPage(core::serverSite(), name)) WebBrowser1->Navigate(*page);
}

// The stored address into the music window's m2 and Text1; only a web address or
// a relative path below the music folder is taken. The failure's message, or
// nothing on success.
std::optional<QString> music2::readBack() {
    const QString page = getWebHtml(WebBrowser1);
    // the read lets events through: a click whose window closed meanwhile ends
    // here, its unload having read and told the address already
    ui::checkWatched();
    const auto address = readUploadedAddress(page);
    if (!address) return QStringLiteral("读取失败！");
    if (address->trimmed().isEmpty()) return QStringLiteral("读取失败！\n页面没有给出文件地址。");
    if (const std::optional<QString> why = songAddressRefusal(*address)) return QStringLiteral("读取失败！\n") + *why;
    // Reached only after the checks above, so a failed or refused read leaves the address in m2 as
    // it was.
    ui::form<music>().m2->setText(*address);
    Text1->setText(*address);
    return std::nullopt;
}

void music2::Command1_Click() {
    // Has to exist before readBack runs, since checkWatched in there ends this click if the window
    // was closed during the read.
    ui::WindowWatch watch{this};
    if (const std::optional<QString> failed = readBack()) {
        msg::info(*failed);
        return;
    }
    msg::info(QStringLiteral("读取成功,系统将返回原页面，请直接点增加，完成增加歌曲！"));
    // Set before close(), because closing leads to Form_Unload, which would otherwise read the
    // page again and show a second message.
    readDone = 1;
    close();
}

void music2::Form_Unload(bool& cancel) {
    // A failed read does not keep the window open; the user gets the message and the window
    // closes.
    cancel = false;
    if (readDone == 1) return;
    ui::guarded([this] {
        if (const std::optional<QString> failed = readBack())
            msg::info(*failed);
        else
            msg::info(QStringLiteral("关闭窗口，系统自动读取文件地址：读取成功,系统将返回原页面，请直接点修改，完成歌曲修改操作！"));
    });
}

UI_REGISTER_MODAL_FORM(music2);

// ---- musicupdate ----

musicupdate::musicupdate() {
    setWindowTitle(QStringLiteral("上传新歌(批量上传)"));
    WebBrowser1 = ui::make<browser::WebView>(this, "WebBrowser1");
    auto* v = new QVBoxLayout(this);
    v->addWidget(WebBrowser1);
    resize(700, 460);
}

void musicupdate::Form_Load() {
    const QVariant link = core::session().MainConn.Scalar(QStringLiteral("select LinkUrl from Class where Classid=1381"));
    // Only a missing row or a null LinkUrl ends here; an empty text goes on to sitePage, and the
    // browser navigates only if that returns a page.
    if (link.isNull() || !link.isValid()) {
        msg::info(QStringLiteral("没有媒体服务器地址，请先设置数据源服务器！"));
        return;
    }
    const browser::Site site{QStringLiteral("媒体服务器地址（Class 1381）"), link.toString()};
    if (const auto page = browser::sitePage(site, QStringLiteral("/music_tavroinq_com/VodeUp/temp.html"))) WebBrowser1->Navigate(*page);
}

UI_REGISTER_MODAL_FORM(musicupdate);

} // namespace media

/*
 * Runs the song library window: two song lists are read over the server connection, while edits,
 * deletes and favourite marks go to the main connection. A row that becomes current passes through
 * rowCurrent into the text fields, the remembered key and, while PlayFlag says play, the player.
 * Command7_Click and playLocal turn PlayFlag on, Command8_Click turns it off, and Timer1_Timer
 * moves on to further songs only while it is on. Editing and deleting use the first list's row;
 * the favourite buttons use the remembered key.
 */
#include "media/music.h"

#include "core/helpers.h"
#include "core/rows.h"
#include "core/session.h"
#include "core/settings.h"
#include "core/sql.h"
#include "core/sql_bound.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "core/ui/msgbox.h"
#include "media/media_common.h"
#include "media/music_pages.h"
#include "media/song_categories.h"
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

namespace {
// The two values of PlayFlag. rowCurrent and Timer1_Timer compare with kPlay, so a new third value
// would count as not playing.
const QString kPlay = QStringLiteral("播放");
const QString kPause = QStringLiteral("暂停");
// The two values of FirstPlayFlag: kFirst holds from Form_Load until the first Command7_Click or
// playLocal, and makes that Command7_Click load the current row whatever Label4 shows.
const QString kFirst = QStringLiteral("首次");
const QString kNotFirst = QStringLiteral("no首次");
// The start value of ListEndFlag: the one fresh query that Timer1_Timer may make is still unused.
const QString kStart = QStringLiteral("开始");
// Texts of do2 that stand for views of the library and not for a category, so Command1_Click
// refuses to store a song under them.
const QString kAll = QStringLiteral("全部歌曲");
const QString kOwn = QStringLiteral("我自己上传的");
const QString kFavourites = QStringLiteral("我的收藏");

// An icon-only button of fixed size; the tip is the only text that tells the user what it does.
QPushButton* picture(QWidget* parent, const char* name, QStyle::StandardPixmap icon, const QString& tip) {
    auto* b = ui::button(parent, QString::fromLatin1(name));
    b->setIcon(parent->style()->standardIcon(icon));
    b->setToolTip(tip);
    b->setFixedSize(30, 26);
    return b;
}
} // namespace

music::music() {
    setWindowTitle(QStringLiteral("我的音乐"));
    setMdiChild(true);

    Toolbar1 = musicToolbar(this, &Toolbar1_Button2);
    Command9 = ui::button(Toolbar1, "Command9", QStringLiteral("上传新歌(批量上传)"));
    Toolbar1->addWidget(Command9);
    Image4 = picture(Toolbar1, "Image4", QStyle::SP_DialogDiscardButton, QStringLiteral("从我的收藏中删除"));
    Toolbar1->addWidget(Image4);

    // The tabs must be added in the order 0, 1, 2: Command7_Click, Timer1_Timer and the edit
    // buttons test these indexes, and a tab put in between would lead them to the wrong list.
    Frame1 = songFrame(this, &SSTab1);
    // tab 0: all songs
    auto* tab0 = new QWidget;
    Adodc1 = ui::make<ado::DataControl>(this, "Adodc1");
    DataGrid1 = ui::make<ado::DataGrid>(tab0, "DataGrid1");
    Adodc1Caption = ui::label(tab0, "Adodc1Caption");
    Adodc1Caption->setFrameShape(QFrame::StyledPanel);
    Label2 = ui::make<ClickLabel>(tab0, "Label2", QStringLiteral("名称："));
    Label2->setCursor(Qt::PointingHandCursor);
    Label2->setToolTip(QStringLiteral("搜索这首歌曲"));
    m1 = ui::lineEdit(tab0, "m1");
    m2 = ui::lineEdit(tab0, "m2");
    Command6 = ui::button(tab0, "Command6", QStringLiteral("新增"));
    Command1 = ui::button(tab0, "Command1", QStringLiteral("增加"));
    Command4 = ui::button(tab0, "Command4", QStringLiteral("修改"));
    Command2 = ui::button(tab0, "Command2", QStringLiteral("上传歌曲"));
    Command3 = ui::button(tab0, "Command3", QStringLiteral("全部"));
    Command10 = ui::button(tab0, "Command10", QStringLiteral("收藏"));
    Text1 = ui::lineEdit(tab0, "Text1");
    Command11 = ui::button(tab0, "Command11", QStringLiteral("search!"));
    Image1 = picture(tab0, "Image1", QStyle::SP_TrashIcon, QStringLiteral("删除"));
    Image2 = picture(tab0, "Image2", QStyle::SP_DialogApplyButton, QStringLiteral("加入我的收藏"));
    auto* t0 = new QGridLayout(tab0);
    t0->addWidget(DataGrid1, 0, 0, 1, 8);
    t0->addWidget(Adodc1Caption, 1, 0, 1, 8);
    t0->addWidget(Label2, 2, 0);
    t0->addWidget(m1, 2, 1, 1, 3);
    t0->addWidget(m2, 2, 4, 1, 4);
    t0->addWidget(Command6, 3, 0);
    t0->addWidget(Command1, 3, 1);
    t0->addWidget(Command4, 3, 2);
    t0->addWidget(Command2, 3, 3);
    t0->addWidget(Command3, 3, 4);
    t0->addWidget(Command10, 3, 5);
    t0->addWidget(Image1, 3, 6);
    t0->addWidget(Image2, 3, 7);
    t0->addWidget(Text1, 4, 0, 1, 6);
    t0->addWidget(Command11, 4, 6, 1, 2);
    t0->setRowStretch(0, 1);
    SSTab1->addTab(tab0, QStringLiteral("所有歌曲"));
    // tab 1: the user's songs
    auto* tab1 = new QWidget;
    Adodc2 = ui::make<ado::DataControl>(this, "Adodc2");
    DataGrid2 = ui::make<ado::DataGrid>(tab1, "DataGrid2");
    Adodc2Caption = ui::label(tab1, "Adodc2Caption");
    Adodc2Caption->setFrameShape(QFrame::StyledPanel);
    Command5 = ui::button(tab1, "Command5", kAll);
    auto* t1 = new QGridLayout(tab1);
    t1->addWidget(DataGrid2, 0, 0, 1, 2);
    t1->addWidget(Adodc2Caption, 1, 0);
    t1->addWidget(Command5, 1, 1);
    SSTab1->addTab(tab1, QStringLiteral("我添加的歌曲"));
    local = addLocalTab(this, SSTab1);

    buildPlayPanel(this, Toolbar1, Frame1, true);
    // do1 and do2 belong to the play panel, so this has to follow buildPlayPanel; taken earlier,
    // the pointers would not yet lead to the boxes.
    categories_ = SongCategories(do1, do2);

    list1 = new GridList(Adodc1, DataGrid1, this);
    list2 = new GridList(Adodc2, DataGrid2, this);
    const QList<QPair<QString, QString>> columns{{QStringLiteral("musicname"), QStringLiteral("名称")},
                                                 {QStringLiteral("musicurl"), QStringLiteral("地址")},
                                                 {QStringLiteral("userid"), QStringLiteral("上传者")}};
    list1->setColumns(columns);
    list2->setColumns(columns);
    for (ado::DataGrid* g : {DataGrid1, DataGrid2}) g->horizontalHeader()->setStretchLastSection(true);
    // a row made current by the user is a pick: the poll goes on again
    list1->moved = [this] { ui::guarded([this] { rowCurrent(list1); }); };
    list2->moved = [this] { ui::guarded([this] { rowCurrent(list2); }); };
    // rowCurrent leaves the poll alone, so a poll halted by an error goes on through this click,
    // also on the row that is already current. Timer1 is read through `this` at the click, which
    // is why it may be assigned further down.
    for (ado::DataGrid* g : {DataGrid1, DataGrid2})
        ui::on(g, &QAbstractItemView::clicked, this, [this] { Timer1->resume(); });

    Timer1 = windowPoller(WindowsMediaPlayer1, this, [this] { Timer1_Timer(); });

    local->play = [this](const QString& name, const QString& path) { playLocal(name, path); };

    ui::on(Command1, &QPushButton::clicked, this, &music::Command1_Click);
    ui::on(Command2, &QPushButton::clicked, this, &music::Command2_Click);
    ui::on(Command3, &QPushButton::clicked, this, [this] { setList1(ado::Bound(QStringLiteral("t='music'"))); });
    ui::on(Command4, &QPushButton::clicked, this, &music::Command4_Click);
    ui::on(Command5, &QPushButton::clicked, this, [this] {
        showRows(list2, Adodc2, core::session().ServerConnStr,
                 listSql(QStringLiteral("t='music' and userid=") + sql::value(core::session().CurrentUserId)));
    });
    ui::on(Command6, &QPushButton::clicked, this, &music::Command6_Click);
    ui::on(Command7, &QPushButton::clicked, this, &music::Command7_Click);
    ui::on(Command8, &QPushButton::clicked, this, &music::Command8_Click);
    ui::on(Command9, &QPushButton::clicked, this, &music::Command9_Click);
    ui::on(Command10, &QPushButton::clicked, this, [this] { setList1(ado::Bound(QStringLiteral("t='music' and sc=1"))); });
    ui::on(Command11, &QPushButton::clicked, this, &music::Command11_Click);
    ui::on(Text1, &QLineEdit::returnPressed, this, &music::Command11_Click);
    ui::on(Image1, &QPushButton::clicked, this, &music::Image1_Click);
    ui::on(Image2, &QPushButton::clicked, this, [this] { setFavourite(1); });
    ui::on(Image4, &QPushButton::clicked, this, [this] { setFavourite(0); });
    ui::on(Label2, &ClickLabel::clicked, this, &music::Label2_Click);
    ui::on(Toolbar1_Button2, &QAction::triggered, this, &music::Toolbar1_Button2_Click);
    ui::on(do1, &QComboBox::activated, this, &music::do1_Click);
    // do2 reports each change of its text, typed letters included, so the first list is queried
    // again while the user is still typing. do1 reports only a choice made by the user.
    ui::on(do2, &QComboBox::editTextChanged, this, &music::do2_Change);
}

ado::Bound music::listSql(const ado::Bound& condition) const { return songListSql(condition); }

// The filters of the first tab (all, favourites, search, category) pass through here, each
// replacing the one before; conditions are not added together.
void music::setList1(const ado::Bound& condition) { showRows(list1, Adodc1, core::session().ServerConnStr, listSql(condition)); }

void music::Form_Load() {
    core::Session& s = core::session();
    writeStatus();
    // A null LinkUrl turns into an empty text, and the folder is then just the part appended here.
    MusicFolderUrl = s.MainConn.Scalar(QStringLiteral("select LinkUrl from Class where Classid=1381")).toString() +
                     QStringLiteral("/music_tavroinq_com/");
    // The flags are set before the lists are shown: a row that becomes current then finds PlayFlag
    // at pause, and rowCurrent fills the fields without loading the player. The poll starts last,
    // when lists and categories are there.
    ListEndFlag = kStart;
    FirstPlayFlag = kFirst;
    PlayFlag = kPause;
    setList1(ado::Bound(QStringLiteral("t='music'")));
    showRows(list2, Adodc2, s.ServerConnStr, listSql(QStringLiteral("t='music' and userid=") + sql::value(s.CurrentUserId)));
    categories_.fill(s.ServerConn);
    WindowsMediaPlayer1->pause();
    Timer1->start();
}

// The current row of a list becomes the shown song (and, while playing, the played one).
void music::rowCurrent(GridList* l) {
    if (!l->hasRow()) return;
    const QVariant name = l->current(QStringLiteral("musicname"));
    QLabel* cap = l == list1 ? Adodc1Caption : Adodc2Caption;
    // A null name leaves the caption and Label4 with the text of the row before, whereas m1 is
    // emptied below. The same holds for Label6 and Label7 with a null user or time.
    if (!name.isNull()) cap->setText(name.toString());
    if (PlayFlag == kPlay) giveRow(l);
    if (l == list1) {
        m1->setText(name.toString());
        m2->setText(l->current(QStringLiteral("musicurl")).toString());
    }
    if (!name.isNull()) Label4->setText(name.toString());
    // Set for rows of both lists, so setFavourite marks the song made current last, be it on tab 0
    // or tab 1. Command4_Click and Image1_Click read the key from list1 instead.
    id_key->setText(l->current(QStringLiteral("id")).toString());
    currentKey_ = l->current(QStringLiteral("id_key")).toString();
    const QVariant user = l->current(QStringLiteral("userid")), added = l->current(QStringLiteral("addtime"));
    if (!user.isNull()) Label6->setText(QStringLiteral("上传作者：") + user.toString());
    if (!added.isNull()) Label7->setText(QStringLiteral("上传时间：") + added.toString());
}

void music::giveRow(GridList* l) {
    // A null musicurl gives no address, and the player then keeps the one it had.
    if (const auto address = songAddress(l->current(QStringLiteral("musicurl")), MusicFolderUrl))
        WindowsMediaPlayer1->setUrl(*address);
}

void music::Command7_Click() {
    // Tab 2 has no GridList, so there l is null and the press only sets the flags and starts what
    // the player already holds.
    GridList* l = SSTab1->currentIndex() == 0 ? list1 : SSTab1->currentIndex() == 1 ? list2 : nullptr;
    if (l) {
        // The first press cannot rely on rowCurrent having loaded the player, since PlayFlag was
        // at pause; the row's address and details are therefore set here.
        if (FirstPlayFlag == kFirst && l->hasRow()) {
            giveRow(l);
            Label4->setText(l->current(QStringLiteral("musicname")).toString());
            id_key->setText(l->current(QStringLiteral("id")).toString());
            currentKey_ = l->current(QStringLiteral("id_key")).toString();
            const QVariant user = l->current(QStringLiteral("userid")), added = l->current(QStringLiteral("addtime"));
            if (!user.isNull()) Label6->setText(QStringLiteral("上传作者：") + user.toString());
            if (!added.isNull()) Label7->setText(QStringLiteral("上传时间：") + added.toString());
        }
        if (l->hasRow()) {
            // After the block above Label4 equals the row's name, so a first press goes to play()
            // and does not set the address twice. Later, a differing name (say Label4 shows song A
            // and the row is B) loads the row.
            if (Label4->text() == l->current(QStringLiteral("musicname")).toString()) WindowsMediaPlayer1->play();
            else giveRow(l);
        }
    }
    // Set on every tab, with or without a row: from now on rowCurrent loads each row that becomes
    // current, and the timer may move on.
    FirstPlayFlag = kNotFirst;
    PlayFlag = kPlay;
    WindowsMediaPlayer1->play();
    setWindowTitle(WindowsMediaPlayer1->url());
    Timer1->resume();
}

void music::Command8_Click() {
    WindowsMediaPlayer1->pause();
    // With this the timer returns at once, so a paused song is neither restarted by the repeat box
    // nor followed by the next one.
    PlayFlag = kPause;
}

void music::playLocal(const QString& name, const QString& path) {
    // A local file counts as the first play too, so a later Command7_Click on a song tab goes by
    // the comparison with Label4.
    FirstPlayFlag = kNotFirst;
    PlayFlag = kPlay;
    startLocal(name, path);
    Timer1->resume();
}

void music::Timer1_Timer() {
    if (PlayFlag != kPlay) return;
    core::Session& s = core::session();
    const int tab = SSTab1->currentIndex();
    // A list without a current row is put right before anything moves on. The first time it is
    // queried afresh with all songs, dropping the filter shown; after that it goes back to its
    // first row. Both lists share the flag: if neither has a row on the first playing tick, list1
    // is queried, the flag changes, and list2 gets moveFirst in the same tick.
    if (!list1->hasRow()) {
        if (ListEndFlag == kStart) {
            setList1(ado::Bound(QStringLiteral("t='music'")));
            ListEndFlag = QStringLiteral("no开始");
        } else {
            list1->moveFirst();
        }
    }
    if (!list2->hasRow()) {
        if (ListEndFlag == kStart) {
            showRows(list2, Adodc2, s.ServerConnStr, listSql(ado::Bound(QStringLiteral("t='music'"))));
            ListEndFlag = QStringLiteral("no开始");
        } else {
            list2->moveFirst();
        }
    }
    if (list1->hasRow()) {
        // The repeat box is tested before the song's end, so while it is checked play() is called
        // on each tick and neither song list moves on.
        if (xh->isChecked()) {
            WindowsMediaPlayer1->play();
        } else if (tab == 0 && Timer1->finished()) {
            list1->moveNext();
        } else if (tab == 1 && Timer1->finished()) {
            // list2 wraps within the same tick. list1 has no such test: once it is without a
            // current row, the block at the top of a later tick brings it back.
            list2->moveNext();
            if (list2->pastEnd()) list2->moveFirst();
        }
    }
    // Stands outside the test of list1, so the local play list goes on even when no songs could be
    // queried.
    if (tab == 2 && Timer1->finished()) local->next();
}

void music::do1_Click() { categories_.topChosen(SSTab1->currentIndex() == 0); }

// Acts on the first list whichever tab is in front; list2 keeps its rows.
void music::do2_Change() { setList1(categories_.songCondition()); }

void music::Command11_Click() {
    // A search for " abc " looks for "abc", and a text of blanks alone ends with the message and
    // leaves the list as it is.
    const QString text = trimBlanks(Text1->text());
    if (text.isEmpty()) {
        msg::info(QStringLiteral("no data!"));
        return;
    }
    setList1(QStringLiteral("musicname like ") + sql::contains(text));
}

void music::Command1_Click() {
    if (!msg::yesNo(QStringLiteral("确认要增加？"))) return;
    if (trimBlanks(m1->text()).isEmpty() || trimBlanks(m2->text()).isEmpty()) {
        msg::info(QStringLiteral("文件或者地址为空，无法增加！"));
        return;
    }
    // The address is checked as typed, blanks included, because m2's text is also stored
    // untrimmed.
    if (const std::optional<QString> why = songAddressRefusal(m2->text())) {
        msg::info(QStringLiteral("无法增加！\n") + *why);
        return;
    }
    const QString sub = do2->currentText();
    if (sub == kAll || sub == kOwn || sub == kFavourites) {
        msg::info(QStringLiteral("请选择类别：不能向此处上传。。"));
        return;
    }
    // One key serves the insert and the log entry, which ties the logged change to its row.
    const QString key = core::NewRecordKey();
    core::InsertRow(QStringLiteral("usermusic"), QStringLiteral("id_key,musicname,musicurl,UserId,t,do1,do2"),
                    sql::values({key, m1->text(), m2->text(), core::session().CurrentUserId, QStringLiteral("music"), do1->currentText(), sub}));
    core::LogChange3(QStringLiteral("usermusic"), key, QStringLiteral("音乐增加成功...."));
    m1->clear();
    m2->clear();
    // The lists read the server connection, so the new song shows up here once that copy holds it.
    list2->refresh();
    list1->refresh();
    msg::info(QStringLiteral("成功！！！"));
}

// Modify and delete act on tab 0's current row (whose texts m1 and m2 hold), found
// in the cloud copy by its id_key, which both copies share.
QString music::tab0Key() const { return list1->current(QStringLiteral("id_key")).toString(); }

// Asks the main connection and not the list shown. An empty key, as from a row whose id_key is
// null, is refused without a query, and a result that is no number counts as 0, hence as not
// owned.
bool music::ownedByUser(const QString& key) const {
    if (key.isEmpty()) return false;
    return core::session()
               .MainConn
               .Scalar(QStringLiteral("select count(*) from usermusic where userid=? and id_key=?"),
                       {trimBlanks(core::session().CurrentUserId), key})
               .toInt() > 0;
}

void music::Command4_Click() {
    if (SSTab1->currentIndex() != 0) {
        msg::info(QStringLiteral("本功能只用于删除网络歌曲 ，请切换到网络歌曲选择卡!!!"));
        return;
    }
    const QString key = tab0Key();
    if (!ownedByUser(key)) {
        msg::warn(QStringLiteral("此歌曲不是您的上传，您没有权力删除！！！"));
        return;
    }
    // unlike 增加, 修改 stores an emptied address as typed; what is typed is refused as 增加 refuses it
    if (!trimBlanks(m2->text()).isEmpty())
        if (const std::optional<QString> why = songAddressRefusal(m2->text())) {
            msg::info(QStringLiteral("无法修改！\n") + *why);
            return;
        }
    if (!msg::yesNo(QStringLiteral("确认要修改？"))) return;
    // The user id is tested again in the statement, because the row may have changed while the
    // question was open; no match gives n = 0 and the message that nothing was changed.
    const int n = core::session().MainConn.Execute(
        QStringLiteral("update usermusic set musicname=?, musicurl=?, updatetime=? where id_key=? and userid=?"),
        {m1->text(), m2->text(), core::nowStamp(), key, trimBlanks(core::session().CurrentUserId)});
    if (n == 0) msg::info(QStringLiteral("没有找到这首歌曲，未作任何修改！"));
    else msg::info(QStringLiteral("修改成功!!!"));
    list1->refresh();
}

void music::Image1_Click() {
    if (SSTab1->currentIndex() != 0) {
        msg::info(QStringLiteral("本功能只用于删除网络歌曲 ，请切换到网络歌曲选择卡!!!"));
        return;
    }
    const QString key = tab0Key();
    if (!ownedByUser(key)) {
        msg::warn(QStringLiteral("此歌曲不是您的上传，您没有权力删除！！！"));
        return;
    }
    if (!msg::yesNo(QStringLiteral("删除？"))) return;
    // The row itself is removed, not marked, so a deleted song cannot be brought back from this
    // table. n = 0 means it was gone, or no longer the user's, by the time the question was
    // answered.
    const int n = core::session().MainConn.Execute(QStringLiteral("delete from usermusic where id_key=? and userid=?"),
                                                   {key, trimBlanks(core::session().CurrentUserId)});
    if (n == 0) msg::info(QStringLiteral("没有删除任何数据！"));
    else msg::info(QStringLiteral("删除成功!!!"));
    list1->refresh();
}

// The favourite mark of the song the detail fields show, found by its id_key.
void music::setFavourite(int mark) {
    if (currentKey_.isEmpty()) {
        msg::info(QStringLiteral("没有选择任何数据!"));
        return;
    }
    // sc is the column that Command10's list filters on: 1 puts the song among the favourites, 0
    // takes it out.
    const int n = core::session().MainConn.Execute(QStringLiteral("update usermusic set sc=?, updatetime=? where id_key=?"),
                                                   {QVariant(mark), core::nowStamp(), currentKey_});
    if (n == 0) msg::info(QStringLiteral("没有找到这首歌曲，未作任何修改！"));
    else msg::info(mark == 1 ? QStringLiteral("成功加入我的收藏！！！") : QStringLiteral("成功del我的收藏！！！"));
}

// Only the two fields are emptied; the current row stays, so Command4 pressed afterwards would
// write the newly typed texts to that row.
void music::Command6_Click() {
    m1->clear();
    m2->clear();
}

void music::Command2_Click() {
    // The name must be there first, because music2 builds the address of its upload page from m1
    // when it loads. It puts the stored file's address into m2, ready for Command1 or Command4.
    if (trimBlanks(m1->text()).isEmpty()) {
        msg::info(QStringLiteral("文件名为空，无法上传！"));
        return;
    }
    ui::form<music2>().ShowModal();
}

void music::Command9_Click() { ui::form<musicupdate>().ShowModal(); }
void music::Toolbar1_Button2_Click() { ui::form<musicclassadd>().ShowModal(); }

void music::Label2_Click() {
    // When siteBase refuses the setting it returns nothing and no search page is opened.
    if (const auto site = browser::siteBase(core::settingSite(u"media/music_search_site")))
        browser::openExternal(musicSearchUrl(*site, m1->text()), core::settingSite(u"media/music_search_site"));
}

UI_REGISTER_FORM(music);

} // namespace media

/*
 * Shared helpers of the media windows: they size list columns, wrap the poll's handlers, turn
 * stored values into addresses, judge song addresses and build the video name condition. Address
 * helpers return an empty optional when no address can be formed, so callers must test before use;
 * songAddressRefusal works the other way round, and there empty means accepted. LocalFiles is a
 * picker whose play list lives in two parallel lists, names in List1 and full paths in the hidden
 * List2. Clicks, removal and next all go through pick, which selects the row in both lists and
 * calls the owner's play callback.
 */
#include "media/media_common.h"

#include "core/session.h"
#include "core/settings.h"
#include "core/sql_bound.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "platform/ado/datagrid.h"
#include "platform/browser/browser.h"
#include "platform/browser/address.h"
#include "platform/media/poller.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QStorageInfo>
#include <QStyle>
#include <QTreeView>
#include <QUrl>
#include <algorithm>

namespace media {

// Gives each visible column the widest of its header and its measured cells, up to
// kWidestListColumn. A header of 60 and a widest cell of 138 give 140, as cells get 2 extra
// pixels.
void fitColumns(GridList* list) {
    ado::DataGrid* grid = list->grid();
    const QAbstractItemModel* model = grid->model();
    if (!model) return;
    // the first rows stand for the list: measuring every row of a long list
    // would read all of it
    const int rows = std::min(model->rowCount(), kMeasuredRows);
    for (int c = 0; c < model->columnCount(); ++c) {
        if (grid->isColumnHidden(c)) continue;
        int width = grid->horizontalHeader()->sectionSizeHint(c);
        for (int r = 0; r < rows; ++r) width = std::max(width, grid->sizeHintForIndex(model->index(r, c)).width() + 2);
        grid->setColumnWidth(c, std::min(width, kWidestListColumn));
    }
}

// Returns the poller without starting it, so the window can finish loading first.
Poller* windowPoller(Player* player, QWidget* window, std::function<void()> tick) {
    auto* p = new Poller(player, window);
    p->setObjectName(QStringLiteral("Timer1"));
    // the poll's ticks and the box of the error that halts it are the window's
    // handlers: inside the guarded scope, none in a closed window
    p->onTick = [p, tick = std::move(tick)] {
        // Tested before the scope is opened, so a tick that arrives after closing does nothing at
        // all.
        if (ui::inClosedWindow(p)) return;
        const ui::HandlerScope scope;
        // A tick may close its own window; the WindowClosed that reports this ends the tick
        // quietly. Other exceptions pass on to the poller.
        try {
            tick();
        } catch (const ui::WindowClosed&) {
        }
    };
    p->onError = [](const std::exception& e) {
        const ui::HandlerScope scope;
        ui::reportError(e);
    };
    return p;
}

// The configured key wins; when it is empty, the key is built from the site name, "abc" giving
// "av_abc".
QString avEntryKey() {
    const QString key = core::setting(u"media/av_entry_key");
    return key.isEmpty() ? QStringLiteral("av_") + core::setting(u"media/site_name") : key;
}

// Strips U+0020 alone, unlike QString::trimmed, so tabs and breaks stay. The text kept is the
// range from b up to but without e: for "  ab " b is 2 and e is 4, which gives "ab". A text of
// blanks gives an empty string.
QString trimBlanks(const QString& s) {
    qsizetype b = 0, e = s.size();
    while (b < e && s[b] == QLatin1Char(' ')) ++b;
    while (e > b && s[e - 1] == QLatin1Char(' ')) --e;
    return s.mid(b, e - b);
}

// The folder address is joined as it is, so it must end with its slash. A stored empty text that
// is not null yields the folder address itself.
std::optional<QString> songAddress(const QVariant& stored, const QString& folderUrl) {
    if (stored.isNull() || !stored.isValid()) return std::nullopt;
    const QString url = stored.toString();
    if (browser::mentionsHttp(url)) return url;
    return folderUrl + url;
}

// Reads the session at the time of the call, so a later change of UploadServer reaches the next
// call.
browser::Site uploadServerSite() { return {QStringLiteral("上传服务器地址（Class 1383）"), core::session().UploadServer}; }

// Adds the slash itself, unlike songAddress, so pics is expected without a leading one.
std::optional<QString> uploadedFileAddress(const QString& pics) {
    if (browser::mentionsHttp(pics)) return pics;
    if (const auto base = browser::siteBaseOf(core::session().UploadServer)) return *base + QLatin1Char('/') + pics;
    return std::nullopt;
}

// Cuts at the first dot, not the last: "a.b.mp3" becomes "a", and a name that begins with a dot
// becomes empty.
QString uploadName(const QString& songName) {
    const qsizetype dot = songName.indexOf(QLatin1Char('.'));
    return trimBlanks(dot < 0 ? songName : songName.left(dot));
}

// Percent-encoding keeps "&" or "=" in a song name from being read as further parameters, and its
// result is ASCII, so fromLatin1 loses nothing. "A B.mp3" gives the image name "A%20B_sml2".
std::optional<QString> songUploadPage(const browser::Site& server, const QString& songName) {
    return browser::sitePage(server, QStringLiteral("/fd_upload/upload.asp?formname=add_pro&editname=pro_smallpic&imagename=") +
                                         QString::fromLatin1(QUrl::toPercentEncoding(uploadName(songName))) + QStringLiteral("_sml2&uppath=/VodeUp"));
}

// The address stands between the first two "{}" marks: "x{}addr{}y" splits into three pieces and
// piece 1 is "addr". It is returned unchecked and may be empty; songAddressRefusal is the test for
// that.
std::optional<QString> readUploadedAddress(const QString& pageText) {
    if (!pageText.contains(QStringLiteral("上传成功"))) return std::nullopt;
    const QStringList pieces = pageText.split(QStringLiteral("{}"));
    if (pieces.size() < 2) return std::nullopt;
    return pieces.at(1);
}

namespace {
// The line and paragraph separators have to be named, because Unicode does not class them as
// control characters.
bool lineBreak(QChar c) {
    return c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar(0x0B) || c == QChar(0x0C) || c == QChar(0x85) ||
           c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}
// Also true for a tab, which is a control character but no line break.
bool controlOrBreak(QChar c) { return c.category() == QChar::Other_Control || lineBreak(c); }
} // namespace

// Replaces breaks and control characters with visible marks, so "a\r\nb" is shown as "a↵b".
QString oneLineForMessage(const QString& text, qsizetype limit) {
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n')) ++i;   // CR LF is one break
        if (lineBreak(c)) out += QChar(0x21B5);                                // ↵
        else if (c.category() == QChar::Other_Control) out += QChar(0xFFFD);   // �
        else out += c;
    }
    // Trimmed after the replacement, so breaks at the ends remain visible as marks while plain
    // blanks go. The limit counts the trimmed text; a cut text is one character longer than the
    // limit because of the ellipsis.
    out = out.trimmed();
    if (out.size() > limit) out = out.left(limit) + QChar(0x2026);   // …
    return out;
}

// Returns the reason for refusing an address, or nothing when it is a web address or a relative
// path inside the music folder.
std::optional<QString> songAddressRefusal(const QString& address) {
    // Markup or a line break anywhere (ends included: the address is stored as
    // typed or read) is refused, before the trimmed address is found empty: an
    // address of breaks only is told as such. The refused text is quoted on a
    // line of its own.
    for (const QChar c : address)
        if (c == QLatin1Char('<') || c == QLatin1Char('>') || controlOrBreak(c))
            return QStringLiteral("地址含有网页标记或换行，不能作为歌曲地址：\n") + oneLineForMessage(address, 80);
    const QString a = address.trimmed();
    if (a.isEmpty()) return QStringLiteral("没有歌曲地址。");
    // Quoted as it stands, since the loop above has already refused breaks and control characters;
    // its length is not limited here.
    const QString notOurs = QStringLiteral("地址既不是网页地址，也不是音乐文件夹下的路径：\n") + a;
    // Web addresses are let through first, so the colon and slash tests below do not hit them. A
    // drive path such as "D:\x.mp3" fails on its colon even where no scheme is parsed.
    const QUrl u(a);
    if (browser::isWebAddress(u)) return std::nullopt;
    // another scheme, a web address without its host, a path outside the folder
    if (!u.scheme().isEmpty() || a.startsWith(QLatin1Char('/')) || a.startsWith(QLatin1Char('\\')) || a.contains(QLatin1Char(':')))
        return notOurs;
    // Split at both kinds of slash and compared by whole parts: "a/../b.mp3" is refused, but
    // "a..b.mp3" passes.
    for (const QString& part : a.split(QRegularExpression(QStringLiteral("[/\\\\]"))))
        if (part == QLatin1String("..")) return notOurs;
    return std::nullopt;
}

bool acceptableSongAddress(const QString& address) { return !songAddressRefusal(address); }

// Searches for the name up to its first dot, the same cut as uploadName; site is expected without
// a trailing slash.
QString musicSearchUrl(const QString& site, const QString& songName) {
    const qsizetype dot = songName.indexOf(QLatin1Char('.'));
    const QString name = trimBlanks(dot < 0 ? songName : songName.left(dot));
    return site + QStringLiteral("/search?fr=ps&key=") + QString::fromLatin1(QUrl::toPercentEncoding(name)) +
           QStringLiteral("&ie=utf-8");
}

// The "|" marks the class name as a word list: "a|b" is kept, while a plain "abc" counts as no
// filter.
QString nameFilterFromClass(const QString& className) {
    return className.contains(QLatin1Char('|')) ? className : QString();
}

QStringList nameFilterWords(const QString& filter) {
    // Splitting an empty text would give one empty word, which would add a pattern without any
    // content to the name condition.
    if (filter.isEmpty()) return {};
    return filter.split(QLatin1Char('|'));
}

// The filter words widen the condition: "a|b" adds two alternatives to the mp4 and MOV patterns.
// The outer parentheses let callers append " and" conditions to the whole.
ado::Bound videoNameCondition(const QString& filter) {
    ado::Bound c(QStringLiteral("(pname like '%mp4%' or pname like '%MOV%'"));
    for (const QString& w : nameFilterWords(filter)) c += QStringLiteral(" or pname like ") + sql::contains(w);
    return c + QLatin1Char(')');
}

// Counts as a click when the left button is released inside the label, so dragging off before
// release cancels it.
void ClickLabel::mouseReleaseEvent(QMouseEvent* e) {
    QLabel::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) emit clicked();
}

// ---- LocalFiles ----

LocalFiles::LocalFiles(QWidget* parent) : QObject(parent) {
    panel = new QWidget(parent);
    Drive1 = ui::combo(panel, QStringLiteral("Drive1"));
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes())
        if (v.isValid() && v.isReady()) Drive1->addItem(v.rootPath());
    // Makes the home folder reachable even when it is not the root of a volume.
    if (Drive1->findText(QDir::homePath()) < 0) Drive1->addItem(QDir::homePath());
    dirs_ = new QFileSystemModel(this);
    dirs_->setFilter(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Drives);
    Dir1 = ui::make<QTreeView>(panel, QStringLiteral("Dir1"));
    Dir1->setModel(dirs_);
    for (int c = 1; c < dirs_->columnCount(); ++c) Dir1->hideColumn(c);
    Dir1->setHeaderHidden(true);
    File1 = ui::make<QListWidget>(panel, QStringLiteral("File1"));
    Label5 = ui::label(panel, QStringLiteral("Label5"), QStringLiteral("=>"));
    List1 = ui::make<QListWidget>(panel, QStringLiteral("List1"));
    List2 = ui::make<QListWidget>(panel, QStringLiteral("List2"));
    // Holds the full path for the same row of List1, so both lists must gain and lose rows
    // together.
    List2->hide();
    Image3 = ui::button(panel, QStringLiteral("Image3"));
    Image3->setIcon(panel->style()->standardIcon(QStyle::SP_TrashIcon));
    Image3->setToolTip(QStringLiteral("从播放列表删除"));
    Image3->setFixedSize(30, 26);
    auto* g = new QGridLayout(panel);
    g->addWidget(Drive1, 0, 0);
    g->addWidget(Dir1, 1, 0);
    g->addWidget(File1, 2, 0);
    g->addWidget(Label5, 1, 1, 2, 1);
    g->addWidget(List1, 0, 2, 3, 1);
    g->addWidget(Image3, 3, 2, Qt::AlignRight);
    g->setRowStretch(1, 1);
    g->setRowStretch(2, 1);

    // Connected after the combo is filled, so filling it triggers nothing; the first folder is
    // loaded by the direct call at the end.
    ui::on(Drive1, &QComboBox::currentTextChanged, this, [this] { Drive1_Change(); });
    ui::on(Dir1, &QTreeView::clicked, this, [this](const QModelIndex& i) { setFolder(dirs_->filePath(i)); });
    ui::on(File1, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) {
        if (it) File1_Click(it->text());
    });
    // Reacts to the user's click, not to a change of the current row, so the selection made inside
    // pick does not call pick again.
    ui::on(List1, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) {
        if (it) pick(List1->row(it));
    });
    ui::on(Image3, &QPushButton::clicked, this, [this] { Image3_Click(); });
    Drive1_Change();
}

void LocalFiles::Drive1_Change() {
    const QString root = Drive1->currentText();
    if (root.isEmpty()) return;
    // setRootPath returns the index of the new root, which the tree needs in order to show that
    // folder's content.
    Dir1->setRootIndex(dirs_->setRootPath(root));
    setFolder(root);
}

void LocalFiles::setFolder(const QString& path) {
    folder_ = path;
    File1->clear();
    // a folder that cannot be read lists nothing
    File1->addItems(QDir(path).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase));
}

// Read from List2, whose current row is set through select; a click moves List1 by itself before
// pick brings both into step.
int LocalFiles::selected() const { return List2->currentRow(); }
int LocalFiles::count() const { return List1->count(); }

// Stores the full path now, because folder_ may have changed by the time the entry is played. The
// first entry starts playing at once, later ones wait; adding a file twice gives two entries.
void LocalFiles::File1_Click(const QString& name) {
    const bool wasEmpty = List1->count() == 0;
    List1->addItem(name);
    List2->addItem(QDir(folder_).filePath(name));
    if (wasEmpty) pick(0);
}

void LocalFiles::select(int index) {
    List1->setCurrentRow(index);
    List2->setCurrentRow(index);
}

// An index outside the list is ignored. The play callback may be unset, and then the row is just
// selected.
void LocalFiles::pick(int index) {
    if (List1->count() == 0 || index < 0 || index >= List1->count()) return;
    select(index);
    if (play) play(List1->item(index)->text(), List2->item(index)->text());
}

void LocalFiles::Image3_Click() {
    // Read before the rows are taken out, because removal can move the current row.
    const int at = List2->currentRow();
    if (at >= 0 && List1->count() > 0) {
        // takeItem hands the item over to the caller, so it is deleted here, and the same row
        // leaves both lists.
        delete List1->takeItem(at);
        delete List2->takeItem(at);
        if (List1->count() > 0) {
            // Goes on with the entry that moved into the gap: of three, removing row 1 plays the
            // former row 2, and removing row 2 goes back to row 0.
            pick(at >= List1->count() ? 0 : at);
            return;
        }
    }
    if (emptied) emptied();
}

// Moves on one entry and wraps round after the last; with a single entry that one is played again,
// and with none current it starts at the first.
void LocalFiles::next() {
    if (List1->count() == 0) return;
    const int at = List2->currentRow();
    pick(at < 0 || at + 1 >= List1->count() ? 0 : at + 1);
}

} // namespace media

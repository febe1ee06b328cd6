// Pieces the media windows share: the address rules, the upload page's read-back,
// the video name filter, the local play list of the music windows, and the
// common layout pieces.
#pragma once
#include "platform/browser/site.h"
#include "platform/ado/ado.h"

#include <QLabel>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <exception>
#include <functional>
#include <optional>

class QComboBox;
class QListWidget;
class QPushButton;
class QTreeView;
class QFileSystemModel;
class QWidget;

namespace media {

class GridList;
class Player;
class Poller;

// The window's one-second poll "Timer1" of its player: `tick` runs each second;
// an error in it is reported once and halts the poll until the user plays or picks.
Poller* windowPoller(Player* player, QWidget* window, std::function<void()> tick);

// Each shown column of a list as wide as its heading and its first
// kMeasuredRows rows (at most kWidestListColumn pixels), so names and times read
// whole after a query.
constexpr int kWidestListColumn = 320;
constexpr int kMeasuredRows = 50;
void fitColumns(GridList* list);

// One step of a sequence whose failure leaves what the step would set and lets
// the next step run (the players' row and play steps).
template <class F>
void quietly(F&& f) {
    try {
        f();
    } catch (const std::exception&) {
    }
}

// The fixed id_key of the server's av entries: the setting media/av_entry_key,
// else "av_" followed by the media site's name.
QString avEntryKey();

// A label or picture that reports a click (labels and pictures the windows
// act on when clicked).
class ClickLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
signals:
    void clicked();
protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
};

// Blanks (the space character only) removed at both ends.
QString trimBlanks(const QString& s);

// A song's address: its stored address as it stands when it holds the letters
// http (browser::mentionsHttp), else the folder address followed by it; nothing for a
// null address.
std::optional<QString> songAddress(const QVariant& stored, const QString& folderUrl);

// The upload server (UploadServer, Class 1383's address) as the setting a refusal names.
browser::Site uploadServerSite();
// A cloud file's address: its stored address as it stands when it holds the
// letters http, else a path joined to the gate's base of the upload server
// (silent: files play unasked), nothing while that address is refused.
std::optional<QString> uploadedFileAddress(const QString& pics);

// The name a song is uploaded under: the text before its first ".", without blanks
// at its ends.
QString uploadName(const QString& songName);
// The single-song upload page for a song name on the server's site (browser::siteBase;
// nullopt, told, when its setting is refused).
std::optional<QString> songUploadPage(const browser::Site& server, const QString& songName);
// The stored file's address out of the upload page's text: after "上传成功" shows,
// the text between the first "{}" and the next (or the end); nothing otherwise.
std::optional<QString> readUploadedAddress(const QString& pageText);
// A song address that may be stored (typed in music or read back by music2):
// http/https with a host, or a relative path without "..", without markup, line
// breaks or other control characters. Otherwise the reason, to show; it ends with
// the refused text on a line of its own.
std::optional<QString> songAddressRefusal(const QString& address);
bool acceptableSongAddress(const QString& address);
// A text to quote in a message on one line: each line break (CR LF counted once)
// shown as "↵", any other control character as "�", blanks at the ends dropped,
// cut after `limit` characters with "…".
QString oneLineForMessage(const QString& text, qsizetype limit);

// The outside music search page for a song name (the name percent-encoded as UTF-8).
QString musicSearchUrl(const QString& site, const QString& songName);

// The session's video name filter from Class 1002's text: the words joined by
// "|" when the text holds a "|", else empty (no further words).
QString nameFilterFromClass(const QString& className);
QStringList nameFilterWords(const QString& filter);
// "(pname like '%mp4%' or pname like '%MOV%' or ...)" with each word a bound
// LIKE value found anywhere in the name, its wildcards taken literally.
ado::Bound videoNameCondition(const QString& filter);

// The local play list: drive, folder and file lists, the play list shown and its
// hidden twin of full paths, and the remove button.
class LocalFiles : public QObject {
    Q_OBJECT
public:
    explicit LocalFiles(QWidget* parent);
    QComboBox* Drive1;
    QTreeView* Dir1;
    QListWidget* File1;
    QLabel* Label5;
    QListWidget *List1, *List2;
    QPushButton* Image3;
    QWidget* panel;   // all of them laid out

    QString folder() const { return folder_; }
    void setFolder(const QString& path);
    int selected() const;
    int count() const;
    // A click on a file of File1: appended to both lists; the first file of an
    // empty list is selected and played.
    void File1_Click(const QString& name);
    // A pick in List1 (or a selection by the window): plays that item.
    void pick(int index);
    // Image3: removes the selected item and plays the one after it (the first
    // after the last); with nothing selected or nothing left, `emptied`.
    void Image3_Click();
    // The next item (the first after the last or with none selected).
    void next();

    std::function<void(const QString& name, const QString& path)> play;
    std::function<void()> emptied;

private:
    void Drive1_Change();
    void select(int index);
    QFileSystemModel* dirs_;
    QString folder_;
};

} // namespace media

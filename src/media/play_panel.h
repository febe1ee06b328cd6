// The song panel the music windows share: the frame "歌曲信息" (song name,
// uploader, upload time, play and pause, repeat, the two category lists, the key
// label) over the player, to the right of the window's list frame.
#pragma once
#include <QString>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QToolBar;
class QWidget;

namespace media {

class LocalFiles;
class Player;

// The music windows' toolbar: "音乐" and the category manager "栏目管理" (its
// second button, handed back in `button2`); the window adds its own widgets.
QToolBar* musicToolbar(QWidget* form, QAction** button2);

class PlayPanel {
public:
    QGroupBox* Frame2 = nullptr;
    QLabel *Label3 = nullptr, *Label4 = nullptr, *Label6 = nullptr, *Label7 = nullptr, *Label8 = nullptr, *id_key = nullptr;
    QPushButton *Command7 = nullptr, *Command8 = nullptr;
    QCheckBox* xh = nullptr;
    QComboBox *do1 = nullptr, *do2 = nullptr;
    Player* WindowsMediaPlayer1 = nullptr;

protected:
    // Builds the panel and lays out the window: the toolbar on top, the list
    // frame at the left, the panel and the player at the right.
    void buildPlayPanel(QWidget* form, QWidget* toolbar, QWidget* listFrame, bool showKey);
    // do1 offers all songs and the user's own uploads and shows all songs; do2 is
    // empty. No change signal runs.
    void resetCategoryLists();
    // A local file plays: its name shows, the player takes its path.
    void startLocal(const QString& name, const QString& path);
    // The frame "网络歌曲列表" around the tab strip the window fills.
    QGroupBox* songFrame(QWidget* form, QTabWidget** tabs);
    // The last tab "本地歌曲": the local play list. Removing its last entry (or
    // with none selected) stops the player and says so.
    LocalFiles* addLocalTab(QWidget* form, QTabWidget* tabs);
};

} // namespace media

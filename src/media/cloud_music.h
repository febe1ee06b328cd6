// The cloud music player `mp3` ("我的音乐"): the MP3 files users uploaded to the
// cloud file list, the upload page of the upload server, and a local play list;
// a one-second poll moves the list of the shown tab on when a song has ended.
#pragma once
#include "core/ui/form.h"
#include "media/play_panel.h"
#include "platform/browser/site.h"

#include <optional>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolBar;

namespace ado {
class DataControl;
class DataGrid;
}
namespace browser {
class WebView;
}

namespace media {

class GridList;
class LocalFiles;
class Poller;

class mp3 : public ui::FormBase, public PlayPanel {
    Q_OBJECT
public:
    mp3();
    QToolBar* Toolbar1;
    QAction* Toolbar1_Button2;
    QPushButton* Image4;
    QGroupBox* Frame1;
    QTabWidget* SSTab1;
    ado::DataControl* Adodc1;
    ado::DataGrid* DataGrid1;
    QLabel* Adodc1Caption;
    QLineEdit* Text1;
    QPushButton* Command11;
    browser::WebView* WebBrowser1;
    LocalFiles* local;
    Poller* Timer1;
    GridList* list1;

    // window state
    QString ListConnStr, PlayState, FirstPlay, ListFirstRun;

    Q_INVOKABLE void Command11_Click();
    void Command7_Click();
    void Command8_Click();
    void Timer1_Timer();

protected:
    void Form_Load() override;

private:
    void showAllSongs();
    void Adodc1_MoveComplete();
    void showRowDetails();
    void loadCurrentSong();
    void playLocal(const QString& name, const QString& path);
};

// The MP3 upload page on the gate's base of the upload server; nullopt while that
// address is empty (nothing told) or refused (told).
std::optional<QString> mp3UploadPage(const browser::Site& uploadServer);

} // namespace media

// The tabs of the messenger panel `mybrivelle`, one widget each: the music
// player, the order and return lookups, the goods lookup, the notes tree with
// the operation box, the tool area of links with the clock, the daily tips, the
// company tasks, the company pages and the friend list. Each holds its controls
// (named as the panel's) and what they do; the panel lays them out and runs the
// timers.
#pragma once
#include "media/song_categories.h"

#include <QDateTime>
#include <QStyle>
#include <QWidget>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;

namespace ado {
class DataControl;
class DataGrid;
}
namespace media {
class GridList;
class Player;
}
namespace notebooks {
class NoteTree;
}

namespace messenger {

// A picture button of the panel: an icon with its tip.
QPushButton* pictureButton(QWidget* parent, const char* name, QStyle::StandardPixmap icon, const QString& tip);

class BrivelleMusic : public QWidget {
    Q_OBJECT
public:
    // `owner` holds the data control (the panel's, by name)
    explicit BrivelleMusic(QWidget* owner);
    media::Player* WindowsMediaPlayer2;
    ado::DataControl* Adodc6;
    ado::DataGrid* DataGrid6;
    QPushButton *Command7, *Command8, *Command13;
    QCheckBox* xh;
    QComboBox *do1, *do2;
    QLabel *Label6, *Label7, *Label8, *Label9;
    media::GridList* songs() const { return songs_; }
    // set by the panel: the songs' categories work on its first tab only
    std::function<bool()> onFirstTab;

    QString PlayState, FirstPlayMark, FullListMark, MusicBaseUrl;

    // The panel's load: the ten newest songs, paused, the categories filled.
    void load();
    // The music step of the panel's one-second tick: wraps at the list's end and,
    // while playing, repeats one song or goes on to the next when one ends.
    void tick();
    // A reminder's sound, played at full volume.
    void playSound(const QVariant& musicurl);

    void Command7_Click();
    void Command8_Click();
    void Command13_Click();
    void do1_Click();
    void do2_Change();

private:
    void songList(const ado::Bound& condition, int top = 0);
    void songMoved();
    void songLabels();
    media::GridList* songs_;
    media::SongCategories categories_;
};

class OrderLookup : public QWidget {
    Q_OBJECT
public:
    OrderLookup();
    QGroupBox *Frame1, *Frame2, *Frame3;
    QComboBox* searchlb;
    QLineEdit *search, *Text3;
    QPushButton *Command2, *Command3, *Command9, *Command12;
    QTreeWidget* ListView1;
    QLabel* Label5;

    void searchClicked();
    // The order search as an order window repeats it: an empty box does nothing.
    void Command2_Click();
    void Command3_Click();
    void Command9_Click();
    void ListView1_DblClick();

private:
    void runSearch(bool fromButton);
};

class GoodsLookup : public QWidget {
    Q_OBJECT
public:
    explicit GoodsLookup(QWidget* owner);
    QLineEdit* Text1;
    QPushButton* Command1;
    ado::DataControl* Adodc1;
    ado::DataGrid* DataGrid1;
    QLabel* Image14;
    media::GridList* goods() const { return goods_; }

    // any ten goods while the box is empty
    void load();
    void Command1_Click();

private:
    void goodsMoved();
    media::GridList* goods_;
};

class NotesBox : public QWidget {
    Q_OBJECT
public:
    NotesBox();
    ~NotesBox() override;
    QTreeWidget* TreeView3;
    QPlainTextEdit* Text5;
    QPushButton *Command4, *Command11;

    void load();
    void TreeView3_Click();
    void Command11_Click();
    void Command4_Click();

private:
    std::unique_ptr<notebooks::NoteTree> notes_;
};

class ToolLinks : public QWidget {
    Q_OBJECT
public:
    ToolLinks();
    QTreeWidget* TreeView2;
    QPushButton* Picture2;
    QLabel* Label10;   // the clock

    void tree3();
    void Picture2_Click();
    void TreeView2_Click();
    void showClock(const QDateTime& t);
};

class DailyTips : public QWidget {
    Q_OBJECT
public:
    explicit DailyTips(QWidget* owner);
    QLabel *Label4, *tm;
    QGroupBox* Picture1;
    QPlainTextEdit* Text2;
    QPushButton *cmdNextTip, *Command5;
    ado::DataControl* Adodc2;

    void loadTips();
    void cmdNextTip_Click();
    void Command5_Click();

private:
    void showTip();
};

class CompanyTasks : public QWidget {
    Q_OBJECT
public:
    explicit CompanyTasks(QWidget* owner);
    ado::DataControl* Adodc3;
    ado::DataGrid* DataGrid3;
    QPushButton *Command6, *Command10;
    media::GridList* tasks() const { return tasks_; }
    std::function<QDateTime()> now;   // the panel's clock

    // the open tasks, standing on the newest
    void load();
    void loadTasks();
    void Command10_Click();

private:
    media::GridList* tasks_;
};

class CompanyPages : public QWidget {
    Q_OBJECT
public:
    CompanyPages();
    QPushButton *Image10, *Image11, *Image12, *Image13;

    void Image10_Click();
    void companyPage(const QString& settingKey);
};

class FriendList : public QWidget {
    Q_OBJECT
public:
    FriendList();
    QTreeWidget* TreeView1;

    void tree1();
    void TreeView1_DblClick();
};

} // namespace messenger

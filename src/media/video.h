// The polled video windows: a folder tree, the list of the chosen folder and the
// player that goes on to the next video each time one ends. `tv` lists the cloud's
// `article` rows of the TV server, `myvedio2` the server's video entries.
#pragma once
#include "core/ui/form.h"

#include <QString>
#include <optional>

class QCheckBox;
class QGroupBox;
class QPushButton;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace ado {
class Connection;
class DataControl;
class DataGrid;
}

namespace media {

class ClickLabel;
class GridList;
class Player;
class Poller;

class VideoWindow : public ui::FormBase {
    Q_OBJECT
public:
    VideoWindow();
    QToolBar* Toolbar1;
    QCheckBox* Check1;
    QPushButton* Command1;   // the now-playing text; a click does nothing
    QGroupBox* Frame1;
    QTreeWidget* TreeView1;
    ado::DataControl* Adodc1;
    ado::DataGrid* DataGrid1;
    ClickLabel* Image1;
    Player* WindowsMediaPlayer1;
    Poller* Timer1;
    GridList* list1;
    int panelFlag = 0;

    virtual void tree() = 0;
    void Timer1_Timer();
    void Image1_Click();

protected:
    void addFolder(const QString& key, const QString& text);
    void clearTree();
    // Folder key of a tree click; empty for the root.
    static QString folderKey(QTreeWidgetItem* item);
    virtual void folderClicked(const QString& key) = 0;
    // The address of the current row and its now-playing text (without and with
    // the details); a failed read throws.
    virtual QString videoAddress() = 0;
    virtual QString playingHead() = 0;
    virtual QString playingTail() = 0;
    // What the tick does after the list's last row: stop, start again at the
    // first row, or stand past the end for one tick and then start again.
    enum class AtEnd { Stop, Wrap, WrapNextTick };
    virtual AtEnd atEnd() const = 0;
    void Adodc1_MoveComplete();
    void playCurrent();
    // Within the tick's start of a row: reads that fail must throw.
    bool strict() const { return strict_; }

private:
    bool ticking_ = false;
    bool strict_ = false;
};

class tv : public VideoWindow {
    Q_OBJECT
public:
    tv();
    QPushButton* sssss;
    void tree() override;

protected:
    void Form_Load() override;
    void folderClicked(const QString& key) override;
    QString videoAddress() override;
    QString playingHead() override;
    QString playingTail() override;
    AtEnd atEnd() const override { return AtEnd::Stop; }
};

class myvedio2 : public VideoWindow {
    Q_OBJECT
public:
    myvedio2();
    QPushButton* Command2;
    void tree() override;
    bool folderMode() const;

protected:
    void Form_Load() override;
    void folderClicked(const QString& key) override;
    QString videoAddress() override;
    QString playingHead() override;
    QString playingTail() override;
    AtEnd atEnd() const override { return AtEnd::Wrap; }

private:
    QString siteName() const;
};

// The category library: `Class` categories under 993, the entries of a first-level
// category, played from the media server's folder.
class myvedio : public VideoWindow {
    Q_OBJECT
public:
    myvedio();
    void tree() override;

protected:
    void Form_Load() override;
    void folderClicked(const QString& key) override;
    QString videoAddress() override;
    QString playingHead() override;
    QString playingTail() override;
    AtEnd atEnd() const override { return AtEnd::WrapNextTick; }
};

// The media server's address (Class 1381's LinkUrl, through MainConn); a missing
// row throws when `mustExist`, else gives "".
QString mediaServerAddress(bool mustExist);

// The TV server's address: the first `tvip` row's title; the row is created with
// the title "ip" when there is none (then nothing is returned).
std::optional<QString> ensureTvip(ado::Connection& conn);

} // namespace media

// The desktop launcher's music window `music90127384650`: all or recommended
// songs, recommended videos, or the videos of one of up to 16 folders, played
// from the media site on port 801; a one-second poll goes on to the next row or
// repeats the row.
#pragma once
#include "core/ui/form.h"
#include "platform/ado/ado.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace ado {
class DataControl;
class DataGrid;
}

namespace media {

class GridList;
class Player;
class Poller;

class music90127384650 : public ui::FormBase {
    Q_OBJECT
public:
    music90127384650();
    Player* WindowsMediaPlayer1;
    ado::DataControl* Adodc1;
    ado::DataGrid* DataGrid1;
    QLabel *Adodc1Caption, *Label1;
    QPushButton *Command1, *Command2, *Command3, *Command4, *Command5;
    QCheckBox* Check1;
    QGroupBox* Frame1;
    QList<QPushButton*> Command7;   // 0..16
    QList<int> folderKeys;          // per folder button 0..15
    Poller* Timer1;
    GridList* list;

    Q_INVOKABLE void Command1_Click();
    Q_INVOKABLE void Command3_Click();
    void Command7_Click(int index);
    bool videoMode() const;

protected:
    void Form_Load() override;

private:
    void Command2_Click();
    void Command4_Click();
    void Command5_Click();
    void showSongs(const ado::Bound& condition);
    void showVideos(const ado::Bound& condition);
    ado::Bound recommendedMark() const;
    void updateCounts();
    QString host() const;
    QString veidosKey() const;
};

} // namespace media

// The song library `music` ("我的音乐"): song lists of usermusic read from the
// server copy, adds and changes written to the cloud copy, two-level categories,
// favourites, a local play list, and the player with its one-second poll that
// goes on to the next song, repeats one or wraps round.
#pragma once
#include "core/ui/form.h"
#include "media/play_panel.h"
#include "media/song_categories.h"

class QAction;
class QCheckBox;
class QComboBox;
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

namespace media {

class ClickLabel;
class GridList;
class LocalFiles;
class Player;
class Poller;

class music : public ui::FormBase, public PlayPanel {
    Q_OBJECT
public:
    music();
    QGroupBox* Frame1;
    QTabWidget* SSTab1;
    ado::DataControl *Adodc1, *Adodc2;
    ado::DataGrid *DataGrid1, *DataGrid2;
    QLabel *Adodc1Caption, *Adodc2Caption;
    QLineEdit *m1, *m2, *Text1;
    ClickLabel* Label2;
    QPushButton *Command1, *Command2, *Command3, *Command4, *Command5, *Command6, *Command9, *Command10, *Command11;
    QPushButton *Image1, *Image2, *Image4;
    LocalFiles* local;
    QToolBar* Toolbar1;
    QAction* Toolbar1_Button2;
    Poller* Timer1;
    GridList *list1, *list2;

    // window state
    QString MusicFolderUrl, PlayFlag, FirstPlayFlag, ListEndFlag;

    void Timer1_Timer();
    void Command7_Click();
    void Command8_Click();

protected:
    void Form_Load() override;

private:
    ado::Bound listSql(const ado::Bound& condition) const;
    void setList1(const ado::Bound& condition);
    void rowCurrent(GridList* l);
    void giveRow(GridList* l);
    void do1_Click();
    void do2_Change();
    void Command1_Click();
    void Command2_Click();
    void Command4_Click();
    void Image1_Click();
    void setFavourite(int mark);
    void Command6_Click();
    void Command9_Click();
    void Command11_Click();
    void Label2_Click();
    void Toolbar1_Button2_Click();
    void playLocal(const QString& name, const QString& path);
    bool ownedByUser(const QString& key) const;
    QString tab0Key() const;
    QString currentKey_;
    SongCategories categories_;
    bool fillingDo2_ = false;
};

} // namespace media

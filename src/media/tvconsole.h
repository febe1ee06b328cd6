// The TV console `zktv`: the TV server's newest media entries of the cloud's
// `article`, nineteen folder buttons, every video of every server, and the
// buttons that open the cloud music player, the upload page, the launch panel,
// the TV site and the data-source settings.
#pragma once
#include "core/ui/form.h"

#include <QString>
#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ado {
class DataControl;
class DataGrid;
}

namespace media {

class GridList;
class Player;
class Poller;

// The statement of "all videos": every mp4/mov entry of any server, newest first.
QString allVideosSql();

class zktv : public ui::FormBase {
    Q_OBJECT
public:
    zktv();
    static constexpr int kFolders = 19;
    std::array<QPushButton*, kFolders> Command7{};
    std::array<QString, 31> folderIds;
    QGroupBox* Frame1;
    QPushButton *Command1, *Command2, *Command3, *Command4, *Command5, *Command6, *Command8, *Command10;
    QCheckBox* Check1;
    QLineEdit *Text1, *Text2;
    QLabel *Label1, *Label2;
    ado::DataControl* Adodc1;
    ado::DataGrid* DataGrid1;
    Player* WindowsMediaPlayer1;
    Poller* Timer1;
    GridList* list1;

    void Command1_Click();
    void Command5_Click();
    void Command7_Click(int index);
    void Command4_Click();
    void Timer1_Timer();

protected:
    void Form_Load() override;

private:
    QString tvTitle();
    void setList(const QString& sql);
    QString adodcCaption_;
};

} // namespace media

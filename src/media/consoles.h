// What the two media consoles (`zktv`, `musicav`) share: the folder buttons in
// and under the frame "精选" with the upload button, the list and its player,
// the now-playing lines, and the one-second poll that goes on to the next row
// (after the last row it stands past the end for one tick, then starts over).
#pragma once
#include "core/ui/form.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QCheckBox;
class QGroupBox;
class QHBoxLayout;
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

// The console's caption (installation setting media/console_title).
QString consoleTitle();

class MediaConsole : public ui::FormBase {
    Q_OBJECT
public:
    QList<QPushButton*> Command7;   // the folder buttons
    QStringList folderKeys;         // the folder each enabled button shows
    QGroupBox* Frame1;
    QPushButton *Command1, *Command4, *Command5, *Command6;
    QCheckBox* Check1;
    QLineEdit *Text1, *Text2;
    QLabel *Label1, *Label2;
    ado::DataControl* Adodc1;
    ado::DataGrid* DataGrid1;
    Player* WindowsMediaPlayer1;
    Poller* Timer1;
    GridList* list1;
    QString adodcCaption;   // the data control's caption: the entry that plays

    virtual void Command1_Click() = 0;
    virtual void Command7_Click(int index) = 0;

protected:
    // `folders` buttons: 0 and 2 to 11 inside the frame, the others under it.
    explicit MediaConsole(int folders);
    // The row of commands above the list, in the window's order.
    QHBoxLayout* commandRow;
    // Captions and keys of the folders that have a button; the buttons left over
    // read "敬请期待" and are disabled, as is the upload button.
    void showFolders(const QList<QPair<QString, QString>>& keyAndCaption);
    // The chosen folder's button and the upload button turn green; the upload
    // button is enabled.
    void markFolder(int index);
    // The fields of a row that the play steps show.
    struct RowFields {
        const char *caption, *id, *name, *time, *size;
    };
    // The play steps of the current row, each on its own: a field that cannot be
    // read leaves what its step sets; nothing without a current row.
    void playRow(const RowFields& f, const std::function<QString()>& address);
    // A field of the current row as text; a missing column throws.
    QString text(const char* field) const;
};

} // namespace media

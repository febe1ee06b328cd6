// The folder music window `sctvf`: the cloud's video folders with the TV server's
// upload page of the chosen one, a search of the cloud file list whose hits play
// in the player, and the local play list.
#pragma once
#include "core/ui/form.h"
#include "media/play_panel.h"

#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolBar;
class QAction;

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
class Player;

class sctvf : public ui::FormBase, public PlayPanel {
    Q_OBJECT
public:
    sctvf();
    QToolBar* Toolbar1;
    QAction* Toolbar1_Button2;
    QPushButton *Command1, *Command2, *Image4, *Image2;
    QGroupBox* Frame1;
    QTabWidget* SSTab1;
    ado::DataControl* Adodc1;
    ado::DataGrid* DataGrid1;
    browser::WebView* WebBrowser1;
    QLineEdit* Text1;
    QPushButton* Command11;
    LocalFiles* local;
    GridList* list1;
    QString FirstPlayFlag;

    Q_INVOKABLE void Command11_Click();
    void Command7_Click();

protected:
    void Form_Load() override;

private:
    void Adodc1_MoveComplete();
    std::optional<QString> fileAddress(const QVariant& pics) const;
    QString tvAddress() const;
    void Command1_Click();
    void Command2_Click();
};

} // namespace media

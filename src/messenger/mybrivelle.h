// The messenger panel `mybrivelle` ("Brivelle"): a narrow top-level window with
// the chat mailbox poll and friend list, order/return/goods lookups, tips,
// company tasks, a notes tree, a tool area of links, a clock with work
// reminders and a music player. It is the start window in compact mode and
// stays after the main window's "只退出本程序"; it has no Close command and
// hides to the notification area.
#pragma once
#include "core/ui/form.h"

#include <QDateTime>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSystemTrayIcon;
class QTabWidget;
class QTimer;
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

class mybrivelle : public ui::FormBase {
    Q_OBJECT
public:
    mybrivelle();
    ~mybrivelle() override;

    // top
    QPushButton* Image1;
    QLabel *Label2, *Label1, *Label3, *Image9, *user001;
    QTabWidget *SSTab2, *SSTab1, *SSTab3, *SSTab4, *SSTab5, *SSTab6;
    QPlainTextEdit* baob;
    // friends
    QTreeWidget* TreeView1;
    // music
    media::Player* WindowsMediaPlayer2;
    ado::DataControl* Adodc6;
    ado::DataGrid* DataGrid6;
    QPushButton *Command7, *Command8, *Command13;
    QCheckBox* xh;
    QComboBox *do1, *do2;
    QLabel *Label6, *Label7, *Label8, *Label9, *Label10;
    // lookups
    QGroupBox *Frame1, *Frame2, *Frame3;
    QComboBox* searchlb;
    QLineEdit *search, *Text3, *Text1;
    QPushButton *Command2, *Command3, *Command9, *Command1, *Command12;
    QTreeWidget* ListView1;
    QLabel *Label5, *Image14;
    ado::DataControl* Adodc1;
    ado::DataGrid* DataGrid1;
    // notes, operation box, tool area
    QTreeWidget *TreeView3, *TreeView2;
    QPlainTextEdit* Text5;
    QPushButton *Command4, *Command11, *Picture2;
    // tips and tasks
    QLabel *Label4, *tm;
    QGroupBox* Picture1;
    QPlainTextEdit* Text2;
    QPushButton *cmdNextTip, *Command5, *Command10, *Command6;
    ado::DataControl *Adodc2, *Adodc3;
    ado::DataGrid* DataGrid3;
    // company pages
    QPushButton *Image10, *Image11, *Image12, *Image13;
    // bottom row
    QPushButton *Image7, *Image3, *Image6, *Image4, *Image5, *Image15, *Image2, *Image8;
    QTimer *Timer1, *Timer2;

    // music and reminder state
    QString PlayState, FirstPlayMark, FullListMark, MusicBaseUrl;
    int ReminderTicks = 0;

    // public methods other windows call by name
    Q_INVOKABLE void tree1();
    // The order search as an order window repeats it: an empty box does nothing.
    Q_INVOKABLE void Command2_Click();
    Q_INVOKABLE void tree3();
    Q_INVOKABLE void Image8_Click();

    // handlers (tests run them as the controls do)
    void Timer1_Timer();
    void Timer2_Timer();
    void TreeView1_DblClick();
    void searchClicked();
    void Command3_Click();
    void Command9_Click();
    void Command1_Click();
    void ListView1_DblClick();
    void cmdNextTip_Click();
    void Command5_Click();
    void Command10_Click();
    void TreeView3_Click();
    void Command11_Click();
    void Command4_Click();
    void Picture2_Click();
    void TreeView2_Click();
    void Command7_Click();
    void Command8_Click();
    void Command13_Click();
    void do1_Click();
    void do2_Change();
    void Image1_Click();
    void Image10_Click();
    void companyPage(const QString& settingKey);
    // A notification-area event by its mouse message (515: left double click).
    void trayEvent(int message);

    // The clock the reminders and the clock label read (tests set it).
    std::function<QDateTime()> now;
    media::GridList* songs() const { return songs_; }
    media::GridList* goods() const { return goods_; }
    media::GridList* tasks() const { return tasks_; }

protected:
    void Form_Load() override;
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void buildTop();
    QWidget* buildMusicTab();
    QWidget* buildOrderTab();
    QWidget* buildGoodsTab();
    QWidget* buildOtherTab();
    QWidget* buildLinksTab();
    QWidget* buildTipsTab();
    QWidget* buildTasksTab();
    QWidget* buildCompanyTab();
    void openByName(const QString& name);
    void loadTips();
    void showTip();
    void loadTasks();
    void songList(const QString& condition, bool top10 = false);
    void songMoved();
    void songLabels();
    void goodsMoved();
    void runSearch(bool fromButton);
    void playSound(const QVariant& musicurl);
    void placeRight();
    bool polling_ = false;
    bool placePending_ = false;
    media::GridList *songs_, *goods_, *tasks_;
    std::unique_ptr<notebooks::NoteTree> notes_;
    std::unique_ptr<QSystemTrayIcon> tray_;
};

} // namespace messenger

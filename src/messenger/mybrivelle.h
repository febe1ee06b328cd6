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

namespace messenger {

class BrivelleMusic;
class OrderLookup;
class GoodsLookup;
class NotesBox;
class ToolLinks;
class DailyTips;
class CompanyTasks;
class CompanyPages;
class FriendList;

class mybrivelle : public ui::FormBase {
    Q_OBJECT
public:
    mybrivelle();
    ~mybrivelle() override;

    // the tabs (messenger/brivelle_tabs.h), each with its controls and their work
    BrivelleMusic* music;
    OrderLookup* orders;
    GoodsLookup* goodsTab;
    NotesBox* notes;
    ToolLinks* links;
    DailyTips* tips;
    CompanyTasks* companyTasks;
    CompanyPages* company;
    FriendList* friends;

    // top
    QPushButton* Image1;
    QLabel *Label2, *Label1, *Label3, *Image9, *user001;
    QTabWidget *SSTab2, *SSTab1, *SSTab3, *SSTab4, *SSTab5, *SSTab6;
    QPlainTextEdit* baob;
    // the tabs' controls under the panel's names
    QTreeWidget* TreeView1;
    media::Player* WindowsMediaPlayer2;
    ado::DataControl* Adodc6;
    QPushButton *Command7, *Command13;
    QCheckBox* xh;
    QLabel *Label7, *Label10;
    QGroupBox* Frame2;
    QComboBox* searchlb;
    QLineEdit *search, *Text3, *Text1;
    QPushButton *Command12;
    QTreeWidget* ListView1;
    QLabel *Label5, *Image14;
    QTreeWidget *TreeView3, *TreeView2;
    QPlainTextEdit* Text5;
    QLabel* tm;
    QPlainTextEdit* Text2;
    QPushButton *cmdNextTip, *Command6;
    QPushButton *Image11;
    // bottom row
    QPushButton *Image7, *Image3, *Image6, *Image4, *Image5, *Image15, *Image2, *Image8;
    QTimer *Timer1, *Timer2;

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
    void Image1_Click();
    // A notification-area event by its mouse message (515: left double click).
    void trayEvent(int message);

    // The clock the reminders, the clock label and the tasks read (tests set it).
    std::function<QDateTime()> now;
    media::GridList* songs() const;
    media::GridList* goods() const;
    media::GridList* tasks() const;

protected:
    void Form_Load() override;
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void buildTop();
    void openByName(const QString& name);
    void placeRight();
    bool polling_ = false;
    bool placePending_ = false;
    std::unique_ptr<QSystemTrayIcon> tray_;
};

} // namespace messenger

/*
 * Builds the common window of the media consoles and carries out the steps they share. The
 * constructor wires the folder and play buttons and the poll to virtual handlers, so a derived
 * class supplies the lists and the address while the base drives playback. The poll and the play
 * button both end in Command1_Click, which can use playRow to load the current row. Folder buttons
 * and folderKeys run in parallel by index: showFolders fills them, and markFolder shows the
 * choice.
 */
#include "media/consoles.h"

#include "core/settings.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "media/media_common.h"
#include "platform/ado/ado.h"
#include "platform/ado/datagrid.h"
#include "platform/media/player.h"
#include "platform/media/poller.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace media {

namespace {
const QString kAwaiting = QStringLiteral("敬请期待");
const QString kGreen = QStringLiteral("background-color: rgb(0, 255, 0);");

} // namespace

QString consoleTitle() { return core::setting(u"media/console_title"); }

MediaConsole::MediaConsole(int folders) {
    Frame1 = ui::make<QGroupBox>(this, "Frame1", QStringLiteral("精选"));
    auto* inside = new QGridLayout(Frame1);
    auto* outside = new QGridLayout;
    int in = 0, out = 0;
    // With 17 folders, 0 and 2 to 11 take eleven cells in the frame, up to row 2, column 2;
    // Command6 then gets cell 11, row 2, column 3. Folders 1 and 12 to 16 fill a second grid of
    // four columns below.
    for (int i = 0; i < folders; ++i) {
        const bool inFrame = i == 0 || (i >= 2 && i <= 11);
        auto* b = ui::button(inFrame ? static_cast<QWidget*>(Frame1) : this, QStringLiteral("Command7(%1)").arg(i), kAwaiting);
        if (inFrame) inside->addWidget(b, in / 4, in % 4), ++in;
        else outside->addWidget(b, out / 4, out % 4), ++out;
        // The index is captured by value, and the virtual call happens at click time, when the
        // derived object is complete.
        ui::on(b, &QPushButton::clicked, this, [this, i] { Command7_Click(i); });
        Command7 << b;
    }
    Command6 = ui::button(Frame1, "Command6", kAwaiting);
    inside->addWidget(Command6, in / 4, in % 4);
    Command1 = ui::button(this, "Command1", QStringLiteral("播放"));
    Command5 = ui::button(this, "Command5", QStringLiteral("MP4"));
    Command4 = ui::button(this, "Command4", QStringLiteral("web"));
    Check1 = ui::check(this, "Check1", QStringLiteral("单曲循环"));
    Text1 = ui::lineEdit(this, "Text1");
    Text2 = ui::lineEdit(this, "Text2");
    Text1->setReadOnly(true);
    Text2->setReadOnly(true);
    Label1 = ui::label(this, "Label1", QStringLiteral("等待播放。。。"));
    Label2 = ui::label(this, "Label2");
    Adodc1 = ui::make<ado::DataControl>(this, "Adodc1");
    DataGrid1 = ui::make<ado::DataGrid>(this, "DataGrid1");
    WindowsMediaPlayer1 = ui::make<Player>(this, "WindowsMediaPlayer1");
    WindowsMediaPlayer1->setMinimumSize(360, 240);

    // Left empty here; the derived constructor adds the buttons, including those made above, in
    // its own order.
    commandRow = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(Frame1);
    left->addLayout(outside);
    left->addWidget(DataGrid1, 1);
    auto* info = new QHBoxLayout;
    info->addWidget(Text1);
    info->addWidget(Text2);
    auto* right = new QVBoxLayout;
    right->addLayout(info);
    right->addWidget(Label1);
    right->addWidget(Label2);
    right->addWidget(WindowsMediaPlayer1, 1);
    auto* body = new QHBoxLayout;
    body->addLayout(left, 2);
    body->addLayout(right, 3);
    auto* v = new QVBoxLayout(this);
    v->addLayout(commandRow);
    v->addLayout(body, 1);
    resize(1180, 660);

    list1 = new GridList(Adodc1, DataGrid1, this);
    // Timer1 is created in the next statement; the lambda reads the member at the click, so this
    // order works.
    ui::on(DataGrid1, &QAbstractItemView::clicked, this, [this] { Timer1->resume(); });
    Timer1 = windowPoller(WindowsMediaPlayer1, this,
                          [this] { Timer1->advance(*list1, Check1->isChecked(), [this] { Command1_Click(); }); });
    // A press by the user also resumes the poll, whereas the poll's own callback calls
    // Command1_Click directly.
    ui::on(Command1, &QPushButton::clicked, this, [this] {
        Timer1->resume();
        Command1_Click();
    });
}

void MediaConsole::showFolders(const QList<QPair<QString, QString>>& keyAndCaption) {
    folderKeys.clear();
    for (int i = 0; i < Command7.size(); ++i) {
        const bool has = i < keyAndCaption.size();
        // One key per button, empty where there is no folder, keeps both lists equally long. Pairs
        // beyond the buttons are dropped: 20 pairs on 17 buttons lose the last three.
        folderKeys << (has ? keyAndCaption[i].first : QString());
        Command7[i]->setText(has ? keyAndCaption[i].second : kAwaiting);
        Command7[i]->setEnabled(has);
    }
    Command6->setEnabled(false);
    Command6->setText(kAwaiting);
}

void MediaConsole::markFolder(int index) {
    // Clearing the whole row first leaves one green folder at a time. The index must belong to an
    // existing button.
    for (QPushButton* b : Command7) b->setStyleSheet(QString());
    Command7[index]->setStyleSheet(kGreen);
    Command6->setStyleSheet(kGreen);
    Command6->setEnabled(true);
    Command6->setText(QStringLiteral("视频》上传！"));
}

QString MediaConsole::text(const char* field) const {
    const QString name = QString::fromLatin1(field);
    // The exception carries the column's name; inside playRow it ends the one step that asked for
    // the field.
    if (!list1->hasField(name)) throw ado::Error(name);
    return list1->current(name).toString();
}

void MediaConsole::playRow(const RowFields& f, const std::function<QString()>& address) {
    if (!list1->hasRow()) return;
    quietly([&] { adodcCaption = text(f.caption); });
    // address() is evaluated before setUrl is called, so when it throws the player keeps its
    // former address.
    quietly([&] { WindowsMediaPlayer1->setUrl(address()); });
    quietly([&] { Label1->setText(QStringLiteral("播放中：【") + text(f.id) + QStringLiteral("】 ") + text(f.name)); });
    quietly([&] { Label2->setText(QStringLiteral("    上传时间：") + text(f.time) + QStringLiteral("   大小：") + text(f.size)); });
    quietly([&] { Text2->setText(text(f.id)); });
    // Taken from the player, not from the row, so the title shows the address actually set, even
    // if the address step above failed.
    setWindowTitle(WindowsMediaPlayer1->url());
}

} // namespace media

/*
 * Builds the widgets the music windows have in common and wires the actions they share. A window
 * makes its toolbar with musicToolbar and its list frame with songFrame, then hands both to
 * buildPlayPanel, which creates the song panel and the player and installs the window's layout.
 * resetCategoryLists and startLocal work on pointers that buildPlayPanel fills, so they must not
 * run before it.
 */
#include "media/play_panel.h"

#include "core/ui/controls.h"
#include "core/ui/msgbox.h"
#include "media/media_common.h"
#include "platform/media/player.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

namespace media {

QToolBar* musicToolbar(QWidget* form, QAction** button2) {
    auto* bar = ui::make<QToolBar>(form, "Toolbar1");
    auto* b1 = ui::make<QAction>(form, "Toolbar1_Button1", form->style()->standardIcon(QStyle::SP_DirHomeIcon), QStringLiteral("音乐"));
    *button2 = ui::make<QAction>(form, "Toolbar1_Button2", form->style()->standardIcon(QStyle::SP_FileDialogDetailedView),
                                 QStringLiteral("栏目管理"));
    bar->addAction(b1);
    bar->addAction(*button2);
    return bar;
}

void PlayPanel::buildPlayPanel(QWidget* form, QWidget* toolbar, QWidget* listFrame, bool showKey) {
    Frame2 = ui::make<QGroupBox>(form, "Frame2", QStringLiteral("歌曲信息"));
    Label3 = ui::label(Frame2, "Label3", QStringLiteral("歌曲名称："));
    Label4 = ui::label(Frame2, "Label4", QStringLiteral("Label4"));
    Label6 = ui::label(Frame2, "Label6", QStringLiteral("上传人："));
    Label7 = ui::label(Frame2, "Label7", QStringLiteral("上传时间："));
    Label8 = ui::label(Frame2, "Label8", QStringLiteral("播放操作："));
    id_key = ui::label(Frame2, "id_key", QStringLiteral("Label9"));
    Command7 = ui::button(Frame2, "Command7", QStringLiteral("播放"));
    Command8 = ui::button(Frame2, "Command8", QStringLiteral("暂停"));
    xh = ui::check(Frame2, "xh", QStringLiteral("单曲循环"));
    do1 = ui::editableCombo(Frame2, "do1");
    do2 = ui::editableCombo(Frame2, "do2");
    do1->setEditText(QStringLiteral("国内金曲"));
    do2->setEditText(QStringLiteral("我的收藏"));
    // Keeps a minimum column for these labels, whose text changes with the song and may be short
    // or empty.
    for (QLabel* l : {Label4, Label6, Label7}) l->setMinimumWidth(60);
    auto* f2 = new QGridLayout(Frame2);
    f2->addWidget(Label3, 0, 0);
    f2->addWidget(Label4, 0, 1, 1, 3);
    f2->addWidget(Label6, 1, 0, 1, 4);
    f2->addWidget(Label7, 2, 0, 1, 4);
    f2->addWidget(Label8, 3, 0);
    f2->addWidget(Command7, 3, 1);
    f2->addWidget(Command8, 3, 2);
    f2->addWidget(xh, 3, 3);
    f2->addWidget(do1, 4, 0, 1, 2);
    f2->addWidget(do2, 4, 2, 1, 2);
    // id_key is created in both cases, so code may use the pointer whatever showKey is. Left out
    // of the grid it must be hidden, or it would be drawn at the frame's top left corner over the
    // other widgets.
    if (showKey) f2->addWidget(id_key, 5, 0, 1, 4);
    else id_key->hide();

    WindowsMediaPlayer1 = ui::make<Player>(form, "WindowsMediaPlayer1");
    WindowsMediaPlayer1->setMinimumSize(300, 200);

    auto* right = new QVBoxLayout;
    right->addWidget(Frame2);
    right->addWidget(WindowsMediaPlayer1, 1);
    auto* body = new QHBoxLayout;
    // The stretch factors share the width 3 to 2, roughly 600 and 400 pixels of the 1000 set
    // below.
    body->addWidget(listFrame, 3);
    body->addLayout(right, 2);
    auto* v = new QVBoxLayout(form);
    v->addWidget(toolbar);
    v->addLayout(body, 1);
    form->resize(1000, 600);
}

void PlayPanel::resetCategoryLists() {
    // Clearing, adding the first item and setting the edit text would each emit change signals.
    // The blockers last until the method returns, so handlers on either combo see none of these
    // half-filled states.
    QSignalBlocker b1(do1), b2(do2);
    do1->clear();
    do2->clear();
    do1->addItem(QStringLiteral("全部歌曲"));
    do1->addItem(QStringLiteral("我自己上传的"));
    do1->setEditText(QStringLiteral("全部歌曲"));
}

void PlayPanel::startLocal(const QString& name, const QString& path) {
    Label4->setText(name);
    // The running song is paused before its source is replaced, then the new path is started.
    WindowsMediaPlayer1->pause();
    WindowsMediaPlayer1->setUrl(path);
    WindowsMediaPlayer1->play();
}

QGroupBox* PlayPanel::songFrame(QWidget* form, QTabWidget** tabs) {
    auto* frame = ui::make<QGroupBox>(form, "Frame1", QStringLiteral("网络歌曲列表"));
    *tabs = ui::make<QTabWidget>(frame, "SSTab1");
    auto* f1 = new QVBoxLayout(frame);
    f1->addWidget(*tabs);
    return frame;
}

LocalFiles* PlayPanel::addLocalTab(QWidget* form, QTabWidget* tabs) {
    auto* local = new LocalFiles(form);
    tabs->addTab(local->panel, QStringLiteral("本地歌曲"));
    // The callback reads WindowsMediaPlayer1 when it runs, not when it is set, so a window may add
    // this tab before buildPlayPanel has made the player. It holds a plain pointer to the panel
    // and must not be called after the panel is gone.
    local->emptied = [this] {
        WindowsMediaPlayer1->stop();
        msg::info(QStringLiteral("没有选择项目或者没有歌曲了！！！"));
    };
    return local;
}

} // namespace media

/*
 * Keeps up to kSlots chat windows, each tied to a numbered slot that a slot table assigns to a
 * partner. slotFor reserves a number for a partner, and RouteChatMessage then opens or reuses the
 * window of that number and adds the message to it. The slot table and the array of window
 * pointers are shared by the whole process and must agree, so closing a window clears its entry in
 * both. Text typed in a window is inserted into the brivelle_online table and echoed in the
 * transcript.
 */
#include "messenger/chat.h"

#include "core/session.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "core/ui/textlines.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <array>

namespace messenger {

namespace {
// Slot n is stored at index n - 1. QPointer turns null by itself when a dialog is destroyed, so a
// stale entry reads as no dialog.
std::array<QPointer<ChatDialog>, kSlots>& dialogs() {
    static std::array<QPointer<ChatDialog>, kSlots> d;
    return d;
}
std::function<void()>& slotsChanged() {
    static std::function<void()> f;
    return f;
}
} // namespace

SlotTable& slotTable() {
    static SlotTable t;
    return t;
}
void setSlotsChanged(std::function<void()> f) { slotsChanged() = std::move(f); }
void notifySlotsChanged() {
    // Calling an empty std::function throws, so with no listener set the notification is skipped.
    if (slotsChanged()) slotsChanged()();
}

QString tooManyDialogsText() { return QStringLiteral("打开窗口太多于。6个请关掉，，，重新启动。。"); }

// Tries the variant's own conversion first, then the exact text format; a value that fits neither
// is returned as its plain text.
QString chatTimeText(const QVariant& when) {
    QDateTime t = when.toDateTime();
    if (!t.isValid()) t = QDateTime::fromString(when.toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!t.isValid()) return when.toString();
    return t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// A dialog that is already unloading counts as absent, so callers don't write into a closing
// window. Numbers outside 1 to kSlots give null.
ChatDialog* loadedDialog(int slot) {
    if (slot < 1 || slot > kSlots) return nullptr;
    ChatDialog* d = dialogs()[slot - 1];
    return d && !d->isUnloading() ? d : nullptr;
}

// Open dialogs are the source of truth here: a slot reserved through slotFor whose dialog isn't
// open is lost.
void rebuildSlotsFromDialogs() {
    SlotTable& t = slotTable();
    t.clear();
    for (int i = 1; i <= kSlots; ++i)
        if (ChatDialog* d = loadedDialog(i)) t.take(i, d->accpter->text());
    notifySlotsChanged();
}

// A partner who already holds a slot gets the same number back without a notification. 0 means
// that all slots are taken.
int slotFor(const QString& partner) {
    SlotTable& t = slotTable();
    if (const int s = t.find(partner)) return s;
    const int s = t.firstFree();
    if (s == 0) return 0;
    t.take(s, partner);
    notifySlotsChanged();
    return s;
}

void RouteChatMessage(const QString& slot, const QString& partner, const QVariant& message, const QVariant& when,
                      int mode) {
    // Text that yields slot number 0 is dropped without opening a window.
    const int n = SlotTable::slotNumber(slot);
    if (n == 0) return;
    ChatDialog* d = loadedDialog(n);
    if (!d) {
        d = new ChatDialog(n);
        // Registered before loading, so a lookup made during the load already finds this dialog.
        dialogs()[n - 1] = d;
        d->runLoad();
    }
    // Set on every message, since sending and Form_Unload both read the partner from this hidden
    // label.
    d->accpter->setText(partner);
    d->setWindowTitle(QStringLiteral("与") + partner + QStringLiteral("对话中。。。"));
    // Mode 1 opens or retitles the window without adding an entry.
    if (mode != 1) d->appendEntry(partner, chatTimeText(when), message.toString());
    if (!d->isVisible()) d->Show();
}

ChatDialog::ChatDialog(int slot) : slot_(slot) {
    setObjectName(QStringLiteral("mybrivelle%1").arg(slot));
    setWindowTitle(QStringLiteral("对话中。。。。。"));
    accpter = ui::label(this, "accpter");
    accpter->hide();
    Frame3 = ui::make<QGroupBox>(this, "Frame3", slot == 1 ? QStringLiteral("对方信息") : QStringLiteral("个人信息"));
    Label1 = ui::label(Frame3, "Label1", QStringLiteral("昵称："));
    Label2 = ui::label(Frame3, "Label2", QStringLiteral("姓名："));
    Label3 = ui::label(Frame3, "Label3", QStringLiteral("类别："));
    Label4 = ui::label(Frame3, "Label4", QStringLiteral("电话："));
    Label5 = ui::label(Frame3, "Label5", QStringLiteral("时间："));
    auto* info = new QVBoxLayout(Frame3);
    for (QLabel* l : {Label1, Label2, Label3, Label4, Label5}) info->addWidget(l);
    info->addStretch(1);
    Frame1 = ui::make<QGroupBox>(this, "Frame1", QStringLiteral("对方"));
    accpt = ui::make<QPlainTextEdit>(Frame1, "accpt");
    accpt->setReadOnly(true);
    send = ui::make<QPlainTextEdit>(Frame1, "send");
    send->setMaximumHeight(90);
    send->installEventFilter(this);
    Command2 = ui::button(Frame1, "Command2", QStringLiteral("发送"));
    Command1 = ui::button(Frame1, "Command1", QStringLiteral("关闭"));
    auto* f1 = new QGridLayout(Frame1);
    f1->addWidget(accpt, 0, 0, 1, 3);
    f1->addWidget(send, 1, 0, 1, 3);
    f1->setColumnStretch(0, 1);
    f1->addWidget(Command2, 2, 1);
    f1->addWidget(Command1, 2, 2);
    f1->setRowStretch(0, 1);
    auto* h = new QHBoxLayout(this);
    h->addWidget(Frame1, 1);
    h->addWidget(Frame3);
    resize(560, 400);
    ui::on(Command2, &QPushButton::clicked, this, &ChatDialog::Command2_Click);
    ui::on(Command1, &QPushButton::clicked, this, [this] { close(); });
}

void ChatDialog::Form_Load() {
    core::Session& s = core::session();
    // Slot 1 shows the partner's details, the other slots the current user's own, matching the
    // frame captions set in the constructor. The partner comes from the slot table, because
    // accpter is filled only after loading.
    const QString who = slot_ == 1 ? slotTable().holder(1) : s.CurrentUserId;
    const ado::Rows rows = s.ServerConn.Select(
        QStringLiteral("select top 1 UserId, username, usertype, usernum, addtime from buser where UserId=?"), {who});
    if (rows.rows.empty()) return;   // no such user: the designer captions stay
    const QVariantList& r = rows.rows.front();
    Label1->setText(QStringLiteral("昵称: ") + r.value(0).toString());
    Label2->setText(QStringLiteral("姓名: ") + r.value(1).toString());
    Label3->setText(QStringLiteral("类别: ") + r.value(2).toString());
    Label4->setText(QStringLiteral("电话: ") + r.value(3).toString());
    Label5->setText(QStringLiteral("时间: ") + r.value(4).toString());
}

void ChatDialog::Form_Unload(bool&) {
    slotTable().release(accpter->text());
    // Another dialog may have taken this slot while this one was unloading; the comparison keeps
    // its entry.
    if (dialogs()[slot_ - 1] == this) dialogs()[slot_ - 1] = nullptr;
    notifySlotsChanged();
}

void ChatDialog::appendEntry(const QString& who, const QString& when, const QString& message) {
    const QString entry = who + QStringLiteral("  ") + when + QStringLiteral("\r\n") + message + QStringLiteral("\r\n\r\n");
    transcript_ += entry;
    // insertPlainText writes at the cursor, which a click in the transcript may have moved, so it
    // goes to the end first.
    accpt->moveCursor(QTextCursor::End);
    accpt->insertPlainText(entry);   // appended, not the whole transcript again
    accpt->moveCursor(QTextCursor::End);
    accpt->verticalScrollBar()->setValue(accpt->verticalScrollBar()->maximum());
}

void ChatDialog::Command2_Click() {
    core::Session& s = core::session();
    const QString typed = ui::boxText(send);
    // The stored message is trimmed, while the transcript shows it as typed. Should the insert
    // throw, the echo and the clearing are skipped and the typed text stays.
    s.ServerConn.Execute(QStringLiteral("insert into brivelle_online (senduser, accptuser, message) values (?, ?, ?)"),
                         {s.CurrentUserId, accpter->text(), typed.trimmed()});
    appendEntry(s.CurrentUserId, chatTimeText(QDateTime::currentDateTime()), typed);
    send->clear();
}

bool ChatDialog::eventFilter(QObject* o, QEvent* e) {
    if (o == send && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ui::guarded([this] { Command2_Click(); });
            // Consuming the key keeps a line break out of the box. Modifiers aren't checked, so
            // Shift+Enter sends too.
            return true;
        }
    }
    return FormBase::eventFilter(o, e);
}

} // namespace messenger

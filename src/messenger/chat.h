// The chat mailbox and its six dialogs. Messages are rows of brivelle_online
// (server database): the sender stores one row, the receiver's panel polls its
// waiting rows (delf 0), shows each in the dialog of its sender and marks it
// delivered. The six dialogs `mybrivelle1`..`mybrivelle6` are one class told
// apart by their slot; which partner holds which slot is the slot table.
#pragma once
#include "core/ui/form.h"
#include "messenger/slots.h"

#include <QDateTime>
#include <QVariant>
#include <functional>

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace messenger {

class ChatDialog : public ui::FormBase {
    Q_OBJECT
public:
    explicit ChatDialog(int slot);
    int slot() const { return slot_; }
    QLabel* accpter;
    QGroupBox *Frame3, *Frame1;
    QLabel *Label1, *Label2, *Label3, *Label4, *Label5;
    QPlainTextEdit *send, *accpt;
    QPushButton *Command2, *Command1;

    void Command2_Click();
    // Appends one transcript entry and keeps the newest in view.
    void appendEntry(const QString& who, const QString& when, const QString& message);
    // The transcript as kept (entries end in CR LF CR LF; the box shows it).
    QString transcript() const { return transcript_; }

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    int slot_;
    QString transcript_;
};

// The panel's slot table, shared with the dialogs (which free their slot when
// they close). `changed` runs after every change (the panel shows the text).
SlotTable& slotTable();
void setSlotsChanged(std::function<void()> f);
void notifySlotsChanged();

// The loaded dialog of a slot (1..6), or nullptr.
ChatDialog* loadedDialog(int slot);
// Makes the slot table match the dialogs that are loaded (a reload of the panel
// keeps the slots of the dialogs still open).
void rebuildSlotsFromDialogs();

// Routes to the dialog of `slot` ("001".."006"; anything else does nothing):
// loads it if need be, names the partner, appends the message unless mode is 1,
// and shows it.
void RouteChatMessage(const QString& slot, const QString& partner, const QVariant& message, const QVariant& when,
                      int mode);

// The slot a partner holds, or the first free one taken for the partner; 0 when
// all six are taken (the caller tells the user).
int slotFor(const QString& partner);
QString tooManyDialogsText();

// A date-time as the transcript shows it, the same on both sides.
QString chatTimeText(const QVariant& when);

} // namespace messenger

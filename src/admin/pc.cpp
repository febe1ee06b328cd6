/*
 * Shuts down, logs off or restarts the computer, at once by button or at listed times. One index
 * from 0 to 2 ties together the captions, options, lists, buttons and entries of kActions.
 * Form_Load fills the lists from set.ini and starts the timer, and Form_Unload writes them back.
 * On each tick Timer1_Timer hands the lists to dueAction, and a match goes through the same
 * Command1_Click as the buttons.
 */
#include "admin/pc.h"
#include "core/session.h"
#include "core/settings.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "core/ui/msgbox.h"
#include "platform/power/power.h"
#include "platform/process/process.h"
#include "platform/profile/profile.h"

#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {
// Must keep the order of the captions in actionCaption, or a button would do something other than
// it says.
const power::Action kActions[3] = {power::Action::Shutdown, power::Action::Logoff, power::Action::Restart};
// the dial-up program is an installation setting
} // namespace

pc::pc() {
    setWindowTitle(QStringLiteral("系统控制"));
    auto* frame = ui::make<QGroupBox>(this, "Frame1");
    auto* options = new QHBoxLayout;
    auto* lists = new QVBoxLayout;
    for (int i = 0; i < 3; ++i) {
        Option1[i] = ui::make<QRadioButton>(frame, QStringLiteral("Option1(%1)").arg(i), actionCaption(i));
        options->addWidget(Option1[i]);
        List1[i] = ui::make<QListWidget>(frame, QStringLiteral("List1(%1)").arg(i));
        lists->addWidget(List1[i]);
        ui::on(Option1[i], &QRadioButton::clicked, static_cast<QObject*>(this), [this, i] { Option1_Click(i); });
    }
    Label1 = ui::label(frame, "Label1");
    Label2 = ui::label(frame, QStringLiteral("Label2(0)"), QStringLiteral("可以设置四个时间控制点"));
    Command3 = ui::button(frame, "Command3", QStringLiteral("添加"));
    Command4 = ui::button(frame, "Command4", QStringLiteral("删除"));
    Command5 = ui::button(frame, "Command5", QStringLiteral("停止"));
    auto* frameButtons = new QHBoxLayout;
    frameButtons->addWidget(Command3);
    frameButtons->addWidget(Command4);
    frameButtons->addWidget(Command5);
    auto* fv = new QVBoxLayout(frame);
    fv->addLayout(options);
    fv->addWidget(Label1);
    fv->addLayout(lists);
    fv->addWidget(Label2);
    fv->addLayout(frameButtons);

    auto* actions = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        Command1[i] = ui::button(this, QStringLiteral("Command1(%1)").arg(i), actionCaption(i));
        actions->addWidget(Command1[i]);
        ui::on(Command1[i], &QPushButton::clicked, static_cast<QObject*>(this), [this, i] { Command1_Click(i); });
    }
    Command6 = ui::button(this, "Command6", QStringLiteral("上网"));
    Command2 = ui::button(this, "Command2", QStringLiteral("退出"));
    actions->addWidget(Command6);
    actions->addWidget(Command2);
    Label3 = ui::label(this, "Label3", core::setting(u"about/credit"));
    Label3->setWordWrap(true);
    auto* v = new QVBoxLayout(this);
    v->addWidget(frame);
    v->addLayout(actions);
    v->addWidget(Label3);

    Timer1 = ui::make<QTimer>(this, "Timer1");
    // Time points match for a whole minute, so a check every two seconds meets each of them about
    // 30 times.
    Timer1->setInterval(2000);
    ui::on(Command2, &QPushButton::clicked, this, &pc::Command2_Click);
    ui::on(Command3, &QPushButton::clicked, this, &pc::Command3_Click);
    ui::on(Command4, &QPushButton::clicked, this, &pc::Command4_Click);
    ui::on(Command5, &QPushButton::clicked, this, &pc::Command5_Click);
    ui::on(Command6, &QPushButton::clicked, this, &pc::Command6_Click);
    ui::on(Timer1, &QTimer::timeout, this, &pc::Timer1_Timer);
}

QString pc::iniFile() { return QDir(core::settings().localDir).filePath(QStringLiteral("set.ini")); }

// The captions are also the section names in set.ini, so a changed caption no longer finds the
// times saved under the old one. An index out of range is moved to the nearest end: 5 gives the
// restart caption.
QString pc::actionCaption(int index) {
    static const QString captions[3] = {QStringLiteral("关机"), QStringLiteral("注销"), QStringLiteral("重启")};
    return captions[qBound(0, index, 2)];
}

// The full-width colon is part of the key; with a plain one the saved entries would not be found.
QString pc::iniKey(int k) { return QString::number(k) + QStringLiteral("："); }

// Takes hours and minutes with optional seconds, one or two digits each, spaces around them, and
// plain or full-width colons. "7：5" gives 07:05:00. "24:00" fits the pattern but is no valid
// QTime, so it gives nothing.
std::optional<QTime> pc::parseTime(const QString& text) {
    static const QRegularExpression re(QStringLiteral(R"(^\s*(\d{1,2})\s*[:：]\s*(\d{1,2})\s*(?:[:：]\s*(\d{1,2})\s*)?$)"));
    auto m = re.match(text);
    if (!m.hasMatch()) return std::nullopt;
    QTime t(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).isEmpty() ? 0 : m.captured(3).toInt());
    if (!t.isValid()) return std::nullopt;
    return t;
}

// Brings a readable time to one form, "7:5" to "07:05:00". Other text is kept as typed and later
// passed over by dueAction.
QString pc::timePoint(const QString& answer) {
    std::optional<QTime> t = parseTime(answer);
    return t ? t->toString(QStringLiteral("HH:mm:ss")) : answer;
}

// Gives the index of the first list with a point in the current minute, or -1. At 22:30:41 the
// point 22:30:00 is due. If several lists hold that minute, the lowest index wins, so shutdown
// goes before logoff and restart.
int pc::dueAction(const QStringList lists[3], const QTime& now) {
    // a time point is compared by its hours and minutes only
    const QString minute = now.toString(QStringLiteral("HH:mm"));
    for (int i = 0; i < 3; ++i)
        for (const QString& point : lists[i]) {
            std::optional<QTime> t = parseTime(point);
            if (t && t->toString(QStringLiteral("HH:mm")) == minute) return i;
        }
    return -1;
}

void pc::Form_Load() {
    if (core::session().RunMode == QStringLiteral("主程序")) writeStatus();
    const QString file = iniFile();
    for (int i = 0; i < 3; ++i)
        for (int k = 1; k <= 4; ++k) {
            QString v = profile::readString(file, actionCaption(i), iniKey(k));
            // Empty slots are skipped, so times under keys 1 and 3 become rows 0 and 1.
            if (!v.isEmpty()) List1[i]->addItem(v);
        }
    Option1[2]->setChecked(true);
    // setChecked does not send clicked, so the matching list and label have to be set by this
    // direct call.
    Option1_Click(2);
    Timer1->start();
}

void pc::Form_Unload(bool&) {
    // Stopped first, so no tick can start an action while the lists are being saved.
    Timer1->stop();
    const QString file = iniFile();
    for (int i = 0; i < 3; ++i)
        for (int k = 1; k <= 4; ++k) {
            // Row 0 belongs to key 1. Each action has four slots, and a slot without a row is
            // written as empty text, so a deleted time does not return at the next load.
            QListWidgetItem* item = List1[i]->item(k - 1);
            profile::writeString(file, actionCaption(i), iniKey(k), item ? item->text() : QString());
        }
}

void pc::Option1_Click(int index) {
    for (int i = 0; i < 3; ++i) List1[i]->setVisible(i == index);
    Label1->setText(actionCaption(index) + QStringLiteral(" 控制时间："));
}

// Gives the index of the checked option, or -1 when none is; adding and deleting then do nothing.
int pc::chosen() const {
    for (int i = 0; i < 3; ++i)
        if (Option1[i]->isChecked()) return i;
    return -1;
}

void pc::Command3_Click() {
    std::optional<QString> answer =
        msg::input(QStringLiteral("请输入时间：(格式为：“小时：分钟：秒”)"), QStringLiteral("提示"));
    int i = chosen();
    // A cancelled box gives no value and a confirmed empty one gives empty text; neither adds a
    // row.
    if (!answer || answer->isEmpty() || i < 0) return;
    List1[i]->addItem(timePoint(*answer));
}

void pc::Command4_Click() {
    int i = chosen();
    if (i < 0) return;
    QListWidgetItem* item = List1[i]->currentItem();
    // A list can have a current item that is not selected, so both are tested and only a visibly
    // marked row is deleted.
    if (!item || !item->isSelected()) return;
    // takeItem hands the item over to the caller, so it must be deleted here.
    delete List1[i]->takeItem(List1[i]->row(item));
}

void pc::Command5_Click() {
    // The button's caption is the only record of the state, so this text must equal the one the
    // constructor sets.
    if (Command5->text() == QStringLiteral("停止")) {
        Timer1->stop();
        Command5->setText(QStringLiteral("启动"));
    } else {
        Timer1->start();
        Command5->setText(QStringLiteral("停止"));
    }
}

void pc::Command1_Click(int index) { power::perform(kActions[qBound(0, index, 2)]); }

void pc::Command6_Click() {
    process::startCommandLine(core::setting(u"programs/dialup"));
}

void pc::Command2_Click() { close(); }

void pc::Timer1_Timer() {
    // Stopped while the check runs and restarted only when nothing is due. With the timer still
    // running, the same minute would match again two seconds later and repeat the action.
    Timer1->stop();
    QStringList lists[3];
    for (int i = 0; i < 3; ++i)
        for (int r = 0; r < List1[i]->count(); ++r) lists[i] << List1[i]->item(r)->text();
    int due = dueAction(lists, clock());
    if (due >= 0) {
        Command1_Click(due);   // the watch stays stopped after an action
        return;
    }
    Timer1->start();
}

UI_REGISTER_MODAL_FORM(pc);

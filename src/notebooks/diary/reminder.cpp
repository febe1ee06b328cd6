/*
 * Shows the flagged diary entries one by one and, when the start-up switch is on, opens a second
 * window that types out a fixed text. In everday the recordset's current row and position_ move
 * together: requery reloads the rows, showCurrent prints the current one, and the buttons step on
 * or clear an entry's flag. In erverday two timers do the work, one adding a character per tick
 * and the other recolouring the headline. The typing count is shared by the whole program, so a
 * later window carries on where an earlier one stopped.
 */
#include "notebooks/diary/reminder.h"
#include "core/cloud.h"
#include "core/session.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "core/ui/msgbox.h"
#include "notebooks/diary/diary.h"
#include "notebooks/diary/maxim_text.h"
#include "notebooks/diary/notebook_util.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QMdiSubWindow>
#include <QRandomGenerator>
#include <QScreen>
#include <QTextCursor>
#include <QVBoxLayout>
#include <cmath>

namespace notebooks {

// ---------------------------------------------------------------- everday

everday::everday() {
    setWindowTitle(QStringLiteral("每日提醒/日记提醒"));
    setMdiChild(true);
    Adodc1 = ui::make<ado::DataControl>(this, QStringLiteral("Adodc1"));
    Picture1 = ui::make<QGroupBox>(this, QStringLiteral("Picture1"));
    Label1 = ui::label(Picture1, QStringLiteral("Label1"), QStringLiteral("您忘记了吗?"));
    Text1 = ui::make<QPlainTextEdit>(Picture1, QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    tm = ui::label(this, QStringLiteral("tm"));
    tm->setMinimumWidth(40);
    cmdNextTip = ui::button(this, QStringLiteral("cmdNextTip"), QStringLiteral("下一条提示(&N)"));
    Command1 = ui::button(this, QStringLiteral("Command1"), QStringLiteral("确定已完成!!!"));
    Command2 = ui::button(this, QStringLiteral("Command2"), QStringLiteral("公司公告"));
    chkLoadTipsAtStartup = ui::check(this, QStringLiteral("chkLoadTipsAtStartup"), QStringLiteral("在启动时显示任务窗口(&S)"));

    auto* pic = new QHBoxLayout(Picture1);
    pic->addWidget(Label1, 0, Qt::AlignTop);
    pic->addWidget(Text1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(chkLoadTipsAtStartup);
    buttons->addStretch(1);
    buttons->addWidget(tm);
    buttons->addWidget(Command2);
    buttons->addWidget(Command1);
    buttons->addWidget(cmdNextTip);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(Picture1, 1);
    lay->addLayout(buttons);
    resize(673, 472);   // 10095 by 7080 twips

    ui::on(cmdNextTip, &QPushButton::clicked, this, &everday::cmdNextTip_Click);
    ui::on(Command1, &QPushButton::clicked, this, &everday::Command1_Click);
    ui::on(Command2, &QPushButton::clicked, this, &everday::ShowNotice);
    // a user's click writes the switch; presetting the box at load does not
    ui::on(chkLoadTipsAtStartup, &QCheckBox::clicked, this, &everday::chkLoadTipsAtStartup_Click);
}

// The entries are loaded before showCurrent reads them, and position_ returns to 1 because the
// same window object can be loaded again.
void everday::Form_Load() {
    writeStatus();
    position_ = 1;
    requery();
    showCurrent();
    // the stored start-up switch presets the box; ticked, the maxim follows
    const QVariant stored = core::session().ServerConn2.IsOpen()
                                ? core::session().ServerConn2.Scalar(QStringLiteral("select qqonline from shopsetup where ID=1"))
                                : QVariant();
    // With the server connection closed the stored value is a null variant, which toInt reads as
    // 0, so the box stays unticked and the maxim window is not opened.
    chkLoadTipsAtStartup->setChecked(stored.toInt() == 1);
    if (chkLoadTipsAtStartup->isChecked()) ui::windowOpener(QStringLiteral("erverday"))();
}

// Only entries with tflag=1 are listed, oldest first, and their number goes into the button's
// caption. Call it after any change to tflag, or the list and the count go stale.
void everday::requery() {
    Adodc1->ConnectionString = core::privateCloudConnStr();
    Adodc1->RecordSource = QStringLiteral("select * from Performance where ptype=N'") + QString::fromUtf16(kDiaryKind) +
                           QStringLiteral("' and tflag=1 order by addtime");
    Adodc1->Refresh();
    cmdNextTip->setText(QStringLiteral("下一条(共") + QString::number(Adodc1->recordset().RecordCount()) + QStringLiteral("条)"));
}

void everday::showCurrent() {
    ado::Recordset& rs = Adodc1->recordset();
    tm->setText(QString::number(position_));
    // With no flagged entry there is no current row to read, so a fixed text is shown; tm still
    // shows the position.
    if (rs.eof() || rs.bof()) {
        Text1->setPlainText(QStringLiteral("无信息！！！"));
        return;
    }
    // The heading is joined to the stored content before the conversion, so its own CR LF pairs
    // become plain line breaks too.
    Text1->setPlainText(storedToShown(QStringLiteral("第") + QString::number(position_) + QStringLiteral("条 创建日期：") +
                                      generalDateTime(dateTimeOf(rs.value(QStringLiteral("addtime")))) + QStringLiteral("\r\n\r\n") +
                                      rs.text(QStringLiteral("pcontent"))));
}

void everday::cmdNextTip_Click() {
    ado::Recordset& rs = Adodc1->recordset();
    if (rs.eof() || rs.bof()) {
        msg::info(QStringLiteral("没有记录"));
        return;
    }
    // The recordset has to step past the end to learn that no row follows. MoveLast then brings it
    // back, and position_ is left alone: with three entries, a click at position 3 warns and stays
    // at 3.
    rs.MoveNext();
    if (rs.eof()) {
        rs.MoveLast();
        msg::warn(QStringLiteral("已经是最后一条记录！"), QStringLiteral("提示信息"));
        return;
    }
    ++position_;
    showCurrent();
}

// Marks the current entry as done by clearing its tflag. The diary row itself remains, but requery
// no longer finds it, and the display starts again from position 1.
void everday::Command1_Click() {
    ado::Recordset& rs = Adodc1->recordset();
    if (rs.eof() || rs.bof()) return;
    const int id = rs.value(QStringLiteral("id")).toInt();
    {
        // The inner block ends this connection's lifetime before requery reads through Adodc1.
        core::PrivateCloud netconntv;
        netconntv->Execute(QStringLiteral("update Performance set tflag=0 where id=?"), {id});
    }
    requery();
    position_ = 1;
    showCurrent();
    msg::info(QStringLiteral("设置成功！！！"));
}

void everday::chkLoadTipsAtStartup_Click() {
    // Writes the same shopsetup row and column that Form_Load reads, so the choice holds for the
    // next load.
    core::session().ServerConn2.Execute(QStringLiteral("update shopsetup set qqonline=? where ID=1"),
                                        {chkLoadTipsAtStartup->isChecked() ? 1 : 0});
}

void everday::ShowNotice() {
    if (auto open = ui::windowOpener(QStringLiteral("gstong"))) open();
}

// ---------------------------------------------------------------- erverday

namespace {
// Lives outside the window object, so closing and reopening the window does not start the typing
// over.
int g_typed = 0;
std::function<double()> g_random;

double draw() { return g_random ? g_random() : QRandomGenerator::global()->generateDouble(); }
} // namespace

int erverday::typedCount() { return g_typed; }
void erverday::resetTypedCount() { g_typed = 0; }
void erverday::setRandomSource(std::function<double()> source) { g_random = std::move(source); }

QColor erverday::randomColour() {
    // halves round to even, as the system's rounding does; green stops at 254
    const double r1 = draw(), r2 = draw(), r3 = draw();
    // Three equal draws of 0.5 give 127.5, 127 and 127.5, which round to the colour (128, 127,
    // 128). The draws are taken into named variables first because the evaluation order of call
    // arguments is not fixed, and an injected source must feed red, green and blue in that order.
    return QColor(int(std::nearbyint(r1 * 255)), int(std::nearbyint(r2 * 254)), int(std::nearbyint(r3 * 255)));
}

erverday::erverday() {
    setWindowTitle(QStringLiteral("每日格言"));
    setMdiChild(true);
    txt1 = ui::make<QPlainTextEdit>(this, QStringLiteral("txt1"));
    txt1->setPlainText(QString::fromUtf16(kMaximText));
    txt1->hide();
    txt2 = ui::make<QPlainTextEdit>(this, QStringLiteral("txt2"));
    txt2->setReadOnly(true);
    Label1 = ui::label(this, QStringLiteral("Label1"), QStringLiteral("这些或许对你有用!!!"));
    QFont f = Label1->font();
    f.setPointSize(f.pointSize() + 4);
    f.setBold(true);
    Label1->setFont(f);
    Label2 = ui::label(this, QStringLiteral("Label2"));
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(Label1);
    lay->addWidget(txt2, 1);
    lay->addWidget(Label2);
    resize(560, 460);
    trm1 = ui::make<QTimer>(this, QStringLiteral("trm1"));
    trm1->setInterval(120);
    Timer1 = ui::make<QTimer>(this, QStringLiteral("Timer1"));
    Timer1->setInterval(300);
    // errors within these ticks are ignored: a colour or a character less
    ui::on(trm1, &QTimer::timeout, this, [this] { try { trm1_Timer(); } catch (...) {} });
    ui::on(Timer1, &QTimer::timeout, this, [this] { try { Timer1_Timer(); } catch (...) {} });
    // The headline changes colour from construction on, while the typing waits for Form_Load.
    Timer1->start();
}

void erverday::Form_Load() {
    writeStatus();
    Label2->setText(QStringLiteral("它可能成为你的一部分"));
    trm1->start();
}

void erverday::showEvent(QShowEvent* e) {
    FormBase::showEvent(e);
    // Only the first show places the window; a later one leaves it where the user moved it.
    if (placed_) return;
    placed_ = true;
    // centred across, a quarter of the free height down
    QWidget* frame = qobject_cast<QMdiSubWindow*>(parentWidget()) ? parentWidget() : this;
    const QWidget* area = frame->parentWidget();
    // Inside an MDI area the free room is that of the parent widget; without a parent it is the
    // screen's, or 1366 by 768 if no screen is known.
    const QSize room = area ? area->size() : (screen() ? screen()->availableGeometry().size() : QSize(1366, 768));
    // In a room of 1000 by 800, a frame of 560 by 460 lands at (220, 85). The lower bound of 0
    // keeps the top left corner in view when the frame is larger than the room.
    frame->move(qMax(0, (room.width() - frame->width()) / 2), qMax(0, (room.height() - frame->height()) / 4));
}

void erverday::trm1_Timer() {
    // txt1 holds LF line breaks; the text counts CR LF as two characters
    static const QString text = QString::fromUtf16(kMaximText);
    // left returns the whole text when asked for more than there is. So once the text has been
    // typed to its end, a reopened window shows all of it on the first tick and stops there.
    const QString part = text.left(g_typed + 1);
    g_typed += 1;
    txt2->setPlainText(storedToShown(part));
    // setPlainText puts the cursor back at the start, so it is moved to the end to keep the newest
    // characters in view.
    txt2->moveCursor(QTextCursor::End);
    // The comparison uses the unconverted text, because the shown one is shorter wherever a CR LF
    // has become a single break.
    if (part == text) {
        trm1->stop();
        QPalette pal = txt2->palette();
        pal.setColor(QPalette::Text, randomColour());
        txt2->setPalette(pal);
    }
}

void erverday::Timer1_Timer() {
    QPalette pal = Label1->palette();
    pal.setColor(QPalette::WindowText, randomColour());
    Label1->setPalette(pal);
}

} // namespace notebooks

using namespace notebooks;
UI_REGISTER_FORM(everday);
UI_REGISTER_FORM(erverday);

/*
 * Turns button clicks and key presses into calls on a calculation engine and shows the engine's
 * current entry in a label. The constructor builds the keypad and wires the buttons to handlers;
 * the keyboard path calls the same handlers, so both inputs behave alike. Each calculating handler
 * changes the engine first and then goes through done, which reports a refusal if there is one and
 * redraws the display. The label is output only: the number being typed lives in engine.entry.
 */
#include "sync_tools/standard.h"

#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "core/ui/msgbox.h"
#include "sync_tools/desk_common.h"
#include "sync_tools/scientific.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace sync_tools {

standard::standard() {
    setWindowTitle(QStringLiteral(" # Standard CALC #"));
    setMdiChild(true);

    text1 = ui::label(this, "text1", QStringLiteral("0."));
    text1->setStyleSheet(QStringLiteral("QLabel { background: black; color: #00ff00; font-size: 16pt; padding: 2px 6px; }"));
    text1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    text1->setMinimumHeight(34);

    Frame1 = new QGroupBox(QStringLiteral("标准计算"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    // Command1_Click passes the caption itself to the engine, so these strings are input as well
    // as labels; position 10 is the decimal point.
    const char* const digits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "."};
    for (int i = 0; i <= 10; ++i)
        Command1 << ui::button(Frame1, QStringLiteral("Command1(%1)").arg(i), QString::fromLatin1(digits[i]));
    // Command2_Click casts the position in this list to Op, so the order has to agree with that
    // enum; the captions are never read back. Position 2, for instance, is the "/" key.
    const char* const ops[] = {"+", "--", "/", "*", "="};
    for (int i = 0; i <= 4; ++i)
        Command2 << ui::button(Frame1, QStringLiteral("Command2(%1)").arg(i), QString::fromLatin1(ops[i]));
    Command3 = ui::button(Frame1, "Command3", QStringLiteral("C"));
    Command4 = ui::button(Frame1, "Command4", QStringLiteral("CE"));
    Command5 = ui::button(this, "Command5", QStringLiteral("&Exit"));
    Option1 = ui::make<QRadioButton>(this, "Option1", QStringLiteral("Scient"));
    Option1->setAutoExclusive(false);

    auto* g = new QGridLayout(Frame1);
    g->setSpacing(3);
    // A null cell leaves its grid place empty, here the last column of the two lower rows.
    const QList<QList<QPushButton*>> rows{
        {Command1[7], Command1[8], Command1[9], Command2[2], Command3},
        {Command1[4], Command1[5], Command1[6], Command2[3], Command4},
        {Command1[1], Command1[2], Command1[3], Command2[1], nullptr},
        {Command1[0], Command1[10], Command2[4], Command2[0], nullptr},
    };
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            if (rows[r][c]) g->addWidget(rows[r][c], r, c);

    auto* under = new QHBoxLayout;
    under->addWidget(Option1);
    under->addStretch(1);
    under->addWidget(Command5);
    auto* main = new QVBoxLayout(this);
    main->addWidget(text1);
    main->addWidget(Frame1, 1);
    main->addLayout(under);

    // The index is captured by value, since the loop variable is gone by the time a click arrives.
    for (int i = 0; i <= 10; ++i) ui::on(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    for (int i = 0; i <= 4; ++i) ui::on(Command2[i], &QPushButton::clicked, this, [this, i] { Command2_Click(i); });
    ui::on(Command3, &QPushButton::clicked, this, &standard::Command3_Click);
    ui::on(Command4, &QPushButton::clicked, this, &standard::Command4_Click);
    ui::on(Command5, &QPushButton::clicked, this, &standard::Command5_Click);
    ui::on(Option1, &QRadioButton::clicked, this, &standard::Option1_Click);
}

void standard::Form_Load() {
    engine.reset(QStringLiteral("0."));
    clearClipboard();
    text1->setText(engine.entry);
}

void standard::done(const QString& refusal) {
    if (!refusal.isEmpty()) msg::info(refusal);
    text1->setText(engine.entry);
}

void standard::Command1_Click(int index) { done(engine.digit(Command1[index]->text())); }
// A zero divisor drops the key press entirely, so another divisor can follow.
void standard::Command2_Click(int index) { done(engine.op(Op(index), true)); }

// Here "C" clears the entry only and "CE" clears everything.
void standard::Command3_Click() {
    engine.clearEntry();
    done({});
}

void standard::Command4_Click() {
    engine.clearKeepMemory();
    done({});
}

void standard::Command5_Click() { Unload(); }

void standard::Option1_Click() {
    ui::form<scientific>().Show();
    // Unchecked again so the button is clear when this form returns. The clicked signal does not
    // fire for setChecked, so this cannot re-enter the handler.
    Option1->setChecked(false);
    // Inside an MDI area the subwindow is hidden, because hiding the form alone would leave its
    // empty frame behind.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->hide();
    else hide();
}

void standard::keyPressEvent(QKeyEvent* e) {
    // Clearing everything comes before clearing the entry in this list, hence Command4_Click ahead
    // of Command3_Click.
    const bool mine = calcKeyPress(this, e,
                                   {[this](int d) { Command1_Click(d); }, [this](int op) { Command2_Click(op); },
                                    [this] { Command4_Click(); }, [this] { Command3_Click(); }});
    if (!mine) FormBase::keyPressEvent(e);
}

UI_REGISTER_FORM(standard);

} // namespace sync_tools

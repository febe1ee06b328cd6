/*
 * Drives a scientific calculator window whose arithmetic lives in an engine object. A button
 * passes its index to a handler, the handler calls the engine, and done() copies the resulting
 * entry and list text to the screen. Text1 is a hidden go-between: its textChanged signal fills
 * the visible Label2. Keyboard digits and operators run the same handlers as the buttons. The
 * indexes given to the buttons must match the tables and casts in the handlers.
 */
#include "sync_tools/scientific.h"

#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "core/ui/msgbox.h"
#include "sync_tools/desk_common.h"
#include "sync_tools/standard.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QVBoxLayout>

namespace sync_tools {

namespace {

// Stores each button at its given index, not at its place in the list, so handlers can use the
// index directly. Indexes left out stay null: Command6 lists 0, 1, 2, 4 and 8, which gives 9 slots
// with 3, 5, 6 and 7 null. Code that walks such an array has to test for that.
QVector<QPushButton*> keys(QWidget* parent, const char* name, const QVector<QPair<int, const char*>>& captions) {
    QVector<QPushButton*> out;
    for (const auto& [index, caption] : captions) {
        if (out.size() <= index) out.resize(index + 1);
        out[index] = ui::button(parent, QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index), QString::fromUtf8(caption));
    }
    return out;
}

// The display: green digits on black.
void styleDisplay(QLabel* l) {
    l->setStyleSheet(QStringLiteral("QLabel { background: black; color: #00ff00; font-size: 16pt; padding: 2px 6px; }"));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumHeight(34);
}

} // namespace

scientific::scientific() {
    setWindowTitle(QStringLiteral("# Scientific Calc #"));
    setMdiChild(true);

    Text1 = ui::lineEdit(this, "Text1");
    Text1->hide();
    // Label2 needs a first text of its own, because textChanged fires only when the text in Text1
    // really changes.
    Label2 = ui::label(this, "Label2", QStringLiteral("0."));
    styleDisplay(Label2);
    Label1 = ui::label(this, "Label1");
    Label1->setMinimumSize(120, 24);
    Label1->setFrameShape(QFrame::StyledPanel);

    Frame1 = new QGroupBox(QStringLiteral("SCIENTIFIC"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    // The captions are input as well as labels: Command1_Click() hands the button's text to the
    // engine. Places 0 to 9 must hold their own digit, as keyboard digits serve as indexes here.
    Command1 = keys(Frame1, "Command1", {{0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"}, {8, "8"}, {9, "9"}, {10, "."}, {11, "00"}});
    // The order has to follow the values of Op, since Command2_Click() casts the index to it.
    Command2 = keys(Frame1, "Command2", {{0, "+"}, {1, "-"}, {2, "/"}, {3, "*"}, {4, "="}, {5, "ncr"}, {6, "%"}, {7, "npr"}, {8, "xPOy"}});
    Command3 = ui::button(Frame1, QStringLiteral("Command3(0)"), QStringLiteral("C"));
    Command4 = ui::button(Frame1, QStringLiteral("Command4(0)"), QStringLiteral("AC"));
    Command5 = keys(Frame1, "Command5", {{0, "sin"}, {1, "cos"}, {2, "tan"}, {3, "asin"}, {4, "acos"}, {5, "atan"}});
    Command6 = keys(Frame1, "Command6", {{0, "1/ X"}, {1, "X "}, {2, "Sq[x]"}, {4, "n !"}, {8, "X "}});
    Command6[1]->setToolTip(QStringLiteral("平方"));
    Command6[8]->setToolTip(QStringLiteral("立方"));
    Command7 = keys(Frame1, "Command7", {{0, "M +"}, {1, "M -"}, {2, "M *"}, {3, "M /"}, {4, "MR"}, {5, "MC"}});
    Command8 = keys(Frame1, "Command8", {{0, "push"}, {1, "View"}, {2, "del"}, {3, "copy"}});
    Command9 = keys(Frame1, "Command9", {{0, "Rnd"}, {1, "pi"}, {2, "e"}, {3, "g"}, {4, "h"}});
    Command10 = keys(Frame1, "Command10", {{0, "ln"}, {1, "log"}, {2, "e(x]"}});
    Command11 = ui::button(Frame1, "Command11", QStringLiteral("Back"));
    Command12 = keys(Frame1, "Command12", {{0, "AND"}, {1, "OR"}, {2, "NOT"}});
    Command13 = ui::button(this, "Command13", QStringLiteral("EXIT"));
    Command14 = ui::button(Frame1, "Command14", QStringLiteral("±"));
    Command14->setToolTip(QStringLiteral("改变符号"));

    auto* g = new QGridLayout(Frame1);
    g->setSpacing(3);
    const QList<QList<QPushButton*>> rows{
        {Command5[0], Command5[1], Command5[2], Command5[3], Command5[4], Command5[5], Command11},
        {Command10[0], Command10[1], Command10[2], Command6[0], Command6[1], Command6[2], Command6[4]},
        {Command6[8], Command9[0], Command9[1], Command9[2], Command9[3], Command9[4], Command14},
        {Command7[0], Command7[1], Command7[2], Command7[3], Command7[4], Command7[5], Command12[0]},
        {Command8[0], Command8[1], Command8[2], Command8[3], Command12[1], Command12[2], Command3},
        {Command1[7], Command1[8], Command1[9], Command2[2], Command2[5], Command2[7], Command4},
        {Command1[4], Command1[5], Command1[6], Command2[3], Command2[6], Command2[8], nullptr},
        {Command1[1], Command1[2], Command1[3], Command2[1], nullptr, nullptr, nullptr},
        {Command1[0], Command1[11], Command1[10], Command2[0], Command2[4], nullptr, nullptr},
    };
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            if (rows[r][c]) g->addWidget(rows[r][c], r, c);

    Frame3 = new QGroupBox(QStringLiteral("angle"), this);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    auto* fa = new QHBoxLayout(Frame3);
    const char* const units[] = {"deg", "rad", "grd"};
    for (int i = 0; i < 3; ++i) {
        Option2 << ui::make<QRadioButton>(Frame3, QStringLiteral("Option2(%1)").arg(i), QString::fromLatin1(units[i]));
        fa->addWidget(Option2[i]);
    }
    Option3 = ui::make<QRadioButton>(this, "Option3", QStringLiteral("STANDARD"));
    // With auto-exclusion off the button stands apart from any radio group, and Option3_Click()
    // can clear it again after use.
    Option3->setAutoExclusive(false);

    auto* top = new QHBoxLayout;
    top->addWidget(Label2, 1);
    auto* under = new QHBoxLayout;
    under->addWidget(Label1);
    under->addWidget(Frame3);
    under->addWidget(Option3);
    under->addStretch(1);
    under->addWidget(Command13);
    auto* main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addLayout(under);
    main->addWidget(Frame1, 1);
    resize(436, 316);   // 6540 x 4735 twips; the layout may ask for more

    // The lambda takes i by value, so each button keeps its own index after the loop ends. Null
    // slots get no connection.
    auto wire = [this](const QVector<QPushButton*>& arr, void (scientific::*slot)(int)) {
        for (int i = 0; i < arr.size(); ++i)
            if (arr[i]) ui::on(arr[i], &QPushButton::clicked, this, [this, slot, i] { (this->*slot)(i); });
    };
    wire(Command1, &scientific::Command1_Click);
    wire(Command2, &scientific::Command2_Click);
    wire(Command5, &scientific::Command5_Click);
    wire(Command6, &scientific::Command6_Click);
    wire(Command7, &scientific::Command7_Click);
    wire(Command8, &scientific::Command8_Click);
    wire(Command9, &scientific::Command9_Click);
    wire(Command10, &scientific::Command10_Click);
    ui::on(Command3, &QPushButton::clicked, this, &scientific::Command3_Click);
    ui::on(Command4, &QPushButton::clicked, this, &scientific::Command4_Click);
    ui::on(Command11, &QPushButton::clicked, this, &scientific::Command11_Click);
    ui::on(Command13, &QPushButton::clicked, this, &scientific::Command13_Click);
    ui::on(Command14, &QPushButton::clicked, this, &scientific::Command14_Click);
    for (int i = 0; i < 3; ++i) ui::on(Option2[i], &QRadioButton::clicked, this, [this, i] { Option2_Click(i); });
    ui::on(Option3, &QRadioButton::clicked, this, &scientific::Option3_Click);
    // every change of the entry shows at once
    connect(Text1, &QLineEdit::textChanged, Label2, &QLabel::setText);
    // "AND", "OR" and "NOT" have no action
}

void scientific::Form_Load() {
    engine.reset();
    Text1->setText(engine.entry);
    clearClipboard();
    // setChecked() emits no clicked signal, so Option2_Click() doesn't run, and the engine's angle
    // is set separately to match the button.
    Option2[0]->setChecked(true);
    engine.setAngle(Angle::Deg);
}

// The argument is evaluated before the body, so in a call such as done(engine.op(...)) the engine
// has already worked when its entry is read here. A refusal text brings up a message, and both
// displays are refreshed in either case.
void scientific::done(const QString& refusal) {
    if (!refusal.isEmpty()) msg::info(refusal);
    Text1->setText(engine.entry);
    Label1->setText(engine.listText);
}

// Shows a refusal from the static CalcEngine function but leaves the entry and the displays alone.
// The result is returned even after a refusal.
double scientific::power(double x, int y) {
    QString refusal;
    const double r = CalcEngine::power(x, y, &refusal);
    if (!refusal.isEmpty()) msg::info(refusal);
    return r;
}

// Handles a refusal as power() does and still returns the engine's result.
int scientific::fact(int n) {
    QString refusal;
    const int r = CalcEngine::fact(n, &refusal);
    if (!refusal.isEmpty()) msg::info(refusal);
    return r;
}

void scientific::Command1_Click(int index) { done(engine.digit(Command1[index]->text())); }
void scientific::Command2_Click(int index) { done(engine.op(Op(index))); }
void scientific::Command3_Click() {
    engine.clearEntry();
    done({});
}
// AC goes further than C: it calls clearAll() instead of clearEntry() and empties the clipboard,
// as Form_Load() does.
void scientific::Command4_Click() {
    engine.clearAll();
    clearClipboard();
    done({});
}

// The table runs parallel to the captions of Command5, with empty places for the keys that do
// nothing, so index 5 still gives Fn::Atan.
void scientific::Command5_Click(int index) {
    static const std::optional<Fn> fns[] = {Fn::Sin, Fn::Cos, Fn::Tan, std::nullopt, std::nullopt, Fn::Atan};
    if (!fns[index]) return;   // "asin" and "acos" have no action
    done(engine.function(*fns[index]));
}

// The case numbers are the indexes given to keys() and share their gaps: 4 is the factorial and 8
// the cube.
void scientific::Command6_Click(int index) {
    switch (index) {
    case 0: done(engine.function(Fn::Reciprocal)); break;
    case 1: done(engine.function(Fn::Square)); break;
    case 2: done(engine.function(Fn::Root)); break;
    case 4: done(engine.function(Fn::Factorial)); break;
    case 8: done(engine.function(Fn::Cube)); break;
    default: break;
    }
}

// The table follows the captions of Command7, so index 4 recalls and 5 clears; reordering one
// means reordering the other.
void scientific::Command7_Click(int index) {
    static const Mem keys[] = {Mem::Add, Mem::Sub, Mem::Mul, Mem::Div, Mem::Recall, Mem::Clear};
    done(engine.memoryKey(keys[index]));
}

void scientific::Command8_Click(int index) {
    QString refusal;
    switch (index) {
    case 0: refusal = engine.push(); break;
    case 1: engine.view(); break;
    case 2: engine.del(); break;
    case 3: engine.copy(); break;
    default: break;
    }
    done(refusal);
}

// Rnd draws a whole number from 0 to 9999999 and divides it by 10 million, so 1234567 becomes
// 0.1234567 and the largest result is 0.9999999. Constants enter the engine as text: plainForm()
// converts the numbers, while the last one is already a string.
void scientific::Command9_Click(int index) {
    switch (index) {
    case 0: {
        // single precision: 7 significant digits, from 0 up to but not including 1
        const double r = double(QRandomGenerator::global()->bounded(10000000)) / 1e7;
        engine.random(r);
        break;
    }
    case 1: engine.constant(plainForm(calc::kPi)); break;
    case 2: engine.constant(plainForm(2.718281828)); break;
    case 3: engine.constant(plainForm(9.86)); break;
    case 4: engine.constant(QStringLiteral("6.625")); break;
    default: break;
    }
    done({});
}

void scientific::Command10_Click(int index) {
    static const Fn fns[] = {Fn::Ln, Fn::Log, Fn::Exp};
    done(engine.function(fns[index]));
}

void scientific::Command11_Click() {
    engine.back();
    done({});
}

void scientific::Command13_Click() { Unload(); }

void scientific::Command14_Click() { done(engine.function(Fn::Negate)); }

void scientific::Option2_Click(int index) {
    engine.setAngle(index == 0 ? Angle::Deg : index == 1 ? Angle::Rad : Angle::Grd);
}

// The mark is cleared so that the button can be used again when this window returns. Inside an MDI
// area the surrounding subwindow is hidden, because hiding the form alone would leave an empty
// frame; elsewhere the form hides itself. Unlike EXIT, this doesn't unload the form.
void scientific::Option3_Click() {
    ui::form<standard>().Show();
    Option3->setChecked(false);
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->hide();
    else hide();
}

// calcKeyPress() gets the actions to run and tells whether it used the key; other keys go on to
// FormBase, which would not see them otherwise. The local clear action calls clearKeepMemory(), so
// it differs from the AC button, which calls clearAll() and empties the clipboard.
void scientific::keyPressEvent(QKeyEvent* e) {
    const auto clear = [this] {
        engine.clearKeepMemory();
        done({});
    };
    const bool mine = calcKeyPress(this, e,
                                   {[this](int d) { Command1_Click(d); }, [this](int op) { Command2_Click(op); }, clear,
                                    [this] { Command3_Click(); }});
    if (!mine) FormBase::keyPressEvent(e);
}

UI_REGISTER_FORM(scientific);

} // namespace sync_tools

/*
 * Edits one price formula and computes with it: cost to selling price and back, and between full
 * price, activity price and discount. The session decides what is edited: Form_Load turns its
 * picked ids and edit mode into an add state or a view state, and current() fetches the matching
 * row. Saving goes from typedValues, which checks the twenty value boxes, to an insert or an
 * update. The two price calculators use the stored formula, not values still being typed above
 * them; the discount converters need no formula.
 */
#include "pricing/jgjsadd.h"

#include "core/session.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "core/ui/msgbox.h"
#include "pricing/jgjs.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pricing {

namespace {
const QString kAdd = QStringLiteral("增加");
const QString kModify = QStringLiteral("修改");
const QString kNoFormula = QStringLiteral("公式不存在！");
const QString kNoFullPrice = QStringLiteral("原价不能为空。否则无法计算!");
const QString kNoActivityPrice = QStringLiteral("活动价不能为空。否则无法计算!");
const QString kZeroFullPrice = QStringLiteral("原价不能为0。否则无法计算!");
const QString kZeroDiscount = QStringLiteral("折扣不能为0。否则无法计算!");
// Discounts are counted in tenths of the full price: 10 is the full price, 7.5 is 75 percent of
// it.
const core::Exact kTen = core::Exact::fromInt(10);
const core::Exact kHundred = core::Exact::fromInt(100);

ado::Connection& formulaDb() { return core::session().MainConn; }

QLabel* caption(QWidget* parent, const QString& text) { return ui::label(parent, QString(), text); }

QLineEdit* valueBox(QWidget* parent, const QString& name, const QString& text = QString()) {
    auto* e = ui::lineEdit(parent, name, text);
    e->setFixedWidth(80);
    return e;
}
} // namespace

jgjsadd::jgjsadd() {
    setWindowTitle(QString());

    Frame1 = ui::make<QGroupBox>(this, "Frame1", QStringLiteral("公式编辑区"));
    auto* g = new QGridLayout(Frame1);
    Text1 = ui::lineEdit(Frame1, "Text1");
    g->addWidget(caption(Frame1, QStringLiteral("公式名称")), 0, 0);
    g->addWidget(Text1, 0, 1, 1, 7);
    for (size_t i = 0; i < kFormulaItems.size(); ++i) {
        const FormulaItem& item = kFormulaItems[i];
        // The box numbers come from the table because they do not follow the item order
        // throughout: the last two items use 44 and 45, then 42 and 43.
        names[i] = ui::lineEdit(Frame1, QStringLiteral("Text%1").arg(item.nameBox));
        names[i]->setMinimumWidth(120);
        values[i] = valueBox(Frame1, QStringLiteral("Text%1").arg(item.valueBox), QStringLiteral("0"));
        // Two items to a row, four grid columns each, below the title: index 5 gives row 1 + 5 / 2
        // = 3 and column 4. Index 19 lands in row 10, which leaves row 11 for the buttons.
        const int row = 1 + int(i) / 2, col = (int(i) % 2) * 4;
        g->addWidget(caption(Frame1, QString::fromUtf8(item.caption)), row, col);
        g->addWidget(names[i], row, col + 1);
        g->addWidget(values[i], row, col + 2);
        g->addWidget(caption(Frame1, item.percent ? QStringLiteral("%") : QStringLiteral("元")), row, col + 3);
    }
    Command4 = ui::button(Frame1, "Command4", kModify);
    Command5 = ui::button(Frame1, "Command5", QStringLiteral("修改并保存"));
    Command1 = ui::button(Frame1, "Command1", QStringLiteral("增加并保存"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command4);
    buttons->addWidget(Command5);
    buttons->addWidget(Command1);
    buttons->addStretch();
    g->addLayout(buttons, 11, 0, 1, 8);

    Frame2 = ui::make<QGroupBox>(this, "Frame2", QStringLiteral("公式应用区"));
    auto* a = new QGridLayout(Frame2);
    Text34 = valueBox(Frame2, "Text34");
    Text35 = ui::lineEdit(Frame2, "Text35");
    Text36 = valueBox(Frame2, "Text36");
    Text37 = ui::lineEdit(Frame2, "Text37");
    Label29 = ui::label(Frame2, "Label29");
    Label30 = ui::label(Frame2, "Label30");
    for (QLabel* l : {Label29, Label30}) l->setMinimumWidth(360);
    int c = 0;
    for (QWidget* w : std::initializer_list<QWidget*>{caption(Frame2, QStringLiteral("成本价x")), Text34, caption(Frame2, QStringLiteral("元")),
                                                      caption(Frame2, QStringLiteral("===>")), caption(Frame2, QStringLiteral("销售价Y")), Text35,
                                                      caption(Frame2, QStringLiteral("元")), Label29})
        a->addWidget(w, 0, c++);
    c = 0;
    // The nullptr skips a grid column, since the caption before it holds both the arrow and the
    // name; this keeps Text37 under Text35 in column 5.
    for (QWidget* w : std::initializer_list<QWidget*>{caption(Frame2, QStringLiteral("销售价Y")), Text36, caption(Frame2, QStringLiteral("元")),
                                                      caption(Frame2, QStringLiteral("===> 成本价X")), nullptr, Text37,
                                                      caption(Frame2, QStringLiteral("元")), Label30}) {
        if (w) a->addWidget(w, 1, c);
        ++c;
    }
    a->setColumnStretch(7, 1);

    Frame3 = ui::make<QGroupBox>(this, "Frame3", QStringLiteral("主要用于折扣定价: 活动价=折扣价"));
    auto* d = new QGridLayout(Frame3);
    Text46 = valueBox(Frame3, "Text46");
    Text47 = valueBox(Frame3, "Text47");
    Text48 = valueBox(Frame3, "Text48");
    Text49 = valueBox(Frame3, "Text49");
    Text50 = valueBox(Frame3, "Text50");
    Text51 = valueBox(Frame3, "Text51");
    // The converters pass these same strings to converterInput as reset texts, so a change here
    // must be made there too.
    Label36 = ui::label(Frame3, "Label36", QStringLiteral("元/折"));
    Label38 = ui::label(Frame3, "Label38", QStringLiteral("%/元"));
    Label39 = ui::label(Frame3, "Label39", QStringLiteral("元/折"));
    Label41 = ui::label(Frame3, "Label41", QStringLiteral("%/元"));
    for (QLabel* l : {Label36, Label38, Label39, Label41}) l->setMinimumWidth(170);
    c = 0;
    for (QWidget* w : std::initializer_list<QWidget*>{caption(Frame3, QStringLiteral("原价")), Text46, caption(Frame3, QStringLiteral("活动价")), Text48,
                                                      Label36, caption(Frame3, QStringLiteral("折扣:")), Text50, Label38})
        d->addWidget(w, 0, c++);
    c = 0;
    for (QWidget* w : std::initializer_list<QWidget*>{caption(Frame3, QStringLiteral("活动价")), Text47, caption(Frame3, QStringLiteral("原价")), Text49,
                                                      Label39, caption(Frame3, QStringLiteral("折扣")), Text51, Label41})
        d->addWidget(w, 1, c++);
    d->setColumnStretch(8, 1);

    auto* v = new QVBoxLayout(this);
    v->addWidget(Frame1);
    v->addWidget(Frame2);
    v->addWidget(Frame3);

    ui::on(Command1, &QPushButton::clicked, this, &jgjsadd::Command1_Click);
    ui::on(Command4, &QPushButton::clicked, this, &jgjsadd::Command4_Click);
    ui::on(Command5, &QPushButton::clicked, this, &jgjsadd::Command5_Click);
    // Text35 and Text37 take results and have no handler, so writing one does not start the
    // opposite calculation. Text46 and Text47 have none either; they are read when the box that
    // goes with them changes.
    ui::on(Text34, &QLineEdit::textChanged, this, &jgjsadd::Text34_Change);
    ui::on(Text36, &QLineEdit::textChanged, this, &jgjsadd::Text36_Change);
    ui::on(Text48, &QLineEdit::textChanged, this, &jgjsadd::Text48_Change);
    ui::on(Text49, &QLineEdit::textChanged, this, &jgjsadd::Text49_Change);
    ui::on(Text50, &QLineEdit::textChanged, this, &jgjsadd::Text50_Change);
    ui::on(Text51, &QLineEdit::textChanged, this, &jgjsadd::Text51_Change);
}

void jgjsadd::open() {
    // An editor still loaded is unloaded first instead of being shown again as it stands. The
    // picks and the edit mode must be in the session before this call.
    if (ui::formLoaded<jgjsadd>()) ui::form<jgjsadd>().Unload();
    ui::form<jgjsadd>().ShowModal();
}

void jgjsadd::addState() {
    Command1->setEnabled(true);
    Command4->setEnabled(false);
    Command5->setEnabled(false);
}

// Changing a stored formula takes two steps: Command5 stays disabled until Command4_Click enables
// it.
void jgjsadd::viewState() {
    Command4->setEnabled(true);
    Command1->setEnabled(false);
    Command5->setEnabled(false);
}

// The sign-up record's formula when a record is picked, else the formula picked in the list.
std::optional<Formula> jgjsadd::current() {
    // Queries the database on each call, so a saved change counts in the next calculation. pid
    // links a formula to its sign-up record, while id is the formula row's own key.
    const core::Session& s = core::session();
    return s.PickedRecordId != 0 ? formulaByPid(formulaDb(), s.PickedRecordId) : formulaById(formulaDb(), s.PickedFormulaId);
}

void jgjsadd::Form_Load() {
    core::Session& s = core::session();
    // With a sign-up record picked, the mode is worked out here and replaces the one in the
    // session; without one, the caller's mode stands. Command1_Click runs this again after such an
    // insert, and the count then finds the new row.
    if (s.PickedRecordId != 0) {
        const int n = formulaDb()
                          .Scalar(QStringLiteral("select count(*) from Performance where ptype=? and pid=?"), {kFormulaKind, s.PickedRecordId})
                          .toInt();
        if (n > 0) {
            s.FormulaEditMode = kModify;
        } else {
            const QVariant title = formulaDb().Scalar(QStringLiteral("select title from Performance where id=?"), {s.PickedRecordId});
            Text1->setText(title.toString() + QStringLiteral(" 价格计算公式"));
            s.FormulaEditMode = kAdd;
        }
    }
    setWindowTitle(s.FormulaEditMode);
    if (s.FormulaEditMode == kAdd) {
        addState();
        return;
    }
    viewState();
    const std::optional<Formula> f = current();
    // With no matching formula the boxes keep what they hold.
    if (!f) return;
    Text1->setText(f->title);
    for (size_t i = 0; i < kFormulaItems.size(); ++i) {
        names[i]->setText(f->names[i]);
        values[i]->setText(f->values[i].toPlain());
    }
}

// Reads the value boxes in table order. The first that is not a number is named in a message and
// gets the focus, and nullopt tells the caller to store nothing.
std::optional<std::array<core::Amount, 20>> jgjsadd::typedValues() {
    std::array<core::Amount, 20> out{};
    for (size_t i = 0; i < kFormulaItems.size(); ++i) {
        const QString t = values[i]->text().trimmed();
        if (t.isEmpty()) continue;   // an emptied box counts 0, as it is stored
        const std::optional<core::Amount> a = core::Amount::parse(t);
        if (!a) {
            msg::info(QStringLiteral("“%1”必须填写数字！").arg(QString::fromUtf8(kFormulaItems[i].caption)));
            values[i]->setFocus();
            return std::nullopt;
        }
        out[i] = *a;
    }
    return out;
}

void jgjsadd::Command1_Click() {
    const auto typed = typedValues();
    if (!typed) return;
    core::Session& s = core::session();
    // cols and vals must grow in step, because values are bound to the marks by position: 3 + 2 *
    // 20 = 43 columns, or 44 with pid.
    QStringList cols{QStringLiteral("userid"), QStringLiteral("ptype"), QStringLiteral("title")};
    QVariantList vals{s.CurrentUserId.trimmed(), kFormulaKind, Text1->text().trimmed()};
    for (size_t i = 0; i < kFormulaItems.size(); ++i) {
        cols << QString::fromLatin1(kFormulaItems[i].nameColumn) << QString::fromLatin1(kFormulaItems[i].valueColumn);
        vals << names[i]->text().trimmed() << (*typed)[i].toSql();
    }
    if (s.PickedRecordId != 0) {
        cols << QStringLiteral("pid");
        vals << s.PickedRecordId;
    }
    QStringList marks;
    for (int i = 0; i < cols.size(); ++i) marks << QStringLiteral("?");
    formulaDb().Execute(QStringLiteral("insert into Performance (") + cols.join(QLatin1Char(',')) + QStringLiteral(") values (") +
                            marks.join(QLatin1Char(',')) + QLatin1Char(')'),
                        vals);
    if (s.PickedRecordId != 0) {
        Form_Load();
    } else {
        msg::info(QStringLiteral("增加成功！"));
        // Cleared boxes and a Command1 that is still enabled let the next formula be entered at
        // once.
        ql();
        reloadList();
        Command4->setEnabled(false);
    }
    s.FormulaEditMode = kAdd;
}

void jgjsadd::Command4_Click() {
    core::session().FormulaEditMode = kModify;
    Command5->setEnabled(true);
    Command1->setEnabled(false);
}

void jgjsadd::Command5_Click() {
    const auto typed = typedValues();
    if (!typed) return;
    // Looked up again at save time, as the row may have gone since the form was loaded. Its id
    // then names the row to update, even when the formula was found by pid.
    const std::optional<Formula> f = current();
    if (!f) {
        msg::info(kNoFormula);
        return;
    }
    Command4->setEnabled(true);
    Command5->setEnabled(false);
    QStringList sets{QStringLiteral("title=?")};
    QVariantList vals{Text1->text().trimmed()};
    for (size_t i = 0; i < kFormulaItems.size(); ++i) {
        sets << QString::fromLatin1(kFormulaItems[i].nameColumn) + QStringLiteral("=?") << QString::fromLatin1(kFormulaItems[i].valueColumn) + QStringLiteral("=?");
        vals << names[i]->text().trimmed() << (*typed)[i].toSql();
    }
    // Must be appended last: the mark for id follows the title and the forty item marks, which
    // makes it the 42nd value.
    vals << f->id;
    formulaDb().Execute(QStringLiteral("update Performance set ") + sets.join(QLatin1Char(',')) + QStringLiteral(" where id=? and ptype='价格计算公式表'"), vals);
    core::Session& s = core::session();
    if (s.PickedRecordId == 0) reloadList();
    s.FormulaEditMode = kModify;
    msg::info(QStringLiteral("修改成功！"));
}

void jgjsadd::ql() {
    Text1->clear();
    for (size_t i = 0; i < kFormulaItems.size(); ++i) {
        names[i]->clear();
        values[i]->setText(QStringLiteral("0"));
    }
}

// The formula list shows the stored rows again when it is open.
void jgjsadd::reloadList() {
    if (ui::formLoaded<jgjs>()) ui::form<jgjs>().reloadShown();
}

// Finds the selling price Y that leaves the cost X once the fixed amounts A and P percent of Y are
// taken off: Y - Y * P / 100 - A = X, so Y = 100 * (X + A) / (100 - P). With X = 60, A = 10 and P
// = 30, Y = 100 * 70 / 70 = 100.
void jgjsadd::Text34_Change() {
    const QString t = Text34->text().trimmed();
    if (t.isEmpty()) return;
    const std::optional<core::Exact> x = readNumber(t);
    if (!x) {
        Text35->clear();
        Label29->clear();
        return;
    }
    const std::optional<Formula> f = current();
    if (!f) {
        msg::info(kNoFormula);
        return;
    }
    const core::Amount p = f->percentSum();
    // At P = 100 the divisor below would be 0, and beyond that a positive X + A would give a
    // negative price.
    if (p >= core::Amount::fromInt(100)) {
        Text35->clear();
        Label29->clear();
        msg::info(QStringLiteral("扣点合计为") + p.toPlain() + QStringLiteral("%，不低于100%，无法由成本价计算销售价!"));
        return;
    }
    // exact to the end; rounded once, as shown, and the note works from the price shown
    const core::Exact y = kHundred * (*x + f->fixedSum()) / (kHundred - p);
    Text35->setText(numberText(y));
    // The percentage part of the profit counts whole yuan: a shown price of 71.4285714285714
    // becomes 71, and a profit of 5 yuan plus 10 percent makes the note say 5 + 0.1 * 71 = 12.1.
    const core::Exact whole = readNumber(Text35->text()).value_or(y).floor();
    Label29->setText(QStringLiteral("注：Y不低于此价可赚至少") +
                     numberText(core::Exact(f->profitFixed()) + core::Exact(f->profitPercent()) / kHundred * whole) + QStringLiteral("元的利润"));
}

void jgjsadd::Text36_Change() {
    const QString t = Text36->text().trimmed();
    if (t.isEmpty()) return;
    const std::optional<core::Exact> y = readNumber(t);
    if (!y) {
        Text37->clear();
        Label30->clear();
        return;
    }
    const std::optional<Formula> f = current();
    if (!f) {
        msg::info(kNoFormula);
        return;
    }
    // The relation of Text34_Change solved for X: Y = 99.9, P = 30 and A = 10 give 99.9 * 70 / 100
    // - 10 = 59.93. The divisor is the constant 100, so P needs no limit here.
    const core::Exact x = *y * (kHundred - f->percentSum()) / kHundred - f->fixedSum();
    Text37->setText(numberText(x));
    Label30->setText(QStringLiteral("注：X不高于此价可赚至少") +
                     numberText(core::Exact(f->profitFixed()) + core::Exact(f->profitPercent()) / kHundred * y->floor()) +
                     QStringLiteral("元的利润"));
}

namespace {
// One discount converter: the base box must be filled, the typed box computes.
// Returns the two values, or nullopt when nothing is to be shown; a result that
// cannot be computed puts the label back to its first caption.
std::optional<std::pair<core::Exact, core::Exact>> converterInput(QLineEdit* base, QLineEdit* typed, QLabel* result, const QString& firstCaption,
                                                        const QString& noBase) {
    // Tested before the typed box, so the message also comes when the typed box is emptied while
    // the base is blank.
    if (base->text().trimmed().isEmpty()) {
        msg::info(noBase);
        return std::nullopt;
    }
    if (typed->text().trimmed().isEmpty()) return std::nullopt;
    const auto b = readNumber(base->text()), t = readNumber(typed->text());
    if (!b || !t) {
        result->setText(firstCaption);
        return std::nullopt;
    }
    return std::make_pair(*b, *t);
}
} // namespace

// Gives the discount from both prices: base 200 and typed 150 make 10 * 150 / 200 = 7.5. The base
// is the divisor, hence the zero test on first.
void jgjsadd::Text48_Change() {
    const auto v = converterInput(Text46, Text48, Label36, QStringLiteral("元/折"), kNoFullPrice);
    if (!v) return;
    if (v->first.isZero()) {
        msg::info(kZeroFullPrice);
        return;
    }
    Label36->setText(QStringLiteral("元/折扣为") + numberText(kTen * v->second / v->first));
}

// Here the base is the activity price and the typed full price is the divisor, so the zero test is
// on second: 150 and 200 again give 7.5.
void jgjsadd::Text49_Change() {
    const auto v = converterInput(Text47, Text49, Label39, QStringLiteral("元/折"), kNoActivityPrice);
    if (!v) return;
    if (v->second.isZero()) {
        msg::info(kZeroFullPrice);
        return;
    }
    Label39->setText(QStringLiteral("元/折扣为") + numberText(kTen * v->first / v->second));
}

// Gives the activity price from full price and discount: 200 at 7.5 makes 7.5 * 200 / 10 = 150.
// Dividing by the constant 10 needs no zero test.
void jgjsadd::Text50_Change() {
    const auto v = converterInput(Text46, Text50, Label38, QStringLiteral("%/元"), kNoFullPrice);
    if (!v) return;
    Label38->setText(QStringLiteral("折/活动价为：") + numberText(v->second * v->first / kTen));
}

// Gives the full price from activity price and discount: 150 at 7.5 makes 10 * 150 / 7.5 = 200.
// The typed discount is the divisor, so 0 ends in a message.
void jgjsadd::Text51_Change() {
    const auto v = converterInput(Text47, Text51, Label41, QStringLiteral("%/元"), kNoActivityPrice);
    if (!v) return;
    if (v->second.isZero()) {
        msg::info(kZeroDiscount);
        return;
    }
    Label41->setText(QStringLiteral("折/原价为：") + numberText(kTen * v->first / v->second));
}

UI_REGISTER_MODAL_FORM(jgjsadd);

} // namespace pricing

/*
 * Builds a form of small price calculators laid out in eight rows. Each calculation hangs on one
 * trigger box; the other operand is read when that box fires. Handlers read the boxes with
 * readNumber, compute in core::Exact and write the answer through numberText into a label or a
 * wide box. The adding and subtracting rows also carry state between entries: a running total in a
 * hidden box (qh, Text10) and the written-out expression in a member, both started over when the
 * row's price changes.
 */
#include "pricing/djq.h"

#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "core/ui/msgbox.h"
#include "pricing/formula.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <optional>

namespace pricing {

namespace {
const QString kNoFullPrice = QStringLiteral("原价不能为空。否则无法计算!");
const QString kNoActivityPrice = QStringLiteral("活动价不能为空。否则无法计算!");
const QString kZeroFullPrice = QStringLiteral("原价不能为0。否则无法计算!");
const QString kZeroDiscount = QStringLiteral("折扣不能为0。否则无法计算!");
const QString kZeroTraffic = QStringLiteral("流量不能为0。否则无法计算!");
// Discounts are counted in tenths of the full price, so 8 stands for 80 percent; hence the factor
// ten in the discount rows.
const core::Exact kTen = core::Exact::fromInt(10);
const core::Exact kHundred = core::Exact::fromInt(100);

bool blank(const QLineEdit* e) { return e->text().trimmed().isEmpty(); }
// Lets a rate be typed as 2.5 or 2.5%; the sign is removed from a copy, so the box keeps what was
// typed.
QString withoutPercent(const QLineEdit* e) { return QString(e->text()).remove(QLatin1Char('%')); }

// A discount row: base box filled (else its message), trigger filled (else
// nothing); both read as numbers, else the label goes back to its first caption.
std::optional<std::pair<core::Exact, core::Exact>> rowInput(QLineEdit* base, QLineEdit* trigger, QLabel* result, const QString& firstCaption,
                                                  const QString& noBase) {
    // The base is checked first, so its message comes even when the trigger has just been cleared.
    if (blank(base)) {
        msg::info(noBase);
        return std::nullopt;
    }
    // The label is not touched here, so it keeps its last answer.
    if (blank(trigger)) return std::nullopt;
    const auto b = readNumber(base->text()), t = readNumber(trigger->text());
    if (!b || !t) {
        result->setText(firstCaption);
        return std::nullopt;
    }
    // The order is base, then trigger. Callers divide by one or the other, so each must check the
    // right one for zero.
    return std::make_pair(*b, *t);
}
} // namespace

djq::djq() {
    setWindowTitle(QStringLiteral("定价器"));
    Frame1 = ui::make<QGroupBox>(this, "Frame1", QStringLiteral("主要用于折扣定价: 活动价=折扣价"));
    auto box = [this](const char* name) {
        auto* e = ui::lineEdit(Frame1, QString::fromLatin1(name));
        e->setFixedWidth(90);
        return e;
    };
    // For results, some of which hold a whole expression.
    auto wide = [this](const char* name) {
        auto* e = ui::lineEdit(Frame1, QString::fromLatin1(name));
        e->setMinimumWidth(240);
        return e;
    };
    auto cap = [this](const QString& text) { return ui::label(Frame1, QString(), text); };
    Text25 = box("Text25"); Text26 = box("Text26"); Text27 = box("Text27");
    Text28 = box("Text28"); Text29 = box("Text29"); Text30 = box("Text30");
    Label32 = ui::label(Frame1, "Label32", QStringLiteral("元 /折"));
    Label34 = ui::label(Frame1, "Label34", QStringLiteral("% /活动价 元 "));
    Label38 = ui::label(Frame1, "Label38", QStringLiteral("元/折"));
    Label40 = ui::label(Frame1, "Label40", QStringLiteral("% /活动价 元 "));
    // The captions grow when a result is put in; the minimum width reserves room for that.
    for (QLabel* l : {Label32, Label34, Label38, Label40}) l->setMinimumWidth(170);
    Text1 = box("Text1"); Text2 = box("Text2"); Text3 = wide("Text3");
    Text4 = box("Text4"); Text5 = box("Text5"); Text6 = wide("Text6");
    Text7 = box("Text7"); Text8 = box("Text8"); Text9 = wide("Text9");
    Text12 = box("Text12"); Text11 = box("Text11"); Text13 = wide("Text13");
    Text14 = box("Text14"); Text15 = box("Text15"); Text16 = wide("Text16");
    Text17 = box("Text17"); Text18 = box("Text18"); Text19 = wide("Text19");
    // the running totals live in boxes nobody sees
    qh = ui::lineEdit(this, "qh");
    Text10 = ui::lineEdit(this, "Text10");
    qh->hide();
    Text10->hide();

    auto* g = new QGridLayout(Frame1);
    // A nullptr leaves its column empty but still counts it, which lines up the result boxes of
    // rows 2 to 7 in column 7.
    auto row = [g](int r, std::initializer_list<QWidget*> ws) {
        int c = 0;
        for (QWidget* w : ws) {
            if (w) g->addWidget(w, r, c);
            ++c;
        }
    };
    row(0, {cap(QStringLiteral("原价:")), Text25, cap(QStringLiteral("活动价：")), Text26, Label32, cap(QStringLiteral("折扣：")), Text27, Label34});
    row(1, {cap(QStringLiteral("活动价")), Text28, cap(QStringLiteral("定原价")), Text29, Label38, cap(QStringLiteral("折扣")), Text30, Label40});
    row(2, {cap(QStringLiteral("原价")), Text1, cap(QStringLiteral("活动价")), Text2, cap(QStringLiteral("元")), cap(QStringLiteral("差价：")), nullptr, Text3});
    row(3, {cap(QStringLiteral("原价")), Text4, cap(QStringLiteral("加价")), Text5, cap(QStringLiteral("元")), cap(QStringLiteral("求和：")), nullptr, Text6});
    row(4, {cap(QStringLiteral("原价")), Text7, cap(QStringLiteral("减价")), Text8, cap(QStringLiteral("元")), cap(QStringLiteral("求差：")), nullptr, Text9});
    row(5, {cap(QStringLiteral("件数")), Text12, cap(QStringLiteral("转化率")), Text11, cap(QStringLiteral("%")), cap(QStringLiteral("=>流量")), nullptr, Text13});
    row(6, {cap(QStringLiteral("流量")), Text14, cap(QStringLiteral("件数")), Text15, nullptr, cap(QStringLiteral("=》转化率")), nullptr, Text16});
    row(7, {cap(QStringLiteral("流量")), Text17, cap(QStringLiteral("转化率")), Text18, cap(QStringLiteral("%")), cap(QStringLiteral("=>件数")), nullptr, Text19});
    (new QVBoxLayout(this))->addWidget(Frame1);

    // Only the trigger boxes and the two starting prices, Text4 and Text7, are connected. Text5
    // and Text8 wait for Enter because each entry changes a running total, and a half-typed number
    // must not be counted.
    ui::on(Text26, &QLineEdit::textChanged, this, &djq::Text26_Change);
    ui::on(Text27, &QLineEdit::textChanged, this, &djq::Text27_Change);
    ui::on(Text29, &QLineEdit::textChanged, this, &djq::Text29_Change);
    ui::on(Text30, &QLineEdit::textChanged, this, &djq::Text30_Change);
    ui::on(Text2, &QLineEdit::textChanged, this, &djq::Text2_Change);
    ui::on(Text4, &QLineEdit::textChanged, this, &djq::Text4_Change);
    ui::on(Text5, &QLineEdit::returnPressed, this, &djq::Text5_KeyPress);
    ui::on(Text7, &QLineEdit::textChanged, this, &djq::Text7_Change);
    ui::on(Text8, &QLineEdit::returnPressed, this, &djq::Text8_KeyPress);
    ui::on(Text11, &QLineEdit::textChanged, this, &djq::Text11_Change);
    ui::on(Text15, &QLineEdit::textChanged, this, &djq::Text15_Change);
    ui::on(Text18, &QLineEdit::textChanged, this, &djq::Text18_Change);
}

// Discount from full price and activity price: 200 and 150 give 10 * (150 / 200) = 7.5. The full
// price is the divisor, so zero is turned away first.
void djq::Text26_Change() {
    const auto v = rowInput(Text25, Text26, Label32, QStringLiteral("元 /折"), kNoFullPrice);
    if (!v) return;
    if (v->first.isZero()) {
        msg::info(kZeroFullPrice);
        return;
    }
    Label32->setText(QStringLiteral("元/折扣为") + numberText(kTen * (v->second / v->first)));
}

// Activity price from full price and discount: 200 at 7.5 gives 7.5 * 200 / 10 = 150. It divides
// only by ten, so no zero check is needed.
void djq::Text27_Change() {
    const auto v = rowInput(Text25, Text27, Label34, QStringLiteral("% /活动价 元 "), kNoFullPrice);
    if (!v) return;
    Label34->setText(QStringLiteral("折/活动价为：") + numberText((v->second * v->first) / kTen));
}

// Here the base is the activity price and the trigger the full price, so the zero check falls on
// the second value. 150 and 200 give 10 * 150 / 200 = 7.5.
void djq::Text29_Change() {
    const auto v = rowInput(Text28, Text29, Label38, QStringLiteral("元/折"), kNoActivityPrice);
    if (!v) return;
    if (v->second.isZero()) {
        msg::info(kZeroFullPrice);
        return;
    }
    Label38->setText(QStringLiteral("元/折扣为") + numberText((kTen * v->first) / v->second));
}

// Full price from activity price and discount: 150 at 7.5 gives 10 * 150 / 7.5 = 200.
void djq::Text30_Change() {
    const auto v = rowInput(Text28, Text30, Label40, QStringLiteral("% /活动价 元 "), kNoActivityPrice);
    if (!v) return;
    if (v->second.isZero()) {
        msg::info(kZeroDiscount);
        return;
    }
    Label40->setText(QStringLiteral("折/原价为：") + numberText((kTen * v->first) / v->second));
}

// Writes the whole subtraction with the operands as typed, such as 200-150=50. Unlike the discount
// rows, an operand that does not read as a number clears the result.
void djq::Text2_Change() {
    if (blank(Text1)) {
        msg::info(kNoFullPrice);
        return;
    }
    if (blank(Text2)) return;
    const auto full = readNumber(Text1->text()), activity = readNumber(Text2->text());
    if (!full || !activity) {
        Text3->clear();
        return;
    }
    Text3->setText(Text1->text().trimmed() + QLatin1Char('-') + Text2->text().trimmed() + QLatin1Char('=') + numberText(*full - *activity));
}

// A new full price starts the running sum over.
void djq::Text4_Change() {
    Text6->clear();
    const auto full = readNumber(Text4->text());
    // An unreadable price empties the total, so no sum from an earlier price lives on.
    qh->setText(full ? numberText(*full) : QString());
    sumExpression_ = Text4->text().trimmed();
}

// Adds one amount per Enter and puts it in front of the expression. From 100, entering 20 and then
// 5 shows 120=20+100 and then 125=5+20+100.
void djq::Text5_KeyPress() {
    if (blank(Text4)) {
        msg::info(kNoFullPrice);
        return;
    }
    if (blank(Text5)) return;
    const auto total = readNumber(qh->text()), amount = readNumber(Text5->text());
    // Nothing has changed yet at this point, so a mistyped amount stays in its box to be
    // corrected.
    if (!total || !amount) return;
    // The total is updated first because Text6 is built from it; Text5 is emptied last because the
    // expression still needs its text.
    qh->setText(numberText(*total + *amount));
    sumExpression_ = Text5->text().trimmed() + QLatin1Char('+') + sumExpression_;
    Text6->setText(qh->text() + QLatin1Char('=') + sumExpression_);
    Text5->clear();
}

// The counterpart of Text4_Change for the subtracting row, with Text10 as the total.
void djq::Text7_Change() {
    Text9->clear();
    const auto full = readNumber(Text7->text());
    Text10->setText(full ? numberText(*full) : QString());
    differenceExpression_ = Text7->text().trimmed();
}

// Works like Text5_KeyPress, but appends the amount, since a subtraction must read from the left:
// from 100, entering 20 and then 5 shows 80=100-20 and then 75=100-20-5.
void djq::Text8_KeyPress() {
    if (blank(Text7)) {
        msg::info(kNoFullPrice);
        return;
    }
    if (blank(Text8)) return;
    const auto total = readNumber(Text10->text()), amount = readNumber(Text8->text());
    if (!total || !amount) return;
    Text10->setText(numberText(*total - *amount));
    differenceExpression_ = differenceExpression_ + QLatin1Char('-') + Text8->text().trimmed();
    Text9->setText(Text10->text() + QLatin1Char('=') + differenceExpression_);
    Text8->clear();
}

// Traffic from pieces and rate; a rate that reads as 0 (or not yet as a number) computes nothing.
void djq::Text11_Change() {
    const auto rate = readNumber(withoutPercent(Text11));
    // Returns before Text13 is touched, so the last result stays while a rate such as 0.5 is being
    // typed.
    if (!rate || rate->isZero()) return;
    const auto pieces = readNumber(Text12->text());
    if (!pieces) {
        Text13->clear();
        return;
    }
    // The rate is a percentage: 50 pieces at 2 percent need 50 / (2 / 100) = 2500.
    Text13->setText(numberText(*pieces / (*rate / kHundred)));
}

// Rate from traffic and pieces: 50 pieces out of 2000 give 50 / 2000 * 100 = 2.5, shown with a
// percent sign. Unreadable input clears the result, while zero traffic, the divisor, brings a
// message and leaves the old result.
void djq::Text15_Change() {
    const auto traffic = readNumber(Text14->text()), pieces = readNumber(Text15->text());
    if (!traffic || !pieces) {
        Text16->clear();
        return;
    }
    if (traffic->isZero()) {
        msg::info(kZeroTraffic);
        return;
    }
    Text16->setText(numberText((*pieces / *traffic) * kHundred) + QLatin1Char('%'));
}

// Pieces from traffic and rate: 2000 at 2.5 percent give 2000 * 2.5 / 100 = 50. Zero is allowed in
// either box because the only divisor is the constant 100.
void djq::Text18_Change() {
    const auto traffic = readNumber(Text17->text()), rate = readNumber(withoutPercent(Text18));
    if (!traffic || !rate) {
        Text19->clear();
        return;
    }
    Text19->setText(numberText((*traffic * *rate) / kHundred));
}

UI_REGISTER_MODAL_FORM(djq);

} // namespace pricing

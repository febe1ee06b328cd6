/*
 * Keeps a running total that one typed amount at a time raises or lowers, and writes each step to
 * a tape. Enter in the amount box runs mycal, which checks the text, works out the new sum and
 * only then changes total_, the labels, the counter and the tape together. The hidden label j
 * carries the total as text, and the visible result is formatted from that text. Form_Load and the
 * clear button both put total and counter back to 0.
 */
#include "sync_tools/jsq.h"

#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "core/ui/msgbox.h"
#include "sync_tools/calc_engine.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextCursor>
#include <QVBoxLayout>
#include <cmath>

namespace sync_tools {

namespace {
const QString kResult = QStringLiteral("结果：");
const QString kTape = QStringLiteral("计算过程：");

// An amount typed in the usual decimal notation; nullopt for anything else.
std::optional<double> amountOf(const QString& text) {
    bool ok = false;
    // Spaces around the number are dropped, so " 12.5 " gives 12.5, while "1,5" gives nullopt.
    const double v = text.trimmed().toDouble(&ok);   // C locale: "." whatever the language
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}
} // namespace

jsq::jsq() {
    setWindowTitle(QStringLiteral("计算器"));
    jg = ui::label(this, "jg", kResult + QLatin1Char('0'));
    QFont f = jg->font();
    f.setPointSize(36);
    jg->setFont(f);
    j = ui::label(this, "j", QStringLiteral("0"));
    j->hide();
    Label1 = ui::label(this, "Label1");
    Label1->hide();
    su = ui::lineEdit(this, "su", QStringLiteral("0"));
    jia = ui::editableCombo(this, "jia", {QStringLiteral("+"), QStringLiteral("-")});
    jia->setMinimumWidth(60);
    Command1 = ui::button(this, "Command1", QStringLiteral("清零"));
    Label2 = ui::label(this, "Label2", QStringLiteral("已加："));
    xs = ui::label(this, "xs");
    xs->setMinimumSize(160, 20);
    Label3 = ui::label(this, "Label3", QStringLiteral("已经次数："));
    js = ui::label(this, "js", QStringLiteral("0"));
    js->setMinimumSize(60, 20);
    xs2 = ui::make<QPlainTextEdit>(this, "xs2");
    xs2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    auto* entry = new QHBoxLayout;
    entry->addWidget(jia);
    entry->addWidget(su, 1);
    entry->addWidget(Command1);
    auto* last = new QHBoxLayout;
    last->addWidget(Label2);
    last->addWidget(xs, 1);
    last->addWidget(Label3);
    last->addWidget(js);
    auto* main = new QVBoxLayout(this);
    main->addWidget(jg);
    main->addLayout(entry);
    main->addLayout(last);
    main->addWidget(xs2, 1);
    setTabOrder(su, jia);
    setTabOrder(jia, Command1);
    setTabOrder(Command1, xs2);
    resize(620, 420);

    ui::on(su, &QLineEdit::returnPressed, this, &jsq::mycal);
    ui::on(Command1, &QPushButton::clicked, this, &jsq::Command1_Click);
}

void jsq::Form_Load() {
    total_ = 0;
    j->setText(QStringLiteral("0"));
    jg->setText(kResult + QLatin1Char('0'));
    const QString first = jia->currentText() + signedForm(textValue(su->text()));
    xs->setText(first);
    xs2->setPlainText(kTape + first);
    js->setText(QStringLiteral("0"));
    su->setFocus();
}

void jsq::mycal() {
    if (su->text().isEmpty()) su->setText(QStringLiteral("0"));
    const auto amount = amountOf(su->text());
    if (!amount) {
        msg::warn(QStringLiteral("请输入数字！"));
        return;
    }
    const QString op = jia->currentText();
    // The sum is worked out in next, and total_ changes only after the finite test below. A total
    // of 5 with "-" and 7 gives -2; a sum that overflows leaves the total, the counter and the
    // tape as they were.
    double next = total_;
    if (op == QLatin1String("+")) next = total_ + *amount;
    else if (op == QLatin1String("-")) next = total_ - *amount;
    if (!std::isfinite(next)) {
        msg::info(calc::kTooLarge);
        return;
    }
    if (op == QLatin1String("+")) msg::info(plainForm(*amount));
    total_ = next;
    j->setText(plainForm(total_));
    jg->setText(kResult + signedForm(textValue(j->text())));
    js->setText(plainForm(textValue(js->text()) + 1));
    xs->setText(op + su->text());
    xs2->setPlainText(xs2->toPlainText() + op + su->text());
    su->clear();
    // setPlainText puts the cursor back at the start, so it has to move to the end for the newest
    // step to be in view.
    xs2->moveCursor(QTextCursor::End);
    xs2->ensureCursorVisible();
}

void jsq::Command1_Click() {
    j->setText(QStringLiteral("0"));
    jg->setText(kResult + QLatin1Char('0'));
    js->setText(QStringLiteral("0"));
    xs2->setPlainText(kTape);
    xs->setText(QStringLiteral("+0"));
    total_ = 0;
}

UI_REGISTER_MODAL_FORM(jsq);

} // namespace sync_tools

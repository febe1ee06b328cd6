/*
 * Turns stored sums, amounts and dates into the text and pickers the plan windows show, lays out
 * their shared frames, and runs the two jobs they have in common: adding a line and printing a
 * recordset. addAmountLine() takes the window's own insert, total and refresh steps as functions
 * and fixes the order in which they run. showBudgetLine() goes the other way and copies a data
 * control's current row into the boxes, falling back to clearBudgetLine() at the end of the rows.
 * Queries here run on the session's MainConn, and the clock behind now() is the one piece of state
 * this code keeps.
 */
#include "plans/plans_common.h"

#include "core/report/report.h"
#include "core/session.h"
#include "core/ui/msgbox.h"
#include "core/ui/pagedlist.h"
#include "platform/ado/ado.h"
#include "platform/ado/datagrid.h"

#include "core/ui/controls.h"
#include "core/ui/datetree.h"

#include <QDate>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace plans {

namespace {
// The function-local static is built on the first call, so setClock() may run during another
// file's static initialisation. It starts as an empty function, which now() tests before calling
// it.
std::function<QDateTime()>& clock() {
    static std::function<QDateTime()> c;
    return c;
}
} // namespace

void setClock(std::function<QDateTime()> n) { clock() = std::move(n); }
QDateTime now() { return clock() ? clock()() : QDateTime::currentDateTime(); }

QString sumText(const QVariant& sum) {
    // NULL is caught before the conversion so that a sum over no rows stays blank, where
    // amountText() would give "0".
    if (!sum.isValid() || sum.isNull()) return QString();
    const std::optional<core::Amount> a = core::Amount::fromDb(sum);
    // A value that does not convert to an amount is shown as its raw text, not dropped.
    return a ? a->toPlain() : sum.toString();
}

QString taskTotal(int taskId, const QString& atype) {
    // ppid holds the task's id and pid the line's own; taskCount() uses the same filter, so count
    // and total on a print describe the same lines.
    return sumText(core::session().MainConn.Scalar(
        QStringLiteral("select sum(okmoney) from softworker where delf=0 and atype=? and ppid=?"), {atype, taskId}));
}

int taskCount(int taskId, const QString& atype) {
    return core::session()
        .MainConn.Scalar(QStringLiteral("select count(pid) from softworker where delf=0 and atype=? and ppid=?"), {atype, taskId})
        .toInt();
}

QString totalCaption(const QString& sum) { return QStringLiteral("数据显示:费用总计为") + sum + QStringLiteral("元"); }

std::optional<core::Amount> typedAmount(const QString& text, const QString& box) {
    std::optional<core::Amount> a = core::Amount::parse(text.trimmed());
    if (!a) msg::info(box + QStringLiteral("必须是数字！"));
    return a;
}

// For example ("A", 3, "1500", "3月5日") gives "A    事项：3件   经费：1500元  打印时间：3月5日"; total is inserted
// as it comes, so an empty sum leaves nothing before 元.
QString printTitle(const QString& name, int count, const QString& total, const QString& when) {
    return name + QStringLiteral("   ") + QStringLiteral(" 事项：") + QString::number(count) + QStringLiteral("件  ") +
           QStringLiteral(" 经费：") + total + QStringLiteral("元  ") + QStringLiteral("打印时间：") + when;
}

void printRows(ado::Recordset& rs, const QString& title, const QStringList& headings, const QStringList& fields) {
    // The report is one shared instance that keeps what an earlier print set, so all seven
    // headings and fields are written each time.
    auto& r = report::DataReport1::instance();
    r.Sections(QStringLiteral("Section4")).Controls(QStringLiteral("label1")).Caption = title;
    for (int i = 0; i < 7; ++i) {
        // Heading numbers run one ahead of field numbers, as label1 is the title: i = 0 sets
        // label2 and Text1, i = 6 sets label8 and Text7. value(i) gives an empty string when a
        // list is shorter than seven.
        r.Sections(QStringLiteral("Section2")).Controls(QStringLiteral("label%1").arg(i + 2)).Caption = headings.value(i);
        r.Sections(QStringLiteral("Section1")).Controls(QStringLiteral("Text%1").arg(i + 1)).DataField = fields.value(i);
    }
    r.Sections(QStringLiteral("Section4")).Height = 10;
    r.Sections(QStringLiteral("Section1")).Height = 10;
    // The report gets the address of the caller's recordset, so rs must outlive the report's use
    // of it.
    r.DataSource = &rs;
    r.Show(true);
}

QDate dateOf(const QVariant& stored) { return ui::DateTreeBuilder::dateOf(stored); }

void showDate(QDateEdit* box, const QVariant& stored) {
    const QDate d = dateOf(stored);
    // QDateEdit ignores an invalid date, so without the fallback the picker would keep the
    // previous row's date.
    box->setDate(d.isValid() ? d : QDate::currentDate());
}

QString storedDate(const QDateEdit* box) { return box->date().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00"); }

QString amountText(const QVariant& stored) {
    const std::optional<core::Amount> m = core::Amount::fromDb(stored);
    return m ? m->toPlain() : QStringLiteral("0");
}

QGridLayout* budgetBoxes(QGroupBox* f, QLineEdit*& item, QLineEdit*& amount, QLineEdit*& executor, QDateEdit*& start, QDateEdit*& end) {
    item = ui::lineEdit(f, "Text3");
    amount = ui::lineEdit(f, "Text2", QStringLiteral("0"));
    executor = ui::lineEdit(f, "Text1");
    start = ui::dateEdit(f, "st1");
    end = ui::dateEdit(f, "st2");
    auto* g = new QGridLayout(f);
    g->addWidget(ui::label(f, "Label1", QStringLiteral("任务名：")), 0, 0);
    g->addWidget(item, 0, 1, 1, 3);
    g->addWidget(ui::label(f, "Label2", QStringLiteral("所需的经理额度：")), 1, 0);
    g->addWidget(amount, 1, 1);
    g->addWidget(ui::label(f, "Label3", QStringLiteral("执行人：")), 1, 2);
    g->addWidget(executor, 1, 3);
    g->addWidget(ui::label(f, "Label4", QStringLiteral("执行的开始时间：")), 2, 0);
    g->addWidget(start, 2, 1);
    g->addWidget(ui::label(f, "Label5", QStringLiteral("执行的结束时间：")), 2, 2);
    g->addWidget(end, 2, 3);
    return g;
}

void clearBudgetLine(const BudgetLine& b) {
    b.executor->setText(core::session().CurrentUserId);
    b.item->clear();
    b.start->setDate(QDate::currentDate());
    b.end->setDate(QDate::currentDate());
    b.amount->setText(QStringLiteral("0"));
}

bool showBudgetLine(const BudgetLine& b, ado::DataControl* dc, const QString& executorColumn, const QString& amountColumn) {
    // Tested before any column is read, since there is no current row to read from. The false
    // result lets the caller reset what it shows beyond these boxes.
    if (dc->eof()) {
        clearBudgetLine(b);
        return false;
    }
    b.executor->setText(dc->currentText(executorColumn));
    b.item->setText(dc->currentText(QStringLiteral("pname")));
    showDate(b.start, dc->current(QStringLiteral("starttime")));
    showDate(b.end, dc->current(QStringLiteral("overtime")));
    b.amount->setText(amountText(dc->current(amountColumn)));
    return true;
}

void buttonRow(QGridLayout* grid, int row, std::initializer_list<QPushButton*> buttons) {
    auto* b = new QHBoxLayout;
    for (QPushButton* p : buttons) b->addWidget(p);
    b->addStretch(1);
    grid->addLayout(b, row, 0, 1, 4);
}

void gridOverFrame(QWidget* page, QWidget* grid, QGroupBox* frame, std::initializer_list<QPushButton*> side) {
    auto* v = new QVBoxLayout(page);
    v->addWidget(grid, 1);
    auto* row = new QHBoxLayout;
    row->addWidget(frame, 1);
    auto* column = new QVBoxLayout;
    for (QPushButton* b : side) column->addWidget(b);
    column->addStretch(1);
    row->addLayout(column);
    v->addLayout(row);
}

// The total is asked for after the insert so that it includes the new line. The boxes are emptied
// after the refresh because the windows fill the same boxes from MoveComplete, and a moved row
// would otherwise leave its values there.
void addAmountLine(const LineBoxes& b, const QString& amountBox, const std::function<void(const core::Amount&)>& insert,
             const std::function<QString()>& total, const std::function<void()>& refresh) {
    const std::optional<core::Amount> amount = typedAmount(b.amount->text(), amountBox);
    if (!amount) return;
    insert(*amount);
    b.frame->setTitle(totalCaption(total()));
    refresh();
    b.item->clear();
    b.amount->setText(QStringLiteral("0"));
    msg::info(QStringLiteral("操作成功!!!"));
    // Item and amount are emptied on both sides of the message; the executor and the remark keep
    // what was typed until it is closed.
    b.executor->setText(core::session().CurrentUserId);
    b.item->clear();
    if (b.remark) b.remark->clear();
    b.amount->setText(QStringLiteral("0"));
}

} // namespace plans

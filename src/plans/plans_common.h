// What the plan and pay windows share: the kinds of the general item table and
// of the general record table, per-task totals, the amount check, the grids,
// the print title and the shared print.
#pragma once
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <initializer_list>
#include <optional>

#include "core/amount.h"
#include "core/ui/boundgrid.h"

class QDateEdit;
class QGridLayout;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QWidget;

namespace ado {
class Connection;
class DataControl;
class DataGrid;
class Recordset;
}

namespace plans {

// softworker kinds (atype) of the staff and plan windows.
inline const QString kBudget = QStringLiteral("经费");
inline const QString kAchievement = QStringLiteral("业绩");
inline const QString kProfit = QStringLiteral("利润");
inline const QString kWorkEntry = QStringLiteral("发布任务");
inline const QString kLifeEntry = QStringLiteral("计划任务");
inline const QString kPlanTexts = QStringLiteral("计划总结");   // one row per task: plan and summary texts
inline const QString kCashDiary = QStringLiteral("现金日记");
// Performance kinds.
inline const QString kTask = QStringLiteral("公司任务发布");
inline const QString kExpense = QStringLiteral("实际经费");
inline const QString kPay = QStringLiteral("员工工资发放");
// Task types and the open state.
inline const QString kWorkTask = QStringLiteral("工作任务");
inline const QString kLifeTask = QStringLiteral("生活任务");
inline const QString kOpen = QStringLiteral("否");
// Posting states of an actual expense.
inline const QString kPending = QStringLiteral("审批中");
inline const QString kZero = QStringLiteral("金额为0无需入账");
inline const QString kPosted = QStringLiteral("已入账");

// The clock of the print titles; tests fix it (an empty function: the computer's).
void setClock(std::function<QDateTime()> now);
QDateTime now();

// A SQL sum as the windows show it: nothing for NULL (no rows), else the exact
// plain number ("1500", "150.5").
QString sumText(const QVariant& sum);
// Sum of okmoney and count of a task's live lines of one kind (MainConn).
QString taskTotal(int taskId, const QString& atype);
int taskCount(int taskId, const QString& atype);
// "数据显示:费用总计为" + sum + "元".
QString totalCaption(const QString& sum);

// A typed amount: nullopt after saying which box holds no number (empty included).
std::optional<core::Amount> typedAmount(const QString& text, const QString& box);

// Print title: name, count and total, then the time as the print shows it.
QString printTitle(const QString& name, int count, const QString& total, const QString& when);

// The budget lines' print: headings and fields.
inline const QStringList kBudgetPrintHeadings{QStringLiteral("序号"), QStringLiteral("任务名称"), QStringLiteral("开始时间"), QStringLiteral("结束时间"),
                                              QStringLiteral("经费"), QStringLiteral("执行人"), QStringLiteral("备注")};
inline const QStringList kBudgetPrintFields{QStringLiteral("pid"),     QStringLiteral("pname"),     QStringLiteral("starttime"), QStringLiteral("overtime"),
                                            QStringLiteral("okmoney"), QStringLiteral("moneyuser"), QStringLiteral("pbank")};

// The shared report layout with seven headings and fields over the recordset.
void printRows(ado::Recordset& rs, const QString& title, const QStringList& headings, const QStringList& fields);

// Grids on a data control: connection, statement, headings and widths (twips)
// of the first columns; columns past them hidden.
using Column = ui::GridColumn;
using ui::bindGrid;
using ui::refreshGrid;

// A stored date or date-time as a date (invalid when it holds none).
QDate dateOf(const QVariant& stored);
// A picker shows a stored date, today when it holds none.
void showDate(QDateEdit* box, const QVariant& stored);
// A picker's date as stored: "yyyy-MM-dd 00:00:00".
QString storedDate(const QDateEdit* box);
// A stored amount as its box shows it ("0" for none).
QString amountText(const QVariant& stored);
// The budget-line boxes of the plan windows, made in the frame (Text3 the item,
// Text2 the amount "0", Text1 the executor, st1 and st2 the dates) and labelled in
// the first three rows of its grid.
QGridLayout* budgetBoxes(QGroupBox* frame, QLineEdit*& item, QLineEdit*& amount, QLineEdit*& executor, QDateEdit*& start, QDateEdit*& end);
// The boxes of a budget or expense line in a plan window.
struct BudgetLine {
    QLineEdit *item, *amount, *executor;
    QDateEdit *start, *end;
};
// A new line: no name, the signed-in user executes, from today to today, amount "0".
void clearBudgetLine(const BudgetLine& b);
// The control's current row in the boxes (name, dates, and the executor and amount
// from the named columns); at the end of the rows the boxes are cleared and the
// result is false.
bool showBudgetLine(const BudgetLine& b, ado::DataControl* dc, const QString& executorColumn, const QString& amountColumn);
// A row of buttons across the four columns of a frame's grid, ended by a stretch.
void buttonRow(QGridLayout* grid, int row, std::initializer_list<QPushButton*> buttons);
// A page: the grid above its frame, the frame's side buttons in a column beside it.
void gridOverFrame(QWidget* page, QWidget* grid, QGroupBox* frame, std::initializer_list<QPushButton*> side);

// The boxes of a line a plan window adds: emptied after the add (the remark only
// where the window has one).
struct LineBoxes {
    QGroupBox* frame;
    QLineEdit *item, *amount, *executor;
    QLineEdit* remark = nullptr;
};
// The add steps of a line: the typed amount parsed (a refusal names `amountBox`
// and stores nothing), the line stored by `insert`, the frame's caption showing
// the new total, the grid read anew, and the boxes emptied around the message.
void addAmountLine(const LineBoxes& boxes, const QString& amountBox, const std::function<void(const core::Amount&)>& insert,
             const std::function<QString()>& total, const std::function<void()>& refresh);

} // namespace plans

// What the two money-diary summaries share: the frames "汇总操作" (type box,
// "开始汇总", dates), "报表" (the rows with "收入", "支出", "计划") and "统计结果"
// (the four total labels), and the group summary of "开始汇总".
#pragma once
#include "accounts/accounts_common.h"
#include "core/ui/form.h"

#include <QStringList>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QGridLayout;
class QLabel;
class QPushButton;

namespace accounts {

class DiarySummary : public ui::FormBase {
    Q_OBJECT
public:
    QGroupBox *Frame1, *Frame2, *Frame3;
    QComboBox* mtype;
    QPushButton* Command3;
    QDateEdit *d1, *d2;
    QPushButton *Command1, *Command2, *Command4;
    QLabel *Label1, *Label5, *Label2, *Label3, *Label4;

    // The group summary of the window (all lines of the group's money diaries).
    virtual void hz(const QStringList& kinds) = 0;
    void Command3_Click();

protected:
    DiarySummary();
    // Puts the rows (list or grid) into "报表" with `footer` beside the buttons.
    void placeRows(QWidget* rows, QWidget* footer);
    QGridLayout* totals() const { return totals_; }
    void showTotals(const DiaryTotals& t);

private:
    QGridLayout* totals_;
};

} // namespace accounts

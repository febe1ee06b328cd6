// The money-diary summary "银行收入支出统计": the user's bank records with their
// totals, views of them, and the lines of one diary group with the group's totals.
#pragma once
#include "core/ui/form.h"

#include <QStringList>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QPushButton;

namespace ado {
class DataControl;
class DataGrid;
}

namespace accounts {

class mymoneybank : public ui::FormBase {
    Q_OBJECT
public:
    mymoneybank();
    QGroupBox *Frame1, *Frame2, *Frame3;
    QComboBox* mtype;
    QPushButton* Command3;
    QDateEdit *d1, *d2;
    ado::DataControl* Adodc1;
    QLabel* Adodc1Caption;   // the data control's caption: the row count
    ado::DataGrid* DataGrid1;
    QPushButton *Command1, *Command2, *Command4;
    QLabel *Label1, *Label5, *Label2, *Label3, *Label4;

    // The lines of a diary group's money diaries: all, income, the user's own
    // expenses, plan lines; each writes the group's (plan) totals.
    void hz(const QStringList& kinds);
    void hz1(const QStringList& kinds);
    void hz2(const QStringList& kinds);
    void hz3(const QStringList& kinds);

    void Command1_Click();
    void Command2_Click();
    void Command4_Click();
    void Command3_Click();

protected:
    void Form_Load() override;

private:
    void select(const QString& selection);
    void groupLines(const QStringList& kinds, const QString& lineCondition, bool plan);
    void bankView(const QString& condition);
    void rowCount();
};

} // namespace accounts

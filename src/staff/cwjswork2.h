// "工作上报" sheet: one report picked in the review list, its six sections, its
// expense lines with the form that adds one (into the reviewer's cash diary and,
// for a monthly report, one expense day row per day of the period).
#pragma once
#include "core/ui/form.h"
#include "staff/report_sections.h"

class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QToolBar;
namespace ado {
class DataControl;
class DataGrid;
}

namespace staff {

class cwjswork2 : public ui::FormBase {
    Q_OBJECT
public:
    cwjswork2();
    QToolBar* Toolbar1;
    ReportSections sections;
    ado::DataControl* Adodc1;
    ado::DataGrid* DataGrid1;
    QGroupBox* Frame1;
    QLineEdit *Text7, *Text8;
    QDateEdit *st1, *st2;
    QPushButton* Command1;

    void Command1_Click();
    // 2 approves, 4 saves, 6 submits; the others do nothing.
    void Toolbar1_ButtonClick(int index);
    QString reportKey() const;

protected:
    void Form_Load() override;

private:
    void updateReport(const QString& assignment, const QString& done);
    void refreshExpenses();
};

} // namespace staff

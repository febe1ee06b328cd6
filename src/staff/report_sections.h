// The six text sections of a work report on six tabs, shared by the report
// windows and the review sheet: which box shows which column, loading and saving.
#pragma once
#include <QString>

class QLabel;
class QPlainTextEdit;
class QTabWidget;
class QWidget;
namespace ado {
class Connection;
}

namespace staff {

struct ReportSections {
    QTabWidget* SSTab1 = nullptr;
    QPlainTextEdit *Text1 = nullptr, *Text2 = nullptr, *Text5 = nullptr, *Text6 = nullptr, *Text3 = nullptr, *Text4 = nullptr;
    QLabel* id_key = nullptr;   // the key of the report shown; "id_key" until one is

    // Makes the tabs (计划书, 已完成, 经费, 业绩, 总结, 帮助申请) and the label on the first.
    void build(QWidget* parent);
    // The tab of the expenses (the review sheet adds its expense area there).
    QWidget* expenseTab() const;
    // Shows the live report with the key (empty boxes when it is gone).
    void load(ado::Connection& conn, const QString& key);
    // Writes the six trimmed texts and the change stamp to the report shown;
    // the number of rows changed.
    int save(ado::Connection& conn);
};

} // namespace staff

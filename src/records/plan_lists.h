// The plan lists window nyrgl: the signed-in user's plans of one of five kinds
// (daily, monthly, yearly, family, rent collection) from the server database,
// counted, and printed through DataReport1 with the count and the sum of money
// of exactly the rows printed.
#pragma once
#include "core/amount.h"
#include "core/ui/form.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QTreeWidget;

namespace record_lists {

// "日计划 事项：12件   经费：3500元  打印时间：3月7日"; sum nullopt when no row.
QString planPrintTitle(const QString& listName, int count, std::optional<core::Amount> sum, const QDate& day);
// "共0 条记录" or "共 12 条记录".
QString planCountText(int count);
void setPlanClock(std::function<QDate()> today);   // tests fix the print date

class nyrgl : public ui::FormBase {
    Q_OBJECT
public:
    nyrgl();
    QPushButton *Command1, *Command2, *Command3, *Command6, *Command5, *Command4;
    QLabel *Label1, *Adodc1;
    QTreeWidget* DataGrid1;

    void loadList(const QString& name);
    void Command4_Click();
    QString lastPrintTitle() const { return lastTitle_; }

protected:
    void Form_Load() override;

private:
    QString lastTitle_;
    int shown_ = 0;
};

} // namespace record_lists

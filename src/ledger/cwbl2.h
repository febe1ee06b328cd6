// The category statistics "消费类目统计": every ledger row booked under one ledger
// category (LedgerRecordId) in the user's account set, page by page.
#pragma once
#include "core/ui/form.h"
#include "platform/ado/ado.h"

class QDateEdit;
class QLabel;
class QPushButton;
class QTreeWidget;
namespace ui { class PagedList; }

namespace ledger {

class cwbl2 : public ui::FormBase {
    Q_OBJECT
public:
    cwbl2();
    QTreeWidget* ListView1;
    QDateEdit *da1, *da2;
    QLabel* Label28;
    QPushButton *Command8, *Command9, *asdad, *Command5, *Command6, *Command7, *Command1;
    QLabel* Label1;

    int queryMode = 0;
    ui::PagedList* pages;   // 36 rows a page; 0 and 0 while the list is empty

    Q_INVOKABLE int addXX();
    void asdad_Click();

protected:
    void Form_Load() override;

private:
    QString categoryName() const;
    ado::Bound rowsCondition(const QString& name) const;
};

} // namespace ledger

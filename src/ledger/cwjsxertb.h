// The settlement list "结算清单表": the entries of one category node, page by
// page, with their totals line; adding, editing and deleting an entry; printing
// and the web report. The drill-down hands the node over in LedgerRecordId and
// its category code in LedgerCreditKind.
#pragma once
#include "core/ui/form.h"
#include "platform/ado/ado.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
namespace ui { class PagedList; }

namespace ledger {

class cwjsxertb : public ui::FormBase {
    Q_OBJECT
public:
    cwjsxertb();
    QGroupBox* Frame1;
    QLabel *Label1, *Label2, *Label3, *Label4, *Label6, *Label7;
    QPushButton* Label8;   // "备注：": a click opens the address in Text3
    QComboBox *Combo1, *do1, *do2;
    QLineEdit *Text1, *Text2, *Text3;
    QDateEdit* DTPicker1;
    QCheckBox* Check1;
    QPushButton *Command1, *Command4, *Command2, *Command6;
    QTreeWidget* ListView1;
    QDateEdit *da1, *da2;
    QLabel* Label28;
    QPushButton *Command8, *Command9, *Command7, *Command10, *Command11, *Command12, *Command13;
    QLabel* Label5;
    QGroupBox* Frame2;
    QComboBox *Combo2, *Combo3;
    QPushButton* Command5;

    int queryMode = 0;
    ui::PagedList* pages;   // 36 rows a page; 0 and 0 while the list is empty

    Q_INVOKABLE int addXX();
    Q_INVOKABLE void Command8_Click();
    Q_INVOKABLE void do1_Click();
    Q_INVOKABLE void sx();

    void Command1_Click();
    void Command4_Click();
    void Command2_Click();
    void Command6_Click();
    void ListView1_Click();
    void Label8_Click();
    void Command9_Click();
    void Command7_Click();
    void Command5_Click();

protected:
    void Form_Load() override;

private:
    int nodeId_ = 0;
    int code_ = 0;
    ado::Bound rangeCondition() const;
    ado::Bound entriesCondition() const;
    // The one id that is both ticked and selected; 0 after its message.
    int chosenEntry();
};

} // namespace ledger

// One stock bill shown and booked into stock: the warehouse confirmation cg_show
// (by the kind table, in or out) and the purchase order view re (adding kinds
// only), two modes of one class; cg_show2 enters a line's not-arrived quantity.
// Both read the bill's TradeID from SelectedRecordId when they load.
#pragma once
#include "core/ui/customer_form.h"
#include "core/ui/pagedlist.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <functional>

namespace stock {

class BillView : public ui::CustomerLinesForm {
    Q_OBJECT
public:
    enum class Mode { Warehouse, PurchaseView };
    explicit BillView(Mode mode);

    QLineEdit *Text5, *Text1, *Text2, *Text8, *Text4;
    QDateEdit* buydate;
    QComboBox* ly;
    QTreeWidget* ListView1;
    QLabel *Label17, *Label4, *Label15, *Label9;
    QPushButton *sypage, *spage, *xpage, *mpage;
    QPushButton* Command2;   // the booking
    QPushButton* Command4;   // 库存记录 of the selected line
    QPlainTextEdit* Text7;   // summary
    QPushButton* Command3;   // web summary

    Q_INVOKABLE int addXX();
    bool hasBill() const { return bill_ != 0; }

protected:
    void Form_Load() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    Mode mode_;
    qint64 bill_ = 0;
    ui::Pager pager_{20, 0};   // 20 lines a page; page 0 until the first fill
    bool keepSummary_ = false;

    bool confirmed() const;
    void page(int which);
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void ListView1_Click();
    void ListView1_DblClick();
};

class cg_show : public BillView {
    Q_OBJECT
public:
    cg_show() : BillView(Mode::Warehouse) {}
};

class re : public BillView {
    Q_OBJECT
public:
    re() : BillView(Mode::PurchaseView) {}
};

// "未到数量": the not-arrived quantity of the line in PickedLineRecId, a whole
// number from 0 to the line's quantity; the opener's list is refilled after.
class cg_show2 : public ui::FormBase {
    Q_OBJECT
public:
    cg_show2();
    QGroupBox* Frame1;
    QLineEdit* Text1;
    QPushButton* Command1;
    // the opener's refill, set by the opener before it shows the editor
    std::function<void()> refill;
    void Command1_Click();
};

} // namespace stock

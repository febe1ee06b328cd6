// The customer-and-lines form of the order entry and the stock bill windows: a
// frame "订单信息" round a tab strip whose first tab "客户信息" holds the customer
// boxes and whose further tabs the window adds (the goods lines first); the key of
// the order or bill sits in a hidden label under the frame.
#pragma once
#include "core/ui/form.h"

#include <QList>
#include <QString>
#include <utility>

class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;

namespace ui {

// A box under its caption on the customer tab; without a box the cell stays empty.
struct CaptionedBox {
    QString caption;
    QWidget* box = nullptr;
};

class CustomerLinesForm : public FormBase {
    Q_OBJECT
public:
    CustomerLinesForm();

    QGroupBox* Frame1;
    QTabWidget* SSTab1;
    QLabel* TradeID4;   // hidden: the order's or bill's key
    // The boxes every such form has, made by layOutCustomer after the window's own.
    QLineEdit *Text13 = nullptr, *Text16 = nullptr, *Text17 = nullptr, *Text6 = nullptr;   // 省, 市, 区, 地址
    QPlainTextEdit* Text3 = nullptr;   // the note

protected:
    // The page of the customer tab: the window makes its own boxes on it first.
    QWidget* customerPage() const { return customer_; }
    // Lays the window's boxes out two a row, then 省/市/区 in one row, 地址 across
    // and the note under `noteCaption`; captions are labels "Label<n>" numbered
    // from firstLabel in that order. The note's row grows; the window adds its own
    // rows from grid->rowCount().
    QGridLayout* layOutCustomer(int firstLabel, const QList<std::pair<CaptionedBox, CaptionedBox>>& rows, const QString& noteCaption);

private:
    QWidget* customer_;
};

} // namespace ui

// The single-order window: one order with its customer, status, goods or
// marketplace lines, picture and log, its after-sales operations (the operate
// command), manual shipping and the buttons that open the order's other
// windows. `showxy` is this window on the order console's order; the
// after-sales twin is the same class with its own setup (OrderWindowSetup).
#pragma once
#include "core/ui/form.h"
#include "orders/order_window/order_rules.h"
#include "platform/ado/datagrid.h"
#include "platform/browser/browser.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <functional>

namespace order_window {

// What differs between the order window and its after-sales twin.
struct OrderWindowSetup {
    QString name;                  // the window's registered name (the refresh opens it again)
    QString caption;               // design caption
    QString sourceTag;             // ends the "订单来源：" caption, e.g. "[原订单信息]"
    QString frameTag;              // design caption of the top frame
    std::function<QString()> key;  // the order to show, read at every load
    bool clearsAfterSalesKey = false;   // loading forgets the twin's hand-over value
    QString goodsOrder;            // order of the order's own lines
    QString marketOrder;           // order of the marketplace lines
    bool pictureByVariant = true;  // own lines: the picture of the line's variant only
    QString pagePath;              // path before soft_fk1.asp / soft_fk2.asp
    std::function<browser::Site()> pageSite;  // host of the order's server pages, and its setting
    std::function<QString()> detailsKey;  // EditTradeId for the after-sales details page
    ExtraOperations extraOperations;
    bool postCode = true;          // the customer block names the post code
    bool batchInOperationLine = true;   // the operation line ends with print batch and position
    bool logHeader = true;         // the log text starts with time, user and a rule
    bool returnWaybillButton = true;    // "==>填写退货物流单号 " while a return is awaited
    bool afterSalesTab = true;     // a third tab " 售后处理" holds Frame3 (else the log tab does)
    bool shippingRefreshesAll = false;  // manual shipping refills the lines and the messenger's list too
    bool childMessage = true;      // an exchange or reshipment tells about its new child order
    bool preOrderCopies = true;    // the child order takes the chosen lines and "旗标"
    bool detailedScanRefusals = true;   // scanned-return refusals name the scan's time and user
    // The related-order button, once the linked order is known (its key).
    std::function<void(const QString& linked)> openRelated;
};

class OrderWindow : public ui::FormBase {
    Q_OBJECT
public:
    explicit OrderWindow(OrderWindowSetup setup);
    const OrderWindowSetup& setup() const { return setup_; }

    // header
    QGroupBox* Frame2;
    QLabel *Label1, *Label3, *fhqk, *ispeihuo, *id_key;
    QLineEdit *Text1, *Text5;
    QTabWidget* SSTab1;
    // operations
    QGroupBox* Frame1;
    QLabel *Label12, *Label10, *Label9, *Label13, *Label14, *Label15;
    QComboBox *Combo1, *Combo2, *Combo4, *cgfs, *cg4, *cg6;
    QLineEdit *gdt, *postid, *cg3, *cg5;
    QPushButton *Command19, *Command13, *Command12;
    QPushButton *tuihudgoutai, *Command20, *Command8, *Command7, *Command5, *Command4, *Command2, *Command3, *Command35;
    QPushButton *Command45, *Command47, *Command6, *Command9, *Command10, *Command11, *Command34, *Command46;
    QPushButton* Command48;   // 淘宝搜索: the purchasing aid on this order
    // goods
    QGroupBox* k1;
    QTreeWidget* ListView1;
    QLabel *propic, *showurl, *hj;
    // customer
    QGroupBox* Frame6;
    QLabel* Label2;
    QPlainTextEdit *kh, *Text2;
    QPushButton *Command43, *Command1;
    // log
    ado::DataControl* Adodc1;
    ado::DataGrid* DataGrid1;
    QPlainTextEdit* Text3;
    QGroupBox* Frame3;
    QPushButton *Command15, *Command21, *Command22, *Command23;
    QLabel *gdflag, *cpdo;

    // Rebuilds the operation list and the order view from the database.
    Q_INVOKABLE void din();
    // Refills the goods list by its mode; the number of own lines listed.
    Q_INVOKABLE int addXX();
    Q_INVOKABLE int addXX2();
    Q_INVOKABLE QVariant donull(const QVariant& v) const { return v.isNull() || !v.isValid() ? QVariant(0) : v; }
    void showshtab();

    void Combo1_Click();
    void Command19_Click();   // 操作
    void Command13_Click();   // 录发
    void Command12_Click();   // 查
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void Command6_Click();
    void Command7_Click();
    void Command8_Click();
    void Command20_Click();
    void Command35_Click();
    void Command43_Click();
    void Command45_Click();
    void Command47_Click();
    void Command48_Click();
    void tuihudgoutai_Click();
    void ListView1_Click(QTreeWidgetItem* row);   // the line clicked, its check box included
    void Adodc1_MoveComplete();

    // How the refresh opens this window again on the order it showed (default:
    // its shared instance by name).
    void setReopen(std::function<void(const QString& key)> reopen) { reopen_ = std::move(reopen); }

protected:
    void Form_Load() override;

private:
    OrderWindowSetup setup_;
    QString returnedLines_;
    std::function<void(const QString&)> reopen_;
    void showPicture(const QString& picIndex);
    void openServerPage(const QString& page);
    void openByName(const QString& name);
};

} // namespace order_window

// The operate command of the order window: one run of its steps on one order,
// as one transaction. A step that refuses leaves nothing written; the child
// order of an exchange or reshipment is stored before its parent names it.
#pragma once
#include "orders/order_window/order_rules.h"
#include "platform/ado/ado.h"

#include <QString>
#include <QStringList>

namespace order_window {

class AfterSalesRun {
public:
    AfterSalesRun(ado::Connection& shop, QString key, QString operation, QString reason, QString note);

    QStringList tickedLines;   // recids of the ticked own lines, in list order
    ExtraOperations extraOperations;
    bool copiesLines = true;       // a child order takes the chosen lines (by reason) and "旗标"
    bool detailedRefusals = true;  // scanned-return refusals quote the scan (else one fixed text)

    struct Result {
        QString refusal;        // not empty: the run stopped, nothing was written
        QString childMessage;   // the child order's message, when one was made
        QString childLink;      // the order's ispeihuo as stored at the end
    };
    Result execute();

private:
    ado::Connection& c_;
    const QString key_, op_, reason_, note_;
    QString kindAtEntry_;
    bool kindNull_ = false;
    QString fragment_;
    QString chosen_;

    QString refuseIfScanned(const QString& head, const QString& warning);
    QString refusal(const QString& detailed) const;
    QString tradeNo2();
    QString issd(bool* isNull = nullptr);
    void appendHistory(const QString& entry);
    void addDailyRow(const QString& orderPart, const QString& notePart);
    QString steps(Result& r);
    QString markProblem();
    void setReceiptStatus();
    QString returnedGoods();
    QString exchange();
    QString returnRequest();
    QString receipt();
    void logRow();
    QString failure();
    void kindMarks();
    void childOrder(Result& r);
};

} // namespace order_window

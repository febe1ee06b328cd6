// Return lookup "退货查询": has the warehouse scanned in the returned parcel of a
// waybill number (`thh`), and which order's return history holds that number?
// An exchange order warns against a refund; a return order allows it.
#pragma once
#include "core/ui/form.h"
#include "platform/ado/ado.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <optional>

namespace orders {
struct ReturnScan {
    QString wldh, scannedAt, scannedBy, note;
};
// The latest scan (largest id) of the number, trimmed and in upper case.
std::optional<ReturnScan> latestScan(ado::Connection& shop, const QString& typed);
// The kind (ptype) of the order whose return history holds the number exactly
// (no wildcards, exact characters); the largest TradeID among them decides.
std::optional<QString> orderKindHolding(ado::Connection& shop, const QString& number);
} // namespace orders

class thcx : public ui::FormBase {
    Q_OBJECT
public:
    thcx();
    QLabel* Label2;
    QLineEdit* Text1;
    QPushButton *Command1, *Command2;
    QGroupBox* Frame1;
    QLabel *Label3, *Label4;
    QPlainTextEdit* Text2;

    void Command1_Click();
    void Command2_Click();

protected:
    void Form_Load() override;

private:
    QString lastNumber_;
};

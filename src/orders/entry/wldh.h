// Return waybill entry "填写退货物流单号": the customer's return parcel (courier,
// waybill number, goods and request) for the order shown in showxy, appended as
// a block to the order's return history and logged in gdtxt, once per order.
#pragma once
#include "core/ui/form.h"
#include "platform/ado/ado.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <vector>

namespace orders {
// True when a waybill number the warehouse has scanned (a non-empty thh.wldh,
// exact characters) stands in the check text.
bool holdsScannedWaybill(ado::Connection& shop, const QString& checkText);
// The pieces of a text that could be a stored waybill number, each once: the
// pieces of every length some non-empty thh.wldh has (thh.wldhlen). A stored
// number the text holds is one of them, so the checks seek the index with
// these instead of comparing every stored number with the text. Blank pieces
// are left out when skipBlank is set. Values to bind for "in (...)", in lists
// of at most 1,000 (a long text with many stored lengths stays within what a
// statement on either store takes).
std::vector<QVariantList> waybillPieces(ado::Connection& shop, const QString& text, bool skipBlank);
} // namespace orders

class wldh : public ui::FormBase {
    Q_OBJECT
public:
    wldh();
    QLabel* Label1;
    QGroupBox* Frame1;
    QLabel *Label2, *Label3;
    QPlainTextEdit* Text1;
    QComboBox* thkd;
    QLineEdit* Text2;
    QPushButton* Command1;

    void Command1_Click();
};

// The header tab the bill form and the bill view share: the same boxes under the
// same captions, editable in the one and shown in the other.
#pragma once

class QGridLayout;
class QPlainTextEdit;
class QWidget;

namespace stock {

struct BillHeaderBoxes {
    QWidget *orderNo, *date, *kind, *supplier, *contact, *tel, *courier, *province, *city, *town, *adr;
    QPlainTextEdit* note;
};

// Lays the boxes out on `tab` with their captions, labels named "Label<n>" from
// firstLabel on; rows 0 to 7 are taken (the note grows), a window adds its own
// rows from 8.
QGridLayout* layOutBillHeader(QWidget* tab, int firstLabel, const BillHeaderBoxes& b);

} // namespace stock

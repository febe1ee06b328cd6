// Return records: parcels customers send back. tuijianjilu enters one,
// tuijianjulushow shows the one named by OrderTradeId and checks that its order
// number belongs to a known order, copying the return waybill when it does.
// Both carry the same frame "退件操作".
#pragma once
#include "core/ui/form.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace sales_desk {

class ReturnRecordForm : public ui::FormBase {
    Q_OBJECT
public:
    QGroupBox* Frame1;
    QComboBox *Combo1, *Combo2;   // courier, kind of return
    QLineEdit *Text1, *Text3, *Text4;   // return waybill, nickname, order number
    QPlainTextEdit *Text2, *Text5;      // sender, note in the parcel
    QPushButton* Command1;

protected:
    ReturnRecordForm(const QString& caption, const QString& command);
    // the order number as stored: trimmed, line feeds removed
    QString orderNumber() const;
};

class tuijianjilu : public ReturnRecordForm {
    Q_OBJECT
public:
    tuijianjilu();
    void Command1_Click();
};

class tuijianjulushow : public ReturnRecordForm {
    Q_OBJECT
public:
    tuijianjulushow();
    void Command1_Click();
    // fills the fields from the record named by OrderTradeId
    void showRecord();

protected:
    void Form_Load() override;
    void showEvent(QShowEvent* e) override;
};

} // namespace sales_desk

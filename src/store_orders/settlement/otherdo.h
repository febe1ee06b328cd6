// The handling marks of one store order (the one whose key the opener put into
// OrderTradeId): after-sales marks set and cleared in pairs, the waybills of a
// re-send and a re-shipment, the report to stock, the two refunds, payment,
// profit review and the closed deal. Each action writes the order and its
// follow-up note together.
#pragma once
#include "core/ui/form.h"
#include "store_orders/settlement/settlement_rules.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace settlement {

class otherdo : public ui::FormBase {
    Q_OBJECT
public:
    otherdo();

    QGroupBox *Frame1, *Frame2;
    QComboBox *kd1, *kd2;
    QLineEdit *Text1, *Text2;
    QPlainTextEdit *Text3, *Text4, *Text5, *pish;
    // Command1 .. Command32 by name
    QPushButton* button(const QString& name) const { return buttons_.value(name); }

    // reloads the order and sets every button from it
    Q_INVOKABLE void mydo();
    QString orderKey() const { return key_; }

    void plainMark(const MarkButton& def);
    void recordWaybill(int row);   // "录": 0 re-send, 1 re-shipment
    void ship(int row);            // "发货"
    void Command23_Click();
    void Command24_Click();
    void Command25_Click();
    void Command28_Click();
    void Command29_Click();
    void Command30_Click();
    void Command32_Click();

protected:
    void Form_Load() override;
    void showEvent(QShowEvent* e) override;

private:
    QPushButton* makeButton(QWidget* parent, const char* name, const char* caption);
    Who who() const;
    bool allowed(Right r);
    // writes `set` (and the note) on the live order in one transaction; false, and
    // says so, when no live order has the key
    bool write(const QString& set, const QVariantList& values, const QString& note);
    void afterWrite();
    void refreshOrderWindow();
    QHash<QString, QPushButton*> buttons_;
    QString key_;
    QString stored_[2];   // bfkd, cfkd as last read
};

} // namespace settlement

// Manual sales orders: a marketplace order number (several joined by "/") becomes
// an order head waiting for the harvest; "查询" tells how many still wait.
#pragma once
#include "core/ui/form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace settlement {

class xsdj : public ui::FormBase {
    Q_OBJECT
public:
    xsdj();

    QGroupBox* Frame1;
    QLineEdit *Text1, *zippy;
    QComboBox* ly;
    QCheckBox *jja, *isshop;
    QPushButton *Command1, *Command2;

    void Text1_LostFocus();
    void Command1_Click();
    void Command2_Click();

protected:
    void Form_Load() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // the order text as stored: trimmed, line feeds removed
    QString orderText() const;
    // the taker of a live order head of the scope whose number is `number`
    // (exactly, or as one of its "/"-joined numbers); nullopt when none
    std::optional<QString> existingTaker(const QString& number);
};

} // namespace settlement

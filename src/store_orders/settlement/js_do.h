// One store order's settlement steps: "未到款" -> "已到款" (with the amounts and the
// share) -> "结算中" -> "已结清", and back one step. The order is the one selected
// in the settlement desk when the window loads; every step refreshes the desk.
#pragma once
#include "core/ui/form.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace settlement {

class js_do : public ui::FormBase {
    Q_OBJECT
public:
    js_do();

    QGroupBox *Frame1, *Frame2;
    QPushButton *Command1, *Command2, *Command3, *Command4, *Command5;
    QLineEdit *Text1, *Text2, *Text3, *Text4;

    // loads the row and sets the buttons and boxes from its state
    Q_INVOKABLE void mydo();
    // one state back, then reload and refresh
    Q_INVOKABLE void mydo2();

    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click() { mydo2(); }

    QString rowKey() const { return key_; }

protected:
    void Form_Load() override;

private:
    // the row's state, js_wd as stored; nullopt when no live row has the key
    std::optional<QString> storedState();
    // a forward step: js_wd (and the amounts) on the live row; false when none changed
    bool step(const QString& state, const QString& amounts = QString(), const QVariantList& values = {});
    void refreshDesk();
    void done(bool changed);
    QString key_;
};

} // namespace settlement

// Manual order entry "增加订单": the order's key is reserved when the window
// opens and its goods lines are stored under it at once (the goods-line panel);
// "只增加不发布" stores a pre-order, "增加并发布" an order in the print area, typed
// by hand or taken over from a downloaded marketplace order. After a save the
// window opens again, empty, for the next order.
#pragma once
#include "core/ui/customer_form.h"
#include "core/ui/goodslines.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

class addku : public ui::CustomerLinesForm {
    Q_OBJECT
public:
    addku();
    QLineEdit *Text5, *Text1, *Text2, *Text8;
    QComboBox *Combo5, *ly, *Combo1, *jdr;
    QDateEdit* buydate;
    QPushButton *Command11, *Command2;
    ui::GoodsLinePanel* goods;

    Q_INVOKABLE int addXX() { return goods->addXX(); }
    void Combo5_Click();
    void Command11_Click();
    void Command2_Click();

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;

private:
    void save(int status, const QString& kind);
};

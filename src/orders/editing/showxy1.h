// "修改订单": corrects one shop order (EditTradeId): the receiver, courier and
// waybill, the order's lines, the marketplace orders linked to it; saves it in
// place or publishes it into the print area.
#pragma once
#include "core/ui/form.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace editing {
class GoodsModel;
}

class showxy1 : public ui::FormBase {
    Q_OBJECT
public:
    showxy1();
    QGroupBox *Frame1, *Frame2, *Frame3, *Frame4;
    QLineEdit *Text1, *Text2, *Text3, *Text4, *Text5, *Text6, *Text7, *Text8, *Text9;
    QComboBox* Combo1;   // courier: Name／LogisticID
    QPlainTextEdit* Text10;
    QPushButton *Command1, *Command2, *Command3;
    QTreeWidget* ListView1;
    QLineEdit* Text11;
    QComboBox* Combo2;   // goods: GoodsNO／GoodsID
    QComboBox* Combo3;   // variant: SpecName／SpecID
    QComboBox* Combo4;   // count
    QPushButton *Command4, *Command5, *Command6;
    QTreeWidget* ListView2;
    QLabel* dssf;
    QLineEdit* Text13;
    QPushButton* Command7;

    // The order's lines; the related order's lines. Each returns the lines listed.
    Q_INVOKABLE int addXX();
    Q_INVOKABLE int addXX2();
    // The order-log row of this window.
    Q_INVOKABLE void gd(const QString& orderKey, const QString& note);

    void ListView1_Click();
    void ListView2_Click();
    void Command7_Click();
    void Text11_Click();
    void Text11_Change();
    void Combo2_Change();
    void Command4_Click();
    void Command5_Click();
    void Command6_Click();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

protected:
    void Form_Load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    editing::GoodsModel* goodsModel_;
    void fillLinked();
    int fillList(QTreeWidget* list, const QVariant& order, const QString& ticks, bool orderExists);
    void lineClicked(QTreeWidget* list);
    void afterLineChange();
    void save(bool publish);
};

// The counter sale: look a goods row up, see its picture, type price, quantity and
// the amount received, and Enter records the sale and lowers the product's stock.
#pragma once
#include "core/ui/form.h"
#include "platform/ado/datagrid.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace settlement {

class sale_st : public ui::FormBase {
    Q_OBJECT
public:
    sale_st();

    QGroupBox* Frame1;
    QLineEdit *Text1, *Text2, *Text3, *Text4, *Text5, *Text6;
    QPushButton* Command1;
    ado::DataControl *Adodc1, *Adodc2;
    ado::DataGrid *DataGrid1, *DataGrid2;
    QLabel *Image1, *fjj, *cc;

    void Command1_Click();
    void Adodc2_MoveComplete();
    void DataGrid2_Click();
    void Text5_Change();
    void Text6_Change();
    void Text6_Enter();

protected:
    void Form_Load() override;

private:
    void setGoodsQuery(const QString& text);
    void showChosenGoods();
};

} // namespace settlement

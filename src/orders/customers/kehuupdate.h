// The statistics rebuild of the customers registered in a period: order count,
// sum of totals, shop and single-product spending, each customer marked "已更新".
#pragma once
#include "core/ui/form.h"

#include <QDateEdit>
#include <QPushButton>

class kehuupdate : public ui::FormBase {
    Q_OBJECT
public:
    kehuupdate();
    QDateEdit *da1, *da2;
    QPushButton* Command1;
    void Command1_Click();
};

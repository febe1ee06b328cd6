// The pricing calculator: discounts, a price difference, a running sum and
// difference fed by Enter, and traffic / conversion rate / pieces.
#pragma once
#include "core/ui/form.h"

class QGroupBox;
class QLabel;
class QLineEdit;

namespace pricing {

class djq : public ui::FormBase {
    Q_OBJECT
public:
    djq();

    QGroupBox* Frame1;
    QLineEdit *Text25, *Text26, *Text27, *Text28, *Text29, *Text30;
    QLabel *Label32, *Label34, *Label38, *Label40;
    QLineEdit *Text1, *Text2, *Text3, *Text4, *Text5, *Text6, *Text7, *Text8, *Text9;
    QLineEdit *Text11, *Text12, *Text13, *Text14, *Text15, *Text16, *Text17, *Text18, *Text19;
    QLineEdit *qh, *Text10;   // hidden: the running totals of the sum and difference rows

private:
    void Text26_Change();
    void Text27_Change();
    void Text29_Change();
    void Text30_Change();
    void Text2_Change();
    void Text4_Change();
    void Text5_KeyPress();
    void Text7_Change();
    void Text8_KeyPress();
    void Text11_Change();
    void Text15_Change();
    void Text18_Change();

    QString sumExpression_, differenceExpression_;
};

} // namespace pricing

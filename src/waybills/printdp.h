// Hang tags: up to six tags a sheet (customer, goods, brands and the number of
// pieces) for the store orders ticked in the sales list window, printed by form
// printing. The whole sheet shifts by the two offsets; "数量" is the tags per
// sheet, the box beside it the copies per order.
#pragma once
#include "core/ui/form.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTextEdit>
#include <array>

class printdp : public ui::FormBase {
    Q_OBJECT
public:
    printdp();
    QFrame* Frame1;
    std::array<QTextEdit*, 6> tags{};   // p1 to p6, slots left to right, top to bottom
    QTextEdit *p1, *p2, *p3, *p4, *p5, *p6;
    QLineEdit *Text1, *Text2;   // left and top offset of the sheet (twips)
    QComboBox *ps, *cs;
    QPushButton *sz, *pp;
    QLabel *Label1, *Label2, *Label3;

    // The keys of the ticked orders, as taken at load.
    const QStringList& keys() const { return keys_; }
    void ppt();
    void pp_Click();
    void sz_Click();

protected:
    void Form_Load() override;

private:
    QStringList keys_;
    void setTag(QTextEdit* box, const QString& text);
};

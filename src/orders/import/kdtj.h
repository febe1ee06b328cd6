// Shipping statistics: orders and shipments per courier over a date range and
// a set of shops, written as plain text. Reads only.
#pragma once
#include "core/ui/form.h"

#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

class kdtj : public ui::FormBase {
    Q_OBJECT
public:
    kdtj();
    QDateEdit *da1, *da2;
    QLabel* Label1;
    QComboBox* Combo5;
    QPushButton* Command1;
    QPlainTextEdit* Text1;

    void Command1_Click();
    void Combo5_Click();

protected:
    void Form_Load() override;

private:
    void query();
};

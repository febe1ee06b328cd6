// Keyword scoring: cube and trend-index measures of candidate keywords, the four
// ratios derived from them, and the ranking by conversion and search ratio.
#pragma once
#include "core/ui/form.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace titles {

class RowList;

class zhaoci : public ui::FormBase {
    Q_OBJECT
public:
    zhaoci();
    QLabel* fa;
    QLineEdit *Text1, *Text2, *Text3, *Text4, *Text5, *Text6, *Text7, *Text8;
    QPushButton *Command1, *Command2, *Command3, *Command4;
    QTreeWidget* DataGrid1;
    RowList* Adodc1;
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

protected:
    void Form_Load() override;

private:
    QString order_;   // the list's order: the table's own, or the ranking
    void list();
};

} // namespace titles

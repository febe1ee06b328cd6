// Search ranking of a plan's keywords, the keyword library, and the product-name
// and target-group lists that the workshop and the library choose from.
#pragma once
#include "core/ui/form.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace titles {

class RowList;

class bbtgpm : public ui::FormBase {
    Q_OBJECT
public:
    bbtgpm();
    QTreeWidget* DataGrid1;
    RowList* Adodc1;
    QGroupBox* Frame1;
    QLineEdit *Text1, *Text2, *Text3, *Text4, *Text5, *Text6, *Text7, *Text8, *Text9;
    QPushButton *Command1, *Command2, *Command3, *Command4;
    void Command1_Click();

protected:
    void Form_Load() override;
};

class bbgjc : public ui::FormBase {
    Q_OBJECT
public:
    bbgjc();
    QComboBox *Text2, *Text3;
    QLineEdit* Text1;
    QPushButton *Command1, *Command2, *Command3, *Command4, *Command5, *Command6;
    QTreeWidget* DataGrid1;
    RowList* Adodc1;
    void Text2_Click();
    void Text3_Click();
    void Command1_Click();
    void Command3_Click();
    void Command4_Click();

protected:
    void Form_Load() override;

private:
    void list(const QString& condition, const QVariantList& params);
};

// One behaviour, two kinds: bbtg3 (product names) and bbtg5 (target groups).
class NameList : public ui::FormBase {
    Q_OBJECT
public:
    NameList(const QString& kind, const QString& caption);
    const QString kind;
    QLineEdit* Text1;
    QPushButton *Command1, *Command2;
    QTreeWidget* DataGrid1;
    RowList* Adodc1;

protected:
    void Form_Load() override;
};

class bbtg3 : public NameList {
    Q_OBJECT
public:
    bbtg3();
};
class bbtg5 : public NameList {
    Q_OBJECT
public:
    bbtg5();
};

} // namespace titles

// The workshop's small lists: the title store, and the rising-word and
// stable-combination lists whose words go into the workshop's fine-tuning line.
#pragma once
#include "core/ui/form.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace titles {

class RowList;

class bbtgbtk : public ui::FormBase {
    Q_OBJECT
public:
    bbtgbtk();
    QComboBox *Text2, *Text3;
    QTreeWidget* DataGrid1;
    RowList* Adodc1;
    QPushButton* Command1;
    void Text2_Click();
    void Text3_Click();

protected:
    void Form_Load() override;
};

// One behaviour, two kinds: bbtgc1 (rising words) and bbtgc2 (stable combinations).
class SearchWordList : public ui::FormBase {
    Q_OBJECT
public:
    SearchWordList(const QString& kind, const QString& caption);
    const QString kind;
    QLineEdit *Text1, *Text2, *ss;
    QPushButton *Command1, *Command2, *Command3, *Command4;
    QTreeWidget* DataGrid1;
    RowList* Adodc1;
    void Command3_Click();
    void Command4_Click();

protected:
    void Form_Load() override;
};

class bbtgc1 : public SearchWordList {
    Q_OBJECT
public:
    bbtgc1();
};
class bbtgc2 : public SearchWordList {
    Q_OBJECT
public:
    bbtgc2();
};

} // namespace titles

// The listing-title workshop: twelve word lists (six yang, six yin), the lines
// built from their picked words, the fine-tuning and merged title, and the
// stored titles by product name and target group.
#pragma once
#include "core/ui/form.h"

#include <QList>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace titles {

class RowList;

class bbtggjc : public ui::FormBase {
    Q_OBJECT
public:
    bbtggjc();
    // One word list: its kind, grid, word box and buttons.
    struct WordList {
        QString kind;
        bool yang = true;
        QGroupBox* frame = nullptr;
        QTreeWidget* grid = nullptr;
        RowList* data = nullptr;
        QLineEdit* box = nullptr;
        QPushButton *add = nullptr, *del = nullptr, *shu = nullptr;
    };
    QList<WordList> lists;   // in the table's order: yang 1-6, then yin 1-6
    QLineEdit *Text13, *Text14, *Text15, *Text16, *Text17;
    QLabel *Label11, *Label9, *Label10, *Label12, *Label13;
    QComboBox *Combo1, *Combo2;
    QGroupBox* Frame13;
    QPushButton *Command25, *Command26, *Command27, *Command28, *Command29, *Command30;
    QPushButton *Command43, *Command44, *Command45;

    Q_INVOKABLE void yang();
    Q_INVOKABLE void yin();
    Q_INVOKABLE void yy();
    // the list of a word box (Text1..Text12) by the box's name
    WordList* listOf(const QString& boxName);

protected:
    void Form_Load() override;

private:
    void pick(WordList& l);
    void addWord(WordList& l);
    void deleteWord(WordList& l);
    void openTrend(WordList& l);
    void Command25_Click();
    void Command27_Click();
};

} // namespace titles

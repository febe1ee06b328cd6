// The merchant view: the user's purchase batches and shipping lists since the
// user's start date, by year, month and day; a batch lists its day's product
// counters, a shipping list its entries and its note, which "=>保存" stores; a
// quick stock query lists the variants of one article number.
#pragma once
#include "core/ui/form.h"

#include <QGroupBox>
#include <QHash>
#include <QIcon>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

namespace sales_desk {

class shangjia : public ui::FormBase {
    Q_OBJECT
public:
    shangjia();

    QGroupBox *Frame1, *Frame2;
    QTreeWidget *TreeView1, *ListView1;
    QTabWidget* SSTab1;
    QLabel *Label1, *i, *propic;
    QPlainTextEdit* Text1;
    QPushButton *Command1, *Command2, *Command3;

    // builds both trees (the load runs it once)
    Q_INVOKABLE void tree();
    void TreeView1_NodeClick();
    void Command1_Click();
    void Command3_Click();

protected:
    void Form_Load() override;

private:
    void listCounters(const QString& batchKey);
    void listShipList(const QString& listKey);
    // the picture of a product row's ImgPrev; none when it has none or it does not load
    QIcon pictureOf(const QString& imgPrev);
    QHash<QString, QIcon> pictures_;
    QString shownList_;   // the shipping list whose note Text1 shows
};

} // namespace sales_desk

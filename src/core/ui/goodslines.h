// The goods-line panel of the order entry and the stock bill windows: goods
// picked by article number, each line stored at once under the window's key in
// G_Trade_GoodsList of the connection the window names (the shop database for
// orders, the server database for bills); goods and variants always come from
// the shop database. Windows may reserve the same key, so the panel knows its
// lines by their RecID: it lists, changes, moves and cleans up only those.
#pragma once
#include "platform/ado/ado.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPushButton>
#include <QTreeWidget>
#include <QWidget>
#include <functional>
#include <optional>

namespace ui {

class GoodsLinePanel : public QWidget {
    Q_OBJECT
public:
    // `lines` holds the lines; `followUpNotes` writes a follow-up note
    // (AddFollowUpNote) for every line added, changed or deleted.
    GoodsLinePanel(QWidget* parent, ado::Connection& lines, bool followUpNotes);

    QTreeWidget* ListView1;
    QLineEdit* Text11;
    QComboBox* Combo2;   // goods: GoodsNO／GoodsID
    QComboBox* Combo3;   // variant: SpecName／SpecID
    QComboBox* Combo4;   // quantity
    QLabel* hj;
    QPushButton* Command4;
    QPushButton* Command5;
    QPushButton* Command6;

    // The key of the order or bill being entered (its TradeID4).
    void setKey(qint64 key) { key_ = key; }
    qint64 key() const { return key_; }
    void fillQuantities();   // 1 to 100

    // Refills the list with this panel's lines; returns their number.
    int addXX();
    // This panel's lines still stored.
    int storedLines();
    const QList<qint64>& ownLines() const { return own_; }
    // Inside the caller's transaction: the key this panel's lines may be stored
    // under. `wanted` when neither an order/bill row nor another window's line
    // holds it, else the largest key of both tables plus one.
    qint64 freeKey(qint64 wanted);
    // Inside the caller's transaction: this panel's lines to another key (the
    // caller sets the panel's key once the transaction is committed).
    void moveLines(qint64 key);
    // The order or bill row now holds the lines: closing keeps them.
    void keepLines(bool on = true) { kept_ = on; }
    // On closing the window: the lines of an order or bill never stored go,
    // with the system's notice.
    void cleanUp();
    // A window that lists the lines itself (pages, totals) fills the list in
    // place of addXX, after every add, change and delete too.
    void setListFiller(std::function<int()> fill) { filler_ = std::move(fill); }
    // A line the window stored itself under the panel's key (a pulled order
    // line, an adjustment pair) joins the panel's lines; a merged one leaves.
    void adoptLine(qint64 rec) { if (!own_.contains(rec)) own_ << rec; }
    void forgetLine(qint64 rec) { own_.removeAll(rec); }

    void Text11_Click();
    void Text11_Change();
    void Combo2_Change();
    void Command4_Click();
    void Command5_Click();
    void Command6_Click();
    void ListView1_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ado::Connection& lines_;
    bool notes_;
    qint64 key_ = 0;
    QList<qint64> own_;
    bool kept_ = false;
    std::function<int()> filler_;

    QString ownList() const;
    QList<qint64> checkedLines() const;
    struct Boxes {
        qint64 goods, variantKey, quantity;
    };
    std::optional<Boxes> readBoxes();
    void note(const QString& verb, qint64 goods, qint64 variantKey, const QString& quantity, bool blankBeforeQuantity);
};

} // namespace ui

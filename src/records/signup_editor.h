// The activity sign-up editor hdbmadd: adds sign-up records (kind "活动报名要求表")
// from 22 boxes, changes the name (title) and category (lj) of a record of any
// kind, and carries two discount calculators and a pricing row that applies the
// record's price formula. Calculators only: exact decimal arithmetic, shown
// rounded once to 15 significant digits; nothing they compute is stored.
#pragma once
#include "core/amount.h"
#include "core/ui/form.h"
#include "platform/ado/ado.h"

#include <QString>
#include <array>
#include <optional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace record_lists {

// Which database the editor loads and saves a record through: the record lists
// read the server database, the browser and the sign-up search the cloud one.
enum class RecordDb { Cloud, Server };
ado::Connection& recordConn(RecordDb db);

// The number a calculator box holds (trimmed), exact; nullopt for blank or no number.
std::optional<core::Exact> boxNumber(const QString& text);
// A computed figure: rounded once, to 15 significant digits.
QString numberText(const core::Exact& v);

// The twenty numbers of a price formula, summed.
struct FormulaSums {
    core::Amount amounts;    // money1..4, wxwj1..4, shwj, lrwj
    core::Amount percents;   // wjkd1..4, wxkd1..4, shkd, lrkd
    core::Amount lrwj, lrkd;
};
// The formula of kind "价格计算公式表" for the record id, from the cloud database.
std::optional<FormulaSums> readFormula(ado::Connection& conn, int recordId);
// Cost price 100 × (X + A) ÷ (100 − P); nullopt when P is 100.
std::optional<core::Exact> costPrice(const core::Exact& x, const FormulaSums& f);
core::Exact profitNote(const core::Exact& x, const FormulaSums& f);

class hdbmadd : public ui::FormBase {
    Q_OBJECT
public:
    hdbmadd();
    // Shows a fresh editor modally on the record database `db`.
    static void open(RecordDb db);

    std::array<QLineEdit*, 23> box{};   // Text1..Text22 by number (0 unused); 19 and 21 are multi-line
    QPlainTextEdit *Text19, *Text21;
    QLineEdit *Text23, *Text24, *Text25, *Text26, *Text27, *Text28, *Text29, *Text30;
    QLabel *Label29, *Label32, *Label34, *Label38, *Label40;
    QPushButton *Command1, *Command2, *Command3, *Command4, *Command5, *Command6, *Command7, *Command8;

    QString text(int n) const;   // the trimmed text of box n
    void ql();

    void Command1_Click();
    void Command4_Click();
    void Command5_Click();
    void openBox(int n);
    void Command8_Click();
    void Text26_Change();
    void Text27_Change();
    void Text29_Change();
    void Text30_Change();
    void Text23_Change();

protected:
    void Form_Load() override;

private:
    static RecordDb db_;
    void setText(int n, const QString& v);
};

} // namespace record_lists

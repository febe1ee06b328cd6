// The price formula record: a Performance row of kind "价格计算公式表" holding twenty
// cost items (ten amounts in yuan, ten percentages of the selling price). The
// editor, the formula list and the sign-up editor read it through these helpers.
#pragma once
#include "core/amount.h"

#include <QString>
#include <QVariant>
#include <array>
#include <optional>

namespace ado { class Connection; class Recordset; }

namespace pricing {

inline const QString kFormulaKind = QStringLiteral("价格计算公式表");
inline const QString kFuturesKind = QStringLiteral("期货开仓");
inline const QString kSignUpKind = QStringLiteral("活动报名要求表");

struct FormulaItem {
    const char* caption;     // the item's label and list heading
    const char* nameColumn;
    const char* valueColumn;
    bool percent;            // a percentage of the selling price, else yuan
    int nameBox;             // TextN of the editor
    int valueBox;
};
// In window order, two to a row.
extern const std::array<FormulaItem, 20> kFormulaItems;

struct Formula {
    int id = 0;
    QString title;
    std::array<QString, 20> names;
    std::array<core::Amount, 20> values;

    core::Amount fixedSum() const;     // A: the ten amounts in yuan
    core::Amount percentSum() const;   // P: the ten percentages
    core::Amount profitFixed() const;  // lrwj
    core::Amount profitPercent() const;// lrkd
};

// A stored value as it reads: NULL and texts that are no number count 0.
core::Amount storedAmount(const QVariant& v);
Formula formulaFromRow(ado::Recordset& rs);

// The formula of a sign-up record (by pid) or the one picked by id; formula rows only.
std::optional<Formula> formulaByPid(ado::Connection& conn, int pid);
std::optional<Formula> formulaById(ado::Connection& conn, int id);

// A computed figure as the tools show it: rounded once, to 15 significant digits.
QString numberText(const core::Exact& v);
// A box read as an exact number; nullopt for blanks, a lone sign or point, and text.
std::optional<core::Exact> readNumber(const QString& text);

} // namespace pricing

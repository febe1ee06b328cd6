/*
 * Reads Performance rows of the formula kind into Formula values, and holds the table that ties a
 * cost item to its columns, editor boxes and unit. A lookup by pid or id runs its query through
 * first(), which hands the row to formulaFromRow, and that fills names and values in table order.
 * The sums and the profit getters then work by position, so the table and both arrays have to stay
 * in step.
 */
#include "pricing/formula.h"

#include "platform/ado/ado.h"

namespace pricing {

// A position here is also the index into Formula::names and Formula::values; moving an entry means
// changing the profit indexes below.
const std::array<FormulaItem, 20> kFormulaItems{{
    {"有形物价成本1", "State", "money1", false, 2, 3},
    {"有形物价成本2", "month2", "money2", false, 4, 5},
    {"有形物价成本3", "shijian", "money3", false, 6, 7},
    {"有形物价成本4", "title2", "money4", false, 8, 9},
    {"有形扣点成本1", "title3", "wjkd1", true, 10, 11},
    {"有形扣点成本2", "title4", "wjkd2", true, 12, 13},
    {"有形扣点成本3", "title5", "wjkd3", true, 14, 15},
    {"有形扣点成本4", "title6", "wjkd4", true, 16, 17},
    {"无形物价成本1", "title7", "wxwj1", false, 18, 19},
    {"无形物价成本2", "title8", "wxwj2", false, 20, 21},
    {"无形物价成本3", "title9", "wxwj3", false, 22, 23},
    {"无形物价成本4", "title10", "wxwj4", false, 24, 25},
    {"无形扣点成本1", "title11", "wxkd1", true, 26, 27},
    {"无形扣点成本2", "title12", "wxkd2", true, 28, 29},
    {"无形扣点成本3", "title13", "wxkd3", true, 30, 31},
    {"无形扣点成本4", "title14", "wxkd4", true, 32, 33},
    {"损耗物价", "title15", "shwj", false, 38, 39},
    {"损耗扣点", "title16", "shkd", true, 40, 41},
    {"利润物价", "title17", "lrwj", false, 44, 45},
    {"利润扣点", "title18", "lrkd", true, 42, 43},
}};

namespace {
// Positions of lrwj and lrkd in kFormulaItems, counted from 0.
constexpr int kProfitFixed = 18;
constexpr int kProfitPercent = 19;

// Yuan and percentages are not mixed: 5 yuan, 3 percent and 2 yuan give 7 for percent=false and 3
// for percent=true.
core::Amount sum(const Formula& f, bool percent) {
    core::Amount total;
    for (size_t i = 0; i < kFormulaItems.size(); ++i)
        if (kFormulaItems[i].percent == percent) total += f.values[i];
    return total;
}

std::optional<Formula> first(ado::Connection& conn, const QString& sql, int key) {
    ado::Recordset rs;
    rs.Open(sql.arg(key), conn);
    // nullopt lets a caller tell a missing formula from one whose values are 0.
    if (rs.eof()) return std::nullopt;
    return formulaFromRow(rs);
}
} // namespace

core::Amount Formula::fixedSum() const { return sum(*this, false); }
core::Amount Formula::percentSum() const { return sum(*this, true); }
core::Amount Formula::profitFixed() const { return values[kProfitFixed]; }
core::Amount Formula::profitPercent() const { return values[kProfitPercent]; }

core::Amount storedAmount(const QVariant& v) { return core::Amount::fromDb(v).value_or(core::Amount()); }

Formula formulaFromRow(ado::Recordset& rs) {
    Formula f;
    f.id = rs[QStringLiteral("id")].toInt();
    f.title = rs.text(QStringLiteral("title"));
    for (size_t i = 0; i < kFormulaItems.size(); ++i) {
        f.names[i] = rs.text(QString::fromLatin1(kFormulaItems[i].nameColumn));
        f.values[i] = storedAmount(rs.value(QString::fromLatin1(kFormulaItems[i].valueColumn)));
    }
    return f;
}

// The keys are whole numbers, so they are written into the text; the kind is fixed.
std::optional<Formula> formulaByPid(ado::Connection& conn, int pid) {
    // If several rows share a pid, the one with the lowest id is taken.
    return first(conn, QStringLiteral("select top 1 * from Performance where ptype='价格计算公式表' and pid=%1 order by id"), pid);
}

std::optional<Formula> formulaById(ado::Connection& conn, int id) {
    return first(conn, QStringLiteral("select * from Performance where ptype='价格计算公式表' and id=%1"), id);
}

QString numberText(const core::Exact& v) { return v.text(15); }

std::optional<core::Exact> readNumber(const QString& text) { return core::Exact::parse(text); }

} // namespace pricing

// What the money-account windows share: the class and movement conditions of
// Performance, the five sums of a scope (exact, as core::Amount), the totals
// captions, and the diary groups of the money-diary summaries.
#pragma once
#include "core/amount.h"
#include "platform/ado/ado.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;

namespace accounts {

inline const QString kMovementKind = QStringLiteral("公司财务结算");
inline const QString kPaidIn = QStringLiteral("存入款");
inline const QString kAdvanceIn = QStringLiteral("存入预支款");
inline const QString kAdvanceOut = QStringLiteral("预支款");
inline const QString kHidden = QStringLiteral("无数据");

// Tree keys of cwjs_2.
inline const QString kRootKey = QStringLiteral("xxtree_boot");
inline const QString kGroupKey = QStringLiteral("xxtree_K_");
inline const QString kAccountKey = QStringLiteral("xxtree_dK_");

// An advance group holds "使用预支款" in its name, an advance account "预支款".
bool isAdvanceGroup(const QString& name);
bool isAdvanceAccount(const QString& name);

// Class titles a user may pick (class owner test: title6 set and not "无数据",
// and the user's account set or id card in title6, or a shared name). Big
// classes, or the small classes of one big class; newest first or oldest first.
enum class Order { Oldest, Newest };
QStringList groupTitles(ado::Connection& conn, Order order);
QStringList accountTitles(ado::Connection& conn, const QString& group, Order order);
// The class owner test as a condition ("and ..."), for the big or small level.
ado::Bound classOwnerCondition(bool bigLevel);
// The display text of a class: title, or title + "[" + bz + "]".
QString classText(const QString& title, const QString& bz);
// The title of the first row with that id_key; empty when none.
QString titleOf(ado::Connection& conn, const QString& idKey);

// Conditions of the movement queries, each starting with " and " (values bound).
ado::Bound ownerCondition();              // movement owner test
ado::Bound rootScope();                   // bigclass one of the own account groups
ado::Bound groupScope(const QString& group);
ado::Bound accountScope(const QString& group, const QString& account);
// "where ptype='公司财务结算' and owner + date + scope".
ado::Bound movementWhere(const ado::Bound& dateCondition, const ado::Bound& scope);
// The list query over a where clause: every column, newest strdate first.
ado::Bound movementList(const ado::Bound& where);

// The five sums over the movements of a where clause (no rows: 0): paid in
// (title "存入款"), advance in (title8 "存入预支款"), cost and loss (title not
// "存入款", a missing title included, and Credit 21 or 22), advance out (title8
// "预支款").
struct Sums {
    core::Amount paidIn, advanceIn, cost, advanceOut, loss;
};
Sums sums(ado::Connection& conn, const ado::Bound& where);

// F(x): two places, grouped as Chinese regional settings write it.
QString money(core::Amount a);
// head + F(in) + "元 支出:" + F(out) + "元  " [+ "损耗:" + F(loss) + "元  "] + "余额:" + F(balance) + "元  ";
// the balance is in − out − loss (without loss: in − out).
QString totalsCaption(const QString& head, core::Amount in, core::Amount out, std::optional<core::Amount> loss);

// The amount a movement list shows: money as stored for deposits and transfers
// ("{外部存款}" or "{内部转款" in pname), else 0 − money.
core::Amount signedAmount(const QString& pname, const QVariant& money);

// The diary groups of the money-diary summaries: the type box's entries and the
// atype values each stands for.
struct DiaryGroup {
    QString entry;
    QStringList kinds;
};
const std::vector<DiaryGroup>& diaryGroups();
inline const QString kPickGroup = QStringLiteral("请选择汇总类型");
// The group of a type-box text; nullptr for the placeholder or any other text.
const DiaryGroup* diaryGroup(const QString& entry);
// The lines of a money diary: two levels below a "用户自定义区" diary, else
// one; the diary's id_key bound as the one parameter, or with it when given.
inline const QString kCustomKind = QStringLiteral("用户自定义区");
QString diaryLines(const QString& atype);
ado::Bound diaryLines(const QString& atype, const QString& key);
// The six entries, the placeholder shown.
void setupDiaryTypeBox(QComboBox* box);
// "atype in ('a','b')" over the group's kinds.
ado::Bound kindsIn(const QStringList& kinds);
// Sums of okmoney over softworker rows: all, bz "收入", bz "支出".
struct DiaryTotals {
    core::Amount all, income, expense;
};
DiaryTotals diaryTotals(ado::Connection& conn, const ado::Bound& where);
// The four total labels of both summaries ("数据显示:费用总计为" ... "元").
void showDiaryTotals(const DiaryTotals& t, QLabel* overall, QLabel* income, QLabel* expense, QLabel* balance);
// " and column in ('我的工作计划','我的生活计划')": plan lines and plan diaries.
QString planCondition(const QString& column);
// The user's live rows: " delf=0 and userid=<user>".
ado::Bound userRows();

} // namespace accounts

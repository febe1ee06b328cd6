// What the staff windows share: the member picked in the staff list of the user
// administration, the record kinds of the reports, and the grid helpers.
#pragma once
#include "core/ui/boundgrid.h"

#include <QList>
#include <QString>
#include <optional>

namespace ado {
class DataControl;
class DataGrid;
}

namespace staff {

// Report kinds (`Performance.ok`).
constexpr int kDailyReport = 189576;
constexpr int kMonthlyReport = 189573;

// The member of the selected row of usergl's staff list, found as a live user
// by the row's text (its user id) or by its hidden record key. nullopt, after
// saying so, when the list is not open, has no selected row or the user is gone.
enum class MemberBy { UserId, IdKey };
struct Member {
    QString userId;
    QString idKey;
};
std::optional<Member> pickedMember(MemberBy by = MemberBy::UserId);
inline const QString kNoMember = QStringLiteral("请先在“员工工作综合管理”的员工列表中选择一个员工！");
inline const QString kMemberGone = QStringLiteral("没有找到这个员工，他可能已被删除！");

using ui::buildPictureToolbar;
using ui::GridColumn;
using ui::moveToLast;
using ui::PictureButton;
using ui::refreshGrid;
// ui::bindGrid on the server database (the session's second connection string).
void bindGrid(ado::DataControl* dc, ado::DataGrid* grid, const ado::Bound& source, const QList<GridColumn>& columns);
inline void bindGrid(ado::DataControl* dc, ado::DataGrid* grid, const QString& source, const QList<GridColumn>& columns) {
    bindGrid(dc, grid, ado::Bound(source), columns);
}

// The date the report trees show from: the viewer's `rjdate` as
// "yyyy-MM-dd HH:mm:ss", empty for none.
QString reportLowerBound();

// The computer's date as the report's day flag holds it.
QString todayFlag();

} // namespace staff

// What the staff windows share: the member picked in the staff list of the user
// administration, the record kinds of the reports, and the grid helpers.
#pragma once
#include <QList>
#include <QString>
#include <QStyle>
#include <functional>
#include <optional>

class QObject;
class QToolBar;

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

// A grid column: heading and the width in twips.
struct GridColumn {
    QString heading;
    int twips;
};
// Points the control at the server database with the statement, binds the grid,
// refreshes and names and sizes its first columns; columns past them are hidden.
void bindGrid(ado::DataControl* dc, ado::DataGrid* grid, const QString& source, const QList<GridColumn>& columns);
// Refreshes and hides the columns past the shown ones again.
void refreshGrid(ado::DataControl* dc, ado::DataGrid* grid, int shownColumns);
// Makes the last row current (no row: nothing).
void moveToLast(ado::DataControl* dc);

// The report toolbars: seven buttons, separators at the odd positions and
// picture buttons (no caption, a tip) at the even ones; a click calls click(position).
struct PictureButton {
    int index;
    QStyle::StandardPixmap picture;
    const char* tip;
};
void buildPictureToolbar(QToolBar* bar, const QList<PictureButton>& buttons, QObject* context, std::function<void(int)> click);

// The date the report trees show from: the viewer's `rjdate` as
// "yyyy-MM-dd HH:mm:ss", empty for none.
QString reportLowerBound();

// The computer's date as the report's day flag holds it.
QString todayFlag();

} // namespace staff

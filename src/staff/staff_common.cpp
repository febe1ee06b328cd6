/*
 * Gives the staff windows their shared lookups. pickedMember reads the selected row of another
 * window's list and then confirms it in the user table, so a list that is out of date cannot yield
 * a deleted user; the rest are short helpers for grids and dates.
 */
#include "staff/staff_common.h"

#include "core/session.h"
#include "core/ui/calls.h"
#include "core/ui/datetree.h"
#include "core/ui/guard.h"
#include "core/ui/msgbox.h"
#include "core/ui/pagedlist.h"
#include "platform/ado/datagrid.h"

#include <QDate>
#include <QDateTime>
#include <QTreeWidget>

namespace staff {

std::optional<Member> pickedMember(MemberBy by) {
    auto* list = qobject_cast<QTreeWidget*>(ui::windowControl(QStringLiteral("usergl"), QStringLiteral("ListView1")));
    QTreeWidgetItem* row = list ? list->currentItem() : nullptr;
    if (!row || row->text(0).trimmed().isEmpty()) {
        msg::info(kNoMember);
        return std::nullopt;
    }
    // Column 0 of the list is the user id and column 7 the record key. An empty key skips the
    // query and ends in the kMemberGone message.
    const QString key = by == MemberBy::IdKey ? row->text(7) : row->text(0);
    const QVariant id =
        key.isEmpty() ? QVariant()
                      : core::session().ServerConn.Scalar(by == MemberBy::IdKey
                                                              ? QStringLiteral("select UserId from buser where delf=0 and id_key=?")
                                                              : QStringLiteral("select UserId from buser where delf=0 and UserId=?"),
                                                          {key});
    if (!id.isValid() || id.isNull()) {
        msg::info(kMemberGone);
        return std::nullopt;
    }
    // The user id is the database's own value, while the key is taken from the list row in both
    // modes.
    return Member{id.toString(), row->text(7)};
}

void bindGrid(ado::DataControl* dc, ado::DataGrid* grid, const ado::Bound& source, const QList<GridColumn>& columns) {
    ui::bindGrid(dc, grid, core::session().ServerConnStr2, source, columns);
}

QString reportLowerBound() {
    core::Session& s = core::session();
    return ui::DateTreeBuilder::lowerBound(s.ServerConn2.Scalar(QStringLiteral("select rjdate from buser where userid=?"), {s.CurrentUserId}));
}

// Month and day carry no leading zeros: 5 March 2024 gives "2024/3/5", so a comparison with a
// padded date would fail.
QString todayFlag() { return QDate::currentDate().toString(QStringLiteral("yyyy/M/d")); }

} // namespace staff

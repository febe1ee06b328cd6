// The staff list: live users of the account set and project; its toolbar opens
// the staff windows for the member of the selected row.
#pragma once
#include "admin/user_list.h"

namespace admin {

class usergl : public UserListBase {
    Q_OBJECT
public:
    usergl();
    void Toolbar1_ButtonClick(int index);

    // What the staff windows read of the member in the selected row.
    QString selectedUserId() const;    // the row's text
    QString selectedIdKey() const;     // hidden column 8

protected:
    QStringList headings() const override;
    QList<int> widths() const override;
    QStringList rowValues(ado::Recordset& rs) const override;
    ado::Bound loadQuery() const override;
    ado::Bound categoryQuery(const QString& category) const override;
    bool checkableRows() const override { return true; }

private:
    void openStaffWindow(const QString& name);
};

} // namespace admin

// The administrators' user list: system users of the account set.
#pragma once
#include "admin/user_list.h"

namespace admin {

class usergluser : public UserListBase {
    Q_OBJECT
public:
    usergluser();
    void ListView1_DblClick();
    void Toolbar1_ButtonClick(int index);

protected:
    QStringList headings() const override;
    QList<int> widths() const override;
    QStringList rowValues(ado::Recordset& rs) const override;
    ado::Bound loadQuery() const override;
    ado::Bound categoryQuery(const QString& category) const override;
    void afterRowAdded(QTreeWidgetItem* row, ado::Recordset& rs) override;
};

} // namespace admin

#include "staff/staff_common.h"

#include "core/session.h"
#include "core/ui/calls.h"
#include "core/ui/guard.h"
#include "core/ui/msgbox.h"
#include "core/ui/pagedlist.h"
#include "platform/ado/datagrid.h"

#include <QDate>
#include <QDateTime>
#include <QAction>
#include <QToolBar>
#include <QTreeWidget>

namespace staff {

std::optional<Member> pickedMember(MemberBy by) {
    auto* list = qobject_cast<QTreeWidget*>(ui::windowControl(QStringLiteral("usergl"), QStringLiteral("ListView1")));
    QTreeWidgetItem* row = list ? list->currentItem() : nullptr;
    if (!row || row->text(0).trimmed().isEmpty()) {
        msg::info(kNoMember);
        return std::nullopt;
    }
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
    return Member{id.toString(), row->text(7)};
}

void bindGrid(ado::DataControl* dc, ado::DataGrid* grid, const QString& source, const QList<GridColumn>& columns) {
    dc->ConnectionString = core::session().ServerConnStr2;
    dc->RecordSource = source;
    for (int i = 0; i < columns.size(); ++i) dc->setHeading(i, columns[i].heading);
    if (grid->dataSource() != dc) grid->setDataSource(dc);
    refreshGrid(dc, grid, static_cast<int>(columns.size()));
    for (int i = 0; i < columns.size(); ++i) grid->setColumnWidth(i, ui::twipsToPixels(columns[i].twips));
}

void refreshGrid(ado::DataControl* dc, ado::DataGrid* grid, int shownColumns) {
    dc->Refresh();
    for (int i = 0; i < dc->columnCount(); ++i) grid->setColumnHidden(i, i >= shownColumns);
}

void moveToLast(ado::DataControl* dc) {
    if (dc->count() > 0) dc->setAbsolutePosition(dc->count());
}

void buildPictureToolbar(QToolBar* bar, const QList<PictureButton>& buttons, QObject* context, std::function<void(int)> click) {
    for (int i = 1; i <= 7; ++i) {
        if (i % 2) {
            bar->addSeparator();
            continue;
        }
        for (const PictureButton& b : buttons) {
            if (b.index != i) continue;
            QAction* a = bar->addAction(bar->style()->standardIcon(b.picture), QString());
            a->setObjectName(QStringLiteral("Button%1").arg(i));
            a->setToolTip(QString::fromUtf8(b.tip));
            ui::on(a, &QAction::triggered, context, [click, i] { click(i); });
        }
    }
}

QString reportLowerBound() {
    core::Session& s = core::session();
    const QVariant v = s.ServerConn2.Scalar(QStringLiteral("select rjdate from buser where userid=?"), {s.CurrentUserId});
    if (!v.isValid() || v.isNull() || v.toString().trimmed().isEmpty()) return QString();
    const QDateTime dt = v.typeId() == QMetaType::QDateTime ? v.toDateTime() : QDateTime::fromString(v.toString().trimmed(), Qt::ISODate);
    if (dt.isValid()) return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    const QDate d = QDate::fromString(v.toString().trimmed().left(10), QStringLiteral("yyyy-MM-dd"));
    return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00") : QString();
}

QString todayFlag() { return QDate::currentDate().toString(QStringLiteral("yyyy/M/d")); }

} // namespace staff

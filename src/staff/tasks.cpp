/*
 * Reads and writes tasks as rows of Performance marked by the kTaskKind value in ptype. A task is
 * published with State 否 and no completer; completing it sets the completer, the state, the date
 * and the remark in one update. edit and complete return the number of rows changed, so callers
 * can tell a vanished task from a stored change.
 */
#include "staff/tasks.h"

#include "core/attendance.h"
#include "core/helpers.h"
#include "core/session.h"
#include "core/sql_bound.h"
#include "core/ui/datetree.h"

namespace staff::tasks {

// Callers append further conditions with " and ", so this fragment must not end in an operator or
// contain a bare "or".
ado::Bound baseCondition() {
    return QStringLiteral("delf=0 and ptype=") + sql::value(core::attendance::kTaskKind) + QStringLiteral(" and zhangtao=") +
           sql::value(core::session().CurrentAccountSet);
}

QString onTimePrefix(const QVariant& endDate, const QDate& today) {
    return ui::DateTreeBuilder::dateOf(endDate) == today ? QStringLiteral("按时完成:") : QStringLiteral("没按时完成:");
}

void publish(const Task& t) {
    core::Session& s = core::session();
    // userid, addtime and delf are not given here, so they take what the table supplies; the row
    // shows in the lists only if delf is 0.
    s.ServerConn.Execute(QStringLiteral("insert into Performance (pname, State, shijian, lj, enddate, xiangmu, zhangtao, id_key, ptype, "
                                        "month2, pcontent2) values (?,?,?,?,?,?,?,?,?,?,?)"),
                         {t.name, QStringLiteral("否"), s.CurrentUserId, t.assignee, t.end.toString(QStringLiteral("yyyy-MM-dd")),
                          s.CurrentProject, s.CurrentAccountSet, core::NewRecordKey(), core::attendance::kTaskKind,
                          QStringLiteral("等待完成"), t.type});
}

int edit(int id, const Task& t, bool writeType) {
    core::Session& s = core::session();
    QString q = QStringLiteral("update Performance set pname=?, lj=?, enddate=?, xiangmu=?");
    QVariantList args{t.name, t.assignee, t.end.toString(QStringLiteral("yyyy-MM-dd")), s.CurrentProject};
    if (writeType) {
        q += QStringLiteral(", pcontent2=?");
        args << t.type;
    }
    // The optional type is added before the where clause so that the values keep the order of the
    // placeholders: name, assignee, end date, project, type, id, kind.
    q += QStringLiteral(" where id=? and ptype=?");
    args << id << core::attendance::kTaskKind;
    return s.ServerConn.Execute(q, args);
}

int complete(int id, const QString& completer, const QString& remark) {
    core::Session& s = core::session();
    // The end date is read first because the remark's prefix depends on it; with no result there
    // is nothing to complete and 0 is returned.
    const QVariant end = s.ServerConn.Scalar(QStringLiteral("select enddate from Performance where id=? and ptype=?"),
                                             {id, core::attendance::kTaskKind});
    if (!end.isValid()) return 0;
    // month2 changes from 等待完成 to the completion date, and pcontent2 loses the task type: the
    // remark "ok" on the end date is stored as "按时完成:ok".
    return s.ServerConn.Execute(QStringLiteral("update Performance set userid=?, State=?, month2=?, pcontent2=? where id=? and ptype=?"),
                                {completer, QStringLiteral("完成"), QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")),
                                 QString(onTimePrefix(end) + remark), id, core::attendance::kTaskKind});
}

} // namespace staff::tasks

// Company tasks ("公司任务发布" rows of Performance in the server database):
// what the task window `workgl` and the staff task window `renwu` both do.
#pragma once
#include "platform/ado/ado.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>

namespace staff::tasks {

// The base conditions of every task list of the account set.
ado::Bound baseCondition();

// "按时完成:" when today is the task's end date itself, else "没按时完成:".
QString onTimePrefix(const QVariant& endDate, const QDate& today = QDate::currentDate());

struct Task {
    QString name, assignee, type;
    QDate end;
};
// Publishes an open task of the signed-in user's account set and project.
void publish(const Task& t);
// Rewrites name, assignee, end date, the editor's project and, when given, the
// type; the number of rows changed.
int edit(int id, const Task& t, bool writeType);
// Completes the task: completer, "完成", today, prefix + remark; rows changed.
int complete(int id, const QString& completer, const QString& remark);

inline const QString kNoTask = QStringLiteral("这条任务已不存在，没有修改任何数据！");

} // namespace staff::tasks

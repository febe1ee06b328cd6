// The attendance rules every writer of `dk` shares (the clock windows, the start
// window's automatic clock-in, the exit's automatic clock-out, the approval
// window) and the open-task rule of the company tasks with its five gates.
#pragma once
#include "platform/ado/ado.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <optional>

namespace core::attendance {

enum class Clock { In, Out };

// Texts stored in `dk.ptype`.
QString clockKind(Clock c);                 // "打卡一上班" / "打卡一下班"
inline const QString kLeave = QStringLiteral("请假");
inline const QString kTimeOff = QStringLiteral("调休");
inline const QString kRest = QStringLiteral("正常休息");
inline const QString kPending = QStringLiteral("审批中");
inline const QString kApproved = QStringLiteral("审核通过！");
inline const QString kRefused = QStringLiteral("审核不通过！");

// Shown instead of storing a clock record when the working hour is no time of day.
inline const QString kBadWorkHours = QStringLiteral("上下班时间设置不正确(应为时间，如 8:30:00)，无法打卡！");

// A working hour as the settings hold it ("8:30:00", "8:30"); nullopt for no time.
std::optional<QTime> workTime(const QString& text);

// Punctuality: a clock-in is "准时" at or before the start, to the second, else
// "迟到"; a clock-out is "准时" at or after the end, else "早退". nullopt when
// the working hour is no time of day (no judgement can be made).
std::optional<QString> judge(Clock c, const QTime& now, const QString& workHour);

// The weekday of a date as the description lines name it (星期一 ... 星期日).
QString weekdayName(const QDate& d);

// Once-a-day test: the user already has a clock record of this kind, or any rest
// request, dated the database's today.
bool blockedToday(ado::Connection& conn, const QString& userId, Clock c);

// Adds a clock record judged against the working hour; returns its description
// line, or nullopt (nothing stored) when the working hour is no time of day.
std::optional<QString> addClockRecord(ado::Connection& conn, const QString& userId, Clock c, const QString& workHour,
                                      const QDateTime& now = QDateTime::currentDateTime());

// A typed rest date (the short forms the input box offers, yyyy-MM-dd and
// yyyy/M/d); nullopt for empty or no date.
std::optional<QDate> restDate(const QString& typed);
// The message for a typed rest date that is no date.
QString badRestDateMessage();

// Conflict test: any rest request, or a clock-out, on or after the rest date.
bool restConflicts(ado::Connection& conn, const QString& userId, const QDate& day);
void addRestRequest(ado::Connection& conn, const QString& userId, const QString& kind, const QDate& day,
                    const QDateTime& now = QDateTime::currentDateTime());

// Sets the state of a rest request; the number of rows changed (0: no such row).
int setRestState(ado::Connection& conn, const QString& idKey, const QString& state);

// ---- company tasks ------------------------------------------------------------

inline const QString kTaskKind = QStringLiteral("公司任务发布");

// The open-task rule: the user has live "公司任务发布" rows with State "否"
// assigned to him (counted by id_key), in the account set when one is given.
bool hasOpenTasks(ado::Connection& conn, const QString& userId, const QString& accountSet = QString());

// The places that apply the rule for the signed-in user.
enum class TaskGate {
    ClockOut,    // "下班打卡": server database, this account set, always
    ExitFirst,   // "退出" first test: cloud, this account set, always
    ExitSecond,  // "退出" second test: cloud, any account set, networked sign-in only
    Relogin,     // "重新登录": cloud, this account set, networked sign-in only
    Start,       // end of the main window's load: cloud, any account set, networked on the local network
};
// The refusal text of the gate for the session's user; nullopt when it lets him through.
std::optional<QString> openTaskRefusal(TaskGate gate);

} // namespace core::attendance

/*
 * Keeps clock and rest records in the dk table and holds users back while they have open tasks.
 * addClockRecord judges the time against the work hour and stores the verdict; addRestRequest
 * dates its row on the day asked for, so blockedToday finds it on that day. The inserts do not
 * call blockedToday or restConflicts themselves, so a caller who wants those checks runs them
 * first. openTaskRefusal counts unfinished tasks in Performance; a text is the refusal, nullopt
 * lets the action go on.
 */
#include "core/attendance.h"

#include "core/helpers.h"
#include "core/session.h"

#include <QLocale>
#include <QStringList>

namespace core::attendance {

namespace {
// The two clock words are stored in ptype and compared in the queries, so changing one cuts off
// the rows already written.
const QString kClockIn = QStringLiteral("打卡一上班");
const QString kClockOut = QStringLiteral("打卡一下班");
const QString kOnTime = QStringLiteral("准时");

QString timeOfDay(const QTime& t) { return t.toString(QStringLiteral("H:mm:ss")); }
} // namespace

QString clockKind(Clock c) { return c == Clock::In ? kClockIn : kClockOut; }

std::optional<QTime> workTime(const QString& text) {
    const QString t = text.trimmed();
    // "8:30" fails the first form and passes the second as 8:30:00.
    for (const char* f : {"H:m:s", "H:m"}) {
        const QTime v = QTime::fromString(t, QString::fromLatin1(f));
        if (v.isValid()) return v;
    }
    return std::nullopt;
}

std::optional<QString> judge(Clock c, const QTime& now, const QString& workHour) {
    const std::optional<QTime> hour = workTime(workHour);
    if (!hour || !now.isValid()) return std::nullopt;
    // Milliseconds are dropped, so a clock-in at 9:00:00.500 still counts as 9:00:00.
    const QTime at(now.hour(), now.minute(), now.second());
    // the hour difference and the second difference must agree; to the second
    // that comes down to comparing the two times of day
    const int hours = hour->hour() - at.hour();
    // Positive while the work hour lies ahead. For 9:00, clocking in at 9:00:01 gives hours 0 and
    // secs -1, so late; for 18:00, clocking out at 17:59:59 gives 1 and 1, so early. The exact
    // second is on time for both.
    const int secs = at.secsTo(*hour);
    if (c == Clock::In) return hours >= 0 && secs >= 0 ? kOnTime : QStringLiteral("迟到");
    return hours <= 0 && secs <= 0 ? kOnTime : QStringLiteral("早退");
}

QString weekdayName(const QDate& d) { return QLocale(QLocale::Chinese, QLocale::China).dayName(d.dayOfWeek(), QLocale::LongFormat); }

bool blockedToday(ado::Connection& conn, const QString& userId, Clock c) {
    // A kRest, kTimeOff or kLeave row blocks both clocks, whatever its state, so a pending request
    // blocks too; a clock row blocks only its own kind. DATEDIFF(day) = 0 means the same calendar
    // date by the database's clock.
    return conn.Scalar(QStringLiteral("select count(*) from dk where delf=0 and UserId=? and ptype in (?,?,?,?) "
                                      "and DATEDIFF(day,addtime,getdate())=0"),
                       {userId, clockKind(c), kRest, kTimeOff, kLeave})
               .toInt() > 0;
}

std::optional<QString> addClockRecord(ado::Connection& conn, const QString& userId, Clock c, const QString& workHour,
                                      const QDateTime& now) {
    // Judged before anything is written, so an unreadable work hour leaves no row.
    const std::optional<QString> state = judge(c, now.time(), workHour);
    if (!state) return std::nullopt;
    const QString word = c == Clock::In ? QStringLiteral("上班") : QStringLiteral("下班");
    const QString pname = weekdayName(now.date()) + QStringLiteral("  ") + word + QStringLiteral(" 打卡 ") + *state +
                          QStringLiteral("  时间： ") + timeOfDay(now.time());
    // addtime is not set here; the checks that filter on it rely on the table to supply it.
    conn.Execute(QStringLiteral("insert into dk (UserId, id_key, ptype, pname, state) values (?,?,?,?,?)"),
                 {userId, core::NewRecordKey(), clockKind(c), pname, *state});
    return pname;
}

std::optional<QDate> restDate(const QString& typed) {
    const QString t = typed.trimmed();
    if (t.isEmpty()) return std::nullopt;
    const QLocale zh(QLocale::Chinese, QLocale::China);
    QStringList forms{zh.dateFormat(QLocale::ShortFormat), QStringLiteral("yyyy-M-d"), QStringLiteral("yyyy/M/d"),
                      QStringLiteral("yyyy.M.d"), QStringLiteral("yyyyMMdd")};
    for (const QString& f : forms) {
        const QDate d = QDate::fromString(t, f);
        // The year bound turns down readings like 0024-1-5, a valid QDate in the year 24.
        if (d.isValid() && d.year() >= 1900) return d;
    }
    return std::nullopt;
}

QString badRestDateMessage() {
    return QStringLiteral("休息时间必须是日期，格式如：") + QDate::currentDate().toString(QStringLiteral("yyyy/M/d"));
}

// addtime has no upper bound: a record on the 12th also conflicts with a request for the 10th. A
// clock-out counts, a clock-in does not.
bool restConflicts(ado::Connection& conn, const QString& userId, const QDate& day) {
    return conn.Scalar(QStringLiteral("select count(*) from dk where delf=0 and UserId=? and ptype in (?,?,?,?) and addtime>=?"),
                       {userId, kLeave, kClockOut, kRest, kTimeOff, day.toString(QStringLiteral("yyyy-MM-dd"))})
               .toInt() > 0;
}

void addRestRequest(ado::Connection& conn, const QString& userId, const QString& kind, const QDate& day, const QDateTime& now) {
    // addtime takes the requested day, so the time of asking is kept only in pname.
    const QString pname = weekdayName(day) + QLatin1Char(' ') + kind + QLatin1Char(' ') + timeOfDay(now.time());
    conn.Execute(QStringLiteral("insert into dk (UserId, id_key, ptype, addtime, pname, state) values (?,?,?,?,?,?)"),
                 {userId, core::NewRecordKey(), kind, day.toString(QStringLiteral("yyyy-MM-dd")), pname, kPending});
}

int setRestState(ado::Connection& conn, const QString& idKey, const QString& state) {
    return conn.Execute(QStringLiteral("update dk set state=? where id_key=?"), {state, idKey});
}

bool hasOpenTasks(ado::Connection& conn, const QString& userId, const QString& accountSet) {
    QString q = QStringLiteral("select count(id_key) from Performance where delf=0 and ptype=? and State=? and lj=?");
    QVariantList args{kTaskKind, QStringLiteral("否"), userId};
    // Null means that tasks of every account set count; an empty text still filters.
    if (!accountSet.isNull()) {
        q += QStringLiteral(" and zhangtao=?");
        args << accountSet;
    }
    return conn.Scalar(q, args).toInt() > 0;
}

std::optional<QString> openTaskRefusal(TaskGate gate) {
    Session& s = session();
    const bool net = s.NetLoggedIn == 1;
    // Null would drop the filter in hasOpenTasks, so it is replaced by a text that is empty but
    // not null.
    const QString set = s.CurrentAccountSet.isNull() ? QStringLiteral("") : s.CurrentAccountSet;
    const QString notDone = QStringLiteral("对不起！您今天一件任务都没有完成,请完成任务再,");
    switch (gate) {
    case TaskGate::ClockOut:
        // Clocking out asks ServerConn; the other gates ask MainConn.
        if (hasOpenTasks(s.ServerConn, s.CurrentUserId, set)) return notDone + QStringLiteral("再完成再打卡！!");
        break;
    case TaskGate::ExitFirst:
        if (hasOpenTasks(s.MainConn, s.CurrentUserId, set)) return notDone + QStringLiteral("再完成再打卡！!");
        break;
    case TaskGate::ExitSecond:
        // net is tested first, so without a net login this gate does not query MainConn.
        if (net && hasOpenTasks(s.MainConn, s.CurrentUserId)) return notDone + QStringLiteral("再才可以退出系统！!");
        break;
    case TaskGate::Relogin:
        if (net && hasOpenTasks(s.MainConn, s.CurrentUserId, set)) return notDone + QStringLiteral("再才可以重新系统！!");
        break;
    case TaskGate::Start:
        if (net && s.DataNetwork == QStringLiteral("内部局域网") && hasOpenTasks(s.MainConn, s.CurrentUserId))
            return QStringLiteral("对不起！您有任务都没有完成,请完成任务！!");
        break;
    }
    return std::nullopt;
}

} // namespace core::attendance

// The plan and pay windows on the shared store (cloud and server are one): a
// signed-in u1 of account set A with an open work task 甲 and a fixed print clock.
#pragma once
#include "core/session.h"
#include "core/ui/form.h"
#include "plans/plans_common.h"
#include "support/suite_test.h"

#include <QDateTime>

class PlansTest : public SuiteTest {
protected:
    void SetUp() override {
        SuiteTest::SetUp();
        connectSession();
        // The identity is filled in before a test opens its first window, since windows read it
        // while they are built. A test that needs another role must change it before ui::form.
        core::Session& s = core::session();
        s.CurrentUserId = QStringLiteral("u1");
        s.CurrentUserName = QStringLiteral("管理员");
        s.CurrentAccountSet = QStringLiteral("A");
        s.CurrentProject = QStringLiteral("P");
        s.UserIdCard = QStringLiteral("ID1");
        s.UserRole = QStringLiteral("BOSS");
        s.NetLoggedIn = 1;
        // Printed times must not change from run to run. TearDown passes an empty function so that
        // this clock does not outlast the test.
        plans::setClock([] { return QDateTime(QDate(2026, 12, 15), QTime(9, 5, 0)); });
        exec("server", "insert into buser (UserId, username, id_key, zhangtao, xiangmu, usertype, delf, addtime) values "
                       "('u1','管理员','k-u1','A','P','系统用户',0,'2026-01-01'), ('u2','员工','k-u2','A','P','系统用户',0,'2026-01-02')");
        task_ = addTask(QStringLiteral("甲"), QStringLiteral("工作任务"), QStringLiteral("2026-05-03 10:00:00"));
    }
    void TearDown() override {
        // Windows are unloaded first, while the clock and the base fixture they may still use are
        // in place.
        ui::unloadAllForms();
        plans::setClock({});
        SuiteTest::TearDown();
    }
    // Stores a task for u1 and returns its id. Reading max(id) works because nothing else inserts
    // in between.
    int addTask(const QString& name, const QString& type, const QString& when, const QString& state = QStringLiteral("否")) {
        exec("server", QStringLiteral("insert into Performance (id_key, ptype, State, lj, zhangtao, pname, pcontent2, addtime, delf) "
                                      "values ('t','公司任务发布',%1,'u1','A',%2,%3,%4,0)")
                           .arg(q(state), q(name), q(type), q(when)));
        return value("server", "select max(id) from Performance").toInt();
    }
    // money goes into the statement unquoted and must be a plain number such as 500. A null
    // QString as type stores SQL null, which the expense window treats as a missing type.
    int addBudget(int task, const QString& name, const QString& money, const QString& type = QStringLiteral("工作任务"),
                  const QString& when = QStringLiteral("2026-05-04 10:00:00")) {
        exec("server", QStringLiteral("insert into softworker (atype, ppid, pname, okmoney, moneyuser, userid, pbank2, starttime, overtime, addtime) "
                                      "values ('经费',%1,%2,%3,'u1','u1',%4,'2026-05-04 00:00:00','2026-05-09 00:00:00',%5)")
                           .arg(task).arg(q(name), money, type.isNull() ? QStringLiteral("null") : q(type), q(when)));
        return value("server", "select max(pid) from softworker").toInt();
    }
    // Builds an SQL text literal by doubling inner quotes: a'b becomes 'a''b'. The copy is needed
    // because replace changes the string it is called on.
    static QString q(const QString& v) { return QLatin1Char('\'') + QString(v).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\''); }
    int task_ = 0;
};

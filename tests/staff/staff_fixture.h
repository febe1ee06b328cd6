// The staff windows on the shared store (cloud and server are one): a signed-in
// administrator u1 of account set A and project P, working hours set, a staff
// list with two members, and the windows they open recorded.
#pragma once
#include "admin/usergl.h"
#include "core/session.h"
#include "core/ui/form.h"
#include "core/ui/treekeys.h"
#include "support/suite_test.h"

#include <QTreeWidget>

class StaffTest : public SuiteTest {
protected:
    void SetUp() override {
        SuiteTest::SetUp();
        connectSession();
        core::Session& s = core::session();
        s.CurrentUserId = QStringLiteral("u1");
        s.CurrentAccountSet = QStringLiteral("A");
        s.CurrentProject = QStringLiteral("P");
        s.UserRole = QStringLiteral("BOSS");
        s.NetLoggedIn = 1;
        s.WorkStart = QStringLiteral("0:00:00");
        s.WorkEnd = QStringLiteral("0:00:00");
        exec("server", "insert into buser (UserId, username, id_key, zhangtao, xiangmu, usertype, delf, addtime) values "
                       "('u1','管理员','k-u1','A','P','系统用户',0,'2026-01-01'), ('u2','员工','k-u2','A','P','系统用户',0,'2026-01-02')");
    }
    void TearDown() override {
        ui::unloadAllForms();
        SuiteTest::TearDown();
    }
    // Records the opening of a window by name instead of opening it.
    void fake(const char* name) {
        const QString n = QString::fromUtf8(name);
        ui::registerWindow(n, [this, n] { opened << n; });
    }
    QStringList opened;
    // The staff list open with the member's row selected (empty: no row selected).
    admin::usergl& pick(const QString& userId) {
        auto& list = ui::form<admin::usergl>();
        list.ListView1->setCurrentItem(nullptr);
        for (int i = 0; i < list.ListView1->topLevelItemCount(); ++i)
            if (list.ListView1->topLevelItem(i)->text(0) == userId) list.ListView1->setCurrentItem(list.ListView1->topLevelItem(i));
        return list;
    }
    void addTask(const QString& lj, const QString& set, const QString& idKey = QStringLiteral("t1"), const QString& state = QStringLiteral("否")) {
        exec("server", QStringLiteral("insert into Performance (id_key, ptype, State, lj, zhangtao, xiangmu, pname, enddate) values (%1,'公司任务发布',%2,%3,%4,'P','任务','2026-12-20')")
                           .arg(idKey.isNull() ? QStringLiteral("null") : q(idKey), q(state), q(lj), q(set)));
    }
    static QString q(const QString& v) { return QLatin1Char('\'') + QString(v).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\''); }
};

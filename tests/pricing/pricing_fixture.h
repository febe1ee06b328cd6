// Shared setup of the pricing tests: a signed-in user and formula rows in the
// cloud database.
#pragma once
#include "core/session.h"
#include "support/suite_test.h"

#include <QStringList>

class PricingTest : public SuiteTest {
protected:
    void SetUp() override {
        SuiteTest::SetUp();
        connectSession();
        core::session().CurrentUserId = QStringLiteral("u1");
    }
    // A formula of the user; `columns`/`values` set item columns ("money1, lrkd", "5, 10").
    int addFormula(const QString& title, const QString& columns = QString(), const QString& values = QString(),
                   const QString& user = QStringLiteral("u1"), int pid = 0) {
        exec(QStringLiteral("cloud"), QStringLiteral("insert into Performance (ptype, userid, title, pid%1) values ('价格计算公式表', '%2', '%3', %4%5)")
                                          .arg(columns.isEmpty() ? QString() : QStringLiteral(", ") + columns, user, title)
                                          .arg(pid)
                                          .arg(values.isEmpty() ? QString() : QStringLiteral(", ") + values));
        return lastId();
    }
    int addRow(const QString& ptype, const QString& title, int pid = 0) {
        exec(QStringLiteral("cloud"), QStringLiteral("insert into Performance (ptype, title, pid) values ('%1', '%2', %3)").arg(ptype, title).arg(pid));
        return lastId();
    }
    int lastId() { return count(QStringLiteral("cloud"), QStringLiteral("select max(id) from Performance")); }
};

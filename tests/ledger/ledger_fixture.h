// A small company ledger built row by row: a root, a year node, month nodes,
// category nodes and entries in the shared store (cloud and server are one).
#pragma once
#include "core/session.h"
#include "core/ui/form.h"
#include "core/ui/treekeys.h"
#include "support/suite_test.h"

#include <QTreeWidget>

// Signs a user in and gives the ledger tests helpers that write Performance rows straight into the
// store, so that a test decides exactly what a window will find. Below the root, rows hang
// together by pid, so a tree is built from the top down: the id returned by one helper is the pid
// for the next. The default account set and id card are those of the sign-in; passing another
// account makes a row outside the user's set. The other helpers read a stored column back, or move
// and read a tree widget.
class LedgerTest : public SuiteTest {
protected:
    void SetUp() override {
        SuiteTest::SetUp();
        signIn({.accountSet = QStringLiteral("A"), .idCard = QStringLiteral("card1"), .project = QStringLiteral("P"),
                .serverHost = QStringLiteral("127.0.0.1:8080")});
    }
    static QString q(const QString& v) { return QLatin1Char('\'') + QString(v).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\''); }
    // Inserts one Performance row ("col=value" texts already quoted) and returns its id.
    int row(const QString& columns, const QString& values) {
        exec("cloud", QStringLiteral("insert into Performance (%1) values (%2)").arg(columns, values));
        // The new id is read back as the highest one, which holds only while ids grow and nothing
        // else inserts in between.
        return value("cloud", "select max(id) from Performance").toInt();
    }
    int root(const QString& account = QStringLiteral("A"), const QString& card = QStringLiteral("card1"), const QString& addtime = QString()) {
        const QString year = addtime.isEmpty() ? QString::number(QDate::currentDate().year()) : addtime.left(4);
        return row(QStringLiteral("ptype,title,zhangtao,title10") + (addtime.isEmpty() ? QString() : QStringLiteral(",addtime")),
                   QStringLiteral("'公司财务结算根目录',%1,%2,%3").arg(q(year), q(account), q(card)) +
                       (addtime.isEmpty() ? QString() : QLatin1Char(',') + q(addtime)));
    }
    int node(int credit, int pid, const QString& title, const QString& account = QStringLiteral("A"), const QString& addtime = QString()) {
        return row(QStringLiteral("ptype,Credit,pid,title,pname,zhangtao,title10") + (addtime.isEmpty() ? QString() : QStringLiteral(",addtime")),
                   QStringLiteral("'公司财务结算',%1,%2,%3,%3,%4,'card1'").arg(credit).arg(pid).arg(q(title), q(account)) +
                       (addtime.isEmpty() ? QString() : QLatin1Char(',') + q(addtime)));
    }
    // money goes into the SQL unquoted, so "null" stores an entry without an amount. A default
    // QString as title8 stores NULL, while "" stores an empty text. credit is passed apart from
    // pid, so an entry can carry another code than its node.
    int entry(int credit, int pid, const QString& money, const QString& title8 = QString(), const QString& lj = QStringLiteral("其他"),
              const QString& addtime = QStringLiteral("2026-01-05"), const QString& account = QStringLiteral("A")) {
        return row(QStringLiteral("ptype,Credit,pid,pname,money,title8,lj,addtime,zhangtao"),
                   QStringLiteral("'公司财务结算',%1,%2,'e',%3,%4,%5,%6,%7")
                       .arg(credit)
                       .arg(pid)
                       .arg(money, title8.isNull() ? QStringLiteral("null") : q(title8), q(lj), q(addtime), q(account)));
    }
    QString field(int id, const char* column) {
        return value("cloud", QStringLiteral("select %1 from Performance where id=%2").arg(QLatin1String(column)).arg(id)).toString();
    }
    // A failed ASSERT returns from this helper only; the caller runs on with the previous current
    // item.
    static void select(QTreeWidget* tree, const QString& key) {
        QTreeWidgetItem* n = ui::findNode(tree, key);
        ASSERT_NE(n, nullptr) << key;
        tree->setCurrentItem(n);
    }
    static QStringList rowTexts(QTreeWidget* list, int row) {
        QStringList out;
        QTreeWidgetItem* it = list->topLevelItem(row);
        if (!it) return out;
        for (int c = 0; c < list->columnCount(); ++c) out << it->text(c);
        return out;
    }
};

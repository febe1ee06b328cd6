// Money accounts built row by row in the shared store (cloud and server are one):
// the user u1 of account set A with id card card1.
#pragma once
#include "core/session.h"
#include "core/ui/form.h"
#include "core/ui/treekeys.h"
#include "support/suite_test.h"

#include <QTreeWidget>

class AccountsTest : public SuiteTest {
protected:
    void SetUp() override {
        SuiteTest::SetUp();
        signIn({.accountSet = QStringLiteral("A"), .idCard = QStringLiteral("card1")});
    }
    static QString q(const QString& v) { return QLatin1Char('\'') + QString(v).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\''); }
    int row(const QString& columns, const QString& values) {
        exec("cloud", QStringLiteral("insert into Performance (%1) values (%2)").arg(columns, values));
        return value("cloud", "select max(id) from Performance").toInt();
    }
    // A group (big class) or account (small class) of set A, keyed by `key`.
    void group(const QString& key, const QString& title, const QString& bz = QString(), const QString& account = QStringLiteral("A"),
               const QString& card = QStringLiteral("card1")) {
        row("ptype,id_key,title,bz,title6,zhangtao",
            QStringLiteral("'存储设置大类',%1,%2,%3,%4,%5").arg(q(key), q(title), q(bz), q(card), q(account)));
    }
    void account(const QString& key, const QString& title, const QString& groupTitle, const QString& bz = QString(),
                 const QString& set = QStringLiteral("A")) {
        row("ptype,id_key,title,bz,title6,title8,zhangtao",
            QStringLiteral("'存储设置小类',%1,%2,%3,'card1',%4,%5").arg(q(key), q(title), q(bz), q(groupTitle), q(set)));
    }
    // A movement as the ledger or a deposit writes it; credit 0 writes none.
    int movement(const QString& big, const QString& small, const QString& money, const QString& title, int credit = 0,
                 const QString& title8 = QString(), const QString& pname = QStringLiteral("m"),
                 const QString& addtime = QStringLiteral("2026-01-05 10:00:00")) {
        return row("ptype,bigclass,smallclass,money,title,Credit,title8,pname,addtime,zhangtao,userid",
                   QStringLiteral("'公司财务结算',%1,%2,%3,%4,%5,%6,%7,%8,'A','u1'")
                       .arg(q(big), q(small), money, title.isNull() ? QStringLiteral("null") : q(title))
                       .arg(credit)
                       .arg(title8.isNull() ? q(big + QLatin1Char('/') + small) : q(title8), q(pname), q(addtime)));
    }
    static void select(QTreeWidget* tree, const QString& key) {
        QTreeWidgetItem* n = ui::findNode(tree, key);
        ASSERT_NE(n, nullptr) << key;
        tree->setCurrentItem(n);
    }
    static QStringList column(QTreeWidget* list, int c) {
        QStringList out;
        for (int i = 0; i < list->topLevelItemCount(); ++i) out << list->topLevelItem(i)->text(c);
        return out;
    }
};

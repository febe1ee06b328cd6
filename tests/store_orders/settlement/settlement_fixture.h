// The settlement windows' fixture: a signed-in user u1 of account set A /
// project P, store-order rows added by the columns a test names, and readers of
// a row's columns and of the follow-up notes.
#pragma once
#include "core/session.h"
#include "core/ui/form.h"
#include "support/list_helpers.h"
#include "support/suite_test.h"

#include <QAbstractButton>
#include <QDate>
#include <QMap>
#include <QTest>
#include <QTreeWidget>

class SettlementTest : public SuiteTest {
protected:
    void SetUp() override {
        SuiteTest::SetUp();
        signIn({.accountSet = QStringLiteral("A"), .project = QStringLiteral("P")});
        core::Session& s = core::session();
        s.UserRole = QStringLiteral("BOSS");
        s.IsBoss = 1;
    }
    static QString today(int days = 0, const QString& time = QStringLiteral("10:00:00")) {
        return QDate::currentDate().addDays(days).toString(QStringLiteral("yyyy-MM-dd ")) + time;
    }
    // One xinyu row: a store order to ship of A/P added today unless the columns say otherwise.
    void addRow(const QString& key, QMap<QString, QString> cols = {}) {
        QMap<QString, QString> row{{"id_key", key},
                                   {"ischild", "0"},
                                   {"worktype", "今天要发货的客户"},
                                   {"atype", "门店客户"},
                                   {"zhangtao", "A"},
                                   {"xiangmu", "P"},
                                   {"taobaodanhao", "N" + key},
                                   {"addtime", today()}};
        for (auto it = cols.begin(); it != cols.end(); ++it) row[it.key()] = it.value();
        QStringList names, values;
        for (auto it = row.begin(); it != row.end(); ++it) {
            names << it.key();
            values << (it.value() == QLatin1String("NULL") ? it.value() : QLatin1Char('\'') + QString(it.value()).replace("'", "''") + QLatin1Char('\''));
        }
        exec(QStringLiteral("server"), QStringLiteral("insert into xinyu (%1) values (%2)").arg(names.join(','), values.join(',')));
    }
    QString col(const QString& key, const QString& column) {
        return value(QStringLiteral("server"), QStringLiteral("select %1 from xinyu where id_key='%2'").arg(column, key)).toString();
    }
    int rows(const QString& where) { return count(QStringLiteral("server"), QStringLiteral("select count(*) from xinyu where ") + where); }
    QStringList notesOf(const QString& key) {
        QStringList out;
        for (const auto& r : db(QStringLiteral("server")).Select(QStringLiteral("select gdtxt from gdtable where pid_key='%1' order by id").arg(key)).rows)
            out << r.at(0).toString();
        return out;
    }
    static void click(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
};

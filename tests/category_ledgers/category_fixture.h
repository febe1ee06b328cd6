// Category rows and ledger entries built row by row in the shared store (the
// cloud and the server database are one), with the clock of the day counts fixed.
#pragma once
#include "category_ledgers/category_data.h"
#include "core/session.h"
#include "core/ui/form.h"
#include "support/suite_test.h"

#include <QTreeWidget>

class CategoryTest : public SuiteTest {
protected:
    void SetUp() override {
        SuiteTest::SetUp();
        connectSession();
        category_ledgers::setToday([] { return QDate(2026, 3, 4); });
    }
    void TearDown() override {
        ui::unloadAllForms();
        category_ledgers::setToday({});
        SuiteTest::TearDown();
    }
    static QString q(const QString& v) { return QLatin1Char('\'') + QString(v).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\''); }
    void cls(int id, int parent, const QString& name, int rootId = 0) {
        exec("cloud", QStringLiteral("insert into Class (Classid, ParentID, ClassName, RootID) values (%1, %2, %3, %4)").arg(id).arg(parent).arg(q(name)).arg(rootId));
    }
    // One Performance row from "column" -> SQL literal pairs; returns its id.
    int row(const QList<QPair<QString, QString>>& cells) {
        QStringList cols, vals;
        for (const auto& [c, v] : cells) {
            cols << c;
            vals << v;
        }
        exec("cloud", QStringLiteral("insert into Performance (%1) values (%2)").arg(cols.join(QLatin1Char(',')), vals.join(QLatin1Char(','))));
        return value("cloud", "select max(id) from Performance").toInt();
    }
    QString field(int id, const char* column) {
        return value("cloud", QStringLiteral("select %1 from Performance where id=%2").arg(QLatin1String(column)).arg(id)).toString();
    }
    static QStringList rowTexts(QTreeWidget* list, int r) {
        QStringList out;
        QTreeWidgetItem* it = list->topLevelItem(r);
        for (int c = 0; it && c < list->columnCount(); ++c) out << it->text(c);
        return out;
    }
    static QStringList column(QTreeWidget* list, int c) {
        QStringList out;
        for (int r = 0; r < list->topLevelItemCount(); ++r) out << list->topLevelItem(r)->text(c);
        return out;
    }
};

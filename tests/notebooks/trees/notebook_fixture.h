// Fixture of the tree notebook tests: a signed-in user, rows of Performance put in
// by hand, the tree written out as indented lines, and printed reports read back.
#pragma once
#include "core/session.h"
#include "core/ui/treekeys.h"
#include "notebooks/trees/notetree.h"
#include "support/suite_test.h"

#include <QApplication>
#include <QTreeWidget>
#include <functional>

class NotebookTest : public SuiteTest {
protected:
    void SetUp() override {
        SuiteTest::SetUp();
        signIn({.accountSet = QStringLiteral("甲账套"), .idCard = QStringLiteral("110101"), .serverHost = QStringLiteral("127.0.0.1:8080"),
                .runMode = QStringLiteral("主程序")});
    }

    // A notebook row in the cloud database: "id, ptype, userid, title, pid, addtime" and more.
    void row(const QString& columns, const QString& values, const QString& role = QStringLiteral("cloud")) {
        exec(role, QStringLiteral("insert into Performance (%1) values (%2)").arg(columns, values));
    }
    int lastId(const QString& role = QStringLiteral("cloud")) { return count(role, QStringLiteral("select max(id) from Performance")); }

    // "+text" for an expanded node, two blanks of indent a level.
    static QString dump(QTreeWidget* tree) {
        QStringList out;
        std::function<void(QTreeWidgetItem*, int)> walk = [&](QTreeWidgetItem* n, int depth) {
            out << QString(depth * 2, QLatin1Char(' ')) + (n->isExpanded() ? QStringLiteral("+") : QString()) + n->text(0);
            for (int i = 0; i < n->childCount(); ++i) walk(n->child(i), depth + 1);
        };
        for (int i = 0; i < tree->topLevelItemCount(); ++i) walk(tree->topLevelItem(i), 0);
        return out.join(QLatin1Char('\n'));
    }
    static void select(QTreeWidget* tree, const QString& key) {
        QTreeWidgetItem* n = ui::findNode(tree, key);
        ASSERT_NE(n, nullptr) << key;
        tree->clearSelection();
        tree->setCurrentItem(n);
        n->setSelected(true);
    }

    // The report preview the last print opened, rendered to PDF and read back.
    QString printedText() {
        const std::optional<QString> text = previewText();
        if (!text) ADD_FAILURE() << "no report shown";
        return text.value_or(QString());
    }
};

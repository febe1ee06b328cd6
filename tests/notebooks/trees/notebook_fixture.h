// Fixture of the tree notebook tests: a signed-in user, rows of Performance put in
// by hand, the tree written out as indented lines, and printed reports read back.
#pragma once
#include "core/session.h"
#include "core/ui/treekeys.h"
#include "notebooks/trees/notetree.h"
#include "support/suite_test.h"

#include <QApplication>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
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
        QPrintPreviewDialog* dlg = nullptr;
        for (auto* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QPrintPreviewDialog*>(w); d && d->isVisible()) dlg = d;
        if (!dlg) {
            ADD_FAILURE() << "no report shown";
            return {};
        }
        const QString file = pdfDir_.filePath(QStringLiteral("print%1.pdf").arg(++pdfs_));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        Q_EMIT dlg->paintRequested(&printer);
        dlg->reject();
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
        EXPECT_TRUE(p.waitForFinished(20000));
        // the embedded fonts map some glyphs back to compatibility code points
        return QString::fromUtf8(p.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
    }

private:
    QTemporaryDir pdfDir_;
    int pdfs_ = 0;
};

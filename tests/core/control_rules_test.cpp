// Lists, trees and text boxes behave as the windows expect (core/ui/treewidget.h,
// core/ui/textlines.h): one table per kind of control, driven by the mouse and
// keys as a user drives them.
#include "core/ui/controls.h"
#include "core/ui/textlines.h"
#include "core/ui/treewidget.h"
#include "support/list_helpers.h"
#include "support/suite_test.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>
#include <functional>
#include <stdexcept>

namespace {

class ControlRules : public SuiteTest {};

// A window with a line box and a list (check boxes on its lines) or a tree
// (node "b" has a child "b1"), lines "a", "b", "c".
struct Lines {
    QWidget window;
    QTreeWidget* list;
    QList<QTreeWidgetItem*> lines;
    QStringList heard;   // what the window's handlers were given: a line's text or "-"

    explicit Lines(bool tree) {
        list = tree ? ui::treeView(&window, "TreeView1") : ui::reportList(&window, "ListView1");
        auto* v = new QVBoxLayout(&window);
        v->addWidget(ui::lineEdit(&window, "Text1"));
        v->addWidget(list);
        window.resize(300, 320);
        for (const char* t : {"a", "b", "c"}) {
            auto* it = new QTreeWidgetItem(list, {QString::fromLatin1(t)});
            if (!tree) it->setCheckState(0, Qt::Unchecked);
            lines << it;
        }
        if (tree) new QTreeWidgetItem(lines[1], {QStringLiteral("b1")});
    }
};
QString name(const QTreeWidgetItem* it) { return it ? it->text(0) : QStringLiteral("-"); }

// A double click anywhere on the list is its double click, once, with the line
// under the mouse or none; one sent by code is heard the same way.
TEST_F(ControlRules, a_list_double_click_is_heard_on_every_point_of_the_list) {
    struct Case {
        const char* name;
        std::function<void(Lines&)> act;
        QStringList heard;
    } const cases[] = {
        {"on a line", [](Lines& t) { mouse::doubleClick(t.list, t.lines[1]); }, {"b"}},
        {"on a line's check box", [](Lines& t) { mouse::doubleClick(t.list, t.lines[2], true); }, {"c"}},
        {"below the last line", [](Lines& t) { mouse::doubleClick(t.list, nullptr); }, {"-"}},
        {"on an empty list",
         [](Lines& t) {
             t.list->clear();
             mouse::doubleClick(t.list, nullptr);
         },
         {"-"}},
        {"sent by code", [](Lines& t) { Q_EMIT t.list->itemDoubleClicked(t.lines[0], 0); }, {"a"}},
        {"with the right button",
         [](Lines& t) { QTest::mouseDClick(t.list->viewport(), Qt::RightButton, {}, mouse::at(t.list, t.lines[0])); },
         {}},
    };
    for (const Case& c : cases) {
        for (bool tree : {false, true}) {
            if (tree && QByteArray(c.name).contains("check box")) continue;
            Lines t(tree);   // a fresh list for each case
            ui::onDoubleClick(t.list, &t.window, [&t](QTreeWidgetItem* it) { t.heard << name(it); });
            c.act(t);
            EXPECT_EQ(t.heard, c.heard) << c.name << (tree ? " (tree)" : " (list)");
        }
    }
}

// The chosen line (currentItem) is the one the user clicked or moved to, or the
// code chose; nothing else chooses one.
TEST_F(ControlRules, a_line_is_chosen_only_by_the_user_or_the_code) {
    struct Case {
        const char* name;
        bool tree;
        std::function<void(Lines&)> act;
        const char* chosen;   // "-": none
    } const cases[] = {
        {"shown, focused, untouched", true, [](Lines& t) { t.list->setFocus(Qt::TabFocusReason); }, "-"},
        {"focus leaves and comes back", true,
         [](Lines& t) {
             t.list->setFocus(Qt::TabFocusReason);
             t.window.findChild<QLineEdit*>(QStringLiteral("Text1"))->setFocus(Qt::TabFocusReason);
             t.list->setFocus(Qt::BacktabFocusReason);
         },
         "-"},
        {"refilled while focused", true,
         [](Lines& t) {
             t.list->setFocus(Qt::TabFocusReason);
             t.list->clear();
             new QTreeWidgetItem(t.list, {QStringLiteral("x")});
             t.list->clearFocus();
             t.list->setFocus(Qt::TabFocusReason);
         },
         "-"},
        {"a node clicked", true, [](Lines& t) { mouse::click(t.list, t.lines[1]); }, "b"},
        {"a node chosen by code", true, [](Lines& t) { t.list->setCurrentItem(t.lines[2]); }, "c"},
        {"keys move from the clicked node", true,
         [](Lines& t) {
             mouse::click(t.list, t.lines[0]);
             QTest::keyClick(t.list, Qt::Key_Down);
         },
         "b"},
        {"the chosen node removed", true,
         [](Lines& t) {
             mouse::click(t.list, t.lines[1]);
             delete t.lines[1];
         },
         "-"},
        {"the parent of the chosen node removed", true,
         [](Lines& t) {
             t.list->expandAll();
             mouse::click(t.list, t.lines[1]->child(0));
             delete t.lines[1];
         },
         "-"},
        {"another node removed", true,
         [](Lines& t) {
             mouse::click(t.list, t.lines[1]);
             delete t.lines[2];
         },
         "b"},
        {"a line's text clicked", false, [](Lines& t) { mouse::click(t.list, t.lines[2]); }, "c"},
        {"a line's check box clicked", false, [](Lines& t) { mouse::click(t.list, t.lines[1], true); }, "b"},
        {"a check box clicked after another line", false,
         [](Lines& t) {
             mouse::click(t.list, t.lines[0]);
             mouse::click(t.list, t.lines[2], true);
         },
         "c"},
    };
    for (const Case& c : cases) {
        Lines t(c.tree);
        t.window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&t.window));
        c.act(t);
        QTreeWidgetItem* chosen = t.list->currentItem();
        EXPECT_EQ(name(chosen), QString::fromLatin1(c.chosen)) << c.name;
        if (chosen) EXPECT_TRUE(chosen->isSelected()) << c.name;
        else EXPECT_TRUE(t.list->selectedItems().isEmpty()) << c.name;
    }
}

// A click on a line's check box ticks it and is a click on that line: the
// window's click handler finds the line chosen.
TEST_F(ControlRules, a_click_on_a_check_box_is_a_click_on_its_line) {
    Lines t(false);
    QStringList seen;
    ui::on(t.list, &QTreeWidget::itemClicked, &t.window, [&](QTreeWidgetItem* it, int) { seen << name(it) + name(t.list->currentItem()); });
    mouse::click(t.list, t.lines[1], true);
    EXPECT_EQ(t.lines[1]->checkState(0), Qt::Checked);
    mouse::click(t.list, t.lines[1], true);
    mouse::click(t.list, t.lines[0]);
    EXPECT_EQ(seen, (QStringList{"bb", "bb", "aa"}));
    EXPECT_EQ(t.lines[1]->checkState(0), Qt::Unchecked);   // ticked, then unticked
    EXPECT_EQ(t.lines[0]->checkState(0), Qt::Unchecked);   // a click on the text ticks nothing
}

TEST_F(ControlRules, only_lists_made_by_the_factories_take_a_double_click_handler) {
    QTreeWidget plain;
    QWidget receiver;
    EXPECT_THROW(ui::onDoubleClick(&plain, &receiver, [](QTreeWidgetItem*) {}), std::logic_error);
}

// Multi-line boxes give their text with CR LF between lines, whatever the lines
// ended with when the text was put in or typed.
TEST_F(ControlRules, text_boxes_give_and_take_cr_lf) {
    struct Case {
        const char* name;
        const char* in;
        const char* out;
    } const cases[] = {
        {"CR LF", "第一行\r\n第二行", "第一行\r\n第二行"},
        {"empty", "", ""},
        {"one line", "it's O'K", "it's O'K"},
        {"LF", "a\nb", "a\r\nb"},
        {"lone CR", "a\rb", "a\r\nb"},
        {"empty lines and a last end", "一\r\n\r\n二\r\n", "一\r\n\r\n二\r\n"},
    };
    QPlainTextEdit plain;
    QTextEdit rich;
    for (const Case& c : cases) {
        plain.setPlainText(QString::fromUtf8(c.in));
        rich.setPlainText(QString::fromUtf8(c.in));
        EXPECT_EQ(ui::boxText(&plain), QString::fromUtf8(c.out)) << c.name;
        EXPECT_EQ(ui::boxText(&rich), QString::fromUtf8(c.out)) << c.name;
    }
    plain.clear();
    plain.show();
    QTest::keyClicks(&plain, QStringLiteral("x"));
    QTest::keyClick(&plain, Qt::Key_Return);
    QTest::keyClick(&plain, Qt::Key_Return);
    QTest::keyClicks(&plain, QStringLiteral("y"));
    EXPECT_EQ(ui::boxText(&plain), QStringLiteral("x\r\n\r\ny"));
}

// Imported lines end at CR LF or a lone CR; a lone LF stays in its line.
TEST_F(ControlRules, imported_lines_end_at_cr_lf_or_a_lone_cr) {
    struct Case {
        const char* in;
        QStringList lines;
    } const cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"\r\n", {""}},
        {"\r", {""}},
        {"\r\r\n", {"", ""}},
        {"\n", {"\n"}},
        {"a|1\nb|2\r\nc|3", {"a|1\nb|2", "c|3"}},
        {"a\r\n\r\nb\r\n", {"a", "", "b"}},
        {"a\rb\r\n\nc", {"a", "b", "\nc"}},
        {"a\n\r", {"a\n"}},
    };
    for (const Case& c : cases) EXPECT_EQ(ui::importLines(QString::fromLatin1(c.in)), c.lines) << c.in;

    // any lines without CR, each ended by CR LF or CR (the last one perhaps not):
    // the same lines come back. A lone CR before a line that starts with LF would
    // be CR LF, so such a line ends with CR LF.
    QRandomGenerator rng(57);
    const QString alphabet = QStringLiteral("ab|\n 一");
    for (int round = 0; round < 500; ++round) {
        QStringList want;
        for (int i = int(rng.bounded(6)); i > 0; --i) {
            QString line;
            for (int k = int(rng.bounded(5)); k > 0; --k) line += alphabet.at(int(rng.bounded(alphabet.size())));
            want << line;
        }
        QString text;
        for (qsizetype i = 0; i < want.size(); ++i) {
            text += want[i];
            const bool last = i == want.size() - 1;
            if (last && !want[i].isEmpty() && rng.bounded(2)) break;
            const bool lfNext = !last && want[i + 1].startsWith(QLatin1Char('\n'));
            text += lfNext || rng.bounded(2) ? QStringLiteral("\r\n") : QStringLiteral("\r");
        }
        EXPECT_EQ(ui::importLines(text), want) << text.toStdString();
    }
}

} // namespace

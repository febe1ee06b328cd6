/*
 * Works the jgjs list form by mouse and checks three things: the rows and titles on screen, the
 * Performance table in the cloud store, and the messages. The form has two lists in one view: it
 * opens on the futures entries and turns to the formulas when Command4 is clicked, so a test must
 * click that before it looks for formulas. Deleting and adding act on the store and then refill
 * the view. A double click passes the row to the jgjsadd editor through core::session().
 */
#include "pricing/jgjs.h"
#include "pricing/jgjsadd.h"
#include "pricing_fixture.h"
#include "support/list_helpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

using pricing::jgjs;

namespace {

class FormulaList : public PricingTest {
protected:
    void click(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
    // The texts of one column on the page shown, top to bottom, hidden columns included. Column 0
    // is the row's number, 1 its id and 2 its title; the items follow from column 3.
    QStringList column(const jgjs& w, int c) {
        QStringList out;
        for (int i = 0; i < w.ListView1->topLevelItemCount(); ++i) out << w.ListView1->topLevelItem(i)->text(c);
        return out;
    }
};

TEST_F(FormulaList, pages_27_rows_and_shows_the_users_formulas_after_refresh) {
    // One formula more than a page holds, so the second page has a single row. The one added for
    // u2 must not be counted: the total stays 28, not 29.
    for (int i = 1; i <= 28; ++i) addFormula(QStringLiteral("公式%1").arg(i));
    addFormula(QStringLiteral("别人的"), {}, {}, QStringLiteral("u2"));
    jgjs& w = ui::form<jgjs>();
    // opening shows the futures entries: none yet
    EXPECT_EQ(w.ListView1->topLevelItemCount(), 0);
    // With no records the page number is 0 as well, not 1.
    EXPECT_EQ(w.Frame1->title(), QStringLiteral("共0条记录 当前页:0 / 0"));
    EXPECT_EQ(w.Combo1->currentText(), QStringLiteral("请选择"));

    click(w.Command4);
    ASSERT_EQ(w.ListView1->topLevelItemCount(), 27);
    EXPECT_EQ(w.Frame1->title(), QStringLiteral("共28条记录 当前页:1 / 2"));
    EXPECT_EQ(w.ListView1->topLevelItem(0)->text(0), QStringLiteral("1"));
    EXPECT_EQ(w.ListView1->topLevelItem(26)->text(0), QStringLiteral("27"));
    // The next page holds only the 28th formula, and its number starts again at 1: numbers count
    // within the page.
    click(w.Command7);
    EXPECT_EQ(column(w, 0), QStringList{QStringLiteral("1")});
    EXPECT_EQ(column(w, 2), QStringList{QStringLiteral("公式28")});
    EXPECT_EQ(w.Frame1->title(), QStringLiteral("共28条记录 当前页:2 / 2"));
    // On the last page another step forward changes nothing.
    click(w.Command7);
    EXPECT_EQ(w.Frame1->title(), QStringLiteral("共28条记录 当前页:2 / 2"));
    // There are only two pages, so Command5 and Command6 both have to end on the first, and
    // Command7 and Command8 both on the second.
    click(w.Command5);
    EXPECT_EQ(w.Frame1->title(), QStringLiteral("共28条记录 当前页:1 / 2"));
    click(w.Command8);
    EXPECT_EQ(w.Frame1->title(), QStringLiteral("共28条记录 当前页:2 / 2"));
    click(w.Command6);
    EXPECT_EQ(w.ListView1->topLevelItemCount(), 27);
}

TEST_F(FormulaList, item_columns_follow_their_check_boxes) {
    // The second argument names the columns to fill and the third gives their values in the same
    // order. Items 1 and 5 get a name and a value here; the others stay without.
    addFormula(QStringLiteral("甲"), QStringLiteral("State, money1, title3, wjkd1"), QStringLiteral("'包装', 5.5, '扣点', 3"));
    jgjs& w = ui::form<jgjs>();
    w.show();
    click(w.Command4);
    QTreeWidget* l = w.ListView1;
    // Item 1 is in column 3 and shows its name, value and unit joined together.
    EXPECT_EQ(l->topLevelItem(0)->text(3), QStringLiteral("包装=5.5元"));
    EXPECT_EQ(l->topLevelItem(0)->text(7), QStringLiteral("扣点=3%"));
    EXPECT_EQ(l->topLevelItem(0)->text(6), QStringLiteral("=元"));   // neither name nor value
    EXPECT_TRUE(l->isColumnHidden(1));   // id
    // shown at opening: items 1-3, 9, 13, 14 and the last four
    QList<int> shownItems;
    // Item n sits in column n + 2, behind number, id and title, so the 20 items take columns 3 to
    // 22.
    for (int item = 1; item <= 20; ++item)
        if (!l->isColumnHidden(item + 2)) shownItems << item;
    EXPECT_EQ(shownItems, (QList<int>{1, 2, 3, 9, 13, 14, 17, 18, 19, 20}));
    // The boxes count from 0 and the items from 1: Check[3] belongs to item 4, in column 6.
    EXPECT_EQ(w.Check[3]->text(), QStringLiteral("有形物价成本4"));
    w.Check[3]->click();
    EXPECT_FALSE(l->isColumnHidden(6));
    // A hidden column has width 0 in Qt, so showing it must also leave it wide enough to read.
    EXPECT_GE(l->columnWidth(6), 100);
    EXPECT_EQ(l->topLevelItemCount(), 1);   // the rows stay
    w.Check[3]->click();
    EXPECT_TRUE(l->isColumnHidden(6));
}

TEST_F(FormulaList, futures_entries_need_a_picked_category) {
    // Only the two classes under parent 1056 may be offered; the third, under 1057, must not reach
    // the combo box.
    exec(QStringLiteral("cloud"), QStringLiteral("insert into Class (ParentID, ClassName) values (1056, '直通车'), (1056, '淘宝客'), (1057, '别的')"));
    jgjs& w = ui::form<jgjs>();
    EXPECT_EQ(w.Combo1->count(), 2);
    click(w.Command1);
    EXPECT_EQ(lastMessage(), QStringLiteral("请先选择开仓的类别！"));
    // Text typed by hand matches no entry of the list, so it doesn't count as a picked category
    // and nothing is inserted.
    w.Combo1->setEditText(QStringLiteral("乱写"));
    click(w.Command1);
    EXPECT_EQ(count(QStringLiteral("cloud"), QStringLiteral("select count(*) from Performance where ptype='期货开仓'")), 0);

    click(w.Command4);   // showing formulas; 开仓 goes back to the futures entries
    // Indexes count from 0, so this picks the second category, whose name becomes the new entry's
    // title.
    w.Combo1->setCurrentIndex(1);
    click(w.Command1);
    EXPECT_EQ(lastMessage(), QStringLiteral("ok"));
    EXPECT_EQ(count(QStringLiteral("cloud"), QStringLiteral("select count(*) from Performance where ptype='期货开仓' and title='淘宝客'")), 1);
    EXPECT_EQ(column(w, 2), QStringList{QStringLiteral("淘宝客")});
    // The view must have left the formulas: its current statement is the one for futures entries
    // again.
    EXPECT_EQ(w.listStatement().text, w.futuresStatement().text);
}

TEST_F(FormulaList, deletes_the_checked_rows_of_the_kinds_it_lists) {
    const int a = addFormula(QStringLiteral("甲"));
    const int b = addFormula(QStringLiteral("乙"));
    const int c = addFormula(QStringLiteral("丙"));
    const int futures = addRow(QStringLiteral("期货开仓"), QStringLiteral("直通车"));
    jgjs& w = ui::form<jgjs>();
    // Only the futures entry shows at opening; the three formulas are in the same table but of
    // another kind.
    ASSERT_EQ(w.ListView1->topLevelItemCount(), 1);
    click(w.Command3);
    EXPECT_EQ(lastMessage(), QStringLiteral("您什么也没有选择 无法操作！！！  "));

    // a futures entry is deleted from its list, and the list turns to the formulas
    w.ListView1->topLevelItem(0)->setCheckState(0, Qt::Checked);
    click(w.Command3);
    EXPECT_EQ(lastMessage(), QStringLiteral("ok"));
    EXPECT_EQ(count(QStringLiteral("cloud"), QStringLiteral("select count(*) from Performance where id=%1").arg(futures)), 0);
    EXPECT_EQ(column(w, 2), (QStringList{QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("丙")}));

    // a row whose id became another kind's meanwhile is left alone
    w.ListView1->topLevelItem(0)->setCheckState(0, Qt::Checked);
    w.ListView1->topLevelItem(2)->setCheckState(0, Qt::Checked);
    // Changes the kind in the store while the view still shows the row as a checked formula.
    exec(QStringLiteral("cloud"), QStringLiteral("update Performance set ptype='活动报名要求表' where id=%1").arg(c));
    click(w.Command3);
    // The delete goes by kind as well as id. Of the two checked rows, the first is still a formula
    // and goes; the other has changed kind and stays, as does the unchecked one, hence 2 left.
    EXPECT_EQ(count(QStringLiteral("cloud"), QStringLiteral("select count(*) from Performance where id=%1").arg(a)), 0);
    EXPECT_EQ(count(QStringLiteral("cloud"), QStringLiteral("select count(*) from Performance where id in (%1,%2)").arg(b).arg(c)), 2);
    // The refilled view also drops the row that changed kind, though it is still in the store.
    EXPECT_EQ(column(w, 2), QStringList{QStringLiteral("乙")});
}

// A double click hands the row to the editor; its save refills the list with the kind shown.
// The list opens empty (no futures entries): its double click says so.
TEST_F(FormulaList, double_click_on_an_empty_list_opens_nothing) {
    jgjs& w = ui::form<jgjs>();
    ASSERT_EQ(w.ListView1->topLevelItemCount(), 0);
    mouse::doubleClick(w.ListView1, nullptr);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, QStringLiteral("没有选择任何数据!"));
    EXPECT_EQ(shown[0].title, QStringLiteral("操作提示"));
    EXPECT_FALSE(ui::formLoaded<pricing::jgjsadd>());
    // The edit mode must stay unset as well, or a later opening of the editor could take it for a
    // request to change a row.
    EXPECT_TRUE(core::session().FormulaEditMode.isEmpty());
}

TEST_F(FormulaList, double_click_opens_the_editor_on_the_row) {
    const int id = addFormula(QStringLiteral("甲"), QStringLiteral("money1"), QStringLiteral("4"));
    // Makes the opening list differ from the formulas, so the test would notice if the wrong kind
    // were shown after saving.
    addRow(QStringLiteral("期货开仓"), QStringLiteral("直通车"));
    // Stands for a record picked earlier elsewhere; the double click must reset it to 0 and set
    // the formula's id instead.
    core::session().PickedRecordId = 77;
    jgjs& w = ui::form<jgjs>();
    click(w.Command4);
    QTreeWidgetItem* row = w.ListView1->topLevelItem(0);
    mouse::doubleClick(w.ListView1, row);
    const core::Session& s = core::session();
    EXPECT_EQ(s.PickedRecordId, 0);
    EXPECT_EQ(s.PickedFormulaId, id);
    EXPECT_EQ(s.FormulaEditMode, QStringLiteral("修改"));
    // Asked before ui::form() is called, since that call would load the editor itself and hide
    // that the double click had not.
    ASSERT_TRUE(ui::formLoaded<pricing::jgjsadd>());
    auto& editor = ui::form<pricing::jgjsadd>();
    EXPECT_EQ(editor.windowTitle(), QStringLiteral("修改"));
    EXPECT_EQ(editor.Text1->text(), QStringLiteral("甲"));

    QTest::mouseClick(editor.Command4, Qt::LeftButton);
    editor.Text1->setText(QStringLiteral("甲改"));
    QTest::mouseClick(editor.Command5, Qt::LeftButton);
    EXPECT_EQ(lastMessage(), QStringLiteral("修改成功！"));
    // No click on the list comes in between: saving in the editor refills it, and it still shows
    // formulas, not the futures entry.
    EXPECT_EQ(column(w, 2), QStringList{QStringLiteral("甲改")});
}

} // namespace

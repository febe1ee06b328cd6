/*
 * Works the goods panel inside the order window and compares the list rows, the total, the last
 * message, the stored lines and the follow-up notes. A line is built from the search, goods,
 * variant and quantity boxes; change and delete act on checked rows and ask first. The answer is
 * therefore set up before the click. Searching rewrites the other boxes, so the tests fill variant
 * and quantity after it.
 */
#include "entry_fixture.h"

namespace {

class PanelTest : public EntryTest {
protected:
    // Joins text, key and type with bars in id order, so first() is the oldest note and last() the
    // newest.
    QStringList notes() {
        QStringList out;
        for (const QVariantList& r : db(QStringLiteral("server")).Select(QStringLiteral("select gdtxt, pid_key, gdtype from gdtable order by id")).rows)
            out << r[0].toString() + QLatin1Char('|') + r[1].toString() + QLatin1Char('|') + r[2].toString();
        return out;
    }
    static QStringList row(ui::GoodsLinePanel* p, int i) {
        QStringList out;
        for (int c = 0; c < 5; ++c) out << p->ListView1->topLevelItem(i)->text(c);
        return out;
    }
    // The rows must exist: topLevelItem() gives null for an index past the end.
    static void check(ui::GoodsLinePanel* p, std::initializer_list<int> rows) {
        for (int i : rows) p->ListView1->topLevelItem(i)->setCheckState(0, Qt::Checked);
    }
};

TEST_F(PanelTest, search_fills_goods_and_variants_per_keystroke) {
    addku& w = window();
    ui::GoodsLinePanel* p = w.goods;
    // A 5 is entered first so that the search's reset to 1 can be seen.
    p->Combo4->setEditText(QStringLiteral("5"));
    p->Text11->setText(QStringLiteral("A"));   // keystroke by keystroke
    // Both searches match A001; two variants afterwards, not four, show that the list is emptied
    // before it is refilled.
    p->Text11->setText(QStringLiteral("A0"));
    EXPECT_EQ(p->Combo2->currentText(), "A001／1");
    EXPECT_EQ(p->Combo3->count(), 2);
    EXPECT_EQ(p->Combo3->currentText(), "黑色M／11");
    EXPECT_EQ(p->Combo4->currentText(), "1");
    // blanks list every goods; "%" is no wildcard; no match leaves the lists empty
    p->Text11->setText(QStringLiteral("  "));
    EXPECT_EQ(p->Combo2->count(), 2);
    // Taken as a wildcard, this would list both goods.
    p->Text11->setText(QStringLiteral("%"));
    EXPECT_EQ(p->Combo2->count(), 0);
    EXPECT_EQ(p->Combo3->count(), 0);
    // a goods typed without its id has no variants
    p->Combo2->setEditText(QStringLiteral("A001"));
    EXPECT_EQ(p->Combo3->count(), 0);
    // a click into the search box empties it
    QTest::mouseClick(p->Text11, Qt::LeftButton);
    EXPECT_EQ(p->Text11->text(), "");
}

TEST_F(PanelTest, add_change_delete_write_lines_and_follow_up_notes) {
    addku& w = window();
    ui::GoodsLinePanel* p = w.goods;
    addLine(w, "A001", "白色L／12", "3");
    addLine(w, "B002", nullptr, "-1");
    ASSERT_EQ(p->ListView1->topLevelItemCount(), 2);
    // The record key is given out when the line is stored, so it is read from the list and not
    // written as a constant.
    const QString rec = p->ListView1->topLevelItem(0)->text(1);
    EXPECT_EQ(row(p, 0), (QStringList{"A001", rec, "白色L", "3", "A001"}));
    // 3 and -1 add up to 2: a negative quantity is accepted and lowers the total.
    EXPECT_EQ(p->hj->text(), "总计： 2件");
    // The box held -1 for the second line; adding puts it back to 1.
    EXPECT_EQ(p->Combo4->currentText(), "1");
    EXPECT_EQ(notes().first(), "增加产品  [A001]白色L  数量：3 完成！|1|:u1");

    // both checked lines become the boxes' goods, variant and quantity
    p->Text11->setText(QStringLiteral("A001"));
    // Set after the search, which would have put it back to 1.
    p->Combo4->setEditText(QStringLiteral("4"));
    check(p, {0, 1});
    answerYes();
    p->Command5->click();
    EXPECT_EQ(lastMessage(), "更改成功！");
    // The lines held variant 12 of goods 1 and goods 2; both now hold goods 1, variant 11, and 2 x
    // 4 gives the total of 8.
    EXPECT_EQ(count(shop, QStringLiteral("select count(*) from G_Trade_GoodsList where GoodsID=1 and SpecID=11 and SellCount=4")), 2);
    EXPECT_EQ(p->hj->text(), "总计： 8件");
    EXPECT_EQ(notes().last(), "更改产品  [A001]黑色M  数量：4 完成！|1|:u1");

    // a deleted variant or goods shows as no data; delete notes what was stored
    exec(shop, QStringLiteral("delete from G_Goods_GoodsSpec where SpecID=11"));
    // The rows are removed behind the panel's back, so the list has to be rebuilt before it can
    // show that.
    p->addXX();
    EXPECT_EQ(p->ListView1->topLevelItem(0)->text(2), "无数据");
    // The box says 7 while the line stores 4. The note must name 4, and unlike adding, deleting
    // leaves the box alone.
    p->Combo4->setEditText(QStringLiteral("7"));
    check(p, {1});
    answerYes();
    p->Command6->click();
    EXPECT_EQ(lastMessage(), "删除成功！");
    EXPECT_EQ(notes().last(), "删除产品  [A001]无数据数量：4 完成！|1|:u1");
    EXPECT_EQ(p->Combo4->currentText(), "7");
    // The return value is the number of lines left.
    EXPECT_EQ(p->addXX(), 1);
    exec(shop, QStringLiteral("delete from G_Goods_GoodsList where GoodsID=1"));
    p->addXX();
    // With the goods gone the variant column is blank; the no-data text moves to the first column.
    EXPECT_EQ(row(p, 0).mid(2, 1), QStringList{""});
    EXPECT_EQ(row(p, 0).first(), "无数据");
}

TEST_F(PanelTest, refusals_and_answers_change_nothing) {
    addku& w = window();
    ui::GoodsLinePanel* p = w.goods;
    struct Case {
        const char* goods;
        const char* variantKey;
        const char* quantity;
        const char* message;
    };
    // Each case has one bad box and two good ones, so the message shows which check refused it.
    // The number after the full-width slash is the id; without it the entry is refused.
    for (const Case& c : {Case{"A001／1", "黑色M／11", "2.5", "“数量”必须填写整数！"}, Case{"A001／1", "黑色M／11", "两件", "“数量”必须填写整数！"},
                          Case{"A001／1", "黑色M", "1", "“规格”请从列表中选择：编号必须是整数！"},
                          Case{"请输入", "黑色M／11", "1", "“货号”请从列表中选择：编号必须是整数！"}}) {
        p->Combo2->setEditText(QString::fromUtf8(c.goods));
        // Filled after the goods, so that a refill of the variant list cannot replace the entry
        // under test.
        p->Combo3->setEditText(QString::fromUtf8(c.variantKey));
        p->Combo4->setEditText(QString::fromUtf8(c.quantity));
        p->Command4->click();
        EXPECT_EQ(lastMessage(), c.message) << c.quantity << c.variantKey << c.goods;
    }
    EXPECT_EQ(count(shop, QStringLiteral("select count(*) from G_Trade_GoodsList")), 0);
    addLine(w, "A001", nullptr, "2");
    answerNo();
    p->Command6->click();
    EXPECT_EQ(lastMessage(), "取消成功！");
    answerYes();
    // The answer is yes but no row is checked, so there is nothing to change.
    p->Command5->click();
    EXPECT_EQ(lastMessage(), "您什么也没有选择或者产品不存在！！！  ");
    // a line deleted by another window meanwhile is skipped
    check(p, {0});
    // The checked row stays on screen while its record is gone; the change must not write the line
    // again.
    exec(shop, QStringLiteral("delete from G_Trade_GoodsList"));
    answerYes();
    p->Command5->click();
    EXPECT_EQ(lastMessage(), "您什么也没有选择或者产品不存在！！！  ");
    EXPECT_EQ(count(shop, QStringLiteral("select count(*) from G_Trade_GoodsList")), 0);
    // The one note is from the line added above; the refused and cancelled steps wrote none.
    EXPECT_EQ(notes().size(), 1);
}

TEST_F(PanelTest, picking_a_line_fills_the_boxes_with_quantity_one) {
    addku& w = window();
    ui::GoodsLinePanel* p = w.goods;
    addLine(w, "A001", "白色L／12", "6");
    // The boxes now stand on B002, so finding A001 in them later proves that the pick filled them.
    addLine(w, "B002", nullptr, "2");
    p->ListView1->setCurrentItem(p->ListView1->topLevelItem(0));
    p->Combo4->setEditText(QStringLiteral("9"));
    // The handler is called directly on the current row. The quantity becomes 1, neither the typed
    // 9 nor the stored 6.
    p->ListView1_Click();
    EXPECT_EQ(p->Text11->text(), "A001");
    EXPECT_EQ(p->Combo2->currentText(), "A001／1");
    EXPECT_EQ(p->Combo3->currentText(), "白色L／12");
    EXPECT_EQ(p->Combo4->currentText(), "1");
}

} // namespace

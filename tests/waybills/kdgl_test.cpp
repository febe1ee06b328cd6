/*
 * Drives the form through its widgets against a seeded moban table and checks the list text, the
 * messages, the stored rows and when cc is enabled. Command1 starts an addition and enables cc,
 * which confirms it; a successful save disables cc again. Command2 followed by cc leaves the table
 * unchanged.
 */
#include "waybills/kdgl.h"
#include "core/session.h"
#include "core/ui/form.h"
#include "support/suite_test.h"

#include <QTest>

namespace {

class KdglTest : public SuiteTest {
protected:
    void SetUp() override {
        SuiteTest::SetUp();
        connectSession();
        // The null name yields the bare entry "5.", and the gap between 2 and 5 shows that new ids
        // follow the highest one.
        exec("cloud", "insert into moban (id, mbname) values (2, '圆通快递'), (5, null)");
    }
    static QStringList lines(kdgl& w) {
        QStringList out;
        for (int i = 0; i < w.List1->count(); ++i) out << w.List1->item(i)->text();
        return out;
    }
    static void pick(kdgl& w, int row) {
        w.List1->setCurrentRow(row);
        // visualItemRect is in viewport coordinates, so the click must go to the viewport.
        QTest::mouseClick(w.List1->viewport(), Qt::LeftButton, {}, w.List1->visualItemRect(w.List1->item(row)).center());
    }
};

TEST_F(KdglTest, adds_names_as_typed_and_lists_them_as_id_dot_name) {
    auto& w = ui::form<kdgl>();
    EXPECT_EQ(lines(w), (QStringList{"2.圆通快递", "5."}));
    EXPECT_FALSE(w.cc->isEnabled());
    // A quote, blanks alone and a repeated name are all accepted.
    for (const QString& name : {QString("O'Neil.速递"), QString("   "), QString("O'Neil.速递")}) {
        w.Command1->click();
        EXPECT_EQ(w.Text1->text(), "");
        w.Text1->setText(name);
        w.cc->click();
        EXPECT_EQ(lastMessage(), "增加成功");
        EXPECT_FALSE(w.cc->isEnabled());
    }
    EXPECT_EQ(lines(w), (QStringList{"2.圆通快递", "5.", "6.O'Neil.速递", "7.   ", "8.O'Neil.速递"}));
    // the id is what stands before the first dot
    pick(w, 2);
    EXPECT_EQ(w.Text1->text(), "O'Neil.速递");
    // The null name must clear the box, which still holds row 2's name.
    pick(w, 1);
    EXPECT_EQ(w.Text1->text(), "");
}

TEST_F(KdglTest, an_empty_name_is_refused_and_a_change_stores_nothing) {
    auto& w = ui::form<kdgl>();
    w.Command1->click();
    w.cc->click();
    EXPECT_EQ(messages(), QStringList{"名称不能为空"});
    EXPECT_TRUE(w.cc->isEnabled());
    pick(w, 0);
    EXPECT_FALSE(w.cc->isEnabled());
    w.Command2->click();
    w.Text1->setText("新名字");
    w.cc->click();
    EXPECT_FALSE(w.cc->isEnabled());
    // Still only the earlier refusal: the change gives no message.
    EXPECT_EQ(messages().size(), 1);
    EXPECT_EQ(count("cloud", "select count(*) from moban"), 2);
    EXPECT_EQ(value("cloud", "select mbname from moban where id=2").toString(), "圆通快递");
}

} // namespace

// The publish entry: entries with and without a category path.
#include "products/proadd.h"
#include "products_fixture.h"

#include <QCheckBox>
#include <QPlainTextEdit>

using products::proadd;

// Drives the publish form through its own widgets and reads back the Performance row that one
// click on Command1 stores. The form loads its pickers from Class when shown, so a test must put
// its category rows in first. Combo1, midclass and Combo3 hold the three levels of the path, and
// mylm decides whether a path is stored. The recorded messages tell a save from a refusal, so they
// are cleared before a click; Performance is emptied before a save whose row is read back.
TEST_F(ProductsTest, publish_entries_store_their_category_path) {
    exec(QStringLiteral("server"), QStringLiteral("insert into Class (Classid, ParentID, ClassName, delf) values (16, 12, '外套', 0), "
                                                  "(31, 16, '风衣', 0), (13, 289, '旧类', 1)"));
    auto& w = ui::form<proadd>();
    w.Show();
    EXPECT_EQ(w.proml->text(), QStringLiteral("Label1"));   // no entry yet
    // The fixture puts 12, 447 and 449 under 289; the retired 13 makes four.
    EXPECT_EQ(w.Combo1->count(), 4);                       // retired categories are listed too
    EXPECT_EQ(w.Combo1->currentText(), QStringLiteral("女装 (SC12)"));
    EXPECT_EQ(w.midclass->currentText(), QStringLiteral("裙子 (15)"));
    EXPECT_EQ(w.Combo3->count(), 0);                       // 15 has no children

    struct Case { bool path, link; const char* sub; const char* expect; const char* proml; };
    // The expected text is State/Credit/ok/pid/pname/orders. Sub-category 15 has no children, so
    // pid falls back to 15 itself and its name appears twice in proml; 16 has the child 31, which
    // becomes pid. Without a path State is null and the numbers are 0, which gives /0/0/0//0.
    const Case cases[] = {
        {true, false, "裙子 (15)", "SC12/12/15/15//1", "女装 /裙子 /裙子"},
        {true, true, "外套 (16)", "SC12/12/16/31/是/1", "女装 /外套 /风衣"},
        {false, false, "裙子 (15)", "/0/0/0//0", "无目录"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expect);
        exec(QStringLiteral("server"), QStringLiteral("delete from Performance"));
        w.mylm->setChecked(c.path);
        w.Check2->setChecked(c.link);
        w.midclass->setEditText(QString::fromUtf8(c.sub));   // a change: the third level follows
        w.Text2->setText(QStringLiteral("新品"));
        // Refilled in each round because a successful save empties the body, while the title
        // stays.
        w.Text1->setPlainText(QStringLiteral("内容"));
        shown.clear();
        QTest::mouseClick(w.Command1, Qt::LeftButton);
        EXPECT_EQ(messages(), QStringList{QStringLiteral("增加成功!!!")});
        EXPECT_EQ(value(QStringLiteral("server"),
                        QStringLiteral("select ifnull(State,'') || '/' || ifnull(Credit,0) || '/' || ok || '/' || pid || '/' || ifnull(pname,'') "
                                       "|| '/' || orders from Performance where ptype='产品发布' and userqx='新品' and pcontent2='内容' and userid='u1'"))
                      .toString(),
                  QString::fromUtf8(c.expect));
        EXPECT_EQ(w.proml->text(), QString::fromUtf8(c.proml));
        EXPECT_TRUE(w.Text1->toPlainText().isEmpty());
        EXPECT_EQ(w.Text2->text(), QStringLiteral("新品"));
    }
    // a path whose picker gives no number is refused
    w.mylm->setChecked(true);
    w.Combo1->setEditText(QStringLiteral("随便写"));
    shown.clear();
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("请选择类目：类目编号必须是整数！")});
    // The one row is left from the last round of the loop, so the refused click added nothing.
    EXPECT_EQ(count(QStringLiteral("server"), QStringLiteral("select count(*) from Performance")), 1);
}

// Each picker level follows the one above when that is filled at the load or
// picked, so the path stored is the one shown.
TEST_F(ProductsTest, publish_entry_stores_the_path_its_pickers_show) {
    // The fixture's categories would show up beside the ones below and change which comes first,
    // so just the root 289 stays.
    exec(QStringLiteral("server"), QStringLiteral("delete from Class where Classid<>289"));
    exec(QStringLiteral("server"), QStringLiteral("insert into Class (Classid, ParentID, ClassName, delf) values "
                                                  "(10, 289, '女装', 0), (101, 10, '裙子', 0), (1011, 101, '长裙', 0), "
                                                  "(102, 10, '上衣', 0), (1021, 102, '衬衫', 0), "
                                                  "(11, 289, '男装', 0), (111, 11, 'T恤', 0), (12, 289, '鞋', 0)"));
    auto& w = ui::form<proadd>();
    w.Show();
    // setCurrentIndex does not emit activated, which Qt sends for a user's choice, so it is
    // emitted by hand. A failed ASSERT leaves this lambda but not the test.
    auto pickCategory = [&](const QString& entry) {
        const int i = w.Combo1->findText(entry);
        ASSERT_GE(i, 0) << entry.toStdString();
        w.Combo1->setCurrentIndex(i);
        emit w.Combo1->activated(i);
    };
    auto add = [&] {
        exec(QStringLiteral("server"), QStringLiteral("delete from Performance"));
        shown.clear();
        QTest::mouseClick(w.Command1, Qt::LeftButton);
        // EXPECT, not ASSERT: the lambda returns a value, and a fatal assertion needs a void
        // function.
        EXPECT_EQ(messages(), QStringList{QStringLiteral("增加成功!!!")});
        return value(QStringLiteral("server"), QStringLiteral("select State || '/' || Credit || '/' || ok || '/' || pid from Performance")).toString();
    };
    w.mylm->setChecked(true);

    // at the load the third level follows the first sub-category
    EXPECT_EQ(w.midclass->currentText(), QStringLiteral("裙子 (101)"));
    EXPECT_EQ(w.Combo3->currentText(), QStringLiteral("长裙 (1011)"));
    EXPECT_EQ(w.Combo3->count(), 1);
    EXPECT_EQ(add(), QStringLiteral("SC10/10/101/1011"));
    EXPECT_EQ(w.proml->text(), QStringLiteral("女装 /裙子 /长裙"));

    // a category without sub-categories empties the sub-category picker and leaves the third level
    pickCategory(QStringLiteral("鞋 (SC12)"));
    EXPECT_EQ(w.midclass->currentText(), QString());
    EXPECT_EQ(w.midclass->count(), 0);
    EXPECT_EQ(w.Combo3->currentText(), QStringLiteral("长裙 (1011)"));

    // a typed sub-category, then another category: its first sub-category has no children
    pickCategory(QStringLiteral("女装 (SC10)"));
    w.midclass->setEditText(QStringLiteral("上衣 (102)"));
    EXPECT_EQ(w.Combo3->currentText(), QStringLiteral("衬衫 (1021)"));
    pickCategory(QStringLiteral("男装 (SC11)"));
    EXPECT_EQ(w.midclass->currentText(), QStringLiteral("T恤 (111)"));
    EXPECT_EQ(w.Combo3->currentText(), QString());
    EXPECT_EQ(w.Combo3->count(), 0);
    // 111 has no children, so it serves as pid as well; a leftover 1021 from the earlier picks
    // would show here.
    EXPECT_EQ(add(), QStringLiteral("SC11/11/111/111"));
    EXPECT_EQ(w.proml->text(), QStringLiteral("男装 /T恤 /T恤"));
}

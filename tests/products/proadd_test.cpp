// The publish entry: entries with and without a category path.
#include "products/proadd.h"
#include "products_fixture.h"

#include <QCheckBox>
#include <QPlainTextEdit>

using products::proadd;

TEST_F(ProductsTest, publish_entries_store_their_category_path) {
    exec(QStringLiteral("server"), QStringLiteral("insert into Class (Classid, ParentID, ClassName, delf) values (16, 12, '外套', 0), "
                                                  "(31, 16, '风衣', 0), (13, 289, '旧类', 1)"));
    auto& w = ui::form<proadd>();
    w.Show();
    EXPECT_EQ(w.proml->text(), QStringLiteral("Label1"));   // no entry yet
    EXPECT_EQ(w.Combo1->count(), 4);                       // retired categories are listed too
    EXPECT_EQ(w.Combo1->currentText(), QStringLiteral("女装 (SC12)"));
    EXPECT_EQ(w.midclass->currentText(), QStringLiteral("裙子 (15)"));
    EXPECT_EQ(w.Combo3->count(), 0);                       // 15 has no children

    struct Case { bool path, link; const char* sub; const char* expect; const char* proml; };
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
    EXPECT_EQ(count(QStringLiteral("server"), QStringLiteral("select count(*) from Performance")), 1);
}

/*
 * Checks the quick record window: cutting the link out of a coupon's HTML, copying text, and
 * adding, picking and changing records. The cut and the id parsing are static functions tested
 * directly, while the rest goes through button clicks. Records live in the Performance table of
 * the server database, and the combo box jl ties the window to them, because the id at the end of
 * its text decides whether Command1 changes a row or adds one.
 */
#include "pricing/tool1.h"
#include "support/suite_test.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using pricing::tool1;

namespace {

class QuickRecords : public SuiteTest {
protected:
    // The session is connected before the user is set; the tests rely on u1 as the owner of the
    // records the window adds and lists.
    void SetUp() override {
        SuiteTest::SetUp();
        connectSession();
        core::session().CurrentUserId = QStringLiteral("u1");
    }
    void click(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
    // Reads the items of the list and not the edit text, which shows a caption that is no item
    // while nothing is picked.
    QStringList entries(const tool1& w) {
        QStringList out;
        for (int i = 0; i < w.jl->count(); ++i) out << w.jl->itemText(i);
        return out;
    }
    // The name goes into the statement as it stands, so it must not hold a quote. The renamed
    // record "新公告's" is therefore looked up by id.
    int idOf(const QString& name) {
        return count(QStringLiteral("server"), QStringLiteral("select id from Performance where ok=12358 and ptype='%1'").arg(name));
    }
};

// The cut starts right after href=" and ends two characters before target, which allows for one
// quote and one blank. With two blanks the closing quote stays in the result. With href="" start
// and end are both at 9, and with target in front the end lies before the start; both give no
// link. The search for href= is case-sensitive.
TEST_F(QuickRecords, coupon_link_cuts) {
    const char* const ok = "<a href=\"https://shop.example.com/coupon?id=7\" target=\"_blank\">领券</a>";
    struct Case {
        const char* text;
        std::optional<const char*> link;
    } cases[] = {
        {ok, "https://shop.example.com/coupon?id=7"},
        {"<a href=\"http://a.example/x\"  target=\"_blank\">", "http://a.example/x\""},   // a second blank shifts the cut
        {"<a HREF=\"http://a.example/x\" target=\"_blank\">", std::nullopt},            // no "href="
        {"<a href=\"http://a.example/x\">", std::nullopt},                              // no "target"
        {"<a target=\"_blank\" href=\"http://a.example/x\">", std::nullopt},           // a negative cut
        {"<a href=\"\" target=\"_blank\">", std::nullopt},                              // an empty cut
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto got = tool1::couponLink(QString::fromUtf8(c.text));
        ASSERT_EQ(got.has_value(), c.link.has_value());
        if (got) { EXPECT_EQ(*got, QString::fromUtf8(*c.link)); }
    }

    tool1& w = ui::form<tool1>();
    // The window has just been opened, so Text5 is empty and this is the check of empty input.
    click(w.Command4);
    EXPECT_EQ(lastMessage(), QStringLiteral("操作信息不能为空！"));
    w.Text5->setPlainText(QStringLiteral("<a href=\"http://a.example/x\">"));
    click(w.Command4);
    EXPECT_EQ(lastMessage(), QStringLiteral("原信息错误，无法完成此功能！"));
    // A failed cut leaves the text as it was, so the user's input is not lost.
    EXPECT_EQ(w.Text5->toPlainText(), QStringLiteral("<a href=\"http://a.example/x\">"));
    shown.clear();
    // Blanks and the line break around the tag do not hinder the cut, and the link replaces the
    // whole text.
    w.Text5->setPlainText(QStringLiteral("  ") + QString::fromUtf8(ok) + QStringLiteral("\n"));
    click(w.Command4);
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(w.Text5->toPlainText(), QStringLiteral("https://shop.example.com/coupon?id=7"));

    // copy: the untrimmed text goes to the clipboard
    w.Text5->setPlainText(QStringLiteral("   "));
    // Blanks alone count as empty here too, although the copy below keeps the blanks around real
    // text.
    click(w.Command11);
    EXPECT_EQ(lastMessage(), QStringLiteral("操作信息不能为空！"));
    w.Text5->setPlainText(QStringLiteral(" 券 "));
    click(w.Command11);
    EXPECT_EQ(lastMessage(), QStringLiteral("复制到粘贴成功！"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral(" 券 "));
}

TEST_F(QuickRecords, add_pick_and_modify) {
    // This row and the next must stay out of the list: the first belongs to another user, the
    // second has another ok value.
    exec(QStringLiteral("server"), QStringLiteral("insert into Performance (ok, userid, ptype, pname) values (12358, 'u2', '别人的', 'x')"));
    exec(QStringLiteral("server"), QStringLiteral("insert into Performance (ok, userid, ptype, pname) values (1, 'u1', '别的种类', 'x')"));
    tool1& w = ui::form<tool1>();
    w.show();
    EXPECT_EQ(w.jl->currentText(), QStringLiteral("快捷记录"));
    EXPECT_EQ(w.jl->count(), 0);

    // without a pick: a new record, and the list shows it
    w.Text1->setText(QStringLiteral(" 公告 "));
    w.Text5->setPlainText(QStringLiteral(" 今天发货 "));
    click(w.Command1);
    EXPECT_EQ(lastMessage(), QStringLiteral("增加成功!"));
    const int id = idOf(QStringLiteral("公告"));
    // The id goes into all later statements, so the test stops if the new record was not found.
    ASSERT_GT(id, 0);
    EXPECT_EQ(value(QStringLiteral("server"), QStringLiteral("select pname from Performance where id=%1 and userid='u1'").arg(id)).toString(),
              QStringLiteral("今天发货"));
    EXPECT_FALSE(value(QStringLiteral("server"), QStringLiteral("select id_key from Performance where id=%1").arg(id)).toString().isEmpty());
    // An entry is the name, a full-width slash and the id. The added record is the one item, which
    // also shows that the two rows inserted above stay out.
    EXPECT_EQ(entries(w), QStringList{QStringLiteral("公告／%1").arg(id)});
    EXPECT_EQ(w.jl->currentText(), QStringLiteral("快捷记录"));

    // pick, change, store: the same row; the list keeps the old name
    w.Text1->clear();
    w.Text5->clear();
    w.jl->setCurrentIndex(0);
    // Setting the index in code does not emit activated, which Qt keeps for a choice made by the
    // user, so the signal is sent by hand.
    Q_EMIT w.jl->activated(0);
    EXPECT_EQ(w.Text1->text(), QStringLiteral("公告"));
    EXPECT_EQ(w.Text5->toPlainText(), QStringLiteral("今天发货"));
    QTest::mouseClick(w.Text1, Qt::LeftButton);   // a click empties the name
    EXPECT_TRUE(w.Text1->text().isEmpty());
    // The quote checks that a name is escaped on its way into the statement. The row is found by
    // the picked id, so changing the name renames it instead of adding a second one.
    w.Text1->setText(QStringLiteral("新公告's"));
    w.Text5->setPlainText(QStringLiteral("明天发货"));
    click(w.Command1);
    EXPECT_EQ(lastMessage(), QStringLiteral("  已经存在 ,修改成功 ！!"));
    EXPECT_EQ(value(QStringLiteral("server"), QStringLiteral("select ptype from Performance where id=%1").arg(id)).toString(), QStringLiteral("新公告's"));
    EXPECT_EQ(count(QStringLiteral("server"), QStringLiteral("select count(*) from Performance where ok=12358 and userid='u1'")), 1);
    EXPECT_EQ(entries(w), QStringList{QStringLiteral("公告／%1").arg(id)});

    // another user's record or a name holding "／" picks nothing: a new record
    const int theirs = idOf(QStringLiteral("别人的"));
    // The id exists but belongs to u2. It must count as no pick, otherwise the click would
    // overwrite that user's text "x".
    w.jl->setEditText(QStringLiteral("别人的／%1").arg(theirs));
    click(w.Command1);
    EXPECT_EQ(lastMessage(), QStringLiteral("增加成功!"));
    EXPECT_EQ(value(QStringLiteral("server"), QStringLiteral("select pname from Performance where id=%1").arg(theirs)).toString(), QStringLiteral("x"));
    // Two slashes leave it open where the name ends, so no id is taken. A text without a slash is
    // read as the id itself.
    EXPECT_EQ(tool1::recordId(QStringLiteral("a／b／3")), std::nullopt);
    EXPECT_EQ(tool1::recordId(QStringLiteral("12")), 12);
    EXPECT_EQ(count(QStringLiteral("server"), QStringLiteral("select count(*) from Performance where ok=12358 and userid='u1'")), 2);
}

} // namespace

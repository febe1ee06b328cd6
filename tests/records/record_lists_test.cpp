// Record lists: the sign-up editor's calculators and pricing row, the record
// browser, the seven record lists and the plan lists window.
#include "core/session.h"
#include "core/ui/form.h"
#include "platform/browser/browser.h"
#include "records/plan_lists.h"
#include "records/record_lists.h"
#include "records/signup_editor.h"
#include "support/suite_test.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QUrl>

using namespace record_lists;

namespace {

// Checks windows that show and change rows of the Performance table, which exists in both the
// cloud and the server database; ptype tells the kinds of row apart. Tests insert rows before a
// form is first asked for, because ui::form builds it once and the form loads its data then. The
// editor takes its mode and record id from the session, so these are set before it opens. TearDown
// unloads the forms, which would otherwise carry their contents into the next test.
class RecordListsTest : public SuiteTest {
protected:
    void SetUp() override {
        SuiteTest::SetUp();
        connectSession();
        core::session().CurrentUserId = QStringLiteral("admin");
    }
    // Forms go first, before the base class takes down what they may use; the empty function ends
    // the fixed date that the plan test sets.
    void TearDown() override {
        ui::unloadAllForms();
        setPlanClock({});
        SuiteTest::TearDown();
    }
    // One Performance row from column -> SQL literal pairs; returns its id.
    int row(const QString& role, const QList<QPair<QString, QString>>& cells) {
        // The values are pasted in as SQL, so a text needs its own quotes and a number or null
        // none. The id read back is the highest in the table, which is the new row as long as ids
        // rise.
        QStringList cols, vals;
        for (const auto& [c, v] : cells) {
            cols << c;
            vals << v;
        }
        exec(role, QStringLiteral("insert into Performance (%1) values (%2)").arg(cols.join(','), vals.join(',')));
        return value(role, "select max(id) from Performance").toInt();
    }
    void rows(const QString& role, int n, const QString& ptype) {
        // addtime grows with i, so r1 is the oldest and the last row the newest. i becomes the
        // minute, padded to two digits, which keeps the text order right and limits n to 59.
        for (int i = 1; i <= n; ++i)
            row(role, {{"ptype", "'" + ptype + "'"}, {"title", QStringLiteral("'r%1'").arg(i)}, {"addtime", QStringLiteral("'2026-01-01 10:%1:00'").arg(i, 2, 10, QChar('0'))}});
    }
    static void tick(QTreeWidget* list, int r) { list->topLevelItem(r)->setCheckState(0, Qt::Checked); }
    static QStringList column(QTreeWidget* list, int c) {
        QStringList out;
        for (int r = 0; r < list->topLevelItemCount(); ++r) out << list->topLevelItem(r)->text(c);
        return out;
    }
    hdbmadd& editor(const QString& mode, int id, RecordDb db) {
        core::session().RecordEditMode = mode;
        core::session().PickedRecordId = id;
        hdbmadd::open(db);
        return ui::form<hdbmadd>();
    }
};

TEST_F(RecordListsTest, calculators_compute_to_fifteen_digits_and_refuse_zero_divisors) {
    hdbmadd& w = editor(QStringLiteral("增加"), 0, RecordDb::Cloud);
    EXPECT_EQ(w.windowTitle(), "增加");
    EXPECT_TRUE(w.Command1->isEnabled());
    EXPECT_FALSE(w.Command4->isEnabled());
    EXPECT_FALSE(w.Command5->isEnabled());

    struct Case { QLineEdit *base, *own; QString b, o; QLabel* label; QString want; };
    // The own box is edited last and triggers the sum: 80 / 100 × 10 = 8, 100 × 8 / 10 = 80, 80 /
    // 8 × 10 = 100, and 7 / 9 × 10 shown to fifteen digits.
    const std::vector<Case> cases{
        {w.Text25, w.Text26, "100", "80", w.Label32, "元/折扣为8"},
        {w.Text25, w.Text27, "100", "8", w.Label34, "折/活动价为：80"},
        {w.Text28, w.Text30, "80", "8", w.Label40, "折/原价为：100"},
        {w.Text25, w.Text26, "9", "7", w.Label32, "元/折扣为7.77777777777778"},
        {w.Text28, w.Text29, "80", "100", w.Label38, "元/折扣为8"},
    };
    for (const Case& c : cases) {
        // Qt reports a changed text only when it differs, so the box is cleared first; otherwise a
        // value left from an earlier case might compute nothing.
        c.own->clear();
        c.base->setText(c.b);
        c.own->setText(c.o);
        EXPECT_EQ(c.label->text(), c.want) << c.b.toStdString() << " " << c.o.toStdString();
    }
    EXPECT_TRUE(messages().isEmpty());

    // a zero divisor writes no result and says why; a box without a number computes nothing
    w.Text25->setText("0");
    w.Text26->setText("5");
    EXPECT_EQ(w.Label32->text(), "元/折扣为7.77777777777778");
    ASSERT_EQ(messages().size(), 1);
    w.Text30->setText("0");
    EXPECT_EQ(w.Label40->text(), "折/原价为：100");
    EXPECT_EQ(messages().size(), 2);
    w.Text30->setText("abc");
    EXPECT_EQ(w.Label40->text(), "折/原价为：100");
    EXPECT_EQ(messages().size(), 2);
    // a blank base box
    w.Text25->clear();
    w.Text27->setText("3");
    EXPECT_EQ(messages().last(), "原价不能为空。否则无法计算!");
}

TEST_F(RecordListsTest, pricing_row_uses_the_formula_of_its_kind_only) {
    const int rec = row("cloud", {{"ptype", "'活动报名要求表'"}, {"title", "'活动'"}});
    // a row of another kind with the same pid comes first and is ignored
    row("cloud", {{"ptype", "'list'"}, {"pid", QString::number(rec)}, {"money1", "999"}});
    hdbmadd& w = editor(QStringLiteral("修改"), rec, RecordDb::Cloud);
    w.Text23->setText("20");
    EXPECT_EQ(messages(), QStringList{"公式不存在！"});
    row("cloud", {{"ptype", "'价格计算公式表'"}, {"pid", QString::number(rec)}, {"money1", "5"}, {"lrkd", "10"}});
    // The box already reads 20, and setting the same text again changes nothing; going through 2
    // forces a new calculation.
    w.Text23->setText("2");
    w.Text23->setText("20");
    // (20 + 5) / (1 - 10 / 100) = 25 / 0.9, and the profit in the label is 20 × 10 / 100 = 2.
    EXPECT_EQ(w.Text24->text(), "27.7777777777778");
    EXPECT_EQ(w.Label29->text(), "注：Y不低于此价可赚至少2元的利润");
    // percentages adding up to 100 give no infinite price
    exec("cloud", "update Performance set lrkd=100 where ptype='价格计算公式表'");
    w.Text23->setText("21");
    EXPECT_EQ(w.Text24->text(), "27.7777777777778");
    EXPECT_EQ(messages().size(), 2);
    // exact to the last digit shown (binary arithmetic gives -142.331515696967), worked by hand
    exec("cloud", "update Performance set money1=10, lrwj=1.069, wjkd1=80, lrkd=8.6666 where ptype='价格计算公式表'");
    w.Text23->setText("-27.2");
    // (-27.2 + 10 + 1.069) / (1 - 0.80 - 0.086666) = -16.131 / 0.113334. The label's profit comes
    // out as 1.069 - 28 × 8.6666 / 100 = -1.357648, with -27.2 rounded down to -28.
    EXPECT_EQ(w.Text24->text(), "-142.331515696966");
    EXPECT_EQ(w.Label29->text(), "注：Y不低于此价可赚至少-1.357648元的利润");
}

TEST_F(RecordListsTest, editor_adds_sign_up_records_and_changes_only_title_and_lj) {
    hdbmadd& add = editor(QStringLiteral("增加"), 0, RecordDb::Cloud);
    add.box[1]->setText("  春季活动 ");
    add.box[10]->setText("3月");
    add.Text19->setPlainText("说明");
    add.Command1_Click();
    // The same entry added twice gives two rows: nothing looks for duplicates. The title is stored
    // without its outer blanks, and box 10 goes to title7 for this kind, not to lj.
    add.Command1_Click();
    EXPECT_EQ(count("cloud", "select count(*) from Performance where ptype='活动报名要求表' and userid='admin' and title='春季活动' and title7='3月' and title16='说明' and lj is null"), 2);

    // opened from a record list on a server row: only that row's title and lj change
    const int other = row("server", {{"ptype", "'work-chongwushop-zcfz'"}, {"title", "'旧'"}, {"lj", "'a'"}, {"title2", "'留'"}});
    hdbmadd& w = editor(QStringLiteral("修改"), other, RecordDb::Server);
    EXPECT_EQ(w.box[1]->text(), "旧");
    EXPECT_EQ(w.box[10]->text(), "a");
    EXPECT_EQ(w.box[5]->text(), "留");
    EXPECT_FALSE(w.Command1->isEnabled());
    w.Command4_Click();
    EXPECT_TRUE(w.Command5->isEnabled());
    w.box[1]->setText("新");
    w.box[10]->setText("b");
    w.Command5_Click();
    EXPECT_EQ(messages().last(), "修改成功！");
    EXPECT_EQ(value("server", QStringLiteral("select title || lj || title2 || ptype from Performance where id=%1").arg(other)).toString(),
              "新b留work-chongwushop-zcfz");
    // a record deleted meanwhile: nothing changed, and it says so
    exec("server", QStringLiteral("delete from Performance where id=%1").arg(other));
    w.Command4_Click();
    w.Command5_Click();
    // The earlier success text would still be the last message if nothing were shown, so this
    // check also demands a new message.
    EXPECT_NE(messages().last(), "修改成功！");
}

TEST_F(RecordListsTest, open_buttons_start_only_web_addresses) {
    QStringList opened;
    // Stands in for the desktop's browser and records the address, so nothing is started. It
    // refers to the local opened and is therefore taken out again before the checks.
    browser::setDesktopOpener([&](const QUrl& u) { opened << u.toString(); return true; });
    hdbmadd& w = editor(QStringLiteral("增加"), 0, RecordDb::Cloud);
    w.box[11]->setText("https://example.com/a");
    w.box[12]->setText("/bin/sh");
    w.box[18]->setText("file:///etc/passwd");
    w.Command2->click();
    w.Command3->click();
    w.Command6->click();
    browser::setDesktopOpener({});
    EXPECT_EQ(opened, QStringList{"https://example.com/a"});
    // the others are told, each once
    EXPECT_EQ(messages(), (QStringList{"“/bin/sh”不是 http 或 https 网址，无法打开。", "“file:///etc/passwd”不是 http 或 https 网址，无法打开。"}));
}

TEST_F(RecordListsTest, browser_pages_searches_and_deletes_after_asking) {
    hdbm& w = ui::form<hdbm>();
    EXPECT_EQ(w.Frame1->title(), "共0条记录 当前页:0 / 0");
    ui::unloadAllForms();
    rows("cloud", 31, "x");
    hdbm& b = ui::form<hdbm>();
    // The browser takes the newest 30 of the 31 rows, at 27 to a page: page 1 runs from r31 to r5,
    // page 2 holds r4, r3 and r2, and r1 is left out.
    EXPECT_EQ(b.Frame1->title(), "共30条记录 当前页:1 / 2");
    EXPECT_EQ(b.ListView1->topLevelItemCount(), 27);
    EXPECT_EQ(b.ListView1->topLevelItem(0)->text(2), "r31");
    b.Command7->click();
    EXPECT_EQ(column(b.ListView1, 0), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(b.Frame1->title(), "共30条记录 当前页:2 / 2");
    EXPECT_EQ(b.ListView1->topLevelItem(0)->text(6), "无数据");   // lj holds nothing

    // search: whole numbers only
    b.Text1->setText("1 or 1=1");
    b.Command1_Click();
    EXPECT_EQ(b.ListView1->topLevelItemCount(), 3);
    EXPECT_EQ(messages().size(), 1);
    b.Text1->setText("5");
    b.Command1_Click();
    EXPECT_EQ(column(b.ListView1, 2), QStringList{"r5"});
    EXPECT_EQ(b.Frame1->title(), "共1条记录 当前页:1 / 1");

    // delete on the last page: No keeps everything, Yes removes the ticked rows
    b.Command8->click();
    b.Command7->click();
    ASSERT_EQ(b.ListView1->topLevelItemCount(), 3);
    tick(b.ListView1, 0);
    tick(b.ListView1, 1);
    tick(b.ListView1, 2);
    answerNo();
    b.deleteTicked();
    EXPECT_EQ(count("cloud", "select count(*) from Performance"), 31);
    answerYes();
    b.deleteTicked();
    EXPECT_EQ(count("cloud", "select count(*) from Performance"), 28);
    EXPECT_EQ(messages().last(), "ok");
    // r4, r3 and r2 are gone, so the 28 left fit under the limit of 30 and r1 has moved up to be
    // alone on page 2.
    EXPECT_EQ(b.Frame1->title(), "共28条记录 当前页:2 / 2");
    // nothing ticked
    b.deleteTicked();
    EXPECT_EQ(messages().last(), "您什么也没有选择 无法操作！！！  ");
}

TEST_F(RecordListsTest, record_lists_follow_their_members_table) {
    // bank0: owner rules
    auto bank = [&](const QString& title, const QString& owner, const QString& set, const QString& t7) {
        return row("server", {{"ptype", "'存储设置小类'"}, {"title", "'" + title + "'"}, {"title6", owner}, {"zhangtao", "'" + set + "'"},
                              {"title7", "'" + t7 + "'"}, {"lj", "'" + title + "'"}, {"title8", "'大类'"}});
    };
    bank("预支款", "'zz'", "", "1");
    bank("虚拟账户", "null", "", "2");
    bank("卡A", "'无数据'", "morrigen", "3");
    bank("卡B", "'yy'", "morrigen", "4");
    bank("卡C", "'qz'", "", "5");
    bank("卡D", "'yy'", "other", "6");
    bank0& b = ui::form<bank0>();
    // Rows come with the last added first. For owner yy the zhangtao value decides: 卡B with
    // morrigen is listed, 卡D with other is not. 虚拟账户 without an owner and 卡A with owner 无数据 stay
    // out.
    EXPECT_EQ(column(b.ListView1, 2), (QStringList{"卡C", "卡B", "预支款"}));
    EXPECT_EQ(column(b.ListView1, 3), (QStringList{"大类", "大类", "大类"}));

    // cwlishu: lines of open life accounts and personal bookkeeping, the 100 newest
    const int open = row("server", {{"ptype", "'人生账户'"}, {"title", "''"}});
    const int closed = row("server", {{"ptype", "'人生账户'"}, {"title", "'已完结'"}});
    row("server", {{"ptype", "'x'"}, {"pid", QString::number(closed)}});
    for (int i = 0; i < 60; ++i) row("server", {{"ptype", "'list'"}, {"pid", QString::number(open)}, {"addtime", QStringLiteral("'2026-02-01 10:%1:00'").arg(i, 2, 10, QChar('0'))}});
    for (int i = 0; i < 50; ++i) row("server", {{"ptype", "'个人主页记帐'"}, {"addtime", QStringLiteral("'2026-01-01 10:%1:00'").arg(i, 2, 10, QChar('0'))}});
    cwlishu& c = ui::form<cwlishu>();
    // 60 + 50 lines are cut to the 100 newest, the 60 of February and 40 of January. At 27 to a
    // page that makes three full pages and 19 on the fourth.
    EXPECT_EQ(c.Frame1->title(), "共100条记录 当前页:1 / 4");
    EXPECT_EQ(c.ListView1->topLevelItem(0)->text(2), "2026-02-01 10:59:00");
    c.Command8->click();
    EXPECT_EQ(c.ListView1->topLevelItemCount(), 19);

    // chuzu: paging 28 rows, deleting the last page
    rows("server", 27, "work-chongwushop-szjh");
    // Has no addtime and sorts behind the dated rows, which puts it alone on page 2.
    row("server", {{"ptype", "'2026收租记录'"}, {"title", "'r28'"}});
    chuzu& z = ui::form<chuzu>();
    EXPECT_EQ(z.Frame1->title(), "共28条记录 当前页:1 / 2");
    z.Command7->click();
    EXPECT_EQ(z.Frame1->title(), "共28条记录 当前页:2 / 2");
    EXPECT_EQ(column(z.ListView1, 2), QStringList{"r28"});
    tick(z.ListView1, 0);
    answerYes();
    z.deleteTicked();
    // Page 2 is empty after the delete, so the list steps back to page 1.
    EXPECT_EQ(z.Frame1->title(), "共27条记录 当前页:1 / 1");
}

// Ticked rows that another user removed meanwhile: the message says what was
// deleted, never "ok" for rows that were already gone.
TEST_F(RecordListsTest, deleting_rows_removed_meanwhile_says_so) {
    struct Case { int removedElsewhere; int left; const char* said; };
    const Case cases[] = {
        {2, 0, "没有删除任何数据！"},
        {1, 0, "已删除1条；另有1条记录已不存在，没有删除。"},
        {0, 0, "ok"},
    };
    auto run = [&](RecordFrame& w, const QString& role, const Case& c) {
        SCOPED_TRACE(c.said);
        ASSERT_EQ(w.ListView1->topLevelItemCount(), 2);
        tick(w.ListView1, 0);
        tick(w.ListView1, 1);
        // Deletes behind the window's back: column 1 holds the id, and the list still shows the
        // rows when deleteTicked runs.
        for (int i = 0; i < c.removedElsewhere; ++i)
            exec(role, "delete from Performance where id=" + w.ListView1->topLevelItem(i)->text(1));
        answerYes();
        w.deleteTicked();
        EXPECT_EQ(messages().last(), QString::fromUtf8(c.said));
        EXPECT_EQ(count(role, "select count(*) from Performance"), c.left);
    };
    // left is 0 in each case, so the next round starts with an empty table; run relies on finding
    // exactly two rows.
    for (const Case& c : cases) {
        rows("cloud", 2, "x");
        ui::unloadAllForms();
        run(ui::form<hdbm>(), "cloud", c);
        rows("server", 2, "work-chongwushop-szjh");
        ui::unloadAllForms();
        run(ui::form<chuzu>(), "server", c);
    }
}

TEST_F(RecordListsTest, record_list_search_is_the_users_sign_ups_and_opens_them_in_the_cloud) {
    // As LIKE wildcards, 50%_ would match '500 off' too; leaving that row out shows that % and _
    // are taken literally. The third row fits but belongs to another user.
    row("cloud", {{"ptype", "'活动报名要求表'"}, {"userid", "'admin'"}, {"title", "'50%_off O''Neil'"}});
    row("cloud", {{"ptype", "'活动报名要求表'"}, {"userid", "'admin'"}, {"title", "'500 off'"}});
    row("cloud", {{"ptype", "'活动报名要求表'"}, {"userid", "'other'"}, {"title", "'50%_off'"}});
    shouru& w = ui::form<shouru>();
    EXPECT_EQ(w.Frame1->title(), "共0条记录 当前页:0 / 0");
    w.Text1->setText("   ");
    w.Command1_Click();
    EXPECT_EQ(messages().last(), "搜索不能为空！");
    w.Text1->setText("50%_");
    w.Combo1->setEditText("标题");
    w.Command1_Click();
    EXPECT_EQ(messages().size(), 2);
    w.Combo1->setEditText("活动名称");
    w.Command1_Click();
    EXPECT_EQ(column(w.ListView1, 2), QStringList{"50%_off O'Neil"});
    // A lone quote must be searched as text and finds O'Neil; unescaped it would break the
    // statement.
    w.Text1->setText("'");
    w.Command1_Click();
    EXPECT_EQ(w.ListView1->topLevelItemCount(), 1);
    EXPECT_EQ(w.Frame1->title(), "共0条记录 当前页:0 / 0");
    // the editor opens the picked search row from the cloud database
    w.ListView1->setCurrentItem(w.ListView1->topLevelItem(0));
    w.ListView1_DblClick();
    EXPECT_EQ(ui::form<hdbmadd>().box[1]->text(), "50%_off O'Neil");
    EXPECT_EQ(core::session().RecordEditMode, "修改");
}

TEST_F(RecordListsTest, empty_list_double_click_says_nothing_is_picked) {
    xiaofei& w = ui::form<xiaofei>();
    w.ListView1_DblClick();
    EXPECT_EQ(messages(), QStringList{"没有选择任何数据!"});
    EXPECT_FALSE(ui::formLoaded<hdbmadd>());
}

TEST_F(RecordListsTest, plan_lists_count_and_print_the_rows_shown) {
    // The title picks the label of the amount, 经费 or 收租, and a missing amount leaves the place
    // before 元 empty.
    EXPECT_EQ(planPrintTitle("日计划", 12, core::Amount::fromInt(3500), QDate(2026, 3, 7)), "日计划 事项：12件   经费：3500元  打印时间：3月7日");
    EXPECT_EQ(planPrintTitle("收租计划", 0, std::nullopt, QDate(2026, 12, 17)), "收租计划 事项：0件   收租：元  打印时间：12月17日");
    setPlanClock([] { return QDate(2026, 3, 7); });
    nyrgl& w = ui::form<nyrgl>();
    EXPECT_EQ(w.windowTitle(), "月计划");
    EXPECT_EQ(w.Adodc1->text(), "共0 条记录");
    w.Command4_Click();
    EXPECT_EQ(messages().last(), "无数据可打！");
    row("server", {{"ptype", "'work-chongwushop-meitian'"}, {"userid", "'admin'"}, {"id_key", "'盘点'"}, {"money", "1500.5"}, {"orders", "2"}});
    row("server", {{"ptype", "'work-chongwushop-meitian'"}, {"userid", "'admin'"}, {"id_key", "'进货'"}, {"money", "2000"}, {"orders", "1"}});
    row("server", {{"ptype", "'work-chongwushop-meitian'"}, {"userid", "'other'"}, {"money", "9"}});
    w.Command1->click();
    EXPECT_EQ(w.Label1->text(), "日计划");
    EXPECT_EQ(w.Adodc1->text(), "共 2 条记录");
    // orders decides the sequence: 进货 with 1 comes before 盘点 with 2, though it was added later.
    EXPECT_EQ(column(w.DataGrid1, 1), (QStringList{"进货", "盘点"}));
    w.Command4_Click();
    // 1500.5 + 2000 from the user's two rows; the 9 belongs to another user.
    EXPECT_EQ(w.lastPrintTitle(), "日计划 事项：2件   经费：3500.5元  打印时间：3月7日");
}

} // namespace

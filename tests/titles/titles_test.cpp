// The title workshop and its lists, keyword scoring, the plan list and editor
// with their helpers, and the marketplace addresses they open.
#include "core/settings.h"
#include "platform/browser/browser.h"
#include "support/http_server.h"
#include "support/list_helpers.h"
#include "support/suite_test.h"
#include "titles/bbtg.h"
#include "titles/bbtggjc.h"
#include "titles/phrases.h"
#include "titles/ranking.h"
#include "titles/titles_common.h"
#include "titles/wordlists.h"
#include "titles/zhaoci.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QUrl>

namespace {

using namespace titles;

// Runs the title windows against the test's server and cloud stores as user u1, and checks both
// what they show and what rows they leave. Rows are planted with word or exec, boxes are filled
// and buttons clicked, and the outcome is read back with column, value and count. The windows work
// together through the session, above all PickedRecordId, which ties stored titles, ranking rows
// and keywords to a plan, and through each other's boxes. Addresses sent to the desktop browser
// are collected in opened instead.
class TitlesTest : public SuiteTest {
protected:
    QList<QUrl> opened;
    void SetUp() override {
        SuiteTest::SetUp();
        connectSession();
        core::session().CurrentUserId = QStringLiteral("u1");
        // Returning true reports the address as opened. The lambda holds this fixture's pointer,
        // so TearDown has to take it out before the fixture is gone.
        browser::setDesktopOpener([this](const QUrl& u) {
            opened << u;
            return true;
        });
    }
    void TearDown() override {
        browser::setDesktopOpener({});
        SuiteTest::TearDown();
    }
    // The values are pasted into the statement between quotes, so none may contain a quote itself.
    // extra lands in pbank and is an empty text when left out.
    void word(const QString& user, const QString& kind, const QString& w, const QString& extra = QString()) {
        exec("server", QStringLiteral("insert into softworker (userid, atype, pname, pbank) values ('%1','%2','%3','%4')")
                           .arg(user, kind, w, extra));
    }
    // Reads the lines in the order shown, so a comparison with a list checks the sorting as well
    // as the content.
    static QStringList column(QTreeWidget* t, int c = 0) {
        QStringList out;
        for (int i = 0; i < t->topLevelItemCount(); ++i) out << t->topLevelItem(i)->text(c);
        return out;
    }
};

TEST_F(TitlesTest, title_lines_counters_and_merge) {
    // Six characters count as 4, because the plain space and the slash are left out.
    EXPECT_EQ(lineLength(QStringLiteral("连衣 春/装")), 4);
    EXPECT_EQ(lineLength(QStringLiteral("     ")), 0);
    EXPECT_EQ(lineLength(QStringLiteral("A　B")), 3);   // a full-width space counts
    // The fine-tuning text comes first, followed by the combined words it does not contain. A is
    // dropped beside AB because part of a word is enough for a match, while the second A of A B A
    // stays, since words are compared with the fine text and not with each other. Double spaces
    // collapse when there is a fine text; with an empty one the combined line follows whole after
    // a space.
    struct Case {
        const char *combined, *fine, *merged;
    } cases[] = {
        {"A B A", "X", "X A B A"},
        {"A C", "AB", "AB C"},
        {"A  C", "", " A  C"},
        {"A  C", "Z", "Z A C"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mergeTitle(QString::fromUtf8(c.combined), QString::fromUtf8(c.fine)), QString::fromUtf8(c.merged)) << c.combined;
}

// The search both the plan list and the article lists run.
TEST_F(TitlesTest, search_condition_maps_the_field_and_refuses_an_empty_text) {
    // The typed text is trimmed and set between percent signs, and the escape clause appears just
    // where the text itself holds a wildcard. An unknown field still gives a result, but with an
    // empty condition and no values; that differs from the missing result a blank text gives.
    struct Case {
        const char *typed, *field, *condition, *pattern;
    } cases[] = {
        {" A-1 ", "货号", "title like ?", "%A-1%"},
        {"裙", "产品名称", "State like ?", "%裙%"},
        {"50%", "投放平台", "shijian like ? escape '\\'", "%50\\%%"},
        {"x", "别的", "", nullptr},
    };
    for (const Case& c : cases) {
        const std::optional<ado::Bound> got = searchBound(QString::fromUtf8(c.typed), QString::fromUtf8(c.field));
        ASSERT_TRUE(got.has_value()) << c.field;
        EXPECT_EQ(got->text, QString::fromUtf8(c.condition)) << c.field;
        EXPECT_EQ(got->values, c.pattern ? QVariantList{QString::fromUtf8(c.pattern)} : QVariantList()) << c.field;
    }
    EXPECT_TRUE(messages().isEmpty());
    for (const char* blank : {"", "   "}) EXPECT_FALSE(searchBound(QString::fromUtf8(blank), QStringLiteral("货号")).has_value());
    EXPECT_EQ(messages(), QStringList(2, QStringLiteral("搜索不能为空！")));
}

TEST_F(TitlesTest, workshop_lists_pick_add_delete_and_store_titles) {
    // The lists show the newest word first, so the second one planted here, 保暖, heads its list and
    // fills the box when the window opens.
    word("u1", "宝贝起名-功能", "防风");
    word("u1", "宝贝起名-功能", "保暖");
    word("u1", "宝贝起名-性别", "女");
    word("u2", "宝贝起名-名称", "别人的词");
    word("u1", kProductNames, "连衣裙");
    word("u1", kTargetGroups, "少女");
    auto& w = ui::form<bbtggjc>();
    auto* yang1 = w.listOf(QStringLiteral("Text1"));
    ASSERT_TRUE(yang1);
    EXPECT_EQ(column(yang1->grid), (QStringList{QStringLiteral("保暖"), QStringLiteral("防风")}));
    // Six words are joined by single spaces and an empty one keeps its place, so one word in front
    // is followed by five spaces. Text15 is both lines with a space between: 5 + 1 + 1 gives the
    // seven spaces before 女. The counters ignore them all, hence 2 and 3.
    EXPECT_EQ(w.Text13->text(), QStringLiteral("保暖     "));
    EXPECT_EQ(w.Text14->text(), QStringLiteral(" 女    "));
    EXPECT_EQ(w.Text15->text(), QStringLiteral("保暖       女    "));
    EXPECT_EQ(w.Label11->text(), QStringLiteral("2"));
    EXPECT_EQ(w.Label10->text(), QStringLiteral("3"));
    EXPECT_EQ(w.listOf(QStringLiteral("Text2"))->grid->topLevelItemCount(), 0);   // other users' words stay out

    // picking fills the list's own box and rebuilds its line
    yang1->grid->setCurrentItem(yang1->grid->topLevelItem(1));
    EXPECT_EQ(w.listOf(QStringLiteral("Text1"))->box->text(), QStringLiteral("防风"));
    EXPECT_EQ(w.Text13->text(), QStringLiteral("防风     "));

    // a word is stored trimmed, for the user only, and shows as the newest
    auto* name = w.listOf(QStringLiteral("Text2"));
    name->box->setText(QStringLiteral("  长裙 "));
    name->add->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("add ok"));
    EXPECT_EQ(count("server", "select count(*) from softworker where userid='u1' and atype='宝贝起名-名称' and pname='长裙'"), 1);
    EXPECT_EQ(w.listOf(QStringLiteral("Text2"))->box->text(), QStringLiteral("长裙"));
    EXPECT_EQ(w.Text13->text(), QStringLiteral("防风 长裙    "));
    yang1->del->click();   // the current word goes, the newest comes back into the box
    EXPECT_EQ(lastMessage(), QStringLiteral("delete ok"));
    EXPECT_EQ(column(yang1->grid), QStringList{QStringLiteral("保暖")});
    EXPECT_EQ(w.listOf(QStringLiteral("Text1"))->box->text(), QStringLiteral("保暖"));
    const auto before = shown.size();
    w.listOf(QStringLiteral("Text6"))->del->click();   // an empty list: nothing
    EXPECT_EQ(shown.size(), before);

    // the merged title and storing it under product and group
    w.Text16->setText(QStringLiteral("新款 女"));
    EXPECT_EQ(w.Label12->text(), QStringLiteral("3"));
    w.Command27->click();
    // The combined line now holds 保暖, 长裙 and 女. 女 is already in the fine-tuning line and is
    // dropped, and the empty places vanish, as in mergeTitle with a fine text that is not empty.
    EXPECT_EQ(w.Text17->text(), QStringLiteral("新款 女 保暖 长裙"));
    // Neither product nor group is chosen yet, so the store is refused. The same click succeeds
    // once both boxes have a selection.
    w.Command25->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("请选择产品或者人群 量"));
    w.Combo1->setCurrentIndex(0);
    w.Combo2->setCurrentIndex(0);
    core::session().PickedRecordId = 40000;   // above 16 bits: kept whole
    w.Command25->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("add ok"));
    // Joining the columns with bars lets one comparison check the whole row. okbz, which took the
    // picked record's id, is cast because + joins texts only.
    EXPECT_EQ(value("server", "select pname + '|' + pbank + '|' + pbank2 + '|' + cast(okbz as varchar(10)) from softworker "
                              "where atype='宝贝起名标题库' and userid='u1'").toString(),
              QStringLiteral("新款 女 保暖 长裙|连衣裙|少女|40000"));

    // stored titles: all of the user's at opening, then by product and group among live rows
    exec("server", "insert into softworker (userid, atype, pname, pbank, pbank2, delf) values ('u1','宝贝起名标题库','旧标题','连衣裙','少女',1)");
    auto& store = ui::form<bbtgbtk>();
    EXPECT_EQ(store.DataGrid1->topLevelItemCount(), 2);
    store.Text2->setCurrentIndex(0);
    store.Text2_Click();
    EXPECT_EQ(column(store.DataGrid1), QStringList{QStringLiteral("新款 女 保暖 长裙")});
    // A group can be typed as well as chosen; one that no title was stored under empties the list.
    store.Text3->setEditText(QStringLiteral("别的人群"));
    store.Text3_Click();
    EXPECT_EQ(store.DataGrid1->topLevelItemCount(), 0);
}

TEST_F(TitlesTest, search_words_list_search_and_insert_into_the_fine_tuning_line) {
    word("u1", "产品人群-搜飙", "连衣裙", "10");
    word("u1", "产品人群-搜飙", "春装", "5");
    word("u1", "产品人群-搜飙", "半身裙", "3");
    word("u1", "产品人群-稳定", "长裙");
    word("u2", "产品人群-搜飙", "百褶裙");
    auto& w = ui::form<bbtggjc>();
    auto& c1 = ui::form<bbtgc1>();
    // The words come by falling pbank, 10, 5, 3, and not newest first as in the workshop. The word
    // of the other kind and the other user's word stay out.
    EXPECT_EQ(column(c1.DataGrid1), (QStringList{QStringLiteral("连衣裙"), QStringLiteral("春装"), QStringLiteral("半身裙")}));
    c1.ss->setText(QStringLiteral(" 裙 "));
    c1.Command3->click();
    EXPECT_EQ(column(c1.DataGrid1), (QStringList{QStringLiteral("连衣裙"), QStringLiteral("半身裙")}));
    c1.ss->setText(QStringLiteral("%"));   // a wildcard is taken as a character
    c1.Command3->click();
    EXPECT_EQ(c1.DataGrid1->topLevelItemCount(), 0);
    // An empty search brings the full list back, so the line at index 1 is 春装 again.
    c1.ss->clear();
    c1.Command3->click();
    c1.DataGrid1->setCurrentItem(c1.DataGrid1->topLevelItem(1));
    w.Text16->setText(QStringLiteral("连衣裙 女"));
    // The chosen word is appended after a space, whatever the line holds, so an empty line ends up
    // with a leading space. The counter follows: 连衣裙, 女 and 春装 make 6.
    c1.Command4->click();
    EXPECT_EQ(w.Text16->text(), QStringLiteral("连衣裙 女 春装"));
    EXPECT_EQ(w.Label12->text(), QStringLiteral("6"));
    w.Text16->clear();
    c1.Command4->click();
    EXPECT_EQ(w.Text16->text(), QStringLiteral(" 春装"));
    EXPECT_EQ(lastMessage(), QStringLiteral("ok"));
}

TEST_F(TitlesTest, keyword_scores_derive_ratios_refuse_bad_measures_and_rank) {
    auto& z = ui::form<zhaoci>();
    // The arguments do not follow the box numbers: the second and third go to Text2 and Text4, the
    // last two to Text3 and Text5. Every box is typed anew for each entry, since a successful save
    // empties the keyword.
    auto type = [&](const char* kw, const char* mfss, const char* mfcj, const char* mfzhl, const char* djl, const char* zsss,
                    const char* zscj) {
        z.Text1->setText(QString::fromUtf8(kw));
        z.Text2->setText(QString::fromUtf8(mfss));
        z.Text4->setText(QString::fromUtf8(mfcj));
        z.Text6->setText(QString::fromUtf8(mfzhl));
        z.Text7->setText(QString::fromUtf8(djl));
        z.Text3->setText(QString::fromUtf8(zsss));
        z.Text5->setText(QString::fromUtf8(zscj));
        z.Command1->click();
    };
    // Reads back the four derived ratios, then two of the typed measures, in the order the
    // expected vectors use.
    auto row = [&](const char* kw) {
        std::vector<double> out;
        for (const char* c : {"zszhl", "chjiabi", "ssbi", "zhbi", "mfsszs", "mfzhl"})
            out.push_back(value("server", QStringLiteral("select %1 from zhaoci where gjc='%2'").arg(QString::fromLatin1(c), QString::fromUtf8(kw))).toDouble());
        return out;
    };
    type("连衣裙,女", "8,000", "600", "5%", "12", "2,000", "150");
    EXPECT_EQ(lastMessage(), QStringLiteral("add ok"));
    // Commas are dropped from the keyword and the numbers, and the percent sign is taken off. The
    // ratios are percentages: zszhl = 150 / 2000 = 7.5, chjiabi = 150 / 600 = 25, ssbi = 2000 /
    // 8000 = 25, and zhbi = 7.5 / 5 = 150.
    EXPECT_EQ(row("连衣裙女"), (std::vector<double>{7.5, 25, 25, 150, 8000, 5}));
    EXPECT_TRUE(z.Text1->text().isEmpty());
    type("半身裙", "100", "100", "3.5%", "1", "3", "2");
    // 2 / 3 is 66.666... percent; it is cut after two decimals, as rounding would give 66.67.
    EXPECT_DOUBLE_EQ(row("半身裙")[0], 66.66);
    EXPECT_DOUBLE_EQ(row("半身裙")[5], 3.5);

    // A blank measure is refused before any arithmetic. zsss and mfcj are divisors, of zszhl and
    // chjiabi, so a zero in either stops the save with a message naming the measure, and text that
    // is not a number is quoted back.
    struct Bad {
        const char *zsss, *zscj, *mfcj, *message;
    } bad[] = {
        {" ", "2", "1", "no date "},
        {"3", "", "1", "no date "},
        {"0", "2", "1", "指数搜索指数为 0，无法计算比例，没有保存。"},
        {"3", "2", "0", "魔方成交指数为 0，无法计算比例，没有保存。"},
        {"3", "2", "一百", "魔方成交指数不是数字：一百"},
    };
    for (const Bad& b : bad) {
        type("坏词", "100", b.mfcj, "1", "1", b.zsss, b.zscj);
        EXPECT_EQ(lastMessage(), QString::fromUtf8(b.message)) << b.message;
    }
    // The two good keywords are still the only rows, so none of the five refusals stored anything.
    EXPECT_EQ(count("server", "select count(*) from zhaoci"), 2);

    // ranking: conversion ratio first, then search ratio; a new row takes its place
    exec("server", "insert into zhaoci (gjc, zhbi, ssbi) values ('甲', 200, 10)");
    exec("server", "insert into zhaoci (gjc, zhbi, ssbi) values ('乙', 200, 30)");
    z.Command2->click();
    // 半身裙 leads with 66.66 / 3.5, about 1904. 乙 and 甲 tie at 200 and are parted by ssbi, 30 before
    // 10; 连衣裙女 follows with 150.
    EXPECT_EQ(column(z.DataGrid1), (QStringList{QStringLiteral("半身裙"), QStringLiteral("乙"), QStringLiteral("甲"),
                                                QStringLiteral("连衣裙女")}));
    type("新词", "100", "100", "1", "1", "100", "50");   // zhbi 5000
    EXPECT_EQ(column(z.DataGrid1).first(), QStringLiteral("新词"));
    // The test selects no line here: after the add, the new row is the one Command3 deletes.
    z.Command3->click();
    EXPECT_EQ(count("server", "select count(*) from zhaoci where gjc='新词'"), 0);
}

TEST_F(TitlesTest, plan_list_pages_searches_deletes_and_keeps_investments_read_only) {
    // The minute is padded to two digits, so the times run from 10:01 to 10:30 and sort correctly
    // as text; 投资30 is the newest.
    for (int i = 1; i <= 30; ++i)
        exec("cloud", QStringLiteral("insert into Performance (ptype, title, title2, addtime) values ('tz-chongwushop', '进行中', '投资%1', '2026-01-01 10:%2:00')")
                          .arg(i)
                          .arg(i, 2, 10, QLatin1Char('0')));
    exec("cloud", "insert into Performance (ptype, title, title2) values ('tz-chongwushop', '已完结', '完结的')");
    exec("cloud", "insert into Performance (ptype, userid, title, State, title2) values ('宝贝推广计划', 'u1', 'A-100', '连衣裙', '计划一')");
    exec("cloud", "insert into Performance (ptype, userid, title, State, title2) values ('宝贝推广计划', 'u2', 'A-100', '连衣裙', '别人的')");
    exec("cloud", "insert into Performance (ptype, userid, title) values ('别的种类', 'u1', 'A-100')");
    auto& list = ui::form<bbtg>();
    // A page holds 27 lines, so the 30 open investments make pages of 27 and 3. The finished
    // investment and the plans are not in the total; plans come up through the search further
    // down.
    EXPECT_EQ(list.ListView1->topLevelItemCount(), 27);
    EXPECT_EQ(list.Frame1->title(), QStringLiteral("共30条记录 当前页:1 / 2"));
    EXPECT_EQ(list.ListView1->topLevelItem(0)->text(2), QStringLiteral("投资30"));   // newest first
    list.Command7->click();
    // The first column numbers the lines of the page and starts at 1 again on the second page. The
    // record's id is in column 1, which is what the list's actions go by.
    EXPECT_EQ(column(list.ListView1), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    EXPECT_EQ(list.Frame1->title(), QStringLiteral("共30条记录 当前页:2 / 2"));

    // a double click on an investment record opens it, but it cannot be overwritten
    list.ListView1->setCurrentItem(list.ListView1->topLevelItem(0));
    const int investId = list.ListView1->topLevelItem(0)->text(1).toInt();
    list.ListView1_DblClick();
    ASSERT_TRUE(ui::formLoaded<bbtgadd>());
    auto& ed = ui::form<bbtgadd>();
    EXPECT_EQ(ed.Text5->text(), QStringLiteral("投资3"));
    // Command2 unlocks the editor for changes and Command3 saves them. Here the save is refused
    // because of the record's kind, and the stored name is read back to prove it was left alone.
    ed.Command2->click();
    ed.Text5->setText(QStringLiteral("改掉"));
    ed.Command3->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("这是投资记录，不是宝贝推广计划，不能修改。"));
    EXPECT_EQ(value("cloud", QStringLiteral("select title2 from Performance where id=%1").arg(investId)).toString(), QStringLiteral("投资3"));
    ed.Command4->click();
    // Marking as complete writes title17, so a value still null shows that Command4 leaves an
    // investment alone as well.
    EXPECT_EQ(count("cloud", QStringLiteral("select count(*) from Performance where id=%1 and title17 is not null").arg(investId)), 0);

    list.Text1->setText(QStringLiteral("  "));
    list.Command1->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("搜索不能为空！"));
    list.Text1->setText(QStringLiteral(" A-1 "));
    list.Command1->click();   // page 2 shown: clamped to the one page found
    // The other user's plan has the same number, A-100, but the search returns the user's own.
    EXPECT_EQ(column(list.ListView1, 2), QStringList{QStringLiteral("计划一")});
    EXPECT_EQ(list.Frame1->title(), QStringLiteral("共1条记录 当前页:1 / 1"));
    list.Combo1->setEditText(QStringLiteral("别的"));
    list.Text1->setText(QStringLiteral("x"));
    list.Command1->click();   // not one of the three: the current query again
    EXPECT_EQ(list.ListView1->topLevelItemCount(), 1);

    list.Command4->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("您什么也没有选择 无法操作！！！  "));
    // only the listed kinds are deleted, even when an item names another row
    const QString otherId = value("cloud", "select id from Performance where ptype='别的种类'").toString();
    // A hand-made line carries the id of a row of another kind and is ticked together with the
    // real plan. One delete then has to remove the plan and pass over the other row, so the kind
    // must be checked against the store and not taken from the list.
    auto* fake = new QTreeWidgetItem(list.ListView1);
    fake->setText(1, otherId);
    fake->setCheckState(0, Qt::Checked);
    list.ListView1->topLevelItem(0)->setCheckState(0, Qt::Checked);
    list.Command4->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("delete ok"));
    EXPECT_EQ(count("cloud", "select count(*) from Performance where title2='计划一'"), 0);
    EXPECT_EQ(count("cloud", "select count(*) from Performance where ptype='别的种类'"), 1);
    EXPECT_EQ(list.Frame1->title(), QStringLiteral("共0条记录 当前页:1 / 1"));   // the last non-empty fill's pages
}

// The list's double click answers wherever it lands: a search that finds nothing
// leaves an empty list whose double click says so; one on a line opens that line.
TEST_F(TitlesTest, plan_list_double_click_answers_on_an_empty_list_and_opens_the_line_clicked) {
    exec("cloud", "insert into Performance (ptype, userid, title, State, title2) values ('宝贝推广计划', 'u1', 'A-1', '裙', '计划一')");
    exec("cloud", "insert into Performance (ptype, userid, title, State, title2) values ('宝贝推广计划', 'u1', 'B-2', '裤', '计划二')");
    auto& list = ui::form<bbtg>();
    list.Text1->setText(QStringLiteral("没有这个"));
    list.Command1->click();
    ASSERT_EQ(list.ListView1->topLevelItemCount(), 0);
    shown.clear();
    // A null item stands for a double click on the empty area of the list.
    mouse::doubleClick(list.ListView1, nullptr);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, QStringLiteral("没有选择任何数据!"));
    EXPECT_EQ(shown[0].title, QStringLiteral("操作提示"));
    EXPECT_FALSE(ui::formLoaded<bbtgadd>());

    // Both numbers, A-1 and B-2, contain the hyphen, so this search lists both plans.
    list.Text1->setText(QStringLiteral("-"));
    list.Command1->click();
    ASSERT_EQ(list.ListView1->topLevelItemCount(), 2);
    shown.clear();
    mouse::doubleClick(list.ListView1, nullptr);   // below the lines, none chosen yet
    EXPECT_EQ(messages(), QStringList{QStringLiteral("没有选择任何数据!")});
    EXPECT_FALSE(ui::formLoaded<bbtgadd>());
    // What is expected is read from the line itself, so it does not matter which of the two plans
    // stands second.
    QTreeWidgetItem* second = list.ListView1->topLevelItem(1);
    mouse::doubleClick(list.ListView1, second);
    // The double click hands the record to the editor through the session: the id to load, and the
    // mode 修改 for changing rather than adding.
    EXPECT_EQ(core::session().PickedRecordId, second->text(1).toInt());
    EXPECT_EQ(core::session().RecordEditMode, QStringLiteral("修改"));
    ASSERT_TRUE(ui::formLoaded<bbtgadd>());
    EXPECT_EQ(ui::form<bbtgadd>().Text5->text(), second->text(2));
}

TEST_F(TitlesTest, plan_editor_adds_modifies_completes_and_takes_phrases) {
    exec("cloud", "insert into Class (ParentID, ClassName) values (1056, '直通车')");
    auto& list = ui::form<bbtg>();
    // No page has been filled yet, so it reads 0 / 0; a list emptied by a delete keeps its earlier
    // page figures instead.
    EXPECT_EQ(list.Frame1->title(), QStringLiteral("共0条记录 当前页:0 / 0"));
    list.Command3->click();
    auto& ed = ui::form<bbtgadd>();
    EXPECT_EQ(ed.Combo1->count(), 1);
    EXPECT_EQ(ed.Combo1->currentText(), QStringLiteral("请选择"));
    // A new plan has nothing stored to change, so the button that unlocks a stored one is off.
    EXPECT_FALSE(ed.Command2->isEnabled());
    EXPECT_TRUE(ed.Command6->isEnabled());   // the attachment window `fj` is registered
    ed.Text1->setText(QStringLiteral(" 春季推广 "));
    ed.Combo2->setEditText(QStringLiteral("开仓"));
    ed.Text3->setText(QStringLiteral("关键词"));
    ed.Text2->setText(QStringLiteral("连衣裙"));
    ed.Text20->setText(QStringLiteral("LYQ-1"));
    ed.Text18->setText(QStringLiteral("http://example.com/a"));
    // Command7 writes the address from Text18 and then the product from Text2 into the
    // requirements, with nothing between them.
    ed.Command7->click();
    EXPECT_EQ(ed.Text15->toPlainText(), QStringLiteral("http://example.com/a连衣裙"));

    // a quick phrase appended to the requirements
    word("u1", "快捷用语要求", "首页");
    // word does not fill pcontent, and that column, not the phrase's name 首页, is what the phrase
    // window shows and appends.
    exec("server", "update softworker set pcontent='要求首页' where atype='快捷用语要求'");
    ed.Command8->click();
    auto& phrases = ui::form<bbtg2>();
    EXPECT_EQ(phrases.Text1->toPlainText(), QStringLiteral("要求首页"));
    phrases.Command2->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("操作成功！"));
    EXPECT_EQ(ed.Text15->toPlainText(), QStringLiteral("http://example.com/a连衣裙要求首页"));

    ed.Command1->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("增加成功！"));
    // The title is the choice in Combo1 followed by the trimmed Text1, and month2 is Combo2
    // followed by Text3. After the save the number in Text20 stays while the title box is emptied.
    EXPECT_EQ(value("cloud", "select title + '|' + month2 + '|' + State + '|' + title16 + '|' + title12 + '|' + userid "
                             "from Performance where ptype='宝贝推广计划'").toString(),
              QStringLiteral("请选择春季推广|开仓关键词|连衣裙|LYQ-1|http://example.com/a连衣裙要求首页|u1"));
    EXPECT_EQ(ed.Text20->text(), QStringLiteral("LYQ-1"));
    EXPECT_TRUE(ed.Text1->text().isEmpty());

    // modify: the stored title whole, no prefixes added again
    list.Text1->setText(QStringLiteral("春季"));
    list.Command1->click();
    ASSERT_EQ(list.ListView1->topLevelItemCount(), 1);
    list.ListView1->setCurrentItem(list.ListView1->topLevelItem(0));
    list.ListView1_DblClick();
    auto& ed2 = ui::form<bbtgadd>();
    const int id = core::session().PickedRecordId;
    EXPECT_EQ(ed2.Text1->text(), QStringLiteral("请选择春季推广"));
    EXPECT_FALSE(ed2.Command3->isEnabled());
    ed2.Command2->click();
    ed2.Text5->setText(QStringLiteral(" 王 "));
    ed2.Command3->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("修改成功！"));
    // The title box already held the joined text, so joining the choice again would have stored
    // 请选择请选择春季推广. The name is trimmed to 王.
    EXPECT_EQ(value("cloud", QStringLiteral("select title + '|' + month2 + '|' + title2 from Performance where id=%1").arg(id)).toString(),
              QStringLiteral("请选择春季推广|开仓关键词|王"));
    EXPECT_EQ(column(list.ListView1, 2), QStringList{QStringLiteral("王")});   // the list was refreshed

    ed2.Command4->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("已完成！"));
    EXPECT_FALSE(ed2.Command4->isEnabled());
    // The plan is opened again from the list, so the completed state checked next comes from the
    // stored row. Command5 takes it back by writing the running text into title17.
    list.ListView1->setCurrentItem(list.ListView1->topLevelItem(0));
    list.ListView1_DblClick();
    auto& ed3 = ui::form<bbtgadd>();
    EXPECT_EQ(ed3.Command4->text(), QStringLiteral("已经完成"));
    EXPECT_FALSE(ed3.Command4->isEnabled());
    ed3.Command5->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("操作完成！"));
    EXPECT_TRUE(ed3.Command4->isEnabled());
    EXPECT_EQ(value("cloud", QStringLiteral("select title17 from Performance where id=%1").arg(id)).toString(), QStringLiteral("进行中..."));

    // "打开" opens web addresses only
    ed3.Text17->setText(QStringLiteral("/usr/bin/xterm"));
    ed3.Command14->click();
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(lastMessage().contains(QStringLiteral("不是 http 或 https 网址")));
    ed3.Text17->setText(QStringLiteral(" https://example.com/item?id=1 "));
    ed3.Command14->click();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].toString(), QStringLiteral("https://example.com/item?id=1"));
}

TEST_F(TitlesTest, ranking_rows_and_keyword_library_follow_the_picked_plan) {
    // 70000 does not fit in 16 bits, so a shortened id would fail the check on okbz below. The two
    // planted rows differ from the picked plan in the plan and in the user, and neither may show.
    core::session().PickedRecordId = 70000;
    exec("server", "insert into softworker (userid, atype, okbz, pname) values ('u1', '搜索排名', 5, '别的计划')");
    exec("server", "insert into softworker (userid, atype, okbz, pname) values ('u2', '搜索排名', 70000, '别的用户')");
    word("u1", kProductNames, "连衣裙");
    word("u1", kTargetGroups, "少女");
    auto& pm = ui::form<bbtgpm>();
    EXPECT_EQ(pm.DataGrid1->topLevelItemCount(), 0);

    auto& lib = ui::form<bbgjc>();
    lib.Text2->setCurrentIndex(0);
    lib.Text3->setCurrentIndex(0);
    lib.Text1->setText(QStringLiteral("春装"));
    lib.Command1->click();   // the plan has no ranking record yet
    EXPECT_EQ(lastMessage(), QStringLiteral("请选择产品或者人群 或者。不存在。父。ID"));

    // Saving this ranking row gives the plan the parent record the keyword library asked for, so
    // the same click on the library's button, refused above, works afterwards. The row keeps the
    // plan's id in okbz and Text4 in tel.
    pm.Text1->setText(QStringLiteral(" 连衣裙 女 "));
    pm.Text4->setText(QStringLiteral("12"));
    pm.Command1->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("add ok"));
    EXPECT_EQ(column(pm.DataGrid1), QStringList{QStringLiteral("连衣裙 女")});
    EXPECT_EQ(value("server", "select cast(okbz as varchar(10)) + '|' + tel from softworker where atype='搜索排名' and userid='u1' and pname='连衣裙 女'").toString(),
              QStringLiteral("70000|12"));

    lib.Command1->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("add ok"));
    lib.Command4->click();
    EXPECT_EQ(column(lib.DataGrid1), QStringList{QStringLiteral("春装")});
    // Plan 5 has a ranking row of this user but no keywords, so the list by plan is empty.
    core::session().PickedRecordId = 5;
    lib.Command4->click();
    EXPECT_EQ(lib.DataGrid1->topLevelItemCount(), 0);
    lib.Text2_Click();   // by product name the keyword shows under any plan
    EXPECT_EQ(lib.DataGrid1->topLevelItemCount(), 1);
    lib.Command3->click();
    EXPECT_EQ(pm.Text1->text(), QStringLiteral("春装"));

    // task monitoring: a change stores only the done count
    auto& ren = ui::form<bbtgren>();
    ren.Text3->setText(QStringLiteral("淘宝"));
    ren.Text1->setText(QStringLiteral("10"));
    ren.Text2->setText(QStringLiteral("2"));
    ren.Command1->click();
    // The name is changed together with the count, so the stored row shows that the new name was
    // not taken over.
    ren.Text3->setText(QStringLiteral("京东"));
    ren.Text2->setText(QStringLiteral("7"));
    ren.Command2->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("修改成功 ok"));
    EXPECT_EQ(value("server", "select pname + '|' + pbank + '|' + pbank2 from softworker where atype='产品推广-任务监控表'").toString(),
              QStringLiteral("淘宝|10|7"));
}

TEST_F(TitlesTest, marketplace_addresses_use_the_installation_hosts_and_gbk_encoding) {
    TestHttpServer market;
    // The settings take host and port without a scheme; the addresses built from them begin with
    // http, as the expected ones made from base do.
    const QString host = QUrl(market.base()).authority();
    for (const char* key : {"market/trend_host", "market/search_host", "market/mall_search_host", "market/data_cube_host"})
        core::settings().setValue(QString::fromLatin1(key), host);
    core::settings().setValue(QStringLiteral("market/data_cube_fragment"), QStringLiteral("/report?date=2026-12-01&cat=16"));
    const QString base = market.base();
    // Chinese text is percent-encoded from its GBK bytes, two per character: 连 is C1 AC, where
    // UTF-8 would give three. A space becomes %20 and an ampersand %26, so that it cannot end the
    // parameter early. The second argument of trendIndexPage adds the type parameter.
    struct Case {
        QString got, want;
    } cases[] = {
        {trendIndexHome(), base + "/"},
        {trendIndexPage(QStringLiteral("连衣裙")), base + "/trendindex?query=%C1%AC%D2%C2%C8%B9"},
        {trendIndexPage(QStringLiteral("a b&c"), true), base + "/trendindex?query=a%20b%26c&type=query%2Ctrade"},
        {marketSearchPage(QStringLiteral("连衣裙 女")), base + "/search?q=%C1%AC%D2%C2%C8%B9%20%C5%AE"},
        {mallSearchPage(QStringLiteral("x")),
         base + "/search_product.htm?q=x&user_action=initiative&at_topsearch=1&sort=st&type=p&cat=&style=&xl=ttt_1&from=xl_1_suggest"},
        {dataCubePage(), base + "/p/app#/report?date=2026-12-01&cat=16"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want);

    // the buttons open them in the default browser
    word("u1", "宝贝起名-功能", "保暖");
    auto& w = ui::form<bbtggjc>();
    w.listOf(QStringLiteral("Text1"))->shu->click();
    w.listOf(QStringLiteral("Text6"))->shu->click();   // an empty list: nothing
    auto& pm = ui::form<bbtgpm>();
    pm.Text1->setText(QStringLiteral(" 女 "));
    pm.Command2->click();
    ASSERT_EQ(opened.size(), 2);
    // Compared fully encoded, so the GBK bytes are checked exactly as they would be sent.
    EXPECT_EQ(opened[0].toString(QUrl::FullyEncoded), QString(base + "/trendindex?query=%B1%A3%C5%AF"));
    EXPECT_EQ(opened[1].toString(QUrl::FullyEncoded), QString(base + "/search?q=%C5%AE"));

    // without a host nothing opens and the user is told which setting is missing
    core::settings().setValue(QStringLiteral("market/trend_host"), QString());
    w.Command44->click();
    EXPECT_EQ(opened.size(), 2);
    EXPECT_TRUE(lastMessage().contains(QStringLiteral("market/trend_host")));
    EXPECT_TRUE(market.requests.isEmpty());   // opening never fetches anything itself
}

} // namespace

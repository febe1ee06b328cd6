/*
 * Checks splitting and joining of picker entries, filling of combo boxes, page arithmetic, and a
 * paged list driven by its buttons. The first tests call the ui functions on literal inputs and
 * compare results or recorded signals. The paged list tests use a 60-row table: a button click
 * moves the page and calls the fixture's refill, which runs the current query and hands the rows
 * to the list. A test therefore changes what the next click shows by changing the query text.
 */
#include "core/ui/pagedlist.h"
#include "core/ui/picklist.h"
#include "support/suite_test.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace {

// The cut is at the first character found in the separator set, and later separators stay in the
// id: a/b／c gives a and b／c. With just the full-width slash in the set, the other slash in
// EMS/邮政／1015 remains part of the text. An entry without a separator is both text and id, so the
// separated flag is what marks a real pair.
TEST(picklist, id_is_right_of_the_first_separator) {
    struct Case { QString entry, seps, text, id; bool separated; };
    const QString both = ui::kPickSeparators, full = ui::kFullWidthSlash;
    const std::vector<Case> cases = {
        {QStringLiteral("顺丰快递／1015"), both, QStringLiteral("顺丰快递"), QStringLiteral("1015"), true},
        {QStringLiteral("shop/7"), both, QStringLiteral("shop"), QStringLiteral("7"), true},
        {QStringLiteral("a/b／c"), both, QStringLiteral("a"), QStringLiteral("b／c"), true},
        {QStringLiteral("EMS/邮政／1015"), full, QStringLiteral("EMS/邮政"), QStringLiteral("1015"), true},
        {QStringLiteral("仓库一|3"), both + QStringLiteral("|"), QStringLiteral("仓库一"), QStringLiteral("3"), true},
        {QStringLiteral("未打单发货"), both, QStringLiteral("未打单发货"), QStringLiteral("未打单发货"), false},
        {QStringLiteral("／42"), both, QString(), QStringLiteral("42"), true},
        {QString(), both, QString(), QString(), false},
    };
    for (const auto& c : cases) {
        auto p = ui::splitPick(c.entry, c.seps);
        EXPECT_EQ(p.text, c.text) << c.entry;
        EXPECT_EQ(p.id, c.id) << c.entry;
        EXPECT_EQ(p.separated, c.separated) << c.entry;
    }
    // Joining writes the full-width slash, and pickId reads the id back without being given a
    // separator set.
    EXPECT_EQ(ui::joinPick(QStringLiteral("圆通"), QStringLiteral("12")), QStringLiteral("圆通／12"));
    EXPECT_EQ(ui::pickId(ui::joinPick(QStringLiteral("圆通"), QStringLiteral("12"))), QStringLiteral("12"));
}

// A filled picker tells its first entry as a change, whatever the box showed
// before (nothing, that entry, other entries, a typed text); an empty fill runs
// nothing. Over editable and plain boxes and lists of 0 to 3 entries.
TEST(picklist, a_filled_picker_tells_its_first_entry_as_a_change) {
    const QStringList pool{QStringLiteral("裙子 (101)"), QStringLiteral("上衣 (102)"), QStringLiteral("T恤 (111)")};
    for (bool editable : {true, false}) {
        for (qsizetype before = 0; before <= pool.size(); ++before) {
            for (bool typed : {false, true}) {
                for (qsizetype n = 0; n <= pool.size(); ++n) {
                    SCOPED_TRACE(testing::Message() << "editable " << editable << " before " << before << " typed " << typed << " n " << n);
                    QComboBox box;
                    box.setEditable(editable);
                    box.addItems(pool.mid(0, before));
                    // A plain box has no edit line, so there the typed case repeats the untyped
                    // one.
                    if (typed && editable) box.setEditText(QStringLiteral("上衣 (102)"));
                    QStringList edits, currents;
                    // Connected after the box is prepared, so the lists hold just the signals that
                    // fillPicker causes.
                    QObject::connect(&box, &QComboBox::editTextChanged, [&](const QString& t) { edits << t; });
                    QObject::connect(&box, &QComboBox::currentTextChanged, [&](const QString& t) { currents << t; });
                    const QStringList entries = pool.mid(0, n);
                    ui::fillPicker(&box, entries);
                    QStringList listed;
                    for (int i = 0; i < box.count(); ++i) listed << box.itemText(i);
                    EXPECT_EQ(listed, entries);
                    EXPECT_EQ(box.currentText(), n > 0 ? entries.front() : QString());
                    EXPECT_EQ(currents, n > 0 ? QStringList{entries.front()} : QStringList{});
                    EXPECT_EQ(edits, editable && n > 0 ? QStringList{entries.front()} : QStringList{});
                }
            }
        }
    }
    // a text set as a change runs once even when the box shows it already
    QComboBox box;
    box.setEditable(true);
    box.addItems(pool);
    QStringList edits;
    QObject::connect(&box, &QComboBox::editTextChanged, [&](const QString& t) { edits << t; });
    ui::setTextAsChange(&box, pool.front());
    EXPECT_EQ(edits, QStringList{pool.front()});
}

TEST(pager, page_range_over_rows_read_and_numbered_steps) {
    // page 0 until the first fill; a page past the end comes back to the last
    struct Case { int pageBefore, rows, from, to, page, pages, count; };
    // Ranges count from 0 and exclude the end. Page 3 of 45 rows starts at (3 - 1) * 20 = 40 and
    // stops at 45, not 60; page 5 of 30 rows falls back to page 2 and gives 20 to 30.
    const std::vector<Case> cases = {
        {0, 0, 0, 0, 0, 0, 0},   {0, 1, 0, 1, 1, 1, 1},    {0, 20, 0, 20, 1, 1, 20}, {0, 21, 0, 20, 1, 2, 21},
        {2, 45, 20, 40, 2, 3, 45}, {3, 45, 40, 45, 3, 3, 45}, {5, 30, 20, 30, 2, 2, 30},
    };
    for (const auto& c : cases) {
        ui::Pager p{20, c.pageBefore};
        // pageRange also updates pageno, pageCount and recordCount, so it has to run before the
        // checks below.
        EXPECT_EQ(p.pageRange(c.rows), std::make_pair(c.from, c.to)) << c.pageBefore << " " << c.rows;
        EXPECT_EQ(p.pageno, c.page) << c.pageBefore << " " << c.rows;
        EXPECT_EQ(p.pageCount, c.pages) << c.pageBefore << " " << c.rows;
        EXPECT_EQ(p.recordCount, c.count) << c.pageBefore << " " << c.rows;
    }
    ui::Pager p{20, 2};
    p.pageRange(45);
    p.pageRange(0);   // no rows: the page numbers stay, the count is 0
    EXPECT_EQ(p.footer(), QStringLiteral("共0条记录 当前页:2 / 3"));

    ui::Pager s{20, 0};
    s.pageRange(70);   // four pages, on the first
    // Each step starts from the page the one before left, so the order of the pairs matters. 0 is
    // first, 1 previous, 2 next and 3 last; next on page 4 and previous on page 1 stay put, and -1
    // goes from page 1 to the last.
    const std::vector<std::pair<int, int>> steps = {{2, 2}, {3, 4}, {2, 4}, {1, 3}, {0, 1}, {1, 1}, {-1, 4}, {7, 4}};
    for (const auto& [which, page] : steps) {
        s.step(which);
        EXPECT_EQ(s.pageno, page) << which;
    }
}

// Puts a list, a footer and page buttons on one widget and ties them together through a PagedList.
class PagedListTest : public SuiteTest {
protected:
    void SetUp() override {
        SuiteTest::SetUp();
        exec(QStringLiteral("local"), QStringLiteral("create table pl (id integer primary key, name text)"));
        // The ids count up with the inserts, so the name in a page's first row tells which record
        // the page begins with.
        for (int i = 1; i <= 60; ++i)
            exec(QStringLiteral("local"), QStringLiteral("insert into pl (name) values ('n%1')").arg(i));
        list = new QTreeWidget(&w);
        footer = new QLabel(&w);
        // The names are given in the order first, previous, next, last, so Command2 is the
        // last-page button.
        buttons = ui::makePageButtons(&w, QStringLiteral("Command5"), QStringLiteral("Command6"),
                                      QStringLiteral("Command7"), QStringLiteral("Command2"));
        ui::setupReportList(list, {{QStringLiteral("序号"), 600}, {QStringLiteral("名称"), 1200}, {QStringLiteral("id"), 0}});
        paged = new ui::PagedList(list);
        paged->setButtons(buttons);
        paged->setFooter(footer);
        paged->setRefill([this] { addXX(); });
    }
    void addXX() {
        ++refills;
        ado::Recordset rs(query, db(QStringLiteral("local")));
        // Fields go to columns by position: name lands in column 1, the one firstName reads.
        paged->fill(rs, {QStringLiteral("id"), QStringLiteral("name"), QString()});
    }
    void click(const char* name) { QTest::mouseClick(control<QPushButton>(w, name), Qt::LeftButton); }
    QString firstName() const { return list->topLevelItemCount() ? list->topLevelItem(0)->text(1) : QString(); }

    QWidget w;
    QTreeWidget* list = nullptr;
    QLabel* footer = nullptr;
    ui::PageButtons buttons;
    ui::PagedList* paged = nullptr;
    QString query = QStringLiteral("select * from pl order by id");
    int refills = 0;
};

// 60 rows at 27 a page make pages of 27, 27 and 6, beginning at n1, n28 and n55. The fixture sets
// no page size, so 27 is PagedList's own.
TEST_F(PagedListTest, pages_of_27_with_buttons_and_footer) {
    addXX();
    EXPECT_EQ(list->topLevelItemCount(), 27);
    EXPECT_EQ(footer->text(), QStringLiteral("共60条记录 当前页:1 / 3"));
    EXPECT_TRUE(list->isColumnHidden(2));
    EXPECT_EQ(control<QPushButton>(w, "Command2")->text(), QStringLiteral("末页"));

    click("Command6");                                   // 上一页 on the first page: no move, still refilled
    EXPECT_EQ(refills, 2);
    EXPECT_EQ(footer->text(), QStringLiteral("共60条记录 当前页:1 / 3"));
    click("Command7");
    EXPECT_EQ(firstName(), QStringLiteral("n28"));
    click("Command2");
    EXPECT_EQ(list->topLevelItemCount(), 6);
    EXPECT_EQ(firstName(), QStringLiteral("n55"));
    EXPECT_EQ(footer->text(), QStringLiteral("共60条记录 当前页:3 / 3"));
    click("Command7");                                   // 下一页 on the last page stays there
    EXPECT_EQ(footer->text(), QStringLiteral("共60条记录 当前页:3 / 3"));
    click("Command6");
    EXPECT_EQ(firstName(), QStringLiteral("n28"));
    click("Command5");
    EXPECT_EQ(firstName(), QStringLiteral("n1"));
    // One direct addXX and six clicks; the two clicks that could not move the page still refilled.
    EXPECT_EQ(refills, 7);
}

TEST_F(PagedListTest, fewer_pages_or_no_rows) {
    addXX();
    click("Command2");
    // The list stands on page 3 when the rows shrink to 30, so the refill comes back to page 2,
    // which begins at row 28.
    query = QStringLiteral("select * from pl where id <= 30 order by id");   // two pages now
    addXX();
    EXPECT_EQ(footer->text(), QStringLiteral("共30条记录 当前页:2 / 2"));
    EXPECT_EQ(firstName(), QStringLiteral("n28"));
    query = QStringLiteral("select * from pl where id < 0");
    addXX();                                             // the page numbers stay, the count is 0
    EXPECT_EQ(list->topLevelItemCount(), 0);
    EXPECT_EQ(footer->text(), QStringLiteral("共0条记录 当前页:2 / 2"));
    // The column does not exist, so the refill run by the click fails; shown, inherited from
    // SuiteTest, must then hold one message.
    query = QStringLiteral("select * from pl where nosuch = 1");
    click("Command5");                                   // a database error goes to the guard's message
    EXPECT_EQ(shown.size(), 1u);
}

} // namespace

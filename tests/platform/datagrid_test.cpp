#include "platform/ado/datagrid.h"
#include "support/suite_test.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <memory>
#include <optional>
#include <random>

namespace {

class DataGridTest : public SuiteTest {
protected:
    const QString L = QStringLiteral("local");

    // A control on `rows` rows of acct (id, name, msdatapwd), watched by Qt's model
    // tester from before its first refresh.
    std::unique_ptr<ado::DataControl> control(int rows) {
        exec(L, QStringLiteral("create table acct (id integer primary key, name text, msdatapwd text)"));
        execNative(L, QStringLiteral("with recursive n(i) as (select 1 union all select i+1 from n where i<%1) "
                                     "insert into acct (name, msdatapwd) select '名' || i, 'secret' || i from n").arg(rows));
        auto dc = std::make_unique<ado::DataControl>();
        tester_ = std::make_unique<QAbstractItemModelTester>(dc.get(), QAbstractItemModelTester::FailureReportingMode::Warning);
        dc->ConnectionString = connStr(L);
        dc->RecordSource = QStringLiteral("select * from acct order by id");
        dc->AllowUpdate = true;
        dc->maskColumn(QStringLiteral("MSDataPwd"));
        dc->Refresh();
        return dc;
    }
    static QString cell(ado::DataControl& dc, int row, int column) {
        return dc.data(dc.index(row, column), Qt::DisplayRole).toString();
    }
    // The grid stands where the control stands: its current row and its one
    // highlighted row are the control's current record (none when it has none).
    static ::testing::AssertionResult onControlRow(const ado::DataGrid& grid, const ado::DataControl& dc) {
        const int pos = dc.AbsolutePosition();
        QList<int> selected;
        for (const QModelIndex& i : grid.selectionModel()->selectedRows()) selected << i.row();
        const QList<int> expected = pos > 0 ? QList<int>{pos - 1} : QList<int>{};
        if (grid.currentRow() == pos - 1 && selected == expected) return ::testing::AssertionSuccess();
        QStringList rows;
        for (int r : selected) rows << QString::number(r);
        return ::testing::AssertionFailure() << "control at " << pos << " of " << dc.count() << ", grid current row " << grid.currentRow()
                                             << ", highlighted rows [" << rows.join(QLatin1Char(',')).toStdString() << "]";
    }
    // A left click on a row of a shown grid, as a user makes it.
    static void clickRow(ado::DataGrid& grid, int row, int column, Qt::KeyboardModifiers keys = {}) {
        const QModelIndex at = grid.model()->index(row, column);
        grid.scrollTo(at);
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, keys, grid.visualRect(at).center());
    }
    // A point of the grid's viewport on no cell (below the last row or right of the
    // last column), if the rows leave one.
    static std::optional<QPoint> emptyPoint(ado::DataGrid& grid) {
        const QRect room = grid.viewport()->rect();
        for (const QPoint p : {QPoint(room.width() / 3, room.bottom() - 2), QPoint(room.right() - 2, room.height() / 3),
                               QPoint(room.right() - 2, room.bottom() - 2)})
            if (!grid.indexAt(p).isValid()) return p;
        return std::nullopt;
    }
    void TearDown() override {
        tester_.reset();
        SuiteTest::TearDown();
    }
    std::unique_ptr<QAbstractItemModelTester> tester_;
};

TEST_F(DataGridTest, shows_rows_masks_a_column_and_writes_edits_back) {
    auto dc = control(2);
    ado::DataGrid grid;
    grid.setDataSource(dc.get());
    grid.show();

    ASSERT_EQ(dc->rowCount(), 2);
    ASSERT_EQ(dc->columnCount(), 3);
    EXPECT_EQ(dc->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("name"));
    EXPECT_EQ(cell(*dc, 1, 1), QStringLiteral("名2"));
    EXPECT_EQ(cell(*dc, 0, 2), QStringLiteral("******"));
    EXPECT_FALSE(dc->flags(dc->index(0, 2)) & Qt::ItemIsEditable);

    grid.setCurrentIndex(dc->index(1, 0));
    EXPECT_EQ(grid.cellText(1), QStringLiteral("名2"));
    EXPECT_EQ(grid.cellText(2), QStringLiteral("******"));

    ASSERT_TRUE(dc->flags(dc->index(1, 1)) & Qt::ItemIsEditable);
    EXPECT_TRUE(dc->setData(dc->index(1, 1), QStringLiteral("丙"), Qt::EditRole));
    EXPECT_EQ(value(L, QStringLiteral("select name from acct where id=2")).toString(), QStringLiteral("丙"));
    EXPECT_EQ(value(L, QStringLiteral("select msdatapwd from acct where id=2")).toString(), QStringLiteral("secret2"));
    // the masked column is not editable, so no write reaches it either
    EXPECT_FALSE(dc->setData(dc->index(1, 2), QStringLiteral("******"), Qt::EditRole));
    EXPECT_EQ(value(L, QStringLiteral("select msdatapwd from acct where id=2")).toString(), QStringLiteral("secret2"));

    dc->RecordSource = ado::Bound(QStringLiteral("select * from acct where name=? or id=?"), {QStringLiteral("名1"), 2});
    dc->Refresh();
    EXPECT_EQ(dc->rowCount(), 2);
    dc->RecordSource = QStringLiteral("select * from acct where id>5");   // a plain text drops the values
    dc->Refresh();
    EXPECT_EQ(dc->rowCount(), 0);
    dc->RecordSource = QStringLiteral("select * from nosuch");
    EXPECT_THROW(dc->Refresh(), ado::Error);
    EXPECT_EQ(dc->rowCount(), 0);
    EXPECT_EQ(dc->columnCount(), 0);
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(DataGridTest, a_refused_edit_shows_the_error_and_the_cell_keeps_its_value) {
    auto dc = control(2);
    execNative(L, QStringLiteral("create trigger acct_locked before update of name on acct when new.name='锁' "
                                 "begin select raise(abort, '名称已锁定'); end"));
    ado::DataGrid grid;
    grid.setDataSource(dc.get());
    grid.show();

    // through the grid's own editor, as a user edits: the error stays inside the model
    grid.setCurrentIndex(dc->index(0, 1));
    grid.edit(dc->index(0, 1));
    auto* editor = grid.findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("锁"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(editor, &enter);
    QApplication::processEvents();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].kind, msg::Kind::Critical);
    EXPECT_TRUE(shown[0].text.contains(QStringLiteral("名称已锁定"))) << shown[0].text;
    EXPECT_EQ(cell(*dc, 0, 1), QStringLiteral("名1"));
    EXPECT_EQ(value(L, QStringLiteral("select name from acct where id=1")).toString(), QStringLiteral("名1"));

    // the refused value is not left pending: the next edit writes only its own
    EXPECT_FALSE(dc->setData(dc->index(1, 1), QStringLiteral("锁"), Qt::EditRole));
    EXPECT_TRUE(dc->setData(dc->index(1, 1), QStringLiteral("乙"), Qt::EditRole));
    EXPECT_EQ(cell(*dc, 1, 1), QStringLiteral("乙"));
    EXPECT_EQ(cell(*dc, 0, 1), QStringLiteral("名1"));
    EXPECT_EQ(count(L, QStringLiteral("select count(*) from acct where name in ('名1','乙')")), 2);
    EXPECT_EQ(shown.size(), 2u);
}

TEST_F(DataGridTest, a_failed_read_is_told_once_per_refresh_and_not_while_painting) {
    // far more rows than the blocks the recordset reads at first
    auto dc = control(5000);
    ASSERT_EQ(dc->rowCount(), 5000);
    EXPECT_EQ(cell(*dc, 0, 1), QStringLiteral("名1"));
    exec(L, QStringLiteral("drop table acct"));
    EXPECT_EQ(cell(*dc, 4999, 1), QString());
    EXPECT_EQ(cell(*dc, 4998, 1), QString());
    EXPECT_TRUE(shown.empty());   // only once control is back in the event loop
    QApplication::processEvents();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].kind, msg::Kind::Critical);
    EXPECT_TRUE(shown[0].text.contains(QStringLiteral("acct"))) << shown[0].text;
}

TEST_F(DataGridTest, the_grid_stands_on_the_control_row_whoever_moves_it) {
    // random moves of the control (in code, by refreshes, onto fewer or no rows) and
    // of the grid (clicks, keys): after each, the grid highlights the control's row,
    // and a handler of the move already finds it there
    auto dc = control(40);
    ado::DataGrid grid;
    grid.setDataSource(dc.get());
    grid.resize(420, 260);
    grid.show();
    QApplication::processEvents();
    int handlerMisses = 0;
    QObject::connect(dc.get(), &ado::DataControl::MoveComplete, &grid, [&] {
        if (!onControlRow(grid, *dc)) ++handlerMisses;
    });
    ASSERT_TRUE(onControlRow(grid, *dc));
    EXPECT_EQ(dc->AbsolutePosition(), 1);

    for (unsigned seed : {1u, 2u, 3u}) {
        std::mt19937 rnd(seed);
        auto below = [&](int n) { return static_cast<int>(rnd() % static_cast<unsigned>(n)); };
        for (int step = 0; step < 150; ++step) {
            const int rows = dc->count();
            std::string what;
            switch (below(8)) {
            case 0:   // anywhere, past either end too (held to the first or last row)
                what = "move";
                dc->setAbsolutePosition(below(rows + 6) - 2);
                break;
            case 1:
                what = "last";
                if (rows > 0) dc->setAbsolutePosition(rows);
                break;
            case 2:   // the same rows read again: back on the first
                what = "refresh";
                dc->Refresh();
                break;
            case 3:   // a new source of 0..40 rows (an empty one a quarter of the time)
                what = "new source";
                dc->RecordSource = ado::Bound(QStringLiteral("select * from acct where id<=? order by id"), {below(4) == 0 ? 0 : below(41)});
                dc->Refresh();
                break;
            case 4:
                what = "click";
                if (rows > 0) clickRow(grid, below(rows), below(2));
                break;
            case 5:   // the same row clicked again, plainly or with Ctrl (which would unselect it)
                what = "click again";
                if (dc->AbsolutePosition() > 0) clickRow(grid, dc->AbsolutePosition() - 1, 1, below(2) ? Qt::ControlModifier : Qt::NoModifier);
                break;
            case 6:   // below the last row or beside the columns: on no row
                what = "click on no row";
                if (const auto p = emptyPoint(grid)) QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, *p);
                break;
            default:
                what = "key";
                if (rows > 0) {
                    grid.setFocus();
                    QTest::keyClick(&grid, below(2) ? Qt::Key_Down : Qt::Key_Up);
                }
            }
            QApplication::processEvents();
            ASSERT_TRUE(onControlRow(grid, *dc)) << "seed " << seed << ", step " << step << ": " << what;
        }
    }
    EXPECT_EQ(handlerMisses, 0);
    EXPECT_TRUE(shown.empty());

    // a source that fails: no rows, none highlighted
    dc->RecordSource = QStringLiteral("select * from nosuch");
    EXPECT_THROW(dc->Refresh(), ado::Error);
    EXPECT_TRUE(onControlRow(grid, *dc));
}

TEST_F(DataGridTest, a_click_moves_the_control_and_its_handlers_errors_are_told) {
    auto dc = control(5);
    ado::DataGrid grid;
    grid.setDataSource(dc.get());
    grid.resize(420, 260);
    grid.show();
    QApplication::processEvents();
    QObject::connect(dc.get(), &ado::DataControl::MoveComplete, &grid, [&] {
        if (dc->AbsolutePosition() == 4) throw ado::Error(QStringLiteral("第四行读不出"));
    });
    clickRow(grid, 2, 1);
    EXPECT_EQ(dc->AbsolutePosition(), 3);
    EXPECT_EQ(dc->currentText(QStringLiteral("name")), QStringLiteral("名3"));
    EXPECT_EQ(grid.cellText(1), QStringLiteral("名3"));
    // the handler's error is told; the control has moved and the grid stays with it
    clickRow(grid, 3, 1);
    QApplication::processEvents();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].kind, msg::Kind::Critical);
    EXPECT_TRUE(shown[0].text.contains(QStringLiteral("第四行读不出"))) << shown[0].text;
    EXPECT_EQ(dc->AbsolutePosition(), 4);
    EXPECT_TRUE(onControlRow(grid, *dc));

    // a window's pick runs instead; one that keeps the control where it is takes
    // the grid back to the control's row
    QList<int> picks;
    grid.followCurrentRow([&](int row) { picks << row; });
    clickRow(grid, 0, 1);
    QApplication::processEvents();
    EXPECT_EQ(picks, QList<int>{1});
    EXPECT_EQ(dc->AbsolutePosition(), 4);
    EXPECT_TRUE(onControlRow(grid, *dc));
}

TEST_F(DataGridTest, a_move_shows_its_row_reading_only_the_rows_in_view) {
    // rows 200..4800 cannot be read: a grid that read them (the whole table) would
    // fail and say so
    auto dc = control(5000);
    dc->RecordSource = QStringLiteral("select id, name, case when id between 200 and 4800 then abs((id - id) + (-9223372036854775807 - 1)) "
                                      "else 0 end as unread from acct order by id");
    dc->Refresh();
    ASSERT_EQ(dc->count(), 5000);
    ado::DataGrid grid;
    grid.setDataSource(dc.get());
    grid.resize(420, 260);
    dc->setAbsolutePosition(dc->count());   // moved while the grid is hidden
    grid.show();
    grid.viewport()->repaint();
    QApplication::processEvents();
    EXPECT_TRUE(onControlRow(grid, *dc));
    const QModelIndex last = dc->index(4999, 1);
    EXPECT_TRUE(grid.viewport()->rect().contains(grid.visualRect(last))) << "the control's row is out of view";
    EXPECT_EQ(grid.cellText(1), QStringLiteral("名5000"));
    EXPECT_EQ(dc->currentText(QStringLiteral("name")), QStringLiteral("名5000"));

    // shown: a move scrolls at once
    dc->setAbsolutePosition(1);
    grid.viewport()->repaint();
    QApplication::processEvents();
    EXPECT_TRUE(onControlRow(grid, *dc));
    EXPECT_TRUE(grid.viewport()->rect().contains(grid.visualRect(dc->index(0, 1))));
    EXPECT_TRUE(shown.empty()) << shown.front().text.toStdString();
}

} // namespace

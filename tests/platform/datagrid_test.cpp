#include "platform/ado/datagrid.h"
#include "support/suite_test.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <memory>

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

} // namespace

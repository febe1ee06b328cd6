#include "platform/ado/datagrid.h"
#include "support/suite_test.h"

namespace {

class DataGridTest : public SuiteTest {};

TEST_F(DataGridTest, shows_rows_masks_a_column_and_writes_edits_back) {
    exec(QStringLiteral("local"), QStringLiteral("create table acct (id integer primary key, name text, msdatapwd text)"));
    exec(QStringLiteral("local"), QStringLiteral("insert into acct (name, msdatapwd) values ('甲', 'secret1'), ('乙', 'secret2')"));
    ado::DataControl dc;
    dc.ConnectionString = connStr(QStringLiteral("local"));
    dc.RecordSource = QStringLiteral("select * from acct order by id");
    dc.AllowUpdate = true;
    dc.maskColumn(QStringLiteral("MSDataPwd"));
    dc.Refresh();
    ado::DataGrid grid;
    grid.setDataSource(&dc);
    grid.show();

    ASSERT_EQ(dc.rowCount(), 2);
    ASSERT_EQ(dc.columnCount(), 3);
    EXPECT_EQ(dc.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("name"));
    EXPECT_EQ(dc.data(dc.index(1, 1), Qt::DisplayRole).toString(), QStringLiteral("乙"));
    EXPECT_EQ(dc.data(dc.index(0, 2), Qt::DisplayRole).toString(), QStringLiteral("******"));
    EXPECT_FALSE(dc.flags(dc.index(0, 2)) & Qt::ItemIsEditable);

    grid.setCurrentIndex(dc.index(1, 0));
    EXPECT_EQ(grid.cellText(1), QStringLiteral("乙"));
    EXPECT_EQ(grid.cellText(2), QStringLiteral("******"));

    ASSERT_TRUE(dc.flags(dc.index(1, 1)) & Qt::ItemIsEditable);
    EXPECT_TRUE(dc.setData(dc.index(1, 1), QStringLiteral("丙"), Qt::EditRole));
    EXPECT_EQ(value(QStringLiteral("local"), QStringLiteral("select name from acct where id=2")).toString(), QStringLiteral("丙"));
    EXPECT_EQ(value(QStringLiteral("local"), QStringLiteral("select msdatapwd from acct where id=2")).toString(), QStringLiteral("secret2"));

    dc.RecordSource = QStringLiteral("select * from nosuch");
    EXPECT_THROW(dc.Refresh(), ado::Error);
    EXPECT_EQ(dc.rowCount(), 0);
}

} // namespace

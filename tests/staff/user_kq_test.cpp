// Attendance approval: the pending list, the kind lists, approve and refuse.
#include "platform/ado/datagrid.h"
#include "staff/user_kq.h"
#include "staff_fixture.h"

#include <QLabel>
#include <QPushButton>

using staff::user_kq;

namespace {

class ApprovalTest : public StaffTest {
protected:
    void SetUp() override {
        StaffTest::SetUp();
        exec("server", "insert into dk (id_key, UserId, ptype, state, addtime) values "
                       "('r1','u2','请假','审批中','2026-12-20'), ('r2','u3','调休','审批中','2026-12-22'), "
                       "('r3','u2','请假','审核通过！','2026-12-25'), ('r4','u2','打卡一上班','准时','2026-12-26 08:00:00')");
    }
};

TEST_F(ApprovalTest, pending_list_approve_refuse_and_kind_lists) {
    auto& w = ui::form<user_kq>();
    ASSERT_EQ(w.Adodc1->count(), 2);   // pending requests of every member, latest rest date first
    EXPECT_EQ(w.Adodc1->currentText(QStringLiteral("id_key")), QStringLiteral("r2"));
    EXPECT_EQ(w.Adodc1->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("用户"));
    EXPECT_TRUE(w.DataGrid1->isColumnHidden(4));
    w.Adodc1->setAbsolutePosition(2);
    EXPECT_EQ(w.Adodc1Caption->text(), QStringLiteral("u3"));   // the user of the row left
    w.Command4->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("操作成功"));
    EXPECT_EQ(value("server", "select state from dk where id_key='r1'").toString(), QStringLiteral("审核通过！"));
    EXPECT_EQ(w.Adodc1->count(), 1);   // approved: out of the pending list

    // a kind list keeps the request in its new state
    w.Command2->click();
    ASSERT_EQ(w.Adodc1->count(), 2);
    w.Command5->click();
    EXPECT_EQ(value("server", "select state from dk where id_key='r3'").toString(), QStringLiteral("审核不通过！"));
    EXPECT_EQ(w.Adodc1->count(), 2);

    // a request gone since the list was read: said, nothing changed
    exec("server", "update dk set id_key='gone' where id_key='r3'");
    w.Command4->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("这条申请已不存在，没有修改任何数据！"));
    EXPECT_EQ(count("server", "select count(*) from dk where state='审核通过！'"), 1);

    // an empty list: the buttons do nothing
    exec("server", "delete from dk");
    w.Command3->click();
    shown.clear();
    w.Command4->click();
    EXPECT_TRUE(shown.empty());
}

} // namespace

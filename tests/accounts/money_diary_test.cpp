// The money-diary summaries: the catalogue summary's modes and totals, its
// detail window, and the bank-record summary.
#include "accounts/myhomebank3.h"
#include "accounts/mymoneybank.h"
#include "accounts/mymoneybank2.h"
#include "accounts_fixture.h"
#include "platform/ado/datagrid.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

using accounts::mymoneybank;
using accounts::mymoneybank2;

namespace {

class MoneyDiaryTest : public AccountsTest {
protected:
    void item(const QString& key, const QString& parent, const QString& atype, const QString& pname, const QString& money,
              const QString& bz, const QString& addtime, const QString& user = QStringLiteral("u1"), int delf = 0,
              const QString& worktype = QString(), const QString& card = QString()) {
        exec("cloud", QStringLiteral("insert into softworker (id_key,pid_key,atype,pname,okmoney,bz,addtime,userid,delf,worktype,pbank2) "
                                     "values (%1,%2,%3,%4,%5,%6,%7,%8,%9,%10,%11)")
                          .arg(q(key), q(parent), atype.isEmpty() ? QStringLiteral("null") : q(atype), q(pname),
                               money.isEmpty() ? QStringLiteral("null") : money, q(bz), q(addtime), q(user))
                          .arg(delf)
                          .arg(worktype.isEmpty() ? QStringLiteral("null") : q(worktype), q(card)));
    }
    // Five diaries of u1 (one without lines, one user-defined area), one of
    // another user and one deleted. The cash diary's expense line has the lower
    // key but the income line is the older one.
    void build() {
        item("D1", "0", "现金日记", "一月", "", "", "2026-01-01 08:00:00");
        item("L12", "D1", "", "午饭", "-200", "支出", "2026-01-03 08:00:00");
        item("L11", "D1", "", "卖货", "1000", "收入", "2026-01-02 08:00:00", "u9", 1);
        item("D2", "0", "现金借出日记管理", "借", "", "", "2026-01-04 08:00:00");
        item("L21", "D2", "", "借出", "-49.5", "支出", "2026-01-04 09:00:00");
        item("D3", "0", "发布任务", "任务", "", "", "2026-01-05 08:00:00");
        item("D4", "0", "用户自定义区", "自定义", "", "", "2026-01-06 08:00:00");
        item("C4", "D4", "", "子目录", "999", "收入", "2026-01-06 09:00:00");
        item("L41", "C4", "", "收", "300", "收入", "2026-01-06 10:00:00");
        item("L42", "C4", "", "支", "200", "支出", "2026-01-06 11:00:00");
        item("D5", "0", "银行管理", "银行", "", "", "2026-01-07 08:00:00");
        item("L51", "D5", "", "其他", "500", "其他", "2026-01-07 09:00:00");
        item("D6", "0", "现金日记", "别人的", "", "", "2026-01-08 08:00:00", "u9");
        item("L61", "D6", "", "x", "1", "收入", "2026-01-08 09:00:00");
        item("D7", "0", "现金日记", "删除的", "", "", "2026-01-09 08:00:00", "u1", 1);
        item("L71", "D7", "", "y", "1", "收入", "2026-01-09 09:00:00");
    }
    static QStringList names(QTreeWidget* l) { return column(l, 0); }
};

TEST_F(MoneyDiaryTest, catalogue_modes_and_totals) {
    build();
    auto& w = ui::form<mymoneybank2>();
    EXPECT_EQ(w.mtype->currentText(), "请选择汇总类型");
    EXPECT_EQ(names(w.ListView1), (QStringList{"银行", "借", "一月"}));
    EXPECT_EQ(column(w.ListView1, 1), (QStringList{"500", "-49.5", "800"}));
    EXPECT_EQ(w.tjs->text(), "3");
    EXPECT_EQ(w.Frame3->title(), "统计结果为： 3记录 总额为： 1250.5");
    EXPECT_EQ(w.Label5->text(), "数据显示:费用总计为1,250.50元");
    EXPECT_EQ(w.Label2->text(), "收入总计为800.00元");   // the oldest line of 一月 is its income
    EXPECT_EQ(w.Label3->text(), "支出总计为-49.50元");
    EXPECT_EQ(w.Label4->text(), "总余额总计为1,250.50元");

    w.Command1->click();   // income lines only
    EXPECT_EQ(names(w.ListView1), QStringList{"一月"});
    EXPECT_EQ(w.Frame3->title(), "统计结果为： 1记录 总额为： 1000");
    EXPECT_EQ(w.Label5->text(), "数据显示:费用总计为0.00元");
    w.Command2->click();   // expense lines only
    EXPECT_EQ(names(w.ListView1), (QStringList{"借", "一月"}));
    EXPECT_EQ(w.Frame3->title(), "统计结果为： 2记录 总额为：-249.5");
    EXPECT_EQ(w.Label2->text(), "收入总计为0.00元");

    // the user-defined area sums the rows two levels below its diaries
    w.mtype->setCurrentText("===用户自定义区==");
    w.Command3->click();
    EXPECT_EQ(lastMessage(), "汇总操作成功！！！");
    EXPECT_EQ(names(w.ListView1), QStringList{"自定义"});
    EXPECT_EQ(column(w.ListView1, 1), QStringList{"500"});
    EXPECT_EQ(w.Label2->text(), "收入总计为500.00元");   // its oldest line is an income

    w.mtype->setCurrentText("财务结算管理");   // its only diary has no lines
    w.Command3->click();
    EXPECT_EQ(w.ListView1->topLevelItemCount(), 0);
    EXPECT_EQ(w.Frame3->title(), "统计结果为： 0记录 总额为： 0");
    EXPECT_EQ(w.Label5->text(), "数据显示:费用总计为0.00元");

    w.mtype->setCurrentText("请选择汇总类型");
    w.Command3->click();
    EXPECT_EQ(lastMessage(), "请选择汇总类型");
    w.mtype->setCurrentText("别的");   // unmatched text: nothing changes
    w.Command1->click();
    EXPECT_EQ(w.Frame3->title(), "统计结果为： 0记录 总额为： 0");
}

TEST_F(MoneyDiaryTest, detail_lists_the_selected_diary) {
    build();
    auto& w = ui::form<mymoneybank2>();
    struct Case {
        const char* entry;
        const char* diary;
        QStringList lines;
    };
    const Case cases[] = {
        {"现金支出日记管理", "一月", {"卖货", "午饭"}},   // oldest first
        {"===用户自定义区==", "自定义", {"收", "支"}},    // two levels below
    };
    for (const Case& c : cases) {
        w.mtype->setCurrentText(QString::fromUtf8(c.entry));
        w.Command3->click();
        const auto found = w.ListView1->findItems(QString::fromUtf8(c.diary), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        w.ListView1->setCurrentItem(found.first());
        Q_EMIT w.ListView1->itemDoubleClicked(found.first(), 0);
        ASSERT_TRUE(ui::formLoaded<accounts::myhomebank3>());
        auto& d = ui::form<accounts::myhomebank3>();
        QStringList got;
        for (int r = 0; r < d.Adodc1->rowCount(); ++r) got << d.Adodc1->data(d.Adodc1->index(r, 0), Qt::DisplayRole).toString();
        EXPECT_EQ(got, c.lines) << c.entry;
        EXPECT_EQ(d.Adodc1->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "pame");
        d.Unload();
    }
}

TEST_F(MoneyDiaryTest, bank_records_and_group_summary) {
    build();
    item("B1", "0", "", "工资", "8000", "收入", "2026-01-10 08:00:00", "u1", 0, "银行记录", "6222");
    item("B2", "0", "", "房租", "-2500", "支出", "2026-01-11 08:00:00", "u1", 0, "银行记录", "我的工作计划");
    item("B3", "0", "", "别人", "1", "收入", "2026-01-11 08:00:00", "u9", 0, "银行记录");
    auto& w = ui::form<mymoneybank>();
    EXPECT_EQ(w.Adodc1Caption->text(), "共 2 条记录");
    EXPECT_EQ(w.Adodc1->data(w.Adodc1->index(0, 1), Qt::DisplayRole).toString(), "2500");   // absolute amount, newest first
    EXPECT_EQ(w.Label5->text(), "数据显示:费用总计为5,500.00元");
    EXPECT_EQ(w.Label2->text(), "收入总计为8,000.00元");
    EXPECT_EQ(w.Label3->text(), "支出总计为-2,500.00元");
    EXPECT_EQ(w.Label4->text(), "总余额总计为5,500.00元");
    w.Command4->click();   // plan-tagged bank records; the totals stay
    EXPECT_EQ(w.Adodc1Caption->text(), "共 1 条记录");
    EXPECT_EQ(w.Label2->text(), "收入总计为8,000.00元");

    w.mtype->setCurrentText("现金支出日记管理");
    w.Command3->click();
    EXPECT_EQ(lastMessage(), "汇总操作成功！！！");
    EXPECT_EQ(w.Adodc1Caption->text(), "共 2 条记录");   // the lines of 一月 (the deleted diary hides its lines)
    // the totals count the rows of the group's own kind: the diary rows carry no amount
    EXPECT_EQ(w.Label5->text(), "数据显示:费用总计为0.00元");
    w.mtype->setCurrentText("===用户自定义区==");
    w.Command2->click();   // the user's own expense lines one level below: none
    EXPECT_EQ(w.Adodc1Caption->text(), "共0 条记录");
}

} // namespace

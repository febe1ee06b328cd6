// The class settings: adding groups and accounts, renames carried to the rows
// that name the class, and renames that meet no row of the account set.
#include "accounts/cwbl8.h"
#include "accounts_fixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using accounts::cwbl8;

namespace {

class Cwbl8Test : public AccountsTest {
protected:
    static QStringList items(QListWidget* l) {
        QStringList out;
        for (int i = 0; i < l->count(); ++i) out << l->item(i)->text();
        return out;
    }
    static void pick(cwbl8& w, QListWidget* l, const QString& text) {
        const auto found = l->findItems(text, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << text;
        l->setCurrentItem(found.first());
        if (l == w.List1) w.List1_Click();
        else w.levelSync();
    }
    QString field(const QString& column, const QString& condition) {
        return value("cloud", QStringLiteral("select %1 from Performance where %2").arg(column, condition)).toString();
    }
};

TEST_F(Cwbl8Test, adds_groups_and_accounts) {
    group("g0", "使用预支款", QString(), "Z", "");   // shared name of another set
    auto& w = ui::form<cwbl8>();
    EXPECT_EQ(items(w.List1), QStringList{"使用预支款"});
    EXPECT_TRUE(w.Text2->isEnabled());
    w.Text1->setText(" 银行卡 ");
    w.Text2->setText(" 主要 ");
    w.Command1->click();
    EXPECT_EQ(lastMessage(), "ok");
    EXPECT_EQ(items(w.List1), (QStringList{"使用预支款", " 银行卡 [主要]"}));
    EXPECT_EQ(field("title6", "title=' 银行卡 '"), "card1");
    EXPECT_FALSE(field("id_key", "title=' 银行卡 '").isEmpty());

    pick(w, w.List1, " 银行卡 [主要]");
    EXPECT_EQ(w.Text1->text(), " 银行卡 ");
    EXPECT_FALSE(w.Text2->isEnabled());
    w.Combo1->setCurrentText("小类");
    EXPECT_TRUE(w.Text2->isEnabled());
    w.Text1->setText("工行");
    w.Text2->clear();
    w.Command1->click();
    EXPECT_EQ(items(w.List2), QStringList{"工行"});
    EXPECT_EQ(field("title8", "title='工行'"), " 银行卡 ");
    EXPECT_EQ(field("ptype", "title='工行'"), "存储设置小类");
}

TEST_F(Cwbl8Test, rename_is_carried_to_accounts_and_movements) {
    group("g1", "银行卡");
    account("a1", "工行", "银行卡");
    const int mine = movement("银行卡", "工行", "100", "存入款");
    const int ledgerEntry = movement("银行卡", "工行", "20", "", 21);
    const int expense = row("ptype,bigclass,smallclass,title8,money,zhangtao", "'实际经费','银行卡','工行','银行卡/工行',5,'A'");
    const int others = row("ptype,bigclass,smallclass,title8,money,zhangtao", "'公司财务结算','银行卡','工行','银行卡/工行',7,'B'");
    auto& w = ui::form<cwbl8>();
    pick(w, w.List1, "银行卡");
    w.Text1->setText(" 储蓄卡 ");
    w.Command2->click();
    EXPECT_EQ(lastMessage(), "大类名称修改成功！");
    EXPECT_EQ(items(w.List1), QStringList{"储蓄卡"});
    EXPECT_EQ(field("title8", "id_key='a1'"), "储蓄卡");
    for (int id : {mine, ledgerEntry, expense}) {
        EXPECT_EQ(field("bigclass", QStringLiteral("id=%1").arg(id)), "储蓄卡");
        EXPECT_EQ(field("title8", QStringLiteral("id=%1").arg(id)), "储蓄卡/工行");
    }
    EXPECT_EQ(field("bigclass", QStringLiteral("id=%1").arg(others)), "银行卡");

    pick(w, w.List1, "储蓄卡");
    w.Combo1->setCurrentText("小类");
    pick(w, w.List2, "工行");
    w.Text1->setText("工商银行");
    w.Text2->setText("工资卡");
    w.Command2->click();
    EXPECT_EQ(lastMessage(), "小类名称及备注修改成功！");
    EXPECT_EQ(items(w.List2), QStringList{"工商银行[工资卡]"});
    EXPECT_TRUE(w.Text2->text().isEmpty());
    for (int id : {mine, ledgerEntry, expense}) {
        EXPECT_EQ(field("smallclass", QStringLiteral("id=%1").arg(id)), "工商银行");
        EXPECT_EQ(field("title8", QStringLiteral("id=%1").arg(id)), "储蓄卡/工商银行");
    }
    EXPECT_EQ(field("smallclass", QStringLiteral("id=%1").arg(others)), "工行");
}

TEST_F(Cwbl8Test, rename_refusals) {
    group("g1", "信用卡", QString(), "B", "card9");   // listed by its shared name, kept by another set
    auto& w = ui::form<cwbl8>();
    w.Command2->click();
    EXPECT_EQ(lastMessage(), "未选择大类");
    pick(w, w.List1, "信用卡");
    w.Text1->setText("我的卡");
    w.Command2->click();
    EXPECT_EQ(lastMessage(), "没有修改任何数据：只能修改本账套的类别！");
    EXPECT_EQ(field("title", "id_key='g1'"), "信用卡");
    w.Combo1->setCurrentText("任意");   // any text but 大类 is the small level
    w.Text2->setText("x");
    w.Command2->click();
    EXPECT_EQ(lastMessage(), "未选择小类");
    EXPECT_TRUE(w.Text2->text().isEmpty());
}

} // namespace

// The program speaks Chinese whatever LANG says: Qt's standard buttons, dates in
// the Chinese form, and message boxes with the icon their window asks for.
#include "core/ui/form.h"
#include "core/ui/language.h"
#include "core/ui/msgbox.h"
#include "orders/import/kdtj.h"
#include "support/suite_test.h"

#include <QDateEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <memory>

namespace {

class LanguageTest : public SuiteTest {};

// "是(&Y)" reads 是 with Y as its key
QString shownText(QAbstractButton* b) { return b->text().remove(QRegularExpression(QStringLiteral("\\(&.\\)|&"))); }

TEST_F(LanguageTest, standard_buttons_read_chinese) {
    ASSERT_TRUE(ui::useChinese()) << "qt6-translations-l10n is missing";
    std::unique_ptr<QMessageBox> q(msg::makeBox({msg::Kind::Question, QStringLiteral("确定删除？"), QStringLiteral("t")}));
    EXPECT_EQ(shownText(q->button(QMessageBox::Yes)), QStringLiteral("是"));
    EXPECT_EQ(shownText(q->button(QMessageBox::No)), QStringLiteral("否"));
    std::unique_ptr<QMessageBox> i(msg::makeBox({msg::Kind::Information, QStringLiteral("完成"), QStringLiteral("t")}));
    EXPECT_EQ(shownText(i->button(QMessageBox::Ok)), QStringLiteral("确定"));
    QMessageBox c(QMessageBox::NoIcon, QString(), QString(), QMessageBox::Cancel);
    EXPECT_EQ(shownText(c.button(QMessageBox::Cancel)), QStringLiteral("取消"));
}

TEST_F(LanguageTest, statistics_window_shows_dates_in_chinese_form) {
    // a desktop in English must not decide the form
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    ui::useChinese();
    EXPECT_EQ(QLocale().language(), QLocale::Chinese);
    connectSession();
    auto& w = ui::form<kdtj>();
    const QDate day(2026, 12, 16);
    w.da1->setDate(day);
    EXPECT_EQ(w.da1->text(), QStringLiteral("2026/12/16"));
    EXPECT_EQ(QLocale().toString(day, QLocale::LongFormat), QStringLiteral("2026年12月16日星期三"));
    EXPECT_EQ(QLocale().toString(1234.5, 'f', 1), QStringLiteral("1,234.5"));
}

TEST_F(LanguageTest, boxes_carry_the_icon_their_message_asks_for) {
    struct Case {
        msg::Shown shown;
        QMessageBox::Icon icon;
    };
    const Case cases[] = {
        {{msg::Kind::Information, QStringLiteral("系统陆登陆成功"), QString()}, QMessageBox::NoIcon},
        {{msg::Kind::Question, QStringLiteral("确定局域网登录？"), QString()}, QMessageBox::NoIcon},
        {{msg::Kind::Warning, QStringLiteral("密码不正确 !"), QString(), {}, msg::Icon::Warning}, QMessageBox::Warning},
        {{msg::Kind::Critical, QStringLiteral("出错"), QString(), {}, msg::Icon::Critical}, QMessageBox::Critical},
        {{msg::Kind::Question, QStringLiteral("Uninstall?"), QString(), {}, msg::Icon::Information}, QMessageBox::Information},
    };
    for (const Case& c : cases) {
        std::unique_ptr<QMessageBox> box(msg::makeBox(c.shown));
        EXPECT_EQ(box->icon(), c.icon) << c.shown.text;
    }
    // what the service's calls ask for
    msg::info(QStringLiteral("a"));
    msg::yesNo(QStringLiteral("b"));
    msg::warn(QStringLiteral("c"));
    msg::error(QStringLiteral("d"));
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0].icon, msg::Icon::None);
    EXPECT_EQ(shown[1].icon, msg::Icon::None);
    EXPECT_EQ(shown[2].icon, msg::Icon::Warning);
    EXPECT_EQ(shown[3].icon, msg::Icon::Critical);
}

} // namespace

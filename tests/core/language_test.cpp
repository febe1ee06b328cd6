// The program speaks Chinese whatever LANG says: Qt's standard buttons, dates in
// the Chinese form, and message boxes with the icon their window asks for, whose
// texts read as they stand (never as markup).
#include "core/ui/form.h"
#include "core/ui/language.h"
#include "core/ui/msgbox.h"
#include "orders/import/kdtj.h"
#include "support/suite_test.h"

#include <QDateEdit>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <memory>

namespace {

class LanguageTest : public SuiteTest {};

// "是(&Y)" reads 是 with Y as its key
QString shownText(QAbstractButton* b) { return b->text().remove(QRegularExpression(QStringLiteral("\\(&.\\)|&"))); }

TEST_F(LanguageTest, standard_buttons_read_chinese) {
    // Without the translation the button texts stay English and each check below would fail, so
    // the test stops here with the cause.
    ASSERT_TRUE(ui::useChinese()) << "qt6-translations-l10n is missing";
    // makeBox builds the box without showing it, so nothing waits for a click; the caller owns it.
    std::unique_ptr<QMessageBox> q(msg::makeBox({msg::Kind::Question, QStringLiteral("确定删除？"), QStringLiteral("t")}));
    EXPECT_EQ(shownText(q->button(QMessageBox::Yes)), QStringLiteral("是"));
    EXPECT_EQ(shownText(q->button(QMessageBox::No)), QStringLiteral("否"));
    std::unique_ptr<QMessageBox> i(msg::makeBox({msg::Kind::Information, QStringLiteral("完成"), QStringLiteral("t")}));
    EXPECT_EQ(shownText(i->button(QMessageBox::Ok)), QStringLiteral("确定"));
    // Built straight from Qt, so the translation is shown to hold for boxes that msg did not make.
    QMessageBox c(QMessageBox::NoIcon, QString(), QString(), QMessageBox::Cancel);
    EXPECT_EQ(shownText(c.button(QMessageBox::Cancel)), QStringLiteral("取消"));
}

TEST_F(LanguageTest, statistics_window_shows_dates_in_chinese_form) {
    // a desktop in English must not decide the form
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    ui::useChinese();
    // The default locale is put to English first, so Chinese here can only come from useChinese.
    // It must be in place before the window is built, as widgets take their locale on creation.
    EXPECT_EQ(QLocale().language(), QLocale::Chinese);
    connectSession();
    auto& w = ui::form<kdtj>();
    const QDate day(2026, 12, 16);
    w.da1->setDate(day);
    EXPECT_EQ(w.da1->text(), QStringLiteral("2026/12/16"));
    EXPECT_EQ(QLocale().toString(day, QLocale::LongFormat), QStringLiteral("2026年12月16日星期三"));
    // Numbers keep the comma for thousands and the point for decimals.
    EXPECT_EQ(QLocale().toString(1234.5, 'f', 1), QStringLiteral("1,234.5"));
}

TEST_F(LanguageTest, boxes_carry_the_icon_their_message_asks_for) {
    struct Case {
        msg::Shown shown;
        QMessageBox::Icon icon;
    };
    // The first two name no icon and get none, whatever their kind. The last is a question with
    // the information icon, which shows that the icon field decides and not the kind.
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
    // Exactly four: the boxes built above were never shown and so left no entry. The indexes below
    // rely on this count.
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0].icon, msg::Icon::None);
    EXPECT_EQ(shown[1].icon, msg::Icon::None);
    EXPECT_EQ(shown[2].icon, msg::Icon::Warning);
    EXPECT_EQ(shown[3].icon, msg::Icon::Critical);
}

// Qt's default format guesses from the text whether it is markup, so the list mixes full pages,
// single tags, entities and bare < and & signs.
TEST_F(LanguageTest, box_texts_show_as_they_stand_never_as_markup) {
    // typed or stored texts that a box would otherwise draw as rich text
    const QString texts[] = {
        QStringLiteral("<font color=red>红</font>"),
        QStringLiteral("操作成功：<b>加急</b>"),
        QStringLiteral("<img src=\"file:///etc/passwd\">"),
        QStringLiteral("a < b && c > d"),
        QStringLiteral("&lt;已转义&gt; &amp;"),
        QStringLiteral("第一行\n<i>第二行</i>"),
        QStringLiteral("<html><body><p>整页</p></body></html>"),
    };
    for (const QString& text : texts) {
        for (msg::Kind kind : {msg::Kind::Information, msg::Kind::Question, msg::Kind::Warning, msg::Kind::Critical}) {
            std::unique_ptr<QMessageBox> box(msg::makeBox({kind, text, QStringLiteral("t")}));
            EXPECT_EQ(box->textFormat(), Qt::PlainText) << text;
            // Qt's own name for the label that draws the message; it is checked besides the box,
            // as it is what the user sees.
            auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->textFormat(), Qt::PlainText) << text;
            // Entities such as &lt; must stay as typed, neither decoded nor escaped a second time.
            EXPECT_EQ(label->text(), text);
        }
        std::unique_ptr<QInputDialog> input(msg::makeInputBox({msg::Kind::Input, text, QStringLiteral("t"), QStringLiteral("默认")}));
        const QList<QLabel*> prompts = input->findChildren<QLabel*>();
        // The prompt must be the only label in the dialog, or prompts[0] might be another one.
        ASSERT_EQ(prompts.size(), 1);
        EXPECT_EQ(prompts[0]->textFormat(), Qt::PlainText) << text;
        EXPECT_EQ(prompts[0]->text(), text);
        // The default answer arrives in the edit field beside the prompt.
        EXPECT_EQ(input->textValue(), QStringLiteral("默认"));
    }
}

} // namespace

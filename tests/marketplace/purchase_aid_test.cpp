// The purchase search aid on a stand-in order window: the purchase row comes in,
// the relay login carries the purchase account, and "完成" writes the row back
// only when the order makes no loss.
#include "core/page_urls.h"
#include "core/session.h"
#include "core/settings.h"
#include "core/ui/controls.h"
#include "core/ui/form.h"
#include "marketplace/seachtaobao.h"
#include "support/http_server.h"
#include "support/suite_test.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The controls of the order window that the aid reads and writes, by name.
class OrderRowProbe : public ui::FormBase {
public:
    // Every control is created under the name of the member that holds it. A renamed string here
    // would hide the control from a lookup by name, although the member would still work in the
    // test.
    OrderRowProbe() {
        id_key = ui::make<QLabel>(this, u"id_key"_s);
        cg3 = ui::lineEdit(this, u"cg3"_s);
        cg4 = ui::editableCombo(this, u"cg4"_s, {u"商城"_s, u"淘宝店"_s});
        cg5 = ui::lineEdit(this, u"cg5"_s);
        cg6 = ui::editableCombo(this, u"cg6"_s);
        kh = ui::make<QPlainTextEdit>(this, u"kh"_s);
        Command43 = ui::button(this, u"Command43"_s, u"无备注"_s);
        Command9 = ui::button(this, u"Command9"_s, u"单"_s);
    }
    QLabel* id_key;
    QLineEdit *cg3, *cg5;
    QComboBox *cg4, *cg6;
    QPlainTextEdit* kh;
    QPushButton *Command43, *Command9;
};

// SetUp registers the probe as the order window and stores the purchase account; order() then
// fills the probe, and opening seachtaobao copies those fields and the xinyu row into its own
// boxes. The tests edit these boxes and look at the probe to see whether anything was written
// back. The order window has to be filled first, since the aid reads it while loading.
class PurchaseAidTest : public SuiteTest {
protected:
    TestHttpServer server;
    void SetUp() override {
        SuiteTest::SetUp();
        connectSession();
        core::session().SiteUrl = server.base();
        core::settings().setValue(u"market/allow_plain_http_login"_s, u"1"_s);
        core::settings().setValue(u"market/MarketSellerHost"_s, server.base().mid(7));
        core::settings().setValue(u"market/SellerHomeNumber"_s, u"12345678901234567"_s);
        server.serve("/login/taobao_login.asp", "<html>ok</html>");
        server.serve("/seller_admin.htm", "<html>seller</html>");
        ui::registerFormClass(u"showxy"_s, ui::formAccess<OrderRowProbe>());
        // The name equals the cg6 text set by order(), which ties the order to this account. The
        // price column supplies the password sent to the relay, and its "&" and blank test the
        // escaping.
        exec(u"server"_s, u"insert into pricetable (f, pricename, price) values (8, '采购号', 'a&b c')"_s);
    }
    // Puts the old values into the order window. They differ from what the tests type later, so an
    // unwanted write shows up as a changed cg3 or cg5.
    OrderRowProbe& order(const QString& key) {
        OrderRowProbe& o = ui::form<OrderRowProbe>();
        o.id_key->setText(key);
        o.cg3->setText(u"旧单"_s);
        o.cg4->setEditText(u"商城"_s);
        o.cg5->setText(u"9"_s);
        o.cg6->setEditText(u"采购号"_s);
        o.kh->setPlainText(u"旺旺：小王"_s);
        return o;
    }
};

TEST_F(PurchaseAidTest, finish_writes_the_purchase_row_only_without_a_loss) {
    struct Case {
        const char* row;   // the order's xinyu row, or none
        bool loss;
        const char* summary;
    };
    // The last number, js_js2, decides: -3 is a loss, 0 is not. In the third case the row is
    // marked deleted, so its -3 must be ignored and the label keeps its initial text.
    const Case cases[] = {
        {"('k1', 0, 10, 4, -3, '快')", true, "金额:10/4/-3"},
        {"('k1', 0, 10, 4, 0, '快')", false, "金额:10/4/0"},
        {"('k1', 1, 10, 4, -3, '快')", false, "Label7"},   // only a deleted row: no margin
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        // Clears the previous case's row, which has the same key k1 and would otherwise compete
        // with the new one.
        exec(u"server"_s, u"delete from xinyu"_s);
        exec(u"server"_s, u"insert into xinyu (id_key, delf, js_sd, js_js1, js_js2, zippy) values "_s + QString::fromUtf8(c.row));
        OrderRowProbe& o = order(u"k1"_s);
        shown.clear();
        seachtaobao& w = ui::form<seachtaobao>();
        // the load's own summary, then again when the price box takes the row's price
        EXPECT_EQ(messages(), (c.loss ? QStringList{u"赔本"_s, u"赔本"_s} : QStringList{}));
        EXPECT_EQ(w.lr->text(), QString::fromUtf8(c.summary));
        EXPECT_EQ(w.Text2->toPlainText(), u"旺旺：小王"_s);
        EXPECT_EQ(w.Text3->toPlainText(), u"快"_s);
        EXPECT_EQ(w.Text6->text(), u"9"_s);
        // The surrounding blanks show whether finishing trims the values before they go to the
        // order window.
        w.Text4->setText(u"  新单 "_s);
        w.Text6->setText(u" 12 "_s);
        // Editing the price can itself report a loss, so the list is emptied here and holds just
        // the messages of the click.
        shown.clear();
        QTest::mouseClick(w.Command1, Qt::LeftButton);
        if (c.loss) {
            EXPECT_EQ(messages(), (QStringList{u"赔本"_s, u"赔本,无法采购"_s}));
            // The blanks are still there, so the refusal comes before the box is tidied and before
            // the order window is touched.
            EXPECT_EQ(w.Text4->text(), u"  新单 "_s);
            EXPECT_EQ(o.cg3->text(), u"旧单"_s);
            EXPECT_EQ(o.cg5->text(), u"9"_s);
        } else {
            EXPECT_TRUE(messages().isEmpty());
            EXPECT_EQ(o.cg3->text(), u"新单"_s);
            EXPECT_EQ(o.cg5->text(), u"12"_s);
            EXPECT_EQ(w.Text4->text(), u"新单"_s);
        }
        // Unloading makes the next ui::form call load the aid afresh with the next case's row.
        w.Unload();
    }
}

TEST_F(PurchaseAidTest, load_signs_in_with_the_purchase_account_and_marks_remarks) {
    exec(u"server"_s, u"insert into xinyu (id_key, delf, js_sd, js_js1, js_js2) values ('k1', 0, 1, 1, 1)"_s);
    OrderRowProbe& o = order(u"k1"_s);
    o.Command43->setText(u"有备注"_s);
    // The aid's own finish button follows the visibility of the order window's Command9.
    o.Command9->hide();
    seachtaobao& w = ui::form<seachtaobao>();
    EXPECT_EQ(w.Label2->text(), u"有备注!!!"_s);
    EXPECT_TRUE(w.Command1->isHidden());
    QStringList relay;
    for (const QString& t : server.requests)
        if (t.startsWith(u"/login/"_s)) relay << t;
    ASSERT_EQ(relay.size(), 1);
    // The account name is sent as GBK, two bytes for each of its three characters. The password's
    // "&" becomes %26 and its blank %20, so the "&" cannot end the parameter early.
    EXPECT_TRUE(relay.first().endsWith(u"?vnuser=%B2%C9%B9%BA%BA%C5&vnpwd=a%26b%20c"_s)) << relay.first().toStdString();
}

} // namespace

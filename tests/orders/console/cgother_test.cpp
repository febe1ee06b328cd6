/*
 * Checks two ways in which windows reach each other by name. cgother opens web pages for the
 * ticked records of the form registered as cg_wg, here a small list defined below, and a replaced
 * desktop opener collects the addresses. The other test calls a method of the order console
 * through ui::callWindow, which gives a valid result only once that console has been opened.
 */
#include "console_fixture.h"
#include "orders/console/cgother.h"
#include "core/ui/calls.h"
#include "platform/browser/browser.h"

namespace {

// Stands in for the module record list window: a list whose rows carry ticks.
class cg_wg : public ui::FormBase {
    Q_OBJECT
public:
    // Column 0 carries the tick and column 1 the record id. The object name lets the list be found
    // by name.
    cg_wg() {
        ListView1 = new QTreeWidget(this);
        ListView1->setObjectName(QStringLiteral("ListView1"));
        ListView1->setColumnCount(2);
    }
    QTreeWidget* ListView1;
};

TEST_F(ConsoleTest, further_pages_take_the_ticked_records_of_the_list_window) {
    // registered here only: the whole-program walks must not meet it
    ui::registerFormClass(QStringLiteral("cg_wg"), ui::formAccess<cg_wg>());
    QStringList opened;
    browser::setDesktopOpener([&opened](const QUrl& u) { opened << QString::fromLatin1(u.toEncoded()); return true; });
    cgother& w = ui::form<cgother>();
    w.Command1->click();
    EXPECT_EQ(messages(), QStringList{"您什么也没有选择或者产品不存在！！！  "});
    EXPECT_TRUE(opened.isEmpty());
    auto& list = *ui::form<cg_wg>().ListView1;
    // Gives delid=12%2C4: the blank and the apostrophe are dropped from the ids, the unticked 3 is
    // left out, and %2C is the comma between the two.
    for (const char* id : {"1 2", "3", "4'"}) {
        auto* r = new QTreeWidgetItem(&list, {QStringLiteral("x"), QString::fromUtf8(id)});
        r->setCheckState(0, QString::fromUtf8(id) == QStringLiteral("3") ? Qt::Unchecked : Qt::Checked);
    }
    core::Session& s = core::session();
    s.ServerHost = QStringLiteral("srv");
    s.SiteBaseUrl = QStringLiteral("http://site");
    s.CurrentAccountSet = QStringLiteral("a b");
    s.CurrentProject = QStringLiteral("p");
    w.Command1->click();
    // Set between the clicks: the first address expected below has a port, the second has none.
    s.IsNetServer = 1;
    w.Command2->click();
    w.dfdj->click();
    const QString query = QStringLiteral("?fktype=%C9%FA%B3%C9%CD%F8%D2%B3&zhangtao=a%20b&xiangmu=p&isadd=1&delid=12%2C4");
    EXPECT_EQ(opened, (QStringList{"http://srv:8086/admin/Purchase/soft_fk6.asp" + query, "http://srv/admin/Purchase/soft_fk7.asp" + query,
                                   "http://site/ztsystem/Purchase/soft_fk8.asp" + query}));
    // pages open only as http or https, whatever scheme the base address holds
    s.SiteBaseUrl = QStringLiteral("ftp://x/");
    w.dfdj->click();
    EXPECT_EQ(opened.size(), 3);
    // The opener holds a reference to the local list, so it must be taken out before the test
    // returns.
    browser::setDesktopOpener({});
}

TEST_F(ConsoleTest, other_windows_refill_the_console_by_name) {
    order(1);
    EXPECT_FALSE(ui::callWindow(QStringLiteral("shop_dian"), QStringLiteral("addXX")).isValid());
    console();
    order(2);
    // The second order was stored after the console opened, so a result of 2 means the list was
    // read again.
    EXPECT_EQ(ui::callWindow(QStringLiteral("shop_dian"), QStringLiteral("addXX")).toInt(), 2);
    auto* box = qobject_cast<QLabel*>(ui::windowControl(QStringLiteral("shop_dian"), QStringLiteral("id_key")));
    ASSERT_NE(box, nullptr);
}

} // namespace

#include "cgother_test.moc"

// The category navigators and the children viewer show01.
#include "category_fixture.h"
#include "category_ledgers/entry_windows.h"
#include "category_ledgers/navigators.h"
#include "core/ui/calls.h"
#include "platform/ado/datagrid.h"
#include "platform/browser/browser.h"

#include <QGroupBox>
#include <QPlainTextEdit>

using namespace category_ledgers;

namespace {

// The tests insert their Class rows before first asking for a window, because its tree is filled
// at load; rows added later need a rebuild.
class NavigatorsTest : public CategoryTest {};

TEST_F(NavigatorsTest, lists_records_by_category_name_with_a_quote) {
    cls(138801, 1388, "礼品");
    cls(138802, 1388, "空类");
    cls(13880101, 138801, "O'Brien");
    cls(13880102, 138801, "谢师宴");
    // This row hangs under another parent, so it must not appear among the two top nodes of the
    // tree.
    cls(139201, 1392, "另一棵树");
    row({{"ptype", "'采购管理'"}, {"lj", "'O''Brien'"}, {"zhangtao", "'单'"}, {"title2", "'供'"}, {"title", "'人'"}, {"pname", "'电'"},
         {"pdate", "'正常'"}, {"addtime", "'2026-01-02 10:00:00'"}});
    // Inserted second but dated a day earlier, so it must be listed first; ordering by id would
    // put it last. It also carries another ptype and a set delf, neither of which may filter it
    // out.
    row({{"ptype", "'x'"}, {"lj", "'O''Brien'"}, {"delf", "1"}, {"addtime", "'2026-01-01 10:00:00'"}});
    row({{"ptype", "'x'"}, {"lj", "'谢师宴'"}});
    auto& w = ui::form<zsxt>();
    ASSERT_EQ(w.TreeView1->topLevelItemCount(), 2);
    QTreeWidgetItem* gifts = w.TreeView1->topLevelItem(0);
    EXPECT_EQ(gifts->text(0), "礼品");
    EXPECT_EQ(gifts->childCount(), 2);
    EXPECT_EQ(w.TreeView1->topLevelItem(1)->childCount(), 0);
    EXPECT_EQ(w.windowTitle(), "进货系统");

    // every kind and deletion mark, oldest first
    EXPECT_EQ(w.addXX(QStringLiteral("m13880101")), 2);
    EXPECT_EQ(column(w.ListView1, 0), (QStringList{"1", "2"}));
    EXPECT_EQ(rowTexts(w.ListView1, 1).mid(2), (QStringList{"单", "供", "人", "电", "2026-01-02 10:00:00", "", "正常"}));
    EXPECT_EQ(w.addXX(QStringLiteral("m999")), 0);

    // a tree rebuild keeps the list and selects nothing
    w.addXX(QStringLiteral("m13880101"));
    w.Toolbar1_ButtonClick(2);
    EXPECT_EQ(w.ListView1->topLevelItemCount(), 2);
    EXPECT_EQ(w.TreeView1->currentItem(), nullptr);
}

TEST_F(NavigatorsTest, toolbar_rights_and_the_stock_bill_callback) {
    auto& w = ui::form<shxt>();
    core::session().IsBoss = 0;
    w.Toolbar1_ButtonClick(6);
    EXPECT_EQ(lastMessage(), "您没有退货入库权限");
    w.Toolbar1_ButtonClick(4);
    EXPECT_EQ(lastMessage(), "操作在下拉菜单中！");
    // The menu entry must stay silent. The number of messages is compared because lastMessage()
    // would still return the one from button 4.
    const auto before = shown.size();
    w.Toolbar1_ButtonMenuClick(QStringLiteral("自动生成待采购单"));
    EXPECT_EQ(shown.size(), before);

    // a stock bill's call of cg_wg_jh.tree2 loads nothing when it is not loaded
    EXPECT_FALSE(ui::callWindow(QStringLiteral("cg_wg_jh"), QStringLiteral("tree2")).isValid());
    EXPECT_FALSE(ui::formLoaded<cg_wg_jh>());
    cls(119701, 1197, "进账");
    auto& jh = ui::form<cg_wg_jh>();
    EXPECT_EQ(jh.TreeView1->topLevelItemCount(), 1);
    // Added after the window has loaded, so the node count goes from 1 to 2 through the tree2 call
    // and not through the load.
    cls(119702, 1197, "新类");
    ui::callWindow(QStringLiteral("cg_wg_jh"), QStringLiteral("tree2"));
    EXPECT_EQ(jh.TreeView1->topLevelItemCount(), 2);
    // The other window's tree stays empty, since both Class rows belong under 1197.
    EXPECT_EQ(w.TreeView1->topLevelItemCount(), 0);
}

TEST_F(NavigatorsTest, the_navigation_frame_toggles) {
    auto& w = ui::form<tgxt>();
    // isVisible() is true for a child widget when its window is shown too, so the frame checks
    // need this.
    w.show();
    // Measured with the frame showing; two toggles must bring the list back to exactly this width.
    const int width = w.ListView1->width();
    w.Image1_Click();
    EXPECT_FALSE(w.Frame11->isVisible());
    w.Image1_Click();
    EXPECT_TRUE(w.Frame11->isVisible());
    EXPECT_EQ(w.ListView1->width(), width);
    w.close();
}

TEST(ChildPageAddress, http_only_with_whole_numbers) {
    struct Case { const char* server; const char* address; };
    const Case cases[] = {
        {"127.0.0.1:8080", "http://127.0.0.1:8080/admin/wcserversc.asp?id=7&pid=40000"},
        {"https://media.example/", "https://media.example/admin/wcserversc.asp?id=7&pid=40000"},
        {" HTTP://m ", "http://m/admin/wcserversc.asp?id=7&pid=40000"},
        {"ftp://m", nullptr},
        {"file:///etc", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        const auto a = childPageAddress(QString::fromUtf8(c.server), 7, 40000);
        // A wrongly refused server shows as "none" in the failure instead of reading an empty
        // optional.
        if (c.address) EXPECT_EQ(a.value_or("none"), QString::fromUtf8(c.address)) << c.server;
        else EXPECT_FALSE(a.has_value()) << c.server;
    }
}

TEST_F(NavigatorsTest, show01_shows_the_newest_child_and_follows_the_grid) {
    const int parent = row({{"ptype", "'p'"}});
    row({{"pid", QString::number(parent)}, {"pcontent", "'older'"}, {"addtime", "'2026-01-01 10:00:00'"}});
    const int newer = row({{"pid", QString::number(parent)}, {"pcontent", "'newer'"}, {"addtime", "'2026-01-02 10:00:00'"}});
    // No server is started for this address; the test compares the address the browser was asked
    // for, not a loaded page.
    core::session().MediaServer = QStringLiteral("127.0.0.1:9");
    core::session().SelectedRecordId = QString::number(parent);
    auto& w = ui::form<show01>();
    EXPECT_EQ(w.Adodc1->count(), 2);
    EXPECT_EQ(w.Text3->toPlainText(), "newer");
    EXPECT_EQ(w.WebBrowser1->requested(),
              QStringLiteral("http://127.0.0.1:9/admin/wcserversc.asp?id=%1&pid=%2").arg(newer).arg(parent));
    // Positions count from 1 and the newest child comes first, so 2 is the older one. Moving the
    // grid alone must refresh the text.
    w.Adodc1->setAbsolutePosition(2);
    EXPECT_EQ(w.Text3->toPlainText(), "older");
    // ui::form returns a window that is still loaded, so without unloading the second half would
    // see the old one, filled for the previous record.
    w.Unload();

    // a record without children: empty grid and text, no page
    core::session().SelectedRecordId = QString::number(newer);
    auto& empty = ui::form<show01>();
    EXPECT_EQ(empty.Adodc1->count(), 0);
    EXPECT_EQ(empty.Text3->toPlainText(), "");
    EXPECT_EQ(empty.WebBrowser1->requested(), "");
}

} // namespace

// The merchant view (trees, listings, the note of a shipping list, the stock
// query) and the two return-record windows.
#include "core/ui/treekeys.h"
#include "sales_desk_fixture.h"
#include "store_orders/sales_desk/return_records.h"
#include "store_orders/sales_desk/shangjia.h"

#include <QClipboard>
#include <QGuiApplication>

using sales_desk::shangjia;

namespace {
// Reads column 0 of the direct children in tree order and goes no deeper. Comparing the whole list
// makes an unexpected node fail as surely as a missing one. The node must not be null.
QStringList texts(QTreeWidgetItem* node) {
    QStringList out;
    for (int i = 0; i < node->childCount(); ++i) out << node->child(i)->text(0);
    return out;
}
} // namespace

// The fixture signs in u1 for account set A and project P. The rows differ from a visible one by
// date or account set, so each expected count shows one of these filters at work.
TEST_F(SalesDeskTest, merchant_view_shows_the_users_batches_and_lists_since_the_start_date) {
    exec("server", "insert into buser (UserId, sjdate) values ('u1', '2024-03-01')");
    // Row 404 shares account set, project and day with 401 but has another f. It must not appear
    // as a batch node; it turns up later as the one listed entry when 401 is clicked.
    exec("server", "insert into pricetable (id_key, f, pricename, SCPID, zhangtao, xiangmu, addtime) values "
                   "('401', 113, '配货单2024/3/5', '2024/3/5', 'A', 'P', '2024-03-05 09:00:00'), "
                   "('402', 110, '旧批次', '2023/3/5', 'A', 'P', '2023-03-05 09:00:00'), "          // before the start date
                   "('403', 113, '别人的', '2024/3/5', 'B', 'P', '2024-03-05 09:00:00'), "
                   "('404', 1121, 'P1', '2024/3/5', 'A', 'P', '2024-03-05 09:00:00')");
    exec("server", "insert into xinyu (id_key, worktype, fh, taobaodanhao, SC, txt1, zhangtao, xiangmu, addtime) values "
                   "('501', '发货清单', '广州', '广州', '2024/3/5', '四点前发', 'A', 'P', '2024-03-05 10:00:00'), "
                   "('502', '发货清单', '广州', '广州', '2024/3/5', '', 'B', 'P', '2024-03-05 10:00:00')");
    // The parcel belongs to list 501 through pid_key. Its pbank2, zf and timing are the three
    // parts of the bracketed text expected in column 2 below.
    exec("server", "insert into xinyu (id_key, pid_key, pname, kehurealname, pbank2, zf, timing, txt5) values "
                   "('601', '501', 'nick', '林小姐', 'YT1', '疑难件', '3-6', '101')");
    auto& w = ui::form<shangjia>();
    w.Show();
    QTreeWidgetItem* batches = ui::findNode(w.TreeView1, "phboot");
    QTreeWidgetItem* lists = ui::findNode(w.TreeView1, "boot");
    // Stops here when a root is missing, since the next checks read through both pointers.
    ASSERT_TRUE(batches && lists);
    // Batch 402 from 2023 lies before the user's start date of 2024-03-01, so no 2023 node is
    // built.
    EXPECT_EQ(texts(batches), QStringList{"2024年"});
    // Of the day's rows only 401 is left: 403 belongs to account set B and 404 is no batch.
    EXPECT_EQ(ui::findNode(w.TreeView1, "ph_2024_3_5")->childCount(), 1);
    EXPECT_EQ(texts(ui::findNode(w.TreeView1, "2024_3_5")), QStringList{"广州"});

    // a note is saved only for a chosen list
    auto& d = w;
    // Nothing is selected yet, so the click must end in the message and leave the stored note as
    // it was.
    click(d.Command3);
    EXPECT_TRUE(lastMessage().startsWith(QStringLiteral("请先在“商家发货管理中心”中选择一个发货清单")));
    EXPECT_EQ(col("501", "txt1"), QStringLiteral("四点前发"));

    // Node keys are a prefix followed by the row's id_key. The node is made current before the
    // handler is called, because the handler takes no argument and works on the selection.
    w.TreeView1->setCurrentItem(ui::findNode(w.TreeView1, "fhtree_treepid_K_501"));
    w.TreeView1_NodeClick();
    EXPECT_EQ(w.Text1->toPlainText(), QStringLiteral("四点前发"));
    EXPECT_EQ(w.Frame2->title(), QStringLiteral("发货总数：1"));
    EXPECT_EQ(w.ListView1->topLevelItem(0)->text(2), QStringLiteral("［YT1(疑难件) 3-6］"));
    w.Text1->setPlainText(QStringLiteral("改为五点"));
    click(w.Command3);
    EXPECT_EQ(lastMessage(), QStringLiteral("ok!!!"));
    EXPECT_EQ(col("501", "txt1"), QStringLiteral("改为五点"));

    w.TreeView1->setCurrentItem(ui::findNode(w.TreeView1, "phtree_treepid_K_401"));
    w.TreeView1_NodeClick();
    ASSERT_EQ(w.ListView1->topLevelItemCount(), 1);
    EXPECT_EQ(w.ListView1->topLevelItem(0)->text(0), QStringLiteral("P1"));

    // the stock query: the variants of the article number, no message per variant
    exec("server", "insert into bproduc (id_key, pid_key, ProdId, ProdName, Quantity, tejia, rk2, delf) values "
                   "('b1v1', 'b1', 'P1-S', '裙S', 3, '1', 1, 0), ('b1v2', 'b1', 'P1-M', '裙M', 4, '1', 1, 0)");
    const size_t before = shown.size();
    // The answer is set before the click because the input box opens while the click is being
    // handled. The blanks around "P1" must be dropped for the number to be found.
    answerInput(QStringLiteral(" P1 "));
    click(w.Command1);
    EXPECT_EQ(shown.size(), before + 1);   // the input box only
    EXPECT_EQ(w.ListView1->topLevelItemCount(), 2);
    answerInput(QStringLiteral("NONE"));
    click(w.Command1);
    EXPECT_EQ(lastMessage(), QStringLiteral("此货号不存在"));
}

TEST_F(SalesDeskTest, return_records_are_saved_shown_and_checked_against_order_heads) {
    auto& in = ui::form<sales_desk::tuijianjilu>();
    in.Show();
    // Only the carrier is chosen and the record type is not; the refusal must come before anything
    // is written, so xinyu stays empty.
    in.Combo1->setEditText(QStringLiteral("圆通快递"));
    click(in.Command1);
    EXPECT_EQ(lastMessage(), QStringLiteral("您没有选择快递或者记录类型！！！"));
    EXPECT_EQ(count("server", "select count(*) from xinyu"), 0);

    in.Combo2->setEditText(QStringLiteral("代发"));
    in.Text1->setText(QStringLiteral("YT900"));
    // Outer blanks and the line break inside are both removed, so the stored number is "N7701".
    in.Text4->setText(QStringLiteral("  N77\n01 "));
    click(in.Command1);
    EXPECT_EQ(lastMessage(), QStringLiteral("记录成功!!!"));
    // Saving leaves the key of the new row in the session. The test hands no key to the second
    // window, which nevertheless opens on this record.
    const QString key = core::session().OrderTradeId;
    EXPECT_EQ(col(key, "taobaodanhao"), QStringLiteral("N7701"));
    EXPECT_EQ(col(key, "worktype"), QStringLiteral("退件记录"));
    EXPECT_EQ(col(key, "zhangtao"), QStringLiteral("A"));
    // After a save the form is reset, ready for the next parcel.
    EXPECT_EQ(in.Combo1->currentText(), QStringLiteral("请选择"));
    EXPECT_TRUE(in.Text4->text().isEmpty());

    auto& show = ui::form<sales_desk::tuijianjulushow>();
    show.Show();
    EXPECT_EQ(show.Combo1->currentText(), QStringLiteral("圆通快递"));
    EXPECT_EQ(show.Text1->text(), QStringLiteral("YT900"));
    // the record itself is no order: the check finds none
    show.Text4->setText(QStringLiteral("N770"));
    click(show.Command1);
    EXPECT_EQ(lastMessage(), QStringLiteral("对不起！不存在此单号 ！!"));
    // The same search now succeeds, because the typed text may stand anywhere inside an order's
    // number: "N770" lies within "X/N7701/Y".
    addOrder({.key = "101", .number = "X/N7701/Y"});
    click(show.Command1);
    EXPECT_EQ(lastMessage(), QStringLiteral("信息搜索到．快递单号已经复制，您可以直接粘贴 ！!"));
    // What is copied is the parcel number from Text1, not the order number that was searched for.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("YT900"));
    show.Text4->clear();
    click(show.Command1);
    EXPECT_EQ(lastMessage(), QStringLiteral("您没有单号"));
}

// The product save: new products with their variants, changes that make the
// variants anew, stock changes, refusals, and a failure half-way.
#include "products/catalogue.h"
#include "products/product_save.h"
#include "products_fixture.h"

#include <QGroupBox>

// Drives the catalogue window's save and reads back the bproduc rows. Command3 starts a new
// product, Command6 changes one, Command8 changes stock, and Command2 saves whichever of these is
// open. Products and variants share one table: a product has pid_key '0', a variant carries its
// product's key there, and ProdIdnum numbers both from one sequence. Own-stock products (tejia 1)
// get a variant per colour and size, drop-ship ones (tejia 0) get none. A message and the state of
// Frame1 tell how a save ended.
TEST_F(ProductsTest, new_own_stock_product_gets_one_variant_per_colour_and_size) {
    addProduct(QStringLiteral("old"), 1234, QStringLiteral("旧"), QStringLiteral("X"), 1);
    exec(QStringLiteral("server"), QStringLiteral("update bproduc set delf=1 where id_key='old'"));   // retired rows count too
    auto& w = openCatalogue();
    click(w.Command3);
    EXPECT_EQ(w.Label3->text(), QStringLiteral("1235"));
    EXPECT_EQ(w.Text1->text(), QStringLiteral("[待定]"));
    click(w.Command2);   // right after "新建" the product is incomplete
    EXPECT_EQ(lastMessage(), QStringLiteral("信息不完整或者没有取图片地址!!!"));
    fill(w, QStringLiteral("红,黑,白"), QStringLiteral("S,M"));
    shown.clear();
    click(w.Command2);
    // the reloaded list holds stocked products only: the new one is not among them
    EXPECT_EQ(messages(), (QStringList{QStringLiteral("没有信息！！！"), QStringLiteral("产品修改成功,请补充库存图片")}));
    const QString key = value(QStringLiteral("server"), QStringLiteral("select id_key from bproduc where ProdIdnum=1235")).toString();
    // Variants take the numbers after the product's 1235, colours in the outer loop and sizes in
    // the inner, so 3 colours × 2 sizes fill 1236 to 1241. The name is maker, colour and size
    // joined; pichh is the product's number and the colour, shared by the sizes of that colour.
    EXPECT_EQ(column(QStringLiteral("select ProdName || '/' || ProdIdnum || '/' || pichh from bproduc where pid_key='") + key
                     + QStringLiteral("' order by ProdIdnum")),
              (QStringList{"LY红S/1236/1235红", "LY红M/1237/1235红", "LY黑S/1238/1235黑", "LY黑M/1239/1235黑", "LY白S/1240/1235白",
                           "LY白M/1241/1235白"}));
    EXPECT_EQ(value(QStringLiteral("server"), QStringLiteral("select Model || '/' || LarCode || '/' || haoping || '/' || tejia || '/' || showurl "
                                                             "from bproduc where id_key='") + key + QStringLiteral("'")).toString(),
              QStringLiteral("SC12/12/15/1/http://127.0.0.1/webserver/viruradu_host/mall/product/pro_show.asp?pro_id=") + key);
    EXPECT_EQ(w.Adodc2->count(), 6);
    EXPECT_FALSE(w.Frame1->isEnabled());
}

// Calls saveNewProduct without the window, so the lists reach the split just as written here. A
// trailing comma yields an empty second colour and thus the name LYS, the full-width comma stays
// part of the colour, and the blank after a comma is kept.
TEST_F(ProductsTest, colour_and_size_lists_split_at_the_ascii_comma_only) {
    struct Case { const char* colours; const char* sizes; QStringList names; };
    const Case cases[] = {
        {"红,", "S", {"LY红S", "LYS"}},
        {"红，黑", "S", {"LY红，黑S"}},
        {"红, 黑", "S", {"LY红S", "LY 黑S"}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.colours);
        products::ProductForm f;
        f.name = QStringLiteral("裙");
        f.maker = QStringLiteral("LY");
        f.colours = QString::fromUtf8(c.colours);
        f.sizes = QString::fromUtf8(c.sizes);
        f.source = QStringLiteral("http://");
        f.price = QStringLiteral("1");
        f.category = QStringLiteral("女装(SC12)");
        f.subCategory = QStringLiteral("裙子(15)");
        f.goodsSource = QStringLiteral("自己现货");
        f.picture = QStringLiteral("/pic/digi/x_sml2.jpg");
        // Products are numbered 100, 200 and 300, which leaves room for variants such as 101 and
        // 102 in between.
        f.number = QString::number(++n * 100);
        const auto saved = products::saveNewProduct(core::session().ServerConn, f);
        ASSERT_TRUE(saved);
        EXPECT_EQ(column(QStringLiteral("select ProdName from bproduc where pid_key='") + saved->key + QStringLiteral("' order by ProdIdnum")),
                  c.names);
    }
}

TEST_F(ProductsTest, drop_ship_product_has_no_variants_and_a_taken_number_is_drawn_anew) {
    auto& w = openCatalogue();
    click(w.Command3);
    EXPECT_EQ(w.Label3->text(), QStringLiteral("1"));
    addProduct(QStringLiteral("other"), 1, QStringLiteral("别人的"), QStringLiteral("O"), 0);   // another computer took 1
    fill(w, QStringLiteral("红"), QStringLiteral("S"), QStringLiteral("厂家代发"));
    click(w.Command2);
    EXPECT_EQ(lastMessage(), QStringLiteral("产品增加成功"));
    // The number is checked at the save, not just when the form shows it: 1 was free at Command3,
    // is taken now, and the product is stored as 2.
    EXPECT_EQ(column(QStringLiteral("select ProdId || ':' || tejia from bproduc where ProdName='连衣裙'")), QStringList{"2:0"});
    EXPECT_EQ(count(QStringLiteral("server"), QStringLiteral("select count(*) from bproduc where pid_key<>'0'")), 0);
}

TEST_F(ProductsTest, refusals_store_nothing) {
    // A drop-ship product in 红. The cases below try to store 蓝, so a ys still at 红 proves that a
    // refused save left the row alone.
    addProduct(QStringLiteral("p1"), 100, QStringLiteral("裙"), QStringLiteral("M"), 3, QStringLiteral("0"));
    auto& w = openCatalogue();
    struct Case { const char* mode; const char* price; const char* category; const char* source; const char* message; };
    const Case cases[] = {
        {"修改库存", "1", "女装(SC12)", "厂家代发", "代发货不能修改库存功能！"},
        {"修改库存", "1", "女装(SC12)", "货品来源", "代发货不能修改库存功能！"},
        {"修改产品", "abc", "女装(SC12)", "厂家代发", "“产品进价”必须填写数字！"},
        {"修改产品", "1", "女装", "厂家代发", "SC编号中的类目编号不是整数，请从列表中选择类目！"},
        {"修改产品", "1", "女装(SC12)", "货品来源", "信息不完整或者没有取图片地址!!!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        if (QString::fromUtf8(c.mode) == QStringLiteral("修改库存")) click(w.Command8);
        else click(w.Command6);
        fill(w, QStringLiteral("蓝"), QStringLiteral("L"), QString::fromUtf8(c.source));
        // Written after fill, which puts in a valid price and category, so that a case carries
        // just its own bad field.
        w.Text6->setText(QString::fromUtf8(c.price));
        w.Combo1->setEditText(QString::fromUtf8(c.category));
        shown.clear();
        click(w.Command2);
        EXPECT_EQ(messages(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(value(QStringLiteral("server"), QStringLiteral("select ys from bproduc where id_key='p1'")).toString(), QStringLiteral("红"));
    }
    // a blank name passes and is stored empty; the modify modes let the new-product placeholder through
    click(w.Command6);
    fill(w, QStringLiteral("蓝"), QStringLiteral("L"), QStringLiteral("厂家代发"));
    w.Text1->setText(QStringLiteral("  "));
    w.pic->setText(QStringLiteral("http://kw.example/images/no.jpg"));
    core::session().SiteKeywords = QStringLiteral("http://kw.example");
    click(w.Command2);
    EXPECT_EQ(lastMessage(), QStringLiteral("产品修改成功"));
    EXPECT_EQ(value(QStringLiteral("server"), QStringLiteral("select ProdName from bproduc where id_key='p1'")).toString(), QString());
}

TEST_F(ProductsTest, changing_an_own_stock_product_remakes_variants_and_keeps_listed_stock) {
    addProduct(QStringLiteral("p1"), 100, QStringLiteral("裙"), QStringLiteral("M"), 9, QStringLiteral("1"), 12, QStringLiteral("红,黑"),
               QStringLiteral("S"));
    addVariant(QStringLiteral("p1"), QStringLiteral("v1"), 101, QStringLiteral("红"), QStringLiteral("S"), 4);
    addVariant(QStringLiteral("p1"), QStringLiteral("v2"), 102, QStringLiteral("黑"), QStringLiteral("S"), 5);
    exec(QStringLiteral("server"), QStringLiteral("update bproduc set ImgPrev='/pic/digi/own_sml2.jpg', PriceOrigin=8.5 where id_key='v1'"));
    auto& w = openCatalogue();
    click(w.Command6);
    EXPECT_EQ(w.Text3->text(), QStringLiteral("红,黑"));   // the product's own lists, not the sub-category's
    w.Text3->setText(QStringLiteral("红,蓝"));
    w.pic->setText(QStringLiteral("/pic/digi/new_sml2.jpg"));
    click(w.Command2);
    EXPECT_EQ(lastMessage(), QStringLiteral("产品修改成功,请修改库存图片"));
    EXPECT_EQ(column(QStringLiteral("select id_key from bproduc where pid_key='p1' and delf=1 order by ProdIdnum")), (QStringList{"v1", "v2"}));
    // 红S existed before and keeps its stock 4, price 8.5 and picture on a new row; 蓝S is new, so
    // it has no stock or price and takes the product's new picture. The old rows are retired with
    // delf=1, not deleted.
    EXPECT_EQ(column(QStringLiteral("select ProdName || '/' || cast(isnull(Quantity,0) as integer) || '/' || isnull(PriceOrigin,'') || '/' || ImgPrev from bproduc "
                                    "where pid_key='p1' and delf=0 order by ProdIdnum")),
              (QStringList{"M红S/4/8.5//pic/digi/own_sml2.jpg", "M蓝S/0///pic/digi/new_sml2.jpg"}));
    // The product's stock is the sum of its live variants, 4 + 0, so the 5 of the dropped 黑S
    // leaves the total.
    EXPECT_EQ(value(QStringLiteral("server"), QStringLiteral("select Quantity from bproduc where id_key='p1'")).toInt(), 4);
    EXPECT_FALSE(w.Frame1->isEnabled());
    EXPECT_EQ(w.Frame1->title(), QStringLiteral("操作区"));
}

TEST_F(ProductsTest, stock_change_sets_the_variant_and_the_floored_total) {
    addProduct(QStringLiteral("p1"), 100, QStringLiteral("裙"), QStringLiteral("M"), 9);
    addVariant(QStringLiteral("p1"), QStringLiteral("v1"), 101, QStringLiteral("红"), QStringLiteral("S"), 4);
    addVariant(QStringLiteral("p1"), QStringLiteral("v2"), 102, QStringLiteral("红"), QStringLiteral("M"), 5);
    auto& w = openCatalogue();
    // The stock change works on the variant picked in the second grid, so v2 must be current
    // before Command8 loads its 5 into cpkc.
    w.Adodc2->setAbsolutePosition(2);
    click(w.Command8);
    EXPECT_EQ(w.cpkc->text(), QStringLiteral("5"));
    w.pic->setText(QStringLiteral("/pic/digi/v2_sml2.jpg"));
    w.cpkc->setText(QStringLiteral("7.6"));
    click(w.Command2);
    EXPECT_EQ(lastMessage(), QStringLiteral("修改库存成功！！！"));
    EXPECT_DOUBLE_EQ(value(QStringLiteral("server"), QStringLiteral("select Quantity from bproduc where id_key='v2'")).toDouble(), 7.6);
    // 4 + 7.6 = 11.6 is stored as 11; rounding would give 12. The variant itself keeps the
    // fraction.
    EXPECT_EQ(value(QStringLiteral("server"), QStringLiteral("select Quantity from bproduc where id_key='p1'")).toInt(), 11);
    EXPECT_EQ(w.Adodc2->AbsolutePosition(), 2);
    EXPECT_FALSE(w.Frame1->isEnabled());
}

TEST_F(ProductsTest, reduced_window_takes_maker_number_from_the_row_and_keeps_grids_after_a_drop_ship_change) {
    addProduct(QStringLiteral("p1"), 100, QStringLiteral("裙"), QStringLiteral("M"), 9, QStringLiteral("0"));
    auto& w = openCatalogue<products::progl2>();
    // Changed after the window loaded, so grid and database differ: the grid still holds M.
    // Showing DB proves that Command6 reads the row anew.
    exec(QStringLiteral("server"), QStringLiteral("update bproduc set prod2='DB' where id_key='p1'"));
    click(w.Command6);
    EXPECT_EQ(w.Text2->text(), QStringLiteral("DB"));
    w.Text1->setText(QStringLiteral("新名"));
    click(w.Command2);
    EXPECT_EQ(lastMessage(), QStringLiteral("产品修改成功"));
    EXPECT_EQ(value(QStringLiteral("server"), QStringLiteral("select ProdName from bproduc where id_key='p1'")).toString(), QStringLiteral("新名"));
    EXPECT_EQ(w.Adodc1->currentText(QStringLiteral("ProdName")), QStringLiteral("裙"));   // not reloaded
    EXPECT_TRUE(w.Frame1->isEnabled());
    // the full window takes prod2 from its grid's row
    auto& full = openCatalogue();
    // The full window loaded its grid with DB; DB2 is in the database alone, so DB in Text2 comes
    // from the grid.
    exec(QStringLiteral("server"), QStringLiteral("update bproduc set prod2='DB2' where id_key='p1'"));
    click(full.Command6);
    EXPECT_EQ(full.Text2->text(), QStringLiteral("DB"));
}

TEST_F(ProductsTest, a_save_failing_half_way_leaves_no_row) {
    auto& w = openCatalogue();
    click(w.Command3);
    fill(w, QStringLiteral("红,黑,白"), QStringLiteral("S,M"));
    int inserts = 0;
    // The count goes up just for inserts into bproduc, as && skips the rest for other statements.
    // The fourth throws, after three rows have gone in, so an empty table at the end means the
    // save was rolled back as a whole.
    onStatement([&](const QString& sql) {
        if (sql.startsWith(QStringLiteral("insert into bproduc")) && ++inserts == 4) throw ado::databaseError(QStringLiteral("disk full"));
    });
    click(w.Command2);
    // Removed before the checks, since the hook refers to the local inserts and must not outlive
    // this test.
    onStatement({});
    EXPECT_EQ(lastMessage(), QStringLiteral("操作没有完成，数据库报告了错误：\ndisk full"));
    EXPECT_EQ(count(QStringLiteral("server"), QStringLiteral("select count(*) from bproduc")), 0);
    EXPECT_TRUE(w.Frame1->isEnabled());   // the user can try again
}

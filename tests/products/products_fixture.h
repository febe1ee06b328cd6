// The catalogue's fixture: the category tree 289 with one category (12) and its
// sub-category (15), products added row by row, and the session of a user who
// may edit the catalogue.
#pragma once
#include "core/session.h"
#include "core/ui/form.h"
#include "platform/ado/datagrid.h"
#include "products/progl.h"
#include "support/suite_test.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// Sets up the data and session that the product tests share, and offers helpers to add rows, open
// the catalogue and work its widgets. SetUp connects the session first and then fills in role,
// user and category tree, so each test starts from the same state. A window loads its rows when
// openCatalogue shows it, so addProduct and addVariant belong before that call unless a test wants
// the grid out of date. column then reads back what a save stored.
class ProductsTest : public SuiteTest {
protected:
    void SetUp() override {
        SuiteTest::SetUp();
        connectSession();
        core::Session& s = core::session();
        s.UserRole = QStringLiteral("BOSS");
        s.CurrentUserId = QStringLiteral("u1");
        // the picture site the upload page is on; nothing answers there
        s.SiteRemai = QStringLiteral("http://127.0.0.1:9");
        exec(QStringLiteral("server"),
             QStringLiteral("insert into Class (Classid, ParentID, ClassName, ys, cm, delf) values "
                            "(289, 0, '产品', '', '', 0), (12, 289, '女装', '', '', 0), (15, 12, '裙子', '红,黑,白', 'S,M', 0), "
                            "(447, 289, '包装', '', '', 0), (449, 289, '其他', '', '', 0)"));
    }
    // A parent row; returns its key.
    QString addProduct(const QString& key, int number, const QString& name, const QString& maker, double quantity,
                       const QString& tejia = QStringLiteral("1"), int category = 12, const QString& ys = QStringLiteral("红"),
                       const QString& cm = QStringLiteral("S")) {
        // The arg calls must stay in this order: each one fills the lowest place marker left, so
        // key takes both %1, number both %2, and the call with four texts takes %3 to %6 in one
        // pass.
        exec(QStringLiteral("server"),
             QStringLiteral("insert into bproduc (id_key, pid_key, ProdIdnum, ProdId, ProdName, prod2, ys, cm, Quantity, PriceOrigin, tejia, "
                            "LarCode, haoping, Model, ImgPrev, downloadurl) values ('%1', '0', %2, '%2', '%3', '%4', '%5', '%6', %7, 10, "
                            "'%8', %9, 15, 'SC%9', '/pic/digi/%1_sml2.jpg', 'http://127.0.0.1/item')")
                 .arg(key).arg(number).arg(name, maker, ys, cm).arg(quantity).arg(tejia).arg(category));
        return key;
    }
    void addVariant(const QString& parent, const QString& key, int number, const QString& colour, const QString& size, double quantity) {
        // The parent's key goes into pid_key, and the name is built as a save would for maker M: 红
        // and S give M红S.
        exec(QStringLiteral("server"),
             QStringLiteral("insert into bproduc (id_key, pid_key, ProdIdnum, ProdId, ProdName, prod2, ys, cm, Quantity, PriceOrigin, tejia, "
                            "LarCode, haoping, Model, ImgPrev, downloadurl, rk, rk2) values ('%1', '%2', %3, '%3', 'M%4%5', 'M', '%4', '%5', "
                            "%6, 7, '1', 12, 15, 'SC12', '/pic/digi/%2_sml2.jpg', 'http://127.0.0.1/item', 0, 1)")
                 .arg(key, parent).arg(number).arg(colour, size).arg(quantity));
    }
    template <class W = products::progl>
    W& openCatalogue() {
        W& w = ui::form<W>();
        w.Show();
        return w;
    }
    static void click(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
    // Fills the detail area as a user completes a product.
    static void fill(products::CatalogueWindow& w, const QString& colours, const QString& sizes,
                     const QString& source = QStringLiteral("自己现货")) {
        w.Text1->setText(QStringLiteral("连衣裙"));
        w.Text2->setText(QStringLiteral("LY"));
        w.Text3->setText(colours);
        w.Text4->setText(sizes);
        w.Text5->setText(QStringLiteral("http://127.0.0.1/item"));
        w.Text6->setText(QStringLiteral("45.5"));
        w.Combo1->setEditText(QStringLiteral("女装 (SC12)"));
        w.midclass->setEditText(QStringLiteral("裙子 (15)"));
        // The lists go in again after the sub-category, whose change can bring in the lists of 15;
        // what the test passed must stand at the save.
        w.Text3->setText(colours);
        w.Text4->setText(sizes);
        w.Combo3->setEditText(source);
        w.pic->setText(QStringLiteral("/pic/digi/p1_sml2.jpg"));
    }
    // Takes the first cell of each row, in the order of the query, so a test that compares several
    // rows needs an order by.
    QStringList column(const QString& sql) {
        QStringList out;
        for (const auto& r : db(QStringLiteral("server")).Select(sql).rows) out << r.at(0).toString();
        return out;
    }
};

/*
 * Runs a counter sale across two databases: the shop connection supplies the goods rows and
 * pictures, the server connection holds the sales and the product stock. A search refills the
 * goods grid, its current row fills the number box and the picture, and the typed quantity and
 * amount received give the due price and the change. The boxes carry the state between these
 * steps. Return in the amount box reads them again, checks them, writes sale and stock together
 * and refreshes both grids.
 */
#include "store_orders/settlement/sale_st.h"
#include "core/amount.h"
#include "core/helpers.h"
#include "core/money_column.h"
#include "core/session.h"
#include "core/sql_bound.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "core/ui/msgbox.h"
#include "platform/ado/ado.h"
#include "platform/browser/address.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QPixmap>
#include <QVBoxLayout>

namespace settlement {

sale_st::sale_st() {
    setWindowTitle(QStringLiteral("实体销售"));
    Frame1 = ui::make<QGroupBox>(this, "Frame1", QStringLiteral("操作区"));
    Text1 = ui::lineEdit(Frame1, "Text1");
    Command1 = ui::button(Frame1, "Command1", QStringLiteral("搜索"));
    Adodc2 = ui::make<ado::DataControl>(this, "Adodc2");
    DataGrid2 = ui::make<ado::DataGrid>(Frame1, "DataGrid2");
    DataGrid2->setMinimumHeight(150);
    Image1 = ui::label(Frame1, "Image1");
    Image1->setFixedSize(150, 150);
    Image1->setScaledContents(true);
    Text3 = ui::lineEdit(Frame1, "Text3");
    Text4 = ui::lineEdit(Frame1, "Text4", QStringLiteral("0"));
    Text5 = ui::lineEdit(Frame1, "Text5", QStringLiteral("0"));
    Text2 = ui::lineEdit(Frame1, "Text2", QStringLiteral("0"));
    Text6 = ui::lineEdit(Frame1, "Text6", QStringLiteral("0"));
    fjj = ui::label(Frame1, "fjj", QStringLiteral("0"));
    QFont big = fjj->font();
    big.setPointSize(36);
    fjj->setFont(big);
    cc = ui::label(Frame1, "cc");
    cc->hide();

    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(Text1, 1);
    searchRow->addWidget(Command1);
    auto* left = new QVBoxLayout;
    left->addLayout(searchRow);
    left->addWidget(DataGrid2, 1);
    auto* boxes = new QFormLayout;
    boxes->addRow(QStringLiteral("产品货号:"), Text3);
    boxes->addRow(QStringLiteral("产品单价:"), Text4);
    boxes->addRow(QStringLiteral("产品数量:"), Text5);
    boxes->addRow(QStringLiteral("应收价格:"), Text2);
    boxes->addRow(QStringLiteral("实收金额:"), Text6);
    boxes->addRow(QStringLiteral("应找金额:"), fjj);
    auto* frame = new QHBoxLayout(Frame1);
    frame->addLayout(left, 2);
    frame->addWidget(Image1, 0, Qt::AlignTop);
    frame->addLayout(boxes, 1);

    Adodc1 = ui::make<ado::DataControl>(this, "Adodc1");
    DataGrid1 = ui::make<ado::DataGrid>(this, "DataGrid1");
    auto* root = new QVBoxLayout(this);
    root->addWidget(Frame1, 1);
    root->addWidget(DataGrid1, 1);
    resize(1000, 620);

    // Connected last, so the start texts put into the boxes above don't run the change handlers.
    ui::on(Command1, &QPushButton::clicked, this, &sale_st::Command1_Click);
    ui::on(Adodc2, &ado::DataControl::MoveComplete, this, &sale_st::Adodc2_MoveComplete);
    ui::on(DataGrid2, &QAbstractItemView::clicked, this, &sale_st::DataGrid2_Click);
    ui::on(Text5, &QLineEdit::textChanged, this, &sale_st::Text5_Change);
    ui::on(Text6, &QLineEdit::textChanged, this, &sale_st::Text6_Change);
    ui::on(Text6, &QLineEdit::returnPressed, this, &sale_st::Text6_Enter);
}

// Only sets the query; the caller has to call Refresh afterwards to see the rows. The search text
// travels as a bound value, and at most 50 goods come back.
void sale_st::setGoodsQuery(const QString& text) {
    Adodc2->RecordSource = QStringLiteral("select top 50 * from G_Goods_GoodsList where GoodsNO like ") + sql::contains(text);
}

void sale_st::Form_Load() {
    core::Session& s = core::session();
    Adodc1->ConnectionString = s.ServerConnStr2;
    // No condition limits the day, whatever the worktype text says, so earlier sales of this
    // account set and project are listed too. The ascending addtime order matters to Text6_Enter,
    // which jumps to the last row.
    Adodc1->RecordSource = ado::Bound(QStringLiteral("select * from xinyu where delf=0 and worktype='今天实体销售的客户' and atype='门店客户' and zhangtao=? "
                                                     "and xiangmu=? order by addtime"),
                                      {s.CurrentAccountSet, s.CurrentProject});
    DataGrid1->setDataSource(Adodc1);
    Adodc1->Refresh();
    Adodc2->ConnectionString = s.ShopConnStr;
    setGoodsQuery(Text1->text());
    DataGrid2->setDataSource(Adodc2);
    Adodc2->Refresh();
}

void sale_st::Command1_Click() {
    // The query has to be built before the box is cleared, or the typed text would be lost.
    setGoodsQuery(Text1->text().trimmed());
    Text1->clear();
    Adodc2->Refresh();
}

void sale_st::showChosenGoods() {
    if (Adodc2->count() > 0 && !Adodc2->eof()) Text3->setText(Adodc2->currentText(QStringLiteral("GoodsNO")));
}

// a click on the row already chosen fills the number again too
void sale_st::DataGrid2_Click() { showChosenGoods(); }

void sale_st::Adodc2_MoveComplete() {
    // Without a current row there is no GoodsID to look a picture up by.
    if (Adodc2->count() == 0 || Adodc2->eof()) return;
    // the chosen goods row names the goods sold
    showChosenGoods();
    core::Session& s = core::session();
    const QVariant index = s.ShopConn.Scalar(QStringLiteral("select top 1 PicIndex from G_Goods_Pic where GoodsID=? order by PicID"),
                                             {Adodc2->current(QStringLiteral("GoodsID"))});
    // pictures come only from the server's site, through the gate's silent form
    const auto base = browser::siteBaseOf(s.SiteBaseUrl);
    if (!base) {
        Image1->clear();
        return;
    }
    // The PicIndex is the last part of the address: 12 is loaded from the base followed by
    // /File/12. This happens on each move to another row.
    const QImage img = core::LoadPictureFromUrl(*base + QStringLiteral("/File/") + index.toString());
    // A failed load clears the label, so the picture of the previous goods row doesn't stay beside
    // the new number.
    if (img.isNull()) Image1->clear();
    else Image1->setPixmap(QPixmap::fromImage(img));
}

// Reads the price as it stands when the quantity changes: 12.5 and 3 make 37.5. If either box is
// not a number the due price goes blank. Enter later takes the due price from Text2 itself and
// doesn't multiply again.
void sale_st::Text5_Change() {
    const auto price = core::Amount::parse(Text4->text());
    const auto quantity = core::Amount::parse(Text5->text());
    Text2->setText(price && quantity ? (*price * *quantity).toPlain() : QString());
}

// Received 100 against 37.5 due works out to 62.5; received 30 works out to -7.5, a shortfall
// shown as a negative number. If either amount can't be read, the change is blank.
void sale_st::Text6_Change() {
    const auto received = core::Amount::parse(Text6->text());
    const auto due = core::Amount::parse(Text2->text());
    // no change is worked out from an amount received below zero: the sale refuses it
    fjj->setText(received && due && *received >= core::Amount() ? (*received - *due).toPlain() : QString());
}

// Each check returns with a message before the transaction opens, so a refused sale leaves both
// the database and the boxes as they were.
void sale_st::Text6_Enter() {
    if (Adodc2->count() == 0 || Adodc2->eof()) {
        msg::info(QStringLiteral("请先选择产品！"));
        return;
    }
    // the goods row gives the stock and the name, so the number typed must be that row's
    const QString goodsNo = Adodc2->currentText(QStringLiteral("GoodsNO"));
    // Outer spaces and letter case don't count: "ab-1 " matches AB-1. What gets looked up and
    // stored is the row's own number, not the typed one.
    if (Text3->text().trimmed().compare(goodsNo.trimmed(), Qt::CaseInsensitive) != 0) {
        msg::info(QStringLiteral("产品货号与选中的商品（") + goodsNo + QStringLiteral("）不符，请在商品列表中点选要销售的商品！"));
        return;
    }
    struct Box {
        QLineEdit* box;
        const char* caption;
    };
    // Runs parallel to boxes: 0 quantity, 1 price, 2 due, 3 received. The code below picks values
    // by these positions, so reordering boxes means changing it too.
    std::optional<core::Amount> values[4];
    const Box boxes[4] = {{Text5, "产品数量"}, {Text4, "产品单价"}, {Text2, "应收价格"}, {Text6, "实收金额"}};
    for (int i = 0; i < 4; ++i) {
        values[i] = core::Amount::parse(boxes[i].box->text());
        if (!values[i]) {
            msg::info(QStringLiteral("“%1”必须填写数字！").arg(QString::fromUtf8(boxes[i].caption)));
            return;
        }
    }
    if (*values[3] < core::Amount()) {
        msg::info(QStringLiteral("“实收金额”不能小于0！"));
        return;
    }
    // Dereferencing is allowed here because the loop has returned on the first box without a
    // value.
    const core::Amount quantity = *values[0], price = *values[1], due = *values[2];
    core::Session& s = core::session();
    // the product whose number the goods row carries gives up the stock
    const QVariant product = s.ServerConn.Scalar(QStringLiteral("select top 1 id_key from bproduc where ProdId=? and pid_key='0' and delf=0 order by ProdNum"),
                                                 {goodsNo});
    // Stops before any write, since the stock update needs this key. Where several products carry
    // the number, the lookup above takes the one with the lowest ProdNum.
    if (!product.isValid() || product.isNull()) {
        msg::info(QStringLiteral("产品库中没有货号为“") + goodsNo + QStringLiteral("”的产品，不能销售！"));
        return;
    }
    {
        // The commit is reached only after both the insert and the stock change have returned. The
        // block ends the transaction before the grids are read again.
        ado::Transaction t(s.ServerConn);
        // shopscr is a literal in fourth place, so the bound list goes from taobaodanhao straight
        // to jss. The worktype and atype literals must stay the same as in Form_Load's query, or
        // the new sale won't appear in the lower grid.
        s.ServerConn.Execute(QStringLiteral("insert into xinyu (prodname, jiedanren, taobaodanhao, shopscr, jss, id_key, txt1, Prodyf, pscr, zhangtao, "
                                            "xiangmu, worktype, atype) values (?, ?, ?, '实体销售', ?, ?, ?, ?, ?, ?, ?, '今天实体销售的客户', '门店客户')"),
                             QVariantList{Adodc2->currentText(QStringLiteral("GoodsName")), s.CurrentUserId, QString(QStringLiteral("实体销售-") + s.CurrentUserId),
                              quantity.toSql(), core::NewRecordKey(), goodsNo, price.toSql(), due.toSql(), s.CurrentAccountSet,
                              s.CurrentProject});
        // Selling is adding a negative amount: a quantity of 3 adds -3 to the stock.
        core::addToMoneyColumn(s.ServerConn, QStringLiteral("bproduc"), QStringLiteral("Quantity"), -quantity, QStringLiteral("id_key=? and delf=0"),
                               {product.toString()});
        t.commit();
    }
    // Taken before Refresh re-reads the rows, and put back only if the new result still has that
    // many, so the user stays on the same place in the goods list.
    const int position = Adodc2->AbsolutePosition();
    cc->setText(QString::number(position));
    Adodc2->Refresh();
    if (position > 0 && position <= Adodc2->count()) Adodc2->setAbsolutePosition(position);
    Adodc1->Refresh();
    if (Adodc1->count() > 0) Adodc1->setAbsolutePosition(Adodc1->count());
    // a second Enter records nothing until a quantity is typed again
    Text5->clear();
    msg::info(QStringLiteral("成功!!!"));
}

} // namespace settlement

using settlement::sale_st;
UI_REGISTER_MODAL_FORM(sale_st);

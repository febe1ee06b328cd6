/*
 * Runs the product catalogue window: the category tree and the search fill the parent list, the
 * current parent fills the detail area and the variant list, and the edit buttons open the detail
 * area for Command2_Click to save. Control runs through the two data controls. Refreshing Adodc1
 * raises its MoveComplete, whose handler queries and refreshes Adodc2, whose own handler then
 * overwrites part of the detail area. The mode text in the hidden label myadd picks the branch of
 * the save, and Frame1 must be enabled first. Two registered windows share this code and differ in
 * their CatalogueConfig.
 */
#include "products/progl.h"

#include "core/amount.h"
#include "core/helpers.h"
#include "core/session.h"
#include "core/settings.h"
#include "core/sql_bound.h"
#include "core/ui/calls.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "core/ui/msgbox.h"
#include "core/ui/treekeys.h"
#include "platform/ado/datagrid.h"
#include "platform/browser/browser.h"
#include "products/catalogue.h"
#include "products/product_save.h"
#include "products/product_web.h"
#include "platform/browser/address.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMouseEvent>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <cmath>

namespace products {

namespace {

// The number is the toolbar's button count with the separators counted in: 11 gives the commands
// 2, 4, 6, 8 and 10, while 7 stops after 2, 4 and 6.
const CatalogueConfig kProgl{"progl", 11, true, false, true};
const CatalogueConfig kProgl2{"progl2", 7, false, true, false};

// The column lists for Adodc1 differ, but each must keep id_key, ProdId, tejia and prod2: the
// handlers read these by name from the current row, whichever list is loaded.
const QString kLoadColumns = QStringLiteral(
    "prod2,Quantity,PriceOrigin,gjsh,pid_key,ImgPrev,id_key,ImgPrev,downloadurl,LarCode,haoping,tejia,ProdId,ProdName,"
    "ProdNum,prod2,id_key,ys,cm,showurl");
const QString kCategoryColumns = QStringLiteral(
    "Quantity,gjsh,pid_key,ImgPrev,id_key,ImgPrev,downloadurl,LarCode,haoping,tejia,ProdId,ProdName,ProdNum,prod2,id_key,ys,"
    "cm,showurl");
const QString kSubCategoryColumns = QStringLiteral(
    "Quantity,pid_key,ImgPrev,id_key,ImgPrev,downloadurl,LarCode,haoping,tejia,ProdId,ProdName,ProdNum,prod2,id_key,ys,cm,"
    "showurl");
const QString kSearchColumns = QStringLiteral("Quantity,PriceOrigin,gjsh,tejia,ProdId,ProdName,ProdNum,prod2,id_key,ys,cm,showurl");
// id_key has to stay in this list, because editing and saving a variant take its key from Adodc2's
// current row.
const QString kVariantColumns = QStringLiteral("id_key,Quantity,ProdId,ProdName,tejia");
// The three reads below differ on purpose in what they offer: this one has the price and the
// approval text but no stock, the variant read has the stock but neither of those, and the modify
// read has none of the three.
const QString kProductRead = QStringLiteral(
    "select PriceOrigin,gjsh,id_key,ImgPrev,downloadurl,LarCode,haoping,tejia,ProdId,ProdName,ProdNum,prod2,id_key,ys,cm,"
    "showurl from bproduc where id_key=?");
const QString kVariantRead = QStringLiteral(
    "select Quantity,id_key,ImgPrev,downloadurl,LarCode,haoping,tejia,ProdId,ProdName,ProdNum,prod2,id_key,ys,cm,showurl "
    "from bproduc where id_key=?");
const QString kModifyRead = QStringLiteral(
    "select id_key,ImgPrev,downloadurl,LarCode,haoping,tejia,ProdId,ProdName,ProdNum,prod2,id_key,ys,cm,showurl from "
    "bproduc where id_key=?");
// Used as the key when there is no current parent, so that the variant grid gets a query of its
// own instead of keeping the rows of the parent shown before.
const QString kNoProductKey = QStringLiteral("tavqelok");

// One row of a small select, its values by column name.
struct Row {
    ado::Rows rows;
    bool found() const { return !rows.rows.empty(); }
    // A missing column and an empty result both give a null QVariant, so callers can read fields
    // without testing found() first; midclass_Change relies on this to clear its boxes.
    QVariant value(const QString& name) const {
        const int i = rows.column(name);
        return i < 0 || rows.rows.empty() ? QVariant() : rows.rows.front().at(i);
    }
    QString text(const QString& name) const { return value(name).toString(); }
};

// The statement must hold exactly one placeholder, which takes the key. No match is not an error
// here: the Row comes back empty and found() is false.
Row readRow(const QString& sql, const QString& key) { return Row{core::session().ServerConn.Select(sql, {key})}; }

// Numbers as the grids and boxes show them: whole numbers without decimals.
QString numberText(const QVariant& v) {
    // Null shows as an empty box rather than as 0, and a value that does not convert to an amount
    // is shown as its plain text.
    if (v.isNull()) return QString();
    const std::optional<core::Amount> a = core::Amount::fromDb(v);
    if (!a) return v.toString();
    return core::basicNumberText(*a);
}

} // namespace

// QLabel has no click signal of its own, so a left press counts as the click; other buttons get
// just the base class's handling.
void ClickLabel::mousePressEvent(QMouseEvent* e) {
    QLabel::mousePressEvent(e);
    if (e->button() == Qt::LeftButton) emit clicked();
}

// Builds and wires the widgets but sets no query; Form_Load does that. The configuration decides
// how many toolbar commands exist and whether there is a product link button, so code that touches
// Command9 must allow for its absence.
CatalogueWindow::CatalogueWindow(const CatalogueConfig& cfg) : cfg_(cfg) {
    setObjectName(QString::fromUtf8(cfg.window));
    setWindowTitle(QStringLiteral("产品管理"));
    setMdiChild(true);
    keepMaximized();

    Toolbar1 = ui::make<QToolBar>(this, "Toolbar1");
    Toolbar1->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    for (int i = 1; i <= cfg.toolbarButtons; ++i) {
        // the odd buttons part the groups; the even ones carry the commands
        if (i % 2 == 1) { Toolbar1->addSeparator()->setObjectName(QStringLiteral("Button%1").arg(i)); continue; }
        QString text, icon;
        switch (i) {
        case 2: text = QStringLiteral("产品分类管理"); icon = QStringLiteral("folder-documents"); break;
        case 4: text = QStringLiteral("产品采集器"); icon = QStringLiteral("edit-find"); break;
        case 6: text = QStringLiteral("模板"); icon = QStringLiteral("web-browser"); break;
        case 8: text = QStringLiteral("产品下载"); icon = QStringLiteral("folder-download"); break;
        case 10: text = QStringLiteral("增加产品"); icon = QStringLiteral("x-office-document"); break;
        }
        QAction* a = Toolbar1->addAction(QIcon(QStringLiteral(":/icons/") + icon + QStringLiteral(".png")), text);
        a->setObjectName(QStringLiteral("Button%1").arg(i));
        a->setToolTip(text);
        // buttons 8 and 10 carry no caption: their picture and tip say what they do
        if (i > 6)
            if (auto* b = qobject_cast<QToolButton*>(Toolbar1->widgetForAction(a))) b->setToolButtonStyle(Qt::ToolButtonIconOnly);
        // The number is captured by value, so each action reports its own position;
        // Toolbar1_ButtonClick switches on these same numbers.
        ui::on(a, &QAction::triggered, this, [this, i] { Toolbar1_ButtonClick(i); });
    }

    // tree frame
    Frame4 = ui::make<QGroupBox>(this, "Frame4", QStringLiteral("产品分类"));
    TreeView1 = ui::treeView(Frame4, "TreeView1");
    auto* treeLay = new QVBoxLayout(Frame4);
    treeLay->addWidget(TreeView1);
    Frame4->setFixedWidth(170);
    Image3 = ui::paneToggle(this, "Image3", Qt::LeftArrow);

    // list frame
    Frame3 = ui::make<QGroupBox>(this, "Frame3", QStringLiteral("产品列表"));
    cp1 = ui::lineEdit(Frame3, "cp1");
    cp2 = ui::editableCombo(Frame3, "cp2", {QStringLiteral("名称"), QStringLiteral("货号"), QStringLiteral("厂家货号")});
    cp2->setEditText(QStringLiteral("名称"));
    Command4 = ui::button(Frame3, "Command4", QStringLiteral("搜索"));
    Adodc1 = ui::make<ado::DataControl>(this, "Adodc1");
    Adodc2 = ui::make<ado::DataControl>(this, "Adodc2");
    DataGrid1 = ui::make<ado::DataGrid>(Frame3, "DataGrid1");
    DataGrid2 = ui::make<ado::DataGrid>(Frame3, "DataGrid2");
    DataGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DataGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // This hidden label stores the edit mode. It starts as "0", which matches none of the modes
    // that Command2_Click compares.
    myadd = ui::label(Frame3, "myadd", QStringLiteral("0"));
    myadd->hide();
    auto* search = new QHBoxLayout;
    search->addWidget(cp1, 1);
    search->addWidget(cp2);
    search->addWidget(Command4);
    auto* listLay = new QVBoxLayout(Frame3);
    listLay->addLayout(search);
    listLay->addWidget(DataGrid1, 3);
    listLay->addWidget(DataGrid2, 2);
    Frame3->setMinimumWidth(480);

    // detail frame
    Frame1 = ui::make<QGroupBox>(this, "Frame1", QStringLiteral("显示区"));
    Label3 = ui::label(Frame1, "Label3", QStringLiteral("Label3"));
    Command7 = ui::button(Frame1, "Command7", QStringLiteral("内容"));
    Text2 = ui::lineEdit(Frame1, "Text2");
    Combo3 = ui::editableCombo(Frame1, "Combo3", {QStringLiteral("自己现货"), QStringLiteral("厂家代发")});
    Combo3->setEditText(QStringLiteral("货品来源"));
    Text1 = ui::lineEdit(Frame1, "Text1");
    Combo1 = ui::editableCombo(Frame1, "Combo1");
    midclass = ui::editableCombo(Frame1, "midclass");
    Text3 = ui::lineEdit(Frame1, "Text3");
    Text4 = ui::lineEdit(Frame1, "Text4");
    Label10 = ui::button(Frame1, "Label10", QStringLiteral("来源网址："));
    Label10->setFlat(true);
    Text5 = ui::lineEdit(Frame1, "Text5", QStringLiteral("htt://"));
    Text6 = ui::lineEdit(Frame1, "Text6", QStringLiteral("0"));
    Label12 = ui::label(Frame1, "Label12");
    Command5 = ui::button(Frame1, "Command5", QStringLiteral("审核"));
    Command1 = ui::button(Frame1, "Command1", QStringLiteral("读取图片路径"));
    cpkc = ui::lineEdit(Frame1, "cpkc", QStringLiteral("Text7"));
    Image2 = ui::make<ClickLabel>(Frame1, "Image2");
    Image2->setFixedSize(150, 150);
    Image2->setAlignment(Qt::AlignCenter);
    Image2->setFrameShape(QFrame::StyledPanel);
    WebBrowser1 = ui::make<browser::WebView>(Frame1, "WebBrowser1");
    WebBrowser1->setMinimumHeight(90);
    // Holds the key under which pictures for the current edit are uploaded. Command3_Click and
    // beginEdit draw a new one each time, and Command1_Click builds the picture path from it.
    myproid = ui::label(Frame1, "myproid");
    myproid->hide();
    // Holds the picture path that goes into the saved product, separately from the image on
    // screen: loading a picture into Image2 does not change what is saved.
    pic = ui::label(Frame1, "pic");
    pic->hide();
    auto cap = [this](const QString& t) { return new QLabel(t, Frame1); };
    auto* g = new QGridLayout;
    int r = 0;
    auto* row0 = new QHBoxLayout;
    row0->addWidget(Label3, 1);
    row0->addWidget(Command7);
    g->addWidget(cap(QStringLiteral("产品货号：")), r, 0);
    g->addLayout(row0, r, 1);
    g->addWidget(cap(QStringLiteral("供货货号：")), r, 2);
    g->addWidget(Text2, r, 3);
    ++r;
    g->addWidget(cap(QStringLiteral("货品来源：")), r, 2);
    g->addWidget(Combo3, r, 3);
    g->addWidget(cap(QStringLiteral("商品名称：")), r, 0);
    g->addWidget(Text1, r, 1);
    ++r;
    g->addWidget(cap(QStringLiteral("SC编号：")), r, 0);
    g->addWidget(Combo1, r, 1);
    g->addWidget(midclass, r, 2, 1, 2);
    ++r;
    g->addWidget(cap(QStringLiteral("供货颜色：")), r, 0);
    g->addWidget(Text3, r, 1);
    g->addWidget(cap(QStringLiteral("尺码：")), r, 2);
    g->addWidget(Text4, r, 3);
    ++r;
    g->addWidget(ui::label(Frame1, "Label8", QStringLiteral("[多项之间以 ，号分开]")), r, 1, 1, 3);
    ++r;
    g->addWidget(Label10, r, 0);
    g->addWidget(Text5, r, 1, 1, 3);
    ++r;
    auto* priceRow = new QHBoxLayout;
    priceRow->addWidget(Text6, 1);
    priceRow->addWidget(Label12, 1);
    priceRow->addWidget(Command5);
    g->addWidget(cap(QStringLiteral("产品进价：")), r, 0);
    g->addLayout(priceRow, r, 1, 1, 3);
    ++r;
    g->addWidget(cap(QStringLiteral("产品库存：")), r, 0);
    g->addWidget(cpkc, r, 1);
    g->addWidget(cap(QStringLiteral("产品图片：")), r, 2);
    g->addWidget(Command1, r, 3);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    auto* top = new QHBoxLayout;
    top->addLayout(g, 1);
    top->addWidget(Image2, 0, Qt::AlignTop);
    auto* detailLay = new QVBoxLayout(Frame1);
    detailLay->addLayout(top);
    detailLay->addWidget(WebBrowser1, 1);

    // operations
    Frame2 = ui::make<QGroupBox>(this, "Frame2", QStringLiteral("操作区"));
    Command3 = ui::button(Frame2, "Command3", QStringLiteral("新建"));
    Command6 = ui::button(Frame2, "Command6", QStringLiteral("修改产品"));
    Command8 = ui::button(Frame2, "Command8", QStringLiteral("修改库存"));
    Command2 = ui::button(Frame2, "Command2", QStringLiteral("保存"));
    Adodc1Caption = ui::label(Frame2, "Adodc1Caption");
    Adodc1Caption->setMinimumWidth(60);
    auto* ops = new QHBoxLayout(Frame2);
    ops->addWidget(Command3);
    ops->addWidget(Command6);
    ops->addWidget(Command8);
    ops->addWidget(Command2);
    ops->addWidget(Adodc1Caption, 1);
    auto* opsRow = new QHBoxLayout;
    opsRow->addWidget(Frame2, 1);
    if (cfg.productLink) {
        Command9 = ui::button(this, "Command9", QStringLiteral("产品链接"));
        opsRow->addWidget(Command9);
    }
    // These hidden labels hold a row number while refreshKeeping reloads a list.
    zc1 = ui::label(this, "zc1");
    zc1->hide();
    zc2 = ui::label(this, "zc2");
    zc2->hide();

    auto* right = new QVBoxLayout;
    right->addWidget(Frame1, 1);
    right->addLayout(opsRow);
    auto* rightBox = new QWidget(this);
    rightBox->setLayout(right);
    rightBox->setMinimumWidth(540);
    rightBox->setMaximumWidth(640);
    right->setContentsMargins(0, 0, 0, 0);

    auto* body = new QHBoxLayout;
    body->addWidget(Frame4);
    body->addWidget(Image3);
    body->addWidget(Frame3, 1);
    body->addWidget(rightBox);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(4, 2, 4, 4);
    lay->addWidget(Toolbar1);
    lay->addLayout(body, 1);
    resize(1340, 600);

    // The detail area starts locked. startMode unlocks it and resetDetail locks it again;
    // Command2_Click refuses to save while it is locked.
    Frame1->setEnabled(false);
    Command7->hide();

    ui::on(TreeView1, &QTreeWidget::itemClicked, this, &CatalogueWindow::TreeView1_NodeClick);
    ui::on(Command4, &QPushButton::clicked, this, &CatalogueWindow::Command4_Click);
    ui::on(cp1, &QLineEdit::returnPressed, this, &CatalogueWindow::Command4_Click);
    // activated comes only from a pick by the user, while editTextChanged on the next line also
    // fires when code sets the text. That is why changes made by code to midclass need
    // quietPickers_ and those to Combo1 do not.
    ui::on(Combo1, &QComboBox::activated, this, &CatalogueWindow::Combo1_Click);
    ui::on(midclass, &QComboBox::editTextChanged, this, &CatalogueWindow::midclass_Change);
    ui::on(Command1, &QPushButton::clicked, this, &CatalogueWindow::Command1_Click);
    ui::on(Image3, &QPushButton::clicked, this, &CatalogueWindow::Image3_Click);
    ui::on(Label10, &QPushButton::clicked, this, &CatalogueWindow::Label10_Click);
    if (Command9) ui::on(Command9, &QPushButton::clicked, this, &CatalogueWindow::Command9_Click);
    ui::on(Image2, &ClickLabel::clicked, this, &CatalogueWindow::Image2_Click);
    ui::on(Command7, &QPushButton::clicked, this, &CatalogueWindow::Command7_Click);
    ui::on(Command3, &QPushButton::clicked, this, &CatalogueWindow::Command3_Click);
    ui::on(Command6, &QPushButton::clicked, this, &CatalogueWindow::Command6_Click);
    ui::on(Command8, &QPushButton::clicked, this, &CatalogueWindow::Command8_Click);
    ui::on(Command5, &QPushButton::clicked, this, &CatalogueWindow::Command5_Click);
    ui::on(Command2, &QPushButton::clicked, this, &CatalogueWindow::Command2_Click);

    // the data controls raise their current-row change at once, inside the step
    // that moved them; a row the user picks moves them under the error guard
    DataGrid1->setDataSource(Adodc1);
    DataGrid2->setDataSource(Adodc2);
    ui::on(Adodc1, &ado::DataControl::MoveComplete, this, &CatalogueWindow::Adodc1_MoveComplete);
    ui::on(Adodc2, &ado::DataControl::MoveComplete, this, &CatalogueWindow::Adodc2_MoveComplete);
}

progl::progl() : CatalogueWindow(kProgl) {}
progl2::progl2() : CatalogueWindow(kProgl2) {}

// ---------------------------------------------------------------- load and lists

void CatalogueWindow::Form_Load() {
    core::Session& s = core::session();
    // 0 means that the tree is showing and 1 that it is hidden; Image3_Click flips it.
    treeFlag_ = 0;
    tree();
    writeStatus();
    pic->setText(QStringLiteral("pic/none.gif"));
    WebBrowser1->setSilent(true);
    Adodc1->ConnectionString = s.ServerConnStr2;
    Adodc2->ConnectionString = s.ServerConnStr2;

    Combo1->clear();
    const ado::Rows cats = s.ServerConn.Select(QStringLiteral("select * from Class where ParentID=289"));
    const int idCol = cats.column(QStringLiteral("Classid")), nameCol = cats.column(QStringLiteral("ClassName"));
    for (size_t i = 0; i < cats.rows.size(); ++i)
        Combo1->addItem(categoryEntry(cats.rows[i].at(nameCol).toString(), cats.rows[i].at(idCol).toString()));
    Combo1->setEditText(cats.rows.empty() ? QString() : Combo1->itemText(0));
    // Also puts the first sub-category's colours and sizes in the boxes; when the list below has a
    // row, its product replaces them.
    fillSubCategories(true);

    // The opening list spans all categories but leaves out parents without stock. pid_key='0'
    // marks a parent; a variant carries its parent's key there.
    Adodc1->RecordSource = QStringLiteral("select ") + kLoadColumns
                         + QStringLiteral(" from bproduc where delf=0 and online=1 and pid_key='0' and Quantity>0 order by Quantity desc");
    Adodc1->Refresh();
    if (Adodc1->eof()) {
        setVariantQuery(kNoProductKey, QString());
        Adodc2->Refresh();
    }
    // Comes after the refresh because Adodc1_MoveComplete has by then put the first product's
    // ProdId in Label3, which the address is built from.
    WebBrowser1->Navigate(uploadPageUrl(Label3->text().trimmed()));
}

void CatalogueWindow::Form_Resize() {}

// Builds two levels under one root, with one query for the categories and one more for each
// category's children. The class id travels in the node key, "kcK_12" for a category and
// "kctree_treepid_K_34" for a sub-category, and TreeView1_NodeClick cuts it out again, so both
// places must agree on the prefixes.
void CatalogueWindow::tree() {
    ado::Connection& c = core::session().ServerConn;
    TreeView1->clear();
    QTreeWidgetItem* root = ui::addNode(TreeView1, nullptr, QStringLiteral("kcboot"), QStringLiteral("产品库存管理中心"));
    const ado::Rows cats = c.Select(QStringLiteral("select * from Class where ParentID=289 and delf=0 order by Classid"));
    const int idCol = cats.column(QStringLiteral("Classid")), nameCol = cats.column(QStringLiteral("ClassName"));
    for (const auto& cat : cats.rows) {
        const QString id = cat.at(idCol).toString();
        QTreeWidgetItem* node = ui::addNode(TreeView1, root, QStringLiteral("kcK_") + id, cat.at(nameCol).toString());
        const ado::Rows subs = c.Select(QStringLiteral("select * from Class where delf=0 and ParentID=? order by Classid"), {cat.at(idCol)});
        const int sid = subs.column(QStringLiteral("Classid")), sname = subs.column(QStringLiteral("ClassName"));
        for (const auto& sub : subs.rows)
            ui::addNode(TreeView1, node, QStringLiteral("kctree_treepid_K_") + sub.at(sid).toString(), sub.at(sname).toString());
    }
    root->setExpanded(true);
}

// The refresh raises MoveComplete before it returns, so by the end of this call the detail area
// and the variant list already belong to the new list's current row.
void CatalogueWindow::setProductQuery(const ado::Bound& sql) {
    Adodc1->RecordSource = sql;
    Adodc1->Refresh();
}

// Sets the query and leaves the refresh to the caller, which lets Adodc1_MoveComplete clear the
// stock box in between. Own stock, tejia '1', lists the rows whose pid_key is the product.
// Anything else lists the product's own row, so a drop-shipped product still has one row in Adodc2
// and its stock can be shown.
void CatalogueWindow::setVariantQuery(const QString& key, const QString& tejia) {
    if (tejia == QStringLiteral("1"))
        Adodc2->RecordSource = QStringLiteral("select ") + kVariantColumns + QStringLiteral(" from bproduc where delf=0 and tejia='1' and pid_key=")
                             + sql::value(key) + QStringLiteral(" and rk2=1");
    else
        Adodc2->RecordSource = QStringLiteral("select ") + kVariantColumns + QStringLiteral(" from bproduc where delf=0 and id_key=") + sql::value(key);
}

void CatalogueWindow::TreeView1_NodeClick() {
    // The root's key "kcboot" matches neither test, so clicking it leaves the list as it is. The
    // same holds for a key whose rest is not a number.
    const QString key = ui::nodeKey(TreeView1->currentItem());
    if (key.contains(QStringLiteral("kcK_"))) {
        bool ok = false;
        // The prefix is four characters long: "kcK_12" leaves "12".
        const int id = key.mid(4).toInt(&ok);
        if (!ok) return;
        setProductQuery(QStringLiteral("select ") + kCategoryColumns + QStringLiteral(" from bproduc where LarCode=") + QString::number(id)
                        + QStringLiteral(" and online=1 and delf=0 and propid=0 and pid_key='0' order by Quantity desc"));
    } else if (key.contains(QStringLiteral("treepid_K_"))) {
        bool ok = false;
        const int id = QString(key).remove(QStringLiteral("kctree_treepid_K_")).toInt(&ok);
        if (!ok) return;
        // Unlike the category list above, this one leaves out products without stock.
        setProductQuery(QStringLiteral("select ") + kSubCategoryColumns + QStringLiteral(" from bproduc where haoping=") + QString::number(id)
                        + QStringLiteral(" and online=1 and delf=0 and propid=0 and pid_key='0' and Quantity>0 order by Quantity desc"));
    }
}

// An empty search box does nothing. Otherwise the field named in cp2 picks the condition, a
// partial match for the name and an exact match for the two numbers. cp2 can be typed in, so its
// text may match no field; the current list is then just reloaded.
void CatalogueWindow::Command4_Click() {
    if (cp1->text().trimmed().isEmpty()) return;
    // Line breaks, as pasted text may bring them, are removed before the text is read for the
    // query, so the box shows what is searched.
    cp1->setText(core::StripLineBreaks(cp1->text()));
    const QString text = cp1->text().trimmed();
    const QString field = cp2->currentText();
    ado::Bound cond;
    // the name search keeps the typed wildcards working, as it always has
    if (field == QStringLiteral("名称")) cond = QStringLiteral("ProdName like ") + sql::value(QString(QLatin1Char('%') + text + QLatin1Char('%')));
    else if (field == QStringLiteral("货号")) cond = QStringLiteral("ProdId=") + sql::value(text);
    else if (field == QStringLiteral("厂家货号")) cond = QStringLiteral("prod2=") + sql::value(text);
    if (cond.isEmpty()) {
        Adodc1->Refresh();
        return;
    }
    setProductQuery(QStringLiteral("select ") + kSearchColumns + QStringLiteral(" from bproduc where delf=0 and ") + cond
                    + QStringLiteral(" and online=1 and pid_key='0' order by Quantity desc"));
}

// The totals line: the stock of the listed own-stock parents, apart from the
// packaging (447) and "other" (449) categories, then each of those two. One
// statement reads the three sums (ix_bproduc_stock holds what it reads); a sum
// over no row is empty, as three sums of their own would give.
QString CatalogueWindow::stockTotals() {
    // The order of the sums must match text(0) to text(2) below. A row with a null LarCode counts
    // in none of them, because SQL comparisons with null are never true.
    const ado::Rows r = core::session().ServerConn.Select(QStringLiteral(
        "select sum(case when LarCode<>447 and LarCode<>449 then Quantity end), sum(case when LarCode=447 then Quantity end), "
        "sum(case when LarCode=449 then Quantity end) from bproduc where delf=0 and tejia='1' and online=1 and pid_key='0'"));
    // A sum of zero or more gets a leading space and a negative one does not, so 12 appears as "
    // 12"; a null sum gives no text at all.
    auto text = [&](int i) -> QString {
        const QVariant v = r.rows.empty() ? QVariant() : r.rows.front().value(i);
        if (v.isNull() || !v.isValid()) return QString();
        const core::Amount a = core::amountOrZero(v);
        return (a >= core::Amount() ? QStringLiteral(" ") : QString()) + core::basicNumberText(a);
    };
    return QStringLiteral("产品库存总数为：") + text(0) + QStringLiteral("  包装库存总数为：") + text(1) + QStringLiteral("  其他库存总数为：") + text(2);
}

// Shows the parent that has just become current. The lists carry different columns, so the row is
// read again by its key instead of being taken from the grid. It then queries the variants, and
// their handler puts the variant's values over the ones set here.
void CatalogueWindow::Adodc1_MoveComplete() {
    if (Adodc1->eof()) {
        setVariantQuery(kNoProductKey, QString());
        Adodc2->Refresh();
        msg::info(QStringLiteral("没有信息！！！"));
        return;
    }
    Frame3->setTitle(stockTotals());
    const QString key = Adodc1->currentText(QStringLiteral("id_key"));
    const Row row = readRow(kProductRead, key);
    // The product may have been deleted since the list was read; the detail area then keeps what
    // it showed.
    if (!row.found()) {
        msg::info(QStringLiteral("无数据"));
        return;
    }
    Text1->setText(row.text(QStringLiteral("ProdName")));
    Label3->setText(row.text(QStringLiteral("ProdId")));
    Adodc1Caption->setText(row.text(QStringLiteral("ProdId")));
    Text6->setText(numberText(row.value(QStringLiteral("PriceOrigin"))));
    Text2->setText(row.text(QStringLiteral("prod2")));
    Label12->setText(row.text(QStringLiteral("gjsh")));
    Text5->setText(row.text(QStringLiteral("downloadurl")));
    showPickers(row.value(QStringLiteral("LarCode")), row.value(QStringLiteral("haoping")));
    Text3->setText(row.text(QStringLiteral("ys")));
    Text4->setText(row.text(QStringLiteral("cm")));
    // tejia '1' is own stock and any other value reads as drop-shipping. The save works from this
    // text, not from the stored flag.
    Combo3->setEditText(row.text(QStringLiteral("tejia")) == QStringLiteral("1") ? QStringLiteral("自己现货") : QStringLiteral("厂家代发"));
    showPicture(row.text(QStringLiteral("ImgPrev")));
    setVariantQuery(key, row.text(QStringLiteral("tejia")));
    // the stock box is the variant's: a product without a variant row shows none,
    // not the stock of the product shown before it
    cpkc->clear();
    // Runs Adodc2_MoveComplete before it returns. resetDetail has to follow, so that moving to
    // another product ends an edit that was open.
    Adodc2->Refresh();
    resetDetail();
}

// Lays the current variant over the parent's details. With no variant row it returns early and the
// parent's values stay, with the stock box left empty by Adodc1_MoveComplete.
void CatalogueWindow::Adodc2_MoveComplete() {
    if (Adodc1->eof() || Adodc2->eof()) return;
    // Own stock reads the variant's row, anything else the parent's own row, which is also the one
    // setVariantQuery lists in that case.
    const QString key = Adodc1->currentText(QStringLiteral("tejia")) == QStringLiteral("1") ? Adodc2->currentText(QStringLiteral("id_key"))
                                                                                           : Adodc1->currentText(QStringLiteral("id_key"));
    const Row row = readRow(kVariantRead, key);
    if (!row.found()) return;
    Text1->setText(row.text(QStringLiteral("ProdName")));
    // The number shown stays the parent's, although the other fields come from the variant. Price
    // and approval text are not touched here, as the variant read does not fetch them.
    Label3->setText(Adodc1->currentText(QStringLiteral("ProdId")));
    Text2->setText(row.text(QStringLiteral("prod2")));
    cpkc->setText(numberText(row.value(QStringLiteral("Quantity"))));
    Text5->setText(row.text(QStringLiteral("downloadurl")));
    showPickers(row.value(QStringLiteral("LarCode")), row.value(QStringLiteral("haoping")));
    Text3->setText(row.text(QStringLiteral("ys")));
    Text4->setText(row.text(QStringLiteral("cm")));
    Combo3->setEditText(row.text(QStringLiteral("tejia")) == QStringLiteral("1") ? QStringLiteral("自己现货") : QStringLiteral("厂家代发"));
    showPicture(row.text(QStringLiteral("ImgPrev")));
}

// A stored product's pickers: "name(SC12)" and "name(15)" when its category
// exists; otherwise both keep their texts. Setting them is no pick of the user,
// so the sub-category's lists do not replace the product's own.
void CatalogueWindow::showPickers(const QVariant& larCode, const QVariant& haoping) {
    ado::Connection& c = core::session().ServerConn;
    bool ok = false;
    // A null or non-numeric category fails the conversion and leaves both pickers as they are, and
    // so does a number that Class does not hold.
    const qint64 cat = larCode.toString().trimmed().toLongLong(&ok);
    if (!ok) return;
    if (c.Scalar(QStringLiteral("select count(classid) from Class where classid=?"), {cat}).toInt() < 1) return;
    const QString catName = c.Scalar(QStringLiteral("select classname from Class where classid=?"), {cat}).toString();
    // The sub-category is kept as text and passed on even when it is no number or has no class
    // row; just its name is then empty.
    const QString sub = haoping.toString().trimmed();
    QString subName;
    bool subOk = false;
    const qint64 subId = sub.toLongLong(&subOk);
    if (subOk) subName = c.Scalar(QStringLiteral("select classname from Class where classid=?"), {subId}).toString();
    // Setting midclass raises midclass_Change, which would replace the product's colours and sizes
    // with the sub-category's. The flag must be cleared again before returning, or later picks by
    // the user would be ignored.
    quietPickers_ = true;
    Combo1->setEditText(categoryEntry(catName, QString::number(cat), false));
    midclass->setEditText(subCategoryEntry(subName, sub, false));
    quietPickers_ = false;
}

// Shows the stored picture when NetLoggedIn is not 0, and the site's "no picture" image otherwise.
// It changes the display alone; pic keeps its path.
void CatalogueWindow::showPicture(const QString& imgPrev) {
    const core::Session& s = core::session();
    const QString address = s.NetLoggedIn != 0 ? QString(s.SiteRemai + QStringLiteral("/") + imgPrev) : QString(s.SiteRemai + QStringLiteral("/images/no.jpg"));
    // A failed load gives a null image, and the label is then cleared so that the last product's
    // picture does not stay. A loaded one is fitted into the 150 by 150 label with its proportions
    // kept: 600 by 300 becomes 150 by 75.
    const QImage img = core::LoadPictureFromUrl(address, 5000);
    if (img.isNull()) Image2->clear();
    else Image2->setPixmap(QPixmap::fromImage(img).scaled(Image2->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// Refills the sub-category picker from the number inside the category text. Without such a number
// the picker stays empty. asChange also takes over the first sub-category's colours and sizes, as
// if the user had picked it.
void CatalogueWindow::fillSubCategories(bool asChange) {
    midclass->clear();
    const auto id = pickNumber(Combo1->currentText(), true);
    if (!id) return;
    const ado::Rows subs = core::session().ServerConn.Select(QStringLiteral("select * from Class where delf=0 and ParentID=?"), {*id});
    const int idCol = subs.column(QStringLiteral("Classid")), nameCol = subs.column(QStringLiteral("ClassName"));
    // Adding the first item and setting the text can both raise editTextChanged. The flag holds
    // those back, so that the class is looked up once, by the explicit call at the end.
    quietPickers_ = true;
    for (const auto& sub : subs.rows) midclass->addItem(subCategoryEntry(sub.at(nameCol).toString(), sub.at(idCol).toString()));
    midclass->setEditText(subs.rows.empty() ? QString() : midclass->itemText(0));
    quietPickers_ = false;
    if (asChange && !subs.rows.empty()) midclass_Change();
}

void CatalogueWindow::Combo1_Click() { fillSubCategories(true); }

// Replaces the colour and size boxes with the lists stored for the sub-category. It runs on every
// change of the text, typed or picked. A number without a class row clears both boxes, since an
// empty Row reads as empty texts.
void CatalogueWindow::midclass_Change() {
    if (quietPickers_) return;
    const auto id = pickNumber(midclass->currentText(), false);
    if (!id) return;   // typing goes on: nothing to look up yet
    const Row row{core::session().ServerConn.Select(QStringLiteral("select ys,cm from Class where classid=?"), {*id})};
    Text3->setText(row.text(QStringLiteral("ys")));
    Text4->setText(row.text(QStringLiteral("cm")));
}

// Takes up the picture uploaded for the current edit: with the key "k1" in myproid the path is
// "/pic/digi/k1_sml2.jpg". The path goes into pic without the site's address, and from there into
// the saved product.
void CatalogueWindow::Command1_Click() {
    const QString path = QStringLiteral("/pic/digi/") + myproid->text() + QStringLiteral("_sml2.jpg");
    const QImage img = core::LoadPictureFromUrl(core::session().SiteRemai + path, 5000);
    if (img.isNull()) Image2->clear();
    else Image2->setPixmap(QPixmap::fromImage(img).scaled(Image2->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    pic->setText(path);
}

// Hides or shows the category tree. The arrow points left while the tree is visible and right
// while it is hidden.
void CatalogueWindow::Image3_Click() {
    const bool show = treeFlag_ == 1;
    Frame4->setVisible(show);
    ui::setPaneToggle(Image3, show ? Qt::LeftArrow : Qt::RightArrow);
    treeFlag_ = show ? 0 : 1;
}

void CatalogueWindow::Label10_Click() {
    // only web addresses leave for the desktop's browser: another is told which
    // and why; the window's own box tells a desktop that opened nothing
    const QString address = Text5->text().trimmed();
    if (!browser::checkExternal(address)) return;
    if (!browser::openExternalOwnWords(address)) msg::error(QStringLiteral("调用浏览器错误！"), QStringLiteral("错误："));
}

void CatalogueWindow::Command9_Click() {
    if (Adodc1->eof()) return;
    browser::openExternal(productPageUrl(Adodc1->currentText(QStringLiteral("id_key"))), core::settingSite(u"products/product_site"));
}

// The picture acts as a second link button, but just in the window that also has Command9.
void CatalogueWindow::Image2_Click() {
    if (cfg_.productLink) Command9_Click();
}

// Gives the parent's key, also while a variant is being edited, so the content page opened by
// Command7_Click is the parent's. An empty list gives an empty key.
QString CatalogueWindow::currentProductKey() { return Adodc1->eof() ? QString() : Adodc1->currentText(QStringLiteral("id_key")); }

void CatalogueWindow::Command7_Click() {
    proie::open(currentProductKey());
}

// Opens the window behind a toolbar button. Windows are looked up by their registered name; when
// the lookup gives no opener, the click does nothing.
void CatalogueWindow::Toolbar1_ButtonClick(int index) {
    core::Session& s = core::session();
    switch (index) {
    case 4:
        if (auto open = ui::windowOpener(QStringLiteral("prcpcj"))) open();
        break;
    case 6:
        if (const auto page = toolbarPageUrl()) {
            // Set before the window is opened, so the address is already in the session when that
            // window loads.
            s.BrowserUrl = *page;
            if (auto open = ui::windowOpener(QStringLiteral("noie"))) open();
        }
        break;
    case 8:
        // The button count is tested as well, so a window with the shorter toolbar ignores this
        // number even if it is called with it.
        if (cfg_.toolbarButtons < 8) break;
        // Needs the exact role and NetLoggedIn equal to 1, which is stricter than showPicture,
        // where any value but 0 will do.
        if (s.UserRole == QStringLiteral("BOSS") && s.NetLoggedIn == 1) {
            if (auto open = ui::windowOpener(QStringLiteral("prodownload"))) open();
        } else {
            msg::info(QStringLiteral("没有联网不能数据管理!!! 或者您不是系统管理员"));
        }
        break;
    case 10:
        if (cfg_.toolbarButtons < 10) break;
        if (auto open = ui::windowOpener(QStringLiteral("proadd"))) open();
        break;
    default: break;
    }
}

// ---------------------------------------------------------------- modes

bool CatalogueWindow::rightToEdit() {
    const QString role = core::session().UserRole;
    if (role.contains(QStringLiteral("发货")) || role == QStringLiteral("BOSS")) return true;
    msg::info(QStringLiteral("您没有操作权限！！！"));
    return false;
}

// Locks the detail area but leaves the mode text in myadd. It is the disabled frame, not an empty
// mode, that stops a later save.
void CatalogueWindow::resetDetail() {
    Frame1->setTitle(QStringLiteral("操作区"));
    Frame1->setEnabled(false);
    Command7->hide();
}

// The mode must be one of the three texts Command2_Click compares, "增加", "修改产品" or "修改库存"; with
// any other text a save just closes the detail area.
void CatalogueWindow::startMode(const QString& mode, const QString& frameCaption) {
    myadd->setText(mode);
    Frame1->setEnabled(true);
    Frame1->setTitle(frameCaption);
}

// Starts a new product. Name, number, colours, sizes, source and picture get fresh values, while
// price, stock and the category pickers keep what was shown before.
void CatalogueWindow::Command3_Click() {
    if (!rightToEdit()) return;
    const core::Session& s = core::session();
    startMode(QStringLiteral("增加"), QStringLiteral("增加状态"));
    const QImage img = core::LoadPictureFromUrl(s.SiteRemai + QStringLiteral("/images/no.jpg"), 5000);
    if (img.isNull()) Image2->clear();
    else Image2->setPixmap(QPixmap::fromImage(img).scaled(Image2->size(), Qt::KeepAspectRatio));
    // Built with the same SiteKeywords that Command2_Click hands to complete() for its picture
    // test.
    pic->setText(s.SiteKeywords + QStringLiteral("/images/no.jpg"));
    // The key has to exist before the upload page is opened at the end, because its address is
    // built from it.
    myproid->setText(core::NewRecordKey());
    // This number is provisional; the save reports the one it really stored.
    Label3->setText(QString::number(nextProductNumber(core::session().ServerConn)));
    Text1->setText(QStringLiteral("[待定]"));
    Text2->setText(QStringLiteral("[待定]"));
    Text3->clear();
    Text4->clear();
    Text5->setText(QStringLiteral("http://"));
    Command7->hide();
    Combo3->setEditText(QStringLiteral("货品来源"));
    WebBrowser1->Navigate(uploadPageUrl(myproid->text()));
}

// Common start of both edits: unlocks the detail area, draws a new upload key and reads the
// current row of the given control. The mode is already on when the list turns out to be empty and
// empty rows come back, which is why Command2_Click tests for eof again before saving.
ado::Rows CatalogueWindow::beginEdit(const QString& mode, ado::DataControl* dc, const QString& readSql) {
    Command7->show();
    startMode(mode, QStringLiteral("修改状态"));
    myproid->setText(core::NewRecordKey());
    WebBrowser1->Navigate(uploadPageUrl(myproid->text()));
    if (dc->eof()) return {};
    return readRow(readSql, dc->currentText(QStringLiteral("id_key"))).rows;
}

// Fills the boxes from a row read by beginEdit. The supplier's number comes as an argument because
// callers take it from different places. The price box is left alone, as the reads used for
// editing do not fetch the price.
void CatalogueWindow::showEditFields(const ado::Rows& read, const QString& text2) {
    const Row row{read};
    Text1->setText(row.text(QStringLiteral("ProdName")));
    Label3->setText(row.text(QStringLiteral("ProdId")));
    Text2->setText(text2);
    Text3->setText(row.text(QStringLiteral("ys")));
    Text4->setText(row.text(QStringLiteral("cm")));
    Text5->setText(row.text(QStringLiteral("downloadurl")));
    showPickers(row.value(QStringLiteral("LarCode")), row.value(QStringLiteral("haoping")));
    // Keeps the stored path, so saving without reading a new picture passes the old one on.
    pic->setText(row.text(QStringLiteral("ImgPrev")));
    Combo3->setEditText(row.text(QStringLiteral("tejia")) == QStringLiteral("1") ? QStringLiteral("自己现货") : QStringLiteral("厂家代发"));
    showPicture(row.text(QStringLiteral("ImgPrev")));
}

// Puts the current parent into edit mode. Command2_Click also calls it after saving an own-stock
// product, to show the values as stored.
void CatalogueWindow::Command6_Click() {
    if (!rightToEdit()) return;
    const Row row{beginEdit(QStringLiteral("修改产品"), Adodc1, kModifyRead)};
    if (!row.found()) return;
    Adodc1Caption->setText(row.text(QStringLiteral("ProdId")));
    // The window's configuration decides whether prod2 comes from the row just read or from the
    // list, which holds the value of its last refresh.
    showEditFields(row.rows, cfg_.text2FromRow ? row.text(QStringLiteral("prod2")) : Adodc1->currentText(QStringLiteral("prod2")));
}

// Works on Adodc2's current row, so the boxes show the variant's own values; the stock is set here
// because showEditFields does not touch it.
void CatalogueWindow::Command8_Click() {
    if (!rightToEdit()) return;
    const Row row{beginEdit(QStringLiteral("修改库存"), Adodc2, kVariantRead)};
    if (!row.found()) return;
    cpkc->setText(numberText(row.value(QStringLiteral("Quantity"))));
    showEditFields(row.rows, row.text(QStringLiteral("prod2")));
}

// Approval is an edit right of its own: it is tested here, not left to the
// frame's state.
void CatalogueWindow::Command5_Click() {
    if (!rightToEdit()) return;
    if (Adodc1->eof()) return;
    const QString key = Adodc1->currentText(QStringLiteral("id_key"));
    ado::Connection& c = core::session().ServerConn;
    // Fewer than one changed row means that the product is gone. The label below is then filled
    // from the database rather than from the literal, so it shows what was stored.
    if (c.Execute(QStringLiteral("update bproduc set gjsh='已审核' where id_key=?"), {key}) < 1) {
        msg::info(QStringLiteral("审核失败：产品已不存在。"));
        return;
    }
    Label12->setText(c.Scalar(QStringLiteral("select gjsh from bproduc where id_key=?"), {key}).toString());
    msg::info(QStringLiteral("审核成功!!!"));
}

// ---------------------------------------------------------------- save

void CatalogueWindow::refreshKeeping(ado::DataControl* dc, QLabel* keeper) {
    keeper->setText(QString::number(dc->AbsolutePosition()));
    dc->Refresh();
    if (!dc->eof()) dc->setAbsolutePosition(keeper->text().toInt());
}

// Saves according to the mode in myadd. A failed check or save returns at once and leaves the
// detail area open with the typed values, so the user can correct them and save again.
void CatalogueWindow::Command2_Click() {
    if (!rightToEdit()) return;
    if (!Frame1->isEnabled()) {
        msg::info(QStringLiteral("当前状态为不可修改状态"));
        return;
    }
    const QString mode = myadd->text();
    core::Session& s = core::session();
    // The boxes are copied before anything is stored, because the refreshes after a save raise
    // MoveComplete and refill these same boxes.
    ProductForm f;
    f.name = Text1->text();
    f.maker = Text2->text();
    f.colours = Text3->text();
    f.sizes = Text4->text();
    f.source = Text5->text();
    f.price = Text6->text();
    f.stock = cpkc->text();
    f.category = Combo1->currentText();
    f.subCategory = midclass->currentText();
    f.goodsSource = Combo3->currentText();
    f.picture = pic->text();
    f.number = Label3->text();

    if (mode == QStringLiteral("增加")) {
        if (!f.complete(true, s.SiteKeywords)) return;
        const auto saved = saveNewProduct(s.ServerConn, f);
        if (!saved) return;
        Label3->setText(QString::number(saved->number));
        Adodc1->Refresh();
        if (saved->ownStock) {
            // Adodc1's refresh lists the variants of its own current row, which need not be the
            // new product. This points the variant grid at the rows just made, so that their
            // pictures can be added.
            Adodc2->RecordSource = QStringLiteral("select id_key,Quantity,ProdId,ProdName,tejia from bproduc where  delf=0 and   tejia='1'  and  pid_key=")
                                 + sql::value(saved->key) + QStringLiteral(" and rk2=1 and delf=0");
            Adodc2->Refresh();
            msg::info(QStringLiteral("产品修改成功,请补充库存图片"));
        } else {
            msg::info(QStringLiteral("产品增加成功"));
        }
        resetDetail();
    } else if (mode == QStringLiteral("修改产品")) {
        if (!f.complete(false, s.SiteKeywords)) return;
        // The product to change is the list's current row, so without one there is no key to save
        // under.
        if (Adodc1->eof()) {
            msg::info(QStringLiteral("没有信息！！！"));
            return;
        }
        const auto saved = saveProductChange(s.ServerConn, Adodc1->currentText(QStringLiteral("id_key")), f);
        if (!saved) return;
        // A drop-shipped product has no variants to show again. With the full refresh
        // Adodc1_MoveComplete closes the detail area; without it the area stays open for further
        // changes.
        if (!saved->ownStock) {
            if (cfg_.fullRefreshAfterChange) {
                refreshKeeping(Adodc1, zc1);
                // Tested again because the saved product may have dropped out of the list and left
                // it empty.
                if (!Adodc1->eof()) refreshKeeping(Adodc2, zc1);
            }
            msg::info(QStringLiteral("产品修改成功"));
            return;
        }
        // Refreshing closes the edit through Adodc1_MoveComplete, and Command6_Click opens it
        // again with the stored values. Adodc2 must then be reloaded, since the save has made the
        // variants anew and the old rows' keys are no longer current. resetDetail at the end locks
        // the area.
        refreshKeeping(Adodc1, zc1);
        Command6_Click();
        Adodc2->Refresh();
        if (cfg_.fullRefreshAfterChange) {
            refreshKeeping(Adodc1, zc1);
            refreshKeeping(Adodc2, zc1);
        }
        msg::info(QStringLiteral("产品修改成功,请修改库存图片"));
        resetDetail();
    } else if (mode == QStringLiteral("修改库存")) {
        // Compares with the exact text for own stock, so the untouched caption "货品来源" is refused
        // here too, although ProductForm::ownStock would accept it.
        if (Combo3->currentText() != QStringLiteral("自己现货")) {
            msg::info(QStringLiteral("代发货不能修改库存功能！"));
            return;
        }
        if (!f.complete(false, s.SiteKeywords)) return;
        // Both rows are needed: the variant's key for the stock and the parent's key for the total
        // that is set with it.
        if (Adodc1->eof() || Adodc2->eof()) {
            msg::info(QStringLiteral("没有信息！！！"));
            return;
        }
        if (!saveStockChange(s.ServerConn, Adodc1->currentText(QStringLiteral("id_key")), Adodc2->currentText(QStringLiteral("id_key")), f))
            return;
        // The variant list is reloaded at its old row first, so that Command8_Click reads the
        // variant just saved and shows its stored stock before the area is locked.
        refreshKeeping(Adodc2, zc2);
        Command8_Click();
        msg::info(QStringLiteral("修改库存成功！！！"));
        resetDetail();
    } else {
        resetDetail();
    }
}


} // namespace products

using products::progl;
using products::progl2;
UI_REGISTER_FORM(progl);
UI_REGISTER_FORM(progl2);

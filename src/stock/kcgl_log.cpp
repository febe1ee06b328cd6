/*
 * Shows one variant's stock log in a read-only grid and offers three pickers that narrow from
 * warehouse to shelf to position. The constructor builds the widgets and connects the signals;
 * Form_Load then reads the variant and the shop connection from the session and fills the grid and
 * the warehouse list. Picking a warehouse refills the shelves, and a change of shelf refills the
 * positions, the key being read back from the picker's text each time. The form only reads from
 * the database.
 */
#include "stock/kcgl_log.h"
#include "core/session.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "core/ui/msgbox.h"
#include "core/ui/picklist.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

namespace stock {

namespace {
const QString kBar = QStringLiteral("|");
const QString kChoose = QStringLiteral("请选择");

// The key after the first bar, when it is a whole number.
std::optional<qint64> barKey(const QString& entry) {
    const ui::PickParts p = ui::splitPick(entry, kBar);
    if (!p.separated) return std::nullopt;
    bool ok = false;
    // An empty, non-numeric or overflowing key leaves ok false and ends as nullopt, so "A|12"
    // gives 12 while "A|x" gives no key instead of 0.
    const qint64 v = p.id.trimmed().toLongLong(&ok);
    if (!ok) return std::nullopt;
    return v;
}

// Fills a picker with name|key items; the first item becomes its text.
void fill(QComboBox* box, const ado::Rows& rows) {
    QStringList items;
    // Column 0 is the name and column 1 the key, so each query passed in must select them in that
    // order.
    for (const QVariantList& r : rows.rows) items << ui::joinPick(r.value(0).toString(), r.value(1).toString(), kBar);
    box->addItems(items);
    if (!items.isEmpty()) box->setEditText(items.front());
}
} // namespace

kcgl_log::kcgl_log() {
    setWindowTitle(QStringLiteral("库存操作记录"));
    Adodc1 = ui::make<ado::DataControl>(this, "Adodc1");
    DataGrid1 = ui::make<ado::DataGrid>(this, "DataGrid1");
    DataGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Combo1 = ui::editableCombo(this, "Combo1");
    Combo2 = ui::editableCombo(this, "Combo2");
    Combo3 = ui::editableCombo(this, "Combo3");
    for (QComboBox* c : {Combo1, Combo2, Combo3}) c->setMinimumWidth(140);
    Label1 = ui::label(this, "Label1");
    Command1 = ui::button(this, "Command1", QStringLiteral("设定库位"));

    auto* pickers = new QHBoxLayout;
    // Label1 is taken by the status line, so the pre-increment names the picker captions Label2 to
    // Label4.
    int n = 1;
    for (auto [box, text] : {std::pair{Combo1, "仓库选择："}, std::pair{Combo2, "货架选择："}, std::pair{Combo3, "库位选择："}}) {
        pickers->addWidget(ui::label(this, QStringLiteral("Label%1").arg(++n), QString::fromUtf8(text)));
        pickers->addWidget(box, 1);
    }
    pickers->addWidget(Command1);
    auto* v = new QVBoxLayout(this);
    v->addWidget(DataGrid1, 1);
    v->addWidget(Label1);
    v->addLayout(pickers);
    resize(860, 480);

    ui::on(Combo1, &QComboBox::activated, this, &kcgl_log::Combo1_Click);
    ui::on(Combo2, &QComboBox::activated, this, &kcgl_log::Combo2_Change);
    // This signal also fires when code changes the text, which is why Combo1_Click blocks Combo2
    // while refilling it.
    ui::on(Combo2, &QComboBox::editTextChanged, this, &kcgl_log::Combo2_Change);
    ui::on(Command1, &QPushButton::clicked, this, &kcgl_log::Command1_Click);
}

void kcgl_log::Form_Load() {
    const core::Session& s = core::session();
    Adodc1->ConnectionString = s.ShopConnStr;
    // the variant key is an int of the session record, never typed text
    Adodc1->RecordSource = QStringLiteral("select dingdanhao, huohao, huohaocm, fhsum, fhtime, fhren, shopname from kcfh_log where SpecID=") +
                           QString::number(s.SelectedSpecId) + QStringLiteral(" order by id desc");
    // The headings are matched to columns by position and must keep the order of the select list.
    const QStringList headings{QStringLiteral("订单号"), QStringLiteral("货号"), QStringLiteral("尺码"), QStringLiteral("数量"),
                               QStringLiteral("操作时间"), QStringLiteral("操作人"), QStringLiteral("店名")};
    for (int i = 0; i < headings.size(); ++i) Adodc1->setHeading(i, headings[i]);
    DataGrid1->setDataSource(Adodc1);
    Adodc1->Refresh();
    DataGrid1->horizontalHeader()->setMinimumSectionSize(60);
    Label1->setText(QStringLiteral("此产品：未设定库位"));
    const QSignalBlocker block(Combo1);
    Combo1->clear();
    fill(Combo1, core::session().ShopConn.Select(QStringLiteral("select WarehouseName, WarehouseID from G_Cfg_WareHouseList")));
    // Replaces the first warehouse that fill put in the text; the prompt has no bar, so it yields
    // no key.
    Combo1->setEditText(kChoose);
    Combo2->setEditText(kChoose);
    // Must come after Combo2's prompt, whose change signal runs Combo2_Change and clears this box.
    Combo3->setEditText(kChoose);
}

void kcgl_log::Combo1_Click() {
    {
        const QSignalBlocker block(Combo2);
        Combo2->clear();
    }
    const QSignalBlocker block(Combo3);
    Combo3->clear();
    // Read after both lower lists are emptied, so a text without a key leaves no shelves or
    // positions of an earlier warehouse.
    const auto key = barKey(Combo1->currentText());
    if (!key) return;
    {
        const QSignalBlocker b2(Combo2);
        fill(Combo2, core::session().ShopConn.Select(QStringLiteral("select ShelfName, ShelfID from G_Cfg_ShelfList where WarehouseID=?"), {*key}));
    }
    // Runs once for the first shelf, whose signal was blocked; with no shelves the text is empty
    // and the positions stay empty.
    Combo2_Change();
}

// Runs on each edit of the text: typing "A|12" loads shelf 1 at "A|1", then replaces it with shelf
// 12.
void kcgl_log::Combo2_Change() {
    const QSignalBlocker block(Combo3);
    Combo3->clear();
    // typed text without a shelf key after its bar looks nothing up
    const auto key = barKey(Combo2->currentText());
    if (!key) return;
    fill(Combo3, core::session().ShopConn.Select(QStringLiteral("select PositionsName, PositionsID from G_Cfg_PositionsList where ShelfID=?"), {*key}));
}

void kcgl_log::Command1_Click() {
    // no table keeps a variant's position: say so instead of reporting success
    msg::info(QStringLiteral("库位设定暂未开通，没有保存任何数据！"));
}

UI_REGISTER_FORM(kcgl_log);

} // namespace stock

/*
 * Searches goods by article number, lists them in a grid and shows a picture for the current row.
 * Command1_Click gives Adodc1 a new statement and refreshes it; the picture is handled apart from
 * that, whenever Adodc1 signals MoveComplete. Another window can start a search by setting
 * StartedFromList, in which case Form_Load takes the text from that window's control and then
 * clears the value so that it works once.
 */
#include "orders/records/cpcx.h"
#include "core/helpers.h"
#include "core/session.h"
#include "core/sql_bound.h"
#include "core/ui/calls.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "platform/browser/site.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPixmap>
#include <QUrl>
#include <QVBoxLayout>

namespace records {

// At most 50 rows come back, and without an order by the server decides which ones.
ado::Bound goodsStatement(const QString& text) {
    return QStringLiteral("select top 50 * from G_Goods_GoodsList where GoodsNO like ") + sql::contains(text);
}

// Accepts a bare file name only, because it is appended to the /File/ folder: "12.jpg" passes,
// while "a/12.jpg" and "../12.jpg" give nullopt. An empty name or a refused site gives nullopt as
// well.
std::optional<QString> pictureAddress(const QString& siteBaseUrl, const QString& picIndex) {
    const QString name = picIndex.trimmed();
    if (name.isEmpty() || name.contains(QLatin1Char(':')) || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
        name.contains(QStringLiteral("..")))
        return std::nullopt;
    // fetched unasked as a row shows: the gate's silent form
    const auto base = browser::siteBaseOf(siteBaseUrl);
    if (!base) return std::nullopt;
    return *base + QStringLiteral("/File/") + name;
}

} // namespace records

namespace {
const QString kFromConsole = QStringLiteral("从这里启动");
}

cpcx::cpcx() {
    setWindowTitle(QStringLiteral("产品查询:请输入货号"));
    Text1 = ui::lineEdit(this, "Text1");
    Command1 = ui::button(this, "Command1", QStringLiteral("查"));
    Adodc1 = ui::make<ado::DataControl>(this, "Adodc1");
    DataGrid1 = ui::make<ado::DataGrid>(this, "DataGrid1");
    Image1 = ui::label(this, "Image1");
    Image1->setFixedSize(240, 240);
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setFrameShape(QFrame::StyledPanel);

    auto* row = new QHBoxLayout;
    row->addWidget(ui::label(this, "Label1", QStringLiteral("货号：")));
    row->addWidget(Text1, 1);
    row->addWidget(Command1);
    auto* body = new QHBoxLayout;
    body->addWidget(DataGrid1, 1);
    body->addWidget(Image1, 0, Qt::AlignTop);
    auto* v = new QVBoxLayout(this);
    v->addLayout(row);
    v->addLayout(body, 1);
    resize(820, 480);

    ui::on(Command1, &QPushButton::clicked, this, &cpcx::Command1_Click);
    ui::on(Text1, &QLineEdit::returnPressed, this, &cpcx::Command1_Click);
    ui::on(Adodc1, &ado::DataControl::MoveComplete, this, &cpcx::Adodc1_MoveComplete);
}

void cpcx::Form_Load() {
    core::Session& s = core::session();
    Adodc1->ConnectionString = s.ShopConnStr;
    Adodc1->RecordSource = records::goodsStatement(Text1->text().trimmed());
    DataGrid1->setDataSource(Adodc1);
    // The refresh has to come before the heading is set, since the position of GoodsNO is looked
    // up in the loaded recordset.
    Adodc1->Refresh();
    // the article number stands under its own heading; the other columns keep their names
    if (const int no = Adodc1->recordset().fieldIndex(QStringLiteral("GoodsNO")); no >= 0) Adodc1->setHeading(no, QStringLiteral("货号"));
    if (s.StartedFromList == kFromConsole) {
        QWidget* box = ui::windowControl(QStringLiteral("shop_dian"), QStringLiteral("hhh"));
        // If the window or its control is not there, the text is empty, Command1_Click returns at
        // once and the first listing stays.
        Text1->setText(box ? box->property("text").toString() : QString());
        Command1_Click();
        s.StartedFromList.clear();
    }
}

void cpcx::Command1_Click() {
    const QString typed = Text1->text();
    // Blank input leaves the title, the box and the rows as they are.
    if (typed.trimmed().isEmpty()) return;
    setWindowTitle(QStringLiteral("查询货号为：") + typed);
    Adodc1->RecordSource = records::goodsStatement(typed.trimmed());
    Text1->clear();
    Adodc1->Refresh();
}

void cpcx::Adodc1_MoveComplete() {
    if (Adodc1->count() == 0 || Adodc1->eof()) return;   // the picture shown stays
    const QVariant goods = Adodc1->current(QStringLiteral("GoodsID"));
    const ado::Rows pics = core::session().ShopConn.Select(QStringLiteral("select PicIndex from G_Goods_Pic where GoodsID=?"), {goods});
    // Cleared before the checks below, so goods without a picture, a refused name or a failed
    // download show an empty panel and not the previous goods' picture.
    Image1->clear();
    if (pics.rows.empty()) return;
    const auto address = records::pictureAddress(core::session().SiteBaseUrl, pics.rows.front().value(0).toString());
    if (!address) return;
    const QImage img = core::LoadPictureFromUrl(*address, 5000);
    // Scaled to fit the 240 by 240 panel without distortion: a 480 by 240 image becomes 240 by
    // 120.
    if (!img.isNull()) Image1->setPixmap(QPixmap::fromImage(img).scaled(Image1->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

UI_REGISTER_MODAL_FORM(cpcx);

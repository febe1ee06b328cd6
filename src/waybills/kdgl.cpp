/*
 * Lists the rows of table moban and adds new ones that hold a name. The buttons share their state
 * through two controls: the text of the hidden Label2 says which mode was chosen last, and cc is
 * enabled only while a mode is open. Command1_Click and Command2_Click open a mode, cc_Click acts
 * on it, and both picking a list row and refilling the list with mlist() close it again.
 */
#include "waybills/kdgl.h"
#include "core/rows.h"
#include "core/session.h"
#include "core/sql_bound.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "core/ui/msgbox.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>

namespace {
// These words are the mode itself, not just captions: cc_Click compares Label2's text with kNew,
// so the text must be set from the constants.
const QString kNew = QStringLiteral("新建");
const QString kChange = QStringLiteral("修改");

QLineEdit* valueBox(QWidget* parent, int n, int width) {
    auto* e = ui::lineEdit(parent, QStringLiteral("Text%1").arg(n), QStringLiteral("Text%1").arg(n));
    e->setFixedWidth(width);
    return e;
}
} // namespace

kdgl::kdgl() {
    setWindowTitle(QStringLiteral("快递单管理"));
    auto* Frame1 = ui::make<QGroupBox>(this, QStringLiteral("Frame1"), QStringLiteral("快递单列表"));
    List1 = ui::make<QListWidget>(Frame1, QStringLiteral("List1"));
    (new QVBoxLayout(Frame1))->addWidget(List1);

    auto* Frame2 = ui::make<QGroupBox>(this, QStringLiteral("Frame2"), QStringLiteral("操作区"));
    auto* grid = new QGridLayout(Frame2);
    grid->setVerticalSpacing(3);
    const QStringList captions{QStringLiteral("快递单名称："), QStringLiteral("寄件人名称"), QStringLiteral("寄件人地址"), QStringLiteral("寄件人电话"),
                               QStringLiteral("寄件人单位名称"), QStringLiteral("寄件人物品名称"), QStringLiteral("数量"), QStringLiteral("品牌"),
                               QStringLiteral("省份"), QStringLiteral("市"), QStringLiteral("区"), QStringLiteral("收件人名称"),
                               QStringLiteral("收件人地址"), QStringLiteral("收件人单位名称"), QStringLiteral("收件人手机"), QStringLiteral("收件人座机"),
                               QStringLiteral("收件人城市"), QStringLiteral("省份"), QStringLiteral("市"), QStringLiteral("区")};
    Command1 = ui::button(Frame2, QStringLiteral("Command1"), QStringLiteral("新建快递单"));
    Command2 = ui::button(Frame2, QStringLiteral("Command2"), QStringLiteral("修改快递单 "));
    cc = ui::button(Frame2, QStringLiteral("cc"), QStringLiteral("保存快递单"));
    for (int r = 0; r < captions.size(); ++r) {
        // row 1 is the name row (Text1, Text21, Text22); rows 2 to 20 hold Text2..Text20
        // with their left and right boxes Text23..Text60
        QLineEdit* value = r == 0 ? (Text1 = valueBox(Frame2, 1, 130)) : valueBox(Frame2, r + 1, 130);
        // Left boxes take the odd numbers and right boxes the next even one: r = 0 gives Text21
        // and Text22, r = 1 gives Text23 and Text24, r = 19 gives Text59 and Text60.
        const int leftNo = r == 0 ? 21 : 23 + 2 * (r - 1);
        QLineEdit* left = valueBox(Frame2, leftNo, 56);
        QLineEdit* right = valueBox(Frame2, leftNo + 1, 56);
        // boxes follows the rows, not the numbers: Text21, Text22, Text2, Text23, Text24, Text3
        // and so on. Text1 stays out because it has its own member.
        if (r > 0) boxes.push_back(value);
        boxes.push_back(left);
        boxes.push_back(right);
        grid->addWidget(ui::label(Frame2, QStringLiteral("Caption%1").arg(r + 1), captions[r]), r, 0);
        grid->addWidget(value, r, 1);
        grid->addWidget(ui::label(Frame2, QStringLiteral("LeftCaption%1").arg(r + 1), QStringLiteral("左：")), r, 2);
        grid->addWidget(left, r, 3);
        grid->addWidget(ui::label(Frame2, QStringLiteral("RightCaption%1").arg(r + 1), QStringLiteral("右：")), r, 4);
        grid->addWidget(right, r, 5);
    }
    const int last = int(captions.size()) - 1;
    grid->addWidget(Command1, last - 2, 6);
    grid->addWidget(Command2, last - 1, 6);
    grid->addWidget(cc, last, 6);
    // Starts with a text that matches neither mode, and is hidden because it only carries state.
    Label2 = ui::label(this, QStringLiteral("Label2"), QStringLiteral("Label2"));
    Label2->hide();

    auto* h = new QHBoxLayout(this);
    h->addWidget(Frame1, 1);
    h->addWidget(Frame2);
    resize(980, 560);

    ui::on(List1, &QListWidget::itemClicked, this, &kdgl::List1_Click);
    ui::on(Command1, &QPushButton::clicked, this, &kdgl::Command1_Click);
    ui::on(Command2, &QPushButton::clicked, this, &kdgl::Command2_Click);
    ui::on(cc, &QPushButton::clicked, this, &kdgl::cc_Click);
}

void kdgl::Form_Load() { mlist(); }

// Refills the list as "id.name" and disables cc. List1_Click takes the id back out of that text,
// so the two must agree on the format.
void kdgl::mlist() {
    List1->clear();
    const ado::Rows r = core::session().MainConn.Select(QStringLiteral("select id, mbname from moban order by id asc"));
    for (const QVariantList& row : r.rows) List1->addItem(row.value(0).toString() + QLatin1Char('.') + row.value(1).toString());
    cc->setEnabled(false);
}

void kdgl::List1_Click() {
    // Done before the early returns, so that a click on the list closes an open mode even when no
    // name can be loaded.
    cc->setEnabled(false);
    QListWidgetItem* it = List1->currentItem();
    if (!it) return;
    // the id is the part before the first ".": a name may hold dots of its own
    bool ok = false;
    // "12.A.B" gives section "12" and id 12. The name is then read from the table, not cut from
    // the item, and Text1 keeps its old text if the row is gone.
    const int id = it->text().section(QLatin1Char('.'), 0, 0).toInt(&ok);
    if (!ok) return;
    const ado::Rows r = core::session().MainConn.Select(QStringLiteral("select mbname from moban where id=?"), {id});
    if (!r.rows.empty()) Text1->setText(r.rows.front().value(0).toString());
}

void kdgl::Command1_Click() {
    Text1->clear();
    Label2->setText(kNew);
    cc->setEnabled(true);
}

// Unlike Command1_Click this leaves the name of the picked row in Text1.
void kdgl::Command2_Click() {
    Label2->setText(kChange);
    cc->setEnabled(true);
}

void kdgl::cc_Click() {
    if (Label2->text() == kNew) {
        if (Text1->text().isEmpty()) {
            msg::info(QStringLiteral("名称不能为空"));
            // Returning here leaves cc enabled and the mode open, so the user can type a name and
            // save again.
            return;
        }
        core::InsertRow(QStringLiteral("moban"), QStringLiteral("mbname"), sql::value(Text1->text()));
        mlist();
        msg::info(QStringLiteral("增加成功"));
    }
    cc->setEnabled(false);
}

UI_REGISTER_MODAL_FORM(kdgl);

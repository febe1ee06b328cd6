/*
 * Shows one user's rows of the Performance table for a chosen plan kind and sends the same
 * selection to a shared report. The kind table ties a button's caption to a ptype and to the
 * print's headings and fields, and the caption doubles as the window title. loadList has to run
 * first, because printing reads back the title and the row count it sets. Printing queries the
 * database again instead of reading the grid, so rows changed since the last load print in their
 * present state.
 */
#include "records/plan_lists.h"

#include "core/report/report.h"
#include "core/session.h"
#include "core/sql_bound.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "core/ui/msgbox.h"
#include "core/ui/pagedlist.h"
#include "platform/ado/ado.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QColor>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace record_lists {

namespace {

// name is both the text on the button and the key kindNamed looks for; ptype is the value stored
// in the table. headings and fields pair by position, and the print loop reads indexes 0 to 6 of
// each.
struct PlanKind {
    QString name, ptype;
    QStringList headings, fields;   // the print's seven columns
};

const QList<PlanKind>& planKinds() {
    static const QStringList common{QStringLiteral("时间"), QStringLiteral("事件名称"), QStringLiteral("备注"), QStringLiteral("投入"),
                                    QStringLiteral("收益"), QStringLiteral("分类"), QStringLiteral("添加时间")};
    // The kinds differ in which money column is printed fourth. Here money comes before money1, so
    // 月计划 prints money under 还款 and money1 under 总欠款; 年计划 takes the swapped order below, with
    // money1 under 投入.
    static const QStringList moneyFirst{QStringLiteral("title5"), QStringLiteral("id_key"), QStringLiteral("pname"), QStringLiteral("money"),
                                        QStringLiteral("money1"), QStringLiteral("lj"), QStringLiteral("addtime")};
    static const QStringList money1First{QStringLiteral("title5"), QStringLiteral("id_key"), QStringLiteral("pname"), QStringLiteral("money1"),
                                         QStringLiteral("money"), QStringLiteral("lj"), QStringLiteral("addtime")};
    static const QList<PlanKind> k{
        {QStringLiteral("日计划"), QStringLiteral("work-chongwushop-meitian"), common, moneyFirst},
        {QStringLiteral("月计划"), QStringLiteral("work-chongwushop-myjh"),
         {QStringLiteral("还款时间"), QStringLiteral("事件名称"), QStringLiteral("备注"), QStringLiteral("还款"), QStringLiteral("总欠款"),
          QStringLiteral("分类"), QStringLiteral("添加时间")},
         moneyFirst},
        {QStringLiteral("年计划"), QStringLiteral("work-chongwushop-meinian"), common, money1First},
        {QStringLiteral("人生(家庭)计划"), QStringLiteral("work-chongwushop-rsjh"), common, moneyFirst},
        {QStringLiteral("收租计划"), QStringLiteral("work-chongwushop-szjh"),
         {QStringLiteral("收租时间"), QStringLiteral("收租名称"), QStringLiteral("备注"), QStringLiteral("收租"), QStringLiteral("总收租"),
          QStringLiteral("分类"), QStringLiteral("添加时间")},
         moneyFirst},
    };
    return k;
}

// Matches the full name exactly and returns null for an unknown one, which both callers answer by
// doing nothing.
const PlanKind* kindNamed(const QString& name) {
    for (const PlanKind& k : planKinds())
        if (k.name == name) return &k;
    return nullptr;
}

// Hands out a reference to the replacement date source, so setPlanClock can assign to it. While it
// is empty, printing takes the system date.
std::function<QDate()>& clock() {
    static std::function<QDate()> c;
    return c;
}

// Selects every column because the report picks its fields by name through DataField. The order is
// the one loadList uses, with id settling equal orders values, so paper and screen list rows
// alike.
ado::Bound printQuery(const QString& ptype, const QString& user) {
    return ado::Bound(QStringLiteral("select * from Performance where ptype=? and userid=? order by orders, id"), {ptype, user});
}

} // namespace

void setPlanClock(std::function<QDate()> today) { clock() = std::move(today); }

// Month and day go in without leading zeros or a year. A missing sum leaves nothing before 元,
// which keeps "no rows" apart from a total of zero.
QString planPrintTitle(const QString& listName, int count, std::optional<core::Amount> sum, const QDate& day) {
    const QString money = listName == QStringLiteral("收租计划") ? QStringLiteral(" 收租：") : QStringLiteral(" 经费：");
    return listName + QStringLiteral(" 事项：") + QString::number(count) + QStringLiteral("件  ") + money + (sum ? sum->toPlain() : QString()) +
           QStringLiteral("元  打印时间：") + QString::number(day.month()) + QStringLiteral("月") + QString::number(day.day()) + QStringLiteral("日");
}

QString planCountText(int count) {
    return count == 0 ? QStringLiteral("共0 条记录") : QStringLiteral("共 ") + QString::number(count) + QStringLiteral(" 条记录");
}

nyrgl::nyrgl() {
    setWindowTitle(QStringLiteral("月计划"));
    setMdiChild(true);
    Command1 = ui::button(this, QStringLiteral("Command1"), QStringLiteral("日计划"));
    Command2 = ui::button(this, QStringLiteral("Command2"), QStringLiteral("月计划"));
    Command3 = ui::button(this, QStringLiteral("Command3"), QStringLiteral("年计划"));
    Command6 = ui::button(this, QStringLiteral("Command6"), QStringLiteral("人生(家庭)计划"));
    Command5 = ui::button(this, QStringLiteral("Command5"), QStringLiteral("收租计划"));
    Command4 = ui::button(this, QStringLiteral("Command4"), QStringLiteral("打印"));
    Label1 = ui::label(this, QStringLiteral("Label1"), QString());
    // A label paints no background of its own, so without this the palette colour below would not
    // show.
    Label1->setAutoFillBackground(true);
    QPalette p = Label1->palette();
    p.setColor(QPalette::Window, QColor(255, 128, 128));
    Label1->setPalette(p);
    Adodc1 = ui::label(this, QStringLiteral("Adodc1"), QString());
    DataGrid1 = ui::reportList(this, QStringLiteral("DataGrid1"));
    ui::setupReportList(DataGrid1, {{QStringLiteral("时间"), 1515},
                                    {QStringLiteral("事件名称"), 2205},
                                    {QStringLiteral("备注"), 2745},
                                    {QStringLiteral("投入"), 1515},
                                    {QStringLiteral("收益"), 1515}});
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {Command1, Command2, Command3, Command6, Command5}) buttons->addWidget(b);
    buttons->addStretch(1);
    auto* info = new QHBoxLayout;
    info->addWidget(Label1, 1);
    info->addWidget(Adodc1, 1);
    auto* foot = new QHBoxLayout;
    foot->addStretch(1);
    foot->addWidget(Command4);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(buttons);
    lay->addLayout(info);
    lay->addWidget(DataGrid1, 1);
    lay->addLayout(foot);
    resize(900, 560);
    // Each literal must equal a name in planKinds, or the click does nothing.
    ui::on(Command1, &QPushButton::clicked, this, [this] { loadList(QStringLiteral("日计划")); });
    ui::on(Command2, &QPushButton::clicked, this, [this] { loadList(QStringLiteral("月计划")); });
    ui::on(Command3, &QPushButton::clicked, this, [this] { loadList(QStringLiteral("年计划")); });
    ui::on(Command6, &QPushButton::clicked, this, [this] { loadList(QStringLiteral("人生(家庭)计划")); });
    ui::on(Command5, &QPushButton::clicked, this, [this] { loadList(QStringLiteral("收租计划")); });
    ui::on(Command4, &QPushButton::clicked, this, &nyrgl::Command4_Click);
}

void nyrgl::Form_Load() { loadList(QStringLiteral("月计划")); }

// An unknown name returns before anything changes, so title, rows and count still belong to the
// previous list.
void nyrgl::loadList(const QString& name) {
    const PlanKind* k = kindNamed(name);
    if (!k) return;
    // Command4_Click finds the kind by this title, so it must stay the bare plan name.
    setWindowTitle(name);
    DataGrid1->clear();
    const ado::Rows rows = core::session().ServerConn.Select(
        QStringLiteral("select title5, id_key, pname, money1, money from Performance where ptype=? and userid=? order by orders, id"), {k->ptype, core::session().CurrentUserId});
    for (const QVariantList& r : rows.rows) {
        auto* item = new QTreeWidgetItem(DataGrid1);
        for (int c = 0; c < 5; ++c) item->setText(c, r.value(c).toString());
    }
    shown_ = static_cast<int>(rows.rows.size());
    Adodc1->setText(planCountText(shown_));
    Label1->setText(name);
}

void nyrgl::Command4_Click() {
    if (shown_ == 0) {
        msg::info(QStringLiteral("无数据可打！"));
        return;
    }
    const PlanKind* k = kindNamed(windowTitle());
    if (!k) return;
    core::Session& s = core::session();
    // the list shown: the user's own rows, from the database the list reads
    ado::Recordset rs;
    rs.Open(printQuery(k->ptype, s.CurrentUserId), s.ServerConn);
    int count = 0;
    std::optional<core::Amount> sum;
    for (const QVariantList& r : s.ServerConn.Select(QStringLiteral("select money from Performance where ptype=? and userid=?"), {k->ptype, s.CurrentUserId}).rows) {
        ++count;
        // A money value that does not convert counts as a default Amount, so the row still enters
        // the count and the other amounts still add up.
        const core::Amount a = core::Amount::fromDb(r.value(0)).value_or(core::Amount());
        sum = sum ? *sum + a : a;
    }
    const QDate day = clock() ? clock()() : QDate::currentDate();
    lastTitle_ = planPrintTitle(k->name, count, sum, day);
    auto& r = report::DataReport1::instance();
    r.Sections(QStringLiteral("Section4")).Controls(QStringLiteral("label1")).Caption = lastTitle_;
    // label1 is taken by the title, so heading numbers run one ahead of field numbers: i = 0 sets
    // label2 and Text1, i = 6 sets label8 and Text7. The report instance is shared and the kinds
    // differ, so all seven are set on each print.
    for (int i = 0; i < 7; ++i) {
        r.Sections(QStringLiteral("Section2")).Controls(QStringLiteral("label%1").arg(i + 2)).Caption = k->headings.value(i);
        r.Sections(QStringLiteral("Section1")).Controls(QStringLiteral("Text%1").arg(i + 1)).DataField = k->fields.value(i);
    }
    r.Sections(QStringLiteral("Section4")).Height = 10;
    r.Sections(QStringLiteral("Section1")).Height = 10;
    r.DataSource = &rs;
    r.Show(true);
}

UI_REGISTER_FORM(nyrgl);

} // namespace record_lists

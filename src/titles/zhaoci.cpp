/*
 * Scores candidate keywords: the user types six measures, the form derives four ratios from them,
 * stores both in table zhaoci and shows the table in a list. The list is rebuilt by list() from a
 * fixed select plus order_, so adding, deleting and ranking each end in a call to it. Form_Load
 * has to set order_ before the first list().
 */
#include "titles/zhaoci.h"

#include "core/session.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "core/ui/msgbox.h"
#include "titles/titles_common.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <optional>

namespace titles {

namespace {
// Field name and heading of each visible column. list() builds its select from the field names and
// RowList gets the same pairs, so a field added here must also exist in the table.
const QList<QPair<QString, QString>> kColumns{
    {QStringLiteral("gjc"), QStringLiteral("关键词")},        {QStringLiteral("mfsszs"), QStringLiteral("魔方搜索指数")},
    {QStringLiteral("mfcjzs"), QStringLiteral("魔方成交指数")}, {QStringLiteral("mfzhl"), QStringLiteral("魔方转化率%")},
    {QStringLiteral("mfdjl"), QStringLiteral("点击指数")},      {QStringLiteral("zssszs"), QStringLiteral("指数搜索指数")},
    {QStringLiteral("zscjzs"), QStringLiteral("指数成交指数")}, {QStringLiteral("zszhl"), QStringLiteral("指数转化率%")},
    {QStringLiteral("pm"), QStringLiteral("最后排名")},         {QStringLiteral("zhbi"), QStringLiteral("转化比%")},
    {QStringLiteral("ssbi"), QStringLiteral("搜索比%")},        {QStringLiteral("chjiabi"), QStringLiteral("成交比%")},
};
QString cleaned(const QLineEdit* box) { return box->text().trimmed().remove(QLatin1Char(',')); }
} // namespace

zhaoci::zhaoci() {
    setWindowTitle(QStringLiteral("找词。然后判断-整理"));
    resize(1100, 560);
    fa = ui::label(this, "fa");
    Text8 = ui::lineEdit(this, "Text8");
    Text1 = ui::lineEdit(this, "Text1");
    Text2 = ui::lineEdit(this, "Text2");
    Text3 = ui::lineEdit(this, "Text3");
    Text4 = ui::lineEdit(this, "Text4");
    Text5 = ui::lineEdit(this, "Text5");
    Text6 = ui::lineEdit(this, "Text6");
    Text7 = ui::lineEdit(this, "Text7");
    Command1 = ui::button(this, "Command1", QStringLiteral("增加"));
    Command2 = ui::button(this, "Command2", QStringLiteral("整理"));
    Command3 = ui::button(this, "Command3", QStringLiteral("del"));
    Command4 = ui::button(this, "Command4", QStringLiteral("z"));
    DataGrid1 = ui::reportList(this, "DataGrid1");
    Adodc1 = new RowList(DataGrid1, kColumns, QStringLiteral("Adodc1"));
    for (int c = 0; c < kColumns.size(); ++c) DataGrid1->resizeColumnToContents(c);

    auto* v = new QVBoxLayout(this);
    auto* head = new QHBoxLayout;
    head->addWidget(fa, 1);
    head->addWidget(Command3);
    v->addLayout(head);
    v->addWidget(Text8);
    auto* in = new QHBoxLayout;
    for (QLineEdit* b : {Text1, Text2, Text4, Text6, Text7, Text3}) in->addWidget(b);
    in->addWidget(Command4);
    in->addWidget(Text5);
    in->addWidget(Command1);
    in->addWidget(Command2);
    v->addLayout(in);
    v->addWidget(DataGrid1, 1);

    ui::on(Command1, &QPushButton::clicked, this, &zhaoci::Command1_Click);
    ui::on(Command2, &QPushButton::clicked, this, &zhaoci::Command2_Click);
    ui::on(Command3, &QPushButton::clicked, this, &zhaoci::Command3_Click);
    ui::on(Command4, &QPushButton::clicked, this, [this] {
        openMarketPage(trendIndexPage(Text1->text().trimmed(), true), QStringLiteral("market/trend_host"));
    });
}

void zhaoci::Form_Load() {
    QFont f = fa->font();
    f.setPointSize(13);
    fa->setFont(f);
    Text8->setFont(f);
    fa->setText(QStringLiteral("热门关键词  搜索人气    搜索指数  点击指数  商城占比  点击率  成交指数  转化率  直通车"));
    order_ = QStringLiteral(" order by id");
    list();
}

// Runs the query again with the current order_, so a ranking stays on after later adds and
// deletes. id is selected besides the visible fields because Command3_Click needs it to delete the
// row.
void zhaoci::list() {
    QStringList cols{QStringLiteral("id")};
    for (const auto& c : kColumns) cols << c.first;
    Adodc1->setQuery(QStringLiteral("select ") + cols.join(QLatin1Char(',')) + QStringLiteral(" from zhaoci") + order_);
    Adodc1->refresh();
}

void zhaoci::Command1_Click() {
    if (Text3->text().trimmed().isEmpty() || Text5->text().trimmed().isEmpty()) {
        msg::info(QStringLiteral("no date "));
        return;
    }
    // Every measure must read as a number and every divisor be other than 0
    // before the row goes in: one insert, nothing stored half-way.
    struct Measure {
        QLineEdit* box;
        const char* caption;
        QString text;
        double value = 0;
    };
    // The named values, the divisor check and the insert below pick these six by index, so their
    // order here must not change without changing all three.
    Measure m[6] = {{Text2, "魔方搜索指数"}, {Text3, "指数搜索指数"}, {Text4, "魔方成交指数"},
                    {Text5, "指数成交指数"}, {Text6, "魔方转化率"},   {Text7, "点击指数"}};
    for (Measure& x : m) {
        x.text = cleaned(x.box);
        if (x.box == Text6) x.text.remove(QLatin1Char('%'));
        bool ok = false;
        x.value = x.text.toDouble(&ok);
        if (!ok) {
            msg::warn(QString::fromUtf8(x.caption) + QStringLiteral("不是数字：") + x.box->text());
            x.box->setFocus();
            return;
        }
    }
    const double mfsszs = m[0].value, zssszs = m[1].value, mfcjzs = m[2].value, zscjzs = m[3].value, mfzhl = m[4].value;
    // m[3] and m[5] may be 0, since nothing is divided by them.
    for (const Measure* d : {&m[1], &m[2], &m[0], &m[4]})
        if (d->value == 0) {
            msg::warn(QString::fromUtf8(d->caption) + QStringLiteral("为 0，无法计算比例，没有保存。"));
            d->box->setFocus();
            return;
        }
    // With mfsszs 2000, zssszs 1000, mfcjzs 100, zscjzs 50 and mfzhl 4, zszhl is 5, chjiabi 50,
    // ssbi 50 and zhbi 125. zhbi starts from the zszhl that trunc2 has already returned, so it
    // comes after it.
    const double zszhl = trunc2(100.0 * zscjzs / zssszs);
    const double chjiabi = trunc2(100.0 * zscjzs / mfcjzs);
    const double ssbi = trunc2(100.0 * zssszs / mfsszs);
    const double zhbi = trunc2(100.0 * zszhl / mfzhl);
    // Measures go in as their cleaned texts, ratios as numbers. Values are bound by position and
    // must follow the column list.
    core::session().ServerConn.Execute(
        QStringLiteral("insert into zhaoci (gjc, mfsszs, zssszs, mfcjzs, zscjzs, mfzhl, mfdjl, zszhl, chjiabi, ssbi, zhbi) "
                       "values (?,?,?,?,?,?,?,?,?,?,?)"),
        {cleaned(Text1), m[0].text, m[1].text, m[2].text, m[3].text, m[4].text, m[5].text, zszhl, chjiabi, ssbi, zhbi});
    for (QLineEdit* b : {Text8, Text1, Text2, Text3, Text4, Text5, Text6, Text7}) b->clear();
    list();
    msg::info(QStringLiteral("add ok"));
}

void zhaoci::Command2_Click() {
    // Highest zhbi first, with ssbi deciding between equal ones. The leading space is needed
    // because list() appends this straight to the table name.
    order_ = QStringLiteral(" order by zhbi desc, ssbi desc");
    list();
}

void zhaoci::Command3_Click() {
    auto id = Adodc1->current(QStringLiteral("id"));
    if (!id) return;
    core::session().ServerConn.Execute(QStringLiteral("delete from zhaoci where id=?"), {*id});
    list();
    msg::info(QStringLiteral("delete ok"));
}

UI_REGISTER_MODAL_FORM(zhaoci);

} // namespace titles

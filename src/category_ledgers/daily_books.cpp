/*
 * Keeps daily sales records for the categories under kDailyRoot, in the table Performance. In
 * mrjiz, a click on a category adds today's record if there is none and then lists the records of
 * the current month with their totals. In mr0, the record named by the session's SelectedRecordId
 * gets its money lines: they are rows of the same table, with kind "list" and the record's id as
 * pid. Records and lines are thus told apart by ptype, and the totals are summed from the lines on
 * each read.
 */
#include "category_ledgers/daily_books.h"

#include "category_ledgers/category_data.h"
#include "core/cloud.h"
#include "core/session.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "core/ui/msgbox.h"
#include "core/ui/treekeys.h"
#include "ledger/ledger_common.h"
#include "platform/ado/no_current.h"
#include "platform/ado/datagrid.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace category_ledgers {

namespace {

const QString kSalesBill = QStringLiteral("销售单");
// Followed by the category name this makes the ptype of a daily record. addXX and listMonth must
// build it alike, or new records would not be listed.
const QString kDailyPrefix = QStringLiteral("work-chongwushop-");

const QList<ui::ListColumn> kColumns{
    {QStringLiteral("单号"), 1800}, {QStringLiteral("id"), 0},     {QStringLiteral("/"), 2500},
    {QStringLiteral("备注"), 3000}, {QStringLiteral("名称"), 5000}, {QStringLiteral("总业绩"), 2000},
};

// "【2024/3/5】" of a stored time.
QString dayText(const QVariant& v) {
    QDateTime t = v.toDateTime();
    // A text time is cut to its first 19 characters, which drops fractions of a second. If it
    // still cannot be read, the day cell stays empty.
    if (!t.isValid()) t = QDateTime::fromString(v.toString().left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!t.isValid()) return QString();
    const QDate d = t.date();
    return QStringLiteral("【%1/%2/%3】").arg(d.year()).arg(d.month()).arg(d.day());
}

// The day total: the money of the record's lines (kind "list"); 0 without lines.
core::Amount dayTotal(ado::Connection& conn, int recordId) {
    // With no lines the sum is NULL, which amountOf turns into 0.
    return amountOf(conn.Scalar(QStringLiteral("select sum(money) from Performance where ptype=? and pid=?"), {kLineKind, recordId}));
}

} // namespace

// ---- mrjiz ----

mrjiz::mrjiz() : LedgerFrame(QStringLiteral("进货系统"), QStringLiteral("mr0")) {
    buildQueryFrame();
    ui::on(TreeView1, &QTreeWidget::itemClicked, this, &mrjiz::TreeView1_NodeClick);
}

void mrjiz::Form_Load() {
    loadFrame(kColumns);
    // the first category of the tree (lowest Classid); the load adds no record
    step([this] {
        core::PrivateCloud net;
        const ado::Rows first =
            net->Select(QStringLiteral("select top 1 ClassName from Class where ParentID=? order by Classid"), {kDailyRoot});
        // Goes to listMonth directly and not through addXX, which could insert a record. Without
        // categories the list is left as it is.
        if (!first.rows.empty()) listMonth(net.conn(), first.rows.front().value(0).toString());
    });
}

// Rebuilds the tree: the root category with its direct children, in order of Classid. Node keys
// carry the meaning: "n0 1" for the root, "m" and the Classid for a child, such as "m1234".
void mrjiz::tree2() {
    core::PrivateCloud net;
    TreeView1->clear();
    const ado::Rows root = net->Select(QStringLiteral("select Classid, ClassName from Class where Classid=?"), {kDailyRoot});
    int i = 0;
    for (const QVariantList& r : root.rows) {
        // The key must not contain an "m", since TreeView1_NodeClick takes that letter as the sign
        // of a category that can be opened.
        QTreeWidgetItem* node = ui::addNode(TreeView1, nullptr, QStringLiteral("n0 ") + QString::number(++i), r.value(1).toString());
        node->setIcon(0, QApplication::style()->standardIcon(QStyle::SP_DirIcon));
        node->setExpanded(true);
        const ado::Rows subs =
            net->Select(QStringLiteral("select Classid, ClassName from Class where ParentID=? order by Classid"), {r.value(0).toInt()});
        for (const QVariantList& s : subs.rows)
            ui::addNode(TreeView1, node, QStringLiteral("m") + QString::number(s.value(0).toInt()), s.value(1).toString())
                ->setIcon(0, QApplication::style()->standardIcon(QStyle::SP_FileIcon));
    }
    // Leaves no node current after the rebuild, so no category looks chosen before a click.
    TreeView1->setCurrentItem(nullptr);
}

void mrjiz::TreeView1_NodeClick() {
    const QString key = ui::nodeKey(TreeView1->currentItem());
    if (key.contains(QLatin1Char('m'))) addXX(key);
}

// Makes sure the category has a record for today, lists its month and returns the number of rows
// then shown.
int mrjiz::addXX(const QString& key) {
    core::PrivateCloud net;
    ado::Connection& conn = net.conn();
    const std::optional<QString> name = className(conn, classIdOfKey(key));
    // a category whose row went away meanwhile: the read fails, the list keeps what it shows
    if (!name) throw ado::Error(ado::noCurrentRecordText());
    const QString kind = kDailyPrefix + *name;
    {
        // the test for today's record and its insert in one transaction: one
        // record a category and server day
        ado::Transaction t(conn);
        // The day is judged by the database server's clock, while the title below takes its time
        // from this computer. The insert names no addtime, so this test and listMonth both rely on
        // the table to fill it.
        const int today = conn.Scalar(QStringLiteral("select count(*) from Performance where lj=? and ptype=? and datediff(day, addtime, getdate())=0"),
                                      {kSalesBill, kind})
                              .toInt();
        if (today == 0) {
            const QDateTime now = QDateTime::currentDateTime();
            // The category name, the bill type, the short date and the time to the second make up
            // the title. The same text is stored as id_key, which listMonth shows.
            const QString title = *name + QStringLiteral("-销售单-") + QLocale().toString(now.date(), QLocale::ShortFormat) +
                                  QLatin1Char(' ') + now.time().toString(QStringLiteral("HH:mm:ss"));
            conn.Execute(QStringLiteral("insert into Performance (lj, ptype, title, id_key) values (?, ?, ?, ?)"), {kSalesBill, kind, title, title});
        }
        t.commit();
    }
    // Runs after the commit, so the list includes a record that was just added.
    listMonth(conn, *name);
    return ListView1->topLevelItemCount();
}

void mrjiz::listMonth(ado::Connection& conn, const QString& name) {
    ListView1->clear();
    // Only the server's current calendar month is listed: on 1 March the records of 28 February
    // are gone from view. Records of the same time are ordered by id, the newest first.
    const ado::Rows rows = conn.Select(QStringLiteral("select id, addtime, pname, id_key from Performance where lj=? and ptype=? "
                                                      "and datediff(month, addtime, getdate())=0 order by addtime desc, id desc"),
                                       {kSalesBill, QString(kDailyPrefix + name)});
    QList<QStringList> list;
    for (const QVariantList& r : rows.rows) {
        const int id = r.value(0).toInt();
        // Each row runs its own query for the total, on the connection passed in.
        list.append({QString::number(id), dayText(r.value(1)), r.value(2).toString(), r.value(3).toString(), dayTotal(conn, id).toPlain()});
    }
    showRows(list);
}

// ---- mr0 ----

mr0::mr0() {
    setWindowTitle(QStringLiteral("Form3"));
    Text2 = ui::lineEdit(this, "Text2");
    Text2->setReadOnly(true);
    Combo1 = ui::editableCombo(this, "Combo1");
    // The starting text, with its trailing space, is stored as the line's title unless the user
    // changes it.
    Combo1->setEditText(QStringLiteral("业绩 "));
    Text1 = ui::lineEdit(this, "Text1");
    Command1 = ui::button(this, "Command1", QStringLiteral("add"));
    Adodc1 = ui::make<ado::DataControl>(this, "Adodc1");
    DataGrid1 = ui::make<ado::DataGrid>(this, "DataGrid1");
    auto* row = new QHBoxLayout;
    row->addWidget(Combo1);
    row->addWidget(Text1, 1);
    row->addWidget(Command1);
    auto* main = new QVBoxLayout(this);
    main->addWidget(Text2);
    main->addLayout(row);
    main->addWidget(DataGrid1, 1);
    resize(560, 420);
    ui::on(Command1, &QPushButton::clicked, this, &mr0::Command1_Click);
}

// Lines of 12 and 8 show a total of 20. Lines that cancel out show a zero, unlike a record without
// lines.
void mr0::showTotal(ado::Connection& conn, int recordId) {
    const QVariant sum = conn.Scalar(QStringLiteral("select sum(money) from Performance where ptype=? and pid=?"), {kLineKind, recordId});
    // a record without lines shows the label alone
    Text2->setText(QStringLiteral(" 合计：") + (sum.isNull() ? QString() : amountOf(sum).toPlain()));
}

// Shows the total and the lines of the selected record. The total uses a short-lived connection
// that ends with its block; the grid reads through the data control and its own connection string.
void mr0::Form_Load() {
    const int id = ledger::toId(core::session().SelectedRecordId);
    {
        core::PrivateCloud net;
        showTotal(net.conn(), id);
    }
    Adodc1->ConnectionString = core::privateCloudConnStr();
    // The id goes into the text as a converted int, so it needs no quoting.
    Adodc1->RecordSource = QStringLiteral("select title, money, addtime from Performance where ptype='list' and pid=") + QString::number(id) +
                           QStringLiteral(" order by addtime desc, id desc");
    // Headings count from 0, so 2 is addtime.
    Adodc1->setHeading(2, QStringLiteral("时间"));
    DataGrid1->setDataSource(Adodc1);
    Adodc1->Refresh();
}

void mr0::Command1_Click() {
    // the amount must be a number: nothing is written otherwise
    const std::optional<core::Amount> amount = core::Amount::parse(Text1->text());
    if (!amount) {
        msg::info(QStringLiteral("“金额”必须填写数字！"));
        return;
    }
    const int id = ledger::toId(core::session().SelectedRecordId);
    {
        core::PrivateCloud net;
        // The amount goes into two columns: money feeds the totals in this form and in the daily
        // list, money1 is what lineSums and incomeSum add up as income. Writing only one would
        // make these sums disagree.
        net->Execute(QStringLiteral("insert into Performance (ptype, pid, title, money, money1) values (?, ?, ?, ?, ?)"),
                     {kLineKind, id, Combo1->currentText(), amount->toSql(), amount->toSql()});
        showTotal(net.conn(), id);
    }
    // Only the amount is cleared; the title stays for the next line.
    Text1->clear();
    // The total was renewed above, but the grid shows the new line only after its query has run
    // again.
    Adodc1->Refresh();
}

UI_REGISTER_FORM(mrjiz);
UI_REGISTER_MODAL_FORM(mr0);

} // namespace category_ledgers

/*
 * Books and lists the money lines of one Performance row, and browses the child rows of another.
 * Both windows take their parent row from SelectedRecordId in the session, which must be set
 * before they load. In zb2 a submit either changes the entry's state or goes through bookMovement
 * and then reloads the lines. In show01 the data control leads: each move of its current row
 * refreshes the text and the web page.
 */
#include "category_ledgers/entry_windows.h"

#include "category_ledgers/category_data.h"
#include "core/cloud.h"
#include "core/money_column.h"
#include "core/session.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "core/ui/msgbox.h"
#include "core/ui/pagedlist.h"
#include "ledger/ledger_common.h"
#include "platform/ado/datagrid.h"
#include "platform/browser/browser.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace category_ledgers {

namespace {
const QString kIncome = QStringLiteral("收入");
// This is the choice shown in the box; the state stored for it is "ok".
const QString kDone = QStringLiteral("完成任务");
} // namespace

// ---- zb2 ----

std::optional<core::Amount> bookMovement(int entryId, bool income, core::Amount amount, const QString& title2) {
    core::PrivateCloud net;
    ado::Connection& conn = net.conn();
    // Any way out before commit, by the early return or an exception, leaves the entry and its
    // lines as they were.
    ado::Transaction t(conn);
    // the balance moves in the database, so two submissions never overwrite each other
    const int hit = core::addToMoneyColumn(conn, QStringLiteral("Performance"), QStringLiteral("money3"), income ? amount : -amount,
                                           QStringLiteral("id=?"), {entryId});
    if (hit == 0) return std::nullopt;
    // Read after the update and inside the transaction: the changed row stays locked until commit,
    // so the value includes this movement and none that comes later.
    const core::Amount balance = amountOf(conn.Scalar(QStringLiteral("select money3 from Performance where id=?"), {entryId}));
    const core::Amount zero;
    // On a line, money is the balance after it, money1 the income and money3 the expense, while on
    // the entry itself money3 is the balance. Income of 200 on a balance of 500 sets the entry to
    // 700 and adds a line with 700, 200 and 0; an expense of 200 gives 300, 0 and 200.
    conn.Execute(QStringLiteral("insert into Performance (title2, money, money1, money3, ptype, pid) values (?, ?, ?, ?, ?, ?)"),
                 {title2, balance.toSql(), (income ? amount : zero).toSql(), (income ? zero : amount).toSql(), kLineKind, entryId});
    t.commit();
    return balance;
}

zb2::zb2() {
    setWindowTitle(QStringLiteral("信息展示"));
    ListView1 = ui::reportList(this, "ListView1");
    Combo1 = ui::editableCombo(this, "Combo1", {kIncome, QStringLiteral("支出"), kDone, kOpen});
    // Index 1 is 支出, so a submit with the box untouched books an expense.
    Combo1->setCurrentIndex(1);
    Label1 = ui::label(this, "Label1", QStringLiteral("名称："));
    Text2 = ui::lineEdit(this, "Text2");
    Label2 = ui::label(this, "Label2", QStringLiteral("金额："));
    Text1 = ui::lineEdit(this, "Text1");
    Command1 = ui::button(this, "Command1", QStringLiteral("提交"));
    auto* row = new QHBoxLayout;
    row->addWidget(Combo1);
    row->addWidget(Label1);
    row->addWidget(Text2, 2);
    row->addWidget(Label2);
    row->addWidget(Text1, 1);
    row->addWidget(Command1);
    auto* main = new QVBoxLayout(this);
    main->addWidget(ListView1, 1);
    main->addLayout(row);
    resize(1000, 480);
    ui::on(Command1, &QPushButton::clicked, this, &zb2::Command1_Click);
    ui::on(Text1, &QLineEdit::returnPressed, this, &zb2::Command1_Click);
}

void zb2::Form_Load() {
    // The columns must stand before addXX adds its rows, whose cells follow this order.
    ui::setupReportList(ListView1, {{QStringLiteral("单号"), 1800}, {QStringLiteral("id"), 0}, {QStringLiteral("事件名字"), 2500},
                                    {QStringLiteral("续费   "), 1000}, {QStringLiteral("消费"), 2000}, {QStringLiteral("余额"), 2000},
                                    {QStringLiteral("备注"), 2000}, {QStringLiteral("可用余额"), 2000}, {QStringLiteral("时间"), 2000}});
    addXX(core::session().SelectedRecordId);
}

void zb2::Command1_Click() {
    // An empty amount counts as 0: the submit still adds a line, with the balance unchanged.
    if (Text1->text().trimmed().isEmpty()) Text1->setText(QStringLiteral("0"));
    const int id = ledger::toId(core::session().SelectedRecordId);
    const QString kind = Combo1->currentText().trimmed();
    // The two state choices write no money line and return before the amount is checked. Storing
    // "ok" takes the entry out of the open list of the task and planning ledgers, and 未完成 brings
    // it back if it is of this year.
    if (kind == kOpen || kind == kDone) {
        core::PrivateCloud net;
        net->Execute(QStringLiteral("update Performance set title8=? where id=?"), {kind == kDone ? QStringLiteral("ok") : kOpen, id});
        msg::info(kind == kDone ? QStringLiteral("完成任务！") : QStringLiteral("未完成？"));
        return;
    }
    // a typed amount that is no number is refused before anything is written
    const std::optional<core::Amount> amount = core::Amount::parse(Text1->text().trimmed());
    if (!amount) {
        msg::info(QStringLiteral("“金额”必须填写数字！"));
        return;
    }
    // The kind becomes part of the line's text: 收入 with the name "rent" is stored as "收入 : rent ".
    const QString title2 = kind + QStringLiteral(" : ") + Text2->text().trimmed() + QLatin1Char(' ');
    // The box is editable, and any kind other than 收入 that gets this far is booked as an expense.
    // When no entry has the id, nothing is written and the typed amount stays in its box.
    if (!bookMovement(id, kind == kIncome, *amount, title2)) {
        msg::info(QStringLiteral("没有选择任何数据!"), QStringLiteral("操作提示"));
        return;
    }
    msg::info(kind + QStringLiteral("ok"));
    Text1->clear();
    addXX(core::session().SelectedRecordId);
}

// Lists the lines oldest first, with id settling equal times, and returns how many there are.
int zb2::addXX(const QString& id) {
    core::PrivateCloud net;
    ListView1->clear();
    const ado::Rows rows = net->Select(QStringLiteral("select id, addtime, money1, money3, money, title2 from Performance "
                                                      "where ptype=? and pid=? order by addtime, id"),
                                       {kLineKind, ledger::toId(id)});
    auto num = [](const QVariant& v) { return v.isNull() ? QString() : amountOf(v).toPlain(); };
    int n = 0;
    for (const QVariantList& r : rows.rows) {
        const QString time = ledger::timeText(r.value(1));
        // A null income shows as zero, since only money1 passes through myisnull; a null expense
        // or balance stays blank. The time fills both the third and the last column, and 可用余额 is
        // left empty.
        new QTreeWidgetItem(ListView1, {QString::number(++n), r.value(0).toString(), time, num(myisnull(r.value(2))), num(r.value(3)),
                                        num(r.value(4)), r.value(5).toString(), QString(), time});
    }
    return n;
}

// ---- show01 ----

std::optional<QString> childPageAddress(const QString& mediaServer, qint64 id, qint64 pid) {
    // silent: it runs at every move of the grid; the window's load tells a refused server once
    const auto base = browser::siteBaseOf(mediaServer);
    if (!base) return std::nullopt;
    return *base + QStringLiteral("/admin/wcserversc.asp?id=") + QString::number(id) + QStringLiteral("&pid=") + QString::number(pid);
}

show01::show01() {
    setWindowTitle(QStringLiteral("Form3"));
    Adodc1 = ui::make<ado::DataControl>(this, "Adodc1");
    DataGrid1 = ui::make<ado::DataGrid>(this, "DataGrid1");
    Text3 = ui::make<QPlainTextEdit>(this, "Text3");
    Text3->setReadOnly(true);
    WebBrowser1 = ui::make<browser::WebView>(this, "WebBrowser1");
    WebBrowser1->setNewWindow(browser::WebView::NewWindow::Inside);
    auto* lower = new QHBoxLayout;
    lower->addWidget(Text3, 1);
    lower->addWidget(WebBrowser1, 2);
    auto* main = new QVBoxLayout(this);
    main->addWidget(DataGrid1, 1);
    main->addLayout(lower, 1);
    resize(1100, 640);
    ui::on(Adodc1, &ado::DataControl::MoveComplete, this, &show01::Adodc1_MoveComplete);
}

void show01::Form_Load() {
    Adodc1->ConnectionString = core::session().ServerConnStr2;
    // RecordSource is plain SQL text without parameters, so the selected id is turned into a
    // number first and only a number reaches the statement.
    Adodc1->RecordSource = QStringLiteral("select * from Performance where pid=") + QString::number(ledger::toId(core::session().SelectedRecordId)) +
                           QStringLiteral(" order by addtime desc, id desc");
    DataGrid1->setDataSource(Adodc1);
    // Called for its message alone; the result is dropped, and childPageAddress works out the
    // address again at each move.
    browser::siteBase({QStringLiteral("数据源服务器 › 自建数据源"), core::session().MediaServer});
    Adodc1->Refresh();
}

void show01::Adodc1_MoveComplete() {
    // With no current row there are no fields to read, so the text and page stay as they are.
    if (Adodc1->eof()) return;
    Text3->setPlainText(Adodc1->currentText(QStringLiteral("pcontent")));
    const qint64 id = Adodc1->current(QStringLiteral("id")).toLongLong();
    const qint64 pid = Adodc1->current(QStringLiteral("pid")).toLongLong();
    // Without a usable server address only the text follows the row, and the browser keeps its
    // page.
    if (const auto address = childPageAddress(core::session().MediaServer, id, pid)) WebBrowser1->Navigate(*address);
}

UI_REGISTER_MODAL_FORM(zb2);
UI_REGISTER_MODAL_FORM(show01);

} // namespace category_ledgers

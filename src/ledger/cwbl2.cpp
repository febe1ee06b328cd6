/*
 * Shows the ledger rows booked under one category, with their count and sum in the window title,
 * and prints them. The session's record id leads to the category's name, and rows are matched by
 * that name in lj, not by an id. List, sum and printout take their where clause from the same
 * builder, which depends on queryMode and the two dates. The query buttons only set the mode and
 * reload, and the pager gets the same reload as its callback.
 */
#include "ledger/cwbl2.h"

#include "core/amount.h"
#include "core/session.h"
#include "core/sql_bound.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "core/ui/pagedlist.h"
#include "ledger/ledger_common.h"
#include "ledger/ledger_print.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace ledger {

namespace {
core::Session& S() { return core::session(); }
} // namespace

cwbl2::cwbl2() {
    setWindowTitle(QStringLiteral("消费类目统计"));
    resize(900, 620);
    ListView1 = ui::reportList(this, "ListView1");
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    da1 = ui::dateEdit(this, "da1");
    Label28 = ui::label(this, "Label28", QStringLiteral("-"));
    Label28->setMinimumWidth(10);
    da2 = ui::dateEdit(this, "da2");
    Command8 = ui::button(this, "Command8", QStringLiteral("查询"));
    Command9 = ui::button(this, "Command9", QStringLiteral("全部数据"));
    asdad = ui::button(this, "asdad", QStringLiteral("打印"));
    Command5 = ui::button(this, "Command5", QStringLiteral("首页"));
    Command6 = ui::button(this, "Command6", QStringLiteral("上一页"));
    Command7 = ui::button(this, "Command7", QStringLiteral("下一页"));
    Command1 = ui::button(this, "Command1", QStringLiteral("末页"));
    Label1 = ui::label(this, "Label1");
    auto* row = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{da1, Label28, da2, Command8, Command9, asdad, Command5, Command6, Command7, Command1, Label1})
        row->addWidget(w);
    row->addStretch(1);
    auto* main = new QVBoxLayout(this);
    main->addWidget(ListView1, 1);
    main->addLayout(row);

    // The mode is set before the reload because rowsCondition reads it. It stays set, so turning
    // pages keeps the date range until the other button clears it.
    ui::on(Command8, &QPushButton::clicked, this, [this] {
        queryMode = 1;
        addXX();
    });
    ui::on(Command9, &QPushButton::clicked, this, [this] {
        queryMode = 0;
        addXX();
    });
    ui::on(asdad, &QPushButton::clicked, this, &cwbl2::asdad_Click);
    // The buttons are passed in the order first, previous, next, last.
    pages = ledgerPages(ListView1, 36, {Command5, Command6, Command7, Command1}, Label1, [this] { addXX(); });
}

void cwbl2::Form_Load() {
    da1->setDate(QDate::currentDate());
    da2->setDate(QDate::currentDate());
    queryMode = 0;
    pages->pager.pageno = 0;
    // addXX writes its cells by position, so their order must match these headings. The id column
    // has width 0 and is not meant to be seen.
    ui::setupReportList(ListView1, {{QStringLiteral("序号"), 1000}, {QStringLiteral("名称"), 2300}, {QStringLiteral("分类"), 1300},
                                    {QStringLiteral("金额"), 1500}, {QStringLiteral("时间"), 2000}, {QStringLiteral("id"), 0}});
    addXX();
}

// Returns the text that entries carry in lj, or an empty string when the category row is gone.
QString cwbl2::categoryName() const {
    const ado::Rows r = S().ServerConn.Select(QStringLiteral("select pname from Performance where id=?"), {toId(S().LedgerRecordId)});
    return r.rows.empty() ? QString() : r.rows[0][0].toString();
}

// Kind, category name and account set apply in both modes; the dates count only in mode 1.
ado::Bound cwbl2::rowsCondition(const QString& name) const {
    ado::Bound c(QStringLiteral(" where ptype=? and lj=? and zhangtao=?"), {kLedgerKind, name, S().CurrentAccountSet});
    if (queryMode == 1) {
        const QDate from = da1->date();
        c += QStringLiteral(" and addtime>=") + sql::value(from.toString(QStringLiteral("yyyy-MM-dd")));
        // The end is the day after da2 and is itself excluded, so entries with a time of day on
        // the last date still count: the 1st to the 5th becomes from the 1st on and before the
        // 6th. A range starting today gets no upper bound.
        if (from != QDate::currentDate()) c += QStringLiteral(" and addtime<") + sql::value(da2->date().addDays(1).toString(QStringLiteral("yyyy-MM-dd")));
    }
    return c;
}

// Reloads the current page and the title, and returns the pager's record count.
int cwbl2::addXX() {
    ListView1->clear();
    const QString name = categoryName();
    const ado::Bound where = rowsCondition(name);
    ado::Recordset rs(QStringLiteral("select id, pname, lj, money, addtime from Performance") + where +
                          QStringLiteral(" order by strdate desc, id desc"),
                      S().ServerConn);
    QString total = QStringLiteral("0");
    const QIcon icon = style()->standardIcon(QStyle::SP_FileIcon);
    fillLedgerPage(*pages, rs, [&](ado::Recordset& r, QTreeWidgetItem* item, int number) {
        const QStringList cells{QString::number(number), r.text(QStringLiteral("pname")), r.text(QStringLiteral("lj")),
                                entryAmount(r.value(QStringLiteral("money"))),
                                timeText(r.value(QStringLiteral("addtime"))), r.text(QStringLiteral("id"))};
        for (int c = 0; c < cells.size(); ++c) item->setText(c, cells[c]);
        item->setIcon(0, icon);
    });
    // Valid only after fillLedgerPage has run on this recordset, which is why count and sum come
    // after the rows.
    const int count = pages->pager.recordCount;
    // The database adds up the whole condition, so the total covers all pages and not just the
    // rows shown. SQL's sum over no rows is NULL; with a count of 0 the query is skipped and the
    // text "0" stays.
    if (count > 0) total = plain(sumOf(S().MainConn, QStringLiteral("select sum(money) from Performance") + where));
    rs.Close();
    setWindowTitle(name + QStringLiteral("   ") + QStringLiteral(" 事项：") + QString::number(count) + QStringLiteral("件  ") +
                   QStringLiteral(" 经费：") + total + QStringLiteral("元  "));
    return count;
}

void cwbl2::asdad_Click() {
    const QString name = categoryName();
    // The printout reads the condition without the pager and sorts by addtime, while the list
    // sorts by strdate.
    ado::Recordset rs(QStringLiteral("select id, pname, lj, money, addtime from Performance") + rowsCondition(name) +
                          QStringLiteral(" order by addtime desc, id desc"),
                      S().MainConn);
    // The heading reuses the window title, so it carries the name, count and total of the last
    // addXX. Headings and fields pair up by position, seven of each; id fills the two slots whose
    // heading is empty.
    printRows(rs, windowTitle() + QStringLiteral("打印时间：") + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
              {QStringLiteral("序号"), QStringLiteral("任务名称"), QStringLiteral("分类"), QStringLiteral("金额"), QStringLiteral("时间"),
               QString(), QString()},
              {QStringLiteral("id"), QStringLiteral("pname"), QStringLiteral("lj"), QStringLiteral("money"), QStringLiteral("addtime"),
               QStringLiteral("id"), QStringLiteral("id")},
              {QStringLiteral("Text6"), QStringLiteral("Text7")}, QStringLiteral("Text5"));
}

UI_REGISTER_MODAL_FORM(cwbl2);

} // namespace ledger

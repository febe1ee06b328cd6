/*
 * Removes store orders from xinyu for good. Two modal windows each let the user pick a row and
 * hand its id_key to deleteOrder, which issues the delete statements. In both windows a
 * RecordSource is set on Adodc1, Refresh runs it for the bound grid, and the control's current row
 * is the one that gets deleted. Every statement is narrowed to the session's account set and
 * project. After a deletion the same RecordSource runs again, so the user stays in the list or
 * search that was open.
 */
#include "store_orders/settlement/deletion.h"
#include "core/helpers.h"
#include "core/session.h"
#include "core/sql_bound.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "core/ui/msgbox.h"
#include "platform/ado/ado.h"

#include <QHBoxLayout>
#include <QStyle>
#include <QVBoxLayout>

namespace settlement {

namespace {
// The account set and project travel as bound values, not as text pasted into the SQL. Callers
// join this fragment into longer conditions with +.
ado::Bound scopeSql() {
    const core::Session& s = core::session();
    return ado::Bound(QStringLiteral("zhangtao=? and xiangmu=?"), {s.CurrentAccountSet, s.CurrentProject});
}
} // namespace

// The row's ischild, number and work type are read before the first delete, because they decide
// whether lines follow and are gone afterwards. An order head with three lines gives 4, a single
// line gives 1, and a key that does not exist in the user's account set and project gives 0.
int deleteOrder(const QString& key) {
    core::Session& s = core::session();
    const QVariantList scope{s.CurrentAccountSet, s.CurrentProject};
    // Opened before the read, so the read and the deletes form one unit. commit() is reached only
    // after the deletes have run; the early return for a missing row leaves without it.
    ado::Transaction t(s.ServerConn);
    const ado::Rows r = s.ServerConn.Select(QStringLiteral("select ischild, taobaodanhao, worktype from xinyu where id_key=? and zhangtao=? and xiangmu=?"),
                                            {key, s.CurrentAccountSet, s.CurrentProject});
    if (r.rows.empty()) return 0;
    int n = s.ServerConn.Execute(QStringLiteral("delete from xinyu where id_key=? and zhangtao=? and xiangmu=?"), {key, s.CurrentAccountSet, s.CurrentProject});
    const QVariantList& v = r.rows.front();
    // an order head takes its lines along; a counter sale has none (its number is
    // shared by every counter sale of the user)
    if (v.value(0).toInt() == 0 && v.value(2).toString() != QStringLiteral("今天实体销售的客户"))
        n += s.ServerConn.Execute(QStringLiteral("delete from xinyu where ischild=1 and taobaodanhao=? and zhangtao=? and xiangmu=?"),
                                  {v.value(1), s.CurrentAccountSet, s.CurrentProject});
    t.commit();
    return n;
}

// ---- del ----

del::del() {
    setWindowTitle(QStringLiteral("订单删除区"));
    // The list offers four kinds, but the box is editable and Command1_Click knows eight names.
    // The other four work when they are typed exactly as written there.
    cx12 = ui::editableCombo(this, "cx12", {QStringLiteral("客户单号"), QStringLiteral("旺旺号"), QStringLiteral("姓名"), QStringLiteral("电话或其他")});
    cx12->setEditText(QStringLiteral("客户单号"));
    cx12->setMinimumWidth(130);
    cx11 = ui::lineEdit(this, "cx11");
    cx11->setMinimumWidth(220);
    Command1 = ui::button(this, "Command1", QStringLiteral("查询"));
    Image1 = ui::button(this, "Image1", QStringLiteral("删除"));
    Image1->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    Frame1 = ui::make<QGroupBox>(this, "Frame1", QStringLiteral("数据区"));
    Adodc1 = ui::make<ado::DataControl>(this, "Adodc1");
    DataGrid1 = ui::make<ado::DataGrid>(Frame1, "DataGrid1");
    auto* data = new QVBoxLayout(Frame1);
    data->addWidget(DataGrid1);
    Label1 = ui::label(this, "Label1");
    Label1->setMinimumWidth(40);
    StatusBar1 = ui::make<QStatusBar>(this, "StatusBar1");
    StatusBar1->setSizeGripEnabled(false);
    Panel1 = ui::label(StatusBar1, "Panel1");
    Panel1->setMinimumWidth(160);
    StatusBar1->addWidget(Panel1);
    ProgressBar1 = ui::make<QProgressBar>(this, "ProgressBar1");
    ProgressBar1->setRange(0, 100);
    ProgressBar1->hide();

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("查询类型："), this));
    top->addWidget(cx12);
    top->addWidget(cx11, 1);
    top->addWidget(Command1);
    top->addWidget(Image1);
    top->addWidget(Label1);
    auto* root = new QVBoxLayout(this);
    root->addLayout(top);
    root->addWidget(Frame1, 1);
    root->addWidget(StatusBar1);
    resize(900, 540);

    ui::on(Command1, &QPushButton::clicked, this, &del::Command1_Click);
    ui::on(Image1, &QPushButton::clicked, this, &del::Image1_Click);
}

// The columns are used by position elsewhere: showColumns hides number 6, id_key, and Form_Load
// sets the headings in this order. A change here must be repeated in the select of Form_Load and
// in both of those places.
void del::setSource(const ado::Bound& where, const QString& order) {
    Adodc1->RecordSource = QStringLiteral("select taobaodanhao, addtime, pbank2, kehurealname, shopscr, pid, id_key from xinyu where ") + where +
                           QStringLiteral(" order by ") + order;
}

// Has to follow each Refresh. The id_key column is only hidden, not dropped from the select,
// because Image1_Click reads the key of the current row from it.
void del::showColumns() {
    DataGrid1->setColumnHidden(6, true);
    // a reload resets the widths: the times and numbers in view read whole
    for (int c = 0; c < 6; ++c) {
        // A column can grow here but not shrink: at width 120 with content that needs 80 it is put
        // back to 120, with content that needs 200 it stays at 200.
        const int before = DataGrid1->columnWidth(c);
        DataGrid1->resizeColumnToContents(c);
        if (DataGrid1->columnWidth(c) < before) DataGrid1->setColumnWidth(c, before);
    }
}

// Before any search the window lists the 60 newest undeleted rows of atype 门店客户 by addtime. Unlike
// the search, this list does not filter by worktype.
void del::Form_Load() {
    writeStatus();
    Adodc1->ConnectionString = core::session().ServerConnStr2;
    int c = 0;
    // Six headings for seven selected columns: id_key comes last and needs none, since showColumns
    // hides it.
    for (const char* h : {"单号", "购买时间", "快递单号", "客户", "订单来源", "编号"}) Adodc1->setHeading(c++, QString::fromUtf8(h));
    Adodc1->RecordSource = QStringLiteral("select top 60 taobaodanhao, addtime, pbank2, kehurealname, shopscr, pid, id_key from xinyu where delf=0 and ") +
                           scopeSql() + QStringLiteral(" and atype='门店客户' order by addtime desc");
    DataGrid1->setDataSource(Adodc1);
    Adodc1->Refresh();
    showColumns();
}

// Turns the kind and the typed text into one condition, sets it as the source and reloads. The
// kind must match a name in the table exactly; if none matches, the RecordSource stays as it was
// and Refresh repeats the previous list.
void del::Command1_Click() {
    if (cx11->text().isEmpty()) {
        msg::warn(QStringLiteral("信息不能为空"));
        return;
    }
    // Line breaks, as pasted text may carry, are removed in the box itself; surrounding spaces are
    // removed only from the value that is searched.
    cx11->setText(core::StripLineBreaks(cx11->text()));
    const QString v = cx11->text().trimmed();
    const QString kind = cx12->currentText();
    // Common to all eight kinds: undeleted rows of these four work types in the user's scope. Rows
    // of other work types do not turn up in a search, even if the opening list showed them.
    const ado::Bound base = QStringLiteral("delf=0 and worktype in ('今天要发货的客户','退货的客户','换货的客户','无货发客户') and ") + scopeSql();
    auto contains = [&v](const char* column) { return QString::fromUtf8(column) + QStringLiteral(" like ") + sql::contains(v); };
    // byYear picks the sort order: yesyear for the first six kinds, addtime for 产品货号 and 厂家, both
    // newest first.
    struct Kind {
        const char* name;
        ado::Bound condition;
        bool byYear;
    };
    // 产品货号 needs an exact match, the other kinds find the text anywhere in the column. 发货快递单号
    // looks in three columns, and its parentheses matter: without them a hit in thdh would count
    // on its own and skip the scope, delf and worktype conditions.
    const QList<Kind> kinds{
        {"客户单号", contains("taobaodanhao") + QStringLiteral(" and ghstk=0 and bak=0"), true},
        {"旺旺号", contains("pname") + QStringLiteral(" and atype='门店客户' and ghstk=0 and bak=0"), true},
        {"姓名", contains("kehurealname") + QStringLiteral(" and atype='门店客户' and ghstk=0 and bak=0"), true},
        {"电话或其他", contains("pcontent") + QStringLiteral(" and atype='门店客户' and ghstk=0 and bak=0"), true},
        {"采购订单号", contains("ptype") + QStringLiteral(" and ghstk=0 and bak=0"), true},
        {"发货快递单号", QStringLiteral("(") + contains("pbank2") + QStringLiteral(" or ") + contains("thdh") + QStringLiteral(" or ") + contains("txt2") +
                              QStringLiteral(") and ghstk=0 and bak=0"),
         true},
        {"产品货号", QStringLiteral("email=") + sql::value(v) + QStringLiteral(" and ghstk=0 and atype='门店客户'"), false},
        {"厂家", contains("tel") + QStringLiteral(" and ghstk=0 and atype='门店客户'"), false},
    };
    for (const Kind& k : kinds)
        if (kind == QString::fromUtf8(k.name))
            setSource(base + QStringLiteral(" and ") + k.condition, k.byYear ? QStringLiteral("yesyear desc") : QStringLiteral("addtime desc"));
    Adodc1->Refresh();
    showColumns();
    if (Adodc1->count() == 0) msg::info(QStringLiteral("没有信息！！！"));

    // the progress display: placed into the status bar once per window
    dockbar();
    Panel1->setText(QStringLiteral("正在处理中 ..."));
    for (int i = 1; i <= ProgressBar1->maximum(); ++i) {
        ProgressBar1->setValue(i);
        Label1->setText(QString::number(i));
    }
    Label1->clear();
    Panel1->setText(QStringLiteral("处理完成"));
}

// docked_ lets later searches return at once, so the bar is added to the status bar a single time.
// Its height is capped at the status bar's size hint to keep that bar from growing, and show()
// undoes the hide() of the constructor.
void del::dockbar() {
    if (docked_) return;
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setMaximumHeight(StatusBar1->sizeHint().height());
    ProgressBar1->setStyleSheet(QStringLiteral("QProgressBar { border: none; } QProgressBar::chunk { background-color: rgb(255, 125, 0); }"));
    StatusBar1->addPermanentWidget(ProgressBar1, 1);
    ProgressBar1->show();
    docked_ = true;
}

// The question comes first; after a yes on an empty list the method ends without a message, as
// there is no current row to take a key from.
void del::Image1_Click() {
    if (!msg::yesNo(QStringLiteral("将要删除该条记录，确认吗?"), QStringLiteral("确认"))) return;
    if (Adodc1->eof()) return;
    deleteOrder(Adodc1->currentText(QStringLiteral("id_key")));
    Adodc1->Refresh();
    showColumns();
    msg::info(QStringLiteral("ok"));
}

// ---- mydel ----

mydel::mydel() {
    setWindowTitle(QStringLiteral("del"));
    Command1 = ui::button(this, "Command1", QStringLiteral("删除"));
    Adodc1 = ui::make<ado::DataControl>(this, "Adodc1");
    DataGrid1 = ui::make<ado::DataGrid>(this, "DataGrid1");
    auto* top = new QHBoxLayout;
    top->addWidget(Command1);
    top->addStretch(1);
    auto* root = new QVBoxLayout(this);
    root->addLayout(top);
    root->addWidget(DataGrid1, 1);
    resize(900, 500);
    ui::on(Command1, &QPushButton::clicked, this, &mydel::Command1_Click);
}

// Lists order heads only (ischild=0) whose jiedanren is the current user. Their work type is not
// the counter sale that deleteOrder exempts, so deleting one takes its lines along.
void mydel::Form_Load() {
    const core::Session& s = core::session();
    Adodc1->ConnectionString = s.ServerConnStr2;
    Adodc1->RecordSource = QStringLiteral("select * from xinyu where ischild=0 and delf=0 and ") + scopeSql() +
                           QStringLiteral(" and worktype='销售开单-已采集' and jiedanren=") + sql::value(s.CurrentUserId);
    DataGrid1->setDataSource(Adodc1);
    Adodc1->Refresh();
}

// The eof test guards the read of id_key, which needs a current row. This window deletes without
// asking first.
void mydel::Command1_Click() {
    if (Adodc1->eof()) {
        msg::info(QStringLiteral("没有记录"));
        return;
    }
    deleteOrder(Adodc1->currentText(QStringLiteral("id_key")));
    Adodc1->Refresh();
    msg::info(QStringLiteral("删除成功!!!"));
}

} // namespace settlement

using settlement::del;
using settlement::mydel;
UI_REGISTER_MODAL_FORM(del);
UI_REGISTER_MODAL_FORM(mydel);

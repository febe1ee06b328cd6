/*
 * Lists rows of the Performance table in windows that share one frame for search, refresh, paging,
 * deletion and editing. hdbm shows the newest rows of the cloud database; the other windows hand a
 * query and a field list to RecordList. Form_Load lays out the columns before addXX fills them.
 * Two rules tie the parts together: tree column 1 holds the record id, and shownDb_ names the
 * database the visible rows came from, so that a record is later opened in the right place.
 */
#include "records/record_lists.h"

#include "core/cloud.h"
#include "core/session.h"
#include "core/settings.h"
#include "core/sql.h"
#include "core/sql_bound.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "core/ui/msgbox.h"
#include "core/ui/treewidget.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <optional>

namespace record_lists {

// Runs in parallel with signUpColumns, 17 entries each: a search takes the position of a caption
// here and uses the column at the same position there, so 活动价 at index 5 searches title3. Insert,
// remove or move entries in both lists together.
const QStringList& signUpCaptions() {
    static const QStringList c{QStringLiteral("活动名称"), QStringLiteral("信誉"),     QStringLiteral("DIR"),        QStringLiteral("销量记录"),
                               QStringLiteral("评价记录"), QStringLiteral("活动价"),   QStringLiteral("包邮"),       QStringLiteral("审核时间"),
                               QStringLiteral("优先通过"), QStringLiteral("活动时间"), QStringLiteral("报名网址"),   QStringLiteral("展示页面"),
                               QStringLiteral("参加次数"), QStringLiteral("活动价记录"), QStringLiteral("报名数量"), QStringLiteral("发货速度"),
                               QStringLiteral("历史价格")};
    return c;
}
const QStringList& signUpColumns() {
    static const QStringList c{QStringLiteral("title"),   QStringLiteral("State"),   QStringLiteral("month2"),  QStringLiteral("shijian"),
                               QStringLiteral("title2"),  QStringLiteral("title3"),  QStringLiteral("title4"),  QStringLiteral("title5"),
                               QStringLiteral("title6"),  QStringLiteral("title7"),  QStringLiteral("title8"),  QStringLiteral("title9"),
                               QStringLiteral("title10"), QStringLiteral("title11"), QStringLiteral("title12"), QStringLiteral("title13"),
                               QStringLiteral("title14")};
    return c;
}

// ---------------------------------------------------------------- frame

RecordFrame::RecordFrame(const QString& caption, const QString& deleteCaption, bool addButton) {
    setWindowTitle(caption);
    setMdiChild(true);
    Frame1 = ui::make<QGroupBox>(this, QStringLiteral("Frame1"), QStringLiteral("操作区"));
    Text1 = ui::lineEdit(Frame1, QStringLiteral("Text1"));
    Text1->setMinimumWidth(160);
    Combo1 = ui::editableCombo(Frame1, QStringLiteral("Combo1"), signUpCaptions());
    Combo1->setMinimumWidth(120);
    Command1 = ui::button(Frame1, QStringLiteral("Command1"), QStringLiteral("搜索"));
    Command2 = ui::button(Frame1, QStringLiteral("Command2"), QStringLiteral("刷新"));
    if (addButton) Command3 = ui::button(Frame1, QStringLiteral("Command3"), QStringLiteral("增加新活动"));
    Command4 = ui::button(Frame1, QStringLiteral("Command4"), deleteCaption);
    const ui::PageButtons pb =
        ui::makePageButtons(Frame1, QStringLiteral("Command5"), QStringLiteral("Command6"), QStringLiteral("Command7"), QStringLiteral("Command8"));
    Command5 = static_cast<QPushButton*>(pb.first);
    Command6 = static_cast<QPushButton*>(pb.previous);
    Command7 = static_cast<QPushButton*>(pb.next);
    Command8 = static_cast<QPushButton*>(pb.last);
    auto* bar = new QHBoxLayout(Frame1);
    bar->addWidget(Text1, 1);
    bar->addWidget(Combo1);
    for (QPushButton* b : {Command1, Command2, Command3, Command4}) if (b) bar->addWidget(b);
    bar->addSpacing(24);
    for (QPushButton* b : {Command5, Command6, Command7, Command8}) bar->addWidget(b);

    ListView1 = ui::reportList(this, QStringLiteral("ListView1"));
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(Frame1);
    lay->addWidget(ListView1, 1);
    resize(1100, 560);

    pages_ = new ui::PagedList(ListView1, this);
    pages_->pager.pageno = 0;   // 0 and 0 until a fill finds rows
    pages_->setButtons(pb);
    pages_->setRefill([this] { refill(); });
    ui::on(Command2, &QPushButton::clicked, this, [this] { refill(); });
    ui::on(Command4, &QPushButton::clicked, this, &RecordFrame::deleteTicked);
    ui::onDoubleClick(ListView1, this, [this] { ListView1_DblClick(); });
}

// Collects the ticked ids, checks them, asks, deletes and reloads, in that order, so nothing is
// removed before the user agrees and the message follows the reload.
void RecordFrame::deleteTicked() {
    QStringList keys;
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i)
        if (ListView1->topLevelItem(i)->checkState(0) == Qt::Checked) keys << ListView1->topLevelItem(i)->text(1);
    if (keys.isEmpty()) {
        msg::info(QStringLiteral("您什么也没有选择 无法操作！！！  "));
        return;
    }
    const std::optional<QString> ids = sql::idList(keys);
    if (!ids) throw ado::Error(QStringLiteral("列表中的编号不是数字，没有删除。"));
    // rows go for good, of any kind and any user: ask first
    if (!msg::yesNo(QStringLiteral("确定删除？"))) return;
    const int removed = removeRows(*ids);
    refill();
    // Ticked rows that were already deleted elsewhere make the two counts differ: 5 ticked and 3
    // removed give gone = 2. A count of zero or below is reported as nothing deleted.
    const int gone = int(keys.size()) - removed;
    if (removed <= 0) msg::info(QStringLiteral("没有删除任何数据！"));
    else if (gone > 0) msg::info(QStringLiteral("已删除%1条；另有%2条记录已不存在，没有删除。").arg(removed).arg(gone));
    else msg::info(QStringLiteral("ok"));
}

void RecordFrame::ListView1_DblClick() {
    if (ListView1->topLevelItemCount() == 0) {
        msg::info(QStringLiteral("没有选择任何数据!"), QStringLiteral("操作提示"));
        return;
    }
    QTreeWidgetItem* item = ListView1->currentItem() ? ListView1->currentItem() : ListView1->topLevelItem(0);
    core::Session& s = core::session();
    // The edit window gets just the database as an argument; the record and the mode travel
    // through the session, so both must be set before open.
    s.PickedRecordId = item->text(1).toInt();
    s.RecordEditMode = QStringLiteral("修改");
    hdbmadd::open(shownDb_);
}

namespace {
// Sets the two columns the frame relies on: the tick box in column 0, which a tree item shows only
// once a check state is set, and the id in column 1, read back by deleteTicked and
// ListView1_DblClick.
void addCheckedRow(QTreeWidgetItem* item, int number, const QString& id) {
    item->setText(0, QString::number(number));
    item->setCheckState(0, Qt::Unchecked);
    item->setText(1, id);
}
} // namespace

// ---------------------------------------------------------------- hdbm

hdbm::hdbm() : RecordFrame(QStringLiteral("数据管理"), QStringLiteral("数据删除"), false) {
    Combo1->setEditText(QStringLiteral("Performance_id"));
    ui::on(Command1, &QPushButton::clicked, this, &hdbm::Command1_Click);
}

QVariant hdbm::isnu(const QVariant& v) { return v.isNull() ? QVariant(QStringLiteral("无数据")) : v; }

// Column 1 has width 0: it keeps the id for the frame's actions out of sight, while the second id
// heading shows it to the user. The 15 headings after column 1 match the fields list in addXX by
// position.
void hdbm::Form_Load() {
    ui::setupReportList(ListView1, {{QStringLiteral("序号"), 1000},
                                    {QStringLiteral("id"), 0},
                                    {QStringLiteral("title"), 3000},
                                    {QStringLiteral("id"), 1000},
                                    {QStringLiteral("pid"), 1000},
                                    {QStringLiteral("ptype"), 1000},
                                    {QStringLiteral("lj"), 1000},
                                    {QStringLiteral("addtime"), 1200},
                                    {QStringLiteral("id_key"), 1000},
                                    {QStringLiteral("title2"), 1000},
                                    {QStringLiteral("优先通过"), 2000},
                                    {QStringLiteral("活动时间"), 1000},
                                    {QStringLiteral("报名网址"), 1000},
                                    {QStringLiteral("展示页面"), 1000},
                                    {QStringLiteral("参加次数"), 1000},
                                    {QStringLiteral("活动价记录"), 1500},
                                    {QStringLiteral("报名数量"), 1000}});
    // id breaks ties of addtime so that the two pages never overlap
    query_ = QStringLiteral("select top 30 * from Performance order by addtime desc, id desc");
    shownDb_ = RecordDb::Cloud;
    addXX(query_);
}

// Loads from the query given and leaves query_ alone, so a search result gives way to the standard
// list on the next refill.
int hdbm::addXX(const QString& query) {
    ListView1->clear();
    // Declared before the recordset because locals are destroyed in reverse order: rs goes first,
    // while its connection still exists.
    core::PrivateCloud netconntv;
    ado::Recordset rs(query, netconntv.conn());
    static const QStringList fields{QStringLiteral("title"),  QStringLiteral("id"),      QStringLiteral("pid"),     QStringLiteral("ptype"),
                                    QStringLiteral("lj"),     QStringLiteral("addtime"), QStringLiteral("id_key"),  QStringLiteral("title2"),
                                    QStringLiteral("title6"), QStringLiteral("title7"),  QStringLiteral("title8"),  QStringLiteral("title9"),
                                    QStringLiteral("title10"), QStringLiteral("title11"), QStringLiteral("title12")};
    int number = 0;
    pages_->fill(rs, [&](ado::Recordset& r, QTreeWidgetItem* item) {
        addCheckedRow(item, ++number, r.text(QStringLiteral("id")));
        for (int c = 0; c < fields.size(); ++c) {
            const QVariant v = r.value(fields[c]);
            // Fields begin at tree column 2, so c = 0 puts title there and c = 14 puts title12 in
            // column 16. Null alone is replaced by 无数据.
            item->setText(c + 2, v.isNull() ? QStringLiteral("无数据") : r.text(fields[c]));
        }
    });
    Frame1->setTitle(pages_->pager.footer());
    return pages_->pager.recordCount;
}

void hdbm::refill() { addXX(query_); }

// Searches by id whatever the combo shows. toLongLong refuses empty text, trailing letters and
// numbers out of range, so 42 with spaces around it is accepted while 42a brings the message.
void hdbm::Command1_Click() {
    bool ok = false;
    const qlonglong id = Text1->text().trimmed().toLongLong(&ok);
    if (!ok) {
        msg::info(QStringLiteral("请输入要查找的记录编号（整数）。"));
        return;
    }
        // a whole number only, so pasting it changes nothing in the statement
    addXX(QStringLiteral("select * from Performance where id=") + QString::number(id));
}

// ids goes into the statement as text, so it must be a checked, non-empty number list: an empty
// one would leave in (,0), which is not valid SQL. deleteTicked returns early when nothing is
// ticked.
int hdbm::removeRows(const QString& ids) {
    core::PrivateCloud netconntv;
    return netconntv->Execute(QStringLiteral("delete from Performance where id in (") + ids + QStringLiteral(",0)"));
}

// ---------------------------------------------------------------- record lists

RecordList::RecordList(RecordListKind kind)
    : RecordFrame(QStringLiteral("活动平台-产品推广-活动报名"), QStringLiteral("活动删除"), true), kind_(std::move(kind)) {
    // This caption is the first entry of signUpCaptions, so a search works before the user picks a
    // field.
    Combo1->setEditText(QStringLiteral("活动名称"));
    ui::on(Command1, &QPushButton::clicked, this, &RecordList::Command1_Click);
    ui::on(Command3, &QPushButton::clicked, this, &RecordList::Command3_Click);
}

// Every record list gets the same 19 columns: number, hidden id and the 17 sign-up captions.
// kind_.fields must follow that order, because addXX pairs them by position.
void RecordList::Form_Load() {
    QList<ui::ListColumn> cols{{QStringLiteral("序号"), 1000}, {QStringLiteral("id"), 0}};
    const QStringList& caps = signUpCaptions();
    for (int i = 0; i < caps.size(); ++i) {
        const QString& h = caps[i];
        const int w = (h == QStringLiteral("活动名称") || h == QStringLiteral("优先通过")) ? 2000 : h == QStringLiteral("参加次数") ? 1500 : 1000;
        cols.append({h, w});
    }
    ui::setupReportList(ListView1, cols);
    addXX();
}

int RecordList::addXX() {
    ListView1->clear();
    // Has to switch back to Server here, since a search leaves Cloud behind. With the old value, a
    // deletion would send ids read from the server to the cloud database.
    shownDb_ = RecordDb::Server;
    ado::Recordset rs(kind_.query, core::session().ServerConn);
    int number = 0;
    pages_->fill(rs, [&](ado::Recordset& r, QTreeWidgetItem* item) {
        addCheckedRow(item, ++number, r.text(QStringLiteral("id")));
        for (int c = 0; c < kind_.fields.size(); ++c) item->setText(c + 2, r.text(kind_.fields[c]));
    });
    Frame1->setTitle(pages_->pager.footer());
    return pages_->pager.recordCount;
}

void RecordList::Command1_Click() {
    const QString text = Text1->text().trimmed();
    if (text.isEmpty()) {
        msg::info(QStringLiteral("搜索不能为空！"));
        return;
    }
    // The combo is editable, so its text may match no caption; indexOf then gives -1. A valid
    // index picks the column name from signUpColumns, so the combo's text itself never enters the
    // statement.
    const int field = signUpCaptions().indexOf(Combo1->currentText());
    if (field < 0) {
        msg::info(QStringLiteral("请从列表中选择要搜索的字段。"));
        return;
    }
    ListView1->clear();
    // sign-up records live in the cloud database
    const ado::Rows rows = ado::select(core::session().MainConn,
        QStringLiteral("select id, ") + signUpColumns().join(QLatin1Char(',')) + QStringLiteral(" from Performance where ptype=") +
        sql::value(QStringLiteral("活动报名要求表")) + QStringLiteral(" and userid=") + sql::value(core::session().CurrentUserId) +
        QStringLiteral(" and ") + signUpColumns()[field] + QStringLiteral(" like ") + sql::contains(text) + QStringLiteral(" order by id"));
    // From here until the next addXX, deleting and editing must go to the cloud, where these ids
    // were read.
    shownDb_ = RecordDb::Cloud;
    int number = 0;
    for (const QVariantList& r : rows.rows) {
        auto* item = new QTreeWidgetItem(ListView1);
        addCheckedRow(item, ++number, r.value(0).toString());
        for (int c = 1; c < r.size(); ++c) item->setText(c + 1, r.value(c).toString());
    }
}

void RecordList::Command3_Click() {
    core::session().RecordEditMode = QStringLiteral("增加");
    hdbmadd::open(RecordDb::Cloud);
}

int RecordList::removeRows(const QString& ids) {
    return recordConn(shownDb_).Execute(QStringLiteral("delete from Performance where id in (") + ids + QStringLiteral(",0)"));
}

// ---------------------------------------------------------------- members

namespace {
// Replaces the first entries of signUpColumns with head and keeps the rest. from must equal the
// length of head, or the later fields shift under the wrong headings: bank0 passes 3 names and
// from = 3, which leaves 14 sign-up columns and again makes 17.
QStringList modelFrom(const QStringList& head, int from) {
    QStringList f = head;
    f += signUpColumns().mid(from);
    return f;
}
const QString kSelect = QStringLiteral("select * from Performance where ");
} // namespace

// The brackets keep the three or-conditions under the ptype and title6 tests. The first
// placeholder takes the account set, the second the owner. bank0 calls this while it is
// constructed, so a changed setting shows in a newly built window.
ado::Bound bankQuery() {
    return ado::Bound(kSelect + QStringLiteral("ptype='存储设置小类' and title6 is not null and title6<>'无数据' and (title in ('预支款','虚拟账户') "
                                               "or zhangtao=? or title6=?) order by title7 desc, title8 desc, id"),
                      {core::setting(u"records/bank_account_set"), core::setting(u"records/bank_owner")});
}

// The record list windows share one caption, so the object name set here is what tells them apart.
// The query takes one exact ptype plus every ptype containing 收租记录, for all users.
chuzu::chuzu()
    : RecordList({ado::Bound(kSelect + QStringLiteral("ptype='work-chongwushop-szjh' or ptype like '%收租记录%' order by id")), signUpColumns()}) { setObjectName(QStringLiteral("chuzu")); }
zcfz0::zcfz0() : RecordList({ado::Bound(kSelect + QStringLiteral("ptype='work-chongwushop-zcfz' or ptype like '%负债%' order by id")), signUpColumns()}) { setObjectName(QStringLiteral("zcfz0")); }
bank0::bank0()
    : RecordList({bankQuery(), modelFrom({QStringLiteral("lj"), QStringLiteral("title8"), QStringLiteral("title")}, 3)}) { setObjectName(QStringLiteral("bank0")); }
shouru::shouru()
    : RecordList({ado::Bound(kSelect + QStringLiteral("ptype='work-chongwushop-gztz' order by id")),
                  modelFrom({QStringLiteral("title2"), QStringLiteral("lj"), QStringLiteral("id_key"), QStringLiteral("pname"), QStringLiteral("title2"),
                             QStringLiteral("money"), QStringLiteral("dj"), QStringLiteral("addtime")},
                            8)}) { setObjectName(QStringLiteral("shouru")); }
xiaofei::xiaofei()
    : RecordList({ado::Bound(kSelect + QStringLiteral("ptype='work-chongwushop-shxf' order by id")),
                  modelFrom({QStringLiteral("title5"), QStringLiteral("title2"), QStringLiteral("lj"), QStringLiteral("id_key"), QStringLiteral("pname"),
                             QStringLiteral("title3"), QStringLiteral("money"), QStringLiteral("money1"), QStringLiteral("addtime")},
                            9)}) { setObjectName(QStringLiteral("xiaofei")); }
// Takes entries whose parent is a 人生账户 record with a title other than 已完结, plus all 个人主页记帐
// entries, and keeps the newest 100 of both together. id settles equal addtime values, so the cut
// at 100 does not vary between runs on the same data.
cwlishu::cwlishu()
    : RecordList({ado::Bound(QStringLiteral("select top 100 * from Performance where pid in (select id from Performance where ptype='人生账户' and title is not null "
                                 "and title<>'已完结') or ptype='个人主页记帐' order by addtime desc, id desc")),
                  modelFrom({QStringLiteral("addtime"), QStringLiteral("money1"), QStringLiteral("money3"), QStringLiteral("money"), QStringLiteral("ptype"),
                             QStringLiteral("title2"), QStringLiteral("title4")},
                            7)}) { setObjectName(QStringLiteral("cwlishu")); }
// Lists the 人生账户 records themselves, oldest first, the opposite of cwlishu.
rsjtaobao::rsjtaobao()
    : RecordList({ado::Bound(kSelect + QStringLiteral("ptype='人生账户' order by addtime, id")),
                  modelFrom({QStringLiteral("id_key"), QStringLiteral("title2"), QStringLiteral("pname"), QStringLiteral("dj"), QStringLiteral("money3"),
                             QStringLiteral("money"), QStringLiteral("addtime")},
                            7)}) { setObjectName(QStringLiteral("rsjtaobao")); }

UI_REGISTER_FORM(hdbm);
UI_REGISTER_FORM(chuzu);
UI_REGISTER_FORM(zcfz0);
UI_REGISTER_FORM(bank0);
UI_REGISTER_FORM(shouru);
UI_REGISTER_FORM(xiaofei);
UI_REGISTER_FORM(cwlishu);
UI_REGISTER_FORM(rsjtaobao);

} // namespace record_lists

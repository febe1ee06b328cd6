/*
 * Searches the users in the table buser and adds the picked one as a friend of the signed-in user.
 * Form_Load and Command1_Click each give the grid's list a new query, and Command2_Click works on
 * the row then selected. A friend is itself a row of buser, told apart by its usertype, so the
 * search has to keep such link rows out. After an insert the panel is told by name to reload its
 * friend list.
 */
#include "messenger/mybrivellecx.h"

#include "core/helpers.h"
#include "core/session.h"
#include "core/sql_bound.h"
#include "core/ui/calls.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "core/ui/msgbox.h"
#include "core/ui/watch.h"
#include "platform/ado/datagrid.h"
#include "platform/media/poller.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace messenger {

namespace {
// Stored in usertype, where it marks a row as a friend link. The search, the duplicate test and
// the insert must use the same text, or links would turn up as users and be added twice.
const QString kFriend = QStringLiteral("我的好友");
// Shared by both queries. The names must agree with the grid's columns set in the constructor, and
// Command2_Click reads id_key and userid by name from the selected row.
QString columns() { return QStringLiteral("userid, username, id_key"); }
} // namespace

mybrivellecx::mybrivellecx() {
    setWindowTitle(QStringLiteral("用户查询"));
    Frame1 = ui::make<QGroupBox>(this, "Frame1", QStringLiteral("查询结果"));
    Adodc1 = ui::make<ado::DataControl>(this, "Adodc1");
    DataGrid1 = ui::make<ado::DataGrid>(Frame1, "DataGrid1");
    Text1 = ui::lineEdit(Frame1, "Text1");
    Command1 = ui::button(Frame1, "Command1", QStringLiteral("查询"));
    Command2 = ui::button(Frame1, "Command2", QStringLiteral("加为好友"));
    auto* g = new QGridLayout(Frame1);
    g->addWidget(DataGrid1, 0, 0, 1, 3);
    g->addWidget(Text1, 1, 0);
    g->addWidget(Command1, 1, 1);
    g->addWidget(Command2, 1, 2);
    g->setColumnStretch(0, 1);
    (new QVBoxLayout(this))->addWidget(Frame1);
    resize(460, 380);
    list_ = new media::GridList(Adodc1, DataGrid1, this);
    list_->setColumns({{QStringLiteral("userid"), QStringLiteral("用户名")},
                       {QStringLiteral("username"), QStringLiteral("姓名")},
                       {QStringLiteral("id_key"), QStringLiteral("id_key")}});
    DataGrid1->horizontalHeader()->setStretchLastSection(true);
    ui::on(Command1, &QPushButton::clicked, this, &mybrivellecx::Command1_Click);
    // Return in the search box runs the same search as the button.
    ui::on(Text1, &QLineEdit::returnPressed, this, &mybrivellecx::Command1_Click);
    ui::on(Command2, &QPushButton::clicked, this, &mybrivellecx::Command2_Click);
}

void mybrivellecx::Form_Load() {
    const core::Session& s = core::session();
    if (s.RunMode == QStringLiteral("主程序")) writeStatus();
    // A first list of at most 30 users, without the signed-in one, so the grid has something to
    // pick from before a search.
    list_->setQuery(s.ServerConnStr2, QStringLiteral("select top 30 ") + columns() +
                                          QStringLiteral(" from buser where userid<>") + sql::value(s.CurrentUserId));
}

// An empty box is not refused; the search then runs with an empty text. Rows whose usertype is
// NULL do not appear, since <> is not true for NULL in SQL.
void mybrivellecx::Command1_Click() {
    const QString t = core::StripLineBreaks(Text1->text().trimmed());
    list_->setQuery(core::session().ServerConnStr2, QStringLiteral("select ") + columns() +
                                                        QStringLiteral(" from buser where usertype<>") + sql::value(kFriend) +
                                                        QStringLiteral(" and userid like ") + sql::contains(t));
}

void mybrivellecx::Command2_Click() {
    if (!list_->hasRow()) {
        msg::info(QStringLiteral("没有选择任何数据!"));
        return;
    }
    core::Session& s = core::session();
    const QString pickedKey = list_->current(QStringLiteral("id_key")).toString();
    const QString friendId = list_->current(QStringLiteral("userid")).toString();
    // The link is looked up by owner and by the picked row's id_key. If "a01" picks the row K7 of
    // "b02", this counts links with pid_userid a01 and pid_key K7: 0 goes on to the insert, 1 ends
    // with the notice.
    const int have = s.ServerConn2
                         .Scalar(QStringLiteral("select count(*) from buser where usertype=? and pid_userid=? and pid_key=?"),
                                 {kFriend, s.CurrentUserId, pickedKey})
                         .toInt();
    if (have > 0) {
        msg::info(QStringLiteral("已经存在，不需要增加！！！"));
        return;
    }
    // One row in one direction: for the same pick it holds a new key, K7, b02, the friend type and
    // a01. Nothing is written for b02's own list.
    s.ServerConn2.Execute(QStringLiteral("insert into buser (id_key, pid_key, userid, usertype, pid_userid) values (?, ?, ?, ?, ?)"),
                          {core::NewRecordKey(), pickedKey, friendId, kFriend, s.CurrentUserId});
    msg::info(QStringLiteral("成功"));
    ui::callWindow(QStringLiteral("mybrivelle"), QStringLiteral("tree1"));
}

UI_REGISTER_MODAL_FORM(mybrivellecx);

} // namespace messenger

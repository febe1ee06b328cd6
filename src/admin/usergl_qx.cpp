/*
 * Edits the one buser row whose usernum is in the session's PickedUserNum. cs() fills the pick
 * lists through MainConn, then the fields and the shop tree through ServerConn; it runs on load,
 * after a save, and when the user list calls it for an editor that is already open. Command1_Click
 * writes the fields back in a single update and reloads through cs(), so the form then shows what
 * the database holds. A PickedUserNum that is not a whole number, or that matches no row, loads no
 * user and changes none.
 */
#include "admin/usergl_qx.h"

#include "admin/admin_common.h"
#include "core/helpers.h"
#include "core/session.h"
#include "core/sql.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "core/ui/msgbox.h"
#include "core/ui/watch.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace admin {

namespace {
// an editable list that starts with no text shown
QComboBox* choice(QWidget* parent, const char* name, const QStringList& items) {
    auto* c = ui::editableCombo(parent, QString::fromLatin1(name), items);
    c->setEditText(QString());
    return c;
}
// Clears and refills a pick list, each entry once, keeping the typed text.
void refill(QComboBox* c, const QStringList& entries) {
    // Clearing an editable combo and adding its first item both change the edit text in Qt, so the
    // text is saved first and put back last.
    const QString text = c->currentText();
    c->clear();
    // Only an exact match of the whole entry counts as a duplicate: 销售部 from the fixed list and
    // again from Rc_departinfo gives one item, while names that differ in case both stay.
    for (const QString& e : entries)
        if (c->findText(e, Qt::MatchFixedString | Qt::MatchCaseSensitive) < 0) c->addItem(e);
    c->setEditText(text);
}
// Collects one column in the order of the query; a query without rows gives an empty list, and
// refill then leaves the pick list empty.
QStringList column(const QString& sqlText, const char* name, ado::Connection& conn) {
    QStringList out;
    ado::Recordset rs(sqlText, conn);
    for (; !rs.eof(); rs.MoveNext()) out << rs.text(QString::fromLatin1(name));
    return out;
}
} // namespace

// Builds the widgets and the layout only; the data comes later, when Form_Load calls cs().
usergl_qx::usergl_qx() {
    setWindowTitle(QStringLiteral("用户权限"));
    Frame1 = ui::make<QGroupBox>(this, "Frame1", QStringLiteral("基本信息"));
    const QStringList onOff = {QStringLiteral("关闭"), QStringLiteral("开通")};
    zt = choice(Frame1, "zt", onOff);
    waiwnag = choice(Frame1, "waiwnag", onOff);
    neiwang = choice(Frame1, "neiwang", onOff);
    Combo1 = choice(Frame1, "Combo1", {QStringLiteral("销售部"), QStringLiteral("发货部"), QStringLiteral("售后部")});
    // Command1_Click compares with exactly this text and refuses to save while it stands, so
    // change both together. Loading a user replaces it with the stored userstype.
    Combo1->setEditText(QStringLiteral("请选择"));
    username = ui::lineEdit(Frame1, "username");
    mytel = ui::lineEdit(Frame1, "mytel");
    mysfz = ui::lineEdit(Frame1, "mysfz");
    mybank = ui::lineEdit(Frame1, "mybank");
    // Starts without items because the role names come from Rc_RoleInfo in cs().
    Combo2 = choice(Frame1, "Combo2", {});
    Combo3 = choice(Frame1, "Combo3", {QStringLiteral("销售"), QStringLiteral("审单"), QStringLiteral("配货"), QStringLiteral("发货"),
                                      QStringLiteral("售后"), QStringLiteral("老板"), QStringLiteral("分销")});
    Combo4 = choice(Frame1, "Combo4", {QStringLiteral("老版本"), QStringLiteral("1.0"), QStringLiteral("2.0"), QStringLiteral("3.0")});
    Text1 = ui::lineEdit(Frame1, "Text1");
    // The UserId is for display: the update in Command1_Click neither writes it nor searches by
    // it.
    Text1->setReadOnly(true);
    myqq = ui::lineEdit(Frame1, "myqq");
    myemail = ui::lineEdit(Frame1, "myemail");
    Combo5 = choice(Frame1, "Combo5", {QStringLiteral("审核通过"), QStringLiteral("锁定")});
    useridzw = ui::label(Frame1, "useridzw");
    TreeView1 = ui::treeView(Frame1, "TreeView1");
    TreeView1->setMinimumWidth(200);   // the form beside it would squeeze the shop names to "演..."
    Command1 = ui::button(Frame1, "Command1", QStringLiteral("保存"));

    auto* switches = new QHBoxLayout;
    switches->addWidget(new QLabel(QStringLiteral("用户状态："), Frame1));
    switches->addWidget(useridzw);
    // The labels tell which switch is which: zt is 内网 and goes to netok1, waiwnag is 外网 and goes
    // to netok2, neiwang is weboa and goes to netok3. Loading and saving must keep the same pairs.
    for (auto [label, c] : {std::pair{QStringLiteral("内网:"), zt}, std::pair{QStringLiteral("外网："), waiwnag},
                            std::pair{QStringLiteral("weboa:"), neiwang}}) {
        switches->addWidget(new QLabel(label, Frame1));
        switches->addWidget(c);
    }
    auto* f = new QFormLayout;
    f->addRow(switches);
    f->addRow(QStringLiteral("部门:"), Combo1);
    f->addRow(QStringLiteral("姓名："), username);
    f->addRow(QStringLiteral("电话："), mytel);
    f->addRow(QStringLiteral("身份证号"), mysfz);
    f->addRow(QStringLiteral("工资账号："), mybank);
    f->addRow(QStringLiteral("权限：") + QStringLiteral(" 软件权限:"), Combo2);
    f->addRow(QStringLiteral("业务权限:"), Combo3);
    f->addRow(QStringLiteral("版本："), Combo4);
    f->addRow(QStringLiteral("userid:"), Text1);
    f->addRow(QStringLiteral("QQ："), myqq);
    f->addRow(QStringLiteral("邮箱："), myemail);
    f->addRow(QStringLiteral("账号登录关闭"), Combo5);
    auto* inner = new QHBoxLayout(Frame1);
    auto* left = new QVBoxLayout;
    left->addLayout(f);
    left->addWidget(Command1);
    inner->addLayout(left);
    inner->addWidget(TreeView1);
    (new QVBoxLayout(this))->addWidget(Frame1);

    ui::on(Command1, &QPushButton::clicked, this, &usergl_qx::Command1_Click);
}

void usergl_qx::Form_Load() {
    placeTopLeft(this);
    writeStatus();
    ui::WindowWatch watch{this};
    ui::letEvents();
    cs();
}

void usergl_qx::cs() {
    core::Session& s = core::session();
    // The fixed departments stay on offer even if the table has none; refill drops the repeats.
    QStringList departs = {QStringLiteral("销售部"), QStringLiteral("发货部"), QStringLiteral("售后部")};
    departs << column(QStringLiteral("select departname from Rc_departinfo order by departid"), "departname", s.MainConn);
    refill(Combo1, departs);
    refill(Combo2, column(QStringLiteral("select RoleName from Rc_RoleInfo order by RoleID"), "RoleName", s.MainConn));

    bool ok = false;
    // " 12 " gives 12; an empty text or "12a" clears ok, and the recordset is then not opened. The
    // test of ok must therefore stay in front of rs.eof() below.
    const int num = s.PickedUserNum.trimmed().toInt(&ok);
    ado::Recordset rs;
    if (ok) rs.Open(QStringLiteral("select * from buser where usernum=") + QString::number(num), s.ServerConn);
    if (ok && !rs.eof()) {
        auto t = [&rs](const char* c) { return rs.text(QString::fromLatin1(c)); };
        // The stored text is set as edit text, not looked up in the list, so a value that the list
        // does not offer is still shown and saved back unchanged.
        zt->setEditText(t("netok1"));
        waiwnag->setEditText(t("netok2"));
        neiwang->setEditText(t("netok3"));
        Combo1->setEditText(t("userstype"));
        username->setText(t("username"));
        mytel->setText(t("CompPhone"));
        mysfz->setText(t("Usersfz"));
        mybank->setText(t("UserICQ"));
        Combo2->setEditText(t("Rolename"));
        Combo3->setEditText(t("bumen"));
        Combo4->setEditText(t("userver"));
        Text1->setText(t("UserId"));
        useridzw->setText(t("UserId"));
        myqq->setText(t("UserQQ"));
        myemail->setText(t("UserMail"));
        Combo5->setEditText(t("Status"));
        userId_ = t("UserId");
        shopList_ = t("shopqx");
    } else {
        // Without a user, the tree below must not be built from the id and shop rights of the one
        // loaded before.
        userId_.clear();
        shopList_.clear();
    }
    fillShopTree(TreeView1, userId_ + QStringLiteral(" 所拥有的权限"), shopList_);
}

void usergl_qx::Command1_Click() {
    if (Combo1->currentText() == QStringLiteral("请选择")) {
        msg::info(QStringLiteral("请选择部门"));
        return;
    }
    // The shop rights are read from the tree before cs() rebuilds it from the stored list; after
    // that call the user's new choices would be gone.
    const QString shops = shopListFromTree(TreeView1);
    core::Session& s = core::session();
    bool ok = false;
    const int num = s.PickedUserNum.trimmed().toInt(&ok);
    // Stays 0 when the number cannot be read, so that case ends in the same warning as a usernum
    // without a row.
    int changed = 0;
    if (ok) {
        // Values are bound by position: the order of the list must follow the question marks, 16
        // columns and then the usernum of the where clause. A new column needs its mark and its
        // value at the same place in both.
        changed = s.ServerConn.Execute(
            QStringLiteral("update buser set Rolename=?, bumen=?, userver=?, Status=?, netok1=?, netok2=?, netok3=?, "
                           "Usersfz=?, username=?, UserQQ=?, UserMail=?, CompPhone=?, UserICQ=?, userstype=?, "
                           "updatetime=?, shopqx=? where usernum=?"),
            {Combo2->currentText(), Combo3->currentText(), Combo4->currentText(), Combo5->currentText(), zt->currentText(),
             waiwnag->currentText(), neiwang->currentText(), mysfz->text(), username->text(), myqq->text(),
             myemail->text(), mytel->text(), mybank->text(), Combo1->currentText(), core::nowStamp(), shops, num});
    }
    // Reloading comes before either message, so the stored state is already in the form when the
    // box appears.
    cs();
    if (changed == 0) {
        msg::warn(QStringLiteral("没有找到此用户，未作任何修改！"));
        return;
    }
    msg::info(QStringLiteral("成功操作！！！"));
}

UI_REGISTER_MODAL_FORM(usergl_qx);

} // namespace admin

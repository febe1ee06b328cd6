/*
 * Collects the data and shop rights of a new system user and stores them as one buser row.
 * Form_Load fills the department choices and the shop tree; Command1_Click then checks the
 * required fields, reads the ticked shops, looks for an existing user with the same id and inserts
 * the row. After that it refreshes the usergluser list and rebuilds the tree for the next entry.
 * Departments come from MainConn, while users are checked and written through ServerConn.
 */
#include "admin/usergl_add.h"

#include "admin/admin_common.h"
#include "admin/usergluser.h"
#include "core/helpers.h"
#include "core/session.h"
#include "core/sql_bound.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "core/ui/msgbox.h"
#include "core/ui/watch.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace admin {

usergl_add::usergl_add() {
    setWindowTitle(QStringLiteral("增加客户"));
    Frame1 = ui::make<QGroupBox>(this, "Frame1", QStringLiteral("基本信息"));
    Text1 = ui::lineEdit(Frame1, "Text1");
    // The default password is an installation secret: shown masked only.
    Text2 = ui::passwordEdit(Frame1, "Text2", defaultNewUserPassword());
    Text3 = ui::lineEdit(Frame1, "Text3");
    sfz = ui::lineEdit(Frame1, "sfz");
    mytel = ui::lineEdit(Frame1, "mytel", QStringLiteral("无数据"));
    myqq = ui::lineEdit(Frame1, "myqq", QStringLiteral("无数据"));
    myemail = ui::lineEdit(Frame1, "myemail", QStringLiteral("无数据"));
    mybank = ui::lineEdit(Frame1, "mybank", QStringLiteral("无数据"));
    Combo1 = ui::editableCombo(Frame1, "Combo1");
    Combo1->setEditText(QStringLiteral("请选择部门"));
    auto* f = new QFormLayout(Frame1);
    f->addRow(QStringLiteral("用户名："), Text1);
    f->addRow(QStringLiteral("密码："), Text2);
    f->addRow(QStringLiteral("真实姓名："), Text3);
    f->addRow(QStringLiteral("身份证号:"), sfz);
    f->addRow(QStringLiteral("电话："), mytel);
    f->addRow(QStringLiteral("QQ："), myqq);
    f->addRow(QStringLiteral("邮箱："), myemail);
    f->addRow(QStringLiteral("工资银行账号/收款人："), mybank);
    f->addRow(QStringLiteral("工作部门"), Combo1);

    Frame2 = ui::make<QGroupBox>(this, "Frame2", QStringLiteral("用户权限"));
    TreeView1 = ui::treeView(Frame2, "TreeView1");
    (new QVBoxLayout(Frame2))->addWidget(TreeView1);

    Frame3 = ui::make<QGroupBox>(this, "Frame3", QStringLiteral("操作"));
    Command1 = ui::button(Frame3, "Command1", QStringLiteral("保存"));
    (new QHBoxLayout(Frame3))->addWidget(Command1);

    auto* top = new QHBoxLayout;
    top->addWidget(Frame1);
    top->addWidget(Frame2);
    auto* main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addWidget(Frame3);

    ui::on(Command1, &QPushButton::clicked, this, &usergl_add::Command1_Click);
    ui::on(TreeView1, &QTreeWidget::itemClicked, this, &usergl_add::TreeView1_NodeClick);
}

// Passes an empty rights list, where userallqx passes the signed-in user's own.
void usergl_add::rebuildShopTree() { fillShopTree(TreeView1, QStringLiteral(" 所拥有的权限"), QString()); }

void usergl_add::Form_Load() {
    ui::WindowWatch watch{this};
    ui::letEvents();
    placeTopLeft(this);
    writeStatus();
    TreeView1->clear();
    // Fills in a generated key only when the field is empty, so text already there survives
    // another load.
    if (sfz->text().isEmpty()) sfz->setText(core::NewRecordKey());
    ado::Recordset rs(QStringLiteral("select departname from Rc_departinfo order by departid"), core::session().MainConn);
    for (; !rs.eof(); rs.MoveNext()) Combo1->addItem(rs.text(QStringLiteral("departname")));
    // Adding the first item to an empty combo box selects it and overwrites the edit text, so the
    // prompt has to be set again after the loop.
    Combo1->setEditText(QStringLiteral("请选择部门"));
    rebuildShopTree();
}

// Ticking a shop ticks the node above it, one level up. Unticking has no such effect, because
// other shops under the same parent may still be ticked.
void usergl_add::TreeView1_NodeClick(QTreeWidgetItem* node, int) {
    if (nodeKey(node).contains(QStringLiteral("bktree_treeid_K_")) && node->checkState(0) == Qt::Checked && node->parent())
        node->parent()->setCheckState(0, Qt::Checked);
}

void usergl_add::Command1_Click() {
    // Trimmed before the tests, so an id or a name of blanks counts as empty.
    const QString userId = Text1->text().trimmed();
    const QString name = Text3->text().trimmed();
    if (userId.isEmpty() || name.isEmpty()) {
        msg::info(QStringLiteral("用户名不能为空!!!"));
        return;
    }
    // Has to be read before rebuildShopTree() below replaces the ticked nodes.
    const QString shops = shopListFromTree(TreeView1);
    core::Session& s = core::session();
    // Looks only at live rows of type 系统用户: an id found solely on a row with another type, or with
    // delf other than 0, can be used again.
    if (ado::scalar(s.ServerConn, QStringLiteral("select count(*) from buser where delf=0 and UserId=") + sql::value(userId) +
                                      QStringLiteral(" and usertype='系统用户'"))
            .toInt() > 0) {
        msg::error(QStringLiteral("对不起！ 存在此用户 ！!"));
        Text1->setFocus();
        return;
    }
    // Taken once so that SignDate and addtime are identical.
    const QString now = core::nowStamp();
    // Values match columns by position: 16 bound values for the first 16 of 17 columns, with delf
    // fixed at 0. The eighth value, mybank, thus lands in UserICQ; moving a column means moving
    // its value. The bound usertype must stay equal to the text in the duplicate check above, or
    // that check would miss users created here.
    s.ServerConn.Execute(
        QStringLiteral("insert into buser (UserId, username, UserPassword, id_key, UserQQ, UserMail, HomePhone, UserICQ, "
                       "shopqx, departname, Usersfz, zhangtao, xiangmu, usertype, SignDate, addtime, delf) "
                       "values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,0)"),
        {userId, name, core::Md5Hex(Text2->text().trimmed()), core::NewRecordKey(), myqq->text().trimmed(),
         myemail->text().trimmed(), mytel->text().trimmed(), mybank->text().trimmed(), shops,
         Combo1->currentText().trimmed(), sfz->text(), s.CurrentAccountSet, s.CurrentProject,
         QStringLiteral("系统用户"), now, now});
    msg::info(QStringLiteral("用户创建功！！！！"));
    Text1->clear();
    Text3->clear();
    usergluser& list = ui::form<usergluser>();
    // Rebuilds the categories, then reruns the list's current query, so the new user appears if
    // that query and page cover the row.
    list.usertype();
    list.addXX();
    rebuildShopTree();
}

UI_REGISTER_FORM(usergl_add);

} // namespace admin

/*
 * Keeps the account sets, one row of shjia each, and gives a new set its first administrator in
 * buser. Form_Load binds the grid to the table, and a change of the grid's row runs
 * Adodc1_MoveComplete, which copies that row into the boxes. Creating and changing write the boxes
 * back inside a transaction on ServerConn, while the list is read through ServerConnStr2. Changing
 * and deleting find their set by the shjiaID of the current grid row, not by the typed name. After
 * a write refreshList reloads the grid.
 */
#include "admin/createxiangmu.h"

#include "admin/admin_common.h"
#include "core/helpers.h"
#include "core/session.h"
#include "core/sql_bound.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "core/ui/msgbox.h"
#include "platform/ado/datagrid.h"
#include "core/ui/watch.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace admin {

namespace {
// Serves both as an entry of Combo4 and as the text Combo4_Click compares with, so the two cannot
// drift apart.
const QString kOnMain = QStringLiteral("账套数据库存在主服务器上");
// Stands in the address boxes in place of an address and is stored like one, in the columns ip and
// szshi.
const QString kSameAsMain = QStringLiteral("同主服务器ip");

} // namespace

createxiangmu::createxiangmu() {
    setWindowTitle(QStringLiteral("项目管理"));
    setMdiChild(true);
    const QStringList staticDynamic = {QStringLiteral("静态指定"), QStringLiteral("动态获得")};

    auto* account = new QGroupBox(QStringLiteral("账套账户信息"), this);
    Text1 = ui::lineEdit(account, "Text1");
    Text2 = ui::lineEdit(account, "Text2");
    Text3 = ui::passwordEdit(account, "Text3");
    auto* fa = new QFormLayout(account);
    fa->addRow(QStringLiteral("账套名称："), Text1);
    fa->addRow(QStringLiteral("管理员ID："), Text2);
    fa->addRow(QStringLiteral("管理员密码："), Text3);

    auto* settings = new QGroupBox(this);
    auto* mainSrv = new QGroupBox(QStringLiteral("系统总主服务器设置"), settings);
    Check1 = ui::check(mainSrv, "Check1", QStringLiteral("ZV聊天：Vennaro启动就启动"));
    Combo2 = ui::editableCombo(mainSrv, "Combo2", staticDynamic);
    Text10 = ui::lineEdit(mainSrv, "Text10");
    Text12 = ui::lineEdit(mainSrv, "Text12");
    auto* fm = new QFormLayout(mainSrv);
    fm->addRow(Check1);
    fm->addRow(QStringLiteral("主服务器IIS:(格式=http://xx:端口号)"), Combo2);
    fm->addRow(QStringLiteral("广域网http网址:"), Text10);
    fm->addRow(QStringLiteral("局域网http网址："), Text12);

    auto* setSrv = new QGroupBox(QStringLiteral("业务账套数据服务器设置"), settings);
    Combo3 = ui::editableCombo(setSrv, "Combo3", staticDynamic);
    Text9 = ui::lineEdit(setSrv, "Text9");
    Text13 = ui::lineEdit(setSrv, "Text13");
    Text4 = ui::lineEdit(setSrv, "Text4");
    Text5 = ui::lineEdit(setSrv, "Text5");
    Text6 = ui::passwordEdit(setSrv, "Text6");
    Combo4 = ui::editableCombo(setSrv, "Combo4", {kOnMain, QStringLiteral("账套数据库存在外地服务器上")});
    Text8 = ui::lineEdit(setSrv, "Text8");
    Text7 = ui::lineEdit(setSrv, "Text7");
    Combo1 = ui::editableCombo(setSrv, "Combo1", {QStringLiteral("本地局域网登录"), QStringLiteral("异地远程登录")});
    auto* fs = new QFormLayout(setSrv);
    fs->addRow(QStringLiteral("账套服务器IIS:(格式=http://xx:端口号)"), Combo3);
    fs->addRow(QStringLiteral("广域网http网址:"), Text9);
    fs->addRow(QStringLiteral("局域网http网址："), Text13);
    fs->addRow(QStringLiteral("账套数据库："), Text4);
    fs->addRow(QStringLiteral("数据库登录名："), Text5);
    fs->addRow(QStringLiteral("数据库密码："), Text6);
    fs->addRow(QStringLiteral("数据库存位置："), Combo4);
    fs->addRow(QStringLiteral("广域网（异地）：域名/ip地址 "), Text8);
    fs->addRow(QStringLiteral("数据库局域网地址ip地址: "), Text7);
    fs->addRow(Combo1);
    auto* note = new QLabel(QStringLiteral(" 注：如果上网的物理位置和账套数据库存所在物理位置是异地,访问则叫异地连接数据库 提醒：如果和主服务器在同一服务器上，"
                                           "则此设置IP或域名无效 将取读主服务器的IP或者域名"),
                            setSrv);
    note->setWordWrap(true);
    fs->addRow(note);

    Command1 = ui::button(settings, "Command1", QStringLiteral("创建"));
    Command2 = ui::button(settings, "Command2", QStringLiteral("新增"));
    Command4 = ui::button(settings, "Command4", QStringLiteral("修改"));
    Command5 = ui::button(settings, "Command5", QStringLiteral("刷新"));
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {Command1, Command2, Command4, Command5}) buttons->addWidget(b);
    // The two server groups stand side by side, so the window and its buttons
    // fit the height of a 768-pixel screen.
    auto* mainColumn = new QVBoxLayout;
    mainColumn->addWidget(mainSrv);
    mainColumn->addLayout(buttons);
    mainColumn->addStretch(1);
    auto* sl = new QHBoxLayout(settings);
    sl->addLayout(mainColumn);
    sl->addWidget(setSrv);
    Command3 = ui::button(this, "Command3", QStringLiteral("del"));

    auto* listFrame = new QGroupBox(QStringLiteral("账套列表区"), this);
    Adodc1 = ui::make<ado::DataControl>(this, "Adodc1");
    DataGrid1 = ui::make<ado::DataGrid>(listFrame, "DataGrid1");
    (new QVBoxLayout(listFrame))->addWidget(DataGrid1);

    auto* left = new QVBoxLayout;
    left->addWidget(account);
    left->addWidget(settings);
    left->addWidget(Command3, 0, Qt::AlignLeft);
    left->addStretch(1);
    auto* main = new QHBoxLayout(this);
    main->addLayout(left);
    main->addWidget(listFrame, 1);
    resize(1340, 620);

    // Qt sends activated when the user picks an entry, not when setEditText changes the text.
    // Adodc1_MoveComplete can therefore load a row without Combo4_Click overwriting the addresses
    // it has just filled in.
    ui::on(Combo4, &QComboBox::activated, this, &createxiangmu::Combo4_Click);
    ui::on(Command1, &QPushButton::clicked, this, &createxiangmu::Command1_Click);
    ui::on(Command2, &QPushButton::clicked, this, &createxiangmu::Command2_Click);
    ui::on(Command3, &QPushButton::clicked, this, &createxiangmu::Command3_Click);
    ui::on(Command4, &QPushButton::clicked, this, &createxiangmu::Command4_Click);
    ui::on(Command5, &QPushButton::clicked, this, &createxiangmu::Command5_Click);
}

void createxiangmu::Form_Load() {
    placeTopLeft(this);
    writeStatus();
    Adodc1->ConnectionString = core::session().ServerConnStr2;
    Adodc1->RecordSource = QStringLiteral("select * from shjia");
    // Database passwords are never shown in the list.
    Adodc1->maskColumn(QStringLiteral("msdatapwd"));
    DataGrid1->setDataSource(Adodc1);
    // Connected after setDataSource because a Qt item view gets a new selection model when its
    // model is set, and before refreshList so that choosing the first row there already fills the
    // boxes.
    ui::on(DataGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &createxiangmu::Adodc1_MoveComplete);
    refreshList();
}

// Reloads the rows, then selects the first one. With no rows nothing is selected and the boxes
// keep their text.
void createxiangmu::refreshList() {
    Adodc1->Refresh();
    ado::Recordset& rs = Adodc1->recordset();
    // The position is looked up after each reload instead of being fixed, because "select *"
    // leaves the column order to the table. It is -1 when the recordset is not open, and then no
    // column is hidden.
    const int pwd = rs.IsOpen() ? rs.fieldIndex(QStringLiteral("msdatapwd")) : -1;
    // Sets the state of all columns, so one that was hidden at an earlier position becomes visible
    // again.
    for (int c = 0; c < Adodc1->columnCount(); ++c) DataGrid1->setColumnHidden(c, c == pwd);
    // The current cell must lie in a visible column: if msdatapwd is column 0, the cell goes to
    // column 1 of the first row, otherwise to column 0.
    if (Adodc1->rowCount() > 0) DataGrid1->setCurrentIndex(Adodc1->index(0, pwd == 0 ? 1 : 0));
}

// Gives the grid's row counted from 0, or -1 when nothing is current or the index lies past the
// rows now loaded. The handlers that need an existing set test for -1 before they read or write.
int createxiangmu::currentRow() const {
    const QModelIndex i = DataGrid1->currentIndex();
    return i.isValid() && i.row() < Adodc1->rowCount() ? i.row() : -1;
}

// Reads one field of the grid's current row as text, empty when there is no such row. Each call
// positions the recordset anew, so callers need not care where an earlier read left it.
QString createxiangmu::current(const char* column) {
    const int row = currentRow();
    if (row < 0) return {};
    ado::Recordset& rs = Adodc1->recordset();
    // Recordset positions count from 1 and grid rows from 0, so grid row 0 is position 1.
    rs.setAbsolutePosition(row + 1);
    if (rs.eof()) return {};
    return rs.text(QString::fromLatin1(column));
}

// Packs two choices into the one column sign, as "location/login way". Adodc1_MoveComplete takes
// them apart at the first slash, so the order and the divider must stay the same in both places.
QString createxiangmu::sign() const { return Combo4->currentText().trimmed() + QLatin1Char('/') + Combo1->currentText().trimmed(); }

// Fills the boxes from the current row, and leaves them alone when there is none. The column names
// do not follow the captions: the main server's wide-area and local addresses sit in UserLastIP
// and pc, those of the set's own server in homepage and tel. The insert in Command1_Click and the
// update in Command4_Click use the same pairs, so a pair has to be changed in all three. Text3 is
// not filled, as shjia has no column for the administrator's password.
void createxiangmu::Adodc1_MoveComplete() {
    if (currentRow() < 0) return;
    Text1->setText(current("name"));
    Text2->setText(current("username"));
    Combo2->setEditText(current("logo2"));
    Text10->setText(current("UserLastIP"));
    Text12->setText(current("pc"));
    Combo3->setEditText(current("Oicq"));
    Text9->setText(current("homepage"));
    Text13->setText(current("tel"));
    Text4->setText(current("msdataname"));
    Text5->setText(current("msdatauser"));
    Text6->setText(current("msdatapwd"));
    Text8->setText(current("szshi"));
    Text7->setText(current("ip"));
    // Only "1" checks the box; empty text or another value leaves it unchecked. Command4_Click
    // writes 1 or 0 here.
    Check1->setChecked(current("logins").trimmed() == QStringLiteral("1"));
    const QString s = current("sign");
    const int slash = s.indexOf(QLatin1Char('/'));
    // "A/B" puts A into Combo4 and B into Combo1. Text without a slash goes whole into Combo4 and
    // empties Combo1, so nothing of the previous row stays behind.
    Combo4->setEditText(slash < 0 ? s : s.left(slash));
    Combo1->setEditText(slash < 0 ? QString() : s.mid(slash + 1));
}

// Fills in the addresses that follow from the database's location. The combo is editable, but the
// test wants the exact text of kOnMain, so any other choice takes the second branch.
void createxiangmu::Combo4_Click() {
    if (Combo4->currentText() == kOnMain) {
        Text7->setText(kSameAsMain);
        Text8->setText(kSameAsMain);
        // Copies the main server's two web addresses as they are at this moment; later edits of
        // Text10 or Text12 are not carried over.
        Text9->setText(Text10->text());
        Text13->setText(Text12->text());
    } else {
        // Empties the four boxes the other branch fills, so no address of the main server is kept
        // for a remote one.
        for (QLineEdit* e : {Text7, Text8, Text9, Text13}) e->clear();
    }
}

// Empties the text boxes for a new entry and stores nothing; Command1_Click does that. The combos,
// the check box and the grid's current row stay, so Command4_Click and Command3_Click still refer
// to that row.
void createxiangmu::Command2_Click() {
    for (QLineEdit* e : {Text1, Text2, Text3, Text4, Text5, Text6, Text7, Text8, Text9, Text10, Text12, Text13}) e->clear();
}

// Stores a new set and its administrator. Two checks come first: the administrator's id must be
// free among all users, whatever their set, and the set's name must be free in shjia. Either
// refusal skips both inserts.
void createxiangmu::Command1_Click() {
    core::Session& s = core::session();
    const QString name = Text1->text().trimmed();
    const QString admin = Text2->text().trimmed();
    // Holds the reason until the block below has ended the transaction, so that the message box
    // does not keep it open while the user reads.
    QString refusal;
    {
        // The set and its administrator are stored together or not at all.
        ado::Transaction tx(s.ServerConn);
        if (ado::scalar(s.ServerConn, QStringLiteral("select count(*) from buser where UserId=") + sql::value(admin)).toInt() > 0) {
            refusal = QStringLiteral("无法创建，用户名ID存在！");
        } else if (ado::scalar(s.ServerConn, QStringLiteral("select count(*) from shjia where name=") + sql::value(name)).toInt() > 0) {
            refusal = QStringLiteral("无法创建，账套名存在！");
        } else {
            // The values are matched to the columns by position, and flag is the literal 1 between
            // ip and homepage, so it has no entry in the list. A new column needs its place in all
            // three parts.
            s.ServerConn.Execute(QStringLiteral("insert into shjia (name, username, pc, tel, msdataname, msdatauser, msdatapwd, ip, flag, "
                                                "homepage, UserLastIP, logo2, Oicq, szshi, sign) values (?,?,?,?,?,?,?,?,1,?,?,?,?,?,?)"),
                                 {name, admin, Text12->text().trimmed(), Text13->text().trimmed(), Text4->text().trimmed(),
                                  Text5->text().trimmed(), Text6->text().trimmed(), Text7->text().trimmed(), Text9->text().trimmed(),
                                  Text10->text().trimmed(), Combo2->currentText().trimmed(), Combo3->currentText().trimmed(),
                                  Text8->text().trimmed(), sign()});
            // The insert does not supply shjiaID, so the new row is read back by its name to learn
            // it. Should several rows match, the descending order takes the highest id.
            ado::Recordset rs(QStringLiteral("select shjiaID, name from shjia where name=") + sql::value(name) +
                                  QStringLiteral(" order by shjiaID desc"),
                              s.ServerConn);
            const QString setName = rs.text(QStringLiteral("name"));
            const int setId = rs.field(QStringLiteral("shjiaID")).toInt();
            rs.Close();
            // Ties the administrator to the set twice: zhangtao holds its name and isboss its id.
            // The password is hashed after trimming, just as mydj hashes what is typed, and
            // usertype is the value mydj asks for, so both must change together.
            s.ServerConn.Execute(QStringLiteral("insert into buser (UserId, UserPassword, zhangtao, isboss, usertype, Status, bumen, "
                                                "userver, Rolename, departname, shopqx) values (?,?,?,?,?,?,?,?,?,?,?)"),
                                 {admin, core::Md5Hex(Text3->text().trimmed()), setName, setId, QStringLiteral("系统用户"),
                                  QStringLiteral("审核通过"), QStringLiteral("老板"), QStringLiteral("3.0"), QStringLiteral("总裁"),
                                  QStringLiteral("公司"), QStringLiteral("100")});
            // Reached only after both inserts; a refusal leaves the block without it.
            tx.commit();
        }
    }
    if (!refusal.isEmpty()) {
        msg::info(refusal);
        return;
    }
    refreshList();
    msg::info(QStringLiteral("创建成功!!!"));
}

// Writes the boxes over the current row, and carries a new name over to the set's users. Text3 is
// not read, so the administrator's password in buser stays as it is.
void createxiangmu::Command4_Click() {
    if (currentRow() < 0) return;
    ui::WindowWatch watch{this};
    ui::letEvents();
    core::Session& s = core::session();
    const int id = current("shjiaID").toInt();
    // Must be taken before the update: afterwards the old name is the only way to find the users
    // who still carry it in zhangtao.
    const QString oldName = current("name");
    const QString name = Text1->text().trimmed();
    const bool renamed = name != oldName;
    int changed = 0;
    {
        ado::Transaction tx(s.ServerConn);
        // Users follow their set by name, so a new name must not be another set's.
        if (renamed && ado::scalar(s.ServerConn, QStringLiteral("select count(*) from shjia where name=") + sql::value(name) +
                                                     QStringLiteral(" and shjiaID<>") + sql::value(id))
                               .toInt() > 0) {
            // Nothing has been written yet; this just ends the transaction before the message box
            // waits for the user.
            tx.commit();
            msg::info(QStringLiteral("无法修改，账套名存在！"));
            return;
        }
        // Keeps the number of rows hit. It is 0 when the set has been deleted since the list was
        // loaded, and then the users are left alone and a warning follows instead of the success
        // message.
        changed = s.ServerConn.Execute(
            QStringLiteral("update shjia set pc=?, tel=?, name=?, username=?, msdataname=?, msdatauser=?, msdatapwd=?, ip=?, flag=1, "
                           "logo2=?, Oicq=?, szshi=?, sign=?, homepage=?, UserLastIP=?, logins=? where shjiaID=?"),
            {Text12->text().trimmed(), Text13->text().trimmed(), name, Text2->text().trimmed(), Text4->text().trimmed(),
             Text5->text().trimmed(), Text6->text().trimmed(), Text7->text().trimmed(), Combo2->currentText().trimmed(),
             Combo3->currentText().trimmed(), Text8->text().trimmed(), sign(), Text9->text().trimmed(),
             Text10->text().trimmed(), Check1->isChecked() ? 1 : 0, id});
        // The users of a renamed set keep finding it at sign-in.
        if (changed > 0 && renamed)
            s.ServerConn.Execute(QStringLiteral("update buser set zhangtao=? where zhangtao=?"), {name, oldName});
        // One commit covers the set and its users, so no user is left pointing to a name that has
        // just gone.
        tx.commit();
    }
    // Reloads even when no row was changed, so that a set that has vanished also leaves the list.
    refreshList();
    if (changed == 0) {
        msg::warn(QStringLiteral("没有找到此账套，未作任何修改！"));
        return;
    }
    msg::info(QStringLiteral("修改成功！"));
}

// Deletes the current set after a question. The id is read once the question is answered, from the
// row that is current then.
void createxiangmu::Command3_Click() {
    if (currentRow() < 0) return;
    if (!msg::yesNo(QStringLiteral("确定操作？"))) return;
    const int id = current("shjiaID").toInt();
    // The id goes through an int, so only digits can reach the statement. The count tells a real
    // deletion from a row that was already gone.
    const int changed = core::session().ServerConn.Execute(QStringLiteral("delete from shjia where shjiaID=") + QString::number(id));
    refreshList();
    if (changed == 0) {
        msg::warn(QStringLiteral("没有找到此账套，未作任何修改！"));
        return;
    }
    msg::info(QStringLiteral("delete ok"));
}

void createxiangmu::Command5_Click() { refreshList(); }

UI_REGISTER_FORM(createxiangmu);

} // namespace admin

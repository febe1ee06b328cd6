/*
 * Checks a user against the server database and copies the account, with its permissions or its
 * projects, into the database used for signing in. Initialization1 is a timed lead-in that ends in
 * Initialization2, or ends the program when the session carries the relogin mark. In
 * Initialization2 the button checks the address and arms a timer, and the full bar runs verify().
 * An account set without a trade is sent to firstlogin2, which returns here once the rows exist;
 * otherwise verify() ends at login1. sameDatabase() keeps the copying from writing a database onto
 * itself.
 */
#include "core/startup/initialization.h"
#include "core/helpers.h"
#include "core/rows.h"
#include "core/session.h"
#include "core/settings.h"
#include "core/sql_bound.h"
#include "core/startup/firstlogin.h"
#include "core/startup/login1.h"
#include "core/startup/startup.h"
#include "core/ui/busy.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "core/ui/msgbox.h"
#include "core/ui/pause.h"

#include <QFileInfo>
#include <QFormLayout>
#include <QVBoxLayout>

namespace core::startup {
// Two SQLite stores are compared by absolute file path, so a relative and a full spelling of one
// path match. Otherwise both the server entry of the connection string and the database name must
// agree, ignoring case: DB01 and db01 are one server. A closed connection gives false, so callers
// that need both sides open must check that themselves, as firstlogin2::create does.
bool sameDatabase(const ado::Connection& a, const ado::Connection& b) {
    if (!a.IsOpen() || !b.IsOpen()) return false;
    if (a.backend() == ado::Backend::Sqlite && b.backend() == ado::Backend::Sqlite)
        return QFileInfo(ado::storeFile(a.database())).absoluteFilePath() == QFileInfo(ado::storeFile(b.database())).absoluteFilePath();
    const auto pa = ado::parseConnectionString(a.ConnectionString), pb = ado::parseConnectionString(b.ConnectionString);
    return pa.value(QStringLiteral("server")).compare(pb.value(QStringLiteral("server")), Qt::CaseInsensitive) == 0 &&
           a.database().compare(b.database(), Qt::CaseInsensitive) == 0;
}
} // namespace core::startup

namespace {
// The list must have no empty entry: QString::contains finds the empty text in every string, so a
// doubled or trailing comma would make the answer always true.
bool containsAnyOf(const QString& text, const QString& letters) {
    for (const QString& l : letters.split(QLatin1Char(',')))
        if (text.contains(l, Qt::CaseSensitive)) return true;
    return false;
}
} // namespace

Initialization1::Initialization1() {
    setWindowTitle(QStringLiteral("系统验证"));
    Frame1 = ui::make<QGroupBox>(this, "Frame1", QStringLiteral("系统信息"));
    ProgressBar1 = ui::make<QProgressBar>(Frame1, "ProgressBar1");
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    Label1 = ui::label(Frame1, "Label1", QStringLiteral("第一次登录。。。。"));
    Label2 = ui::label(Frame1, "Label2", QStringLiteral("进入系统认证。。。。"));
    auto* inner = new QVBoxLayout(Frame1);
    inner->addWidget(Label1);
    inner->addWidget(Label2);
    inner->addWidget(ProgressBar1);
    (new QVBoxLayout(this))->addWidget(Frame1);
    Timer2 = ui::make<QTimer>(this, "Timer2");
    Timer2->setInterval(core::startup::progressInterval());
    ui::on(Timer2, &QTimer::timeout, this, &Initialization1::Timer2_Timer);
    Timer2->start();
}

void Initialization1::Timer2_Timer() {
    if (!core::startup::progressDone(ProgressBar1, Timer2, finishing_, 5)) return;
    Unload();
    // This mark ends the program instead of going on to the verification. The return keeps
    // Initialization2 from being shown should exitProgram come back.
    if (core::session().ReloginMark == QStringLiteral("重新登录")) {
        msg::info(QStringLiteral("您是重新创建用户登录，请关闭软件，重新登录操作！！！"));
        core::exitProgram(0);
        return;
    }
    ui::form<Initialization2>().Show();
}

Initialization2::Initialization2() {
    setWindowTitle(QStringLiteral("系统验证"));
    auto* frame = new QGroupBox(QStringLiteral("验证信息"), this);
    username = ui::lineEdit(frame, "username");
    pwd = ui::passwordEdit(frame, "pwd");
    ip = ui::lineEdit(frame, "ip");
    ser = ui::editableCombo(frame, "ser", {QStringLiteral("内部局域网"), QStringLiteral("浙江外部广域网"), QStringLiteral("内部广域网")});
    // This text is compared literally in Command1_Click, where it switches on the check for
    // letters, so the preset and the list entry must stay the same as the text tested there.
    ser->setEditText(QStringLiteral("内部局域网"));
    Command1 = ui::button(frame, "Command1", QStringLiteral("系统验证"));
    Command2 = ui::button(frame, "Command2", QStringLiteral("退出系统"));
    auto* form = new QFormLayout(frame);
    form->addRow(QStringLiteral("用户名："), username);
    form->addRow(QStringLiteral("密 码："), pwd);
    form->addRow(QStringLiteral("服务器地址："), ip);
    form->addRow(QStringLiteral("服务器位置："), ser);
    form->addRow(Command1, Command2);

    auto* info = new QGroupBox(QStringLiteral("信息信息"), this);
    ProgressBar1 = ui::make<QProgressBar>(info, "ProgressBar1");
    ProgressBar1->setRange(0, 100);
    uing = ui::label(info, "uing");
    Label4 = ui::label(info, "Label4", QStringLiteral("."));
    Label5 = ui::label(info, "Label5", QStringLiteral("."));
    Label6 = ui::label(info, "Label6", QStringLiteral("."));
    auto* col = new QVBoxLayout(info);
    for (QWidget* w : std::initializer_list<QWidget*>{ProgressBar1, uing, Label4, Label5, Label6})
        col->addWidget(w);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(frame);
    outer->addWidget(info);

    Timer1 = ui::make<QTimer>(this, "Timer1");
    Timer1->setInterval(core::startup::progressInterval());
    ui::on(Command1, &QPushButton::clicked, this, &Initialization2::Command1_Click);
    ui::on(Command2, &QPushButton::clicked, this, &Initialization2::Command2_Click);
    ui::on(Timer1, &QTimer::timeout, this, &Initialization2::Timer1_Timer);
    Timer1->start();
}

// Looks for lower-case a to z only; chkChar2 covers the capitals. "PC7" passes here and is caught
// there, so a caller that wants no letters at all has to ask both.
bool Initialization2::chkChar(const QString& text) {
    return containsAnyOf(text, QStringLiteral("a,b,c,d,e,f,g,h,i,j,k,l,m,n,o,p,q,r,s,t,u,v,w,x,y,z"));
}
bool Initialization2::chkChar2(const QString& text) {
    return containsAnyOf(text, QStringLiteral("A,B,C,D,E,F,G,H,I,J,K,L,M,N,O,P,Q,R,S,T,U,V,W,X,Y,Z"));
}

// Timer1 keeps ticking, and StartFlag 0 is what makes the ticks do nothing. The bar is left at
// 100, so a new run has to begin by setting it to 0.
void Initialization2::resetIdle() {
    ProgressBar1->setVisible(false);
    StartFlag = 0;
    ProgressBar1->setValue(100);
}

// Also called by verify() after a refused user, so the name typed there is replaced by the
// session's CurrentUserId.
void Initialization2::Form_Load() {
    resetIdle();
    username->setText(core::session().CurrentUserId);
}

void Initialization2::Command1_Click() {
    // Only the internal network demands an address without letters: "pc7" is refused there but
    // accepted for the other two positions. An empty address passes this test and is caught by
    // verify().
    if (ser->currentText() == QStringLiteral("内部局域网") && (chkChar(ip->text()) || chkChar2(ip->text()))) {
        msg::info(QStringLiteral("系统规定服务器内部局域网地址应该为数字，请重新输入！！！"));
        return;
    }
    ProgressBar1->setVisible(true);
    StartFlag = 1;
    ProgressBar1->setValue(0);
}

void Initialization2::Timer1_Timer() {
    // verifying_ covers the message boxes and connection attempts inside verify(): a tick that
    // arrives meanwhile returns here instead of starting a second verification.
    if (StartFlag != 1 || verifying_) return;
    if (!core::startup::progressFull(ProgressBar1, 5)) return;
    ui::BusyMark busy{verifying_};
    verify();
}

void Initialization2::verify() {
    core::Session& s = core::session();
    uing->setText(QStringLiteral("开始验证并创建用户信息..."));
    const QString user = username->text().trimmed(), password = pwd->text().trimmed(), server = ip->text().trimmed();
    if (user.isEmpty() || password.isEmpty() || server.isEmpty()) {
        msg::error(QStringLiteral("信息填写不完整！"), QStringLiteral("错误"));
        resetIdle();
        username->setFocus();
        return;
    }
    Label4->setText(QStringLiteral("数据库联接检测。。。"));
    // While ConnOpenCount is not 0, the existing ServerConn is used and DataNetwork keeps its
    // value, whatever the boxes show now.
    if (s.ConnOpenCount == 0) {
        s.DataNetwork = ser->currentText();
        core::OpenServerConnections(server);
        if (!s.ServerConn.IsOpen()) return;   // told the user and ended the program
    }
    Label5->setText(QStringLiteral("数据库联接检测成功..。。。"));

    // the user's rows go into the database the sign-in reads: the cloud database of that server
    if (!s.ServerConn2.IsOpen()) {
        const core::Settings& cfg = core::settings();
        s.ServerConn2.Open(core::buildConnStr(server, cfg.dbLogin(), cfg.dbPassword(), cfg.cloudDatabase));
    }

    // Only the stored hash is raised to upper case, so on a back end that compares case the match
    // depends on Md5Hex returning capitals. An unknown user, a wrong password and an account not
    // yet approved all give no row, and so share one message.
    ado::Recordset rs(QStringLiteral("select * from buser where UserId=") + sql::value(user) + QStringLiteral(" and upper(UserPassword)=") +
                          sql::value(core::Md5Hex(password)) + QStringLiteral(" and usertype='系统用户' and status='审核通过'"),
                      s.ServerConn);
    if (rs.eof()) {
        msg::error(QStringLiteral("对不起！不存在此用户，或者 用户密码错误，或者账户被锁定，待审核中。。。！!"));
        username->setFocus();
        Form_Load();
        return;
    }
    // Set only once the row was found, and before the branch to firstlogin2, whose create() writes
    // it as the boss of the new rows.
    s.CurrentUserId = user;
    Label6->setText(QStringLiteral("创建用户信息。。.。。。"));
    // Read into locals because rs is closed before the message and the copying use them. An isboss
    // that is not a number becomes 0, which selects the permission copy below.
    const QString userId = rs.text(QStringLiteral("UserId")), zhangtao = rs.text(QStringLiteral("zhangtao"));
    const QString name = rs.text(QStringLiteral("username"));
    const int isboss = rs.text(QStringLiteral("isboss")).toInt();

    const int trades = ado::scalar(s.ServerConn, QStringLiteral("select count(id) from xiangmu where ztname=") + sql::value(zhangtao) +
                                                     QStringLiteral(" and f=0"))
                           .toInt();
    // Leaves before anything is copied. firstlogin2 writes CurrentAccountSet as the ztname of its
    // rows, so it must be set first; the next verification then counts at least one trade and gets
    // past this point.
    if (trades == 0) {
        s.CurrentAccountSet = zhangtao;
        Unload();
        ui::form<firstlogin2>().Show();
        return;
    }

    // A verification run again, or a receiving database that is the server
    // database itself, finds the rows there already and adds none twice.
    const bool same = core::startup::sameDatabase(s.ServerConn, s.ServerConn2);
    const ado::Bound present = QStringLiteral("select count(*) from buser where UserId=") + sql::value(userId) +
                               QStringLiteral(" and usertype='系统用户'");
    // An account row that is already there stays untouched, including its serverip and
    // serveradder.
    if (!same && ado::scalar(s.ServerConn2, present).toInt() == 0) {
        // The condition 1=0 selects no rows but still gives the table's columns, which is all
        // AddNew needs.
        ado::Recordset to(QStringLiteral("select * from buser where 1=0"), s.ServerConn2);
        to.AddNew();
        // The password goes over as stored, not as typed. The two server columns that follow come
        // from this run instead of the source row.
        for (const char* c : {"UserId", "UserPassword", "isboss", "username", "zhangtao", "xiangmu", "usertype", "id_key"})
            to[QString::fromLatin1(c)] = rs.value(QString::fromLatin1(c));
        to[QStringLiteral("serverip")] = server;
        to[QStringLiteral("serveradder")] = s.DataNetwork;
        to.Update();
    }
    rs.Close();
    msg::info(QStringLiteral("恭喜：") + name + QStringLiteral("验证能过!!! 您可以用您的 用户ID (") + userId + QStringLiteral(")登录了!!!"));

    // Copies the selected rows from ServerConn to ServerConn2 in one transaction, so a row that
    // throws keeps the commit from being reached. The table and column names are pasted into the
    // statement as text and must be fixed names from the code; the key is bound.
    auto copyRows = [&](const QString& table, const ado::Bound& select, const QStringList& columns) {
        if (same) return;
        ado::Recordset from(select, s.ServerConn);
        ado::Transaction tx(s.ServerConn2);
        for (; !from.eof(); from.MoveNext()) {
            // id_key tells whether a row has been copied before. Of five rows with two keys
            // already present, three are added. A row without a key cannot be recognised and is
            // added on every run.
            const QString key = from.text(QStringLiteral("id_key"));
            if (!key.isEmpty() && ado::scalar(s.ServerConn2, QStringLiteral("select count(*) from ") + table +
                                                                 QStringLiteral(" where id_key=") + sql::value(key)).toInt() > 0)
                continue;
            ado::Recordset to(QStringLiteral("select * from ") + table + QStringLiteral(" where 1=0"), s.ServerConn2);
            to.AddNew();
            for (const QString& c : columns) to[c] = from.value(c);
            to.Update();
        }
        tx.commit();
    };
    // An ordinary user gets the permissions marked istrue=1. A boss gets the project rows of this
    // account set with no filter on f, so trade, project and module rows all go over.
    if (isboss == 0)
        copyRows(QStringLiteral("userquanxian"),
                 QStringLiteral("select * from userquanxian where username=") + sql::value(user) + QStringLiteral(" and istrue=1"),
                 {QStringLiteral("username"), QStringLiteral("xm"), QStringLiteral("userqx"), QStringLiteral("id_key"), QStringLiteral("f"),
                  QStringLiteral("addtime"), QStringLiteral("title")});
    else
        copyRows(QStringLiteral("xiangmu"),
                 QStringLiteral("select * from xiangmu where boss=") + sql::value(user) + QStringLiteral(" and ztname=") + sql::value(zhangtao),
                 {QStringLiteral("xmname"), QStringLiteral("ztname"), QStringLiteral("typename"), QStringLiteral("id_key"), QStringLiteral("hy"),
                  QStringLiteral("title"), QStringLiteral("boss"), QStringLiteral("qx"), QStringLiteral("f")});

    msg::warn(QStringLiteral("系统验证成功!!!"));
    ui::form<login1>().Show();
    Unload();
}

UI_REGISTER_FORM(Initialization1);
UI_REGISTER_FORM(Initialization2);

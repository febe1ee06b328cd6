/*
 * Leads a user whose account set has no trade row yet to a first project. The first window only
 * runs a timed bar and then opens the second, whose button starts another timed bar instead of
 * saving at once. When that bar is full, create() writes the rows to ServerConn in one transaction
 * and opens Initialization2, which copies them to ServerConn2. The second window relies on an open
 * ServerConn and on CurrentAccountSet and CurrentUserId, which become the owner columns of every
 * row.
 */
#include "core/startup/firstlogin.h"
#include "core/helpers.h"
#include "core/session.h"
#include "core/sql_bound.h"
#include "core/startup/initialization.h"
#include "core/startup/startup.h"
#include "core/ui/busy.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "core/ui/msgbox.h"
#include "core/ui/pause.h"

#include <QFormLayout>
#include <QVBoxLayout>

firstlogin::firstlogin() {
    setWindowTitle(QStringLiteral("系统信息"));
    Frame1 = ui::make<QGroupBox>(this, "Frame1", QStringLiteral("系统信息"));
    ProgressBar1 = ui::make<QProgressBar>(Frame1, "ProgressBar1");
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    Label1 = ui::label(Frame1, "Label1", QStringLiteral("亲爱的用户，首次登录。。。。。"));
    Label2 = ui::label(Frame1, "Label2", QStringLiteral("您的项目您还没建，先建项目。。。"));
    auto* inner = new QVBoxLayout(Frame1);
    inner->addWidget(Label1);
    inner->addWidget(Label2);
    inner->addWidget(ProgressBar1);
    (new QVBoxLayout(this))->addWidget(Frame1);
    Timer1 = ui::make<QTimer>(this, "Timer1");
    Timer1->setInterval(core::startup::progressInterval());
    ui::on(Timer1, &QTimer::timeout, this, &firstlogin::Timer1_Timer);
    Timer1->start();
}

// Counts the rows with f=0, the level create() uses for a trade. With no open server connection or
// no account set the answer is false, and a count that throws never sets none to true, so the
// project window opens only on a count that was really read as 0.
bool firstlogin::NeedsFirstProject() {
    core::Session& s = core::session();
    if (!s.ServerConn.IsOpen() || s.CurrentAccountSet.isEmpty()) return false;
    bool none = false;
    ui::guarded([&] {
        none = ado::scalar(s.ServerConn, QStringLiteral("select count(id) from xiangmu where ztname=") + sql::value(s.CurrentAccountSet) +
                                             QStringLiteral(" and f=0")).toInt() == 0;
    });
    return none;
}

void firstlogin::Form_Load() { writeStatus(); }

void firstlogin::Timer1_Timer() {
    if (!core::startup::progressDone(ProgressBar1, Timer1, finishing_, 5)) return;
    Unload();
    ui::form<firstlogin2>().Show();
}

firstlogin2::firstlogin2() {
    setWindowTitle(QStringLiteral("系统设置"));
    auto* frame = new QGroupBox(QStringLiteral("项目信息"), this);
    Combo1 = ui::editableCombo(frame, "Combo1");
    Combo2 = ui::editableCombo(frame, "Combo2");
    Text1 = ui::lineEdit(frame, "Text1");
    Command1 = ui::button(frame, "Command1", QStringLiteral("开始创建项目"));
    ProgressBar1 = ui::make<QProgressBar>(frame, "ProgressBar1");
    ProgressBar1->setRange(0, 100);
    auto* form = new QFormLayout(frame);
    form->addRow(QStringLiteral("行业选择："), Combo1);
    form->addRow(QStringLiteral("经营方式："), Combo2);
    form->addRow(QStringLiteral("项目名称："), Text1);
    form->addRow(Command1);
    form->addRow(ProgressBar1);
    (new QVBoxLayout(this))->addWidget(frame);
    Timer1 = ui::make<QTimer>(this, "Timer1");
    Timer1->setInterval(core::startup::progressInterval());
    ui::on(Command1, &QPushButton::clicked, this, &firstlogin2::Command1_Click);
    ui::on(Timer1, &QTimer::timeout, this, &firstlogin2::Timer1_Timer);
    Timer1->start();
}

// Timer1 is never stopped here; StartFlag 0 makes its ticks return at once. The bar rests hidden
// at 100, which is why Command1_Click must set it back to 0 before the next tick.
void firstlogin2::resetIdle() {
    ProgressBar1->setVisible(false);
    StartFlag = 0;
    ProgressBar1->setValue(100);
}

void firstlogin2::Form_Load() {
    resetIdle();
    core::Session& s = core::session();
    // The first row also becomes the edit text, so a choice is preset; an empty table leaves the
    // box blank. Both boxes are editable, so create() may receive a trade that hangye does not
    // hold.
    auto fill = [&](QComboBox* box, const QString& select, const QString& column) {
        ado::Recordset rs(select, s.ServerConn);
        bool first = true;
        for (; !rs.eof(); rs.MoveNext()) {
            const QString name = rs.text(column);
            box->addItem(name);
            if (first) box->setEditText(name);
            first = false;
        }
    };
    fill(Combo1, QStringLiteral("select hyname from hangye where f=0"), QStringLiteral("hyname"));
    fill(Combo2, QStringLiteral("select mbname from mbtable"), QStringLiteral("mbname"));
}

void firstlogin2::Command1_Click() {
    if (Text1->text().isEmpty()) {
        msg::info(QStringLiteral("信息不能为空"));
        Text1->setFocus();
        return;
    }
    ProgressBar1->setVisible(true);
    StartFlag = 1;
    ProgressBar1->setValue(0);
}

void firstlogin2::Timer1_Timer() {
    // Ticks can still arrive while create() is on the stack, for instance during a message box.
    // creating_ turns them away, so one click cannot start a second creation.
    if (StartFlag != 1 || creating_) return;
    if (!core::startup::progressFull(ProgressBar1, 5)) return;
    ui::BusyMark busy{creating_};
    create();
}

void firstlogin2::create() {
    core::Session& s = core::session();
    const QString trade = Combo1->currentText(), templ = Combo2->currentText(), project = Text1->text();
    const QString zt = s.CurrentAccountSet, boss = s.CurrentUserId;
    // The test is on the trade, not on the project name: a user who already has this trade in this
    // account set is refused whatever name was typed. It runs before the transaction, so the
    // refusal leaves nothing to undo.
    if (ado::scalar(s.ServerConn, QStringLiteral("select count(*) from xiangmu where ztname=") + sql::value(zt) + QStringLiteral(" and boss=") +
                                      sql::value(boss) + QStringLiteral(" and hy=") + sql::value(trade.trimmed()) + QStringLiteral(" and f=0"))
            .toInt() > 0) {
        msg::info(QStringLiteral("存在此项目,请换其他的!!!"));
        resetIdle();
        return;
    }
    // the trade, the project and its modules belong together
    ado::Transaction tx(s.ServerConn);
    // Inserts one row of level f: 0 trade, 1 project, 2 module. cols and vals must grow in the
    // same order, because the placeholders are matched by position. A project row (f=1) has the
    // five basic columns plus xmname and typename, so seven values are bound; a module row adds qx
    // as the eighth. Each row gets a record key of its own.
    auto add = [&](int f, const QString& xmname, bool withTemplate, const QString& qx, bool withQx) {
        QString cols = QStringLiteral("ztname,hy,boss,id_key,f");
        QVariantList vals{zt, trade, boss, core::NewRecordKey(), f};
        if (f != 0) { cols += QStringLiteral(",xmname"); vals << xmname; }
        if (withTemplate) { cols += QStringLiteral(",typename"); vals << templ; }
        if (withQx) { cols += QStringLiteral(",qx"); vals << qx; }
        ado::execute(s.ServerConn, QStringLiteral("insert into xiangmu (") + cols + QStringLiteral(") values (") + sql::values(vals) + QLatin1Char(')'));
    };
    add(0, QString(), false, QString(), false);
    add(1, project.trimmed(), true, QString(), false);
    QStringList modules;
    {
        // The module names are gathered first, so this recordset is out of scope before the
        // inserts use the same connection. A trade with three modules ends up with five rows in
        // xiangmu; one unknown to hangye gets just the trade and project rows.
        ado::Recordset rs(QStringLiteral("select qx from hangye where hyname=") + sql::value(trade) + QStringLiteral(" and f=1"), s.ServerConn);
        for (; !rs.eof(); rs.MoveNext()) modules << rs.text(QStringLiteral("qx"));
    }
    for (const QString& qx : modules) add(2, project, true, qx, true);
    // An insert that throws never reaches this commit. Committing before the message also keeps
    // the transaction from staying open until the user answers.
    tx.commit();
    msg::info(project.trimmed() + QStringLiteral(" 创建成功!!!"));

    // The verification copies this account set's projects of the user back into
    // the receiving database; only those are replaced there. Projects of other
    // account sets stay, and nothing goes when it is the server database itself.
    if (s.ServerConn2.IsOpen() && !core::startup::sameDatabase(s.ServerConn, s.ServerConn2))
        ado::execute(s.ServerConn2, QStringLiteral("delete from xiangmu where boss=") + sql::value(boss) + QStringLiteral(" and ztname=") +
                                        sql::value(zt) + QStringLiteral(" and f in (0,1,2)"));
    // The verification has to run again: it now counts the new f=0 row, so it goes on to the
    // copying instead of coming back here.
    Unload();
    ui::form<Initialization2>().Show();
}

UI_REGISTER_FORM(firstlogin);
UI_REGISTER_FORM(firstlogin2);

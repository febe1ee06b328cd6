/*
 * Copies tables between the server and a local database, up or down, and shows the progress. A
 * button handler settles direction and tables, starting() resets the counters and may first copy
 * the userip log, copyTask() moves one table in batches, and finishRun() adds what was skipped or
 * kept. Hidden labels carry shared state: p2 counts finished tasks, s2 holds the planned number,
 * hu1 to hu3 keep the user's time window during the log tasks. starting() must come first, because
 * copyTask() and endOfTask() build on its values. The two log-driven commands bypass this path.
 */
#include "sync_tools/mydata2.h"

#include "core/helpers.h"
#include "core/rows.h"
#include "core/session.h"
#include "core/settings.h"
#include "core/sql_bound.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "core/ui/msgbox.h"
#include "core/ui/pause.h"
#include "core/ui/watch.h"
#include "sync_tools/desk_common.h"
#include "sync_tools/sync_desktop.h"
#include "sync_tools/sync_log.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <cmath>

namespace sync_tools {

namespace {
const QString kCrLf = QStringLiteral("\r\n");
// The clock step of the timer the pauses were written for (1/64 s).
constexpr qint64 kClockStepMs = 16;

QProgressBar* bar(QWidget* parent, const char* name) {
    auto* b = ui::make<QProgressBar>(parent, QString::fromLatin1(name));
    b->setRange(0, 100);
    b->setValue(0);
    return b;
}

QLabel* hidden(QWidget* parent, const char* name, const QString& text = QString()) {
    auto* l = ui::label(parent, QString::fromLatin1(name), text);
    l->hide();
    return l;
}
} // namespace

// Signals are connected last, so the first texts and selections set here call no handler. Frame2
// has the stretch and takes the spare height, while Frame1_0 below it keeps its own.
mydata2::mydata2() {
    setMdiChild(true);
    setWindowTitle(QStringLiteral("数据更新"));
    resize(645, 560);   // 9675 twips wide; the layout asks for the height it needs

    Frame2 = ui::make<QGroupBox>(this, QStringLiteral("Frame2"), QStringLiteral("总体任务完成进度"));
    Frame1_1 = ui::make<QGroupBox>(Frame2, QStringLiteral("Frame1_1"), QStringLiteral("操作速度："));
    Frame1_0 = ui::make<QGroupBox>(this, QStringLiteral("Frame1_0"), QStringLiteral("单独进度"));

    sd = ui::editableCombo(Frame1_1, QStringLiteral("sd"),
                           {QStringLiteral("1000"), QStringLiteral("800"), QStringLiteral("600"), QStringLiteral("500"),
                            QStringLiteral("450"), QStringLiteral("400"), QStringLiteral("350"), QStringLiteral("300"),
                            QStringLiteral("268"), QStringLiteral("200"), QStringLiteral("150"), QStringLiteral("100"),
                            QStringLiteral("80"), QStringLiteral("60"), QStringLiteral("50"), QStringLiteral("30"),
                            QStringLiteral("20"), QStringLiteral("10"), QStringLiteral("8"), QStringLiteral("6"),
                            QStringLiteral("5"), QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("1"),
                            QStringLiteral("0.5"), QStringLiteral("0.005"), QStringLiteral("0.00001")});
    // This text is not in the list; an editable box takes it as free text, and pauseLength() then
    // derives the pause from the rows left.
    sd->setCurrentText(QStringLiteral("自动"));
    issql = ui::editableCombo(Frame1_1, QStringLiteral("issql"), {QStringLiteral("access"), QStringLiteral("MSSQL")});
    issql->setCurrentText(QStringLiteral("access"));
    rzflag = ui::check(Frame1_1, QStringLiteral("rzflag"), QStringLiteral("更新日志"));
    tjtj = ui::check(Frame1_1, QStringLiteral("tjtj"), QStringLiteral("用时间条件"));
    tt1 = ui::dateEdit(Frame1_1, QStringLiteral("tt1"));
    tt2 = ui::dateEdit(Frame1_1, QStringLiteral("tt2"));
    Command2 = ui::button(Frame1_1, QStringLiteral("Command2"), QStringLiteral("自动下载数据"));
    Command1 = ui::button(Frame1_1, QStringLiteral("Command1"), QStringLiteral("自动上传数据"));
    List1 = ui::make<QListWidget>(Frame1_1, QStringLiteral("List1"));
    List1->addItems({QString(), QStringLiteral("更新说明：字段"), QStringLiteral("财务管理--softworker"),
                     QStringLiteral("账号管理--Performance"), QStringLiteral("业务系统--xinyu"), QStringLiteral("经验管理--softworker"),
                     QStringLiteral("电话本--softworker"), QStringLiteral("music--usermusic"), QStringLiteral("日记管理---Performance"),
                     QStringLiteral("myie 常用工具--softworker"), QStringLiteral("计划管理--softworker"),
                     QStringLiteral("相册管理--Product smclass biglass"), QStringLiteral("产品管理---bproduc"),
                     QStringLiteral("打卡考勤管理--Performance"), QStringLiteral("用户管理--buser")});
    dosj = ui::editableCombo(Frame1_1, QStringLiteral("dosj"), manualDesktopTables());
    dosj->setItemText(1, QStringLiteral("class"));   // the designed list spells it so until issql is picked
    dosj->setCurrentIndex(-1);
    Command5 = ui::button(Frame1_1, QStringLiteral("Command5"), QStringLiteral("手动下载"));
    Command6 = ui::button(Frame1_1, QStringLiteral("Command6"), QStringLiteral("手动上传"));
    Command3 = ui::button(Frame1_1, QStringLiteral("Command3"), QStringLiteral("开始更新"));
    Command4 = ui::button(Frame1_1, QStringLiteral("Command4"), QStringLiteral("开始同步"));

    p2 = hidden(this, "p2", QStringLiteral("0"));
    s2 = hidden(this, "s2", QStringLiteral("-1"));
    sums = hidden(this, "sums");
    hu1 = hidden(this, "hu1");
    hu2 = hidden(this, "hu2");
    hu3 = hidden(this, "hu3");
    ProgressBar1 = bar(Frame2, "ProgressBar1");
    Label4 = ui::label(Frame2, QStringLiteral("Label4"));
    recline = ui::label(Frame2, QStringLiteral("recline"));
    r1 = ui::label(Frame2, QStringLiteral("r1"), QStringLiteral("所有任务"));
    r1->setWordWrap(true);
    r1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // the list of finished tasks grows with the run: it scrolls instead of pushing the commands
    auto* r1Area = ui::make<QScrollArea>(Frame2, QStringLiteral("r1Area"));
    r1Area->setWidget(r1);
    r1Area->setWidgetResizable(true);
    r1Area->setFrameShape(QFrame::NoFrame);
    r1Area->setMinimumHeight(90);
    ProgressBar2 = bar(Frame1_0, "ProgressBar2");
    ProgressBar3 = bar(Frame1_0, "ProgressBar3");
    r2 = ui::label(Frame1_0, QStringLiteral("r2"), QStringLiteral("进行中..."));

    auto* g = new QGridLayout(Frame1_1);
    g->addWidget(sd, 0, 0, 1, 2);
    auto* settingsRow = new QHBoxLayout;
    settingsRow->addWidget(ui::label(Frame1_1, QStringLiteral("Label1"), QStringLiteral("更新类型：")));
    settingsRow->addWidget(issql);
    settingsRow->addWidget(rzflag);
    settingsRow->addWidget(tjtj);
    settingsRow->addWidget(tt1);
    settingsRow->addWidget(ui::label(Frame1_1, QStringLiteral("Label2"), QStringLiteral("-")));
    settingsRow->addWidget(tt2);
    settingsRow->addStretch();
    g->addLayout(settingsRow, 1, 0, 1, 5);
    g->addWidget(ui::label(Frame1_1, QStringLiteral("Label3"), QStringLiteral("(1)全自动操作")), 2, 0);
    g->addWidget(Command2, 2, 1);
    g->addWidget(Command1, 2, 2);
    g->addWidget(List1, 2, 4, 4, 1);
    g->addWidget(ui::label(Frame1_1, QStringLiteral("Label5"), QStringLiteral("(2)手动操作")), 3, 0);
    g->addWidget(dosj, 3, 1);
    g->addWidget(Command5, 3, 2);
    g->addWidget(Command6, 3, 3);
    g->addWidget(ui::label(Frame1_1, QStringLiteral("Label6"), QStringLiteral("(3)服务器更新")), 4, 0);
    g->addWidget(Command3, 4, 1);
    g->addWidget(ui::label(Frame1_1, QStringLiteral("Label7"), QStringLiteral("(4)服务器同步本地")), 5, 0);
    g->addWidget(Command4, 5, 1);
    g->setColumnStretch(4, 1);
    List1->setMinimumWidth(170);
    List1->setMaximumHeight(130);

    auto* f2 = new QVBoxLayout(Frame2);
    f2->addWidget(Frame1_1);
    f2->addWidget(ProgressBar1);
    f2->addWidget(Label4);
    f2->addWidget(recline);
    f2->addWidget(r1Area, 1);
    auto* f0 = new QVBoxLayout(Frame1_0);
    f0->addWidget(ProgressBar2);
    f0->addWidget(ProgressBar3);
    f0->addWidget(r2);
    auto* top = new QVBoxLayout(this);
    top->addWidget(Frame2, 1);
    top->addWidget(Frame1_0);

    ui::on(issql, &QComboBox::textActivated, this, &mydata2::issql_Click);
    ui::on(Command1, &QPushButton::clicked, this, &mydata2::Command1_Click);
    ui::on(Command2, &QPushButton::clicked, this, &mydata2::Command2_Click);
    ui::on(Command3, &QPushButton::clicked, this, &mydata2::Command3_Click);
    ui::on(Command4, &QPushButton::clicked, this, &mydata2::Command4_Click);
    ui::on(Command5, &QPushButton::clicked, this, &mydata2::Command5_Click);
    ui::on(Command6, &QPushButton::clicked, this, &mydata2::Command6_Click);
}

// Puts the window in its idle state. Both dates stand on today, which copyTask() reads as a window
// without an end once tjtj is ticked. p2 and s2 differ until starting() writes a real plan, and
// Label4 stays empty when userip has no row of this logtype.
void mydata2::Form_Load() {
    placeInArea(this);
    writeStatus();
    tt1->setDate(QDate::currentDate());
    tt2->setDate(QDate::currentDate());
    ProgressBar2->setValue(0);
    bar2_ = 0;
    p2->setText(QStringLiteral("0"));
    s2->setText(QStringLiteral("-1"));
    r1->setText(QStringLiteral("系统准备中....") + kCrLf);
    const QVariant last = core::session().ServerConn.Scalar(
        QStringLiteral("select top 1 updatetime from userip where logtype = ? order by updatetime desc"), {QStringLiteral("数据更新")});
    if (last.isValid() && !last.isNull()) Label4->setText(QStringLiteral("上次更新时间:") + last.toString());
}

// Refills dosj with the names that fit the chosen database. For MSSQL an open local connection is
// reused, otherwise an address is asked for. The list is replaced last, so an error thrown while
// connecting leaves the former names in place.
void mydata2::issql_Click() {
    if (issql->currentText() != QLatin1String("MSSQL")) {
        dosj->clear();
        dosj->addItems(manualDesktopTables());
        return;
    }
    ado::Connection& local = core::session().LocalConn;
    if (local.IsOpen()) {
        msg::info(QStringLiteral("联接成功！！！"));
    } else {
        const QString address = msg::input(QStringLiteral("请输入本地SQL服务器地址:"), QStringLiteral("增加内容")).value_or(QString());
        openLocalConnection(local, address);
        msg::info(QStringLiteral("设置成功！！！"));
    }
    dosj->clear();
    dosj->addItems(manualServerTables());
}

// A number in the speed text counts as milliseconds, 0 included. Automatic speed slows long tasks
// and quickens as they shrink. The limits are exclusive: 2001 rows left give 500 ms, 2000 give
// 100, 1000 give 50, 500 give 10 and 300 give 0.0001, which myyc() turns into a pause of 0.
double mydata2::pauseLength(const QString& speed, double count) {
    bool ok = false;
    const double ms = trimBlanks(speed).toDouble(&ok);
    // "自动", and a text that is no number, follow the rows still to do
    if (speed == QStringLiteral("自动") || !ok || ms < 0) {
        if (count > 2000) return 500;
        if (count > 1000) return 100;
        if (count > 500) return 50;
        if (count > 300) return 10;
        return 0.0001;
    }
    return ms;
}

// The speed is read from sd on each call, so a new choice applies from the next row. Before the
// first pause eventsRan_ is invalid, which lets that call past the shortcut.
void mydata2::myyc(double count) {
    const double ms = pauseLength(sd->currentText(), count);
    // A pause that scales to less than a millisecond waits for no clock step:
    // window events run at most once a step (as the clock ran them), not once a
    // row, which cost a fifth of a fast copy and kept nothing more responsive.
    if (ms * ui::pauseScale() < 1 && eventsRan_.isValid() && eventsRan_.elapsed() < kClockStepMs) return;
    // Rounding gives 2 for 1.5 ms. The timer restarts after the pause, so the clock step is
    // measured from its end.
    ui::pause(ms < 1 ? 0 : int(std::lround(ms)));
    eventsRan_.start();
}

// taskCount includes the two userip tasks, so 2 come off when rzflag is clear: 11 becomes 9, 22
// becomes 20 and 3 becomes 1. run_ is emptied before the log tasks, so finishRun() reports their
// counts too. Without rzflag the method ends after the reset and adds no userip row.
void mydata2::starting(int taskCount) {
    s2->setText(QString::number(rzflag->isChecked() ? taskCount : taskCount - 2));
    p2->setText(QStringLiteral("0"));
    bar1_ = bar2_ = 0;
    ProgressBar1->setValue(0);
    ProgressBar2->setValue(0);
    r1->clear();
    r2->clear();
    run_ = CopyCounts();
    if (!rzflag->isChecked()) return;
    // The window is saved before it is overwritten below. Dates are written and parsed in ISO
    // form, so the locale has no part in it.
    hu1->setText(tjtj->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    hu2->setText(tt1->date().toString(Qt::ISODate));
    hu3->setText(tt2->date().toString(Qt::ISODate));
    {
        // the user's own time window comes back however the log tasks end
        struct Restore {
            mydata2* w;
            ~Restore() {
                w->tjtj->setChecked(w->hu1->text() == QLatin1String("1"));
                w->tt1->setDate(QDate::fromString(w->hu2->text(), Qt::ISODate));
                w->tt2->setDate(QDate::fromString(w->hu3->text(), Qt::ISODate));
            }
        } restore{this};
        // copyTask() reads its window from these widgets, so they are set rather than passed. A
        // start 36 days back differs from today, so copyTask() also adds an end, and the window
        // runs through the whole of today.
        tjtj->setChecked(true);
        tt1->setDate(QDate::currentDate().addDays(-36));
        tt2->setDate(QDate::currentDate());
        const QString& user = core::session().CurrentUserId;
        const bool access = issql->currentText() == QLatin1String("access");
        // Both calls are ordinary tasks that raise p2, so the first table after them is announced
        // as number 3.
        copyTask(access ? Member::UpAccess : Member::UpSql, QStringLiteral("userip"), user);
        copyTask(access ? Member::DownAccess : Member::DownSql, QStringLiteral("userip"), user);
    }
    // Reached only when both log tasks returned normally. Form_Load() looks for the last update
    // under the logtype written here.
    core::InsertRow(QStringLiteral("userip"), QStringLiteral("id_key,userid,dotype,logtype"),
                    sql::values({core::NewRecordKey(), core::session().CurrentUserId, QStringLiteral("数据更新"), QStringLiteral("数据更新")}));
}

// The Access members use the connection from openSyncLogConn(), the others the session's
// LocalConn, which issql_Click() opens on demand.
ado::Connection& mydata2::localFor(Member m) {
    if (m == Member::DownAccess || m == Member::UpAccess) return openSyncLogConn();
    return core::session().LocalConn;
}

// Copies the rows that belong to the user or carry the user's role in userqx. All matching rows
// are read into memory, then taken in batches: first the pauses and progress for the batch, then
// one transaction that writes it, so the bars run ahead of the stored rows. With 5 rows and a
// batch size of 2, the batches would be rows 0-1, 2-3 and 4. An empty result skips the loop, and
// with it the division by n, and still counts as a finished task.
void mydata2::copyTask(Member m, const QString& table, const QString& userId) {
    ui::WindowWatch watch{this};
    const bool down = m == Member::DownAccess || m == Member::DownSql;
    ado::Connection& server = core::session().ServerConn;
    ado::Connection& local = localFor(m);
    ado::Connection& src = down ? server : local;
    ado::Connection& dst = down ? local : server;
    const QString closing = m == Member::DownAccess ? QStringLiteral("]")
                            : m == Member::DownSql  ? QStringLiteral("] ")
                            : m == Member::UpAccess ? QStringLiteral("]  !")
                                                    : QStringLiteral("]   ");
    const TablePlan plan = planTable(src, dst, table, m);
    // A table that can't be planned doesn't stop the run. The note takes its number from p2 before
    // endOfTask() raises it, and endOfTask() still runs to keep bars and numbering in step.
    if (!plan.ok()) {
        ++run_.skipped;
        run_.notes << QStringLiteral("第%1任务跳过：%2").arg(p2->text().toInt() + 1).arg(plan.problem);
        endOfTask(plan.table);
        return;
    }
    // The parentheses make the date tests below limit both owner tests; without them AND would
    // bind tighter than OR. Parameters are added in the order of the question marks.
    QString sqlText = QStringLiteral("select ") + plan.selectList() + QStringLiteral(" from [") + plan.table +
                      QStringLiteral("] where (userid = ? or userqx = ?)");
    QVariantList params{userId, core::session().UserRole};
    if (tjtj->isChecked()) {
        // dates go as ISO parameters; a window starting today has no end
        sqlText += QStringLiteral(" and updatetime >= ?");
        params << tt1->date().toString(QStringLiteral("yyyy-MM-dd"));
        if (tt1->date() != QDate::currentDate()) {
            // The end is the day after tt2, exclusive, so the last day counts in full: from the
            // 1st to the 5th means times before the 6th at midnight.
            sqlText += QStringLiteral(" and updatetime < ?");
            params << tt2->date().addDays(1).toString(QStringLiteral("yyyy-MM-dd"));
        }
    }
    const ado::Rows rows = src.Select(sqlText, params);
    const int n = int(rows.rows.size());
    sums->setText(QString::number(n));
    if (!down) recline->setText(QString::number(n));
    RowWriter writer(dst, plan, WriteRule::NewerOnly);
    CopyCounts counts;
    const QString taskLine = QStringLiteral("第%1任务进行中....").arg(p2->text().toInt() + 1);
    const QString rowLine = QStringLiteral(" 当前记录为：[") + plan.table + closing + plan.columns.last() +
                            QStringLiteral(" 数据操作进行中。。。 ");
    for (int from = 0; from < n; from += kBatchRows) {
        const int to = std::min(n, from + kBatchRows);
        // the pauses let window events run, so they come before the batch's
        // transaction: a window closed meanwhile stops the run between batches
        for (int i = from; i < to; ++i) {
            r2->setText(taskLine);
            // The count includes the current row and falls as the task goes on. At automatic speed
            // 2500 rows nominally get 500 ms each for the first 500, 100 ms for the next 1000, 50
            // ms for 500, 10 ms for 200 and next to nothing for the last 300.
            myyc(n - i);
            recline->setText(rowLine);
            ProgressBar3->setValue(ProgressBar3->value() >= 100 ? 0 : ProgressBar3->value() + 1);
            // bar2_ keeps the fraction that the bar's whole numbers would lose: with 400 rows each
            // adds 0.25, and the bar moves on every fourth row.
            bar2_ = std::min(100.0, bar2_ + 100.0 / n);
            ProgressBar2->setValue(int(bar2_));
        }
        try {
            ado::Transaction t(dst);
            QStringList keys;
            for (int i = from; i < to; ++i) keys << rows.rows[size_t(i)].value(plan.keyAt).toString();
            writer.prefetch(keys);
            for (int i = from; i < to; ++i) writer.write(rows.rows[size_t(i)], counts);
            t.commit();
        } catch (const ado::Error& e) {
            run_.add(counts);
            batchFailed(QStringLiteral("表 ") + plan.table + QStringLiteral(" "), counts.batches, e.text());
        }
        ++counts.batches;
    }
    run_.add(counts);
    endOfTask(plan.table);
}

// Moves p2, the bars and the task list on by one. A manual run without the log has s2 at 1, so its
// single task fills the first bar; with the log s2 is 3 and each task adds 33.3. If p2 already
// equals s2 on entry, the planned number is used up: the bars go to 100 and p2 stays, so a further
// task would end here as well.
void mydata2::endOfTask(const QString& table) {
    if (p2->text() == s2->text()) {
        bar1_ = bar2_ = 100;
        ProgressBar1->setValue(100);
        ProgressBar2->setValue(100);
        ProgressBar3->setValue(100);
        r2->setText(QStringLiteral("第") + p2->text() + QStringLiteral("任务完成!!!") + kCrLf);
        return;
    }
    const int done = p2->text().toInt() + 1;
    p2->setText(QString::number(done));
    bar2_ = 0;
    ProgressBar2->setValue(0);
    const int limit = s2->text().toInt();
    bar1_ = limit > 0 ? std::min(100.0, bar1_ + 100.0 / limit) : 100.0;
    ProgressBar1->setValue(int(bar1_));
    // Two tasks share a line: an odd number is followed by blanks, an even one by a line break.
    r1->setText(r1->text() + QStringLiteral("第%1任务完成!!!").arg(done) + (done % 2 ? QStringLiteral("       ") : kCrLf));
    recline->setText(QStringLiteral(" 当前记录为：[") + table + QStringLiteral("] 数据操作完成!!!"));
}

// Appends only counts above zero, so a run with nothing to report leaves the task list as it is.
// It reads the totals in run_ and therefore belongs after the last copyTask().
void mydata2::finishRun() {
    QStringList lines;
    if (run_.skipped > 0) lines << QStringLiteral("跳过任务 %1 个：").arg(run_.skipped) + run_.notes.join(QStringLiteral("；"));
    if (run_.keptNewer > 0) lines << QStringLiteral("目标中较新而保留的记录 %1 条").arg(run_.keptNewer);
    if (run_.noKey > 0) lines << QStringLiteral("没有 id_key 而未复制的记录 %1 条").arg(run_.noKey);
    if (!lines.isEmpty()) r1->setText(r1->text() + kCrLf + lines.join(kCrLf));
}

// issql is read once for tables and direction, since the pauses inside copyTask() let events run
// that could change the box. Any text other than access selects the SQL Server pair.
void mydata2::automatic(bool up) {
    ui::WindowWatch watch{this};
    const bool access = issql->currentText() == QLatin1String("access");
    starting(access ? 11 : 22);
    const Member m = access ? (up ? Member::UpAccess : Member::DownAccess) : (up ? Member::UpSql : Member::DownSql);
    for (const QString& t : access ? desktopTables() : serverTables()) copyTask(m, t, core::session().CurrentUserId);
    finishRun();
}

// Takes the same path with one table, named by the text in dosj, so a typed name is accepted like
// a picked one. The 3 stands for two log tasks and this table.
void mydata2::manual(bool up) {
    ui::WindowWatch watch{this};
    const bool access = issql->currentText() == QLatin1String("access");
    starting(3);
    const QString table = trimBlanks(dosj->currentText());
    const Member m = access ? (up ? Member::UpAccess : Member::DownAccess) : (up ? Member::UpSql : Member::DownSql);
    copyTask(m, table, core::session().CurrentUserId);
    finishRun();
}

void mydata2::Command1_Click() { automatic(true); }
void mydata2::Command2_Click() { automatic(false); }
void mydata2::Command5_Click() { manual(false); }
void mydata2::Command6_Click() { manual(true); }

// Counts up by one and wraps: 99 goes to 100, and 100 to 0. The callback receives no total, so the
// bar shows activity and not a share.
void mydata2::tickBar1() { ProgressBar1->setValue(ProgressBar1->value() + 1 > 100 ? 0 : ProgressBar1->value() + 1); }

// Needs MSSQL selected, because the log update works on LocalConn. starting() is not called, so
// speed, time window and task counters play no part, and the counts stay apart from run_. The bar
// is set to 100 at the end, as the wrapping ticks can stop anywhere.
void mydata2::Command3_Click() {
    if (issql->currentText() != QLatin1String("MSSQL")) {
        msg::info(QStringLiteral("请先设置本地服务器 MSSQL"));
        return;
    }
    const CopyCounts c = runLogUpdate(core::session().ServerConn, core::session().LocalConn, [this] { tickBar1(); });
    ProgressBar1->setValue(100);
    msg::warn(endMessage(c));
}

// The counterpart for Access: the local side comes from syncLogConnForRun() instead of LocalConn,
// with the same server connection.
void mydata2::Command4_Click() {
    if (issql->currentText() != QLatin1String("access")) {
        msg::info(QStringLiteral("请先设置本地 access"));
        return;
    }
    const CopyCounts c = runLogSync(core::session().ServerConn, syncLogConnForRun(), [this] { tickBar1(); });
    ProgressBar1->setValue(100);
    msg::warn(endMessage(c));
}

UI_REGISTER_FORM(mydata2);

} // namespace sync_tools

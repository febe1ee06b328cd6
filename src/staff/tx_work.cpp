/*
 * Maintains the reminders in worktx and converts their sound addresses. The grid lists the rows,
 * and a record move fills the edit boxes. Adding and changing both pass timesAreNumbers first and
 * then take their parameters from values, whose order their SQL must follow. storedSound turns the
 * typed text into the stored form, and soundAddress turns the stored form into a full address, or
 * an empty string when none can be made.
 */
#include "staff/tx_work.h"

#include "core/session.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "core/ui/msgbox.h"
#include "platform/ado/datagrid.h"
#include "platform/browser/site.h"
#include "staff/staff_common.h"
#include "platform/browser/address.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace staff {

namespace {
// Five titles for the first five columns of the query in Form_Load; h, m and id come after them
// without a title, for the edit boxes and the where clauses.
const QList<GridColumn> kColumns{{QStringLiteral("时间"), 1000}, {QStringLiteral("事件"), 3000}, {QStringLiteral("提醒音乐"), 3000},
                                 {QStringLiteral("开关"), 700},  {QStringLiteral("频率"), 800}};
const QString kFolder = QStringLiteral("/VodeUp/");

} // namespace

// A bare file name gets the folder in front, so "bell.wav" is stored as "/VodeUp/bell.wav", while
// text that begins with a web scheme is stored as typed apart from the trimming.
QString storedSound(const QString& typed) {
    const QString t = typed.trimmed();
    return browser::beginsWithWebScheme(t) ? t : kFolder + t;
}

// Returns an empty string for whatever cannot become a valid web address. A stored value with its
// own scheme is judged alone and needs no server host; others are joined to the server's site.
QString soundAddress(const QString& stored, const QString& serverHost) {
    const QString t = stored.trimmed();
    if (browser::beginsWithWebScheme(t)) return browser::isWebAddress(t) ? t : QString();
    // This must come after the scheme test above, or complete addresses would be rejected here as
    // well.
    if (browser::mentionsHttp(t, Qt::CaseInsensitive)) return QString();   // "/VodeUp/http://..." of old rows
    // the server's site from the gate; a reminder's sound is never worth a message
    const auto base = browser::siteBaseOf(serverHost);
    if (!base) return QString();
    const QString address = *base + QLatin1Char('/') + t;
    // The joined address is checked once more because both the host and the stored text went into
    // it.
    return browser::isWebAddress(address) ? address : QString();
}

tx_work::tx_work() {
    setWindowTitle(QStringLiteral("工作提醒"));
    resize(860, 560);
    Adodc1 = ui::make<ado::DataControl>(this, "Adodc1");
    DataGrid1 = ui::make<ado::DataGrid>(this, "DataGrid1");
    Command6 = ui::button(this, "Command6", QStringLiteral("刷新"));
    Command3 = ui::button(this, "Command3", QStringLiteral("删除"));
    Command2 = ui::button(this, "Command2", QStringLiteral("开关"));
    Frame1 = ui::make<QGroupBox>(this, "Frame1", QStringLiteral("操作区"));
    Text1 = ui::lineEdit(Frame1, "Text1");
    Text4 = ui::lineEdit(Frame1, "Text4", QStringLiteral(":"));
    // A fixed separator between hour and minute for the eye only; values puts in its own colon and
    // does not read this box.
    Text4->setReadOnly(true);
    Text4->setFixedWidth(24);
    Text5 = ui::lineEdit(Frame1, "Text5");
    Text2 = ui::lineEdit(Frame1, "Text2");
    Combo1 = ui::combo(Frame1, "Combo1", {QStringLiteral("本地音乐网址"), QStringLiteral("远程音乐网址")});
    Text3 = ui::lineEdit(Frame1, "Text3");
    Text6 = ui::lineEdit(Frame1, "Text6", QStringLiteral("0"));
    Label3 = ui::label(Frame1, "Label3", QStringLiteral("注：声音文件全部放在/VodeUp/目录下"));
    Command4 = ui::button(Frame1, "Command4", QStringLiteral("新增"));
    Command1 = ui::button(Frame1, "Command1", QStringLiteral("增加"));
    Command5 = ui::button(Frame1, "Command5", QStringLiteral("修改"));

    auto* top = new QHBoxLayout;
    for (QPushButton* b : {Command6, Command3, Command2}) top->addWidget(b);
    top->addStretch(1);
    auto* g = new QGridLayout(Frame1);
    g->addWidget(ui::label(Frame1, "Label1", QStringLiteral("时间：")), 0, 0);
    auto* time = new QHBoxLayout;
    time->addWidget(Text1);
    time->addWidget(Text4);
    time->addWidget(Text5);
    g->addLayout(time, 0, 1);
    g->addWidget(ui::label(Frame1, "Label5", QStringLiteral("频率（秒）")), 0, 2);
    g->addWidget(Text6, 0, 3);
    g->addWidget(ui::label(Frame1, "Label2", QStringLiteral("事件：")), 1, 0);
    g->addWidget(Text2, 1, 1, 1, 3);
    g->addWidget(Combo1, 2, 0);
    g->addWidget(Text3, 2, 1, 1, 3);
    g->addWidget(Label3, 3, 0, 1, 4);
    auto* eb = new QHBoxLayout;
    for (QPushButton* b : {Command4, Command1, Command5}) eb->addWidget(b);
    eb->addStretch(1);
    g->addLayout(eb, 4, 0, 1, 4);
    auto* main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addWidget(DataGrid1, 1);
    main->addWidget(Frame1);

    ui::on(Command6, &QPushButton::clicked, this, &tx_work::Command6_Click);
    ui::on(Command3, &QPushButton::clicked, this, &tx_work::Command3_Click);
    ui::on(Command2, &QPushButton::clicked, this, &tx_work::Command2_Click);
    ui::on(Command4, &QPushButton::clicked, this, &tx_work::Command4_Click);
    ui::on(Command1, &QPushButton::clicked, this, &tx_work::Command1_Click);
    ui::on(Command5, &QPushButton::clicked, this, &tx_work::Command5_Click);
    // activated fires only when the user chooses an entry, so setting the index from code would
    // not overwrite Text3.
    ui::on(Combo1, &QComboBox::activated, this, &tx_work::Combo1_Click);
    ui::on(Adodc1, &ado::DataControl::MoveComplete, static_cast<QObject*>(this), [this] { fillEditArea(); });
}

void tx_work::Form_Load() {
    bindGrid(Adodc1, DataGrid1, QStringLiteral("select txtime, sj, musicurl, isok, pl, h, m, id from worktx"), kColumns);
}

// Copies the current record into the boxes. With no current record they keep what they hold.
void tx_work::fillEditArea() {
    if (Adodc1->eof()) return;
    auto text = [this](const char* c) { return Adodc1->currentText(QString::fromLatin1(c)); };
    Text2->setText(text("sj"));
    // Takes the folder off for display because storedSound puts it back on saving; left in,
    // "/VodeUp/bell.wav" would be saved as "/VodeUp//VodeUp/bell.wav".
    Text3->setText(text("musicurl").remove(kFolder));
    Text1->setText(text("h"));
    Text5->setText(text("m"));
    Text6->setText(text("pl"));
}

// Either choice replaces what is in Text3: the second entry starts it with a scheme to type on
// from, the first empties it for a file name.
void tx_work::Combo1_Click() { Text3->setText(Combo1->currentIndex() == 1 ? QStringLiteral("http://") : QString()); }

bool tx_work::timesAreNumbers() {
    for (QLineEdit* e : {Text6, Text5, Text1}) {
        bool ok = false;
        e->text().trimmed().toDouble(&ok);
        if (!ok) {
            msg::info(QStringLiteral("时间必须为数字!"));
            return false;
        }
    }
    return true;
}

// The order is txtime, h, m, sj, pl, musicurl, and both statements that use it must list their
// columns the same way. The time is joined as typed: 8 and 30 give "8:30". Each caller appends its
// own remaining values.
QVariantList tx_work::values() {
    const QString h = Text1->text().trimmed(), m = Text5->text().trimmed();
    return {QString(h + QLatin1Char(':') + m), h, m, Text2->text().trimmed(), Text6->text().trimmed(), storedSound(Text3->text())};
}

// The user id and the switch follow the six shared values, matching the last two columns of the
// insert.
void tx_work::Command1_Click() {
    if (!timesAreNumbers()) return;
    core::Session& s = core::session();
    // a new reminder is switched on: it rings as soon as it is added
    s.ServerConn.Execute(QStringLiteral("insert into worktx (txtime, h, m, sj, pl, musicurl, userid, isok) values (?,?,?,?,?,?,?,?)"),
                         values() << s.CurrentUserId << QStringLiteral("开"));
    refreshGrid(Adodc1, DataGrid1, static_cast<int>(kColumns.size()));
    msg::info(QStringLiteral("成功！"));
}

// Leaves userid and isok out, so changing a reminder alters neither its owner nor whether it is
// switched on. The id appended last fills the where clause.
void tx_work::Command5_Click() {
    // Tested before the numbers, so without a current record the button stays silent even if the
    // boxes hold bad input.
    if (Adodc1->eof()) return;
    if (!timesAreNumbers()) return;
    const int n = core::session().ServerConn.Execute(
        QStringLiteral("update worktx set txtime=?, h=?, m=?, sj=?, pl=?, musicurl=? where id=?"),
        values() << Adodc1->current(QStringLiteral("id")));
    msg::info(n ? QStringLiteral("成功！") : QStringLiteral("这条提醒已不存在，没有修改任何数据！"));
}

void tx_work::Command2_Click() {
    if (Adodc1->eof()) return;
    // Any value other than 开 counts as off, so a row with an empty switch is turned on.
    const QString now = Adodc1->currentText(QStringLiteral("isok")) == QStringLiteral("开") ? QStringLiteral("关") : QStringLiteral("开");
    const int n = core::session().ServerConn.Execute(QStringLiteral("update worktx set isok=? where id=?"),
                                                     {now, Adodc1->current(QStringLiteral("id"))});
    msg::info(n ? QStringLiteral(" ok") : QStringLiteral("这条提醒已不存在，没有修改任何数据！"));
}

void tx_work::Command3_Click() {
    if (Adodc1->eof()) return;
    // The row count is not needed: a reminder that someone else has already deleted ends in the
    // same state, and the refresh then brings the list up to date.
    core::session().ServerConn.Execute(QStringLiteral("delete from worktx where id=?"), {Adodc1->current(QStringLiteral("id"))});
    refreshGrid(Adodc1, DataGrid1, static_cast<int>(kColumns.size()));
    msg::info(QStringLiteral("delete ok"));
}

// Text6 is left out, so the frequency last shown carries over to the next reminder, and so is the
// separator box Text4, whose colon must stay.
void tx_work::Command4_Click() {
    for (QLineEdit* e : {Text1, Text5, Text2, Text3}) e->clear();
}

void tx_work::Command6_Click() { refreshGrid(Adodc1, DataGrid1, static_cast<int>(kColumns.size())); }

UI_REGISTER_MODAL_FORM(tx_work);

} // namespace staff

/*
 * Loads and saves site settings in the shopsetup row with ID 8, through ServerConn, and the
 * signed-in user's dates in buser, through ServerConn2. Form_Load fills the tabs, with cy and yw
 * reading the parts that are reread after their own saves. The basic and address tabs share
 * saveRow8, while the other tabs have their own update statements. Each save judges its result by
 * the number of rows changed, and where the session holds copies of the values, they are replaced
 * only after the row was found.
 */
#include "admin/system.h"

#include "admin/admin_common.h"
#include "core/helpers.h"
#include "core/page_urls.h"
#include "core/rows.h"
#include "core/session.h"
#include "core/sql_bound.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "core/ui/msgbox.h"
#include "platform/browser/browser.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDesktopServices>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace admin {

namespace {
// These two texts are both the entries of qd1 and the values switchColumn compares with, so the
// list and the comparison can't drift apart.
const QString kSoftware = QStringLiteral("Brivelle软件");
const QString kUpgrade = QStringLiteral("软件升级");
const QString kNothingChanged = QStringLiteral("没有找到要修改的设置，未作任何修改！");
const QString kPartlyChanged = QStringLiteral("没有找到部分要修改的设置，只保存了其余的设置！");

// Returns the group and hands its new form layout back through the last parameter. The constructor
// passes the same pointer each time, so a group's rows must be added before the next call replaces
// it.
QGroupBox* frame(QWidget* parent, const QString& caption, QFormLayout*& form) {
    auto* g = new QGroupBox(caption, parent);
    form = new QFormLayout(g);
    return g;
}
// Dates are stored as "yyyy-MM-dd"; an empty or unreadable column shows today.
QDate toDate(const QString& text) {
    // Only the first ten characters are parsed, which drops a time part: "2024-03-05 08:00:00"
    // becomes 2024-03-05. A text such as "2024/3/5" doesn't fit the pattern and gives today.
    QDate d = QDate::fromString(text.trimmed().left(10), QStringLiteral("yyyy-MM-dd"));
    return d.isValid() ? d : QDate::currentDate();
}
// Writes the same pattern that toDate reads, so a saved date comes back unchanged.
QString dateText(const QDateEdit* d) { return d->date().toString(QStringLiteral("yyyy-MM-dd")); }
} // namespace

system::system() {
    setWindowTitle(QStringLiteral("系统设置"));
    SSTab1 = ui::make<QTabWidget>(this, "SSTab1");
    // all five tabs in sight: the window is never narrower than their row
    SSTab1->tabBar()->setUsesScrollButtons(false);
    (new QVBoxLayout(this))->addWidget(SSTab1);
    QFormLayout* f;

    // The page is created without a parent; addTab below hands it to the tab widget, which then
    // owns it. The other four pages are built the same way.
    auto* basic = new QWidget;
    auto* bl = new QVBoxLayout(basic);
    auto* g1 = frame(basic, QStringLiteral("自己定义启动程序："), f);
    qd1 = ui::editableCombo(g1, "qd1", {kSoftware, kUpgrade});
    qd2 = ui::editableCombo(g1, "qd2", {QStringLiteral("开启"), QStringLiteral("关闭")});
    f->addRow(QStringLiteral("启动方式："), qd1);
    // This overload of addRow takes a widget in the label column, so the switch itself stands on
    // the left and its hint on the right.
    f->addRow(qd2, new QLabel(QStringLiteral("只有在C/S模式下有效"), g1));
    auto* g2 = frame(basic, QStringLiteral("软件信息设置："), f);
    softname = ui::lineEdit(g2, "softname");
    softq = ui::lineEdit(g2, "softq");
    f->addRow(QStringLiteral("软件名称："), softname);
    f->addRow(QStringLiteral("软件版本："), softq);
    auto* g3 = frame(basic, QStringLiteral("操作区"), f);
    Command1 = ui::button(g3, "Command1", QStringLiteral("保存"));
    f->addRow(Command1);
    for (QWidget* g : {g1, g2, g3}) bl->addWidget(g);
    SSTab1->addTab(basic, QStringLiteral("基本设置"));

    auto* tools = new QWidget;
    auto* tl = new QVBoxLayout(tools);
    auto* g4 = frame(tools, QStringLiteral("考勤时间"), f);
    workStart = ui::lineEdit(g4, "workStart", QStringLiteral("8:30:00"));
    workEnd = ui::lineEdit(g4, "workEnd", QStringLiteral("23:58:00"));
    f->addRow(QStringLiteral("上班:"), workStart);
    f->addRow(QStringLiteral("下班："), workEnd);
    auto* g5 = frame(tools, QStringLiteral("显示时间"), f);
    rjdate = ui::dateEdit(g5, "rjdate");
    jhdate = ui::dateEdit(g5, "jhdate");
    cwdate = ui::dateEdit(g5, "cwdate");
    f->addRow(QStringLiteral("日记:"), rjdate);
    f->addRow(QStringLiteral("计划："), jhdate);
    f->addRow(QStringLiteral("财务管理："), cwdate);
    auto* g6 = frame(tools, QStringLiteral("操作"), f);
    Command2 = ui::button(g6, "Command2", QStringLiteral("保存"));
    f->addRow(Command2);
    for (QWidget* g : {g4, g5, g6}) tl->addWidget(g);
    SSTab1->addTab(tools, QStringLiteral("常用工具"));

    auto* business = new QWidget;
    auto* wl = new QVBoxLayout(business);
    auto* g7 = frame(business, QStringLiteral("时间显示"), f);
    sjdate = ui::dateEdit(g7, "sjdate");
    f->addRow(QStringLiteral("商家管理："), sjdate);
    auto* g8 = frame(business, QStringLiteral("操作区"), f);
    Command3 = ui::button(g8, "Command3", QStringLiteral("保存"));
    f->addRow(Command3);
    wl->addWidget(g7);
    wl->addWidget(g8);
    SSTab1->addTab(business, QStringLiteral("业务工具"));

    auto* urls = new QWidget;
    auto* ul = new QVBoxLayout(urls);
    auto* g9 = frame(urls, QStringLiteral("网址设置区"), f);
    comurl = ui::lineEdit(g9, "comurl");
    picurl = ui::lineEdit(g9, "picurl");
    newstitle1 = ui::lineEdit(g9, "newstitle1");
    sysurl = ui::lineEdit(g9, "sysurl");
    sysok = ui::editableCombo(g9, "sysok", {QStringLiteral("开启"), QStringLiteral("关闭")});
    Text2 = ui::lineEdit(g9, "Text2", QStringLiteral("http://"));
    Combo1 = ui::editableCombo(g9, "Combo1", {QStringLiteral("使用外部服务器"), QStringLiteral("使用本地服务器")});
    // The link target is a dummy that only makes the caption clickable. The click arrives as
    // linkActivated, and Label20_Click builds the real address.
    Label20 = ui::label(g9, "Label20", QStringLiteral("<a href=\"#\">==>本地采集管理</a>"));
    IIS = ui::lineEdit(g9, "IIS");
    Command4 = ui::button(g9, "Command4", QStringLiteral("保存"));
    f->addRow(QStringLiteral("网站管理内:"), comurl);
    f->addRow(QStringLiteral("网站管理外："), picurl);
    f->addRow(QStringLiteral("网页编辑器："), newstitle1);
    f->addRow(QString(), new QLabel(QStringLiteral("(相对目录)"), g9));
    f->addRow(QStringLiteral("远程采集："), sysurl);
    f->addRow(sysok, new QLabel(QStringLiteral("采集 /网页等 80号"), g9));
    f->addRow(QStringLiteral("本地采集:"), Text2);
    f->addRow(Combo1, Label20);
    f->addRow(QStringLiteral("Vennaro主IIS端口"), IIS);
    f->addRow(Command4);
    ul->addWidget(g9);
    SSTab1->addTab(urls, QStringLiteral("网址设置"));

    auto* upgrade = new QWidget;
    auto* gl = new QVBoxLayout(upgrade);
    Text1 = ui::lineEdit(upgrade, "Text1");
    Command5 = ui::button(upgrade, "Command5", QStringLiteral("需要升级"));
    gl->addWidget(Text1);
    gl->addWidget(Command5);
    gl->addStretch();
    SSTab1->addTab(upgrade, QStringLiteral("软件升级"));

    // Both signals are needed: editTextChanged also follows typing, while activated fires when the
    // user picks the entry that is already shown, which reloads the stored switch.
    ui::on(qd1, &QComboBox::editTextChanged, this, &system::qd1_Change);
    ui::on(qd1, &QComboBox::activated, this, &system::qd1_Click);
    ui::on(Combo1, &QComboBox::activated, this, &system::Combo1_Click);
    ui::on(Label20, &QLabel::linkActivated, this, &system::Label20_Click);
    ui::on(Command1, &QPushButton::clicked, this, &system::Command1_Click);
    ui::on(Command2, &QPushButton::clicked, this, &system::Command2_Click);
    ui::on(Command3, &QPushButton::clicked, this, &system::Command3_Click);
    ui::on(Command4, &QPushButton::clicked, this, &system::Command4_Click);
    ui::on(Command5, &QPushButton::clicked, this, &system::Command5_Click);
}

void system::Form_Load() {
    core::Session& s = core::session();
    // The status is written only when the session's run mode is this one; the rest of the loading
    // is the same in each mode.
    if (s.RunMode == QStringLiteral("主程序")) writeStatus();
    cy();
    yw();
    Text1->setText(s.ServerConn.Scalar(QStringLiteral("select reg from shopsetup where ID=8")).toString());
    placeTopLeft(this);
    // Reads the switch for whatever qd1 shows at this point; later choices come through qd1_Change
    // and qd1_Click.
    loadSwitch();
    ado::Recordset rs(QStringLiteral("select * from shopsetup where ID=8"), s.ServerConn);
    // The column names say little about the boxes: softname is kept in sitedescription, softq in
    // adm_address and Text2 in yzm_skin. saveRow8 must use the same pairs, or a value would come
    // back in another box. Without row 8 the boxes stay as they were.
    if (!rs.eof()) {
        sysurl->setText(rs.text(QStringLiteral("sitekeywords")));
        IIS->setText(rs.text(QStringLiteral("IIS")));
        comurl->setText(rs.text(QStringLiteral("siteurl")));
        picurl->setText(rs.text(QStringLiteral("remai")));
        softname->setText(rs.text(QStringLiteral("sitedescription")));
        Text2->setText(rs.text(QStringLiteral("yzm_skin")));
        softq->setText(rs.text(QStringLiteral("adm_address")));
        sysok->setEditText(rs.text(QStringLiteral("adm_post")));
    }
}

// Reads the dates from one database and the working hours from the other; a missing row on either
// side leaves its own boxes untouched. It also fills newstitle1 on the address tab, which
// Form_Load doesn't set itself.
void system::cy() {
    core::Session& s = core::session();
    ado::Recordset u(QStringLiteral("select rjdate, jhdate, cwdate from buser where userid=") + sql::value(s.CurrentUserId),
                     s.ServerConn2);
    if (!u.eof()) {
        rjdate->setDate(toDate(u.text(QStringLiteral("rjdate"))));
        jhdate->setDate(toDate(u.text(QStringLiteral("jhdate"))));
        cwdate->setDate(toDate(u.text(QStringLiteral("cwdate"))));
    }
    ado::Recordset r(QStringLiteral("select pei1, pei2, newstitle1 from shopsetup where ID=8"), s.ServerConn);
    if (!r.eof()) {
        workStart->setText(r.text(QStringLiteral("pei1")));
        workEnd->setText(r.text(QStringLiteral("pei2")));
        newstitle1->setText(r.text(QStringLiteral("newstitle1")));
    }
}

// Kept apart from cy so that Command3_Click can reread its one date without touching the other
// tabs.
void system::yw() {
    core::Session& s = core::session();
    ado::Recordset u(QStringLiteral("select sjdate from buser where userid=") + sql::value(s.CurrentUserId), s.ServerConn2);
    if (!u.eof()) sjdate->setDate(toDate(u.text(QStringLiteral("sjdate"))));
}

// The result is joined into SQL text as a column name, which can't be bound as a parameter. It
// must therefore stay one of these fixed names and never be taken from the editable text of qd1.
QString system::switchColumn() const {
    const QString t = qd1->currentText();
    if (t == kSoftware) return QStringLiteral("usertype1");
    if (t == kUpgrade) return QStringLiteral("usertype2");
    return {};
}

void system::loadSwitch() {
    const QString col = switchColumn();
    // While the user is still typing, the text matches no entry, so no query runs and qd2 keeps
    // its content. The query starts once the text equals an entry.
    if (col.isEmpty()) return;
    qd2->setEditText(core::session().ServerConn.Scalar(QStringLiteral("select ") + col + QStringLiteral(" from shopsetup where ID=8")).toString());
}

void system::qd1_Change() { loadSwitch(); }
void system::qd1_Click() { loadSwitch(); }

// Only fills the box, replacing whatever was typed there; the address is stored when the tab is
// saved. Any choice other than the local server leaves just the scheme to type on from.
void system::Combo1_Click() {
    Text2->setText(Combo1->currentText() == QStringLiteral("使用本地服务器") ? QStringLiteral("http://serveripurl/ewebeditor/wbewebeditor.asp")
                                                                           : QStringLiteral("http://"));
}

void system::Label20_Click() {
    const auto page = browser::sitePage(core::serverSite(), QStringLiteral("/ewebeditor/2013/admin_login.asp"));
    // Without a page address the click does nothing. The message appears only when there was an
    // address and the browser could not be opened.
    if (page && !browser::openExternalOwnWords(*page)) msg::error(QStringLiteral("调用浏览器错误！"), QStringLiteral("错误："));
}

// Builds one update from the boxes, runs it, and only then brings the session into line. The basic
// save writes 6 columns, or 7 when qd1 names a switch; the full save writes 10 or 11.
bool system::saveRow8(bool full) {
    core::Session& s = core::session();
    int iis = 0;
    // The port is parsed before anything is written, so a bad number stops the full save with the
    // row unchanged. The basic save doesn't store the port and so isn't held up by it.
    if (full) {
        auto port = core::parseWholeNumber(IIS->text(), QStringLiteral("Vennaro主IIS端口"));
        if (!port) return false;
        iis = *port;
    }
    QStringList sets;
    QVariantList values;
    // Adds the column and its value in one step, because the placeholders are matched by position:
    // the third "=?" takes the third value. Adding to one list alone would shift all later values.
    auto set = [&](const QString& col, const QVariant& v) {
        sets << col + QStringLiteral("=?");
        values << v;
    };
    const QString sw = switchColumn();
    // For any other text in qd1 the switch column is left out, and the remaining settings are
    // still saved.
    if (!sw.isEmpty()) set(sw, qd2->currentText().trimmed());
    set(QStringLiteral("sitekeywords"), sysurl->text().trimmed());
    set(QStringLiteral("adm_post"), sysok->currentText().trimmed());
    set(QStringLiteral("siteurl"), comurl->text().trimmed());
    set(QStringLiteral("sitedescription"), softname->text().trimmed());
    set(QStringLiteral("adm_address"), softq->text().trimmed());
    // These four columns belong to the full save only. The basic save leaves them alone, yet it
    // does write sitekeywords, adm_post and siteurl from the address tab's boxes.
    if (full) {
        set(QStringLiteral("remai"), picurl->text().trimmed());
        set(QStringLiteral("newstitle1"), newstitle1->text().trimmed());
        set(QStringLiteral("yzm_skin"), Text2->text().trimmed());
        set(QStringLiteral("IIS"), iis);
    }
    set(QStringLiteral("updatetime"), core::nowStamp());
    const int n = s.ServerConn.Execute(QStringLiteral("update shopsetup set ") + sets.join(QStringLiteral(", ")) +
                                           QStringLiteral(" where ID=8"),
                                       values);
    // No matching row means nothing was stored, so the method leaves before the session copies and
    // the change log are touched.
    if (n == 0) {
        msg::warn(kNothingChanged);
        return false;
    }
    // The copies are trimmed just like the stored values, so the session and row 8 hold the same
    // text. A new column that has a session copy needs a line here too.
    s.SiteKeywords = sysurl->text().trimmed();
    s.AdmPost = sysok->currentText().trimmed();
    s.SiteUrl = comurl->text().trimmed();
    s.SiteDescription = softname->text().trimmed();
    s.AdmAddress = softq->text().trimmed();
    // The same condition as for the columns above: after a basic save, the session must not take
    // over address values that were not written.
    if (full) {
        s.SiteRemai = picurl->text().trimmed();
        s.NewsTitle = newstitle1->text().trimmed();
        s.SiteSkin = Text2->text().trimmed();
        s.SiteIisPort = iis;
    }
    core::LogChange2(QStringLiteral("shopsetup"), QStringLiteral("8"), QStringLiteral("更新的系统配置信信息...."));
    msg::info(QStringLiteral("成功操作！！！"));
    return true;
}

void system::Command1_Click() { saveRow8(false); }
void system::Command4_Click() { saveRow8(true); }

// Runs two separate updates on two connections, so one can find its row while the other doesn't.
// Counts of 1 and 1 give the success message, 1 and 0 the partial warning, and 0 and 0 the warning
// that nothing changed.
void system::Command2_Click() {
    core::Session& s = core::session();
    const int users = s.ServerConn2.Execute(QStringLiteral("update buser set rjdate=?, jhdate=?, cwdate=? where userid=?"),
                                            {dateText(rjdate), dateText(jhdate), dateText(cwdate), s.CurrentUserId});
    // The texts are taken once, so the update and the session receive the same values even though
    // cy refills the boxes further down.
    const QString start = workStart->text(), end = workEnd->text();
    const int row8 = s.ServerConn.Execute(QStringLiteral("update shopsetup set pei1=?, pei2=? where ID=8"), {start, end});
    if (row8 > 0) {
        s.WorkStart = start;
        s.WorkEnd = end;
    }
    // The reload comes before the counts are judged, so it happens in all three outcomes and the
    // boxes show what was stored wherever a row exists.
    cy();
    if (users == 0 && row8 == 0) {
        msg::warn(kNothingChanged);
        return;
    }
    // Both being zero was handled above, so here exactly one of the two updates missed its row.
    if (users == 0 || row8 == 0) {
        msg::warn(kPartlyChanged);
        return;
    }
    msg::info(QStringLiteral("成功！！！"));
}

// Stores the one date of the business tab for the signed-in user, then rereads it through yw
// before reporting, whether or not a row was found.
void system::Command3_Click() {
    core::Session& s = core::session();
    const int n = s.ServerConn2.Execute(QStringLiteral("update buser set sjdate=? where userid=?"), {dateText(sjdate), s.CurrentUserId});
    yw();
    if (n == 0) {
        msg::warn(kNothingChanged);
        return;
    }
    msg::info(QStringLiteral("成功！！！"));
}

// Writes the reg column, the one Form_Load reads into this same box. An empty text is accepted and
// clears the stored value.
void system::Command5_Click() {
    const int n = core::session().ServerConn.Execute(QStringLiteral("update shopsetup set reg=? where ID=8"), {Text1->text().trimmed()});
    if (n == 0) {
        msg::warn(kNothingChanged);
        return;
    }
    msg::info(QStringLiteral("ok"));
}

UI_REGISTER_FORM(system);

} // namespace admin

/*
 * Runs the launcher window: two rows of buttons above an embedded browser. Form_Load reads the
 * launcher settings first; without usable ones it shows the csh window and stops, otherwise it
 * opens netconn, takes seven captions from the class table and goes to the sign-in page. Page
 * buttons build an address and pass it to Navigate, which decides whether the browser may show it,
 * while program buttons start a stored command line. The row buttons depend on netconn having been
 * opened by Form_Load.
 */
#include "admin/tvq_com.h"
#include "admin/csh.h"
#include "admin/launcher_settings.h"
#include "admin/sys90127384650.h"
#include "core/rows.h"
#include "core/page_urls.h"
#include "core/session.h"
#include "core/settings.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "platform/browser/site.h"
#include "core/ui/msgbox.h"
#include "platform/power/power.h"
#include "platform/process/process.h"
#include "platform/browser/address.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineSettings>

namespace {
// A page that asks for a new window gets its address opened in this one.
class LauncherPage : public QWebEnginePage {
public:
    using QWebEnginePage::QWebEnginePage;
protected:
    // The base class returns null here, which drops the request, so links that ask for a new
    // window would do nothing.
    QWebEnginePage* createWindow(WebWindowType) override { return this; }
    // silent mode: script errors never reach the user
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString&, int, const QString&) override {}
};


// The launcher's pages: port 801 of the server, unless its address names a port.
std::optional<QString> port801() {
    const auto base = browser::siteBase(core::publicServerSite(), 801);
    if (!base) return std::nullopt;
    // The slash is added here, so callers append paths without a leading one.
    return *base + QLatin1Char('/');
}
} // namespace

// Entry i is the classid behind rowButton(i): 989 belongs to Command9 and 995 to Command17. Both
// lists must change together.
const int tvq_com::kRowIds[7] = {989, 990, 991, 992, 993, 994, 995};

tvq_com::tvq_com() {
    buttonRow_ = new QWidget(this);
    // two rows of buttons: seventeen captions in one row need more than a
    // 1366-pixel screen and cut each other's text
    auto* row = new QGridLayout(buttonRow_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    Command10 = ui::button(buttonRow_, "Command10", QStringLiteral("*办公主页"));
    Command3 = ui::button(buttonRow_, "Command3", QStringLiteral("本地(local)主页"));
    Command2 = ui::button(buttonRow_, "Command2", QStringLiteral("我的主页"));
    Command9 = ui::button(buttonRow_, "Command9", QStringLiteral("Vennaro主页"));
    Frame1 = ui::make<QGroupBox>(buttonRow_, "Frame1");
    auto* frameLayout = new QHBoxLayout(Frame1);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    Command4 = ui::button(Frame1, "Command4", QStringLiteral("快速关机"));
    frameLayout->addWidget(Command4);
    Command5 = ui::button(buttonRow_, "Command5", QStringLiteral("*办公软件启动"));
    Command6 = ui::button(buttonRow_, "Command6", QStringLiteral("Vennaro启动"));
    Command7 = ui::button(buttonRow_, "Command7", QStringLiteral("微信启动"));
    Command8 = ui::button(buttonRow_, "Command8", QStringLiteral("QQ启动"));
    Command11 = ui::button(buttonRow_, "Command11", QStringLiteral("文件下载"));
    Command12 = ui::button(buttonRow_, "Command12", QStringLiteral("图片下载"));
    Command16 = ui::button(buttonRow_, "Command16", QStringLiteral("音乐下载 "));
    Command13 = ui::button(buttonRow_, "Command13", QStringLiteral("视频下载 "));
    Command14 = ui::button(buttonRow_, "Command14", QStringLiteral("软件下载"));
    Command15 = ui::button(buttonRow_, "Command15", QStringLiteral("music"));
    Command17 = ui::button(buttonRow_, "Command17", QStringLiteral("期货"));
    Command1 = ui::button(buttonRow_, "Command1", QStringLiteral("系统设置"));
    for (QWidget* w : std::initializer_list<QWidget*>{Command10, Command3, Command2, Command9, Frame1, Command5,
                                                      Command6, Command7, Command8, Command11, Command12, Command16,
                                                      Command13, Command14, Command15, Command17, Command1}) {
        constexpr int perRow = 9;
        // The count is read before the widget is added, so it is the next free slot. Command11 is
        // the tenth entry, slot 9, and starts the second row at column 0; Command1 gets slot 16,
        // row 1, column 7. Frame1 counts as one entry with Command4 inside it.
        const int slot = row->count();
        row->addWidget(w, slot / perRow, slot % perRow);
    }
    // Column 9 lies beyond the nine used ones and stays empty. It takes up the spare width, which
    // keeps the buttons together on the left.
    row->setColumnStretch(9, 1);

    WebBrowser1 = ui::make<QWebEngineView>(this, "WebBrowser1");
    // The view is the page's parent, so the page is destroyed along with it.
    WebBrowser1->setPage(new LauncherPage(WebBrowser1));
    resize(1024, 700);

    ui::on(Command1, &QPushButton::clicked, this, &tvq_com::Command1_Click);
    ui::on(Command2, &QPushButton::clicked, this, &tvq_com::Command2_Click);
    ui::on(Command3, &QPushButton::clicked, this, &tvq_com::Command3_Click);
    ui::on(Command4, &QPushButton::clicked, this, &tvq_com::Command4_Click);
    ui::on(Command5, &QPushButton::clicked, this, &tvq_com::Command5_Click);
    ui::on(Command6, &QPushButton::clicked, this, &tvq_com::Command6_Click);
    ui::on(Command7, &QPushButton::clicked, this, &tvq_com::Command7_Click);
    ui::on(Command8, &QPushButton::clicked, this, &tvq_com::Command8_Click);
    ui::on(Command10, &QPushButton::clicked, this, &tvq_com::Command10_Click);
    ui::on(Command15, &QPushButton::clicked, this, &tvq_com::Command15_Click);
    // Command9 is connected here and not in the list above, because it is row button 0. The index
    // is captured by value since it must outlast the loop.
    for (int i = 0; i < 7; ++i) ui::on(rowButton(i), &QPushButton::clicked, static_cast<QObject*>(this), [this, i] { RowButton_Click(i); });
}

tvq_com::~tvq_com() = default;

// The order follows kRowIds, not the button numbers: Command16 comes before Command13. An index
// out of range is clamped to the first or last button.
QPushButton* tvq_com::rowButton(int i) const {
    QPushButton* const rows[7] = {Command9, Command11, Command12, Command16, Command13, Command14, Command17};
    return rows[qBound(0, i, 6)];
}

// A text with "://" is taken as complete and returned unchanged. Anything else is a path below the
// port 801 base, so "a/b.asp" is appended right after its slash; without a base there is no
// address.
std::optional<QString> tvq_com::addressOf(const QString& text) {
    if (text.contains(QLatin1String("://"))) return text;
    const auto base = port801();
    if (!base) return std::nullopt;
    return *base + text;
}

// Builds on serverSite without asking for port 801, unlike the launcher's own pages.
std::optional<QString> tvq_com::webSignInAddress() {
    const auto base = browser::siteBase(core::serverSite());
    if (!base) return std::nullopt;
    return core::LoginSubmitPageUrl(*base, QStringLiteral("/bs_soft_login_submit.asp"));
}

void tvq_com::Navigate(const QString& address) {
    // addresses come from data: the browser shows web pages only; ftp goes to the desktop
    if (browser::namesFtpScheme(address)) {
        browser::openFtp(address);   // the browser's ftp door: a folder without a host is refused and told
        return;
    }
    if (!browser::isWebAddress(address)) {
        msg::warn(QStringLiteral("不支持的地址: ") + address);
        return;
    }
    // Set only when the browser really receives the address; an ftp address or a refused one
    // leaves the previous value.
    LocationURL = address;
    WebBrowser1->setUrl(QUrl(address));
}

void tvq_com::Form_Load() {
    core::Session& s = core::session();
    setWindowTitle(QStringLiteral("Vennaro快捷桌面系统 服务器公网IP：") + s.ServerPublicIp);
    // no Close item: neither the title bar nor the keyboard closes the launcher
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint);
    keepMaximized();
    // The maximized flag is added to the current state, so other state bits survive.
    setWindowState(windowState() | Qt::WindowMaximized);
    // Asks for the same window name that Command15_Click opens, so the button is enabled only when
    // that window exists in the program.
    Command15->setEnabled(ui::windowBuilt(QStringLiteral("music90127384650")));

    desk::LauncherSettings r = desk::ReadLauncherSettings();
    // Both early returns leave netconn unopened and the captions as the constructor set them. Only
    // a missing file gets a placeholder; a file without settings is left as it is.
    if (r.state == desk::LauncherSettings::Missing) {
        desk::CreateLauncherPlaceholder();
        ui::form<csh>().Show();
        return;
    }
    if (r.state == desk::LauncherSettings::NoSettings) {
        ui::form<csh>().Show();
        return;
    }
    desk::applyLauncherSettings(r.fields);
    s.LauncherServerIp2 = s.ServerPublicIp;
    s.LauncherServerIp = s.ServerPublicIp;
    const core::Settings& cfg = core::settings();
    netconn.Open(core::buildConnStr(s.ServerPublicIp, cfg.dbLogin(), cfg.dbPassword2(), cfg.serverDatabase));
    for (int i = 0; i < 7; ++i) {
        ado::Recordset rs(QStringLiteral("select classname from class where classid=") + QString::number(kRowIds[i]), netconn);
        // A missing row ends the loading with an error, so the sign-in page is opened only after
        // all seven captions were found.
        if (rs.eof()) throw ado::Error(QStringLiteral("BOF 或 EOF 中有一个是“真”，或者当前的记录已被删除，所需的操作要求一个当前的记录。"));
        rowButton(i)->setText(rs.text(QStringLiteral("classname")));
    }
    Navigate(webSignInAddress());
}

void tvq_com::Form_Unload(bool& cancel) {
    // only the end of the program closes the launcher
    cancel = true;
}

// The window has no layout for its two parts, so they are placed here. With a button row 60 high,
// top is 64 and the browser starts 4 pixels below the buttons. Maximized at a height of 1000, it
// gets 950 - 64 = 886 and leaves the last 5 percent free. Otherwise it is placed only while its
// geometry is empty, and later resizing leaves it alone.
void tvq_com::Form_Resize() {
    const int top = buttonRow_->sizeHint().height() + 4;
    buttonRow_->setGeometry(0, 0, width(), top - 4);
    if (windowState() & Qt::WindowMaximized) WebBrowser1->setGeometry(0, top, width(), static_cast<int>(height() * 0.95) - top);
    else if (WebBrowser1->geometry().isEmpty()) WebBrowser1->setGeometry(0, top, width(), height() - top);
}

void tvq_com::startProgram(const QString& commandLine) { process::startCommandLine(commandLine); }

// The numbers passed to launcherValue are the field numbers of the settings window, where 5 is the
// office home page. The value is read at each click.
void tvq_com::Command10_Click() { Navigate(addressOf(desk::launcherValue(5))); }
// the local machine's own web server: a bare host through the gate
void tvq_com::Command3_Click() { Navigate(browser::siteBaseOf(QStringLiteral("127.0.0.1")).value_or(QString()) + QLatin1Char('/')); }
void tvq_com::Command2_Click() {
    // Field 4 is appended as the page id, so a stored 7 ends the address in "pid=7". Without a
    // base the click does nothing.
    if (const auto base = port801()) Navigate(*base + QStringLiteral("admin/v/2/index/index.asp?pid=") + desk::launcherValue(4));
}
// The link is queried on each click, so a changed linkurl takes effect at once, while the caption
// stays as Form_Load read it. The link may be a full address or a path, which addressOf sorts out.
void tvq_com::RowButton_Click(int i) {
    ado::Recordset rs(QStringLiteral("select linkurl from class where classid=") + QString::number(kRowIds[i]), netconn);
    if (rs.eof()) throw ado::Error(QStringLiteral("BOF 或 EOF 中有一个是“真”，或者当前的记录已被删除，所需的操作要求一个当前的记录。"));
    Navigate(addressOf(rs.text(QStringLiteral("linkurl"))));
}
void tvq_com::Command4_Click() { power::perform(power::Action::Shutdown); }
void tvq_com::Command5_Click() { startProgram(desk::launcherValue(0)); }
// Opens the same sign-in page as Form_Load instead of starting a program, unlike its neighbours.
void tvq_com::Command6_Click() { Navigate(webSignInAddress()); }
void tvq_com::Command7_Click() { startProgram(desk::launcherValue(2)); }
void tvq_com::Command8_Click() { startProgram(desk::launcherValue(3)); }
void tvq_com::Command15_Click() {
    if (auto open = ui::windowOpener(QStringLiteral("music90127384650"))) open();
}
void tvq_com::Command1_Click() { ui::form<sys90127384650>().Show(); }

UI_REGISTER_FORM(tvq_com);

/*
 * Builds the sign-in form, fills it from two local text files and writes changes back to them.
 * Form_Load reads login lines, user|server|mode|network, into the boxes and into entries_, which
 * username_Click searches when a user is picked. Edits to the server box choose a mode, and the
 * button and Enter in the password box both start SignIn. The save methods change the files only;
 * entries_ follows the disk again at the next Form_Load or RemoveRememberedUser.
 */
#include "core/startup/login1.h"
#include "core/session.h"
#include "core/settings.h"
#include "core/startup/startup.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "core/ui/msgbox.h"
#include "platform/browser/address.h"

#include <QFile>
#include <QGridLayout>
#include <QHostAddress>
#include <QHostInfo>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QStyle>
#include <QVBoxLayout>

namespace {
const QString kDesignCaption = QStringLiteral("Quorvel资本");

// Adding the first item to an editable box would replace its text; the text stays.
void addKeepingText(QComboBox* box, const QString& item) {
    // addItem on an empty editable box also sets its text and emits editTextChanged. With signals
    // blocked, neither that nor putting the text back runs serverip_Change, which would replace
    // the mode Form_Load has just restored.
    const QSignalBlocker block(box);
    const QString text = box->currentText();
    box->addItem(item);
    box->setEditText(text);
}

// Tells numeric addresses from host names by the first character; only ASCII digits count and
// empty text gives false.
bool startsWithDigit(const QString& s) { return !s.isEmpty() && s[0] >= QLatin1Char('0') && s[0] <= QLatin1Char('9'); }

} // namespace

login1::login1() {
    setWindowTitle(kDesignCaption);
    Frame1 = ui::make<QGroupBox>(this, "Frame1", QStringLiteral("用户登录区"));
    username = ui::editableCombo(Frame1, "username");
    // Without NoInsert, Enter in an editable box would add the typed text to its list.
    username->setInsertPolicy(QComboBox::NoInsert);
    userpwd = ui::passwordEdit(Frame1, "userpwd");
    serverip = ui::editableCombo(Frame1, "serverip");
    serverip->setInsertPolicy(QComboBox::NoInsert);
    Combo1 = ui::editableCombo(Frame1, "Combo1");
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    Combo1->addItems({QStringLiteral("B/S模式"), QStringLiteral("WEB模式"), QStringLiteral("C/S模式"), QStringLiteral("万能模式")});
    Combo1->setEditText(QStringLiteral("B/S模式"));
    Check3 = ui::check(Frame1, "Check3", QStringLiteral("局域网"));
    Check3->setChecked(true);
    Check2 = ui::check(Frame1, "Check2", QStringLiteral("本地局域网"));
    Check2->setVisible(false);
    Check1 = ui::check(Frame1, "Check1", QStringLiteral("Check1"));
    Check1->setVisible(false);
    Command1 = ui::button(Frame1, "Command1", QStringLiteral("登录"));
    Label3 = ui::label(Frame1, "Label3");
    Label1 = ui::label(Frame1, "Label1");
    Label1->setCursor(Qt::PointingHandCursor);
    Label1->installEventFilter(this);
    Label5 = ui::label(Frame1, "Label5", QStringLiteral("登录模式"));
    Label4 = ui::label(Frame1, "Label4", QStringLiteral("主服务器"));
    用户 = ui::label(Frame1, "用户", QStringLiteral("用户："));
    Label2 = ui::label(Frame1, "Label2", QStringLiteral("密码："));
    Image1 = ui::make<QToolButton>(Frame1, "Image1");
    Image1->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    Image1->setAutoRaise(true);

    auto* g = new QGridLayout(Frame1);
    g->addWidget(用户, 0, 0);
    g->addWidget(username, 0, 1);
    g->addWidget(Image1, 0, 2);
    g->addWidget(Label2, 1, 0);
    g->addWidget(userpwd, 1, 1, 1, 2);
    g->addWidget(Label4, 2, 0);
    g->addWidget(serverip, 2, 1, 1, 2);
    g->addWidget(Label5, 3, 0);
    g->addWidget(Combo1, 3, 1);
    g->addWidget(Check3, 3, 2);
    g->addWidget(Command1, 4, 1, 1, 2);
    g->addWidget(Label3, 5, 0, 1, 3);
    g->addWidget(Label1, 6, 0, 1, 3);
    g->addWidget(Check2, 7, 0);
    g->addWidget(Check1, 7, 1);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(Frame1);
    resize(460, 300);

    // the design contents: the default server from the installation settings
    serverip->setEditText(core::setting(u"signin/default_server"));

    // The handlers are connected after the first values are set, so those values run none of them.
    // The default server therefore leaves the mode at B/S whatever it starts with, and Form_Load
    // has to bring Check2 in line itself.
    ui::on(Command1, &QPushButton::clicked, this, &login1::Command1_Click);
    ui::on(userpwd, &QLineEdit::returnPressed, this, &login1::userpwd_KeyPress);
    ui::on(username, &QComboBox::activated, this, &login1::username_Click);
    ui::on(serverip, &QComboBox::editTextChanged, this, &login1::serverip_Change);
    ui::on(serverip, &QComboBox::activated, this, &login1::serverip_Click);
    ui::on(Check3, &QCheckBox::toggled, this, &login1::Check3_Click);
    ui::on(Image1, &QToolButton::clicked, this, &login1::Image1_Click);
}

QString login1::loginsFile() { return core::startup::localFile(QStringLiteral("vnuser.txt")); }
QString login1::serversFile() { return core::startup::localFile(QStringLiteral("vnserver.txt")); }
QString login1::downloadPage() const {
    return core::setting(u"signin/download_page");
}

// QLabel has no clicked signal, so a mouse release delivered to Label1 stands in for it. That
// release returns true and goes no further; other events take the base class's path.
bool login1::eventFilter(QObject* o, QEvent* e) {
    if (o == Label1 && e->type() == QEvent::MouseButtonRelease) {
        ui::guarded([this] { Label1_Click(); });
        return true;
    }
    return ui::FormBase::eventFilter(o, e);
}

// Sets the boxes from one remembered entry (user|server|mode|network); short
// lines set what they have, a non-number network flag reads as 0.
void login1::applyEntry(const QStringList& f, bool withModeAndNetwork) {
    if (f.size() > 0) username->setEditText(f[0]);
    if (f.size() > 1) serverip->setEditText(f[1]);
    if (!withModeAndNetwork) return;
    // The mode comes after the server because a changed server text runs serverip_Change, which
    // picks a mode by itself. Set the other way round, a remembered WEB mode would be overwritten
    // with C/S or B/S.
    if (f.size() > 2) Combo1->setEditText(f[2]);
    if (f.size() > 3) Check3->setChecked(f[3].trimmed().toInt() != 0);
}

void login1::Form_Load() {
    core::Session& s = core::session();
    setWindowTitle(windowTitle() + QStringLiteral("  USER IP:") + core::startup::LocalIp());
    Check2->setChecked(!Check3->isChecked());
    SocketsInitialize();
    Label3->setText(QStringLiteral("软件已经启动，请先填写正确信息,即可登录。。。。"));
    Label3->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));

    s.RememberedLogins.clear();
    s.RememberedServers.clear();
    entries_.clear();
    if (QFile::exists(loginsFile())) {
        // Usable lines are applied in turn, so the boxes end up showing the last one.
        // SaveRememberedLogin appends at the end of the file, which makes that the entry saved
        // most recently.
        for (const QString& line : core::startup::readLocalLines(loginsFile())) {
            // A line without a bar holds no entry; RemoveRememberedUser leaves blank lines behind.
            if (line.isEmpty() || !line.contains(QLatin1Char('|'))) continue;
            const QStringList f = line.split(QLatin1Char('|'));
            applyEntry(f, true);
            addKeepingText(username, f[0]);
            addKeepingText(serverip, f.value(1));
            s.RememberedLogins += line + QLatin1Char('-');
            entries_ << line;
        }
    } else {
        // Creates the file with one blank line, which the loop above skips at the next load.
        core::startup::writeLocalLines(loginsFile(), {QString()});
    }
    if (QFile::exists(serversFile())) {
        for (const QString& line : core::startup::readLocalLines(serversFile())) {
            if (line.isEmpty()) continue;
            addKeepingText(serverip, line);
            s.RememberedServers += line;
        }
    } else {
        core::startup::writeLocalLines(serversFile(), {QString()});
    }
    if (serverip->currentText().trimmed().isEmpty())
        Label1->setText(QStringLiteral("官网下载: 请先选择服务器"));
    else
        Label1->setText(QStringLiteral("官网下载: ") + downloadPage());
}

void login1::Form_Unload(bool&) { SocketsCleanup(); }

// Guesses the mode from the server's first character: a digit selects C/S, anything else B/S. It
// runs on each edit, so typing here replaces a mode picked earlier; an empty box leaves the mode
// alone.
void login1::serverip_Change() {
    const QString t = serverip->currentText().trimmed();
    if (t.isEmpty()) {
        Label1->setText(QStringLiteral("官网下载: 请先选择服务器"));
        return;
    }
    Combo1->setEditText(startsWithDigit(t) ? QStringLiteral("C/S模式") : QStringLiteral("B/S模式"));
}

void login1::serverip_Click() {
    // Picking the item already shown changes no text and emits no editTextChanged, so the handler
    // is called here to set the mode in that case too.
    serverip_Change();
    if (!serverip->currentText().trimmed().isEmpty())
        Label1->setText(QStringLiteral("官网下载: ") + browser::withWebScheme(serverip->currentText()));
}

// Check2 is hidden and holds the opposite of Check3; SignIn and loadSession read it to choose the
// wide-area network.
void login1::Check3_Click() { Check2->setChecked(!Check3->isChecked()); }

void login1::username_Click() {
    const QString user = username->currentText();
    // the chosen user's own entries only (a user id inside another one does not match); the last wins
    QStringList last;
    for (const QString& e : entries_) {
        const QStringList f = e.split(QLatin1Char('|'));
        if (f.value(0) == user) last = f;
    }
    if (!last.isEmpty()) applyEntry(last, true);
}

void login1::Image1_Click() { RemoveRememberedUser(); }

void login1::Label1_Click() {
    if (serverip->currentText().trimmed().isEmpty()) {
        msg::warn(QStringLiteral(" 登录失败,您还没有设置服务器地址 ......."));
        core::startup::openWebAddress(downloadPage(), core::settingSite(u"signin/download_page"));
        Unload();
        return;
    }
    core::startup::openWebAddress(downloadPage(), core::settingSite(u"signin/download_page"));
}

// Rewrites the whole file: the user's old entry and lines without a bar are dropped, and the new
// entry goes last. With entries for a and then b, saving a leaves b, a, so the next Form_Load
// shows a.
void login1::SaveRememberedLogin(const QString& user, const QString& server, const QString& mode, int network) {
    if (user.isEmpty()) return;
    QStringList out;
    for (const QString& line : core::startup::readLocalLines(loginsFile()))
        if (line.contains(QLatin1Char('|')) && line.section(QLatin1Char('|'), 0, 0) != user) out << line;
    out << user + QLatin1Char('|') + server + QLatin1Char('|') + mode + QLatin1Char('|') + QString::number(network);
    core::startup::writeLocalLines(loginsFile(), out);
}

void login1::SaveRememberedServer(const QString& server) {
    // Saved servers end in a space, and Form_Load joins them with nothing between. Searching with
    // that space keeps a server from matching a longer one that merely begins the same way, as
    // main does in main2.
    if (core::session().RememberedServers.contains(server + QLatin1Char(' '))) return;
    QStringList out = core::startup::readLocalLines(serversFile());
    out << server + QLatin1Char(' ');
    core::startup::writeLocalLines(serversFile(), out);
}

void login1::RemoveRememberedUser() {
    const QString user = username->currentText().trimmed();
    if (user.isEmpty()) return;
    QStringList out;
    // A removed entry becomes a blank line, so the other lines keep their positions; the readers
    // skip it for want of a bar.
    for (const QString& line : core::startup::readLocalLines(loginsFile()))
        out << (line.section(QLatin1Char('|'), 0, 0) == user && line.contains(QLatin1Char('|')) ? QString() : line);
    core::startup::writeLocalLines(loginsFile(), out);
    core::Session& s = core::session();
    username->clear();
    s.RememberedLogins.clear();
    entries_.clear();
    for (const QString& line : out) {
        if (!line.contains(QLatin1Char('|'))) continue;
        const QStringList f = line.split(QLatin1Char('|'));
        // Only the user and server boxes are set here, though a changed server text still lets
        // serverip_Change pick a mode. The last remaining entry ends up shown; with none left, the
        // user box stays empty.
        applyEntry(f, false);
        addKeepingText(username, f[0]);
        s.RememberedLogins += line + QLatin1Char('-');
        entries_ << line;
    }
}

QString login1::HostToIp(const QString& name) { return core::startup::HostToIp(name); }

QString login1::IpToHostName(const QString& address) {
    QList<int> parts;
    QString cur;
    const QString text = address.trimmed() + QLatin1Char('.');
    for (QChar c : text) {
        if (c.isDigit()) { cur += c; continue; }
        if (c == QLatin1Char('.')) { parts << cur.toInt(); cur.clear(); }
    }
    for (int p : parts)
        if (p > 255) return QStringLiteral("地址非法");
    QStringList bytes;
    // Printing the numbers again drops leading zeros, so 007 becomes 7. Given a numeric address,
    // QHostInfo::fromName does a reverse lookup and blocks until it ends.
    for (int p : parts) bytes << QString::number(p);
    const QHostInfo info = QHostInfo::fromName(bytes.join(QLatin1Char('.')));
    if (info.error() != QHostInfo::NoError || info.hostName().isEmpty()) return QStringLiteral("此地址无法解析");
    return info.hostName().left(50).trimmed();
}

void login1::Command1_Click() { SignIn(); }
void login1::userpwd_KeyPress() { SignIn(); }

UI_REGISTER_FORM(login1);

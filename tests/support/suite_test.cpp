#include <QCoreApplication>
#include "support/suite_test.h"
#include "support/call_warnings.h"
#include "core/embedded_db.h"
#include "core/helpers.h"
#include "core/rows.h"
#include "core/settings.h"
#include "core/ui/form.h"
#include "core/ui/pause.h"
#include "platform/browser/browser.h"
#include "platform/net/http.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QSqlError>
#include <QSqlQuery>
#include <mutex>

namespace {
// Stores are built from the schema once per schema text and copied per test.
QString templateFor(const QStringList& roles) {
    // the form of a built store (a header even without tables) counts as well
    QByteArray all = "store-v3\n" + roles.join(QLatin1Char(',')).toUtf8();
    for (const QString& s : core::schemaStatements(roles, false)) all += s.toUtf8() + '\n';
    QString hash = QString::fromLatin1(QCryptographicHash::hash(all, QCryptographicHash::Sha1).toHex());
    QString dir = QDir::temp().filePath(QStringLiteral("shopsuite-test-templates"));
    QDir().mkpath(dir);
    QString file = QDir(dir).filePath(hash + QStringLiteral(".sqlite"));
    if (!QFileInfo::exists(file)) {
        QString tmp = file + QStringLiteral(".%1.tmp").arg(QCoreApplication::applicationPid());
        QFile::remove(tmp);
        core::createStore(tmp, roles, false);
        if (!QFile::rename(tmp, file)) QFile::remove(tmp);   // another test made it first
    }
    return file;
}
// Every statement the system's code sends goes, as written, to one JSON line per
// statement in this process's file; the sqlcheck test parses them all. The
// fixture's own setting-up and checking statements (exec, value) are the test's
// business, not the system's, and stay out.
bool g_fixtureStatement = false;
std::function<void(const QString&)> g_statementHook;
struct FixtureStatement {
    FixtureStatement() { g_fixtureStatement = true; }
    ~FixtureStatement() { g_fixtureStatement = false; }
};
void recordStatement(const QString& sql) {
    if (g_fixtureStatement) return;
    if (g_statementHook) g_statementHook(sql);
    static std::mutex m;
    static QFile file(SuiteTest::statementLog());
    std::lock_guard<std::mutex> lock(m);
    if (!file.isOpen()) {
        QDir().mkpath(QFileInfo(file).absolutePath());
        if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) return;
    }
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    QString test = info ? QString::fromUtf8(info->test_suite_name()) + QLatin1Char('.') + QString::fromUtf8(info->name())
                        : QString();
    QJsonObject o{{QStringLiteral("test"), test}, {QStringLiteral("sql"), sql}};
    file.write(QJsonDocument(o).toJson(QJsonDocument::Compact) + '\n');
    file.flush();
}
// Warnings that are faults in a test: a call by window name that finds no window
// or member (it does nothing but warn; a test that means it takes them with
// takeCallWarnings) and a complaint of Qt's model tester (QAbstractItemModelTester
// in its Warning mode) about a model a test watches.
QStringList g_callWarnings, g_modelFaults;
QtMessageHandler g_outerHandler = nullptr;
void recordWarning(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtWarningMsg && context.category) {
        const QByteArrayView category(context.category);
        if (category == "ui.calls") g_callWarnings << text;
        else if (category == "qt.modeltest") g_modelFaults << text;
    }
    if (g_outerHandler) g_outerHandler(type, context, text);
}
} // namespace

QStringList takeCallWarnings() {
    QStringList taken;
    taken.swap(g_callWarnings);
    return taken;
}

QString SuiteTest::statementLog() {
    QString dir = qEnvironmentVariable("SQLCHECK_DIR");
    if (dir.isEmpty()) dir = QCoreApplication::applicationDirPath() + QStringLiteral("/../sqlcheck/statements");
    return QDir(dir).absoluteFilePath(QStringLiteral("%1.jsonl").arg(QCoreApplication::applicationPid()));
}

void SuiteTest::SetUp() {
    g_callWarnings.clear();
    g_modelFaults.clear();
    g_outerHandler = qInstallMessageHandler(recordWarning);
    for (const QString& name : ui::registeredWindows()) openers_[name] = ui::windowOpener(name);
    ado::setStatementRecorder(recordStatement);
    dir_ = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(dir_->isValid());
    QString ini = dir_->filePath(QStringLiteral("test.ini"));
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    QString data = dir_->filePath(QStringLiteral("data"));
    QDir().mkpath(data);
    f.write(QStringLiteral("[database]\ndata_dir=%1\n[files]\nlocal_dir=%2\npicture_dir=%3\n[run]\npause_scale=0\n")
                .arg(data, dir_->filePath(QStringLiteral("local")), dir_->filePath(QStringLiteral("pictures")))
                .toUtf8());
    f.close();
    core::loadSettings(ini);
    ui::setPauseScale(0);
    ui::setModalBlocking(false);
    core::resetSession();
    core::setExitHook([](int) {});
    // Record keys made in second 0 of a minute carry no random part (the key's
    // form), so several made in one action are equal; tests that make several
    // would fail one run in sixty. Tests that need a clock set their own.
    core::setKeySource({[] {
                            QDateTime t = QDateTime::currentDateTime();
                            return t.time().second() == 0 ? t.addSecs(1) : t;
                        },
                        {}});
    msg::setHandler([this](const msg::Shown& s) {
        shown.push_back(s);
        if (answers.empty()) return msg::Answer{true, s.kind == msg::Kind::Input ? std::optional<QString>(s.defaultText) : std::nullopt};
        msg::Answer a = answers.front();
        answers.pop_front();
        return a;
    });
    for (const auto& [store, roles] : core::storeRoles()) {
        QString target = QDir(data).filePath(store + QStringLiteral(".sqlite"));
        ASSERT_TRUE(QFile::copy(templateFor(roles), target)) << target;
        QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
}

void SuiteTest::onStatement(std::function<void(const QString&)> hook) { g_statementHook = std::move(hook); }

void SuiteTest::TearDown() {
    g_statementHook = {};
    ui::unloadAllForms();
    const QStringList unresolved = takeCallWarnings();
    EXPECT_TRUE(unresolved.isEmpty()) << "unresolved calls between windows:\n" << unresolved.join(QLatin1Char('\n'));
    EXPECT_TRUE(g_modelFaults.isEmpty()) << "the model tester found:\n" << g_modelFaults.join(QLatin1Char('\n'));
    qInstallMessageHandler(g_outerHandler);
    g_outerHandler = nullptr;
    // the next test of this process starts without this one's web session
    net::forgetCookies();
    browser::forgetSession();
    for (const QString& name : ui::registeredWindows())
        if (!openers_.count(name)) ui::registerWindow(name, {});
    for (const auto& [name, open] : openers_) ui::registerWindow(name, open);
    openers_.clear();
    conns_.clear();
    core::resetSession();
    msg::setHandler({});
    ado::setStatementRecorder({});
}

QString SuiteTest::connStr(const QString& role) const {
    return core::buildConnStr(QStringLiteral("127.0.0.1"), QStringLiteral("sa"), QStringLiteral("x"), core::databaseForRole(role));
}

ado::Connection& SuiteTest::db(const QString& role) {
    auto& c = conns_[role];
    if (!c) {
        c = std::make_unique<ado::Connection>();
        c->Open(connStr(role));
    }
    return *c;
}

void SuiteTest::exec(const QString& role, const QString& sql) {
    FixtureStatement f;
    db(role).Execute(sql);
}
void SuiteTest::execNative(const QString& role, const QString& sql) {
    QSqlQuery q(db(role).db());
    if (!q.exec(sql)) ADD_FAILURE() << q.lastError().text().toStdString() << "\n" << sql.toStdString();
}

QVariant SuiteTest::value(const QString& role, const QString& sql) {
    FixtureStatement f;
    return db(role).Scalar(sql);
}

void SuiteTest::connectSession() {
    core::Session& s = core::session();
    s.MainConnStr = connStr(QStringLiteral("cloud"));
    s.ServerConnStr = s.ServerConnStr2 = connStr(QStringLiteral("server"));
    s.ShopConnStr = connStr(QStringLiteral("shop"));
    s.MainConn.Open(s.MainConnStr);
    s.ServerConn.Open(s.ServerConnStr);
    s.ServerConn2.Open(s.ServerConnStr);
    s.ShopConn.Open(s.ShopConnStr);
    s.ExchangeConn.Open(connStr(QStringLiteral("exchange")));
    s.ExchangeConn2.Open(connStr(QStringLiteral("exchange")));
}

void SuiteTest::signIn(const SignedIn& who) {
    connectSession();
    core::Session& s = core::session();
    for (const auto& [value, member] : {std::pair{&who.user, &s.CurrentUserId}, std::pair{&who.accountSet, &s.CurrentAccountSet},
                                        std::pair{&who.idCard, &s.UserIdCard}, std::pair{&who.project, &s.CurrentProject},
                                        std::pair{&who.serverHost, &s.ServerHost}, std::pair{&who.runMode, &s.RunMode}})
        if (!value->isNull()) *member = *value;
}

QStringList SuiteTest::messages() const {
    QStringList out;
    for (const auto& s : shown) out << s.text;
    return out;
}
QString SuiteTest::lastMessage() const { return shown.empty() ? QString() : shown.back().text; }

std::optional<QString> previewText() {
    QPrintPreviewDialog* dlg = nullptr;
    for (auto* t : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QPrintPreviewDialog*>(t); d && d->isVisible()) dlg = d;
    if (!dlg) return std::nullopt;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("preview.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    Q_EMIT dlg->paintRequested(&printer);
    dlg->reject();
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    EXPECT_TRUE(p.waitForFinished(20000));
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The shared fixture: fresh embedded databases from db/schema for each test,
// a fresh session record, recorded message boxes with scripted answers, and
// lookup of a window's controls by object name.
#pragma once
#include "core/session.h"
#include "core/ui/msgbox.h"
#include "platform/ado/ado.h"

#include <QTemporaryDir>
#include <QWidget>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <optional>

class SuiteTest : public ::testing::Test {
public:
    // The file this test process records every statement it sends into, for the
    // T-SQL check that runs after the suite (tests/sqlcheck).
    static QString statementLog();
protected:
    void SetUp() override;
    void TearDown() override;

    // A connection of the test's own to a database role (cloud, server, shop,
    // exchange, local), for setting rows up and checking them.
    ado::Connection& db(const QString& role);
    void exec(const QString& role, const QString& sql);
    // SQLite's own dialect, unrecorded: DDL a test needs beyond db/schema.
    void execNative(const QString& role, const QString& sql);
    QVariant value(const QString& role, const QString& sql);
    int count(const QString& role, const QString& sql) { return value(role, sql).toInt(); }
    // Opens the session's connections as a sign-in would.
    void connectSession();
    // Who a window test acts as; a field left null keeps the fresh session's value.
    struct SignedIn {
        QString user = QStringLiteral("u1");
        QString accountSet, idCard, project, serverHost, runMode;
    };
    // The session of a signed-in user: connected (connectSession), then the
    // user's id, account set, id card, project, server host and run mode.
    void signIn(const SignedIn& who);
    QString connStr(const QString& role) const;

    // Message boxes shown so far (texts), and the answers to give next.
    QStringList messages() const;
    QString lastMessage() const;
    std::vector<msg::Shown> shown;
    void answerYes() { answers.push_back({true, std::nullopt}); }
    void answerNo() { answers.push_back({false, std::nullopt}); }
    void answerInput(const QString& text) { answers.push_back({true, text}); }
    void answerInputCancel() { answers.push_back({false, std::nullopt}); }
    std::deque<msg::Answer> answers;

    QString dataDir() const { return dir_->path(); }
    // Closes the test's own connections (their shared store handles go with them),
    // so the next opening reads the store file afresh.
    void closeTestConnections() { conns_.clear(); }
    // Called with every statement the system's code sends (before it runs).
    void onStatement(std::function<void(const QString&)> hook);

private:
    std::unique_ptr<QTemporaryDir> dir_;
    // the window registry as the test found it: a test may point a window's
    // name at a probe of its own, and the next test of the process must not
    // call into it
    std::map<QString, std::function<void()>> openers_;
    std::map<QString, std::unique_ptr<ado::Connection>> conns_;
};

template <class T>
T* control(QWidget& w, const char* name) {
    T* c = w.findChild<T*>(QString::fromUtf8(name));
    if (!c) ADD_FAILURE() << "no control " << name << " in " << w.metaObject()->className();
    return c;
}
template <class T>
T* control(QWidget* w, const char* name) { return control<T>(*w, name); }

// The print preview on screen rendered to PDF and read back (pdftotext -layout),
// then closed; nullopt when no preview is shown. The text is what the PDF holds,
// unfolded: a character that reads back as a look-alike code point shows.
std::optional<QString> previewText();

// printing helpers for gtest
inline std::ostream& operator<<(std::ostream& os, const QString& s) { return os << s.toStdString(); }
inline std::ostream& operator<<(std::ostream& os, const QVariant& v) { return os << v.toString().toStdString(); }

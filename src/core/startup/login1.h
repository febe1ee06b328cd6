// The sign-in window: user, password, server, mode and network choice, filled from
// the entries earlier sign-ins remembered on this computer; "登录" runs the sign-in.
#pragma once
#include "core/ui/form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

class login1 : public ui::FormBase {
    Q_OBJECT
public:
    login1();
    QGroupBox* Frame1;
    QComboBox* username;
    QLineEdit* userpwd;
    QComboBox* serverip;
    QComboBox* Combo1;
    QCheckBox* Check3;
    QCheckBox* Check2;
    QCheckBox* Check1;
    QPushButton* Command1;
    QLabel* Label3;
    QLabel* Label1;
    QLabel *Label5, *Label4, *用户, *Label2;
    QToolButton* Image1;

    // The sign-in procedure (button and Enter in the password box).
    void SignIn();

    static QString HostToIp(const QString& name);
    static QString IpToHostName(const QString& address);
    void SocketsInitialize() {}   // the platform's sockets need no start-up here
    void SocketsCleanup() {}
    void SaveRememberedLogin(const QString& user, const QString& server, const QString& mode, int network);
    void SaveRememberedServer(const QString& server);
    void RemoveRememberedUser();

    static QString loginsFile();    // vnuser.txt
    static QString serversFile();   // vnserver.txt

    void Command1_Click();
    void userpwd_KeyPress();
    void username_Click();
    void serverip_Change();
    void serverip_Click();
    void Check3_Click();
    void Image1_Click();
    void Label1_Click();

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    struct UserRow;
    bool checkEntries(const QString& server, const QString& user, const QString& pwd, const QString& mode);
    void universalPath(const QString& server, const QString& user, const QString& pwd, const QString& mode);
    void loadSession(const UserRow& row, const QString& server, const QString& mode);
    void applyEntry(const QStringList& fields, bool withModeAndNetwork);
    QString downloadPage() const;
    QStringList entries_;   // the remembered entries in file order (RememberedLogins without the "-" joins)
    bool running_ = false;
};

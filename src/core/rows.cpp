#include "core/rows.h"
#include "core/helpers.h"
#include "core/session.h"
#include "core/settings.h"
#include "core/sql.h"
#include "core/sql_bound.h"
#include "core/ui/msgbox.h"

#include <QCoreApplication>
#include <functional>

namespace core {

namespace {
std::function<void(int)> g_exit;

void addByLists(ado::Connection& conn, const QString& table, const QString& fields, const QString& values) {
    ado::Recordset rs(QStringLiteral("select * from ") + table, conn);
    rs.AddNew();
    QStringList f = fields.split(QLatin1Char('|')), v = values.split(QLatin1Char('|'));
    for (int i = 0; i < f.size(); ++i) rs[f[i]] = i < v.size() ? QVariant(v[i]) : ado::Null;
    rs.Update();
}
} // namespace

QString buildConnStr(const QString& server, const QString& login, const QString& password, const QString& database) {
    return QStringLiteral("Driver={sql server};server=") + ado::quoteConnValue(server) + QStringLiteral(";uid=") +
           ado::quoteConnValue(login) + QStringLiteral(";pwd=") + ado::quoteConnValue(password) +
           QStringLiteral(";database=") + ado::quoteConnValue(database);
}

void InsertRow(const QString& table, const QString& columns, const QString& values) {
    InsertRow(table, columns, ado::Bound(values));
}
void InsertServerRow(const QString& table, const QString& columns, const QString& values) {
    InsertServerRow(table, columns, ado::Bound(values));
}

void InsertRow(const QString& table, const QString& columns, const ado::Bound& values) {
    ado::execute(session().MainConn, QStringLiteral("insert into  ") + table + QStringLiteral(" (") + columns +
                                         QStringLiteral(") values (") + values + QStringLiteral(")"));
}

void InsertServerRow(const QString& table, const QString& columns, const ado::Bound& values) {
    ado::execute(session().ServerConn, QStringLiteral("insert into  ") + table + QStringLiteral(" (") + columns +
                                           QStringLiteral(") values (") + values + QStringLiteral(")"));
}

void UpdateFirstRow(const QString& tableWithCondition, const QString& fields, const QString& values) {
    UpdateFirstRow(ado::Bound(tableWithCondition), fields, values);
}

void UpdateFirstRow(const ado::Bound& tableWithCondition, const QString& fields, const QString& values) {
    ado::Recordset rs(QStringLiteral("select * from ") + tableWithCondition, session().MainConn);
    if (rs.eof()) return;
    QStringList f = fields.split(QLatin1Char('|')), v = values.split(QLatin1Char('|'));
    for (int i = 0; i < f.size(); ++i) rs[f[i]] = i < v.size() ? QVariant(v[i]) : ado::Null;
    rs.Update();
}

void AddRowByLists(const QString& table, const QString& fields, const QString& values) {
    addByLists(session().MainConn, table, fields, values);
}
void AddServerRowByLists(const QString& table, const QString& fields, const QString& values) {
    addByLists(session().ServerConn, table, fields, values);
}

QVariant LookupIdKey(const QString& table, const QString& condition) { return LookupIdKey(table, ado::Bound(condition)); }

QVariant LookupIdKey(const QString& table, const ado::Bound& condition) {
    ado::Recordset rs(QStringLiteral("select id_key from ") + table + QStringLiteral(" where ") + condition + QLatin1Char(' '),
                      session().MainConn);
    if (!rs.eof()) return rs[QStringLiteral("id_key")].Value();
    return 0;
}

QVariant LogChange(const QString&, const QString&, const QString&) { return QVariant(); }
QVariant LogChange2(const QString&, const QString&, const QString&) { return QVariant(); }
QVariant LogChange3(const QString&, const QString&, const QString&) { return QVariant(); }

void AddFollowUpNote(const QString& note, const QString& parentKey) {
    const QString& u = session().CurrentUserId;
    InsertServerRow(QStringLiteral("gdtable"), QStringLiteral("id_key,userid,gdtxt,gdtype,pid_key"),
                    sql::values({NewRecordKey(), u, note, QString(QStringLiteral(":") + u), parentKey}));
}

void OpenServerConnections(const QString& server) {
    Session& s = session();
    try {
        s.ServerConn.ConnectionTimeout = 15;
        const Settings& cfg = settings();
        s.ExchangeConn2.Open(buildConnStr(server, cfg.dbLogin(), cfg.dbPassword(), cfg.exchangeDatabase));
        QString str = buildConnStr(server, cfg.dbLogin(), cfg.dbPassword2(), cfg.serverDatabase);
        s.ServerConn.Open(str);
        s.ConnOpenCount += 1;
        s.ServerConnStr2 = str;
        if (s.ServerConn.IsOpen()) return;
    } catch (const std::exception&) {
    }
    msg::info(QStringLiteral("服务器连接失败。") + QChar(10) +
              QStringLiteral("原因是：您的服务器地址不对或者服务器数据更新中。。。请销后再试。。。"));
    exitProgram(0);
}

void setExitHook(std::function<void(int)> hook) { g_exit = std::move(hook); }
void exitProgram(int code) {
    if (g_exit) { g_exit(code); return; }
    QCoreApplication::exit(code);
    closeSessionConnections();   // std::exit destroys statics: no connection may outlive them
    std::exit(code);
}

} // namespace core

// The shared connections' row helpers that many windows call.
#pragma once
#include "platform/ado/ado.h"

#include <QString>
#include <QVariant>

namespace core {

// Connection strings: "Driver={sql server};server=..;uid=..;pwd=..;database=..",
// each value quoted the ODBC way, so a ';' in a value adds no attribute.
QString buildConnStr(const QString& server, const QString& login, const QString& password, const QString& database);

void InsertRow(const QString& table, const QString& columns, const QString& values);
void InsertServerRow(const QString& table, const QString& columns, const QString& values);
// The values bound, not pasted:  InsertRow("t", "a,b", sql::values({x, y}))
void InsertRow(const QString& table, const QString& columns, const ado::Bound& values);
void InsertServerRow(const QString& table, const QString& columns, const ado::Bound& values);
void UpdateFirstRow(const QString& tableWithCondition, const QString& fields, const QString& values);
// The table and its condition with bound values:  "t where id=" + sql::value(id)
void UpdateFirstRow(const ado::Bound& tableWithCondition, const QString& fields, const QString& values);
void AddRowByLists(const QString& table, const QString& fields, const QString& values);
void AddServerRowByLists(const QString& table, const QString& fields, const QString& values);
// The id_key of the first row found, or the number 0.
QVariant LookupIdKey(const QString& table, const QString& condition);
QVariant LookupIdKey(const QString& table, const ado::Bound& condition);
QVariant LogChange(const QString& table, const QString& key, const QString& note);
QVariant LogChange2(const QString& table, const QString& key, const QString& note);
QVariant LogChange3(const QString& table, const QString& key, const QString& note);
void AddFollowUpNote(const QString& note, const QString& parentKey);
// Opens ExchangeConn2 and ServerConn on the server; on failure tells the user and
// ends the program (through the exit hook, so tests can watch it).
void OpenServerConnections(const QString& server);
void setExitHook(std::function<void(int)> hook);
void exitProgram(int code = 0);

} // namespace core

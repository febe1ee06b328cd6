// Addresses of the server's web pages with the session query. Keys and their
// order are what the server's pages read; values are percent-encoded in code
// page 936, the form the pages decode.
#pragma once
#include <QString>

namespace shell {

enum class NameSource { WebUserName, CurrentUserId };

// A query value: code page 936 bytes, every byte outside A-Z a-z 0-9 - . _ ~ as %XX.
QString QueryValue(const QString& v);

// base + path + "?utypen=..&isnet=..&zhangtao=..&xiangmu=..&username=..&UserId=..&utype=..&guan=..&bumen=..&cp=1"
QString OrderFlowPageUrl(const QString& base, const QString& pagePath, NameSource name);
// base + path + "?" [+ "ztserveriisurl=..&"] + "isweb=0&ver=2&utypen=.. .. &cp=1&httpsiisurl=..&httpziisurl=.."
QString LoginSubmitPageUrl(const QString& base, const QString& pagePath, bool withServerKey);
// "http://" + ServerHost + "/corvanq_login_submit.asp?weburl=admin/" + page + "&userid=..&zhangtao=..&xiangmu=.."
// The administration page keeps its own "?", "&" and "=" (a second key of it
// reaches the server as a key of its own); only its other characters are encoded.
QString MenuSignInUrl(const QString& adminPage);

} // namespace shell

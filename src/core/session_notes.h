// Notices a window gives once per session: a fresh session record (sign-in,
// re-login) gives them again.
#pragma once
#include <QString>

namespace core {

// True the first time `key` is asked for since the session record was made.
bool firstTimeThisSession(const QString& key);

} // namespace core

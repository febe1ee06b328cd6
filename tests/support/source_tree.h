#pragma once
// The checkout the tests run from, for tests that read the sources themselves.
#include "core/settings.h"

#include <QFileInfo>
#include <QString>

namespace support {

// db/schema sits in the checkout's top folder
inline QString sourceRoot() { return QFileInfo(core::settings().schemaDir).absolutePath(); }

} // namespace support

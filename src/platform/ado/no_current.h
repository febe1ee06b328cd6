// The data layer's words for a read with no current row, for code that finds a
// looked-up row gone and reports it as the data layer would.
#pragma once
#include <QString>

namespace ado {
QString noCurrentRecordText();
}

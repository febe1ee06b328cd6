#include "core/ui/picklist.h"

namespace ui {

PickParts splitPick(const QString& entry, const QString& separators) {
    for (int i = 0; i < entry.size(); ++i) {
        if (separators.contains(entry.at(i)))
            return {entry.left(i), entry.mid(i + 1), true};
    }
    return {entry, entry, false};
}

} // namespace ui

/*
 * Keeps the partners' places in two parallel arrays, holders and taken flags; slots count from 1
 * for callers and from 0 in the arrays, which leaves 0 free to mean none.
 */
#include "messenger/slots.h"

namespace messenger {

// The flag is tested too, because a partner whose id is "[]" would otherwise match the mark of a
// free slot.
int SlotTable::find(const QString& partner) const {
    for (int i = 0; i < kSlots; ++i)
        if (taken_[i] && holders_[i] == partner) return i + 1;
    return 0;
}

int SlotTable::firstFree() const {
    for (int i = 0; i < kSlots; ++i)
        if (!taken_[i]) return i + 1;
    return 0;
}

void SlotTable::take(int slot, const QString& partner) {
    if (slot < 1 || slot > kSlots) return;
    holders_[slot - 1] = partner;
    taken_[slot - 1] = true;
}

// take() does not look for an earlier slot of the same partner, so the loop goes on after a match.
void SlotTable::release(const QString& partner) {
    for (int i = 0; i < kSlots; ++i)
        if (taken_[i] && holders_[i] == partner) releaseSlot(i + 1);
}

void SlotTable::releaseSlot(int slot) {
    if (slot < 1 || slot > kSlots) return;
    holders_[slot - 1] = freeMark();
    taken_[slot - 1] = false;
}

QString SlotTable::holder(int slot) const {
    if (slot < 1 || slot > kSlots || !taken_[slot - 1]) return {};
    return holders_[slot - 1];
}

QString SlotTable::text() const {
    QString t;
    for (int i = 0; i < kSlots; ++i) t += holders_[i] + QLatin1Char('-') + slotText(i + 1);
    return t;
}

int SlotTable::slotNumber(const QString& text) {
    for (int i = 1; i <= kSlots; ++i)
        if (text == slotText(i)) return i;
    return 0;
}

} // namespace messenger

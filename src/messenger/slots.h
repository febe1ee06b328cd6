// The dialog slot table: which partner holds which of the six chat dialogs.
// It is shown as one text ("[]-001[]-002..." with a partner's id in place of a
// "[]"), but kept as six holders, so an id matches only as a whole: "ab" never
// finds or frees "cab", and ids holding "-" or "[]" route like any other.
#pragma once
#include <QString>
#include <array>

namespace messenger {

inline constexpr int kSlots = 6;

class SlotTable {
public:
    SlotTable() { clear(); }
    void clear() { holders_.fill(freeMark()); taken_.fill(false); }
    // The slot (1..6) that `partner` holds; 0 for none.
    int find(const QString& partner) const;
    // The first free slot; 0 when all six are taken.
    int firstFree() const;
    void take(int slot, const QString& partner);
    // Frees every slot `partner` holds.
    void release(const QString& partner);
    void releaseSlot(int slot);
    // The holder of a slot; empty when free.
    QString holder(int slot) const;
    // "[]-001[]-002[]-003[]-004[]-005[]-006", a holder's id in place of its "[]".
    QString text() const;
    // The slot number as the routine takes it: "001".."006".
    static QString slotText(int slot) { return QStringLiteral("%1").arg(slot, 3, 10, QLatin1Char('0')); }
    // "001".."006" -> 1..6; anything else 0.
    static int slotNumber(const QString& text);

private:
    static QString freeMark() { return QStringLiteral("[]"); }
    std::array<QString, kSlots> holders_;
    std::array<bool, kSlots> taken_;
};

} // namespace messenger

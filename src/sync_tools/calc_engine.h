// The keypad engine of the two keypad calculators (scientific and standard): number
// entry, left-to-right evaluation of operator keys, functions of the entry, memory,
// the value list and the texts of numbers. No widgets: every key takes the state
// and returns the refusal text to show (empty when the key went through).
#pragma once
#include <QString>
#include <array>
#include <optional>

namespace sync_tools {

// " 5", "-3", " 0": 15 significant digits, "." whatever the locale, exponent form
// from 1E+15 and below 1E-4.
QString signedForm(double v);
QString plainForm(double v);
// The number read from the start of a text, blanks ignored; 0 when none.
double textValue(const QString& text);
// Whole numbers of 32 bits: rounded halves to even, or truncated towards zero;
// nullopt beyond 32 bits.
std::optional<int> roundedWhole(double v);
std::optional<int> truncatedWhole(double v);

namespace calc {
inline const QString kPointTwice = QStringLiteral("ILLEGAL ENTRY");
inline const QString kDivideZero = QStringLiteral(" ILLEGAL  DIVIDE  0 ");
inline const QString kTooLarge = QStringLiteral("VALUE TOO LARGE");
inline const QString kEntriesNR = QStringLiteral("ILLEGAL  ENTRIES  of  N ,R ");
inline const QString kPowerEntries = QStringLiteral("ILLEGAL.  INVALIED ENTRIES");
inline const QString kPowerNegative = QStringLiteral("ILLEGAL. POWER LESTHAN 0.");
inline const QString kNegativeFactorial = QStringLiteral("ILLEGAL  NEAGETIVE  FACTORIAL");
inline const QString kOverflow = QStringLiteral("OVERFLOW. VALUE TOO LARGE ");
inline const QString kNegativeRoot = QStringLiteral(" ILLEGAL  ATTEMPTING  NEGETIVE  ROOT");
inline const QString kLnNonPositive = QStringLiteral(" ILLEGAL.  LOG  NON  POSITIVE ");
inline const QString kLogNonPositive = QStringLiteral(" ILLEGAL. LOG  NON  POSITIVE ");
inline const QString kExpTooBig = QStringLiteral(" OVERFLOW. VALUE TOO BIG ");
inline const QString kTanZero = QStringLiteral("ILLEGAL.  DIVIDE  BY  ZERO ");
inline const QString kMemoryDivide = QStringLiteral("ILLEGAL. DIVIDE 0 ERROR ");
inline const QString kSorryDivide = QStringLiteral("SORRY DIVIDE ZERO");
inline constexpr double kPi = 3.141592654;
} // namespace calc

enum class Op { Add = 0, Sub, Div, Mul, Equals, Ncr, Mod, Npr, Power };
enum class Fn { Reciprocal, Square, Root, Factorial, Cube, Sin, Cos, Tan, Atan, Ln, Log, Exp, Negate };
enum class Mem { Add, Sub, Mul, Div, Recall, Clear };
enum class Angle { Deg, Rad, Grd };

class CalcEngine {
public:
    QString entry;                // the entry text
    double accum = 0;
    int pendingOp = 0;
    bool entering = false, opPressed = false, pointEntered = false;
    double memory = 0;
    double angleFactor = calc::kPi / 180;
    std::array<double, 26> qvalues{};
    int qcount = 0;
    int qview = 0;
    QString listText;             // the list value shown by "View"

    // The state of a freshly loaded window (the list slots and qview stay).
    void reset(const QString& startEntry = QString());

    // "0".."9", "00" or "."
    QString digit(const QString& caption);
    // An operator key; with dropZeroDivide a zero divisor drops the whole key press
    // (the standard calculator's rule) and the refusal is kSorryDivide.
    QString op(Op k, bool dropZeroDivide = false);
    QString function(Fn f);
    QString memoryKey(Mem m);
    QString push();
    void view();
    void del();
    void copy();
    // "Rnd" takes the number to write; "pi", "e", "g", "h" by their captions.
    void constant(const QString& text);
    void random(double r);
    void back();
    void clearEntry();            // "C" of the scientific keypad
    void clearAll();              // "AC" (the clipboard is the window's)
    void clearKeepMemory();       // keyboard "C": all but memory and the list
    void setAngle(Angle a);

    int qnext(int p) const;
    // x to the whole power y; a negative y is refused (result 0).
    static double power(double x, int y, QString* refusal);
    // n! for 0..12; refused beyond, n returned unchanged.
    static int fact(int n, QString* refusal);

private:
    QString evaluate(double v, bool dropZeroDivide, bool* dropped);
};

} // namespace sync_tools

// Small helpers the desk tools share: trimming as the system trims, the beep of
// the keypad calculators and the file picker of the text import (both replaceable
// by tests), and the window placement.
#pragma once
#include <QString>
#include <functional>

class QKeyEvent;
class QWidget;
namespace ui { class FormBase; }

namespace sync_tools {

// The text without the spaces at both ends (spaces only, as the system trims).
QString trimBlanks(const QString& text);

// The system beep; tests count it.
void beep();
void setBeepHook(std::function<void()> hook);

// A file chosen in the open dialog, empty when none; tests answer it. Without a
// hook, nothing is shown while modal windows do not block (tests).
QString pickFileToOpen(QWidget* parent, const QString& startPath);
void setFilePicker(std::function<QString(const QString& startPath)> picker);

// 300 twips from the top and the left of the screen.
void placeTopLeft(QWidget* w);
// The keypad calculators empty the system clipboard.
void clearClipboard();

// 300 twips from the top and the left of the main window's client area (MDI
// children), else of the screen.
void placeInArea(QWidget* w);

// The typed keys both keypad calculators answer: digits and "." (10), the
// operators + - / * = (0 to 4), C clears and D deletes the last digit. Each of
// them beeps once, C twice, any other key not at all; before it the window is
// placed and the status line written. A key without text is not theirs:
// false, for the window's own handling.
struct CalcKeys {
    std::function<void(int)> digit, op;
    std::function<void()> clear, erase;
};
bool calcKeyPress(ui::FormBase* w, QKeyEvent* e, const CalcKeys& keys);

} // namespace sync_tools

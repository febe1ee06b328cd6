/*
 * Serves windows with beeps, a file picker, clipboard clearing, placement and the keyboard side of
 * a calculator. Beep and picker go through hooks kept here, and Qt's own are used while no hook is
 * set.
 */
#include "sync_tools/desk_common.h"

#include "core/ui/form.h"
#include "core/ui/guard.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QScreen>
#include <QWidget>

namespace sync_tools {

namespace {
std::function<void()> g_beep;
std::function<QString(const QString&)> g_picker;
constexpr int kTwips300 = 20;   // 300 twips at 15 twips a pixel
} // namespace

// Strips plain blanks only, so tabs and line feeds at the ends stay.
QString trimBlanks(const QString& text) {
    qsizetype b = 0, e = text.size();
    while (b < e && text.at(b) == QLatin1Char(' ')) ++b;
    while (e > b && text.at(e - 1) == QLatin1Char(' ')) --e;
    return text.mid(b, e - b);
}

void beep() {
    if (g_beep) g_beep();
    else QApplication::beep();
}

void setBeepHook(std::function<void()> hook) { g_beep = std::move(hook); }

QString pickFileToOpen(QWidget* parent, const QString& startPath) {
    if (g_picker) return g_picker(startPath);
    // An empty path is also what a cancelled dialog gives, so callers need one test for both.
    if (!ui::modalBlocking()) return {};
    return QFileDialog::getOpenFileName(parent, QStringLiteral("打开"), startPath,
                                        QStringLiteral("文本文件 (*.txt);;所有文件 (*)"));
}

void setFilePicker(std::function<QString(const QString&)> picker) { g_picker = std::move(picker); }

void clearClipboard() {
    if (QClipboard* c = QGuiApplication::clipboard()) c->clear();
}

void placeTopLeft(QWidget* w) {
    const QScreen* s = w->screen();
    const QPoint origin = s ? s->availableGeometry().topLeft() : QPoint();
    w->move(origin + QPoint(kTwips300, kTwips300));
}

void placeInArea(QWidget* w) {
    // Inside an MDI area the frame is moved, in the area's coordinates, not the widget within it.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) sub->move(kTwips300, kTwips300);
    else placeTopLeft(w);
}

bool calcKeyPress(ui::FormBase* w, QKeyEvent* e, const CalcKeys& keys) {
    const QString t = e->text();
    if (t.isEmpty()) return false;
    ui::guarded([&] {
        placeInArea(w);
        w->writeStatus();
        const QChar c = t.at(0);
        int beeps = 1;
        if (c == QLatin1Char('.')) keys.digit(10);
        else if (c.isDigit() && c.unicode() < 128) keys.digit(c.digitValue());
        else if (const int op = QStringLiteral("+-/*=").indexOf(c); op >= 0) keys.op(op);
        else if (c == QLatin1Char('C') || c == QLatin1Char('c')) {
            keys.clear();
            beeps = 2;
        } else if (c == QLatin1Char('D') || c == QLatin1Char('d')) keys.erase();
        else beeps = 0;
        for (int i = 0; i < beeps; ++i) beep();
    });
    e->accept();
    return true;
}

} // namespace sync_tools

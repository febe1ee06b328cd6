#include "sync_tools/desk_common.h"

#include "core/ui/form.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QMdiSubWindow>
#include <QScreen>
#include <QWidget>

namespace sync_tools {

namespace {
std::function<void()> g_beep;
std::function<QString(const QString&)> g_picker;
constexpr int kTwips300 = 20;   // 300 twips at 15 twips a pixel
} // namespace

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
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) sub->move(kTwips300, kTwips300);
    else placeTopLeft(w);
}

} // namespace sync_tools

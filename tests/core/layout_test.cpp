// Every registered window, opened by its name in the maximised main window on a
// 1366×768 screen (the demo install, signed in as its administrator), opens
// without an unexpected error (no crash on a fresh database), can be found by
// its system name, fits its room and shows every named control: each has a
// visible region of a usable size, shows its whole caption, and overlaps no
// other named control. One walk opens each window once for all of it.
// LAYOUT_SHOTS=<folder> saves what each window looks like there as a PNG, for
// review by eye.
#include "core/ui/form.h"
#include "support/demo_install.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>

namespace {

// Controls that are meant to be as they are, with the reason. "*" stands for
// every control of the window.
struct Exception {
    // Compared exactly with the name that checkWindow is given, which for a window opened by
    // another is "name/class"; such a pair matches no entry here.
    const char* window;
    const char* control;
    const char* reason;
};
// A listed control is skipped altogether: it is neither measured nor compared with others for
// overlap. The controls inside it are still checked under their own names.
const Exception kExceptions[] = {
    {"Main", "*", "the start-up road itself: it signs in and opens the main window"},
    {"corvane", "*", "the main window is the room every other window is measured in; checked first"},
    {"SetVolume", "picRealSlider", "the slider's knob rides on its track: its place is the volume"},
    {"EMS2010", "Image1", "the blank form's picture lies under the print fields; the print frame cuts it by design"},
    {"EMS2010", "Frame1", "the print frame stands where the template's whole move puts it, also past the window's edge"},
    {"yongtong2010a", "Image1", "the blank form's picture lies under the print fields; the print frame cuts it by design"},
    {"yongtong2010a", "Frame1", "the print frame stands where the template's whole move puts it, also past the window's edge"},
    {"stokd1", "Image1", "the blank form's picture lies under the print fields; the print frame cuts it by design"},
    {"stokd1", "Frame1", "the print frame stands where the template's whole move puts it, also past the window's edge"},
    {"SF2010", "Image1", "the blank form's picture lies under the print fields; the print frame cuts it by design"},
    {"SF2010", "Frame1", "the print frame stands where the template's whole move puts it, also past the window's edge"},
    {"yd2010", "Image1", "the blank form's picture lies under the print fields; the print frame cuts it by design"},
    {"yd2010", "Frame1", "the print frame stands where the template's whole move puts it, also past the window's edge"},
    {"zt2010", "Image1", "the blank form's picture lies under the print fields; the print frame cuts it by design"},
    {"zt2010", "Frame1", "the print frame stands where the template's whole move puts it, also past the window's edge"},
    {"wgprinter", "Image1", "the blank form's picture lies under the print fields; the print frame cuts it by design"},
    {"wgprinter", "Frame1", "the print frame stands where the template's whole move puts it, also past the window's edge"},
    {"SetVolume", "picFakeSlider", "the track's fill, cut by the track by design; at volume 0 none of it shows"},
};

bool excepted(const QString& window, const QString& control) {
    for (const Exception& e : kExceptions)
        if (window == QLatin1String(e.window) && (QLatin1String(e.control) == QLatin1String("*") || control == QLatin1String(e.control)))
            return true;
    return false;
}

// Maps to the top-level window, so controls with different parents can be compared in one
// coordinate system.
QRect inWindow(const QWidget* w) { return QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size()); }

// The part of the control that its ancestors do not cut off, in the window's
// coordinates.
QRect visiblePart(const QWidget* w) {
    QRect r = inWindow(w);
    // Each ancestor narrows the rectangle. A control 40 wide at x 90 in a frame that covers 0 to
    // 99 keeps a width of 10; one wholly outside ends up empty.
    for (const QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget()) r &= inWindow(p);
    return r;
}

// Inside a scroll area's viewport: the user scrolls to it, so where it is now
// says nothing.
bool scrolledContent(const QWidget* w, const QWidget* form) {
    // Stopping at the form matters: a child window itself lies in the viewport of the QMdiArea,
    // which is a scroll area too, and going further up would exempt all its controls.
    for (const QWidget* p = w->parentWidget(); p && p != form; p = p->parentWidget())
        if (auto* area = qobject_cast<const QAbstractScrollArea*>(p->parentWidget()))
            if (area->viewport() == p) return true;
    return false;
}

// Separator lines are a few pixels thin by nature, so checkControls spares them the minimum size.
bool isLine(const QWidget* w) {
    auto* f = qobject_cast<const QFrame*>(w);
    return f && (f->frameShape() == QFrame::HLine || f->frameShape() == QFrame::VLine);
}

QString describe(const QWidget* w) {
    const QRect r = inWindow(w);
    return QStringLiteral("%1 (%2 at %3,%4 %5x%6)")
        .arg(w->objectName(), QString::fromLatin1(w->metaObject()->className()))
        .arg(r.x())
        .arg(r.y())
        .arg(r.width())
        .arg(r.height());
}

// The named controls a user is meant to see.
QList<QWidget*> namedControls(QWidget* form) {
    QList<QWidget*> out;
    for (QWidget* c : form->findChildren<QWidget*>()) {
        const QString name = c->objectName();
        // Names that begin with qt_ belong to parts that Qt creates inside its own widgets.
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_"))) continue;
        // Leaves out children that are windows of their own, and controls on hidden tab pages,
        // since isVisible needs every ancestor to be visible.
        if (c->window() != form->window() || !c->isVisible()) continue;
        if (scrolledContent(c, form)) continue;
        out << c;
    }
    return out;
}

// Returns one line of text for each fault and asserts nothing, so the walk can go on and report
// all windows together. A control is measured alone first, then against the others.
QStringList checkControls(const QString& window, QWidget* form) {
    QStringList faults;
    const QList<QWidget*> controls = namedControls(form);
    QList<QWidget*> shown;
    for (QWidget* c : controls) {
        // Stands before everything else, so an excepted control never enters the list for the
        // overlap check.
        if (excepted(window, c->objectName())) continue;
        const QRect whole = inWindow(c);
        const QRect seen = visiblePart(c);
        if (seen.isEmpty()) {
            faults << QStringLiteral("%1: %2 cannot be seen").arg(window, describe(c));
            // A control with nothing to see gets this one fault; its size, caption and overlaps
            // would add only noise.
            continue;
        }
        if (seen != whole)
            faults << QStringLiteral("%1: %2 is cut off (%3x%4 of it shows)").arg(window, describe(c)).arg(seen.width()).arg(seen.height());
        // A label is measured by its caption (below); anything else a user
        // works with needs room to be seen and hit.
        if (!isLine(c) && !qobject_cast<QLabel*>(c) && (c->width() < 10 || c->height() < 10))
            faults << QStringLiteral("%1: %2 is too small to see or use").arg(window, describe(c));
        // Captions show whole: a label or button narrower than its text cuts it.
        auto* label = qobject_cast<QLabel*>(c);
        auto* button = qobject_cast<QAbstractButton*>(c);
        // Left out are labels that wrap, as their height follows the width, and labels that are
        // empty or hold a picture.
        if ((label && !label->wordWrap() && !label->text().isEmpty() && label->pixmap().isNull()) ||
            (button && !button->text().isEmpty())) {
            const QSize need = c->minimumSizeHint();
            // Allows for small differences in font metrics. With a hint of 60x17, a size of 59x13
            // passes, while 58 wide or 12 high is a fault.
            if (c->width() < need.width() - 1 || c->height() < need.height() - 4)
                faults << QStringLiteral("%1: %2 cuts its caption (needs %3x%4)").arg(window, describe(c)).arg(need.width()).arg(need.height());
        }
        if (auto* box = qobject_cast<QGroupBox*>(c)) {
            // The 16 pixels leave room for the frame on both sides of the title: a title of 48
            // pixels needs a box at least 64 wide.
            if (!box->title().isEmpty() && box->width() < box->fontMetrics().horizontalAdvance(box->title()) + 16)
                faults << QStringLiteral("%1: %2 cuts its title").arg(window, describe(c));
        }
        if (auto* list = qobject_cast<QTreeWidget*>(c); list && !list->isHeaderHidden()) {
            QHeaderView* head = list->header();
            for (int i = 0; i < head->count(); ++i) {
                // A column of width 0 is treated as hidden and not as a cut heading.
                if (head->isSectionHidden(i) || head->sectionSize(i) == 0) continue;
                if (list->headerItem()->text(i).isEmpty()) continue;
                // Two pixels less than the hint still pass.
                if (head->sectionSize(i) < head->sectionSizeHint(i) - 2)
                    faults << QStringLiteral("%1: heading \"%2\" of %3 is cut (%4 of %5 px)")
                                  .arg(window, list->headerItem()->text(i), describe(c))
                                  .arg(head->sectionSize(i))
                                  .arg(head->sectionSizeHint(i));
            }
        }
        if (auto* tabs = qobject_cast<QTabWidget*>(c)) {
            QTabBar* bar = tabs->tabBar();
            // With too many tabs the bar scrolls and the last ones lie beyond its edge, so their
            // rectangles are no longer inside it.
            for (int i = 0; i < bar->count(); ++i)
                if (!bar->rect().contains(bar->tabRect(i)))
                    faults << QStringLiteral("%1: tab \"%2\" of %3 is out of sight").arg(window, bar->tabText(i), describe(c));
        }
        shown << c;
    }
    for (int i = 0; i < shown.size(); ++i) {
        // Starting after i compares each pair once and no control with itself.
        for (int j = i + 1; j < shown.size(); ++j) {
            QWidget* a = shown[i];
            QWidget* b = shown[j];
            // A container always covers what it holds, so only controls that do not contain each
            // other can be at fault.
            if (a->isAncestorOf(b) || b->isAncestorOf(a)) continue;
            // Parts cut off by a frame cannot collide on the screen, so only the visible parts are
            // compared.
            const QRect both = visiblePart(a) & visiblePart(b);
            // Borders may touch or share up to two pixels: a strip of 20x2 passes, a patch of 3x3
            // does not.
            if (both.width() > 2 && both.height() > 2)
                faults << QStringLiteral("%1: %2 overlaps %3").arg(window, describe(a), describe(b));
        }
    }
    return faults;
}

// Checks where the window as a whole stands, then its controls. A form that is neither an MDI
// child nor a window of its own has only its controls checked.
QStringList checkWindow(const QString& window, QWidget* form, QWidget* mainWindow) {
    if (excepted(window, QStringLiteral("*"))) return {};
    QStringList faults;
    // In the main window the form sits inside a QMdiSubWindow, which carries the title bar and
    // border, so that outer frame is measured rather than the form.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget())) {
        const QWidget* viewport = sub->mdiArea()->viewport();
        // Both rectangles are brought to the main window's coordinates, or contains would compare
        // positions with different origins.
        const QRect room(viewport->mapTo(mainWindow, QPoint(0, 0)), viewport->size());
        const QRect frame(sub->mapTo(mainWindow, QPoint(0, 0)), sub->size());
        if (!room.contains(frame))
            faults << QStringLiteral("%1: the child window (%2x%3) does not fit the main window's area (%4x%5)")
                          .arg(window)
                          .arg(frame.width())
                          .arg(frame.height())
                          .arg(room.width())
                          .arg(room.height());
    } else if (form->isWindow()) {
        const QRect room = form->screen()->availableGeometry();
        // The frame geometry includes the title bar and borders, which must fit on the screen as
        // well.
        if (!room.contains(form->frameGeometry()))
            faults << QStringLiteral("%1: the window (%2x%3) does not fit the screen").arg(window).arg(form->frameGeometry().width()).arg(form->frameGeometry().height());
    }
    return faults + checkControls(window, form);
}

class LayoutTest : public DemoInstallTest {
protected:
    // An unexpected error shows a critical box; automation finds each window by
    // its system name, as it finds controls.
    void expectOpenedCleanly(const QString& name) {
        // Relies on the caller having cleared shown just before opening, otherwise a message from
        // an earlier window would be charged to this one.
        for (const msg::Shown& m : shown)
            EXPECT_NE(m.kind, msg::Kind::Critical) << name.toStdString() << ": " << m.text.toStdString();
        bool named = false;
        for (QWidget* top : QApplication::topLevelWidgets())
            named = named || top->objectName() == name || top->findChild<ui::FormBase*>(name) != nullptr;
        EXPECT_TRUE(named) << "no window named " << name.toStdString();
    }
};

TEST_F(LayoutTest, every_window_opens_without_an_error_and_fits_at_1366x768) {
    // The install has to be in place before the sign-in, which works on its data.
    useDemoInstall();
    signInDemoBoss();
    const QString shots = qEnvironmentVariable("LAYOUT_SHOTS");
    // Creates the folder with any missing parents, as saving a picture does not.
    if (!shots.isEmpty()) QDir().mkpath(shots);

    ASSERT_TRUE(ui::windowBuilt(QStringLiteral("corvane")));
    shown.clear();
    ui::windowOpener(QStringLiteral("corvane"))();
    QApplication::processEvents();
    expectOpenedCleanly(QStringLiteral("corvane"));
    QWidget* mainWindow = nullptr;
    // The opener hands back no window, so the main form is looked up among the loaded ones by its
    // name.
    for (ui::FormBase* f : ui::loadedForms())
        if (f->objectName() == QLatin1String("corvane")) mainWindow = f;
    ASSERT_NE(mainWindow, nullptr);
    mainWindow->showMaximized();
    QApplication::processEvents();
    ASSERT_EQ(mainWindow->screen()->availableGeometry().size(), QSize(1366, 768));
    // All measurements below hold for this size only, so another screen or a window that is not
    // maximised stops the test.
    ASSERT_EQ(mainWindow->frameGeometry().size(), QSize(1366, 768));

    // Passed under a descriptive name, so the "*" entry for corvane does not match and the main
    // window's own controls are checked.
    QStringList faults = checkControls(QStringLiteral("the main window"), mainWindow);
    const QStringList names = ui::registeredWindows();
    // Guards against a nearly empty registry, with which the loop would pass without testing much.
    ASSERT_GT(names.size(), 30);
    for (const QString& name : names) {
        // the start-up road itself is tested with the sign-in; the main window is open
        if (name == QLatin1String("Main") || name == QLatin1String("corvane")) continue;
        SCOPED_TRACE(name.toStdString());
        // Signs in afresh for each window, so that none depends on the session as the one before
        // left it.
        signInDemoBoss();
        shown.clear();
        // Taken before the opener runs; the difference from the list afterwards tells which forms
        // this window brought along, including others it opened.
        const QList<ui::FormBase*> before = ui::loadedForms();
        ui::windowOpener(name)();
        // Handling one round of events can post more, such as layout after showing, so several
        // rounds run before measuring.
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
        expectOpenedCleanly(name);
        const QList<ui::FormBase*> after = ui::loadedForms();
        QList<ui::FormBase*> opened;
        for (ui::FormBase* f : after)
            if (!before.contains(f)) opened << f;
        for (ui::FormBase* f : opened) {
            if (!f->isVisible()) continue;
            QString cls = QString::fromLatin1(f->metaObject()->className());
            // Drops the namespace: "pricing::tool1" becomes "tool1". Without a colon lastIndexOf
            // gives -1, and mid(0) keeps the whole name.
            cls = cls.mid(cls.lastIndexOf(QLatin1Char(':')) + 1);
            const QString window = cls == name ? name : name + QLatin1Char('/') + cls;   // and what it opened
            // Faults are collected over all windows and judged once at the end, so one bad window
            // does not hide the rest.
            faults += checkWindow(window, f, mainWindow);
            if (!shots.isEmpty()) {
                // A child window is pictured together with the main window, which shows its place
                // there; a separate window is pictured alone.
                QWidget* shot = qobject_cast<QMdiSubWindow*>(f->parentWidget()) ? mainWindow : f;
                // The slash of a "name/class" pair would read as a folder in the path, so it
                // becomes an underscore.
                shot->grab().save(QDir(shots).filePath(QString(window).replace(QLatin1Char('/'), QLatin1Char('_')) + QStringLiteral(".png")));
            }
        }
        for (ui::FormBase* f : opened) {
            // Takes the form off the loaded list before it is destroyed, so the next snapshot
            // holds no pointer to a dead form.
            ui::removeForm(f);
            // The frame owns the form, so deleting the frame deletes both; deleting the form alone
            // would leave an empty frame in the main window.
            if (auto* sub = qobject_cast<QMdiSubWindow*>(f->parentWidget())) delete sub;
            else delete f;
        }
        // Closes what is left that is no loaded form, such as a dialog, so that it cannot disturb
        // the next window. The main window must stay, as the others are measured in it.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != mainWindow && w->isVisible() && !w->inherits("QMenu")) w->close();
        QApplication::processEvents();
    }
    // The message carries the number of faults and then each one on its own line.
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " layout faults:\n" << faults.join(QLatin1Char('\n')).toStdString();
}

} // namespace

/*
 * Copies a window's controls into a page of texts, boxes and pictures measured in twips, then
 * paints that page onto a device. printForm drives both halves: snapshot walks the widget tree
 * through collect, and the current target passes the page to paint with its own resolution. The
 * page holds its own rectangles, texts and images, so painting needs no widget. Places come from
 * twips, which prefers what setTwips stored over the rounded pixel geometry.
 */
#include "platform/printing/printing.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextEdit>
#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace printing {

namespace {
const char* const kTwipsProperty = "printing_twips";
Target* g_target = nullptr;

class Discard : public Target {
public:
    void print(const Page&) override {}
};

// Keeps only the horizontal part, since callers add the vertical flag themselves; left when none
// is set.
Qt::Alignment horizontal(Qt::Alignment a) { return a & Qt::AlignHorizontal_Mask ? a & Qt::AlignHorizontal_Mask : Qt::AlignLeft; }

// Empty text adds no item, so an empty field leaves at most its box.
void addText(Page& page, const QRectF& r, const QString& text, const QFont& font, int flags) {
    if (text.isEmpty()) return;
    Item it;
    it.kind = Item::Kind::Text;
    it.rect = r;
    it.text = text;
    it.font = font;
    it.flags = flags;
    page.items << it;
}

void addBox(Page& page, const QRectF& r) {
    Item it;
    it.kind = Item::Kind::Box;
    it.rect = r;
    page.items << it;
}

// origin is the parent's top-left on the page: a control at (300, 150) in a container at (1500,
// 600) lands at (1800, 750). Recognised kinds end with continue, so their inner widgets, such as
// an editable combo box's own line edit, do not print a second time.
void collect(Page& page, QWidget* parent, QPointF origin) {
    for (QObject* o : parent->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        // isHidden asks about the control's own state, so a form whose window is not on screen can
        // still be captured.
        if (!w || w->isWindow() || w->isHidden()) continue;
        const QRectF r = twips(w).translated(origin);
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            if (e->hasFrame()) addBox(page, r);
            // A password or otherwise masked field prints its box without the text.
            if (e->echoMode() == QLineEdit::Normal)
                addText(page, r, e->text(), e->font(), int(horizontal(e->alignment()) | Qt::AlignTop | Qt::TextSingleLine));
            continue;
        }
        if (auto* t = qobject_cast<QPlainTextEdit*>(w)) {
            if (t->frameShape() != QFrame::NoFrame) addBox(page, r);
            addText(page, r, t->toPlainText(), t->font(), int(Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap));
            continue;
        }
        if (auto* t = qobject_cast<QTextEdit*>(w)) {
            if (t->frameShape() != QFrame::NoFrame) addBox(page, r);
            addText(page, r, t->toPlainText(), t->font(),
                    int(horizontal(t->alignment()) | Qt::AlignTop | Qt::TextWordWrap));
            continue;
        }
        if (auto* l = qobject_cast<QLabel*>(w)) {
            if (!l->pixmap().isNull()) {
                Item it;
                it.kind = Item::Kind::Picture;
                it.rect = r;
                it.image = l->pixmap().toImage();
                page.items << it;
            } else {
                addText(page, r, l->text(), l->font(),
                        int(horizontal(l->alignment()) | Qt::AlignTop | (l->wordWrap() ? Qt::TextWordWrap : Qt::TextSingleLine)));
            }
            continue;
        }
        if (auto* c = qobject_cast<QComboBox*>(w)) {
            addBox(page, r);
            addText(page, r, c->currentText(), c->font(), int(Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine));
            continue;
        }
        if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            addBox(page, r);
            addText(page, r, b->text(), b->font(), int(Qt::AlignCenter | Qt::TextSingleLine));
            continue;
        }
        // Other widgets count as containers: they draw nothing themselves, and their place on the
        // page becomes the origin for their children.
        collect(page, w, r.topLeft());
    }
}

QSizeF pageSize(const QWidget* client) { return twips(client).size(); }
} // namespace

// The rectangle is stored unrounded beside the pixel geometry: a width of 1000 twips shows as 67
// pixels, which would read back as 1005, yet twips still returns 1000. At least one pixel is kept
// each way so a thin control does not vanish.
void setTwips(QWidget* w, const QRectF& t) {
    w->setProperty(kTwipsProperty, t);
    w->setGeometry(toPixels(t.left()), toPixels(t.top()), std::max(1, toPixels(t.width())), std::max(1, toPixels(t.height())));
}

QRectF twips(const QWidget* w) {
    const QVariant v = w->property(kTwipsProperty);
    if (v.isValid()) return v.toRectF();
    const QRect g = w->geometry();
    return QRectF(g.x() * kTwipsPerPixel, g.y() * kTwipsPerPixel, g.width() * kTwipsPerPixel, g.height() * kTwipsPerPixel);
}

int toPixels(double t) {
    // a place typed far off the page still lands on a pixel a widget can take
    return int(std::lround(std::clamp(t, -1.0e7, 1.0e7) / kTwipsPerPixel));
}

QFont printFont(const QFont& font) {
    QFont f = font;
    QStringList families = font.families();
    if (families.isEmpty()) families << font.family();
    // Removed before it is prepended, so the family is listed once and comes first.
    families.removeAll(QLatin1String(kChineseFamily));
    families.prepend(QLatin1String(kChineseFamily));
    f.setFamilies(families);
    return f;
}

Page snapshot(QWidget* client) {
    Page page;
    page.size = pageSize(client);
    page.title = client->window()->windowTitle();
    // The origin is zero because the client's own place in its window is no part of the page.
    collect(page, client, QPointF(0, 0));
    return page;
}

void paint(QPainter& p, const Page& page, double dpiX, double dpiY) {
    p.save();
    // At 600 dots an inch the factor is 600/1440, so 1440 units cover 600 dots.
    p.scale(dpiX / kTwipsPerInch, dpiY / kTwipsPerInch);   // from here on in twips
    QPen pen(Qt::black);
    // One screen pixel in twips.
    pen.setWidth(15);
    p.setPen(pen);
    for (const Item& it : page.items) {
        switch (it.kind) {
        case Item::Kind::Box:
            p.drawRect(it.rect);
            break;
        case Item::Kind::Picture:
            p.drawImage(it.rect, it.image);
            break;
        case Item::Kind::Text: {
            QFont f = printFont(it.font);
            // a point is 20 twips; the painter's unit is the twip
            const double pt = f.pointSizeF() > 0 ? f.pointSizeF() : f.pixelSize() * 0.75;
            f.setPixelSize(std::max(1, int(std::lround(pt * 20))));
            p.setFont(f);
            // one line keeps its whole height even in a box lower than the font
            QRectF clip = it.rect;
            if (it.flags & Qt::TextSingleLine) clip.setHeight(std::max(clip.height(), double(p.fontMetrics().height())));
            // The clip is dropped again after each text, or it would cut off the items that
            // follow.
            p.save();
            p.setClipRect(clip);
            p.drawText(clip, it.flags, it.text);
            p.restore();
            break;
        }
        }
    }
    p.restore();
}

void DefaultPrinter::print(const Page& page) {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) throw std::runtime_error("没有找到默认打印机，无法打印。");
    QPrinter printer(info, QPrinter::HighResolution);
    // Full page without margins puts the painter's origin at the paper's corner, where the page's
    // coordinates start.
    printer.setFullPage(true);
    printer.setPageMargins(QMarginsF(0, 0, 0, 0));
    printer.setDocName(page.title);
    QPainter p;
    if (!p.begin(&printer)) throw std::runtime_error("打印机无法开始打印。");
    paint(p, page, printer.logicalDpiX(), printer.logicalDpiY());
    if (!p.end()) throw std::runtime_error("打印没有完成。");
}

void PdfFile::print(const Page& page) {
    QPdfWriter writer(path_);
    // At 1440 dots an inch a device dot is one twip, so paint scales by 1.
    writer.setResolution(int(kTwipsPerInch));
    writer.setTitle(page.title);
    // Twenty twips make a point: 6000 by 3000 twips give 300 by 150 points. ExactMatch keeps Qt
    // from taking a standard size that is nearly the same.
    writer.setPageSize(QPageSize(QSizeF(page.size.width() / 20.0, page.size.height() / 20.0), QPageSize::Point, QString(),
                                 QPageSize::ExactMatch));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter p;
    if (!p.begin(&writer)) throw std::runtime_error("无法写入打印文件。");
    paint(p, page, writer.logicalDpiX(), writer.logicalDpiY());
    p.end();
}

// An installed target wins whatever the application is called; the name is looked at only without
// one.
Target& target() {
    if (g_target) return *g_target;
    static DefaultPrinter printer;
    static Discard nowhere;
    // only the program itself reaches a printer
    if (QCoreApplication::applicationName() == QLatin1String("shopsuite")) return printer;
    return nowhere;
}

void setTarget(Target* t) { g_target = t; }

void printForm(QWidget* client) { target().print(snapshot(client)); }

} // namespace printing

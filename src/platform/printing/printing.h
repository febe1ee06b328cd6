// Form printing: a window's client area printed as it shows, onto the default
// printer with no dialog, at 1440 twips an inch. Only visible controls print
// (a window hides its set-up controls first); line edits, text areas and
// labels print their texts in their fonts, pictures their images. Controls
// placed in twips carry their exact place (setTwips), so a field lands where
// its layout says and not where the screen's pixels rounded it.
// Tests install a PDF or recording target; a process other than the program
// prints nowhere unless told, so no test reaches a real printer.
#pragma once
#include <QFont>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>

class QPainter;
class QWidget;

namespace printing {

constexpr double kTwipsPerInch = 1440;
constexpr double kTwipsPerPixel = 15;   // the screen's 96 dots an inch

// The exact place of a control inside its parent, in twips; `twips` reads it
// back (the pixel geometry times 15 for a control without one).
void setTwips(QWidget* w, const QRectF& twips);
QRectF twips(const QWidget* w);
// Twips to the nearest screen pixel.
int toPixels(double twips);

// Chinese characters print in this family: its characters map back to the
// unified ideographs, where the usual CJK faces share glyphs with the look-alike
// radicals (山 U+5C71 and U+2F2D) and a PDF's text then reads the radical.
// It has no Latin letters, which come from the families after it.
inline constexpr char kChineseFamily[] = "Droid Sans Fallback";
// The font as printed: `kChineseFamily` first, then the font's own families.
QFont printFont(const QFont& font);

struct Item {
    enum class Kind { Text, Picture, Box };
    Kind kind = Kind::Text;
    QRectF rect;          // twips from the page's top-left
    QString text;
    QFont font;           // point size as shown
    int flags = 0;        // Qt::AlignmentFlag | Qt::TextWordWrap
    QImage image;
};

struct Page {
    QSizeF size;          // twips
    QList<Item> items;
    QString title;
};

// What the client area prints now: its visible descendants, hidden ones (and
// everything inside them) left out.
Page snapshot(QWidget* client);
// Paints a page with the painter's origin at the page's top-left, scaled from
// twips to the device.
void paint(QPainter& p, const Page& page, double dotsPerInchX, double dotsPerInchY);

class Target {
public:
    virtual ~Target() = default;
    // Throws std::runtime_error with the reason when nothing printed.
    virtual void print(const Page& page) = 0;
};

// The default printer, full page, no dialog.
class DefaultPrinter : public Target {
public:
    void print(const Page& page) override;
};

// A PDF file of the page's size (tests read it back).
class PdfFile : public Target {
public:
    explicit PdfFile(QString path) : path_(std::move(path)) {}
    void print(const Page& page) override;
    QString path() const { return path_; }
private:
    QString path_;
};

// Keeps the pages and prints nothing.
class Recording : public Target {
public:
    void print(const Page& page) override { pages << page; }
    QList<Page> pages;
};

Target& target();
void setTarget(Target* t);   // not owned; nullptr restores the default

// snapshot + print on the current target.
void printForm(QWidget* client);

} // namespace printing

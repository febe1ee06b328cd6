// The shared banded report layouts (DataReport1..DataReport5): a title label,
// heading labels and data text boxes at fixed twips positions. A printing window
// fills captions, binds text boxes to columns of an open recordset, hands the
// recordset over and shows the preview; the same painter renders to PDF.
#pragma once
#include "platform/ado/ado.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class QPagedPaintDevice;

namespace report {

constexpr int kTwipsPerInch = 1440;

enum class ControlKind { Label, TextBox, Line };

struct ReportControl {
    QString Name;
    ControlKind Kind = ControlKind::Label;
    int Left = 0, Top = 0, Width = 0, Height = 0;   // twips
    bool Visible = true;
    QString Caption;     // labels
    QString DataField;   // text boxes: a column of the DataSource
    bool TitleFont = false;
};

class Section {
public:
    Section(QString name, int height) : Name(std::move(name)), Height(height) {}
    QString Name;
    // The whole-number band setting: the band's minimum height in twips; a band
    // still grows to hold its visible controls, so windows may set it to 10.
    int Height = 0;
    // Controls by name, without regard to case; an unknown name is an ado::Error.
    ReportControl& Controls(const QString& name);
    std::vector<ReportControl>& controls() { return controls_; }
    const std::vector<ReportControl>& controls() const { return controls_; }
    // The height the band takes when printed.
    int printedHeight() const;

    ReportControl& add(ControlKind kind, const QString& name, int left, int width, int height,
                       const QString& caption = QString(), int top = 0);

private:
    std::vector<ReportControl> controls_;
};

// Texts to print, taken from the DataSource when the report is shown, so the
// preview does not depend on the recordset staying open.
struct Snapshot;

class Layout {
public:
    virtual ~Layout();
    Layout(const Layout&) = delete;
    Layout& operator=(const Layout&) = delete;

    QString Name;
    int ReportWidth = 9360;
    int LeftMargin = 1440, RightMargin = 1440, TopMargin = 1440, BottomMargin = 1440;
    ado::Recordset* DataSource = nullptr;

    // Section4 report header, Section2 page header, Section1 detail,
    // Section3 page footer, Section5 report footer; by name without regard to case.
    Section& Sections(const QString& name);
    const std::vector<std::unique_ptr<Section>>& sections() const { return sections_; }

    // Opens the preview window; with modal set it returns when the preview is
    // closed (at once in tests). The layout then goes back to its design state.
    // A DataField naming no column, or no open DataSource, is an ado::Error.
    void Show(bool modal = true);
    // Renders the report as it stands to a PDF file (same painter as the preview).
    void ExportPdf(const QString& file);
    // Paints every page on a printer or PDF writer; returns the page count.
    int paint(QPagedPaintDevice* device);

    // Drops the shared instance of this layout; the next reference gets a fresh one.
    virtual void Unload() = 0;

protected:
    Layout() = default;
    Section& addSection(const QString& name, int height);
    // Margins are set to 0 when a layout loads.
    void Initialize();

private:
    std::vector<std::unique_ptr<Section>> sections_;
    std::shared_ptr<Snapshot> snapshot_;
    std::shared_ptr<Snapshot> takeSnapshot();
    static int paintSnapshot(QPagedPaintDevice* device, const Snapshot& s);
    friend struct Snapshot;
};

// One shared instance per layout class, created and loaded on first reference.
template <class T>
class SharedLayout : public Layout {
public:
    static T& instance() {
        auto& p = slot();
        if (!p) {
            p.reset(new T());
            p->Initialize();
        }
        return *p;
    }
    static bool loaded() { return slot() != nullptr; }
    void Unload() override { slot().reset(); }

private:
    static std::unique_ptr<T>& slot() {
        static std::unique_ptr<T> p;
        return p;
    }
};

class DataReport1 : public SharedLayout<DataReport1> { friend class SharedLayout<DataReport1>; DataReport1(); };
class DataReport2 : public SharedLayout<DataReport2> { friend class SharedLayout<DataReport2>; DataReport2(); };
class DataReport3 : public SharedLayout<DataReport3> { friend class SharedLayout<DataReport3>; DataReport3(); };
class DataReport4 : public SharedLayout<DataReport4> { friend class SharedLayout<DataReport4>; DataReport4(); };
class DataReport5 : public SharedLayout<DataReport5> { friend class SharedLayout<DataReport5>; DataReport5(); };

// The fonts of the layouts: 宋体 9 pt for the report, 黑体 12 pt for the title, and
// Noto CJK where those are missing; Chinese characters draw in printing::printFont.
QStringList bodyFontFamilies();
QStringList titleFontFamilies();

} // namespace report

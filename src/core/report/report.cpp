#include "core/report/report.h"
#include "core/ui/form.h"
#include "platform/printing/printing.h"

#include <QFont>
#include <QHash>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace report {

namespace {
QString notFoundText(const QString& name) {
    return QStringLiteral("在对应所需名称或序数的集合中，未找到项目。 (") + name + QLatin1Char(')');
}

// Live layouts by serial, so a preview closed later only resets the instance it showed.
// Never destroyed: shared layouts may go at program exit after function statics.
QHash<quint64, Layout*>& liveLayouts() {
    static auto* h = new QHash<quint64, Layout*>;
    return *h;
}
quint64 g_nextSerial = 1;
QHash<const Layout*, quint64>& serials() {
    static auto* h = new QHash<const Layout*, quint64>;
    return *h;
}
} // namespace

QStringList bodyFontFamilies() {
    return {QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("Noto Serif CJK SC"),
            QStringLiteral("Noto Sans CJK SC")};
}
QStringList titleFontFamilies() {
    return {QStringLiteral("黑体"), QStringLiteral("SimHei"), QStringLiteral("Noto Sans CJK SC"),
            QStringLiteral("Noto Serif CJK SC")};
}

// ---- Section ----
ReportControl& Section::Controls(const QString& name) {
    for (auto& c : controls_)
        if (c.Name.compare(name, Qt::CaseInsensitive) == 0) return c;
    throw ado::Error(notFoundText(name));
}

int Section::printedHeight() const {
    int h = qMax(0, Height);
    for (const auto& c : controls_)
        if (c.Visible) h = qMax(h, c.Top + c.Height);
    return h;
}

ReportControl& Section::add(ControlKind kind, const QString& name, int left, int width, int height,
                            const QString& caption, int top) {
    ReportControl c;
    c.Kind = kind;
    c.Name = name;
    c.Left = left;
    c.Top = top;
    c.Width = width;
    c.Height = height;
    c.Caption = caption;
    controls_.push_back(c);
    return controls_.back();
}

// ---- snapshot of what is printed ----
struct Snapshot {
    struct Band {
        QString name;
        int height = 0;
        std::vector<ReportControl> controls;   // visible ones
        bool empty() const { return controls.empty(); }
    };
    Band header, pageHeader, detail, pageFooter, footer;
    std::vector<QStringList> rows;           // per row: the text of each detail control
    int reportWidth = 0, left = 0, right = 0, top = 0, bottom = 0;
};

Layout::~Layout() {
    quint64 s = serials().take(this);
    liveLayouts().remove(s);
}

Section& Layout::addSection(const QString& name, int height) {
    sections_.push_back(std::make_unique<Section>(name, height));
    return *sections_.back();
}

Section& Layout::Sections(const QString& name) {
    for (auto& s : sections_)
        if (s->Name.compare(name, Qt::CaseInsensitive) == 0) return *s;
    throw ado::Error(notFoundText(name));
}

void Layout::Initialize() {
    LeftMargin = RightMargin = TopMargin = BottomMargin = 0;
    quint64 s = g_nextSerial++;
    serials().insert(this, s);
    liveLayouts().insert(s, this);
}

std::shared_ptr<Snapshot> Layout::takeSnapshot() {
    if (!DataSource || !DataSource->IsOpen()) throw ado::Error(QStringLiteral("对象关闭时，不允许操作。"));
    ado::Recordset& rs = *DataSource;
    auto snap = std::make_shared<Snapshot>();
    auto band = [&](const char* name) {
        Snapshot::Band b;
        Section& s = Sections(QString::fromLatin1(name));
        b.name = s.Name;
        b.height = s.printedHeight();
        for (const auto& c : s.controls())
            if (c.Visible) b.controls.push_back(c);
        return b;
    };
    snap->header = band("Section4");
    snap->pageHeader = band("Section2");
    snap->detail = band("Section1");
    snap->pageFooter = band("Section3");
    snap->footer = band("Section5");

    // Every bound text box must name a column, shown or not, as the designer checks.
    for (const auto& c : Sections(QStringLiteral("Section1")).controls())
        if (c.Kind == ControlKind::TextBox && !c.DataField.trimmed().isEmpty() && rs.fieldIndex(c.DataField.trimmed()) < 0)
            throw ado::Error(QStringLiteral("未找到数据字段：“%1”。").arg(c.DataField));
    std::vector<int> fieldOf;
    for (const auto& c : snap->detail.controls)
        fieldOf.push_back(c.Kind == ControlKind::TextBox && !c.DataField.trimmed().isEmpty()
                              ? rs.fieldIndex(c.DataField.trimmed())
                              : -1);
    rs.MoveFirst();
    while (!rs.eof()) {
        QStringList texts;
        for (size_t i = 0; i < snap->detail.controls.size(); ++i) {
            const auto& c = snap->detail.controls[i];
            if (c.Kind == ControlKind::Label) texts << c.Caption;
            else if (fieldOf[i] >= 0) texts << rs[fieldOf[i]].toString();
            else texts << QString();
        }
        snap->rows.push_back(texts);
        rs.MoveNext();
    }
    snap->reportWidth = ReportWidth;
    snap->left = LeftMargin;
    snap->right = RightMargin;
    snap->top = TopMargin;
    snap->bottom = BottomMargin;
    return snap;
}

namespace {
void drawBand(QPainter& p, const Snapshot::Band& b, int x0, int y0, const QStringList* texts) {
    QFont body;
    body.setFamilies(bodyFontFamilies());
    body.setPixelSize(9 * 20);       // 9 pt in twips
    QFont title;
    title.setFamilies(titleFontFamilies());
    title.setPixelSize(12 * 20);
    for (size_t i = 0; i < b.controls.size(); ++i) {
        const auto& c = b.controls[i];
        QRect r(x0 + c.Left, y0 + c.Top, c.Width, c.Height);
        if (c.Kind == ControlKind::Line) {
            p.drawLine(r.topLeft(), QPoint(r.left() + c.Width, r.top() + c.Height));
            continue;
        }
        QString text = c.Kind == ControlKind::Label ? c.Caption : (texts ? texts->value(int(i)) : QString());
        if (text.isEmpty()) continue;
        p.save();
        p.setFont(printing::printFont(c.TitleFont ? title : body));
        p.setClipRect(r);
        p.drawText(r, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
        p.restore();
    }
}
} // namespace

int Layout::paintSnapshot(QPagedPaintDevice* device, const Snapshot& s) {
    device->setPageMargins(QMarginsF(0, 0, 0, 0));
    if (auto* printer = dynamic_cast<QPrinter*>(device)) printer->setFullPage(true);
    QPainter p;
    if (!p.begin(device)) throw ado::Error(QStringLiteral("无法打开打印输出。"));
    const double sx = device->logicalDpiX() / double(kTwipsPerInch);
    const double sy = device->logicalDpiY() / double(kTwipsPerInch);
    p.scale(sx, sy);                 // from here on everything is in twips
    QPen pen(Qt::black);
    pen.setWidth(15);
    p.setPen(pen);
    const int pageH = int(device->height() / sy);
    const int x0 = s.left;
    const int top = s.top;
    const int footerTop = pageH - s.bottom - s.pageFooter.height;
    int pages = 1;
    int y = top;

    auto pageStart = [&] {
        drawBand(p, s.pageHeader, x0, y, nullptr);
        y += s.pageHeader.height;
    };
    auto pageEnd = [&] { drawBand(p, s.pageFooter, x0, footerTop, nullptr); };
    auto newPage = [&] {
        pageEnd();
        device->newPage();
        ++pages;
        y = top;
        pageStart();
    };

    drawBand(p, s.header, x0, y, nullptr);
    y += s.header.height;
    pageStart();
    bool rowOnPage = false;
    for (const auto& row : s.rows) {
        if (rowOnPage && y + s.detail.height > footerTop) {
            newPage();
            rowOnPage = false;
        }
        drawBand(p, s.detail, x0, y, &row);
        y += s.detail.height;
        rowOnPage = true;
    }
    if (!s.footer.empty()) {
        if (rowOnPage && y + s.footer.height > footerTop) newPage();
        drawBand(p, s.footer, x0, y, nullptr);
    }
    pageEnd();
    p.end();
    return pages;
}

int Layout::paint(QPagedPaintDevice* device) { return paintSnapshot(device, *takeSnapshot()); }

void Layout::ExportPdf(const QString& file) {
    auto snap = takeSnapshot();
    QPdfWriter writer(file);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setResolution(kTwipsPerInch);
    writer.setTitle(Sections(QStringLiteral("Section4")).controls().empty()
                        ? Name
                        : Sections(QStringLiteral("Section4")).controls().front().Caption);
    paintSnapshot(&writer, *snap);
}

void Layout::Show(bool modal) {
    auto snap = takeSnapshot();
    auto* dlg = new QPrintPreviewDialog();
    dlg->setObjectName(Name);
    dlg->setAttribute(Qt::WA_DeleteOnClose);
    dlg->setWindowTitle(Name);
    dlg->printer()->setPageSize(QPageSize(QPageSize::A4));
    dlg->printer()->setFullPage(true);
    dlg->printer()->setPageMargins(QMarginsF(0, 0, 0, 0));
    QObject::connect(dlg, &QPrintPreviewDialog::paintRequested, dlg,
                     [snap](QPrinter* printer) { paintSnapshot(printer, *snap); });
    // A closed preview leaves the layout in its design state for the next print.
    quint64 serial = serials().value(this);
    QObject::connect(dlg, &QDialog::finished, [serial] {
        if (Layout* l = liveLayouts().value(serial)) l->Unload();
    });
    if (modal && ui::modalBlocking()) {
        dlg->exec();                 // the finished handler unloads this layout
        return;
    }
    if (modal) dlg->setWindowModality(Qt::ApplicationModal);
    dlg->show();
}

// ---- the five layouts ----
namespace {
constexpr int kDefaultHeight = 285;   // the designer's default control height
constexpr int kDefaultWidth = 9360;   // the designer's default report width
}

DataReport1::DataReport1() {
    Name = QStringLiteral("DataReport1");
    ReportWidth = 9135;
    auto& s4 = addSection(QStringLiteral("Section4"), 570);
    s4.add(ControlKind::Label, QStringLiteral("Label1"), 0, 9075, 570, QStringLiteral("计划表")).TitleFont = true;
    auto& s2 = addSection(QStringLiteral("Section2"), 795);
    s2.add(ControlKind::Label, QStringLiteral("Label2"), 0, 1134, 570, QStringLiteral("名称"));
    s2.add(ControlKind::Label, QStringLiteral("Label3"), 1134, 1125, 570, QStringLiteral("开始时间"));
    s2.add(ControlKind::Label, QStringLiteral("Label4"), 2835, 1140, 570, QStringLiteral("结束时间"));
    s2.add(ControlKind::Label, QStringLiteral("Label5"), 3969, 1125, 570, QStringLiteral("金额"));
    s2.add(ControlKind::Label, QStringLiteral("Label6"), 5102, 1140, 570, QStringLiteral("执行人"));
    s2.add(ControlKind::Label, QStringLiteral("Label7"), 6236, 1134, 570, QStringLiteral("备注"));
    s2.add(ControlKind::Label, QStringLiteral("Label8"), 7370, 1701, 570, QStringLiteral("序号"));
    s2.add(ControlKind::Line, QStringLiteral("Line1"), 0, 9071, 0, QString(), 567);
    auto& s1 = addSection(QStringLiteral("Section1"), 1710);
    s1.add(ControlKind::TextBox, QStringLiteral("Text1"), 0, 1125, 570);
    s1.add(ControlKind::TextBox, QStringLiteral("Text2"), 1134, 1695, 570);
    s1.add(ControlKind::TextBox, QStringLiteral("Text3"), 2835, 1140, 570);
    s1.add(ControlKind::TextBox, QStringLiteral("Text4"), 3969, 1125, 570);
    s1.add(ControlKind::TextBox, QStringLiteral("Text5"), 5102, 1140, 570);
    s1.add(ControlKind::TextBox, QStringLiteral("Text6"), 6236, 1140, 570);
    s1.add(ControlKind::TextBox, QStringLiteral("Text7"), 7370, 1710, 570);
    addSection(QStringLiteral("Section3"), 3000);
    addSection(QStringLiteral("Section5"), 3150);
}

DataReport2::DataReport2() {
    Name = QStringLiteral("DataReport2");
    ReportWidth = 7935;
    addSection(QStringLiteral("Section4"), 570)
        .add(ControlKind::Label, QStringLiteral("Label1"), 0, 6240, 570, QStringLiteral("计划表"))
        .TitleFont = true;
    addSection(QStringLiteral("Section2"), 570)
        .add(ControlKind::Label, QStringLiteral("Label2"), 0, 1134, 570, QStringLiteral("名称"));
    auto& s1 = addSection(QStringLiteral("Section1"), 3480);
    s1.add(ControlKind::TextBox, QStringLiteral("Text1"), 0, 6803, kDefaultHeight);
    s1.add(ControlKind::TextBox, QStringLiteral("Text2"), 0, 6795, 570);
    addSection(QStringLiteral("Section3"), 360);
    addSection(QStringLiteral("Section5"), 7218);
}

DataReport3::DataReport3() {
    Name = QStringLiteral("DataReport3");
    ReportWidth = kDefaultWidth;
    addSection(QStringLiteral("Section4"), 570)
        .add(ControlKind::Label, QStringLiteral("Label1"), 0, 6240, 570, QStringLiteral("计划表"))
        .TitleFont = true;
    addSection(QStringLiteral("Section2"), 585)
        .add(ControlKind::Label, QStringLiteral("Label2"), 0, 1125, 570, QStringLiteral("名称"));
    addSection(QStringLiteral("Section1"), 3969).add(ControlKind::TextBox, QStringLiteral("Text1"), 0, 6795, 3405);
    addSection(QStringLiteral("Section3"), 360);
    addSection(QStringLiteral("Section5"), 360);
}

DataReport4::DataReport4() {
    Name = QStringLiteral("DataReport4");
    ReportWidth = 10335;
    addSection(QStringLiteral("Section4"), 570)
        .add(ControlKind::Label, QStringLiteral("Label1"), 0, 6240, 570, QStringLiteral("计划表"))
        .TitleFont = true;
    auto& s2 = addSection(QStringLiteral("Section2"), 585);
    s2.add(ControlKind::Label, QStringLiteral("Label2"), 0, 1125, 570, QStringLiteral("名称"));
    s2.add(ControlKind::Label, QStringLiteral("Label3"), 1134, 1125, 570, QStringLiteral("开始时间"));
    auto& s1 = addSection(QStringLiteral("Section1"), 3405);
    s1.add(ControlKind::TextBox, QStringLiteral("Text1"), 0, 1125, 365);
    s1.add(ControlKind::TextBox, QStringLiteral("Text2"), 1134, 9071, 360);
    addSection(QStringLiteral("Section3"), 360);
    addSection(QStringLiteral("Section5"), 360);
}

DataReport5::DataReport5() {
    Name = QStringLiteral("DataReport5");
    ReportWidth = kDefaultWidth;
    addSection(QStringLiteral("Section4"), 585)
        .add(ControlKind::Label, QStringLiteral("Label1"), 0, 6240, 570, QStringLiteral("计划表"))
        .TitleFont = true;
    addSection(QStringLiteral("Section2"), 570)
        .add(ControlKind::Label, QStringLiteral("Label2"), 0, 6236, 570, QStringLiteral("名称"));
    addSection(QStringLiteral("Section1"), 4425).add(ControlKind::TextBox, QStringLiteral("Text1"), 0, 6810, 370);
    addSection(QStringLiteral("Section3"), 3885);
    addSection(QStringLiteral("Section5"), 4365);
}

} // namespace report

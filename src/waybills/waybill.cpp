/*
 * Builds one waybill window from its design, fills it, and lets the user shift and print it. The
 * constructor creates the widgets at their design places; Form_Load then lays the template row,
 * the sender line and the order's data over them, in that order, so the later text wins. A click
 * on a field reaches fieldClick through eventFilter and makes that field the current one, its name
 * kept in `pname` for sz_Click to look up. `filled_` links loading and saving: a field named there
 * keeps its text out of the shared template row.
 */
#include "waybills/waybill.h"
#include "core/helpers.h"
#include "core/session.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "core/ui/msgbox.h"
#include "core/ui/textlines.h"
#include "platform/printing/printing.h"
#include "waybills/store_orders.h"

#include <QDate>
#include <QEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QLocale>
#include <QPixmap>
#include <QPlainTextEdit>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace waybills {

namespace {
// No field carries this name, so find() gives nullptr until a field is clicked, and sz_Click then
// handles the frame alone.
const QString kNoField = QStringLiteral("Label7");
constexpr float kDesignFontSize = 9;

// A stored place or size: a number or a number's text; anything else (no value
// included) leaves the design value, so a row that holds only a name never
// blocks a window.
std::optional<float> storedNumber(const QVariant& v) {
    if (v.isNull() || !v.isValid()) return std::nullopt;
    bool ok = false;
    // Read in the C locale whatever the user's settings: " 12.5 " gives 12.5, while "12,5" gives
    // no value.
    const double d = v.toString().trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(d)) return std::nullopt;
    return toSingle(d);
}

// Form_Load calls this only when the design asks for a sender line, so every kind but Plain gets
// today's date, in the short format of the default locale.
QString senderLine(SenderLine kind) {
    const QString marketplace = QStringLiteral("淘宝商城  ");
    if (kind == SenderLine::Plain) return marketplace;
    return marketplace + QLocale().toString(QDate::currentDate(), QLocale::ShortFormat);
}

QLineEdit* setupBox(QWidget* parent, const char* name, int width) {
    auto* e = ui::lineEdit(parent, QString::fromLatin1(name), QString::fromLatin1(name));
    e->setFixedWidth(width);
    return e;
}
} // namespace

// Seven significant digits hide the tail of a float, so 0.1f shows as 0.1. From eight digits
// before the point the text turns to exponent form: 12345678 shows as 1.234568e+07.
QString numberText(float v) { return QString::number(double(v), 'g', 7); }

// Converting a double beyond the float range is undefined in C++, so the value is clamped first:
// 1e40 becomes about 3.4e38.
float toSingle(double v) {
    const double most = double(std::numeric_limits<float>::max());
    return float(std::clamp(v, -most, most));
}

// The form keeps `d` by reference and each Field points into d.fields, so the design must outlive
// the window unchanged; designs() holds it for the whole run.
WaybillForm::WaybillForm(const Design& d) : d_(d), frameTop_(float(d.frameTop)), frameLeft_(float(d.frameLeft)) {
    setObjectName(d.window);
    setWindowTitle(d.kdname);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);

    // the current field's name lies under the print frame, out of the user's sight
    pname = ui::label(this, QStringLiteral("pname"), kNoField);
    printing::setTwips(pname, QRectF(1320, 7200, 615, std::max(135, pname->sizeHint().height() * 15)));
    pname->hide();

    // Image1 and the fields are children of Frame1 and placed relative to it, so moving the frame
    // shifts the whole layout without touching a field's own numbers.
    Frame1 = ui::make<QFrame>(this, QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::NoFrame);
    Image1 = ui::label(Frame1, QStringLiteral("Image1"));
    Image1->setPixmap(QPixmap::fromImage(placeholderPicture(d)));
    // The picture's size is in pixels and setTwips takes twips, 15 to a pixel here: 920 pixels
    // become 13800.
    printing::setTwips(Image1, QRectF(d.imageLeft, d.imageTop, d.pictureWidth * 15, d.pictureHeight * 15));
    for (const FieldDesign& f : d.fields) {
        QWidget* w = nullptr;
        if (f.lines == Lines::One) {
            auto* e = ui::lineEdit(Frame1, f.name);
            e->setFrame(f.framed);
            w = e;
            e->installEventFilter(this);
        } else {
            auto* t = ui::make<QPlainTextEdit>(Frame1, f.name);
            t->setFrameShape(f.framed ? QFrame::StyledPanel : QFrame::NoFrame);
            t->setVerticalScrollBarPolicy(f.lines == Lines::SeveralScroll ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
            t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            // Mouse presses in a QPlainTextEdit go to its viewport; a filter on the edit itself
            // would miss them.
            t->viewport()->installEventFilter(this);
            w = t;
        }
        QFont font = w->font();
        font.setPointSizeF(kDesignFontSize);
        w->setFont(font);
        fields_.push_back({&f, w, float(f.top), float(f.left), kDesignFontSize});
        setText(fields_.back(), f.text);
        place(fields_.back());
    }
    placeFrame();

    // the set-up row
    auto* row = new QWidget(this);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(4);
    Label1 = ui::label(row, QStringLiteral("Label1"), QStringLiteral("模板选择："));
    kdname = ui::combo(row, QStringLiteral("kdname"), d.kdnameItems);
    kdname->setCurrentText(d.kdname);
    kdname->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    h->addWidget(Label1);
    h->addWidget(kdname);
    // Without this box Label2, Text17 and zt stay nullptr, so code that uses them has to allow for
    // it, as setupControls does.
    if (d.waybillNoBox) {
        Label2 = ui::label(row, QStringLiteral("Label2"), QStringLiteral("快递单号："));
        Text17 = setupBox(row, "Text17", 90);
        h->addWidget(Label2);
        h->addWidget(Text17);
    }
    Label3 = ui::label(row, QStringLiteral("Label3"), QStringLiteral("整体移动：上：："));
    Text18 = setupBox(row, "Text18", 46);
    Label4 = ui::label(row, QStringLiteral("Label4"), QStringLiteral("左："));
    Text19 = setupBox(row, "Text19", 46);
    Label5 = ui::label(row, QStringLiteral("Label5"), QStringLiteral("部分移动:上："));
    Text20 = setupBox(row, "Text20", 46);
    Label6 = ui::label(row, QStringLiteral("Label6"), QStringLiteral("左："));
    Text21 = setupBox(row, "Text21", 46);
    for (QWidget* w : {static_cast<QWidget*>(Label3), static_cast<QWidget*>(Text18), static_cast<QWidget*>(Label4),
                       static_cast<QWidget*>(Text19), static_cast<QWidget*>(Label5), static_cast<QWidget*>(Text20),
                       static_cast<QWidget*>(Label6), static_cast<QWidget*>(Text21)})
        h->addWidget(w);
    if (d.waybillNoBox) {
        zt = ui::editableCombo(row, QStringLiteral("zt"));
        zt->setEditText(QStringLiteral("Combo2"));
        zt->setFixedWidth(84);
        h->addWidget(zt);
    }
    Text22 = setupBox(row, "Text22", 46);
    sz = ui::button(row, QStringLiteral("sz"), QStringLiteral("设置确认"));
    h->addWidget(Text22);
    h->addWidget(sz);
    row->move(printing::toPixels(std::max(0, d.setupLeft)), printing::toPixels(d.setupTop));
    // No outer layout sizes the row. It needs its size here, before its geometry places the print
    // picture and sets the window's size below.
    row->resize(row->sizeHint());

    Image2 = ui::make<QToolButton>(this, QStringLiteral("Image2"));
    QIcon icon(QStringLiteral(":/icons/document-print.png"));
    Image2->setIcon(icon.isNull() ? QIcon::fromTheme(QStringLiteral("document-print")) : icon);
    Image2->setIconSize(QSize(32, 32));
    Image2->setAutoRaise(true);
    Image2->setToolTip(QStringLiteral("打印"));
    Image2->setGeometry(printing::toPixels(d.image2Left), printing::toPixels(d.image2Top), 32, 32);
    // a row wider than the design leaves the print picture right of it
    if (Image2->x() < row->geometry().right() + 8 && Image2->geometry().bottom() > row->y())
        Image2->move(row->geometry().right() + 8, Image2->y());

    // The window grows past its design when the row or the print picture needs it: a design width
    // of 913 pixels, a row ending at 950 and a picture ending at 990 give 998.
    const int width = std::max({printing::toPixels(d.clientWidth), row->geometry().right() + 8, Image2->geometry().right() + 8});
    const int height = std::max(printing::toPixels(d.clientHeight), std::max(row->geometry().bottom(), Image2->geometry().bottom()) + 8);
    setFixedSize(width, height);

    ui::on(Image2, &QToolButton::clicked, this, &WaybillForm::Image2_Click);
    ui::on(sz, &QPushButton::clicked, this, &WaybillForm::sz_Click);
}

// Names are compared exactly; nullptr means no match. fields_ grows only in the constructor, so
// the pointer stays valid while the window lives.
WaybillForm::Field* WaybillForm::find(const QString& name) {
    for (Field& f : fields_)
        if (f.design->name == name) return &f;
    return nullptr;
}
const WaybillForm::Field* WaybillForm::find(const QString& name) const {
    for (const Field& f : fields_)
        if (f.design->name == name) return &f;
    return nullptr;
}

QWidget* WaybillForm::field(const QString& name) const {
    const Field* f = find(name);
    return f ? f->widget : nullptr;
}

QString WaybillForm::fieldText(const QString& name) const {
    const Field* f = find(name);
    if (!f) return QString();
    if (auto* e = qobject_cast<QLineEdit*>(f->widget)) return e->text();
    // The constructor makes just two kinds of widget, so what is no QLineEdit must be a
    // QPlainTextEdit; setText relies on the same.
    return ui::boxText(static_cast<QPlainTextEdit*>(f->widget));
}

// An unknown name gives 0, which is also a valid place; field() tells the two apart.
float WaybillForm::fieldTop(const QString& name) const { return find(name) ? find(name)->top : 0; }
float WaybillForm::fieldLeft(const QString& name) const { return find(name) ? find(name)->left : 0; }
float WaybillForm::fieldFontSize(const QString& name) const { return find(name) ? find(name)->size : 0; }

void WaybillForm::setText(Field& f, const QString& text) {
    if (auto* e = qobject_cast<QLineEdit*>(f.widget)) {
        e->setText(text);
        // QLineEdit leaves the cursor at the end, which scrolls a long text; going back to 0 shows
        // its beginning.
        e->setCursorPosition(0);
    } else {
        QString plain = text;
        plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        static_cast<QPlainTextEdit*>(f.widget)->setPlainText(plain);
    }
}

void WaybillForm::place(Field& f) {
    // The place may come from the template or the user, but width and height are the design's.
    printing::setTwips(f.widget, QRectF(f.left, f.top, f.design->width, f.design->height));
    // a size the font cannot take (0 or below) leaves the font as it is
    if (f.size > 0) {
        QFont font = f.widget->font();
        font.setPointSizeF(std::min(f.size, 1000.0f));
        f.widget->setFont(font);
    }
}

void WaybillForm::placeFrame() {
    printing::setTwips(Frame1, QRectF(frameLeft_, frameTop_, d_.frameWidth, d_.frameHeight));
}

void WaybillForm::Form_Load() {
    setWindowTitle(kdname->currentText());
    applyTemplate();
    // Set after the template is applied, so the boxes show the stored frame place where there is
    // one.
    Text18->setText(numberText(frameTop_));
    Text19->setText(numberText(frameLeft_));
    if (d_.sender != SenderLine::None) {
        if (Field* f = find(QStringLiteral("Text24"))) {
            setText(*f, senderLine(d_.sender));
            filled_.insert(f->design->name);
        }
    }
    // A design that needs the order list stops here unless the list is open; the window then shows
    // the template and the sender line without order data.
    if (d_.needsOrderList && core::orderListOpen() != QLatin1String("1")) return;
    fillFromOrder();
}

void WaybillForm::applyTemplate() {
    const ado::Rows r = core::session().MainConn.Select(QStringLiteral("select * from moban where id=?"), {d_.templateId});
    if (r.rows.empty()) return;
    const QVariantList& row = r.rows.front();
    // A column the table lacks yields an invalid QVariant, which storedNumber turns into no value
    // and toString into empty text.
    auto col = [&](const QString& name) {
        const int i = r.column(name);
        return i < 0 ? QVariant() : row.value(i);
    };
    if (auto v = storedNumber(col(QStringLiteral("mb-1")))) frameTop_ = *v;
    if (auto v = storedNumber(col(QStringLiteral("mb-2")))) frameLeft_ = *v;
    placeFrame();
    for (Field& f : fields_) {
        const QString n = f.design->name;
        // Unlike a place, a text without a value does not fall back on the design: the field is
        // emptied.
        setText(f, col(n).toString());
        // The suffixes are -1 for top, -2 for left and -3 for font size, the same that sz_Click
        // writes: 1920 in `Text5-1` puts Text5 at top 1920.
        if (auto v = storedNumber(col(n + QStringLiteral("-1")))) f.top = *v;
        if (auto v = storedNumber(col(n + QStringLiteral("-2")))) f.left = *v;
        if (d_.fontSizes && n != QLatin1String("pinpai"))
            if (auto v = storedNumber(col(n + QStringLiteral("-3")))) f.size = *v;
        place(f);
    }
}

void WaybillForm::fillFromOrder() {
    core::Session& s = core::session();
    // The session's key finds the order, while the goods are looked up by the number in that row,
    // so this read has to come first.
    const std::optional<StoreOrder> order = readOrder(s.ServerConn, s.OrderTradeId);
    if (!order) return;
    // A name the window lacks is skipped, and only fields really written enter `filled_`.
    auto fill = [this](const char* name, const QString& text) {
        if (Field* f = find(QString::fromLatin1(name))) {
            setText(*f, text);
            filled_.insert(f->design->name);
        }
    };
    fill("Text15", order->customer);
    fill("Text13", order->address);
    if (d_.fillBuyer) fill("Text16", order->buyer);
    // Number 123 of kind A gives 订单号：123(A), or 订单号：123 where the design leaves the kind out.
    fill("Text14", QStringLiteral("订单号：") + order->number + (d_.fillKind ? QLatin1Char('(') + order->kind + QLatin1Char(')') : QString()));
    if (!d_.fillGoods) return;
    const Goods goods = readGoods(s.ServerConn, order->number, s.CurrentAccountSet, s.CurrentProject);
    fill("Text7", goods.count);
    fill("Text6", goods.text);
    // Replaces the template's brand text with an empty one and marks the field, so sz_Click does
    // not store the blank.
    fill("pinpai", QString());
}

bool WaybillForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        for (const Field& f : fields_) {
            auto* t = qobject_cast<QPlainTextEdit*>(f.widget);
            if (watched == f.widget || (t && watched == t->viewport())) {
                const QString name = f.design->name;
                ui::guarded([this, name] { fieldClick(name); });
                break;
            }
        }
    }
    // The press is passed on, so the click still sets the cursor in the field.
    return ui::FormBase::eventFilter(watched, event);
}

// The values come from the Field entry and replace whatever the boxes held, so numbers typed for
// one field but not confirmed are lost when another is clicked.
void WaybillForm::fieldClick(const QString& name) {
    const Field* f = find(name);
    if (!f) return;
    Text20->setText(numberText(f->top));
    Text21->setText(numberText(f->left));
    Text22->setText(numberText(f->size));
    pname->setText(name);
}

// Works in three steps: read the numbers, update the template row, move the widgets. A return
// during the first two leaves the window as it was.
void WaybillForm::sz_Click() {
    Field* f = find(pname->text());
    // every number is read before anything moves or is stored
    std::optional<double> top, left, size;
    // Without a current field Text20 to Text22 are not read, so their contents cannot block a move
    // of the frame.
    if (f) {
        if (!(top = core::parseNumber(Text20->text(), QStringLiteral("部分移动：上")))) return;
        if (!(left = core::parseNumber(Text21->text(), QStringLiteral("部分移动：左")))) return;
        if (!(size = core::parseNumber(Text22->text(), QStringLiteral("字号")))) return;
    }
    const std::optional<double> frameTop = core::parseNumber(Text18->text(), QStringLiteral("整体移动：上"));
    if (!frameTop) return;
    const std::optional<double> frameLeft = core::parseNumber(Text19->text(), QStringLiteral("整体移动：左"));
    if (!frameLeft) return;

    // the boxes' texts are stored as typed; a field the order or the sender line
    // filled keeps the template's text, so no order's data lands in the shared row
    QStringList sets;
    QVariantList params;
    // Adds a column and its value together, which keeps placeholders and params in the same order.
    // The brackets are needed because names such as Text5-1 contain a hyphen.
    auto set = [&](const QString& column, const QString& value) {
        sets << QLatin1Char('[') + column + QStringLiteral("]=?");
        params << value;
    };
    if (f) {
        const QString n = f->design->name;
        if (!filled_.contains(n)) set(n, fieldText(n));
        set(n + QStringLiteral("-1"), Text20->text());
        set(n + QStringLiteral("-2"), Text21->text());
        if (d_.fontSizes && n != QLatin1String("pinpai")) set(n + QStringLiteral("-3"), Text22->text());
    }
    set(QStringLiteral("mb-1"), Text18->text());
    set(QStringLiteral("mb-2"), Text19->text());
    // The id belongs to the last placeholder, so it follows all the columns. For an unfilled Text5
    // with font sizes on, that is six columns and the id as seventh value.
    params << d_.templateId;
    const int changed = core::session().MainConn.Execute(
        QStringLiteral("update moban set ") + sets.join(QLatin1Char(',')) + QStringLiteral(" where id=?"), params);
    if (changed == 0) {
        msg::info(QStringLiteral("没有找到模板（id=%1），布局没有保存！").arg(d_.templateId));
        return;
    }
    if (f) {
        // The three optionals hold values whenever `f` is set, as a failed parse has already
        // returned.
        f->top = toSingle(*top);
        f->left = toSingle(*left);
        f->size = toSingle(*size);
        place(*f);
    }
    frameTop_ = toSingle(*frameTop);
    frameLeft_ = toSingle(*frameLeft);
    placeFrame();
    msg::info(QStringLiteral("ok!!!"));
}

QList<QWidget*> WaybillForm::setupControls() const {
    // Image1 is in the list so that the picture of the form is hidden while printing; the fields
    // are not, as they are what prints.
    QList<QWidget*> out{Image1, Image2, kdname, Label1, Label2, pname, Text17, Label3, Label4, Label5,
                        Label6, Text18, Text19, Text20, Text21, Text22, zt, sz};
    out.removeAll(nullptr);
    return out;
}

void WaybillForm::Image2_Click() {
    const QList<QWidget*> setup = setupControls();
    for (QWidget* w : setup) w->hide();
    // shown again however the print ends
    struct Restore {
        // A reference is enough, because `setup` is declared before `restore` and so destroyed
        // after it.
        const QList<QWidget*>& controls;
        ~Restore() {
            for (QWidget* w : controls) w->show();
        }
    } restore{setup};
    printing::printForm(this);
}

} // namespace waybills

// The name must equal a design's window, or design() throws while the window is being built. The
// qualification matters: plain `design` would find the accessor of WaybillForm.
EMS2010::EMS2010() : WaybillForm(waybills::design(QStringLiteral("EMS2010"))) {}
yongtong2010a::yongtong2010a() : WaybillForm(waybills::design(QStringLiteral("yongtong2010a"))) {}
stokd1::stokd1() : WaybillForm(waybills::design(QStringLiteral("stokd1"))) {}
SF2010::SF2010() : WaybillForm(waybills::design(QStringLiteral("SF2010"))) {}
yd2010::yd2010() : WaybillForm(waybills::design(QStringLiteral("yd2010"))) {}
zt2010::zt2010() : WaybillForm(waybills::design(QStringLiteral("zt2010"))) {}
wgprinter::wgprinter() : WaybillForm(waybills::design(QStringLiteral("wgprinter"))) {}

UI_REGISTER_MODAL_FORM(EMS2010);
UI_REGISTER_MODAL_FORM(yongtong2010a);
UI_REGISTER_MODAL_FORM(stokd1);
UI_REGISTER_MODAL_FORM(SF2010);
UI_REGISTER_MODAL_FORM(yd2010);
UI_REGISTER_MODAL_FORM(zt2010);
UI_REGISTER_MODAL_FORM(wgprinter);

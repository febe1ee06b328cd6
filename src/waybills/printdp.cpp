/*
 * Fills a sheet of six text boxes with hang tags for the orders ticked in another window, then
 * prints the form itself. Form_Load collects the order keys once, and ppt() turns them into texts
 * through waybills::readTags and spreads them over the visible boxes. sz_Click moves the sheet and
 * fills it again, while pp_Click prints what the boxes hold at that moment. A changed number in ps
 * or cs therefore takes effect only after sz.
 */
#include "waybills/printdp.h"
#include "core/helpers.h"
#include "core/session.h"
#include "core/ui/calls.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "core/ui/msgbox.h"
#include "platform/printing/printing.h"
#include "waybills/store_orders.h"
#include "waybills/waybill.h"

#include <QGridLayout>
#include <QTreeWidget>
#include <optional>

namespace {
const QString kNoOrder = QStringLiteral("您没有选择订单！！！");
// the column of the sales list where the store-order desk puts the order's key
constexpr int kKeyColumn = 9;

// Position and size of one tag in twips, 1440 to the inch, with its object name and first text.
// The two columns start at 840 and 6240, so they are 5400 twips or 3.75 inches apart.
struct Slot {
    const char* name;
    int left, top, width, height;
    const char* text;
};
const Slot kSlots[6] = {
    {"p1", 840, 480, 3495, 1695, "Text1"},  {"p2", 6240, 480, 3615, 1575, "Text2"},  {"p3", 840, 3240, 3375, 1695, "Text5"},
    {"p4", 6240, 3240, 3615, 1695, "Text6"}, {"p5", 840, 6240, 3255, 1575, "Text9"}, {"p6", 6240, 6240, 3615, 1455, "Text8"},
};
constexpr int kClientWidth = 10740, kClientHeight = 8955;

// A whole number of at least 1, or nullopt after telling the user which box.
std::optional<int> positiveWhole(const QString& text, const QString& caption) {
    // parseWholeNumber deals with text that is not a whole number; the check below adds the lower
    // bound, so "0" and "-1" are refused here.
    std::optional<int> v = core::parseWholeNumber(text, caption);
    if (v && *v < 1) {
        msg::info(QStringLiteral("“%1”必须是大于0的整数！").arg(caption));
        return std::nullopt;
    }
    return v;
}
} // namespace

printdp::printdp() {
    setWindowTitle(QStringLiteral("打吊牌"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    Frame1 = ui::make<QFrame>(this, QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::NoFrame);
    Frame1->setAutoFillBackground(true);
    Frame1->setPalette(pal);
    printing::setTwips(Frame1, QRectF(0, 0, kClientWidth, kClientHeight));
    for (int i = 0; i < 6; ++i) {
        const Slot& s = kSlots[i];
        auto* box = ui::make<QTextEdit>(Frame1, QString::fromLatin1(s.name));
        box->setFrameShape(QFrame::NoFrame);
        box->setAcceptRichText(false);
        box->setLineWrapMode(QTextEdit::WidgetWidth);
        box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        printing::setTwips(box, QRectF(s.left, s.top, s.width, s.height));
        tags[size_t(i)] = box;
        setTag(box, QString::fromLatin1(s.text));
    }
    // Second names for the same six boxes; ppt() and setTag work through the array, whose order is
    // the filling order.
    p1 = tags[0], p2 = tags[1], p3 = tags[2], p4 = tags[3], p5 = tags[4], p6 = tags[5];

    // the set-up controls stand between the first two tags
    auto* setup = new QWidget(Frame1);
    auto* g = new QGridLayout(setup);
    g->setContentsMargins(0, 0, 0, 0);
    g->setSpacing(4);
    Label2 = ui::label(setup, QStringLiteral("Label2"), QStringLiteral("左："));
    Text1 = ui::lineEdit(setup, QStringLiteral("Text1"));
    Label3 = ui::label(setup, QStringLiteral("Label3"), QStringLiteral("上："));
    Text2 = ui::lineEdit(setup, QStringLiteral("Text2"));
    Label1 = ui::label(setup, QStringLiteral("Label1"), QStringLiteral("数量"));
    ps = ui::editableCombo(setup, QStringLiteral("ps"), {QStringLiteral("2"), QStringLiteral("4"), QStringLiteral("6")});
    cs = ui::editableCombo(setup, QStringLiteral("cs"),
                           {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6")});
    ps->setEditText(QStringLiteral("2"));
    cs->setEditText(QStringLiteral("1"));
    cs->setToolTip(QStringLiteral("每个订单的份数"));
    sz = ui::button(setup, QStringLiteral("sz"), QStringLiteral("设置"));
    pp = ui::button(setup, QStringLiteral("pp"), QStringLiteral("开始打印"));
    for (QWidget* w : {static_cast<QWidget*>(Text1), static_cast<QWidget*>(Text2), static_cast<QWidget*>(ps), static_cast<QWidget*>(cs)})
        w->setFixedWidth(64);
    g->addWidget(Label2, 0, 0);
    g->addWidget(Text1, 0, 1);
    g->addWidget(Label3, 1, 0);
    g->addWidget(Text2, 1, 1);
    g->addWidget(Label1, 2, 0);
    g->addWidget(ps, 2, 1);
    g->addWidget(cs, 3, 1);
    g->addWidget(sz, 4, 0, 1, 2);
    g->addWidget(pp, 5, 0, 1, 2);
    // The first tag ends at 840 + 3495 = 4335 twips and the second begins at 6240, so the panel
    // starts in the gap at 4440. It is a child of Frame1 and moves with the sheet.
    setup->move(printing::toPixels(4440), printing::toPixels(480));
    setup->resize(setup->sizeHint());

    setFixedSize(printing::toPixels(kClientWidth), printing::toPixels(kClientHeight));
    ui::on(sz, &QPushButton::clicked, this, &printdp::sz_Click);
    ui::on(pp, &QPushButton::clicked, this, &printdp::pp_Click);
}

// Puts a text into a tag and centres it. The tag texts from readTags break lines with CR LF, which
// become single line feeds first. Each line is then a block of its own, so the alignment is merged
// over the whole document; setting it on the box alone reaches only the paragraph at the cursor.
void printdp::setTag(QTextEdit* box, const QString& text) {
    QString plain = text;
    box->setPlainText(plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    QTextCursor c(box->document());
    c.select(QTextCursor::Document);
    QTextBlockFormat f;
    f.setAlignment(Qt::AlignHCenter);
    c.mergeBlockFormat(f);
    box->setAlignment(Qt::AlignHCenter);
}

void printdp::Form_Load() {
    const QRectF frame = printing::twips(Frame1);
    Text1->setText(waybills::numberText(float(frame.left())));
    Text2->setText(waybills::numberText(float(frame.top())));
    for (QTextEdit* box : tags) {
        QFont f = box->font();
        f.setPointSizeF(14);
        box->setFont(f);
    }
    // the ticked rows of the sales list, first to last; a list not loaded has none
    keys_.clear();
    if (auto* list = qobject_cast<QTreeWidget*>(ui::windowControl(QStringLiteral("cg_wg"), QStringLiteral("ListView1"))))
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (QTreeWidgetItem* it = list->topLevelItem(i); it->checkState(0) == Qt::Checked) keys_ << it->text(kKeyColumn);
    if (keys_.isEmpty()) {
        msg::info(kNoOrder);
        return;
    }
    ppt();
}

void printdp::ppt() {
    const std::optional<int> perSheet = positiveWhole(ps->currentText(), QStringLiteral("数量"));
    if (!perSheet) return;
    const std::optional<int> copies = positiveWhole(cs->currentText(), QStringLiteral("份数"));
    if (!copies) return;
    // Several copies decide the layout by themselves: with cs at 4 and ps at 2, four boxes show.
    // With one copy the number in ps decides.
    const int layout = *copies > 1 ? *copies : *perSheet;
    // Any other number, such as 3, leaves the boxes shown or hidden as they were.
    if (layout == 2 || layout == 4 || layout == 6)
        for (int i = 0; i < 6; ++i) tags[size_t(i)]->setVisible(i < layout);
    if (keys_.isEmpty()) {
        msg::info(kNoOrder);
        return;
    }
    // no tag of an earlier fill stays behind to print again
    for (QTextEdit* box : tags) setTag(box, QString());
    const QStringList texts = waybills::readTags(core::session().ServerConn, keys_, *perSheet);
    int slot = 1;
    int dropped = 0;
    for (const QString& text : texts) {
        for (int c = 0; c < *copies; ++c) {
            // With one copy, orders take slots 1, 2, 3 in turn; with one order and four copies, it
            // fills slots 1 to 4. Eight orders with all six boxes showing leave dropped at 2.
            // isHidden looks at the box's own state, whereas isVisible would also be false while
            // the form is not on screen.
            if (slot >= 1 && slot <= 6 && !tags[size_t(slot - 1)]->isHidden()) setTag(tags[size_t(slot - 1)], text);
            else ++dropped;
            if (*copies > 1) ++slot;
        }
        ++slot;
    }
    if (dropped > 0) msg::info(QStringLiteral("有%1张吊牌排不进本页显示的吊牌位置，不会打印！").arg(dropped));
}

void printdp::sz_Click() {
    const std::optional<double> left = core::parseNumber(Text1->text(), QStringLiteral("左"));
    if (!left) return;
    const std::optional<double> top = core::parseNumber(Text2->text(), QStringLiteral("上"));
    if (!top) return;
    const QRectF frame = printing::twips(Frame1);
    // Both offsets have been parsed by now, so a bad second one does not leave the sheet half
    // moved. Width and height stay as they were.
    printing::setTwips(Frame1, QRectF(waybills::toSingle(*left), waybills::toSingle(*top), frame.width(), frame.height()));
    ppt();
}

void printdp::pp_Click() {
    const QList<QWidget*> setup{pp, ps, Label1, Label2, Label3, Text1, Text2, sz, cs};
    for (QWidget* w : setup) w->hide();
    // The form is printed as it looks, so the set-up controls are hidden first. The destructor
    // shows them again on every way out, including an exception from printForm. It holds a
    // reference to setup, which must be declared earlier to outlive it.
    struct Restore {
        const QList<QWidget*>& controls;
        ~Restore() {
            for (QWidget* w : controls) w->show();
        }
    } restore{setup};
    printing::printForm(this);
}

UI_REGISTER_MODAL_FORM(printdp);

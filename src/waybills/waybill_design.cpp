/*
 * Holds the seven window designs as one table, finds them by window name and draws the form
 * picture that lies behind the fields. Six designs join a shared list of field names, texts and
 * roles with places of their own; the seventh brings its own list. build() runs on the first call
 * of designs(), and the windows keep references into its result, so the table must stay unchanged
 * afterwards. Field places are in twips, 15 to a pixel, while the picture's size is in pixels.
 */
#include "waybills/waybill_design.h"

#include <QFont>
#include <QPainter>
#include <stdexcept>

namespace waybills {

namespace {

// The literals hold Chinese text read as UTF-8, so the file has to be saved and compiled in that
// encoding, or captions and template names come out garbled.
QString s(const char* t) { return QString::fromUtf8(t); }

// One field's box in twips, relative to the frame. It is matched to kModelFields by name, so its
// position in a list has no meaning.
struct Place {
    const char* name;
    int left, top, width, height;
};

// The fields of the model window and the carrier windows: name, design text,
// lines and role, in the order the template is applied.
struct Kind {
    const char* name;
    // Stands in the box until the template's text replaces it; with `ownNames` the field's name is
    // used instead.
    const char* text;
    // Decides the widget: One makes a single-line edit, the other values a text box, with a
    // permanent vertical scroll bar for SeveralScroll.
    Lines lines;
    // The caption placeholderPicture draws over the field's box; loading and saving do not use it.
    const char* role;
};
// The names do double duty: applyTemplate and sz_Click use them as columns of the template row,
// and Form_Load and fillFromOrder address fields by them. Renaming one here alone cuts the field
// off from its stored text and place.
const Kind kModelFields[] = {
    {"Text1", "省份", Lines::One, "寄件人省份"},
    {"Text2", "市", Lines::One, "寄件人城市"},
    {"Text3", "区", Lines::One, "寄件人区县"},
    {"pinpai", "品牌", Lines::One, "品牌"},
    {"Text4", "寄件人地址\r\n", Lines::Several, "寄件人地址"},
    {"Text5", "寄件人电话", Lines::One, "寄件人电话"},
    {"Text6", "寄件物品名称\r\n", Lines::SeveralScroll, "寄件物品"},
    {"Text7", "数量", Lines::One, "数量"},
    {"Text8", "收件人手机", Lines::One, "收件人手机"},
    {"Text9", "收件座机", Lines::One, "收件人座机"},
    {"Text10", "省份", Lines::One, "收件人省份"},
    {"Text11", "市", Lines::One, "收件人城市"},
    {"Text12", "区", Lines::One, "收件人区县"},
    {"Text13", "收件人地址\r\n", Lines::Several, "收件人地址"},
    {"Text14", "收件单位名称", Lines::One, "收件单位"},
    {"Text15", "收件人名称", Lines::One, "收件人姓名"},
    {"Text16", "收件城市", Lines::One, "目的城市"},
    {"Text23", "寄件人名称", Lines::One, "寄件人姓名"},
    {"Text24", "寄件人单位名称", Lines::One, "寄件单位"},
};

// own names as design texts: the YTO, Yunda and ZTO forms
std::vector<FieldDesign> modelFields(const std::vector<Place>& places, bool ownNames, const char* framed = nullptr) {
    std::vector<FieldDesign> out;
    for (const Kind& k : kModelFields) {
        const Place* p = nullptr;
        // The search runs to the end of the list, so of two places with the same name the later
        // one counts.
        for (const Place& q : places)
            if (qstrcmp(q.name, k.name) == 0) p = &q;
        // A forgotten place shows as soon as any window asks for its design, because build()
        // creates them all at once. A place whose name is not in kModelFields is ignored without
        // an error.
        if (!p) throw std::logic_error("waybill design without a place for a field");
        // `framed` names the one field that gets a border; when it is null, no field does.
        out.push_back({s(k.name), p->left, p->top, p->width, p->height, ownNames ? s(k.name) : s(k.text), k.lines, s(k.role),
                       framed && qstrcmp(framed, k.name) == 0});
    }
    return out;
}

// The fields of wgprinter, numbered differently from the model: Text5 is the sender's company here
// but the sender's phone there. Text13 to Text15 mean the same in both, and fillFromOrder writes
// them whatever the design's flags say. Text6, Text7 and Text16 differ, and it writes those only
// under fillGoods or fillBuyer, so check their roles before turning either flag on for this list.
std::vector<FieldDesign> earlyFields() {
    struct F {
        const char* name;
        int left, top, width, height;
        Lines lines;
        const char* role;
    };
    const F fields[] = {
        {"Text1", 1800, 2160, 855, 270, Lines::One, "寄件人省份"},   {"Text2", 3120, 2160, 735, 270, Lines::One, "寄件人城市"},
        {"Text3", 4320, 2160, 495, 255, Lines::One, "寄件人区县"},   {"Text4", 1200, 2520, 3975, 735, Lines::Several, "寄件人地址"},
        {"Text5", 1920, 3360, 3255, 270, Lines::One, "寄件单位"},    {"Text6", 1560, 3840, 1095, 270, Lines::One, "寄件人姓名"},
        {"Text7", 3960, 3840, 1335, 375, Lines::One, "寄件人电话"},  {"Text8", 6240, 4560, 1935, 270, Lines::One, "内件品名"},
        {"Text9", 8760, 4560, 1095, 270, Lines::One, "数量"},        {"Text10", 6240, 2160, 855, 270, Lines::One, "收件人省份"},
        {"Text11", 7800, 2160, 615, 270, Lines::One, "收件人城市"},  {"Text12", 8880, 2160, 495, 270, Lines::One, "收件人区县"},
        {"Text13", 5640, 2520, 3975, 615, Lines::Several, "收件人地址"}, {"Text14", 6360, 3360, 3255, 270, Lines::One, "收件单位"},
        {"Text15", 6000, 3840, 1095, 270, Lines::One, "收件人姓名"}, {"Text16", 8520, 3840, 1335, 375, Lines::One, "收件人电话"},
    };
    std::vector<FieldDesign> out;
    // The name goes in twice, as the key and as the design text, and no field gets a border.
    for (const F& f : fields) out.push_back({s(f.name), f.left, f.top, f.width, f.height, s(f.name), f.lines, s(f.role), false});
    return out;
}

// The values are matched to Design's members by position. Many neighbours share a type, so a
// member added or moved in the middle of the struct can shift numbers or flags without a compile
// error; change all seven entries together with it.
std::vector<Design> build() {
    std::vector<Design> d;
    // EMS: the model window
    d.push_back({s("EMS2010"), 5, s("EMS"), {s("EMS")}, s("EMS"), 13695, 9450, 0, -120, 13575, 8295, 920, 503, 0, 0, 8400, -120,
                 12360, 8160,
                 modelFields({{"pinpai", 5400, 5040, 975, 270}, {"Text1", 2640, 2880, 855, 270},   {"Text2", 3840, 2880, 735, 270},
                              {"Text3", 5160, 2880, 495, 255},  {"Text4", 1320, 3240, 4815, 495},  {"Text5", 4680, 1920, 1575, 270},
                              {"Text6", 1200, 4920, 3135, 1695}, {"Text7", 4680, 5040, 495, 255},  {"Text8", 10560, 1920, 1575, 270},
                              {"Text9", 9120, 5280, 1455, 270}, {"Text10", 7920, 2760, 855, 270},  {"Text11", 10320, 2760, 615, 270},
                              {"Text12", 9120, 2760, 495, 270}, {"Text13", 7080, 3120, 5055, 735}, {"Text14", 8520, 2400, 3855, 270},
                              {"Text15", 7800, 1920, 1455, 270}, {"Text16", 10800, 5400, 2295, 255}, {"Text23", 2160, 1920, 1215, 270},
                              {"Text24", 3120, 2400, 3135, 255}},
                             false),
                 SenderLine::Dated, true, true, true, true, true, true});
    // `ownNames` is true, so the boxes read Text1, Text2 and so on until a template row is
    // applied.
    d.push_back({s("yongtong2010a"), 2, s("圆通快递"), {s("圆通快递")}, s("圆通快递 详情单"), 15120, 8670, 0, 0, 13215, 7095, 830, 444, 0,
                 0, 7440, 0, 12480, 7200,
                 modelFields({{"pinpai", 4800, 3960, 975, 270}, {"Text1", 1920, 2160, 855, 270},   {"Text2", 3240, 2160, 735, 270},
                              {"Text3", 4560, 2160, 495, 255},  {"Text4", 1200, 2640, 4455, 375},  {"Text5", 2280, 3000, 3255, 270},
                              {"Text6", 1200, 3840, 3015, 1695}, {"Text7", 4200, 3960, 495, 255},  {"Text8", 7200, 3000, 1575, 270},
                              {"Text9", 9360, 3000, 1455, 270}, {"Text10", 7200, 4680, 855, 270},  {"Text11", 8400, 4680, 615, 270},
                              {"Text12", 9480, 4680, 495, 270}, {"Text13", 6240, 2160, 4575, 855}, {"Text14", 6960, 1800, 4095, 270},
                              {"Text15", 6840, 1440, 1455, 270}, {"Text16", 8520, 1440, 2295, 255}, {"Text23", 1920, 1200, 1215, 270},
                              {"Text24", 2160, 1560, 3495, 375}},
                             true),
                 SenderLine::Dated, false, true, true, true, true, true});
    // The only design with the plain sender line: Form_Load puts the marketplace name without a
    // date into Text24.
    d.push_back({s("stokd1"), 3, s("申通快递"), {s("申通快递")}, s("申通快递 详情单"), 13695, 9450, 0, -120, 13575, 8295, 858, 501, 120, 0,
                 8400, -120, 12360, 8160,
                 modelFields({{"pinpai", 5040, 5640, 975, 270}, {"Text1", 1320, 2880, 855, 270},   {"Text2", 2520, 2880, 735, 270},
                              {"Text3", 3480, 2880, 495, 255},  {"Text4", 960, 3240, 4815, 615},   {"Text5", 1800, 3960, 4095, 270},
                              {"Text6", 480, 5520, 3255, 1575},  {"Text7", 4080, 5640, 495, 255},  {"Text8", 7920, 3960, 1575, 270},
                              {"Text9", 9840, 3960, 1455, 270}, {"Text10", 7680, 2760, 855, 270},  {"Text11", 9840, 2760, 615, 270},
                              {"Text12", 8880, 2760, 495, 270}, {"Text13", 6480, 3120, 5055, 735}, {"Text14", 7200, 2280, 4575, 270},
                              {"Text15", 7320, 1680, 1455, 270}, {"Text16", 9840, 1680, 2295, 255}, {"Text23", 1320, 1680, 1215, 270},
                              {"Text24", 1440, 2280, 3135, 255}},
                             false),
                 SenderLine::Plain, true, true, true, true, true, true});
    // Sender and receiver stand one above the other on this form: both address boxes start at left
    // 960, Text4 at top 2880 and Text13 at 5160. The other designs put the receiver's address to
    // the right of the sender's.
    d.push_back({s("SF2010"), 6, s("顺丰快递"), {s("顺丰快递")}, s("顺丰速运 第一联"), 13695, 9450, 0, -120, 13575, 8295, 849, 548, 120, 0,
                 8880, 0, 12480, 8640,
                 modelFields({{"pinpai", 4560, 6960, 975, 270}, {"Text1", 1320, 2640, 855, 270},   {"Text2", 2400, 2640, 735, 270},
                              {"Text3", 3360, 2640, 495, 255},  {"Text4", 960, 2880, 4695, 495},   {"Text5", 2640, 3480, 2415, 270},
                              {"Text6", 960, 6960, 2775, 1335},  {"Text7", 3720, 6960, 495, 255},  {"Text8", 2880, 5760, 1575, 270},
                              {"Text9", 4560, 5760, 1455, 270}, {"Text10", 1680, 4680, 855, 270},  {"Text11", 3600, 4680, 615, 270},
                              {"Text12", 2760, 4680, 495, 270}, {"Text13", 960, 5160, 4575, 615},  {"Text14", 1680, 4200, 2535, 270},
                              {"Text15", 4680, 4200, 855, 270}, {"Text16", 4320, 4680, 2295, 255}, {"Text23", 4680, 2280, 975, 270},
                              {"Text24", 1440, 2280, 2535, 255}},
                             false),
                 SenderLine::Dated, true, true, true, true, true, true});
    // Window, frame and set-up numbers equal those of yongtong2010a; the picture's size and the
    // field places are its own.
    d.push_back({s("yd2010"), 7, s("韵达快递"), {s("韵达快递")}, s("韵达快递"), 15120, 8670, 0, 0, 13215, 7095, 820, 480, 0, 0, 7440, 0,
                 12480, 7200,
                 modelFields({{"pinpai", 4680, 4440, 975, 270}, {"Text1", 1680, 2040, 855, 270},   {"Text2", 2880, 2040, 735, 270},
                              {"Text3", 4200, 2040, 495, 255},  {"Text4", 1200, 2400, 4455, 735},  {"Text5", 2160, 3240, 2775, 270},
                              {"Text6", 960, 4440, 2655, 1215},  {"Text7", 3600, 4440, 495, 255},  {"Text8", 6840, 1200, 1575, 270},
                              {"Text9", 9720, 1200, 1455, 270}, {"Text10", 7200, 4680, 855, 270},  {"Text11", 8400, 4680, 615, 270},
                              {"Text12", 9480, 4680, 495, 270}, {"Text13", 6480, 2160, 4575, 855}, {"Text14", 7080, 1560, 4215, 270},
                              {"Text15", 6960, 3240, 1455, 270}, {"Text16", 8760, 3240, 2295, 255}, {"Text23", 1920, 1200, 1215, 270},
                              {"Text24", 2040, 1560, 3495, 255}},
                             true),
                 SenderLine::Dated, false, true, true, true, true, true});
    // Text23 and Text24 come early in this list without effect, since modelFields follows the
    // order of kModelFields. The last argument gives `pinpai` a border, which no other design does
    // for any field.
    d.push_back({s("zt2010"), 8, s("中通快递"), {s("中通快递")}, s("中通快递"), 15120, 8670, 0, 0, 13215, 7095, 880, 483, 0, 0, 7440, 0,
                 12480, 7200,
                 modelFields({{"pinpai", 4440, 5160, 975, 270}, {"Text23", 1920, 1320, 1215, 270}, {"Text24", 1920, 2880, 3495, 375},
                              {"Text1", 1920, 2040, 855, 270},  {"Text2", 3120, 2040, 735, 270},   {"Text3", 4320, 1920, 495, 255},
                              {"Text4", 840, 2520, 4455, 375},   {"Text5", 1800, 3600, 1935, 270},  {"Text6", 3360, 4320, 2415, 1215},
                              {"Text7", 3600, 5160, 495, 255},  {"Text8", 7560, 3720, 1575, 270},  {"Text9", 10440, 3720, 1455, 270},
                              {"Text10", 7800, 4320, 855, 270}, {"Text11", 8880, 4320, 615, 270},  {"Text12", 9720, 4320, 495, 270},
                              {"Text13", 6840, 2280, 4575, 615}, {"Text14", 7680, 3120, 4335, 270}, {"Text15", 7800, 1320, 1455, 270},
                              {"Text16", 10440, 1320, 1575, 255}},
                             true, "pinpai"),
                 SenderLine::Dated, false, true, true, true, true, false});
    // The only design with two names to choose from in `kdname`, the first being the one selected
    // at the start. It has no Text24, and SenderLine::None keeps Form_Load from looking for one.
    d.push_back({s("wgprinter"), 1, s("圆通快递-电子商务"), {s("圆通快递-电子商务"), s("圆通快递-详情单")}, s("圆通快递 电子商务面单"), 13200,
                 7830, 0, 0, 13215, 7095, 860, 473, 0, 0, 7440, 0, 12480, 7200, earlyFields(), SenderLine::None, false, false, false,
                 false, false, true});
    return d;
}

} // namespace

// A function-local static is built once, on the first call, even with several threads. Being
// const, the vector never moves its elements, so the Design references and FieldDesign pointers
// held by the windows stay valid until the program ends. If build() throws, nothing is kept and
// the next call tries again.
const std::vector<Design>& designs() {
    static const std::vector<Design> all = build();
    return all;
}

// The comparison is exact, including case. An unknown name throws, as there is no fallback design
// to return a reference to.
const Design& design(const QString& window) {
    for (const Design& d : designs())
        if (d.window == window) return d;
    throw std::logic_error("no waybill design of that name");
}

// Works in the picture's own pixels. The boxes follow the design, not the template, so a field
// moved by the user leaves its drawn box behind.
QImage placeholderPicture(const Design& d) {
    QImage img(d.pictureWidth, d.pictureHeight, QImage::Format_RGB32);
    img.fill(QColor(0xfb, 0xf6, 0xe9));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink(0xc0, 0x40, 0x40);
    p.setPen(QPen(ink, 2));
    // The inset keeps the two-pixel line inside the image: at a width of 920 the rectangle runs
    // from 1 to 918, and the line covers 0 to 919.
    p.drawRect(QRect(1, 1, img.width() - 3, img.height() - 3));
    QFont big;
    // Fonts are sized in pixels, so the captions keep their proportion to the picture at any
    // screen resolution.
    big.setPixelSize(22);
    big.setBold(true);
    p.setFont(big);
    p.drawText(QRect(12, 6, img.width() - 24, 34), Qt::AlignLeft | Qt::AlignVCenter, d.carrier);
    QFont small;
    small.setPixelSize(10);
    p.setFont(small);
    p.setPen(QPen(ink, 1));
    // each field's box where the design places it (the picture starts at its own place in the frame)
    for (const FieldDesign& f : d.fields) {
        // Twips become pixels, with 3 to spare at the left, right and bottom and 12 above for the
        // caption. With the picture at 0, 0, a field at left 4680, top 1920, sized 1575 by 270,
        // gets a box at 309, 116, sized 111 by 33.
        const QRectF box((f.left - d.imageLeft) / 15.0 - 3, (f.top - d.imageTop) / 15.0 - 12, f.width / 15.0 + 6, f.height / 15.0 + 15);
        p.drawRoundedRect(box, 3, 3);
        // The caption sits in the strip above the field, where the widget lying over the picture
        // does not cover it as long as the field keeps its design place.
        p.drawText(box.adjusted(3, 0, -2, 0), Qt::AlignLeft | Qt::AlignTop, f.role);
    }
    return img;
}

} // namespace waybills

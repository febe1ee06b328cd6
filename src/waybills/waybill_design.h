// The waybill windows differ only in data: their template row, geometry, the
// design texts and places of their print fields, which fields the order fill
// sets, and the picture of their carrier's blank form. One table here holds
// each window's values; the window class (waybill.h) does the rest.
#pragma once
#include <QImage>
#include <QString>
#include <QStringList>
#include <vector>

namespace waybills {

// How a print field shows its text.
enum class Lines { One, Several, SeveralScroll };

struct FieldDesign {
    QString name;        // control name, also the stem of its template columns
    int left, top, width, height;   // twips inside Frame1
    QString text;        // design text, shown when there is no template row
    Lines lines;
    QString role;        // what the box of the carrier's form holds (the placeholder picture)
    bool framed;
};

enum class SenderLine { Dated, Plain, None };

struct Design {
    QString window;
    int templateId;
    QString kdname;          // the carrier box's text; the caption after the load
    QStringList kdnameItems;
    QString carrier;         // printed on the placeholder picture
    int clientWidth, clientHeight;
    int frameLeft, frameTop, frameWidth, frameHeight;
    int pictureWidth, pictureHeight;   // pixels, shown at 15 twips a pixel
    int imageLeft, imageTop;
    int setupTop, setupLeft;
    int image2Left, image2Top;
    std::vector<FieldDesign> fields;   // in the order the template is applied
    SenderLine sender;       // Text24 at every load
    bool fillBuyer;          // Text16 from the buyer's account name
    bool fillKind;           // the row kind after the order number in Text14
    bool fillGoods;          // Text6, Text7 and pinpai from the order's lines
    bool needsOrderList;     // fills only while an order list window is open
    bool fontSizes;          // reads and stores the fields' font sizes
    bool waybillNoBox;       // the set-up row carries Text17 and zt
};

const std::vector<Design>& designs();
const Design& design(const QString& window);
// The stand-in for a scan of the carrier's blank form: its boxes at the design
// places of the fields, each with what it holds.
QImage placeholderPicture(const Design& d);

} // namespace waybills

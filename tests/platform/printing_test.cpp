/*
 * Builds a widget tree that is never shown, takes one snapshot of it and checks the page size,
 * texts and picture in twips, at 15 to a pixel.
 */
#include "platform/printing/printing.h"

#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// What prints: visible controls at their twips places (a hidden one and all
// inside a hidden one left out), pictures as pictures, a password never.
TEST(FormPrinting, snapshot_keeps_visible_controls_at_their_twips_places) {
    QWidget client;
    client.resize(400, 300);
    auto* frame = new QWidget(&client);
    printing::setTwips(frame, QRectF(-120, 300, 6000, 4000));
    auto* field = new QLineEdit(QStringLiteral("收件人"), frame);
    printing::setTwips(field, QRectF(1007, 2003, 855, 270));      // between two pixels
    field->setFrame(false);
    auto* lines = new QPlainTextEdit(QStringLiteral("一\n二"), frame);
    printing::setTwips(lines, QRectF(0, 0, 900, 600));
    // Only the box is hidden explicitly, not the field in it, so the snapshot has to heed hidden
    // ancestors too.
    auto* hiddenBox = new QWidget(&client);
    (new QLineEdit(QStringLiteral("inside hidden"), hiddenBox))->move(1, 1);
    hiddenBox->hide();
    auto* hiddenField = new QLineEdit(QStringLiteral("hidden"), frame);
    hiddenField->hide();
    auto* secret = new QLineEdit(QStringLiteral("pw"), frame);
    secret->setEchoMode(QLineEdit::Password);
    auto* picture = new QLabel(&client);
    QPixmap px(10, 10);
    px.fill(Qt::red);
    picture->setPixmap(px);
    picture->setGeometry(2, 3, 10, 10);

    const printing::Page page = printing::snapshot(&client);
    EXPECT_EQ(page.size, QSizeF(6000, 4500));
    QStringList texts;
    for (const printing::Item& it : page.items) {
        if (it.kind == printing::Item::Kind::Text) texts << it.text;
        // The frame's offset is added to the exact twips, not to the rounded pixels: 1007 - 120 =
        // 887 and 2003 + 300 = 2303.
        if (it.text == QLatin1String("收件人")) { EXPECT_EQ(it.rect, QRectF(887, 2303, 855, 270)); }
        // No twips were set here, so the place comes from the pixel geometry: 2 * 15 = 30, 3 * 15
        // = 45.
        if (it.kind == printing::Item::Kind::Picture) { EXPECT_EQ(it.rect, QRectF(30, 45, 150, 150)); }
    }
    // The exact list also proves the hidden texts and the password absent, and that the check
    // inside the loop ran.
    EXPECT_EQ(texts, (QStringList{QStringLiteral("收件人"), QStringLiteral("一\n二")}));
    EXPECT_EQ(std::count_if(page.items.begin(), page.items.end(), [](const printing::Item& it) { return it.kind == printing::Item::Kind::Picture; }), 1);
    // the place on screen is the nearest pixel
    EXPECT_EQ(field->geometry(), QRect(67, 134, 57, 18));
}

} // namespace

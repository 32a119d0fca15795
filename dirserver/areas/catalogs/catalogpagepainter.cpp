// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/areas/catalogs/catalogpagepainter.h"

#include "dirserver/sampledata/picturepainter.h"
#include "dirserver/sampledata/pixelfont.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRandomGenerator>

namespace {

// Paints supplier and advertisement pages into QImages, with nearly all positions given as
// fractions of the page's width and height so that a layout scales with the width asked for. Each
// public method takes a white page from blankPage, opens a painter on it and works from back to
// front, since later strokes cover earlier ones. Colours come from a generator seeded with a
// supplier, special or advertisement number, so an id keeps its colour from page to page. Nothing
// is kept between calls.
QColor colourOf(int id)
{
    QRandomGenerator rng(static_cast<quint32>(id));
    return QColor::fromHsv(int(rng.bounded(360u)), 140 + int(rng.bounded(80u)),
                           120 + int(rng.bounded(80u)));
}

QImage blankPage(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    // A new QImage has uninitialised pixels, so without this fill the parts that nothing is
    // painted on would show garbage.
    image.fill(Qt::white);
    return image;
}

// Words of text in lines of at most perLine characters.
QStringList wrapped(const QString &text, int perLine)
{
    QStringList lines;
    QString line;
    // Skipping empty parts folds runs of blanks into one, and a text of blanks alone gives no
    // lines at all.
    for (const QString &word : text.split(u' ', Qt::SkipEmptyParts)) {
        // The 1 is the blank before the word. With perLine 30 and a line of 25 characters, a word
        // of 4 still fits (30) and a word of 5 starts a new line (31). A word longer than perLine
        // is not split and stands on a line of its own.
        if (!line.isEmpty() && line.size() + 1 + word.size() > perLine) {
            lines.append(line);
            line.clear();
        }
        line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    // The loop stores a line only when the next word overflows it, so the last one is still
    // waiting here.
    if (!line.isEmpty())
        lines.append(line);
    return lines;
}

// Lines of text from top, each in a band of lineHeight, left-aligned by padding to the width.
void drawLines(QPainter &painter, const QStringList &lines, const QRectF &area, qreal lineHeight,
               const QColor &colour, int perLine)
{
    qreal y = area.top();
    for (const QString &line : lines) {
        // A line that would not fit whole is dropped together with all that follow it, so callers
        // have to give an area tall enough for their lines.
        if (y + lineHeight > area.bottom())
            break;
        // PixelFont centres; padding every line to one length keeps their left edges in line.
        PixelFont::draw(painter, QRectF(area.left(), y, area.width(), lineHeight * 0.8),
                        line.leftJustified(perLine, u' '), colour);
        // An empty line moves y on as well, which is how callers make a gap between groups of
        // lines.
        y += lineHeight;
    }
}

// The title takes 12 to 62 percent of the band's height and the subtitle 66 to 88 percent, so the
// two stay apart whatever band is passed.
void header(QPainter &painter, int width, qreal band, const QColor &colour, const QString &title,
            const QString &subtitle)
{
    painter.fillRect(QRectF(0, 0, width, band), colour);
    PixelFont::draw(painter, QRectF(width * 0.05, band * 0.12, width * 0.9, band * 0.5), title,
                    Qt::white);
    PixelFont::draw(painter, QRectF(width * 0.05, band * 0.66, width * 0.9, band * 0.22),
                    subtitle, QColor(255, 255, 255, 220));
}

} // namespace

// Stacks a header band, the product grid and a footer. The page number is only printed: products
// are not compared with it, so the caller has to pass those that belong on the page. Products past
// the last grid cell are not drawn.
QImage CatalogPagePainter::catalogPage(const CatalogSupplier &supplier, int page,
                                       const QList<CatalogProduct> &products, int width)
{
    const int height = pageHeight(width);
    QImage image = blankPage(width, height);
    QPainter painter(&image);
    const QColor colour = colourOf(supplier.supplierId);
    const qreal band = height * 0.08;
    header(painter, width, band, colour, supplier.lineName, supplier.companyName);

    const qreal margin = width * 0.05;
    const qreal top = band + margin;
    const qreal footer = height * 0.06;
    const qreal cellWidth = (width - 2 * margin) / kGridColumns;
    // For a width of 850 the height is 1100, the band 88, the margin 42.5, the top 130.5 and the
    // footer 66, which leaves 861 for three rows of 287.
    const qreal cellHeight = (height - top - footer - margin) / kGridRows;
    for (int n = 0; n < products.size() && n < kGridColumns * kGridRows; ++n) {
        const CatalogProduct &p = products.at(n);
        // Cells fill row by row: n = 3 gives column 3 % 2 = 1 and row 3 / 2 = 1, the right cell of
        // the second row.
        const QRectF cell(margin + (n % kGridColumns) * cellWidth,
                          top + (n / kGridColumns) * cellHeight, cellWidth, cellHeight);
        const QRectF inner = cell.adjusted(cellWidth * 0.04, 0, -cellWidth * 0.04, 0);
        // The square takes at most three quarters of the cell's height, so the text below has
        // room. A cell 382.5 wide and 287 high gives min(351.9, 215.25), a side of 215.
        const int side = int(qMin(inner.width(), inner.height() * 0.75));
        const QPointF at(inner.center().x() - side / 2.0, inner.top());
        if (p.hasPicture) {
            painter.drawImage(at, PicturePainter::product(p.pictureSeed, p.category, p.itemNumber,
                                                          PicturePainter::Variant::Decorated,
                                                          side));
        } else {
            // The grey square has the size a picture would have, so the text below stays level
            // with that of its neighbours.
            painter.fillRect(QRectF(at, QSizeF(side, side)), QColor(235, 235, 235));
            PixelFont::draw(painter, QRectF(at, QSizeF(side, side)).adjusted(20, 20, -20, -20),
                            QStringLiteral("NO PICTURE"), QColor(150, 150, 150));
        }
        const qreal textTop = inner.top() + side + inner.height() * 0.02;
        // The name and the item number end 1.7 lines below textTop; dividing by 2.4 leaves the
        // other 0.7 line as a gap before the next row.
        const qreal line = (inner.bottom() - textTop) / 2.4;
        PixelFont::draw(painter, QRectF(inner.left(), textTop, inner.width(), line * 0.9), p.name,
                        QColor(40, 40, 40));
        PixelFont::draw(painter, QRectF(inner.left(), textTop + line, inner.width(), line * 0.7),
                        p.itemNumber, colour.darker(140));
    }
    painter.fillRect(QRectF(0, height - footer, width, 2), colour);
    PixelFont::draw(painter, QRectF(margin, height - footer * 0.8, width - 2 * margin, footer * 0.5),
                    QStringLiteral("PAGE %1").arg(page), QColor(60, 60, 60));
    return image;
}

// Fills the whole page with a diagonal gradient of the supplier's colour, then sets the names, one
// product picture and the catalog line over it.
QImage CatalogPagePainter::cover(const CatalogSupplier &supplier,
                                 const QList<CatalogProduct> &products, int width)
{
    const int height = pageHeight(width);
    QImage image = blankPage(width, height);
    QPainter painter(&image);
    const QColor colour = colourOf(supplier.supplierId);
    QLinearGradient gradient(0, 0, width, height);
    gradient.setColorAt(0, colour);
    gradient.setColorAt(1, colour.darker(180));
    painter.fillRect(image.rect(), gradient);
    PixelFont::draw(painter, QRectF(width * 0.08, height * 0.08, width * 0.84, height * 0.12),
                    supplier.lineName, Qt::white);
    PixelFont::draw(painter, QRectF(width * 0.1, height * 0.22, width * 0.8, height * 0.05),
                    supplier.companyName, QColor(255, 255, 255, 220));
    const int side = int(width * 0.56);
    const QPointF at((width - side) / 2.0, height * 0.32);
    // Only the first product with a picture is drawn, so the order of the list decides which one.
    // If none has a picture, the gradient shows there instead.
    for (const CatalogProduct &p : products) {
        if (p.hasPicture) {
            painter.drawImage(at, PicturePainter::product(p.pictureSeed, p.category, p.itemNumber,
                                                          PicturePainter::Variant::Decorated,
                                                          side));
            break;
        }
    }
    // The year is fixed text, not read from a catalog row, so it has to change together with
    // CatalogsSampler::kCatalogYear.
    PixelFont::draw(painter, QRectF(width * 0.1, height * 0.86, width * 0.8, height * 0.06),
                    QStringLiteral("CATALOG 2026"), Qt::white);
    return image;
}

QImage CatalogPagePainter::generalInformation(const CatalogSupplier &supplier, int width)
{
    const int height = pageHeight(width);
    QImage image = blankPage(width, height);
    QPainter painter(&image);
    const QColor colour = colourOf(supplier.supplierId);
    header(painter, width, height * 0.1, colour, QStringLiteral("GENERAL INFORMATION"),
           supplier.companyName);
    const int perLine = 36;
    const QStringList lines = {
        supplier.lineName,
        QString(),
        supplier.city + QStringLiteral(", ") + supplier.state,
        QStringLiteral("TEL ") + supplier.phone,
        supplier.email,
        supplier.web,
        QString(),
        QStringLiteral("ORDERS SHIP IN 5 TO 10 DAYS"),
        QStringLiteral("RUSH SERVICE ON REQUEST"),
        QStringLiteral("PRICES IN THE CATALOG CURRENCY"),
    };
    // The area holds 15 bands (0.78 / 0.05), so all ten lines are drawn and there is room for five
    // more.
    drawLines(painter, lines,
              QRectF(width * 0.08, height * 0.16, width * 0.84, height * 0.78), height * 0.05,
              QColor(40, 40, 40), perLine);
    return image;
}

QImage CatalogPagePainter::specialSheet(const SpecialRow &special,
                                        const CatalogSupplier &supplier, int width)
{
    const int height = pageHeight(width);
    QImage image = blankPage(width, height);
    QPainter painter(&image);
    // Seeded with the special's number, not the supplier's, so two specials of one supplier can
    // differ in colour.
    const QColor colour = colourOf(special.specialId);
    header(painter, width, height * 0.12, colour, QStringLiteral("SPECIAL OFFER"),
           supplier.companyName);
    PixelFont::draw(painter, QRectF(width * 0.06, height * 0.16, width * 0.88, height * 0.07),
                    special.title, colour.darker(150));
    const int perLine = 30;
    QStringList lines = wrapped(special.description, perLine);
    lines.append(QString());
    lines.append(QStringLiteral("EXPIRES ") + special.expires);
    lines.append(QStringLiteral("SPECIAL # %1").arg(special.specialId));
    // The area holds 13 bands (0.62 / 0.045). Three go to the blank, the expiry and the number, so
    // a description of more than ten wrapped lines pushes these closing lines off the sheet.
    drawLines(painter, lines, QRectF(width * 0.08, height * 0.3, width * 0.84, height * 0.62),
              height * 0.045, QColor(40, 40, 40), perLine);
    painter.setPen(QPen(colour, width * 0.01, Qt::DashLine));
    // The frame is drawn last and surrounds the title and the lines, so a filled rectangle would
    // cover them.
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(width * 0.03, height * 0.14, width * 0.94, height * 0.83));
    return image;
}

QImage CatalogPagePainter::advertisementPage(int adId, const QString &advertiser, bool second,
                                             int width)
{
    const int w = second ? kSecondAdPageWidth : width;
    // Page 1 has the proportions 8 to 5, so a width of 800 gives a height of 500. Page 2 ignores
    // the width passed in and is 900 by 1164.
    const int h = second ? pageHeight(w) : w * 5 / 8;
    QImage image = blankPage(w, h);
    QPainter painter(&image);
    // Both pages of an advertisement start from the same seed and draw their two hues in the same
    // order, so page 2 has the colours of page 1 with the gradient reversed. Another draw placed
    // before these would change the colours of both.
    QRandomGenerator rng(static_cast<quint32>(adId));
    const QColor from = QColor::fromHsv(int(rng.bounded(360u)), 170, 210);
    const QColor to = QColor::fromHsv(int(rng.bounded(360u)), 170, 140);
    QLinearGradient gradient(0, 0, w, h);
    gradient.setColorAt(0, second ? to : from);
    gradient.setColorAt(1, second ? from : to);
    painter.fillRect(image.rect(), gradient);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 45));
    for (int n = 0; n < 6; ++n) {
        // The random part stays below 0.15, so a radius is between 5 and 20 percent of the page's
        // width. Centres may lie near an edge, where the circle is cut off.
        const qreal radius = w * (0.05 + rng.bounded(0.15));
        painter.drawEllipse(QPointF(rng.bounded(w), rng.bounded(h)), radius, radius);
    }
    // Smoothing serves the circles only; the letters are painted without it, as on the other
    // pages.
    painter.setRenderHint(QPainter::Antialiasing, false);
    PixelFont::draw(painter, QRectF(w * 0.08, h * 0.2, w * 0.84, h * 0.3), advertiser, Qt::white);
    PixelFont::draw(painter, QRectF(w * 0.1, h * 0.6, w * 0.8, h * 0.1),
                    QStringLiteral("AD %1  PAGE %2").arg(adId).arg(second ? 2 : 1),
                    QColor(255, 255, 255, 220));
    return image;
}

// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "platform/report/rtfreportwriter.h"

#include "platform/report/reportfilesave.h"
#include "platform/report/reportpageselection.h"

#include <QBuffer>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace report {

namespace {

// Turns a report into RTF bytes in which each visible item becomes a drawing object at its page
// position. rtf() picks the pages and feeds them in order to one RtfBuilder, whose addPage appends
// to a body while fonts and colours are collected on first use. finish then writes the header with
// those tables and puts the body after it, so it has to run after the last page. escape keeps the
// text 7-bit, and write hands the bytes to SaveReportFile.
constexpr double TwipsPerInch = 1440;
constexpr int EmuPerPoint = 12700;
constexpr int JpegQuality = 90;

// Unicode of the Windows-1252 bytes 0x80 to 0x9F; 0 where the code page has none.
constexpr char16_t Win1252High[32]
    = { 0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178 };

// The Windows-1252 byte of a character, or 0 when the code page has none.
int Win1252Byte(char16_t ch)
{
    // In this range the code page and Unicode agree, so the character is its own byte.
    if (ch >= 0xA0 && ch <= 0xFF)
        return ch;
    for (int i = 0; i < 32; ++i) {
        // The position gives the byte: 0x20AC stands first and yields 0x80. The 0 entries cannot
        // match, since escape replaces NUL before asking here.
        if (Win1252High[i] == ch)
            return 0x80 + i;
    }
    return 0;
}

long Twips(double inches)
{
    // 8.5 inches give 12240. The clamp keeps huge values within what lround can return in a long,
    // and a value that is not finite becomes 0.
    const double twips = inches * TwipsPerInch;
    return std::isfinite(twips) ? std::lround(std::clamp(twips, -1e6, 1e6)) : 0;
}

// Font sizes are in half points; a size that is no number gets 10 points.
long HalfPoints(double points)
{
    // 10.5 points give 21. The cap is applied before doubling, so the largest result is 3200, and
    // a tiny positive size still gives 1 rather than 0.
    return std::isfinite(points) && points > 0
        ? std::max(1L, std::lround(std::min(points, 1600.0) * 2))
        : 20;
}

QByteArray Num(long value)
{
    return QByteArray::number(qlonglong(value));
}

// Drawing-object colours are 0x00BBGGRR.
QByteArray ShapeColor(const QColor &color)
{
    const QColor rgb = color.toRgb();
    // Red is the lowest byte: pure red gives 255, pure blue 16711680.
    return Num(rgb.red() + rgb.green() * 256L + rgb.blue() * 65536L);
}

// The value goes in unescaped because it may itself be RTF, as the picture group passed for pib
// is.
QByteArray ShapeProperty(const char *name, const QByteArray &value)
{
    return QByteArray("{\\sp{\\sn ") + name + "}{\\sv " + value + "}}";
}

QByteArray JpegBytes(const QImage &image)
{
    // JPEG has no transparency: lay the picture on white paper first.
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    {
        // The inner scope ends the painter before the image is saved.
        QPainter painter(&flat);
        painter.drawImage(0, 0, image);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    flat.save(&buffer, "JPG", JpegQuality);
    return bytes;
}

// The body refers to fonts and colours by their position in the lists kept here, so entries may be
// appended but not removed or reordered once a page has been added.
class RtfBuilder
{
public:
    int fontIndex(const QString &family)
    {
        // An empty family shares the entry of Arial, which is also the fallback in finish.
        const QString name = family.isEmpty() ? QStringLiteral("Arial") : family;
        qsizetype index = m_fonts.indexOf(name);
        if (index < 0) {
            m_fonts.append(name);
            index = m_fonts.size() - 1;
        }
        return int(index);
    }

    // Colour-table entries count from 1; entry 0 is the reader's automatic colour.
    int colorIndex(const QColor &color)
    {
        // Alpha is masked off, so colours that differ only in transparency share one entry; an
        // invalid colour becomes black.
        const QRgb rgb = color.isValid() ? color.rgb() & 0xFFFFFF : 0;
        qsizetype index = m_colors.indexOf(rgb);
        if (index < 0) {
            m_colors.append(rgb);
            index = m_colors.size() - 1;
        }
        return int(index) + 1;
    }

    void addPage(const ReportPage &page, bool first)
    {
        // \sect ends the section before it, so it is written ahead of each page but the first.
        if (!first)
            m_body += "\\sect";
        // \sectd resets the section's properties, so a landscape page does not pass its
        // orientation on to the next one.
        m_body += "\\sectd\\sbkpage\\pgwsxn" + Num(Twips(page.width)) + "\\pghsxn"
            + Num(Twips(page.height));
        if (page.width > page.height)
            m_body += "\\lndscpsxn";
        // The page's one flowing paragraph, which all its drawing objects are anchored to.
        m_body += "\n\\pard\\plain\\fs2\n";
        for (const ReportItem &item : page.items) {
            switch (item.kind) {
            case ItemKind::Text:
                addText(item);
                break;
            case ItemKind::Image:
                addImage(item);
                break;
            case ItemKind::Line:
            case ItemKind::Rect:
                addShape(item);
                break;
            }
        }
        m_body += "\\par\n";
    }

    // firstPage sets the document-wide paper size and may be null, which gives 8.5 by 11 inches;
    // the sections in the body still carry their own sizes.
    QByteArray finish(const ReportDocument &document, const ReportPage *firstPage) const
    {
        QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl";
        // The header names font 0 as the default, so the table needs an entry even when no text
        // was added.
        const QStringList fonts
            = m_fonts.isEmpty() ? QStringList { QStringLiteral("Arial") } : m_fonts;
        for (qsizetype i = 0; i < fonts.size(); ++i) {
            QString name = fonts[i];
            // A semicolon ends a font table entry, so one inside the name would cut it short.
            name.replace(QLatin1Char(';'), QLatin1Char(' '));
            out += "{\\f" + Num(long(i)) + "\\fnil\\fcharset0 " + RtfReportWriter::escape(name)
                + ";}";
        }
        // The bare semicolon is entry 0, the automatic colour, which is why colorIndex adds 1.
        out += "}\n{\\colortbl;";
        for (QRgb rgb : m_colors) {
            out += "\\red" + Num(qRed(rgb)) + "\\green" + Num(qGreen(rgb)) + "\\blue"
                + Num(qBlue(rgb)) + ';';
        }
        out += "}\n{\\*\\generator TAVO;}\n{\\info{\\title "
            + RtfReportWriter::escape(document.title) + "}{\\author TAVO}{\\operator TAVO}}\n";
        const double width = firstPage ? firstPage->width : 8.5;
        const double height = firstPage ? firstPage->height : 11;
        out += "\\paperw" + Num(Twips(width)) + "\\paperh" + Num(Twips(height));
        if (width > height)
            out += "\\landscape";
        out += "\\margl720\\margr720\\margt720\\margb720\n";
        out += m_body;
        out += "}\n";
        return out;
    }

private:
    // Opens a drawing object placed on the page; objects stack in the order of the items,
    // as they were painted.
    void beginShape(double left, double top, double right, double bottom, const char *type)
    {
        // The count gives each object both a higher stacking position than the one before and an
        // id of its own: the first gets 1 and 1025.
        ++m_shapes;
        m_body += "{\\shp{\\*\\shpinst\\shpleft" + Num(Twips(left)) + "\\shptop" + Num(Twips(top))
            + "\\shpright" + Num(Twips(right)) + "\\shpbottom" + Num(Twips(bottom))
            + "\\shpfhdr0\\shpbxpage\\shpbxignore\\shpbypage\\shpbyignore\\shpwr3\\shpwrk0"
              "\\shpfblwtxt0\\shpz"
            + Num(m_shapes) + "\\shplid" + Num(1024 + m_shapes);
        m_body += ShapeProperty("shapeType", type);
    }

    // Closes the two groups beginShape left open; a path that opens a shape must end here, or the
    // braces of the whole document no longer balance.
    void endShape() { m_body += "}}\n"; }

    void addText(const ReportItem &item)
    {
        // A clear text box without margins or wrapping whose text starts at the item's left
        // edge and top; wider than measured, so a reader whose font runs a little wider
        // keeps the text on one line.
        const double top = item.y - item.ascent;
        // The item's y is its baseline, so ascent and descent give the box its top and bottom. A
        // text 2 inches wide gets a box of 2.3 inches.
        beginShape(item.x, top, item.x + item.width * 1.1 + 0.1, item.y + item.descent, "202");
        m_body += ShapeProperty("fFilled", "0") + ShapeProperty("fLine", "0")
            + ShapeProperty("dxTextLeft", "0") + ShapeProperty("dxTextRight", "0")
            + ShapeProperty("dyTextTop", "0") + ShapeProperty("dyTextBottom", "0")
            + ShapeProperty("WrapText", "2");
        m_body += "{\\shptxt \\pard\\plain\\f" + Num(fontIndex(item.font.family)) + "\\fs"
            + Num(HalfPoints(item.font.pointSize));
        if (item.font.bold)
            m_body += "\\b";
        if (item.font.italic)
            m_body += "\\i";
        if (item.font.underline)
            m_body += "\\ul";
        // The space ends the \cf control word; without it a text starting with a digit would run
        // into the colour number.
        m_body += "\\cf" + Num(colorIndex(item.color)) + ' ' + RtfReportWriter::escape(item.text)
            + "\\par}";
        endShape();
    }

    void addImage(const ReportItem &item)
    {
        // Leaves before beginShape, so no group is left open.
        if (item.image.isNull())
            return;
        // The two corners may come in either order, hence the absolute sizes here and the min and
        // max below.
        const double width = std::abs(item.x2 - item.x);
        const double height = std::abs(item.y2 - item.y);
        beginShape(std::min(item.x, item.x2), std::min(item.y, item.y2), std::max(item.x, item.x2),
                   std::max(item.y, item.y2), "75");
        const QByteArray hex = JpegBytes(item.image).toHex();
        // \picw and \pich are the image's pixels, while the goal sizes are the twips it fills on
        // the page.
        QByteArray picture = "{\\pict\\jpegblip\\picw" + Num(item.image.width()) + "\\pich"
            + Num(item.image.height()) + "\\picwgoal" + Num(Twips(width)) + "\\pichgoal"
            + Num(Twips(height)) + '\n';
        // Breaks the hex into lines of 128 digits, 64 bytes each; mid returns the shorter rest at
        // the end.
        for (qsizetype at = 0; at < hex.size(); at += 128)
            picture += hex.mid(at, 128) + '\n';
        picture += '}';
        m_body += ShapeProperty("fLine", "0") + ShapeProperty("pib", picture);
        endShape();
    }

    void addShape(const ReportItem &item)
    {
        const bool line = item.kind == ItemKind::Line;
        // Lines are never filled, and a fully transparent fill counts as none.
        const bool filled = !line && item.fill.isValid() && item.fill.alpha() > 0;
        const bool outlined = item.penWidth > 0;
        if (!filled && !outlined)
            return;
        beginShape(std::min(item.x, item.x2), std::min(item.y, item.y2), std::max(item.x, item.x2),
                   std::max(item.y, item.y2), line ? "20" : "1");
        // A line's box runs from top-left to bottom-right; one falling to the left flips.
        const bool flip = line && (item.x2 - item.x) * (item.y2 - item.y) < 0;
        // From (1, 3) to (4, 1) the product is 3 * -2 = -6, so the line flips. Swapping its ends
        // keeps the sign, and a horizontal or vertical line gives 0 and stays as it is.
        m_body += ShapeProperty("fFlipH", flip ? "1" : "0");
        m_body += ShapeProperty("fLine", outlined ? "1" : "0");
        if (outlined) {
            m_body += ShapeProperty("lineColor", ShapeColor(item.color));
            // Pen widths are in points: half a point gives 6350.
            m_body += ShapeProperty("lineWidth", Num(std::lround(item.penWidth * EmuPerPoint)));
        }
        m_body += ShapeProperty("fFilled", filled ? "1" : "0");
        if (filled)
            m_body += ShapeProperty("fillColor", ShapeColor(item.fill));
        endShape();
    }

    // An entry's position is its \f number.
    QStringList m_fonts;
    // Colours without alpha; the entry at position 0 is \cf1.
    QList<QRgb> m_colors;
    QByteArray m_body;
    long m_shapes = 0;
};

} // namespace

QByteArray RtfReportWriter::escape(const QString &text)
{
    QByteArray out;
    out.reserve(text.size());
    for (const QChar qch : text) {
        const char16_t ch = qch.unicode();
        // These three are RTF syntax and would otherwise open a group, close one or start a
        // control word.
        if (ch == '\\' || ch == '{' || ch == '}') {
            out += '\\';
            out += char(ch);
        } else if (ch == '\t') {
            out += "\\tab ";
        } else if (ch < 0x20 || ch == 0x7F) {
            // Other control characters, line breaks included, become a space, so the text stays on
            // one line.
            out += ' ';
        } else if (ch < 0x80) {
            out += char(ch);
        } else if (const int byte = Win1252Byte(ch)) {
            // The byte is at least 0x80 here, so the hex always has the two digits that \' needs.
            out += "\\'" + QByteArray::number(byte, 16);
        } else {
            // \u takes a signed 16-bit number; a surrogate pair goes as its two halves.
            out += "\\u" + QByteArray::number(int(qint16(ch))) + '?';
        }
    }
    return out;
}

QByteArray RtfReportWriter::rtf(const ReportDocument &document, const QList<int> &pages) const
{
    const std::vector<const ReportPage *> selected = SelectedPages(document, pages);
    RtfBuilder builder;
    if (selected.empty()) {
        // A default page still gives the body its section and paragraph.
        builder.addPage(ReportPage {}, true);
        return builder.finish(document, nullptr);
    }
    for (size_t i = 0; i < selected.size(); ++i)
        builder.addPage(*selected[i], i == 0);
    return builder.finish(document, selected.front());
}

bool RtfReportWriter::write(const ReportDocument &document, const QList<int> &pages,
                            const QString &fileName, QString *error) const
{
    return SaveReportFile(fileName, rtf(document, pages), error);
}

} // namespace report

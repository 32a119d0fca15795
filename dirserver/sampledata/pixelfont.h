// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QColor>
#include <QRectF>
#include <QStringView>

class QPainter;

// A 5 × 7 block font for the generated pictures. Text drawn with fonts needs a
// QGuiApplication and comes out differently with the fonts of each machine; these blocks
// need neither, so a picture is the same bytes wherever the server runs.
class PixelFont
{
public:
    // Draws text as large as it fits into box, centred, in capitals; characters without a
    // glyph (anything but letters, digits and " -./&+#") stay blank.
    static void draw(QPainter &painter, const QRectF &box, QStringView text, const QColor &color);

    static constexpr int kGlyphWidth = 5;
    static constexpr int kGlyphHeight = 7;
    static constexpr int kAdvance = 6; // glyph and one blank column

private:
    // Seven rows of five bits, the leftmost column in bit 4; nullptr for no glyph.
    static const unsigned char *glyph(QChar c);
};

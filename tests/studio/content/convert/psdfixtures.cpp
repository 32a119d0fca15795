// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "tests/studio/content/convert/psdfixtures.h"

namespace psdtest {

namespace {

// Builds small Photoshop files in memory as input for tests of picture reading. Sample planes are
// generated one per channel; MakePsd then writes the header, three length-prefixed sections and
// the pixel data, either raw or packed row by row. Numbers go out high byte first, as the format
// requires, through one helper that keeps only as many low bytes as asked for.
void put(QByteArray &bytes, uint32_t value, int size)
{
    for (int i = size - 1; i >= 0; --i)
        bytes.append(char((value >> (8 * i)) & 0xff));
}

} // namespace

std::vector<QByteArray> VariedPlanes(int channels, int width, int height, int depth)
{
    std::vector<QByteArray> planes;
    for (int c = 0; c < channels; ++c) {
        QByteArray plane;
        for (int i = 0; i < width * height; ++i) {
            // Runs of equal samples on even rows give PackBits something to repeat.
            const int y = i / width;
            // Even rows use half the column, so with a width of 7 row 0 gets 0, 0, 1, 1, 2, 2, 3,
            // while on odd rows x changes at each pixel.
            const int x = y % 2 == 0 ? i % width / 2 : i % width;
            // The sum wraps at 256, which is fine as only variety is needed. Channel 1 at x 2, y 1
            // gives 17 + 61 + 58 + 7 = 143.
            const uint8_t value = uint8_t(17 + 61 * c + 29 * x + 7 * y);
            plane.append(char(value));
            if (depth == 16)
                plane.append(char(value ^ 0x5a));
        }
        planes.push_back(plane);
    }
    return planes;
}

QByteArray PackBits(const QByteArray &row)
{
    QByteArray out;
    int i = 0;
    while (i < row.size()) {
        int run = 1;
        while (i + run < row.size() && run < 128 && row[i + run] == row[i])
            ++run;
        if (run >= 2) {
            // A repeat is stored as a negative count followed by the byte once: three equal bytes
            // give -2. The cap of 128 keeps the count at -127 or above, clear of the no-op value
            // -128.
            out.append(char(1 - run));
            out.append(row[i]);
            i += run;
            continue;
        }
        int literal = 1;
        // A literal stretch stops just before two equal bytes, so that they can start a repeat: A
        // B B becomes 0 A, then -1 B.
        while (i + literal < row.size() && literal < 128
               && !(i + literal + 1 < row.size() && row[i + literal] == row[i + literal + 1]))
            ++literal;
        out.append(char(literal - 1));
        out.append(row.mid(i, literal));
        i += literal;
    }
    // A no-op packet, which readers skip.
    out.append(char(-128));
    return out;
}

QByteArray MakePsd(const PsdLayout &layout)
{
    QByteArray bytes("8BPS");
    put(bytes, 1, 2);
    bytes.append(6, '\0');
    put(bytes, uint32_t(layout.planes.size()), 2);
    put(bytes, uint32_t(layout.height), 4);
    put(bytes, uint32_t(layout.width), 4);
    put(bytes, uint32_t(layout.depth), 2);
    put(bytes, uint32_t(layout.mode), 2);
    for (const QByteArray *section :
         { &layout.colourModeData, &layout.imageResources, &layout.layersAndMasks }) {
        // An empty section still needs its four-byte length of zero, or a reader would look for
        // what follows in the wrong place.
        put(bytes, uint32_t(section->size()), 4);
        bytes.append(*section);
    }
    put(bytes, uint32_t(layout.compression), 2);
    if (layout.compression == 0) {
        for (const QByteArray &plane : layout.planes)
            bytes.append(plane);
        return bytes;
    }
    const int rowBytes = layout.width * layout.depth / 8;
    // The format puts the packed sizes of all rows of all channels before the first row, so sizes
    // and rows are collected apart and joined at the end.
    QByteArray counts;
    QByteArray rows;
    for (const QByteArray &plane : layout.planes) {
        for (int y = 0; y < layout.height; ++y) {
            const QByteArray packed = PackBits(plane.mid(y * rowBytes, rowBytes));
            put(counts, uint32_t(packed.size()), 2);
            rows.append(packed);
        }
    }
    return bytes.append(counts).append(rows);
}

} // namespace psdtest

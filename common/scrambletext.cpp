// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "common/scrambletext.h"

namespace {

constexpr int kMaxLength = 199; // the text travels in a 200-byte buffer with its zero byte

// x -> (k - x) mod n inside a range of n codes is its own inverse and stays in the range.
unsigned char reflect(unsigned char c, int first, int count, int position)
{
    const int key = (position * 13 + 7) % count;
    const int offset = c - first;
    return static_cast<unsigned char>(first + ((key - offset) % count + count) % count);
}

} // namespace

QByteArray ScrambleText(const QByteArray &text)
{
    QByteArray out = text.left(kMaxLength);
    for (int i = 0; i < out.size(); ++i) {
        const auto c = static_cast<unsigned char>(out[i]);
        if (c >= 0x20 && c <= 0x7E)
            out[i] = static_cast<char>(reflect(c, 0x20, 0x5F, i));
        else if (c >= 0x80)
            out[i] = static_cast<char>(reflect(c, 0x80, 0x80, i));
        // control bytes (and zero) stay as they are
    }
    return out;
}

// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "common/protocol/lengthblocks.h"

#include "common/wireframe.h"

namespace LengthBlocks {

void append(QByteArray &out, QByteArrayView bytes)
{
    WireFrame::appendInt32(out, qint32(bytes.size()));
    out += bytes;
}

void appendText(QByteArray &out, QByteArrayView text)
{
    // The text "abc" becomes length 4 and four bytes; an empty text still takes length 1 and its
    // zero byte.
    append(out, WireFrame::textPayload(text));
}

bool read(QByteArrayView reply, qsizetype &cursor, QByteArray &block)
{
    if (reply.size() - cursor < 4)
        return false;
    const qint32 length = WireFrame::readInt32(reply.data() + cursor);
    cursor += 4;
    // Cleared before the length is tested, so an empty block does not leave the caller's earlier
    // bytes in place.
    block.clear();
    if (length < 1)
        return true;
    // sliced() requires the whole range to lie inside the view, so a length beyond the remaining
    // bytes has to fail here.
    if (reply.size() - cursor < length)
        return false;
    block = reply.sliced(cursor, length).toByteArray();
    cursor += length;
    return true;
}

bool readText(QByteArrayView reply, qsizetype &cursor, QByteArray &text)
{
    if (!read(reply, cursor, text))
        return false;
    text = WireFrame::replyText(text);
    return true;
}

} // namespace LengthBlocks

// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>
#include <QByteArrayView>

// The length-prefixed blocks of the stream replies: an int32 length, then that many bytes; a
// length below 1 is an empty block with no bytes.
namespace LengthBlocks {

void append(QByteArray &out, QByteArrayView bytes);
// A text as a block: its bytes and its zero byte, which the length counts.
void appendText(QByteArray &out, QByteArrayView text);
// The block at cursor, moving the cursor past it; false, with the cursor anywhere, when the
// length or the bytes run past the reply's end.
bool read(QByteArrayView reply, qsizetype &cursor, QByteArray &block);
// A text block as read: up to its first zero byte.
bool readText(QByteArrayView reply, qsizetype &cursor, QByteArray &text);

} // namespace LengthBlocks

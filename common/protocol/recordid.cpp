// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "common/protocol/recordid.h"

#include "common/wireframe.h"

// Writes and reads a bare four-byte number; the decoder checks the size first because readInt32
// gets only a pointer, without a length.
QByteArray EncodeRecordId(qint32 id)
{
    QByteArray out;
    WireFrame::appendInt32(out, id);
    return out;
}

std::optional<qint32> DecodeRecordId(QByteArrayView bytes)
{
    if (bytes.size() != 4)
        return std::nullopt;
    return WireFrame::readInt32(bytes.data());
}

// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>

// The catalog-picture container (".tvp"): the tag "TVP Image", three blanks and 0x1A, then the
// picture file with byte i XORed with TvpKeyByte(i). The stand-in packs, the client unpacks;
// the scrambling is ours and lives only here.
namespace Tvp {

// The 13-byte tag every container starts with.
QByteArray tag();
// The key byte for byte i of the picture (counted after the tag).
quint8 keyByte(qsizetype i);

// The container of a picture file.
QByteArray pack(const QByteArray &picture);
// True when stream held a container and now holds the plain picture; false, with the stream
// untouched, for anything else (including a tag with nothing after it).
bool unpack(QByteArray &stream);

} // namespace Tvp

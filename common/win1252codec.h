// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

// The one codec between the 8-bit Windows-1252 texts of the wire and of our files and the
// QString of the windows. Our own table, so the result never depends on which codecs the
// Qt build carries. The five bytes that Windows-1252 leaves undefined map to the C1 controls
// of the same value, as Windows does, so every byte sequence survives a round trip.
class Win1252Codec
{
public:
    static QString toUnicode(const QByteArray &bytes);
    // Characters without a Windows-1252 byte become '?'.
    static QByteArray fromUnicode(const QString &text);
    static QChar toUnicode(char byte);
    static char fromUnicode(QChar ch);
    // Whether a character has a byte of its own (and so is not written as '?'); '?' itself has.
    static bool canEncode(QChar ch);
    static bool canEncode(QStringView text);
};

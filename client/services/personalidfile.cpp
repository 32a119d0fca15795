// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/services/personalidfile.h"

#include "common/win1252codec.h"

QByteArray PersonalIdFile::header()
{
    // A text line a viewer shows, then the end-of-text mark that stops it there.
    QByteArray line = QByteArray("TAVO Zidede Personal ID Database").leftJustified(kTextLineSize - 2);
    line += "\r\n\x1A";
    return line.leftJustified(kHeaderSize, '\0');
}

QByteArray PersonalIdFile::upper(QByteArrayView text)
{
    QByteArray result;
    result.reserve(text.size());
    for (const char byte : text) {
        const QChar capital = Win1252Codec::toUnicode(byte).toUpper();
        const char mapped = Win1252Codec::fromUnicode(capital);
        result += (mapped == '?' && capital != u'?') ? byte : mapped;
    }
    return result;
}

bool PersonalIdFile::sameText(QByteArrayView a, QByteArrayView b)
{
    return a.size() == b.size() && upper(a) == upper(b);
}

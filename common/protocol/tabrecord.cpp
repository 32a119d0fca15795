// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "common/protocol/tabrecord.h"

#include "common/numbertext.h"
#include "common/win1252codec.h"

TabRecord::TabRecord(QByteArrayView bytes)
{
    const qsizetype end = bytes.indexOf('\0');
    const QByteArrayView text = end < 0 ? bytes : bytes.first(end);
    qsizetype start = 0;
    // Stops once start reaches the end, so a final tab adds no extra empty field: a, tab, tab
    // gives two fields. A last text without a tab still counts as one.
    while (start < text.size()) {
        qsizetype tab = text.indexOf('\t', start);
        if (tab < 0)
            tab = text.size();
        m_fields.append(text.sliced(start, tab - start));
        start = tab + 1;
    }
}

QByteArrayView TabRecord::raw(int n) const
{
    return n >= 0 && n < m_fields.size() ? m_fields[n] : QByteArrayView();
}

QString TabRecord::text(int n, qsizetype limit) const
{
    const QByteArrayView field = raw(n);
    // The limit counts bytes and is applied before decoding; in Windows-1252 a byte is one
    // character, so no character is split.
    return Win1252Codec::toUnicode(field.first(qMin(field.size(), limit)).toByteArray());
}

int TabRecord::integer(int n) const
{
    return ParseIntField(raw(n));
}

double TabRecord::number(int n) const
{
    return ParseNumberText(QString::fromLatin1(raw(n))).value_or(0.0);
}

QByteArray TabRecord::fieldBytes(const QString &text)
{
    QByteArray out = Win1252Codec::fromUnicode(text);
    // A tab left in would shift the later fields, and a zero byte would end the record in the
    // constructor. Blanks keep the length unchanged.
    for (char &c : out) {
        if (c == '\t' || c == '\r' || c == '\n' || c == '\0')
            c = ' ';
    }
    return out;
}

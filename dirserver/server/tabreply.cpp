// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/server/tabreply.h"

#include "common/win1252codec.h"

#include <QLocale>

// Collects each value as one byte field and joins them only in body(), so the order of the chained
// calls is the order of the columns. Text and raw bytes have their separators blanked one for one,
// which keeps their length; memo() cleans its own text, as it has line breaks to keep.
QByteArray TabReply::fieldBytes(QByteArrayView value)
{
    QByteArray out = value.toByteArray();
    for (char &c : out) {
        if (c == '\t' || c == '\r' || c == '\n' || c == '\0')
            c = ' ';
    }
    return out;
}

TabReply &TabReply::text(const QString &value)
{
    m_fields.append(fieldBytes(Win1252Codec::fromUnicode(value)));
    return *this;
}

TabReply &TabReply::memo(const QString &value)
{
    QString lines = value;
    // Every kind of break becomes a single LF first, so the last step cannot double a CR:
    // "a\r\nb\rc" turns into "a\nb\nc", then into "a\r\nb\r\nc".
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    lines.replace(u'\t', u' ').replace(QChar(0), u' ');
    m_fields.append(Win1252Codec::fromUnicode(lines.replace(u'\n', QStringLiteral("\r\n"))));
    return *this;
}

TabReply &TabReply::bytes(QByteArrayView value)
{
    m_fields.append(fieldBytes(value));
    return *this;
}

TabReply &TabReply::number(qint64 value)
{
    m_fields.append(QByteArray::number(value));
    return *this;
}

TabReply &TabReply::flag(bool value)
{
    m_fields.append(value ? QByteArrayLiteral("1") : QByteArrayLiteral("0"));
    return *this;
}

TabReply &TabReply::decimal(double value, int decimals)
{
    m_fields.append(QLocale::c().toString(value, 'f', decimals).toLatin1());
    return *this;
}

QByteArray TabReply::body() const
{
    QByteArray out = m_fields.join('\t');
    out.append('\0');
    return out;
}

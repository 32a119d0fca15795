// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "common/protocol/tabrecord.h"

#include "common/win1252codec.h"

#include <QLocale>

#include <cmath>

TabRecord::TabRecord(QByteArrayView bytes)
{
    const qsizetype end = bytes.indexOf('\0');
    const QByteArrayView text = end < 0 ? bytes : bytes.first(end);
    qsizetype start = 0;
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
    return Win1252Codec::toUnicode(field.first(qMin(field.size(), limit)).toByteArray());
}

int TabRecord::integer(int n) const
{
    const QByteArrayView text = raw(n);
    qsizetype i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    if (i == text.size())
        return 0;
    qint64 value = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9')
            return 0;
        value = value * 10 + (c - '0');
        if (value > qint64(std::numeric_limits<int>::max()) + 1)
            return 0;
    }
    if (negative)
        value = -value;
    if (value > std::numeric_limits<int>::max())
        return 0;
    return int(value);
}

double TabRecord::number(int n) const
{
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = c.toDouble(QString::fromLatin1(raw(n)).trimmed(), &ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

QByteArray TabRecord::fieldBytes(const QString &text)
{
    QByteArray out = Win1252Codec::fromUnicode(text);
    for (char &c : out) {
        if (c == '\t' || c == '\r' || c == '\n' || c == '\0')
            c = ' ';
    }
    return out;
}

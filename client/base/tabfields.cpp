// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/base/tabfields.h"

#include "common/numbertext.h"

#include <QString>

namespace {

// Cuts delimited byte texts into fields by scanning from the start, so a lookup takes longer the
// further along its field lies. The tab, tilde, pipe and comma readers share one scanner, and the
// number, flag and character readers convert what the tab reader returns. The token readers
// instead walk forward through an offset that the caller keeps and hands back unchanged to the
// next call.
double toDouble(QByteArrayView text)
{
    return ParseNumberText(QString::fromLatin1(text)).value_or(0.0);
}

} // namespace

QByteArray GetDelimitedField(QByteArrayView text, int n, char delimiter)
{
    if (n < 0)
        return {};
    qsizetype start = 0;
    for (int count = 0; count < n; ++count) {
        while (start < text.size() && text[start] != delimiter)
            ++start;
        // Too few delimiters: "a\tb" with n = 2 ends here, while "a\tb\t" goes on and yields the
        // empty field after its last tab.
        if (start == text.size())
            return {};
        ++start; // just after the delimiter that opens field n
    }
    qsizetype end = start;
    while (end < text.size() && text[end] != delimiter)
        ++end;
    return text.sliced(start, end - start).toByteArray();
}

QByteArray GetTabField(QByteArrayView text, int n)
{
    return GetDelimitedField(text, n, '\t');
}

QByteArray GetTildeField(QByteArrayView text, int n)
{
    return GetDelimitedField(text, n, '~');
}

QByteArray GetPipeField(QByteArrayView text, int n)
{
    return GetDelimitedField(text, n, '|');
}

QByteArray GetCommaField(QByteArrayView text, int n)
{
    return GetDelimitedField(text, n, ',');
}

int GetTabFieldInt(QByteArrayView text, int n)
{
    return ParseIntField(GetTabField(text, n));
}

double GetTabFieldFloat(QByteArrayView text, int n)
{
    return toDouble(GetTabField(text, n));
}

bool GetTabFieldFlag(QByteArrayView text, int n)
{
    return GetTabFieldInt(text, n) == 1;
}

char GetTabFieldChar(QByteArrayView text, int n)
{
    const QByteArray field = GetTabField(text, n);
    // front() needs at least one byte, so the empty field is answered first.
    return field.isEmpty() ? '\0' : field.front();
}

void SetTabField(QByteArray &text, int n, QByteArrayView value)
{
    if (n < 0)
        return;
    qsizetype start = 0;
    for (int count = 0; count < n; ++count) {
        const qsizetype tab = text.indexOf('\t', start);
        if (tab < 0) {
            // With start at the new end, the next round finds no tab and adds another: "a" with n
            // = 2 and value "x" ends as "a\t\tx\t".
            text.append('\t');
            start = text.size();
        } else {
            start = tab + 1;
        }
    }
    qsizetype end = text.indexOf('\t', start);
    if (end < 0) {
        text.append('\t');
        end = text.size() - 1;
    }
    text.replace(start, end - start, value);
}

QByteArray NextTabToken(QByteArrayView buffer, qsizetype &offset)
{
    if (offset < 0 || offset > buffer.size())
        return {};
    qsizetype end = offset;
    while (end < buffer.size() && buffer[end] != '\t' && buffer[end] != '\0')
        ++end;
    const QByteArray token = buffer.sliced(offset, end - offset).toByteArray();
    // Steps past the end even without a delimiter: for "a\tb" the offset goes 0, 2, 4, and 4
    // exceeds the size 3, which the check above rejects.
    offset = end + 1;
    return token;
}

int NextTabTokenInt(QByteArrayView buffer, qsizetype &offset)
{
    return ParseIntField(NextTabToken(buffer, offset));
}

bool NextTabTokenFlag(QByteArrayView buffer, qsizetype &offset)
{
    return NextTabTokenInt(buffer, offset) == 1;
}

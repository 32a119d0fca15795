// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <limits>

// The fields of a tab-separated record as the wire carries it, split once: the bytes up to the
// first zero byte, fields numbered from 0, a trailing tab adding no field. A field the record
// does not reach reads as empty, 0 or false, so no index reads past the data. Keeps views into
// the bytes it was given, which must outlive it.
class TabRecord
{
public:
    explicit TabRecord(QByteArrayView bytes);

    int count() const { return int(m_fields.size()); }
    QByteArrayView raw(int n) const;
    // A Windows-1252 text cut to its first limit bytes.
    QString text(int n, qsizetype limit = std::numeric_limits<qsizetype>::max()) const;
    // Leading blanks, an optional sign and decimal digits within 32 bits; 0 for anything else.
    int integer(int n) const;
    // True only when the field reads as the integer 1.
    bool flag(int n) const { return integer(n) == 1; }
    // '.' as decimal point, surrounding blanks and an exponent allowed, no grouping; 0 for
    // anything else, the infinities and NaN included.
    double number(int n) const;

    // text as one field: Windows-1252, with a tab, CR, LF or zero byte (which would shift every
    // later field) made a blank.
    static QByteArray fieldBytes(const QString &text);

private:
    QList<QByteArrayView> m_fields;
};

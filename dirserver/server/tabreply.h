// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QByteArrayView>
#include <QString>

// Builds the body of a tab-separated text reply: fields joined by tabs, ended by the zero
// byte. Texts go out in Windows-1252; a tab, CR, LF or zero inside a field would shift every
// later field, so each becomes a blank.
class TabReply
{
public:
    TabReply &text(const QString &value);
    // A text shown in a box of several lines: its line breaks stay, each as CR LF.
    TabReply &memo(const QString &value);
    TabReply &bytes(QByteArrayView value);
    TabReply &number(qint64 value);
    TabReply &flag(bool value);
    // A decimal number with '.' whatever the locale.
    TabReply &decimal(double value, int decimals);

    qsizetype fieldCount() const { return m_fields.size(); }
    QByteArray body() const;

    // value made safe to stand as one field.
    static QByteArray fieldBytes(QByteArrayView value);

private:
    QByteArrayList m_fields;
};

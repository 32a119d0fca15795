// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/net/updatelist.h"

#include "common/win1252codec.h"

#include <QByteArray>
#include <QList>

namespace {

// A decimal number with optional surrounding blanks, nothing else.
std::optional<quint64> readNumber(const QByteArray &field, quint64 max)
{
    const QByteArray digits = field.trimmed();
    if (digits.isEmpty() || digits.size() > 19)
        return std::nullopt;
    quint64 value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + quint64(c - '0');
    }
    if (value > max)
        return std::nullopt;
    return value;
}

bool listsName(const QList<UpdateListEntry> &files, const QString &name)
{
    for (const UpdateListEntry &file : files) {
        if (file.name.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace

bool IsPlainFileName(const QString &name)
{
    if (name.isEmpty() || name.contains(QLatin1String("..")))
        return false;
    for (const QChar ch : name) {
        if (ch == u'/' || ch == u'\\' || ch == u':' || ch.unicode() < 0x20 || ch.unicode() == 0x7F)
            return false;
    }
    return true;
}

bool IsSignatureEntry(const QString &name, const QList<UpdateListEntry> &files)
{
    return name.endsWith(QLatin1String(".sig"), Qt::CaseInsensitive)
        && listsName(files, name.chopped(4));
}

std::optional<UpdateList> ParseUpdateList(QByteArrayView text)
{
    const QList<QByteArray> fields = text.toByteArray().split('\t');
    const std::optional<quint64> count = readNumber(fields.value(0), quint64(fields.size()));
    if (!count || quint64(fields.size()) < 4 * *count + 3)
        return std::nullopt;

    UpdateList list;
    const qsizetype n = qsizetype(*count);
    for (qsizetype i = 0; i < n; ++i) {
        UpdateListEntry entry;
        entry.name = Win1252Codec::toUnicode(fields.at(4 * i + 1));
        entry.version = Win1252Codec::toUnicode(fields.at(4 * i + 2));
        const std::optional<quint64> stamp = readNumber(fields.at(4 * i + 3), 0xFFFFFFFFu);
        const std::optional<quint64> size = readNumber(fields.at(4 * i + 4), quint64(INT64_MAX));
        if (!IsPlainFileName(entry.name) || !stamp || !size)
            return std::nullopt;
        entry.stamp = quint32(*stamp);
        entry.size = qint64(*size);
        list.files.append(entry);
    }
    // Every file travels with its signature, whatever it is: a help page or a "qt.conf" can
    // do as much harm in the program folder as a program.
    for (const UpdateListEntry &file : std::as_const(list.files)) {
        if (!IsSignatureEntry(file.name, list.files)
            && !listsName(list.files, SignatureFileName(file.name))) {
            return std::nullopt;
        }
    }
    list.optional = readNumber(fields.at(4 * n + 1), 1000) == 1u;
    list.compareAll = readNumber(fields.at(4 * n + 2), 1000) == 1u;
    return list;
}

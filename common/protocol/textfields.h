// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <optional>

// The pieces the text codecs share: a payload is fields joined by single tabs, without a tab
// at the end, sent with its zero byte.
namespace TextFields {

// text as one field: a tab would shift the fields after it, a zero byte end the payload there.
QByteArray noTabs(QByteArray text);
// text as one field of a record the user typed: each tab or zero byte becomes a blank, and so
// does each line break unless the field keeps them (a memo, notes).
QByteArray blanked(QByteArray text, bool keepLineBreaks = false);
// The fields joined by tabs, with the zero byte.
QByteArray join(const QList<QByteArray> &fields);
// The fields of a text payload (up to its zero byte), when there are exactly count of them.
std::optional<QList<QByteArray>> split(QByteArrayView payload, qsizetype count);
// A list of entries, each followed by a tab, with the zero byte (an entry with a tab or zero
// byte loses it).
QByteArray joinList(const QList<QByteArray> &entries);
// The fields of a text in which each field is followed by a tab, when there are exactly count
// of them.
std::optional<QList<QByteArray>> splitTabEnded(QByteArrayView payload, qsizetype count);
// The entries of such a list up to the first empty one.
QList<QByteArray> splitList(QByteArrayView reply);
// A strict decimal field: digits within 9 with an optional '-'; nullopt for anything else.
std::optional<int> strictInt(QByteArrayView field);
// A strict flag field: "1" or "0"; nullopt for anything else.
std::optional<bool> strictFlag(QByteArrayView field);

} // namespace TextFields

// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <optional>

// The server's list of the program files of the current release (the reply to the update-list
// request), tab-separated, with its zero byte:
//
//   n, then per file: name, version ("a.b.c.d"; empty for a file compared by stamp and size),
//   DOS time stamp, size; then the "optional update" flag (1) and the "compare all" flag (1).

struct UpdateListEntry
{
    QString name; // as listed; the download asks for it by this name
    QString version;
    quint32 stamp = 0;
    qint64 size = 0;

    bool operator==(const UpdateListEntry &) const = default;
};

struct UpdateList
{
    QList<UpdateListEntry> files;
    bool optional = false;
    bool compareAll = false;

    bool operator==(const UpdateList &) const = default;
};

// Texts go out in Windows-1252, a tab, line break or zero byte in one made a blank.
QByteArray EncodeUpdateList(const UpdateList &list);
// Reads the reply up to its first zero byte. Nothing when the count is not a number, the
// reply holds fewer fields than it announces (both flags included) or a stamp or size is not
// a number; a flag is set only by a field that reads as 1. Whether the files may be trusted
// is for the reader to decide.
std::optional<UpdateList> DecodeUpdateList(QByteArrayView reply);

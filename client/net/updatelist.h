// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "common/updatefilenames.h"

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The server's list of the program files of the current release (the reply to the update-list
// request), tab-separated:
//
//   n, then per file: name, version ("a.b.c.d"; empty for a file compared by stamp and size),
//   DOS time stamp, size; then the "optional update" flag (1) and the "compare all" flag (1).
//
// The list decides what lands on the user's disk, so a list we cannot fully trust is not read
// at all: a name must be a plain file name, every file needs a numeric stamp and size, and
// every file needs its signature "<name>.sig" listed beside it.

struct UpdateListEntry
{
    QString name; // as listed; the download asks for it by this name
    QString version;
    quint32 stamp = 0;
    qint64 size = 0;
};

struct UpdateList
{
    QList<UpdateListEntry> files;
    bool optional = false;
    bool compareAll = false;
};

// nullopt when the text is not such a list: a count that is not a number, fewer fields than
// it announces, a stamp or size that is not a number, a name that is not plain, or a file
// without its signature.
std::optional<UpdateList> ParseUpdateList(QByteArrayView text);

// Not empty, no '/', '\\' or ':', no "..", no control characters.
bool IsPlainFileName(const QString &name);

// Whether the listed name is the signature of another file of the list ("<name>.sig" beside
// "<name>", in any letter case).
bool IsSignatureEntry(const QString &name, const QList<UpdateListEntry> &files);

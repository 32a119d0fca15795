// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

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
// every program file needs its signature "<name>.sig" listed beside it.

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
// it announces, a stamp or size that is not a number, a name that is not plain, or a program
// file without its signature. programNames: our program files (see IsProgramFileName).
std::optional<UpdateList> ParseUpdateList(QByteArrayView text, const QStringList &programNames);

// Not empty, no '/', '\\' or ':', no "..", no control characters.
bool IsPlainFileName(const QString &name);

// Program files are signed: names ending ".exe" and the names of our programs, compared
// without regard to case and with or without ".exe" (lists name "tavoupdate.exe" where the
// file is "tavoupdate").
bool IsProgramFileName(const QString &name, const QStringList &programNames);
// The file a listed name is kept as: the program's own spelling for one of our programs (and
// "<that>.sig" for its signature), the name itself otherwise.
QString LocalFileName(const QString &name, const QStringList &programNames);

// "<name>.sig": the detached signature (64 bytes) of a program file.
QString SignatureFileName(const QString &name);

// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QString>
#include <QStringList>

// How the files of an update are named on disk, the same for the client that downloads them
// and the update manager that installs them. programNames: our program files as spelled on
// this system (the client, "tavoupdate", "tavodesign", with ".exe" where programs have it).

// Program files: names ending ".exe" and the names of our programs, compared without regard
// to case and with or without ".exe" (a list names "TAVOUPDATE.EXE" where the file is
// "tavoupdate").
bool IsProgramFileName(const QString &name, const QStringList &programNames);

// The file a listed name is kept as: the program's own spelling for one of our programs (and
// "<that>.sig" for its signature), the name itself otherwise. An archive's entry stored under
// the listed name maps to the same file.
QString LocalFileName(const QString &name, const QStringList &programNames);

// "<name>.sig": the detached signature (64 bytes) that every file of an update travels with.
QString SignatureFileName(const QString &name);

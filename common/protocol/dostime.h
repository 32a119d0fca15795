// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QString>

#include <optional>

// File times as the wire carries them, one code for the client and the stand-in server.
//
// A DOS stamp is a date and time packed in 32 bits: the time in the low half (seconds / 2 in
// bits 0-4, minutes in bits 5-10, hours in bits 11-15), the date in the high half (day in bits
// 0-4, month in bits 5-8, years since 1980 in bits 9-15). Both sides stamp in UTC wall-clock
// time, never in the local time of the machine, so the stamps of one file agree whatever zone
// each side runs in. (A server that stamps in its own local time still agrees wherever its
// offset is a whole number of half hours: the update check compares minutes modulo 30.)
//
// A FILETIME is 8 bytes little-endian: 100 ns units since 1601-01-01 UTC.

// nullopt for a time before 1980 or after 2107; odd seconds round down.
std::optional<quint32> DosStampFromDateTime(const QDateTime &time);
// The stamp as a UTC time; invalid when the stamp names no real date and time.
QDateTime DateTimeFromDosStamp(quint32 stamp);
int DosStampMinutes(quint32 stamp);
// Seconds in the stamp's own 2-second units.
int DosStampSeconds2(quint32 stamp);

// The 8 bytes of a FILETIME; times before 1601 give 0.
QByteArray FileTimeBytes(const QDateTime &time);
// The UTC time of a FILETIME value; invalid for 0 or less.
QDateTime DateTimeFromFileTime(qint64 fileTime);

// True when the sizes are equal, the minutes agree modulo 30 and the seconds fields differ by
// less than 5 units. Hours and dates are not compared, so a file whose time moved by whole
// hours or half hours (another time zone) still counts as the same file.
bool SameFileStamp(quint32 serverStamp, qint64 serverSize, quint32 clientStamp, qint64 clientSize);

// The file's last-write stamp and its size; true on success. A missing file gives size 0 and
// true, with stamp untouched. False when the file exists but its time cannot be stamped.
bool GetFileTimeAndSize(const QString &path, quint32 &stamp, qint64 &size);

// Sets the file's last-write and last-access times (creation times cannot be set everywhere);
// true when both were set.
bool SetFileTimes(const QString &path, const QDateTime &time);

// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <variant>

// The zip of a web publication (command 1032), read from memory with libzip and unpacked into
// memory within caps, so no upload can fill the server's memory or name a place outside its
// own folder: at most kMaxEntries entries, at most kMaxInflated bytes inflated in all (counted
// while inflating, so a bomb stops at the cap), every entry a plain file name, the main file
// among them. Qt Core and libzip only, so it can be fuzzed on its own.
namespace PublicationArchive {

inline constexpr int kMaxEntries = 200;
inline constexpr qint64 kMaxInflated = 64 * 1024 * 1024;

struct File
{
    QByteArray name;
    QByteArray bytes;
};

// The files in the archive's order, or the reason it was refused.
using Unpacked = std::variant<QList<File>, QString>;

// A name that stays where it is put: not empty, no '/', '\\', ':' (a drive), "..", control
// byte.
bool IsPlainName(QByteArrayView name);

Unpacked Unpack(QByteArrayView zip, QByteArrayView mainName);

} // namespace PublicationArchive

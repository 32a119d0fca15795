// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/net/updatelist.h"

namespace {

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

std::optional<UpdateList> ReadTrustedUpdateList(QByteArrayView reply)
{
    std::optional<UpdateList> list = DecodeUpdateList(reply);
    if (!list)
        return std::nullopt;
    for (const UpdateListEntry &file : std::as_const(list->files)) {
        if (!IsPlainFileName(file.name))
            return std::nullopt;
    }
    // Every file travels with its signature, whatever it is: a help page or a "qt.conf" can
    // do as much harm in the program folder as a program.
    for (const UpdateListEntry &file : std::as_const(list->files)) {
        if (!IsSignatureEntry(file.name, list->files)
            && !listsName(list->files, SignatureFileName(file.name))) {
            return std::nullopt;
        }
    }
    return list;
}

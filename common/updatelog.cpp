// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "common/updatelog.h"

#include "common/win1252codec.h"

#include <QCoreApplication>
#include <QFile>

namespace {

QByteArray twoDigits(int value)
{
    return QByteArray::number(value % 100).rightJustified(2, '0');
}

} // namespace

QByteArray UpdateLogLine(const QDateTime &when, const QString &text)
{
    const QDate date = when.date();
    const QTime time = when.time();
    // Spelled out rather than through a date format, so nothing about the user's locale can
    // change a line the update manager also writes.
    return twoDigits(date.month()) + '/' + twoDigits(date.day()) + '/' + twoDigits(date.year())
        + ' ' + twoDigits(time.hour()) + ':' + twoDigits(time.minute()) + ':'
        + twoDigits(time.second()) + " - " + Win1252Codec::fromUnicode(text) + "\r\n";
}

void WriteLog(const QString &folder, const QString &fileName, const QString &text)
{
    if (fileName.isEmpty())
        return;
    QString path = folder.isEmpty() ? QCoreApplication::applicationDirPath() : folder;
    if (!path.endsWith(u'/'))
        path += u'/';
    QFile file(path + fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    file.write(UpdateLogLine(QDateTime::currentDateTime(), text));
}

// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "platform/report/reportfilesave.h"

#include <QDir>
#include <QSaveFile>

namespace report {

// Writes the bytes through QSaveFile, stopping at the first step that fails; a short write counts
// as failure, and commit comes last because only it replaces the target.
bool SaveReportFile(const QString &fileName, const QByteArray &bytes, QString *error)
{
    QSaveFile file(fileName);
    const bool ok
        = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
    if (!ok && error) {
        *error = QStringLiteral("Cannot write %1: %2")
                     .arg(QDir::toNativeSeparators(fileName), file.errorString());
    }
    return ok;
}

} // namespace report

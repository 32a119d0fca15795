// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/viewer/projectcentertemp.h"

#include "client/base/folders.h"

#include <QDateTime>
#include <QFileInfo>
#include <QRandomGenerator>

// Draws random numbers until one gives a file name not yet in use, and gives up at once when the
// session has no temporary folder.
bool MakeProjectCenterTempName(QString &path, const QString &extension,
                               QRandomGenerator *generator)
{
    QRandomGenerator seeded(quint32(QDateTime::currentMSecsSinceEpoch()));
    QRandomGenerator &random = generator ? *generator : seeded;
    if (SessionTempDir.isEmpty())
        return false;
    for (int draw = 0; draw < 100; ++draw) {
        // A draw of 1234567 leaves 34567, so the name ends in "/PC_T34567." and the extension.
        const QString name = SessionTempDir + QStringLiteral("/PC_T")
            + QString::number(random.generate() % 100000) + u'.' + extension;
        if (!QFileInfo::exists(name)) {
            path = name;
            return true;
        }
    }
    return false;
}

// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/viewer/designstudiohandoff.h"

#include "client/base/folders.h"
#include "client/base/messageboxes.h"
#include "client/services/shellhelpers.h"
#include "client/session/neighbourservices.h"
#include "common/userfolders.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QRandomGenerator>

namespace {

// Enough draws to find a free number among 100000 unless the folder is all but full.
constexpr int kMaxDraws = 1000;

void showNotSaved()
{
    ShowWarningBox(QStringLiteral("Picture not saved"),
                   QStringLiteral("The picture could not be saved."));
}

} // namespace

bool SendPictureToDesignStudio(const QImage &picture, const StudioLauncher &launch,
                               QRandomGenerator *generator)
{
    QRandomGenerator seeded(quint32(QDateTime::currentMSecsSinceEpoch()));
    QRandomGenerator &random = generator ? *generator : seeded;
    // The studio looks for the client's pictures in this folder (common/userfolders.h).
    CreateAppDataSubfolder(QLatin1String(kClientHandOverSubfolder));
    const QDir folder(GetAppDataDir() + QLatin1String(kClientHandOverSubfolder));

    // NewOnly: the name is ours only if we created the file, so whatever was there (a user's
    // own file, a studio still reading an earlier one) is never written over or removed.
    QFile file;
    bool created = false;
    for (int draw = 0; draw < kMaxDraws && !created; ++draw) {
        const quint32 n = random.generate() % 100000;
        file.setFileName(folder.filePath(QStringLiteral("kmd_in_%1.png").arg(n)));
        if (file.exists())
            continue;
        created = file.open(QIODevice::WriteOnly | QIODevice::NewOnly);
        if (!created && !file.exists())
            break; // the folder cannot be written at all
    }
    if (!created) {
        showNotSaved();
        return false;
    }
    const QString path = file.fileName();
    QImageWriter writer(&file, "png");
    const bool written = writer.write(picture) && file.flush();
    file.close();
    if (!written) {
        QFile::remove(path);
        showNotSaved();
        return false;
    }
    const StudioLauncher &start = launch ? launch : StudioLauncher(LaunchDesignStudioIfBuilt);
    if (start({ QDir::toNativeSeparators(path) }))
        return true;
    QFile::remove(path);
    return false;
}

QString DesignStudioProgram()
{
    return GetExeDir() + QStringLiteral("tavodesign");
}

bool LaunchDesignStudioIfBuilt(const QStringList &arguments)
{
    if (!QFileInfo::exists(DesignStudioProgram())) {
        ShowNotAvailableYet(QStringLiteral("The design studio"));
        return false;
    }
    return LaunchDesignStudio(arguments);
}

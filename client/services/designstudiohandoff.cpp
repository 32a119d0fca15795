// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/services/designstudiohandoff.h"

#include "client/base/folders.h"
#include "client/base/messageboxes.h"
#include "client/services/shellhelpers.h"
#include "client/session/neighbourservices.h"
#include "common/studiohandover.h"
#include "common/userfolders.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QRandomGenerator>

namespace {

// Passes a picture to the design studio as a PNG file whose path is the launcher's one argument.
// WriteHandOverPicture makes the file, and SendPictureToDesignStudio then calls the launcher with
// its path. The file stays on disk only after a successful start, because a failed write or a
// failed start deletes it.
void showNotSaved()
{
    ShowWarningBox(QStringLiteral("Picture not saved"),
                   QStringLiteral("The picture could not be saved."));
}

} // namespace

bool WriteHandOverPicture(const QImage &picture, QRandomGenerator &random, bool roundTrip,
                          HandOverFiles &files)
{
    // The studio looks for the client's pictures in this folder (common/userfolders.h).
    CreateAppDataSubfolder(QLatin1String(kClientHandOverSubfolder));
    QFile file;
    if (!CreateHandOverInput(GetAppDataDir() + QLatin1String(kClientHandOverSubfolder), random,
                             file, roundTrip ? &files : nullptr))
        return false;
    files.Input = file.fileName();
    QImageWriter writer(&file, "png");
    // QFile buffers what the writer hands it, so the flush is what brings a full disk to light;
    // close returns nothing.
    const bool written = writer.write(picture) && file.flush();
    // Closed before the removal below, since Windows does not delete a file that is still open.
    file.close();
    if (!written)
        QFile::remove(files.Input);
    return written;
}

bool SendPictureToDesignStudio(const QImage &picture, const StudioLauncher &launch,
                               QRandomGenerator *generator)
{
    QRandomGenerator seeded(quint32(QDateTime::currentMSecsSinceEpoch()));
    QRandomGenerator &random = generator ? *generator : seeded;
    HandOverFiles files;
    if (!WriteHandOverPicture(picture, random, false, files)) {
        showNotSaved();
        return false;
    }
    const QString path = files.Input;
    // An empty launch picks the default launcher. The conditional yields a temporary, which the
    // reference keeps alive to the end of the function.
    const StudioLauncher &start = launch ? launch : StudioLauncher(LaunchDesignStudioIfBuilt);
    if (start(StudioArguments({ QDir::toNativeSeparators(path), {} })))
        return true;
    // With no studio started, nothing else will read or remove the file.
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

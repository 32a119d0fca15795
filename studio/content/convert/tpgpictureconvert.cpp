// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/content/convert/tpgpictureconvert.h"

#include "studio/content/convert/tpgpsdreader.h"
#include "studio/content/convert/tpgtiffreader.h"
#include "studio/model/core/tpgerror.h"
#include "studio/model/raster/tpgmap.h"
#include "studio/model/raster/tpgrasterformat.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>

namespace studio {

namespace {

// How often a Ghostscript run is looked at and progress told.
constexpr int kProgressIntervalMs = 50;

} // namespace

TpgPictureConversion PictureConversionFor(const QString &fileName)
{
    if (fileName.endsWith(QLatin1String(".psd")) || fileName.endsWith(QLatin1String(".tif"))
        || fileName.endsWith(QLatin1String(".tiff")))
        return TpgPictureConversion::Bitmap;
    if (fileName.endsWith(QLatin1String(".eps")))
        return TpgPictureConversion::Eps;
    return TpgPictureConversion::None;
}

void DecodeConvertiblePicture(const QString &source, TpgColorMap &map, const TpgProgress &progress)
{
    if (PictureConversionFor(source) != TpgPictureConversion::Bitmap)
        throw TpgError("Could not read file");
    QFile file(source);
    if (!file.open(QIODevice::ReadOnly))
        throw TpgError("Could not read file");
    const QByteArray data = file.readAll();
    if (source.endsWith(QLatin1String(".psd")))
        ReadPsd(data, map, kMaxShownPixels, progress);
    else
        ReadTiff(data, map, kMaxShownPixels, progress);
}

QString ConvertPictureToBmp(const QString &source, const QString &tempFolder, TpgColorMap *decoded,
                            const TpgProgress &progress)
{
    TpgColorMap map;
    DecodeConvertiblePicture(source, map, progress);
    const QString target = QDir(tempFolder).filePath(QStringLiteral("convertedimage.bmp"));
    SaveBitmapToFile(target, map, "image/bmp", 100);
    if (decoded)
        decoded->Assign(map);
    return target;
}

QStringList GhostscriptArguments(const QString &source, const QString &target)
{
    return { QStringLiteral("-dSAFER"), QStringLiteral("-dBATCH"), QStringLiteral("-dNOPAUSE"),
             QStringLiteral("-dQUIET"), QStringLiteral("-sDEVICE=png16m"),
             QStringLiteral("-dEPSCrop"), QStringLiteral("-dGraphicsAlphaBits=4"),
             // A % in the output name would be taken for a page number format.
             QStringLiteral("-sOutputFile=") + QString(target).replace(u'%', QStringLiteral("%%")),
             // Ghostscript takes a leading "-" for an option and "@" for a file of arguments;
             // an absolute path starts with neither.
             QFileInfo(source).absoluteFilePath() };
}

QString ConvertEpsWithGhostscript(const QString &source, const QString &tempFolder,
                                  const TpgGhostscriptSettings &settings,
                                  const std::function<void(const QString &)> &report,
                                  const TpgProgress &progress)
{
    const auto tell = [&](const QString &message) {
        if (report)
            report(message);
    };
    const QString target = QDir(tempFolder).filePath(QStringLiteral("convertedimage.png"));
    // A picture left from an earlier drawing must not pass for this one's.
    QFile::remove(target);

    // -dSAFER still lets the PostScript read, write and delete files in Ghostscript's working
    // and temporary folders: each run gets a fresh folder of its own (owner only) as both,
    // removed with everything in it when the run is over.
    QTemporaryDir runFolder(
        QDir(tempFolder).absoluteFilePath(QStringLiteral("ghostscript-XXXXXX")));
    if (!runFolder.isValid()) {
        tell(QStringLiteral("The EPS file you specified could not be loaded."));
        return {};
    }
    const QString output = runFolder.filePath(QStringLiteral("convertedimage.png"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString &name :
         { QStringLiteral("TMPDIR"), QStringLiteral("TEMP"), QStringLiteral("TMP") })
        environment.insert(name, runFolder.path());

    QProcess process;
    process.setProgram(settings.program);
    process.setArguments(GhostscriptArguments(source, output));
    process.setWorkingDirectory(runFolder.path());
    process.setProcessEnvironment(environment);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start();
    if (!process.waitForStarted()) {
        tell(QStringLiteral("Unable to run ") + settings.program);
        return {};
    }
    // A drawing may loop until the limit: the window's events go on meanwhile, and the user
    // may stop the run before.
    bool cancelled = false;
    QElapsedTimer clock;
    clock.start();
    QEventLoop waiting;
    QObject::connect(&process, &QProcess::finished, &waiting, &QEventLoop::quit);
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, &waiting, [&] {
        const qint64 elapsed = clock.elapsed();
        cancelled = progress && !progress(std::min<qint64>(elapsed, settings.timeLimitMs),
                                          settings.timeLimitMs);
        if (cancelled || elapsed >= settings.timeLimitMs)
            waiting.quit();
    });
    tick.start(kProgressIntervalMs);
    // Input is left to progress, whose window decides who may have it.
    if (process.state() != QProcess::NotRunning)
        waiting.exec(QEventLoop::ExcludeUserInputEvents);
    tick.stop();
    const bool finished = process.state() == QProcess::NotRunning;
    if (!finished) {
        process.kill();
        process.waitForFinished(-1);
    }
    if (cancelled)
        throw TpgCancelled();
    // A killed or failed run may have left half a picture.
    const bool succeeded
        = finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    if (!succeeded || !QFile::rename(output, target)) {
        tell(QStringLiteral("The EPS file you specified could not be loaded."));
        return {};
    }
    return target;
}

} // namespace studio

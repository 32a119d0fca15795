// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// A studio run reduced to its hand-back, for tests that watch the result file from another
// process the way the client does:
//   handbackdriver <result path> deliver <width> <height>
//   handbackdriver <result path> decline <milliseconds the window stays open>
// It prints "exiting" once its window would be gone, just before the process ends.
#include "tests/support/handbackpicture.h"

#include "studio/content/raster/tpgrasterformats.h"
#include "studio/model/raster/tpgmap.h"
#include "studio/model/raster/tpgrasterformat.h"
#include "studio/ui/mainwindow/studiohandback.h"

#include <QCoreApplication>
#include <QStringList>
#include <QThread>

#include <cstdio>
#include <exception>

namespace {

int usage()
{
    std::fputs("usage: handbackdriver <result path> deliver <width> <height>\n"
               "       handbackdriver <result path> decline <milliseconds>\n",
               stderr);
    return 2;
}

studio::TpgBitmap noisePicture(int width, int height)
{
    studio::TpgBitmap bitmap;
    bitmap.SetColorFormat(studio::cfRGBA8);
    bitmap.SetSize(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bitmap.SetPixel(x, y, HandBackNoisePixel(x, y));
    return bitmap;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments().mid(1);
    if (arguments.size() < 3)
        return usage();
    const QString resultPath = arguments[0];
    const QString mode = arguments[1];
    bool ok = true;
    const auto number = [&](qsizetype i) {
        bool valid = false;
        const int value = i < arguments.size() ? arguments[i].toInt(&valid) : 0;
        ok = ok && valid && value > 0;
        return value;
    };

    studio::TpgHandBack handBack;
    handBack.Start(resultPath);
    try {
        if (mode == u"deliver") {
            const int width = number(2);
            const int height = number(3);
            if (!ok)
                return usage();
            studio::RegisterRasterFormats();
            const studio::TpgBitmap picture = noisePicture(width, height);
            handBack.Deliver([&](const QString &path) {
                studio::SaveBitmapToFile(path, picture, "image/png", 100);
            });
        } else if (mode == u"decline") {
            const int milliseconds = number(2);
            if (!ok)
                return usage();
            handBack.Decline();
            QThread::msleep(milliseconds);
        } else {
            return usage();
        }
    } catch (const std::exception &error) {
        std::fprintf(stderr, "handbackdriver: %s\n", error.what());
        return 1;
    }
    // The window is gone: from here on the process only ends. Told to the watching test, which
    // may see the result file from now on.
    std::fputs("exiting\n", stdout);
    std::fflush(stdout);
    handBack.FinishAtExit();
    return handBack.Pending() ? 1 : 0;
}

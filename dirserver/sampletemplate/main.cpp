// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// tavo-sampletemplate FILE: writes the standard presentation template the stand-in serves: a
// template without items whose formatting is what the publisher's Reset buttons restore.
#include "client/presentations/document/presentationfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <cstdio>

namespace {

// Colours as the file keeps them, 0x00BBGGRR.
constexpr qint32 kBlack = 0x000000;
constexpr qint32 kWhite = 0xFFFFFF;
constexpr qint32 kBlue = 0xFF0000;
constexpr qint32 kNavy = 0x800000;
constexpr qint32 kSilver = 0xC0C0C0;

PresFontRecord arial(qint32 points, qint32 color)
{
    PresFontRecord font;
    font.name = "Arial";
    font.size = points;
    font.height = FontHeightForSize(points);
    font.color = color;
    return font;
}

PresentationDocument standardTemplate()
{
    // Margins, layout, print options and row labels are the document's defaults already.
    PresentationDocument document;
    document.TextFont = arial(10, kBlack);
    document.BanFont = arial(10, kWhite);
    document.BanBackClr = kBlue;
    document.PriceFont = arial(8, kNavy);
    document.PrcGridBackClr = kSilver;
    document.SigFont = arial(10, kBlack);
    return document;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() != 2) {
        std::fprintf(stderr, "usage: tavo-sampletemplate FILE\n");
        return 2;
    }
    const QString path = arguments.at(1);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    const QByteArray bytes = WritePresentationBytes(standardTemplate(), true, {});
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        std::fprintf(stderr, "tavo-sampletemplate: could not write %s\n", qPrintable(path));
        return 1;
    }
    return 0;
}
